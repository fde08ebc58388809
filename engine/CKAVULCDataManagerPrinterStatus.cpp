// CKAVULCDataManagerPrinterStatus.cpp - a printer status handed to the
// roll switch decision and to the paper settings, each followed by the
// update the print dialog extension's version selects.
#include "engine/CKAVULCDataManager.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

using table_value::text;

namespace {

// The dialog versions that run the keyword-directed update.
bool isKeywordDirected(std::int32_t pdeVersion) { return pdeVersion == 2 || pdeVersion == 12; }

}  // namespace

// The roll switch decision is made on the first status and kept for later ones. The first step
// that fails ends the run, so no update follows a status the decision did not take.
OSStatus CKAVULCDataManager::setDicisionPrinterPreviewPrinterStatus(CFDictionaryRef printerStatus) {
    return statusBoundary([&] {
        CKAVULCDataManagerPrinterDecisions& decisions = *mServices.printerDecisions;
        if (!mPrintRollSwitchDecisionerP) {
            cf::Ref<CKAVULCPrintRollSwitchDecisioner*> made;
            // A make call that reports success but hands back nothing counts as a failure too, and
            // either case gives kParamErr, so the member is only ever set to a real decision.
            if (decisions.makePrintRollSwitchDecisioner(*this, made) != kNoErr || !made) raiseStatus(kParamErr);
            mPrintRollSwitchDecisionerP = std::move(made);
        }
        // The decision takes the status before any update, and the roll values passed below are
        // read only afterwards.
        raiseIfError(decisions.setPrinterStatusDataInfo(*this, printerStatus));
        CKAVULCDataManagerUpdate& update = *mServices.update;
        // Versions 2 and 12 go on to the two keyword updates; any other, say 3, runs this single
        // update and stops here.
        if (!isKeywordDirected(pdeVersion())) return raiseIfError(update.updateDataValuesAndDataRanges(*this));
        raiseIfError(update.updateDataValuesAndDataRanges(*this, currentPrintRollSwitchValue().get(),
                                                          text(option_keywords::kQARN_PrntRoSw)));
        // The roll function is read only once the first update has succeeded.
        raiseIfError(update.updateDataValuesAndDataRanges(*this, printerStatusJudgmentInfoRollfunction().get(),
                                                          text(option_keywords::kQARN_RolNoSwt)));
    });
}

OSStatus CKAVULCDataManager::setOptimizePaperSettingsPrinterStatus(CFDictionaryRef printerStatus) {
    return statusBoundary([&] {
        CKAVULCDataManagerPrinterDecisions& decisions = *mServices.printerDecisions;
        cf::Ref<CFArrayRef> records;
        raiseIfError(decisions.paperSettingDatas(printerStatus, records));
        if (paperSettingsDecisioner()) raiseIfError(decisions.setDecisionerPaperSettingData(*this, records.get()));
        // Only the coordinator is set up on demand; a missing paper settings decision is just
        // skipped. The next line tests the coordinator again, since setup may succeed without
        // leaving one.
        if (!userMediaCoordinator()) raiseIfError(setupUserMediaCoordinator());
        if (userMediaCoordinator()) raiseIfError(decisions.setCoordinatorPaperSettingData(*this, records.get()));
        // With neither member present nothing has kept the records, so there is nothing to update
        // for.
        if (!paperSettingsDecisioner() && !userMediaCoordinator()) return;
        CKAVULCDataManagerUpdate& update = *mServices.update;
        if (isKeywordDirected(pdeVersion())) {
            // The two nulls select the overload that takes a value and a keyword, without naming
            // either.
            raiseIfError(update.updateDataValuesAndDataRanges(*this, nullptr, nullptr));
        } else {
            raiseIfError(update.updateDataValuesAndDataRanges(*this));
        }
    });
}
