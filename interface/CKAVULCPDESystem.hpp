// CKAVULCPDESystem.hpp - the context of a print dialog extension (start
// message 1000).
#pragma once

#include "interface/CKAVULCDataManagerSystem.hpp"

class CKAVULCPDESystem : public CKAVULCDataManagerSystem {
public:
    static CFTypeID typeID();

    CKAVULCPDESystem();
    ~CKAVULCPDESystem() override;

    // Its own start message first; every other number goes to the parent's switch.
    OSStatus onDataManagerMessage(std::uint32_t message, void* data, void* param) override;
    OSStatus onDataManagerPDEInitialize(void* data, void* param, bool isReleaseData);
};
