// CKAVULCGetDataRange.cpp - handler of message 3500.
#include "handlers/CKAVULCGetDataRange.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "interface/CKAVULCMessageStructures.hpp"

// Answers a keyword with an array of choices taken from the data manager; the array is stored in
// the message's range field, which the release operation hands to releaseOutputs.
OSStatus CKAVULCGetDataRange::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetDataRangeMessage>();
        const cf::Ref<CFStringRef> keyword = inputKeyword(fields.keyword);
        CKAVULCDataManager& dataManager = requiredDataManager();
        const cf::Ref<CFArrayRef> range = dataManager.dataRangeForKeyword(keyword.get());
        // A missing array is an error, while an empty one passes this test and reaches the client.
        if (!range) raiseStatus(kParamErr);
        storeOutput(fields.range, range.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetDataRange::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetDataRangeMessage>().range);
}

std::uint32_t CKAVULCGetDataRange::dataStructureSize() const { return messageStructureSize(kMessage); }
