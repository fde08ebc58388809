// CKAVULCGetAllDataRange.cpp - handler of message 3501.
#include "handlers/CKAVULCGetAllDataRange.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "interface/CKAVULCMessageStructures.hpp"

// Looks up the range of the client's keyword in the data manager and stores it in the message,
// where the release operation later finds it. A keyword without a range ends in kParamErr before
// the output field or the flag is touched.
OSStatus CKAVULCGetAllDataRange::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetAllDataRangeMessage>();
        const cf::Ref<CFStringRef> keyword = inputKeyword(fields.keyword);
        CKAVULCDataManager& dataManager = requiredDataManager();
        const cf::Ref<CFArrayRef> range = dataManager.allDataRangeForKeyword(keyword.get());
        if (!range) raiseStatus(kParamErr);
        storeOutput(fields.range, range.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetAllDataRange::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetAllDataRangeMessage>().range);
}

std::uint32_t CKAVULCGetAllDataRange::dataStructureSize() const { return messageStructureSize(kMessage); }
