// CKAVULCOpenerSystem.hpp - the context of an opener (start message 1001).
#pragma once

#include "interface/CKAVULCDataManagerSystem.hpp"

class CKAVULCOpenerSystem : public CKAVULCDataManagerSystem {
public:
    static CFTypeID typeID();

    CKAVULCOpenerSystem();
    ~CKAVULCOpenerSystem() override;

    // Its own start message first; every other number goes to the parent's switch.
    OSStatus onDataManagerMessage(std::uint32_t message, void* data, void* param) override;
    OSStatus onDataManagerOpenerInitialize(void* data, void* param, bool isReleaseData);
};
