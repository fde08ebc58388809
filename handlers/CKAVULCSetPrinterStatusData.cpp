// CKAVULCSetPrinterStatusData.cpp - handler of message 6000.
#include "handlers/CKAVULCSetPrinterStatusData.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "resources/CKAVULCPrinterStatusDataManager.hpp"

// Chooses by the message's kind which printer status the data manager takes over. Three kinds pass
// on the dictionary the client sent; the two stored kinds first fetch one from the printer status
// data manager through the getters below and pass that on instead. Each step's failure is raised
// and ends the operation.
OSStatus CKAVULCSetPrinterStatusData::onOperation() {
    return runOperation([&] {
        CKAVULCDataManager& dataManager = requiredDataManager();
        CKAVULCSetPrinterStatusDataMessage& m = message<CKAVULCSetPrinterStatusDataMessage>();
        // Read unsigned, so that a negative kind is out of range too.
        const auto kind = static_cast<std::uint64_t>(m.kind);
        // Only the kinds that take the client's status read the field: for
        // the others a client may leave it unset.
        const auto printerStatus = [&] { return inputDictionary(m.printerStatus); };
        // Declared outside the switch so that it holds the fetched dictionary until the setter has
        // returned.
        cf::Ref<CFDictionaryRef> stored;
        switch (kind) {
            case kRollData:
                return raiseIfError(dataManager.setDicisionPrinterPreviewPrinterStatus(printerStatus().get()));
            case kPaperSettings:
                return raiseIfError(dataManager.setOptimizePaperSettingsPrinterStatus(printerStatus().get()));
            case kStatusReply:
                return raiseIfError(dataManager.setupPrinterStatusDataManager(printerStatus().get()));
            case kStoredRollData:
                // The fetch succeeds with null when there is no status store, and the setter is
                // then still called, with null.
                raiseIfError(getDicisionPrinterPreviewData(stored));
                return raiseIfError(dataManager.setDicisionPrinterPreviewPrinterStatus(stored.get()));
            case kStoredPaperSettings:
                raiseIfError(getOptimizePaperInfoSettings(stored));
                return raiseIfError(dataManager.setOptimizePaperSettingsPrinterStatus(stored.get()));
            default:
                // Raising keeps an unknown kind from being reported as success.
                raiseStatus(kParamErr);
        }
    });
}

std::uint32_t CKAVULCSetPrinterStatusData::dataStructureSize() const { return messageStructureSize(kMessage); }

OSStatus CKAVULCSetPrinterStatusData::getDicisionPrinterPreviewData(cf::Ref<CFDictionaryRef>& previewData) const {
    // Cleared first, so a caller's old dictionary cannot pass for a result when there is no store.
    previewData = nullptr;
    CKAVULCDataManager* manager = dataManager();
    CKAVULCPrinterStatusDataManager* store = manager ? manager->printerStatusDataManager() : nullptr;
    // No data manager or no store counts as no data, not as an error; only the store's own status
    // can fail here.
    return store ? store->getDicisionPrinterPreviewData(previewData) : kNoErr;
}

// Follows the same rule as the preview getter: the output is cleared, and a missing store gives
// null with kNoErr.
OSStatus CKAVULCSetPrinterStatusData::getOptimizePaperInfoSettings(cf::Ref<CFDictionaryRef>& paperSettings) const {
    paperSettings = nullptr;
    CKAVULCDataManager* manager = dataManager();
    CKAVULCPrinterStatusDataManager* store = manager ? manager->printerStatusDataManager() : nullptr;
    return store ? store->getOptimizePaperInfoSettings(paperSettings) : kNoErr;
}
