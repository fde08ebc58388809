// CKAVULCGetDeviceAllDataRange.cpp - handler of message 3503.
#include "handlers/CKAVULCGetDeviceAllDataRange.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "interface/CKAVULCMessageStructures.hpp"

// Passes the internal form of the client's keyword to the data manager and stores the device's
// array of choices in the message, for the release operation to give up later.
OSStatus CKAVULCGetDeviceAllDataRange::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetDeviceAllDataRangeMessage>();
        const cf::Ref<CFStringRef> keyword = inputKeyword(fields.keyword);
        CKAVULCDataManager& dataManager = requiredDataManager();
        // The array comes back as a plain reference owned elsewhere, so it is retained for the
        // time this operation uses it.
        const cf::Ref<CFArrayRef> range = cf::retain(dataManager.deviceAllDataRangeForKeyword(keyword.get()));
        // No array for the keyword means kParamErr.
        if (!range) raiseStatus(kParamErr);
        storeOutput(fields.range, range.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetDeviceAllDataRange::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetDeviceAllDataRangeMessage>().range);
}

std::uint32_t CKAVULCGetDeviceAllDataRange::dataStructureSize() const { return messageStructureSize(kMessage); }
