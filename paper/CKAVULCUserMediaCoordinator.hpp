// CKAVULCUserMediaCoordinator.hpp - user media: the custom media a printer
// stores under a user media number, offered as choices of "QARN_UserMedi"
// (base media + 10000) and kept consistent with "QARN_UsrMedID" and
// "QARN_Medi"; their captions, added to the machine plug-in at run time,
// and the custom media menu's user-defined submenu.
#pragma once

#include "paper/CKAVULCPaperDecisionDataManager.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

class CKAVULCMachinePluginType;
class CKAVULCPaperSettingData;

namespace user_media {
// A user media choice is its base media + this.
inline constexpr long long kUserMediaOffset = 10000;
// No user media chosen.
inline constexpr char kNoUserMedia[] = "0";
// The localize key of a user media's caption: this, ",", the number.
inline constexpr char kQARNUIUserMediaNumber[] = "QARNUI_UserMediaNumber";
// The user-defined submenu's value.
inline constexpr char kUserDefinedMenuValue[] = "10000";
// The custom media menu's own value.
inline constexpr char kCustomMediaMenuValue[] = "0";
}  // namespace user_media

class CKAVULCUserMediaCoordinator : public cf::Object {
public:
    static CFTypeID typeID();

    CKAVULCUserMediaCoordinator();
    ~CKAVULCUserMediaCoordinator() override;
    // A new coordinator; none when its record dictionary cannot be made.
    static cf::Ref<CKAVULCUserMediaCoordinator*> init();

    // ---- naming rules
    // The decimal text of base + 10000 (signed 32 bits); none for none.
    static cf::Ref<CFStringRef> userMediaWithBaseMedia(CFStringRef baseMedia);
    // The user media choice of a paper setting that is user media; none
    // otherwise.
    static cf::Ref<CFStringRef> userMediaWithPaperSettingData(const CKAVULCPaperSettingData* paperSettingData);
    // A choice of 10000 or more is user media of base (choice - 10000);
    // any other is its own base. None leaves the flag as it was.
    static cf::Ref<CFStringRef> baseMediaFromMedia(CFStringRef media, bool& isUserMedia);
    // The user-defined title, then a blank and the number when given.
    cf::Ref<CFStringRef> userMediaName(CFStringRef userMediaNumber) const;

    // ---- set-up and the engine's calls
    // Keeps the data manager (not owned) and the title; always 0.
    OSStatus setupUserMediaCoordinator(CKAVULCPaperDecisionDataManager* dataManager,
                                       CFStringRef userDefinedLocalizeKeyword);
    OSStatus setPaperSettingData(CFArrayRef paperSettingDatas);
    // May put an adjusted copy in place of the values.
    OSStatus setDataValues(cf::Ref<CFDictionaryRef>& values);
    OSStatus updateUserMediaDataRange();
    OSStatus updateUserMediaDataRange(CKAVULCPaperSourceDataRange* range);

    // ---- settings to write
    // None: nothing to change.
    cf::Ref<CFDictionaryRef> getOptimizedMediaSettingWithPaperSettingData(
        const CKAVULCPaperSettingData* paperSettingData, CFStringRef selectedUserMedia);
    // -50 and none when a user media lacks its media or number.
    OSStatus getOptimizedUserMediaSettingWithPaperSettingData(const CKAVULCPaperSettingData* paperSettingData,
                                                             cf::Ref<CFDictionaryRef>& setting);
    static cf::Ref<CFDictionaryRef> getUnSelectedUserMediaSettingWithBaseMedia(CFStringRef baseMedia);
    // Writes each value that differs from the current one, in the
    // dictionary's order, through the client's setter.
    OSStatus setDataValuesToDataManager(CFDictionaryRef values);

    // ---- paper settings
    cf::Ref<CKAVULCPaperSettingData*> paperSettingDataAtCurrentPaperPath() const;
    CKAVULCPaperSettingData* paperSettingDataWithPaperPath(CFStringRef paperSource, CFStringRef feedSource) const;
    static CKAVULCPaperSettingData* paperSettingDataWithPaperPath(CFStringRef paperSource, CFStringRef feedSource,
                                                                  CFArrayRef paperSettingDatas);
    CFArrayRef activePaperSettingDatas() const noexcept;

    // ---- captions and the custom media menu
    OSStatus addLocalizedAttribute();
    // 0, or -50 when the plug-in refuses (the records are kept).
    OSStatus removeAddedAttributeInfos();
    OSStatus checkCustomMediaMenu(CFMutableDictionaryRef menuItem);
    // The lines the active paper settings give, in the order they are added.
    cf::Ref<CFArrayRef> localizedAttributeLines() const;

    // ---- state
    bool isWaitUntilAutoGetPrinterStatus() const noexcept { return mIsWaitUntilAutoGetPrinterStatusP; }
    CFDictionaryRef addedAttributeInfos() const noexcept { return mAddedAttributeInfosP.get(); }
    CFArrayRef paperSettingDatasUntilGetPrinterStatus() const noexcept {
        return mPaperSettingDatasUntilGetPrinterStatusP.get();
    }
    CFStringRef userDefinedLocalizeKeyword() const noexcept { return mUserDefinedLocalizeKeywordP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    // The removal of the records from the plug-in they were added to.
    OSStatus removeAddedAttributeInfosFromPlugin() noexcept;

    CKAVULCPaperDecisionDataManager* mDataManagerP = nullptr;  // not owned
    cf::Ref<CFArrayRef> mPaperSettingDatasP;
    cf::Ref<CFArrayRef> mPaperSettingDatasUntilGetPrinterStatusP;
    cf::Ref<CFStringRef> mUserDefinedLocalizeKeywordP;
    cf::Ref<CFMutableDictionaryRef> mAddedAttributeInfosP;
    // The plug-in the records were added to, kept with them: the data
    // manager may release its plug-in first, and a copy may share it.
    cf::Ref<CKAVULCMachinePluginType*> mAddedAttributesPluginP;
    bool mIsWaitUntilAutoGetPrinterStatusP = false;
};
