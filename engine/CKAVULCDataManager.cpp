// CKAVULCDataManager.cpp - construction, clean-up and the full set-up of a
// data manager: the system facts, then every member in dependency order.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataManagerSystemFace.hpp"

#include <iterator>

// Builds a data manager in two stages: the constructor only puts the fields in a starting state,
// and setPPDFileType then fills them from a PPD file type and a system face. The set-up first
// takes over the context's objects, then runs a fixed table of steps that all work on this one
// object, so a later step can use what an earlier one stored. initWithPPDFileType joins both
// stages and hands out a manager only when the set-up returned kNoErr. Destruction drops the
// references again through cleanUpClass.
CF_DEFINE_TYPE_ID(CKAVULCDataManager)

namespace {

// What a failing set-up step does to the steps after it.
enum class OnFailure { stop, goOn };

}  // namespace

CKAVULCDataManager::CKAVULCDataManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCDataManager::~CKAVULCDataManager() { cleanUpClass(); }

void CKAVULCDataManager::initializeClass() noexcept {
    mClientInfo = 0;
    mPDEVersion = 0;
    mIsUpdateOutputPaperSizeOnSetPaperSize = false;
    mIsUpdatedZoomPercentage = false;
    mPMPrinterCreatePaperInfoListForMenuP = nullptr;
    // Has to be in place before setPPDFileType runs, because one of its last steps calls through
    // mServices.update.
    mServices = CKAVULCDataManagerServices::production();
}

// cleanUpClass - releases the members in a fixed order; a member another
// data manager also holds lives on there.
void CKAVULCDataManager::cleanUpClass() noexcept {
    // Only object references are dropped from here on; the numbers, the flags and mServices keep
    // their values, so this is not a return to the state initializeClass sets.
    mDataValueManagerP = nullptr;
    mPreviousDataValueManagerP = nullptr;
    mDataRangeManagerP = nullptr;
    mPPDFileTypeP = nullptr;
    mMachinePluginTypeP = nullptr;
    mSupportPrintersListP = nullptr;
    mSystemDataConditionManagerP = nullptr;
    mConnectiveMediaSpecInfoManagerP = nullptr;
    mGlobalSettingP = nullptr;
    mDriverPreferenceP = nullptr;
    mPrinterInfoP = nullptr;
    mConvertTableP = nullptr;
    mCommandDataP = nullptr;
    mCommandSpecP = nullptr;
    mPaperSizeDataManagerP = nullptr;
    // A table that a copy took over may outlive this data manager: it must
    // not keep pointing here.
    if (mPaperSizeTableP && mPaperSizeTableP->dataManager() == this) mPaperSizeTableP->setupDataWithDataManager(nullptr);
    // The owner test above reads through this reference, so the release has to come after it. A
    // table that already names another data manager keeps that link.
    mPaperSizeTableP = nullptr;
    mPPDOptionManagerP = nullptr;
    mDataManagerWrapperBundleP = nullptr;
    mLocalizeManagerP = nullptr;
    mDataManagerCommonInfoP = nullptr;
    mInkSetP = nullptr;
    mInputSlotValueP = nullptr;
    mDuplexValueP = nullptr;
    mPresetDataKeywordManagerP = nullptr;
    mPaperSourceManagerP = nullptr;
    mPrinterIDP = nullptr;
    mAttributeAnalyzeManagerP = nullptr;
    mPrintRollSwitchDecisionerP = nullptr;
    mPaperSettingsDecisionerP = nullptr;
    mUserMediaCoordinator = nullptr;
    mPrinterStatusDataManagerP = nullptr;
    mOriginalPaperSourceP = nullptr;
    mMeasurementUnitP = nullptr;
    mRKFPreferenceManagerP = nullptr;
}

// initWithPPDFileType - a new data manager that set up, or none.
cf::Ref<CKAVULCDataManager*> CKAVULCDataManager::initWithPPDFileType(CKAVULCPPDFileType* ppdFileType,
                                                                      CKAVULCDataManagerSystemFace* system,
                                                                      OSStatus* status) {
    // Declared outside the lambda so that it outlives it. When the set-up fails, nullptr is
    // returned and this local reference lets go of the partly filled manager.
    cf::Ref<CKAVULCDataManager*> dataManager;
    OSStatus result = statusBoundary([&] {
        dataManager = cf::make<CKAVULCDataManager>();
        return dataManager->setPPDFileType(ppdFileType, system);
    });
    // The status is optional for the caller and is written on success as well as on failure.
    if (status) *status = result;
    if (result != kNoErr) return nullptr;
    return dataManager;
}

// setPPDFileType - the full set-up: the context's facts, then each member.
OSStatus CKAVULCDataManager::setPPDFileType(CKAVULCPPDFileType* ppdFileType, CKAVULCDataManagerSystemFace* system) {
    return statusBoundary([&]() -> OSStatus {
        // Tested before any member is touched, so a refused call leaves the manager as it was.
        if (!ppdFileType || !system) return kParamErr;

        // These facts are stored before the table runs because most steps are not handed the
        // system face and can only find them in the members. The objects are retained, so the
        // manager keeps its own hold on them.
        mPrinterIDP = cf::retain(system->printerID());
        mPPDFileTypeP = cf::retain(ppdFileType);
        mInkSetP = cf::retain(system->inkSet());
        mAttributeAnalyzeManagerP = cf::retain(system->attributeAnalyzeManager());
        mClientInfo = system->clientInfo();
        mIsUpdateOutputPaperSizeOnSetPaperSize = false;

        struct Step {
            // A plain function pointer is enough because the lambdas capture nothing; the manager
            // and the system face come in as arguments. All rows share this signature, even those
            // that ignore the face.
            OSStatus (*run)(CKAVULCDataManager&, CKAVULCDataManagerSystemFace*);
            OnFailure onFailure;
        };
        using DM = CKAVULCDataManager;
        using Face = CKAVULCDataManagerSystemFace;
        // Rows run from top to bottom, so a row must stay below those whose members it uses; the
        // last three, for instance, set values and defaults and follow the set-up of the range and
        // value managers. Three rows are marked goOn: the driver preference, the paper size table
        // and the original paper source. A failure in one of the others ends the set-up.
        static constexpr Step kSteps[] = {
            {[](DM& d, Face*) { return d.setupPDEVersion(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupDataManagerCommonInfo(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupConnectiveMediaSpecInfoManager(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupDriverPreference(); }, OnFailure::goOn},
            {[](DM& d, Face*) { return d.setupPMPrinterCreatePaperInfoListForMenu(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupDataManagerWrapperBundle(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupPaperSourceManager(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupMachinePluginType(); }, OnFailure::stop},
            {[](DM& d, Face* s) { return d.setupSystemDataConditionManager(s); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupMachinePluginTypeAddition(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupPPDOptionManager(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupSupportPrintersList(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupGlobalSetting(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupDataRangeManager(); }, OnFailure::stop},
            {[](DM& d, Face* s) { return d.setupDataValueManager(s); }, OnFailure::stop},
            {[](DM& d, Face* s) { return d.setupPreviousDataValueManager(s); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupPrinterInfo(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupConvertTable(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupCommandData(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupCommandSpec(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupPaperSizeDataManager(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupLocalizeManager(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupPresetDataKeywordManager(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.setupPaperSettingsDecisioner(); }, OnFailure::stop},
            {[](DM& d, Face* s) { return d.setupRKFPreferenceManager(s); }, OnFailure::stop},
            {[](DM& d, Face*) {
                 // Stored directly rather than through a setup method, and the step reports kNoErr
                 // whatever it gets. It stands three rows ahead of setupSystemMesurementUnit.
                 d.mMeasurementUnitP = getAppleMeasurementUnits();
                 return kNoErr;
             },
             OnFailure::stop},
            {[](DM& d, Face*) { return d.setupPaperSizeTable(); }, OnFailure::goOn},
            {[](DM& d, Face*) { return d.setupOriginalPaperSource(); }, OnFailure::goOn},
            {[](DM& d, Face*) { return d.setupSystemMesurementUnit(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.mServices.update->initializeDataValuesAndDataRanges(d); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.updateMediaInkSetNumberDefault(); }, OnFailure::stop},
            {[](DM& d, Face*) { return d.updatePaperConfigDefault(); }, OnFailure::stop},
        };
        // Adding or removing a row means changing this count too. It catches a lost row at compile
        // time, but not two rows that swapped places.
        static_assert(std::size(kSteps) == 32);

        for (const Step& step : kSteps) {
            OSStatus status = step.run(*this, system);
            // If the ninth step fails, its status is returned and steps 10 to 32 do not run; what
            // steps 1 to 8 stored stays in the members, as nothing is rolled back here. If the
            // fourth fails, its status is dropped and the fifth runs, so a final kNoErr does not
            // prove that the goOn steps succeeded.
            if (status != kNoErr && step.onFailure == OnFailure::stop) return status;
        }
        return kNoErr;
    });
}
