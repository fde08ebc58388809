// CKAVULCDataManagerCopy.cpp - a data manager made from another context's:
// what does not depend on the context is shared with the source (the
// plug-in, the merged options and the paper tables too, when both read the
// same ink set); the stores, the paper size data manager and everything
// bound to the context are built anew by the same set-up operations the
// full set-up runs. The source is another context's, which goes on
// answering: the caller holds what serialises the two (the opener cache's
// lock) for as long as either reads or changes what they share.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataManagerSystemFace.hpp"

// initWithDataManager - the copy works through the source's ties and
// rules, so the data managers of one printer answer alike.
cf::Ref<CKAVULCDataManager*> CKAVULCDataManager::initWithDataManager(CKAVULCDataManager* dataManager,
                                                                      CKAVULCDataManagerSystemFace* system,
                                                                      OSStatus* status) {
    cf::Ref<CKAVULCDataManager*> copy;
    OSStatus result = statusBoundary([&] {
        if (!dataManager) return kParamErr;
        copy = cf::make<CKAVULCDataManager>();
        copy->setServices(dataManager->services());
        copy->setUpdateRules(dataManager->updateRules());
        copy->setReadings(dataManager->paperReadings(), dataManager->deviceReadings());
        return copy->setDataManager(dataManager, system);
    });
    if (status) *status = result;
    if (result != kNoErr) {
        // A copy that took the shared table over and then failed gives it
        // back to the source, which still lives.
        CKAVULCPaperSizeTable* table = dataManager ? dataManager->paperSizeTable() : nullptr;
        if (table && copy && table->dataManager() == copy.get()) table->setupDataWithDataManager(dataManager);
        return nullptr;
    }
    return copy;
}

// setDataManager - never the paper settings decisioner nor the locale's
// unit as the unit option's default: the shared option keeps the default
// the source gave it.
OSStatus CKAVULCDataManager::setDataManager(CKAVULCDataManager* dataManager, CKAVULCDataManagerSystemFace* system) {
    return statusBoundary([&]() -> OSStatus {
        if (!dataManager || !system) return kParamErr;
        CKAVULCDataManager& source = *dataManager;

        mPrinterIDP = cf::retain(system->printerID());
        mPPDFileTypeP = source.mPPDFileTypeP;
        mInkSetP = source.mInkSetP;
        mAttributeAnalyzeManagerP = cf::retain(system->attributeAnalyzeManager());
        mConvertTableP = source.mConvertTableP;
        mCommandDataP = source.mCommandDataP;
        mCommandSpecP = source.mCommandSpecP;
        mClientInfo = source.mClientInfo;
        mIsUpdateOutputPaperSizeOnSetPaperSize = false;
        mPrintRollSwitchDecisionerP = nullptr;

        raiseIfError(setupPDEVersion());
        mDataManagerCommonInfoP = source.mDataManagerCommonInfoP;
        mConnectiveMediaSpecInfoManagerP = source.mConnectiveMediaSpecInfoManagerP;
        (void)setupDriverPreference();
        raiseIfError(setupPMPrinterCreatePaperInfoListForMenu());

        // The driver preference just read may name another ink set than the
        // source's, and with it another plug-in.
        const bool isSameInkSet = cf::equal(inkSetNumber().get(), source.inkSetNumber().get());
        if (isSameInkSet) {
            mDataManagerWrapperBundleP = source.mDataManagerWrapperBundleP;
            mPaperSourceManagerP = source.mPaperSourceManagerP;
            mMachinePluginTypeP = source.mMachinePluginTypeP;
            mSystemDataConditionManagerP = source.mSystemDataConditionManagerP;
            mPPDOptionManagerP = source.mPPDOptionManagerP;
            mSupportPrintersListP = source.mSupportPrintersListP;
        } else {
            raiseIfError(setupDataManagerWrapperBundle());
            raiseIfError(setupPaperSourceManager());
            raiseIfError(setupMachinePluginType());
            raiseIfError(setupSystemDataConditionManager(system));
            raiseIfError(setupMachinePluginTypeAddition());
            raiseIfError(setupPPDOptionManager());
            raiseIfError(setupSupportPrintersList());
        }
        raiseIfError(setupGlobalSetting());
        raiseIfError(setupRKFPreferenceManager(system));
        mMeasurementUnitP = getAppleMeasurementUnits();
        raiseIfError(setupDataRangeManager());
        raiseIfError(setupDataValueManager(system));
        raiseIfError(setupPreviousDataValueManager(system));
        raiseIfError(setupPrinterInfo());
        raiseIfError(setupPaperSizeDataManager());
        raiseIfError(setupLocalizeManager());
        raiseIfError(setupPresetDataKeywordManager());
        if (isSameInkSet) {
            // The source may die first: the shared table reads its printer
            // information through the copy from now on.
            mPaperSizeTableP = source.mPaperSizeTableP;
            if (mPaperSizeTableP) mPaperSizeTableP->setupDataWithDataManager(this);
        } else {
            (void)setupPaperSizeTable();
        }
        (void)setupOriginalPaperSource();

        raiseIfError(mServices.update->initializeDataValuesAndDataRanges(*this));
        raiseIfError(updateMediaInkSetNumberDefault());
        raiseIfError(updatePaperConfigDefault());
        return kNoErr;
    });
}
