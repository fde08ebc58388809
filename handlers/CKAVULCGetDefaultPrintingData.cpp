// CKAVULCGetDefaultPrintingData.cpp - handler of message 3300.
#include "handlers/CKAVULCGetDefaultPrintingData.hpp"

#include "engine/CKAVULCDataManager.hpp"

// Collects the default values in a dictionary, converts it with exportPrintingData and stores the
// converted dictionary, not the internal one, in the message.
OSStatus CKAVULCGetDefaultPrintingData::onOperation() {
    return runOperation([&] {
        CKAVULCDataManager& dataManager = requiredDataManager();
        CKAVULCGetDefaultPrintingDataMessage& m = message<CKAVULCGetDefaultPrintingDataMessage>();
        cf::Ref<CFMutableDictionaryRef> defaults;
        raiseIfError(dataManager.defaultDataDictionary(defaults));
        // The converted dictionary is a temporary that lasts until the end of this statement, so
        // its pointer must not be kept for later use.
        storeOutput(m.defaultPrintingData, exportPrintingData(defaults.get()).get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetDefaultPrintingData::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetDefaultPrintingDataMessage>().defaultPrintingData);
}

std::uint32_t CKAVULCGetDefaultPrintingData::dataStructureSize() const { return messageStructureSize(kMessage); }
