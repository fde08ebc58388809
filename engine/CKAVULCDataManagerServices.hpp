// CKAVULCDataManagerServices.hpp - the data manager's ties to the members
// it makes and the operations a test replaces: the paper model (the paper
// size data manager and the output paper's custom choices), captions, the
// settling update, and the device-reported members (paper settings from
// reported media, disc-publisher preferences, user media, printer status).
// Each is a small abstract class; the production ties make the real members
// and run the data manager's own update.
//
// The data manager holds each tie as a raw pointer it does not own; the
// production ties are static objects, and a test that installs its own keeps
// it alive while the data manager uses it.
#pragma once

#include "engine/CKAVULCDataManagerPrinterDecisions.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

class CKAVULCDataManager;
class CKAVULCDataManagerSystemFace;
class CKAVULCLocalizeManager;
class CKAVULCPaperSettingsDecisioner;
class CKAVULCPaperSizeDataManager;
class CKAVULCPPDOptionManager;
class CKAVULCPrinterStatusDataManager;
class CKAVULCUserMediaCoordinator;
class CKAVULRKFPreferenceManager;

// The paper model: makes the paper size data manager of a data manager and
// gives the output paper option its custom choices.
class CKAVULCDataManagerPaperModel {
public:
    // A new paper size data manager set up with the data manager; none and
    // the failing status when it cannot be made.
    virtual OSStatus makePaperSizeDataManager(CKAVULCDataManager& dataManager,
                                              cf::Ref<CKAVULCPaperSizeDataManager*>& paperSizeDataManager) = 0;
    // The custom choices of the output paper option, in the merged options
    // being built.
    virtual OSStatus setupOutputCustomPapers(CKAVULCDataManager& dataManager,
                                             CKAVULCPPDOptionManager* ppdOptionManager) = 0;

protected:
    ~CKAVULCDataManagerPaperModel() = default;
};

// Captions and localised strings.
class CKAVULCDataManagerLocalization {
public:
    virtual OSStatus makeLocalizeManager(CKAVULCDataManager& dataManager,
                                         cf::Ref<CKAVULCLocalizeManager*>& localizeManager) = 0;

protected:
    ~CKAVULCDataManagerLocalization() = default;
};

// The settling update: a client's change of one value, and the first
// computation of every value and range.
class CKAVULCDataManagerUpdate {
public:
    virtual OSStatus setDataValue(CKAVULCDataManager& dataManager, CFStringRef choice, CFStringRef keyword) = 0;
    virtual OSStatus initializeDataValuesAndDataRanges(CKAVULCDataManager& dataManager) = 0;
    // The full update, and the keyword-directed one (choice and keyword may
    // be none: no new choice).
    virtual OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager& dataManager) = 0;
    virtual OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager& dataManager, CFStringRef choice,
                                                   CFStringRef keyword) = 0;

protected:
    ~CKAVULCDataManagerUpdate() = default;
};

// Members built from what the printer reports or from device-specific
// utilities; each made anew on every call, none and the status on failure.
class CKAVULCDataManagerDeviceMembers {
public:
    virtual OSStatus makePaperSettingsDecisioner(CKAVULCDataManager& dataManager,
                                                 cf::Ref<CKAVULCPaperSettingsDecisioner*>& decisioner) = 0;
    // system: the system object as the set-up received it.
    virtual OSStatus makeRKFPreferenceManager(CKAVULCDataManager& dataManager, CKAVULCDataManagerSystemFace* system,
                                              cf::Ref<CKAVULRKFPreferenceManager*>& manager) = 0;
    // userDefinedLocalizeKeyword: the user media option's title.
    virtual OSStatus makeUserMediaCoordinator(CKAVULCDataManager& dataManager, CFStringRef userDefinedLocalizeKeyword,
                                              cf::Ref<CKAVULCUserMediaCoordinator*>& coordinator) = 0;
    virtual OSStatus makePrinterStatusDataManager(CKAVULCDataManager& dataManager, CFDictionaryRef printerStatus,
                                                  cf::Ref<CKAVULCPrinterStatusDataManager*>& store) = 0;

protected:
    ~CKAVULCDataManagerDeviceMembers() = default;
};

// The ties one data manager uses; every pointer is set. Beside each, the
// cases its test doubles make reachable.
struct CKAVULCDataManagerServices {
    // No paper size data manager; custom papers that fail
    // (DataManagerPaperSize.WithoutTheModelsTieTheSetUpFailsAtThePaper, SetUpOnSample.MakesTheMembersOfItsClientKind).
    CKAVULCDataManagerPaperModel* paperModel;
    // Probe members whose release order shows (Lifecycle.CleanUpReleasesTheTiedMembersInOrder).
    CKAVULCDataManagerLocalization* localization;
    // The set-up's stores recorded, its first computation failing, the update runs recorded
    // (SetUpOnSample.DriverPreferenceSourceAndInkSelectorFollowTheClientKind,
    // SetUpFailures.FirstComputationFailureStopsBeforeTheDefaults,
    // RollSwitchStatus.OneDecisionTakesEachStatusAndTheVersionsUpdateRuns).
    CKAVULCDataManagerUpdate* update;
    // Members that cannot be made, a coordinator without a data manager
    // (SetUpFailures.AutomaticMediaOrDiscPublisherNeedsTheirMembers,
    // PaperRangesTest.ACoordinatorTakesTheUserMediaRangeAndThePaperSettings).
    CKAVULCDataManagerDeviceMembers* deviceMembers;
    // A decision that cannot be made, every call recorded (PaperRangesTest.WithoutADecisionTheRollSwitchStatusFails,
    // PaperRangesTest.PaperSettingsWithoutEitherMemberRunNoUpdate).
    CKAVULCDataManagerPrinterDecisions* printerDecisions = &CKAVULCDataManagerPrinterDecisions::production();

    // The ties of the product.
    static CKAVULCDataManagerServices production() noexcept;
};
