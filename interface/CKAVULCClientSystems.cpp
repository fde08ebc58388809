// CKAVULCClientSystems.cpp - the three client-kind contexts: each answers
// its own start messages and hands everything else, bit 31 included, to the
// parent's switch, which knows no start message, so a start message of
// another kind gets -50 and changes nothing.
#include "interface/CKAVULCConverterSystem.hpp"
#include "interface/CKAVULCInitialize.hpp"
#include "interface/CKAVULCMessageNumbers.hpp"
#include "interface/CKAVULCOpenerSystem.hpp"
#include "interface/CKAVULCPDESystem.hpp"

// ---- print dialog extension ------------------------------------------------

CF_DEFINE_TYPE_ID(CKAVULCPDESystem)

CKAVULCPDESystem::CKAVULCPDESystem() : CKAVULCDataManagerSystem(typeID()) {}

CKAVULCPDESystem::~CKAVULCPDESystem() = default;

OSStatus CKAVULCPDESystem::onDataManagerMessage(std::uint32_t message, void* data, void* param) {
    // Comparing the operation number rather than the raw message lets one branch serve both forms
    // of the start: 1000 and its release twin 0x800003E8 both match, and only the flag passed on
    // tells them apart. The entry point creates a context for the plain form only, so the release
    // form gets here only on a context that already exists.
    if (CKAVULCOperationNumber(message) == kCKAVULCPDEInitializeMessage) {
        return onDataManagerPDEInitialize(data, param, CKAVULCIsReleaseData(message));
    }
    // The message goes on unreduced, so the parent still sees bit 31 and can tell a release from
    // an operation.
    return CKAVULCDataManagerSystem::onDataManagerMessage(message, data, param);
}

OSStatus CKAVULCPDESystem::onDataManagerPDEInitialize(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCPDEInitialize>(this, data, param, isReleaseData);
}

// ---- opener -----------------------------------------------------------------
// (construction and the data manager cache: CKAVULCOpenerSystem.cpp)

OSStatus CKAVULCOpenerSystem::onDataManagerMessage(std::uint32_t message, void* data, void* param) {
    // The entry point already holds the opener cache lock here, as it takes it for an opener start
    // and for any message on an opener context.
    if (CKAVULCOperationNumber(message) == kCKAVULCOpenerInitializeMessage) {
        return onDataManagerOpenerInitialize(data, param, CKAVULCIsReleaseData(message));
    }
    return CKAVULCDataManagerSystem::onDataManagerMessage(message, data, param);
}

OSStatus CKAVULCOpenerSystem::onDataManagerOpenerInitialize(void* data, void* param, bool isReleaseData) {
    // The handler keeps a reference to this object while it runs and drops it before the call
    // returns.
    return CKAVULCRunMessageHandler<CKAVULCOpenerInitialize>(this, data, param, isReleaseData);
}

// ---- converter --------------------------------------------------------------

CF_DEFINE_TYPE_ID(CKAVULCConverterSystem)

CKAVULCConverterSystem::CKAVULCConverterSystem() : CKAVULCDataManagerSystem(typeID()) {}

CKAVULCConverterSystem::~CKAVULCConverterSystem() = default;

OSStatus CKAVULCConverterSystem::onDataManagerMessage(std::uint32_t message, void* data, void* param) {
    // Both numbers select this class when the context is created, and a live handle is kept, so a
    // context started with 1002 also takes 1003 to its handler here.
    switch (CKAVULCOperationNumber(message)) {
        case kCKAVULCConverterInitializeMessage:
            return onDataManagerConverterInitialize(data, param, CKAVULCIsReleaseData(message));
        case kCKAVULCConverterInitialize2Message:
            return onDataManagerConverterInitialize2(data, param, CKAVULCIsReleaseData(message));
        default: return CKAVULCDataManagerSystem::onDataManagerMessage(message, data, param);
    }
}

OSStatus CKAVULCConverterSystem::onDataManagerConverterInitialize(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCConverterInitialize>(this, data, param, isReleaseData);
}

OSStatus CKAVULCConverterSystem::onDataManagerConverterInitialize2(void* data, void* param, bool isReleaseData) {
    // Differs from the 1002 path only in the handler class, which supplies its own work and size
    // check.
    return CKAVULCRunMessageHandler<CKAVULCConverterInitialize2>(this, data, param, isReleaseData);
}
