// CKAVULCSetPrintingData.cpp - handler of message 3400.
#include "handlers/CKAVULCSetPrintingData.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

// The value store holds strings only: a dictionary with any other key or
// value is refused before anything is applied.
OSStatus CKAVULCSetPrintingData::onOperation() {
    return runOperation([&] {
        CKAVULCDataManager& dataManager = requiredDataManager();
        const cf::Ref<CFDictionaryRef> values =
            dataManagerPrintingData(inputStringDictionary(message<CKAVULCSetPrintingDataMessage>().printingData).get());
        raiseIfError(dataManager.setDataValues(values.get()));
        raiseIfError(setClientInfoDataValue(values.get()));
    });
}

OSStatus CKAVULCSetPrintingData::setClientInfoDataValue(CFDictionaryRef values) {
    return statusBoundary([&] {
        CFStringRef clientInfo = cf::get<CFStringRef>(values, option_keywords::kQARNClientInfo);
        if (!clientInfo) return;
        raiseIfError(requiredDataManager().setDataValue(clientInfo, cf::string(option_keywords::kQARNClientInfo).get()));
    });
}

std::uint32_t CKAVULCSetPrintingData::dataStructureSize() const { return messageStructureSize(kMessage); }
