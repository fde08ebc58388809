// CKAVULCSetData.cpp - handler of message 3401.
#include "handlers/CKAVULCSetData.hpp"

#include "engine/CKAVULCDataManager.hpp"

// A choice the keyword's range does not allow is ignored by the data
// manager with 0.
OSStatus CKAVULCSetData::onOperation() {
    return runOperation([&] {
        CKAVULCDataManager& dataManager = requiredDataManager();
        CKAVULCSetDataMessage& m = message<CKAVULCSetDataMessage>();
        const cf::Ref<CFStringRef> keyword = inputKeyword(m.keyword);
        CFStringRef choice = inputString(m.value);
        raiseIfError(dataManager.setDataValue(choice, keyword.get()));
    });
}

std::uint32_t CKAVULCSetData::dataStructureSize() const { return messageStructureSize(kMessage); }
