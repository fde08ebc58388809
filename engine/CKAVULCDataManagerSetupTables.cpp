// CKAVULCDataManagerSetupTables.cpp - the model's tables (printer
// information, conversion table, command data and specification, paper size
// table, original paper source) and the members made through the data
// manager's ties (paper size data manager, localisation, the device members).
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCOriginalPaperSource.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCCommandData.hpp"
#include "resources/CKAVULCCommandSpec.hpp"
#include "resources/CKAVULCConvertTable.hpp"
#include "resources/CKAVULCPrinterInfo.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

OSStatus CKAVULCDataManager::setupPrinterInfo() {
    return statusBoundary([&] {
        auto bundleName = machineBundleName();
        auto driverBasePath = requiredDriverBasePath();
        auto table = cf::make<CKAVULCPrinterInfo>();
        raiseIfError(table->loadPrinterInfo(bundleName.get(), driverBasePath.get()));
        mPrinterInfoP = std::move(table);
    });
}

OSStatus CKAVULCDataManager::setupConvertTable() {
    return statusBoundary([&] {
        auto bundleName = machineBundleName();
        auto driverBasePath = requiredDriverBasePath();
        auto table = cf::make<CKAVULCConvertTable>();
        raiseIfError(table->loadConvertTable(bundleName.get(), driverBasePath.get()));
        mConvertTableP = std::move(table);
    });
}

OSStatus CKAVULCDataManager::setupCommandData() {
    return statusBoundary([&] {
        auto moduleName = ppdValueString(attribute_names::kQARNCommandModuleName);
        auto driverBasePath = requiredDriverBasePath();
        auto table = cf::make<CKAVULCCommandData>();
        raiseIfError(table->loadCommandData(moduleName.get(), driverBasePath.get()));
        mCommandDataP = std::move(table);
    });
}

OSStatus CKAVULCDataManager::setupCommandSpec() {
    return statusBoundary([&] {
        auto bundleName = machineBundleName();
        auto driverBasePath = requiredDriverBasePath();
        auto table = cf::make<CKAVULCCommandSpec>();
        raiseIfError(table->loadCommandSpec(bundleName.get(), driverBasePath.get()));
        mCommandSpecP = std::move(table);
    });
}

// setupPaperSizeTable - the table reads the printer information through its
// back reference while it loads.
OSStatus CKAVULCDataManager::setupPaperSizeTable() {
    return statusBoundary([&] {
        auto bundleName = machineBundleName();
        auto table = cf::make<CKAVULCPaperSizeTable>();
        raiseIfError(table->setupDataWithDataManager(this));
        auto driverBasePath = requiredDriverBasePath();
        raiseIfError(table->loadPaperSizeTable(bundleName.get(), driverBasePath.get()));
        if (mPaperSizeTableP && mPaperSizeTableP->dataManager() == this) mPaperSizeTableP->setupDataWithDataManager(nullptr);
        mPaperSizeTableP = std::move(table);
    });
}

OSStatus CKAVULCDataManager::setupOriginalPaperSource() {
    return statusBoundary([&] {
        auto bundleName = machineBundleName();
        auto driverBasePath = requiredDriverBasePath();
        auto table = cf::make<CKAVULCOriginalPaperSource>();
        raiseIfError(table->loadOriginalPaperSource(bundleName.get(), driverBasePath.get()));
        mOriginalPaperSourceP = std::move(table);
    });
}

OSStatus CKAVULCDataManager::setupPaperSizeDataManager() {
    return statusBoundary([&] {
        cf::Ref<CKAVULCPaperSizeDataManager*> made;
        raiseIfError(mServices.paperModel->makePaperSizeDataManager(*this, made));
        mPaperSizeDataManagerP = std::move(made);
    });
}

OSStatus CKAVULCDataManager::setupLocalizeManager() {
    return statusBoundary([&] {
        cf::Ref<CKAVULCLocalizeManager*> made;
        raiseIfError(mServices.localization->makeLocalizeManager(*this, made));
        mLocalizeManagerP = std::move(made);
    });
}

// setupPaperSettingsDecisioner - only models whose values say whether the
// media is chosen automatically have one.
OSStatus CKAVULCDataManager::setupPaperSettingsDecisioner() {
    CFDictionaryRef values = mDataValueManagerP ? mDataValueManagerP->allDatas() : nullptr;
    if (!values || !CFDictionaryContainsKey(values, cf::string(option_keywords::kQARN_IsMedAut).get())) return kNoErr;
    return statusBoundary([&] {
        cf::Ref<CKAVULCPaperSettingsDecisioner*> made;
        raiseIfError(mServices.deviceMembers->makePaperSettingsDecisioner(*this, made));
        mPaperSettingsDecisionerP = std::move(made);
    });
}

OSStatus CKAVULCDataManager::setupRKFPreferenceManager(CKAVULCDataManagerSystemFace* system) {
    return statusBoundary([&] {
        if (!isKolbrinDriver()) return;
        cf::Ref<CKAVULRKFPreferenceManager*> made;
        raiseIfError(mServices.deviceMembers->makeRKFPreferenceManager(*this, system, made));
        mRKFPreferenceManagerP = std::move(made);
    });
}

// setupUserMediaCoordinator - made anew on every call, for models with user
// media only.
OSStatus CKAVULCDataManager::setupUserMediaCoordinator() {
    return statusBoundary([&] {
        CKAVULCPPDOption* option =
            mPPDOptionManagerP ? mPPDOptionManagerP->ppdOptionForKeyword(cf::string(option_keywords::kQARN_UserMedi).get())
                               : nullptr;
        if (!option) return;
        cf::Ref<CKAVULCUserMediaCoordinator*> made;
        raiseIfError(mServices.deviceMembers->makeUserMediaCoordinator(*this, option->humanReadableTitle(), made));
        mUserMediaCoordinator = std::move(made);
    });
}

// setupPrinterStatusDataManager - a failure keeps the store that answers now.
OSStatus CKAVULCDataManager::setupPrinterStatusDataManager(CFDictionaryRef printerStatus) {
    return statusBoundary([&] {
        cf::Ref<CKAVULCPrinterStatusDataManager*> made;
        raiseIfError(mServices.deviceMembers->makePrinterStatusDataManager(*this, printerStatus, made));
        mPrinterStatusDataManagerP = std::move(made);
    });
}
