// CKAVULCConverterSystem.hpp - the context of a converter (start messages
// 1002 and 1003).
#pragma once

#include "interface/CKAVULCDataManagerSystem.hpp"

class CKAVULCConverterSystem : public CKAVULCDataManagerSystem {
public:
    static CFTypeID typeID();

    CKAVULCConverterSystem();
    ~CKAVULCConverterSystem() override;

    // Its own start messages first; every other number goes to the parent's switch.
    OSStatus onDataManagerMessage(std::uint32_t message, void* data, void* param) override;
    OSStatus onDataManagerConverterInitialize(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerConverterInitialize2(void* data, void* param, bool isReleaseData);
};
