// CKAVULCDataManagerReadings.hpp - what the data manager's computed keywords
// read of members whose classes live beyond the engine's core: the paper
// model (current, output and virtual paper, classification, paper kind and
// names) and the members made from what the printer reports (roll switch
// and paper settings decisions, printer status). Each reading takes the
// data manager whose members it reads and answers a status; a reading that
// fails, or whose member is absent, answers nonzero and the computed
// keyword gives its fallback. The production side of a reading whose member
// the data manager does not hold answers -50.
//
// The data manager holds each as a raw pointer it does not own; the
// production readings are static objects, and a test that installs its own
// keeps it alive while the data manager uses it.
#pragma once

#include "resources/CKAVULCPaperSizeStandardization.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

#include <cstdint>

class CKAVULCDataManager;

// Readings of the paper size data manager.
class CKAVULCDataManagerPaperReadings {
public:
    // The classification bits of the current paper.
    virtual OSStatus availablePaperSizeType(const CKAVULCDataManager& dataManager, std::uint64_t& type) = 0;
    // The current paper, the output paper, and the virtual paper of
    // borderless retain-size printing (none when there is none).
    virtual OSStatus paperSize(const CKAVULCDataManager& dataManager,
                               cf::Ref<CKAVULCPaperSizeStandardization*>& paper) = 0;
    virtual OSStatus outputPaperSize(const CKAVULCDataManager& dataManager,
                                     cf::Ref<CKAVULCPaperSizeStandardization*>& paper) = 0;
    virtual OSStatus virtualPaperRectFromBorderlessRetainPaper(const CKAVULCDataManager& dataManager,
                                                               cf::Ref<CKAVULCPaperSizeStandardization*>& paper) = 0;
    // Whether the current (the output) paper is longer than wide.
    virtual OSStatus isVerticallyLongPaper(const CKAVULCDataManager& dataManager, bool& isLong) = 0;
    virtual OSStatus isVerticallyLongOutputPaper(const CKAVULCDataManager& dataManager, bool& isLong) = 0;
    // 0 a named size, 1 a custom size within the limits, 2 anything else.
    virtual OSStatus paperKind(const CKAVULCDataManager& dataManager, const PMRect& paperRect, CFStringRef sizeCode,
                               std::int32_t& kind) = 0;
    // The operating system's name of a driver paper name.
    virtual OSStatus osPaperNameFromQARNPaperName(const CKAVULCDataManager& dataManager, CFStringRef driverPaperName,
                                                  cf::Ref<CFStringRef>& osPaperName) = 0;
    // The driver paper name of an operating-system paper name (a name the
    // table does not know comes back unchanged).
    virtual OSStatus qarnPaperNameFromOSPaperName(const CKAVULCDataManager& dataManager, CFStringRef osPaperName,
                                                  cf::Ref<CFStringRef>& driverPaperName) = 0;
    // The paper source a paper falls back to (possibly empty).
    virtual OSStatus defaultPaperSource(const CKAVULCDataManager& dataManager, cf::Ref<CFStringRef>& paperSource) = 0;
    // The paper of the PPD page size of that name.
    virtual OSStatus ppdPageSizePaper(const CKAVULCDataManager& dataManager, CFStringRef pageSizeName,
                                      cf::Ref<CKAVULCPaperSizeStandardization*>& paper) = 0;
    // The driver page size code of an operating-system paper name, without
    // its paper source.
    virtual OSStatus pageSizeFromOSPaperName(const CKAVULCDataManager& dataManager, CFStringRef osPaperName,
                                             cf::Ref<CFStringRef>& pageSize) = 0;

    // The production readings.
    static CKAVULCDataManagerPaperReadings& production() noexcept;

protected:
    ~CKAVULCDataManagerPaperReadings() = default;
};

// Readings of the members made from what the printer reports.
class CKAVULCDataManagerDeviceReadings {
public:
    // The roll switch decision: "1" roll 1, "2" roll 2, "0" otherwise; and
    // the width in points of the roll it selects.
    virtual OSStatus printRollSwitchValueString(const CKAVULCDataManager& dataManager, cf::Ref<CFStringRef>& value) = 0;
    virtual OSStatus printRollPaperWidth(const CKAVULCDataManager& dataManager, double& width) = 0;
    // The size code of the paper loaded at the current feed source (none or
    // "-1" for a user-defined size, whose width and height it then fills).
    virtual OSStatus paperSizeAtCurrentFeedSource(const CKAVULCDataManager& dataManager, double& userDefinedWidth,
                                                  double& userDefinedHeight, cf::Ref<CFStringRef>& sizeCode) = 0;
    // The printer status store's roll-function judgement.
    virtual OSStatus statusReplyJudgmentInfoRollfunction(const CKAVULCDataManager& dataManager,
                                                         std::int32_t& rollFunction) = 0;
    // One status question to the printer status store.
    virtual OSStatus printerStatusDataInfo(const CKAVULCDataManager& dataManager, std::uint64_t question,
                                           CFDictionaryRef parameter, cf::Ref<CFDictionaryRef>& answer) = 0;

    // The production readings.
    static CKAVULCDataManagerDeviceReadings& production() noexcept;

protected:
    ~CKAVULCDataManagerDeviceReadings() = default;
};
