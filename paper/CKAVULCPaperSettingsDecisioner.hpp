// CKAVULCPaperSettingsDecisioner.hpp - the paper settings decision: which
// media, user media and media group settings follow from the paper the
// printer reports at the current paper path, while the media is chosen
// automatically; and the questions the engine and the menu ask of that
// paper (its size, the sheet feeder's width, automatic media in the menu).
#pragma once

#include "paper/CKAVULCPaperDecisionDataManager.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"

#include <CoreFoundation/CFRuntime.hpp>

class CKAVULCPaperSettingData;
class CKAVULCPrinterMediaConverter;

// What the width test needs of its data manager, which implements it.
class CKAVULCPaperSettingsDecisionerDataManager {
public:
    // The paper model; none when the data manager has none.
    virtual CKAVULCPaperSizeDataManager* paperSizeDataManager() const noexcept = 0;

protected:
    ~CKAVULCPaperSettingsDecisionerDataManager() = default;
};

class CKAVULCPaperSettingsDecisioner : public cf::Object {
public:
    // The widest output paper the automatic sheet feeder takes, in points.
    static constexpr double kMaximumASFWidth = 841.92;
    // A media the printer reported without a driver media.
    static constexpr char kUnknownPrinterMedia[] = "65535";

    static CFTypeID typeID();

    CKAVULCPaperSettingsDecisioner();
    ~CKAVULCPaperSettingsDecisioner() override;

    // Keeps the data manager (not owned) and makes the printer media
    // converter, whose own status is not looked at; -50 only when it
    // cannot be made.
    OSStatus setupPaperSettingsDecisioner(CKAVULCPaperDecisionDataManager* dataManager);
    // Keeps the list (none allowed); always 0.
    OSStatus setPaperSettingData(CFArrayRef paperSettingDatas);

    // The settings to write: candidates that change something and that
    // their ranges may offer, with the media's group; none on failure.
    cf::Ref<CFDictionaryRef> getOptimizedPaperSetting();
    // The unfiltered candidates; none on failure.
    cf::Ref<CFDictionaryRef> optimizePaperSetting();
    // The size the printer reports at the current path; for a user-defined
    // size "-1" with its width and height in points. None when unknown.
    cf::Ref<CFStringRef> paperSizeAtCurrentFeedSouceWithUserDefinedWidth(double& userDefinedWidth,
                                                                           double& userDefinedHeight);
    cf::Ref<CKAVULCPaperSettingData*> paperSettingDataAtCurrentPaperPath() const;
    CKAVULCPaperSettingData* paperSettingDataWithPaperPath(CFStringRef paperSource, CFStringRef feedSource) const;
    // Takes the automatic media item out of the custom media menu where
    // automatic media cannot work; always 0.
    OSStatus checkMediaAutoMenu(CFMutableDictionaryRef menuNode);
    CFStringRef defaultMedia() const;
    cf::Ref<CFStringRef> getLatestPrinterMediaWithPaperPath(CFStringRef paperSource, CFStringRef feedSource) const;

    // Whether the data manager's output paper is at most as wide as the
    // feeder takes; false without a data manager, a paper model or an
    // output paper, and for a width that is no number. The data manager is
    // not owned.
    static bool isLessThanASFWidth(const CKAVULCPaperSettingsDecisionerDataManager* dataManager);

    CFArrayRef paperSettingDatas() const noexcept { return mPaperSettingDatas.get(); }
    CKAVULCPrinterMediaConverter* printerMediaConverter() const noexcept { return mPrinterMediaConverterP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    CKAVULCPaperDecisionDataManager* mDataManagerP = nullptr;  // not owned
    cf::Ref<CFArrayRef> mPaperSettingDatas;
    cf::Ref<CKAVULCPrinterMediaConverter*> mPrinterMediaConverterP;
};
