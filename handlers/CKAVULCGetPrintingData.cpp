// CKAVULCGetPrintingData.cpp - handler of message 3200.
#include "handlers/CKAVULCGetPrintingData.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataValueManager.hpp"

// The stored values only: computed keywords are not in the store.
OSStatus CKAVULCGetPrintingData::onOperation() {
    return runOperation([&] {
        CKAVULCDataManager& dataManager = requiredDataManager();
        CKAVULCGetPrintingDataMessage& m = message<CKAVULCGetPrintingDataMessage>();
        const CKAVULCDataValueManager* values = dataManager.dataValueManager();
        // A missing value manager is not an error, unlike a missing data manager:
        // exportPrintingData is called with null and the flag is still set. The exported
        // dictionary is held by a temporary that lives until storeOutput returns, so its pointer
        // must not be kept past this statement.
        storeOutput(m.printingData, exportPrintingData(values ? values->allDatas() : nullptr).get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetPrintingData::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetPrintingDataMessage>().printingData);
}

std::uint32_t CKAVULCGetPrintingData::dataStructureSize() const { return messageStructureSize(kMessage); }
