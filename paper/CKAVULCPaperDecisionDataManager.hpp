// CKAVULCPaperDecisionDataManager.hpp - what the members that act on a
// printer's report (the roll switch decision, the paper settings decision
// and the user media coordinator) need of their data manager: values and
// ranges, the paper objects, the option list, the plug-in, captions and the
// printer status store. The engine implements it, so these members never
// see the engine.
//
// Held as a raw back pointer, not owned and never retained: the data manager
// owns the members and outlives them.
#pragma once

#include "paper/CKAVULCPaperSourceDataRange.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

#include <cstdint>

class CKAVULCMachinePluginType;
class CKAVULCPPDOptionManager;
class CKAVULCPaperSizeStandardization;
class CKAVULCPrinterMediaConverterDataManager;
class CKAVULCUserMediaCoordinator;

class CKAVULCPaperDecisionDataManager {
public:
    // ---- values and ranges
    // The current value, computed keywords included; none when there is none.
    virtual cf::Ref<CFStringRef> dataValueForKeyword(CFStringRef keyword) const = 0;
    // The client's single setter: linked values, then the settling update.
    virtual OSStatus setDataValue(CFStringRef choice, CFStringRef keyword) = 0;
    // The keyword's range in the range store; none without one.
    virtual CKAVULCPaperSourceDataRange* nsDataRangeForKeyword(CFStringRef keyword) const = 0;

    // ---- paper
    // The paper source manager's paper type of a path (0 without one).
    virtual std::int32_t paperType(CFStringRef paperSource, CFStringRef feedSource) const = 0;
    // The output paper, and the virtual paper of borderless retain-size
    // printing; none when there is none.
    virtual cf::Ref<CKAVULCPaperSizeStandardization*> outputPaperSize() const = 0;
    virtual cf::Ref<CKAVULCPaperSizeStandardization*> virtualPaperRectFromBorderlessRetainPaper() const = 0;

    // ---- sources (none when absent)
    virtual CKAVULCPPDOptionManager* ppdOptionManager() const = 0;
    virtual CKAVULCMachinePluginType* machinePluginType() const = 0;
    virtual std::int32_t clientInfo() const = 0;
    virtual bool isSupportPrinterStatusApply() const = 0;
    // The caption of a choice under the current values.
    virtual OSStatus controlCaptionString(CFStringRef keyword, CFStringRef choice, cf::Ref<CFStringRef>& caption) = 0;

    // ---- media
    virtual cf::Ref<CFStringRef> baseMediaWithCurrentSetting() const = 0;
    // The media group of a media; none when it has none.
    virtual OSStatus mediaGroupWithMedia(CFStringRef media, cf::Ref<CFStringRef>& mediaGroup) const = 0;
    // What the printer media converter reads of the data manager.
    virtual const CKAVULCPrinterMediaConverterDataManager* printerMediaConverterDataManager() const = 0;
    // The driver media of a printer media code; all bits set on failure.
    virtual OSStatus mediaIDFromMIMediaID(std::uint16_t miMediaID, std::uint32_t& mediaID) const = 0;
    virtual CKAVULCUserMediaCoordinator* userMediaCoordinator() const = 0;

    // ---- printer status store
    virtual bool hasPrinterStatusDataManager() const = 0;
    // The store's entry for a path; none (status 0) when it has none.
    virtual OSStatus paperSettingInfo(CFStringRef paperSource, CFStringRef feedSource,
                                      cf::Ref<CFDictionaryRef>& paperSettingInfo) const = 0;

protected:
    ~CKAVULCPaperDecisionDataManager() = default;
};
