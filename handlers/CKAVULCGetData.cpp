// CKAVULCGetData.cpp - handler of message 3201.
#include "handlers/CKAVULCGetData.hpp"

#include "engine/CKAVULCDataManager.hpp"

// Turns the client's keyword into its internal form with inputKeyword, fetches the value from the
// data manager and stores it in the message, where the release operation finds it again.
OSStatus CKAVULCGetData::onOperation() {
    return runOperation([&] {
        CKAVULCDataManager& dataManager = requiredDataManager();
        CKAVULCGetDataMessage& m = message<CKAVULCGetDataMessage>();
        const cf::Ref<CFStringRef> keyword = inputKeyword(m.keyword);
        const cf::Ref<CFStringRef> value = dataManager.dataValueForKeyword(keyword.get());
        // A keyword without a value fails the message with kParamErr before any output is stored
        // or flagged.
        if (!value) raiseStatus(kParamErr);
        storeOutput(m.value, value.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetData::onReleaseDataOperation() { return releaseOutputs(message<CKAVULCGetDataMessage>().value); }

std::uint32_t CKAVULCGetData::dataStructureSize() const { return messageStructureSize(kMessage); }
