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

namespace {

// A new table loaded from the model's folder, or from the command module's
// for the command data, in place of the member only when it loads.
template <class Table>
OSStatus replaceWithLoadedTable(cf::Ref<Table*>& member, OSStatus (Table::*load)(CFStringRef, CFStringRef),
                                CFStringRef folderName, CFStringRef driverBasePath) {
    auto table = cf::make<Table>();
    raiseIfError(((*table.get()).*load)(folderName, driverBasePath));
    member = std::move(table);
    return kNoErr;
}

}  // namespace

OSStatus CKAVULCDataManager::setupPrinterInfo() {
    return statusBoundary([&] {
        return replaceWithLoadedTable(mPrinterInfoP, &CKAVULCPrinterInfo::loadPrinterInfo, machineBundleName().get(),
                                      requiredDriverBasePath().get());
    });
}

OSStatus CKAVULCDataManager::setupConvertTable() {
    return statusBoundary([&] {
        return replaceWithLoadedTable(mConvertTableP, &CKAVULCConvertTable::loadConvertTable, machineBundleName().get(),
                                      requiredDriverBasePath().get());
    });
}

OSStatus CKAVULCDataManager::setupCommandData() {
    return statusBoundary([&] {
        return replaceWithLoadedTable(mCommandDataP, &CKAVULCCommandData::loadCommandData,
                                      ppdValueString(attribute_names::kQARNCommandModuleName).get(),
                                      requiredDriverBasePath().get());
    });
}

OSStatus CKAVULCDataManager::setupCommandSpec() {
    return statusBoundary([&] {
        return replaceWithLoadedTable(mCommandSpecP, &CKAVULCCommandSpec::loadCommandSpec, machineBundleName().get(),
                                      requiredDriverBasePath().get());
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
        return replaceWithLoadedTable(mOriginalPaperSourceP, &CKAVULCOriginalPaperSource::loadOriginalPaperSource,
                                      machineBundleName().get(), requiredDriverBasePath().get());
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
