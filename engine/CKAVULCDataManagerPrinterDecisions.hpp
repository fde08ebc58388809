// CKAVULCDataManagerPrinterDecisions.hpp - the data manager's tie to the
// members that decide from a printer's report: the roll switch decision,
// the paper settings decision, the user media coordinator and the paper
// setting records a status is turned into. Each operation works on the
// member the data manager holds. The production side makes and drives the
// roll switch decision, turns a status into its paper setting records, and
// answers -50 for a member the data manager does not hold.
//
// Held by the data manager's ties as a raw pointer it does not own; the
// production tie is a static object, and a test that installs its own keeps
// it alive while the data manager uses it.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

class CKAVULCDataManager;
class CKAVULCDataRange;
class CKAVULCPrintRollSwitchDecisioner;

class CKAVULCDataManagerPrinterDecisions {
public:
    // A new roll switch decision already set up with the data manager;
    // none and a status when it cannot be made.
    virtual OSStatus makePrintRollSwitchDecisioner(CKAVULCDataManager& dataManager,
                                                   cf::Ref<CKAVULCPrintRollSwitchDecisioner*>& decisioner) = 0;
    // The data manager's roll switch decision takes the roll part of a
    // status, and decides the roll switch.
    virtual OSStatus setPrinterStatusDataInfo(CKAVULCDataManager& dataManager, CFDictionaryRef printerStatus) = 0;
    virtual OSStatus updatePrintSettingData(CKAVULCDataManager& dataManager) = 0;
    // The paper setting records of a status's "PaperSettingDatas"; none or
    // empty when there is none.
    virtual OSStatus paperSettingDatas(CFDictionaryRef printerStatus, cf::Ref<CFArrayRef>& records) = 0;
    // The data manager's paper settings decision and user media coordinator
    // keep the records.
    virtual OSStatus setDecisionerPaperSettingData(CKAVULCDataManager& dataManager, CFArrayRef records) = 0;
    virtual OSStatus setCoordinatorPaperSettingData(CKAVULCDataManager& dataManager, CFArrayRef records) = 0;
    // The coordinator narrows the user media range.
    virtual OSStatus updateUserMediaDataRange(CKAVULCDataManager& dataManager, CKAVULCDataRange& range) = 0;

    // The production tie.
    static CKAVULCDataManagerPrinterDecisions& production() noexcept;

protected:
    ~CKAVULCDataManagerPrinterDecisions() = default;
};
