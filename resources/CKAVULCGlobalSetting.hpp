// CKAVULCGlobalSetting.hpp - the per-device global setting: the choices of
// the options that hold for every queue and job of one printer model, kept
// in "com.zanvo.tolvane.<device identifier>.gs.plist" of the driver
// preference folder; and which options are global settings.
#pragma once

#include "resources/CKAVULCPreference.hpp"

namespace global_setting {
constexpr char kGlobalSettingFileSuffix[] = ".gs.plist";
// The folders of the preference cache below the fixed cache folder are made
// from the top down before a save, each with kFolderPermission.
constexpr std::uint32_t kFolderPermission = 0777;
// From this AppKit version on no option is a global setting.
constexpr double kNoGlobalSettingAppKitVersion = 1138.0;
// The machine plug-in attribute that lists the global options.
constexpr char kQARNGlobalSettingInfo[] = "QARNGlobalSettingInfo";

// How a device identifier holding "/" stands in the file name (see
// fileNameIdentifier).
constexpr char16_t kNameEscape = u'%';
constexpr char16_t kEscapedEscape[] = u"%25";
constexpr char16_t kEscapedSlash[] = u"%2F";

// The device identifier as the file name holds it. An identifier without
// "/" stays as it is, so that every file saved so far is still found; in
// one with "/" each "%" becomes "%25" and each "/" "%2F". Only a name
// without "/" that holds "%2F" itself can meet a mapped one, and product
// names hold no percent escapes. None without an identifier.
cf::Ref<CFStringRef> fileNameIdentifier(CFStringRef deviceID);
}  // namespace global_setting

// What the list of global options is built from: the data manager's merged
// options, its PPD and machine plug-in and the common information table.
// The data manager implements it over its members and passes it per call as
// a raw pointer, not owned.
class CKAVULCGlobalSettingOptionSource {
public:
    virtual ~CKAVULCGlobalSettingOptionSource() = default;
    // The keywords of the plug-in's "QARNGlobalSettingInfo" value (words
    // separated by blanks, one leading "*" removed from each); hasAttribute
    // false when the plug-in has no such attribute. A failing split answers
    // its status.
    virtual OSStatus machinePluginGlobalSettingKeywords(bool& hasAttribute, cf::Ref<CFArrayRef>& keywords) const = 0;
    // The common information's "GlobalSettingOptions" (none when absent);
    // a table that cannot be loaded answers its status.
    virtual OSStatus commonInfoGlobalSettingOptions(cf::Ref<CFArrayRef>& options) const = 0;
    // The keywords of the options in the PPD's group "InstallableOptions".
    virtual cf::Ref<CFArrayRef> installableOptions() const = 0;
    // The keyword of the merged option for the keyword, or none when the
    // queue has no such option.
    virtual cf::Ref<CFStringRef> optionKeywordForKeyword(CFStringRef keyword) const = 0;
};

class CKAVULCGlobalSetting : public CKAVULCPreference {
public:
    static CFTypeID typeID();
    CKAVULCGlobalSetting();
    ~CKAVULCGlobalSetting() override;

    // InitializeCleanupMethod
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    // GlobalSettingMethod
    // Replaces the list of global options; a failing or missing source
    // leaves it (-50 for none).
    OSStatus setupGlobalSettingSupportOptions(const CKAVULCGlobalSettingOptionSource* source);
    // Never fails because of the file: a missing, unreadable or corrupt one
    // (no property list, or a root that is no dictionary) gives an empty
    // dictionary, and so does an identifier that names no file even when
    // mapped ("", ".", "..", a NUL). -50 only without an identifier
    // (nothing is changed then).
    OSStatus loadGlobalSetting(CFStringRef deviceID);
    // Creates the folders and writes the file atomically, replacing a
    // corrupt one. -50 without a device identifier or with one that names no
    // file, when a folder below the fixed cache folder is a link (nothing is
    // written), and when the last load found a file it could not read:
    // writing would drop its entries.
    OSStatus saveGlobalSetting();
    // The stored choice (none when absent or not a string) and 0; -50
    // without a dictionary.
    OSStatus globalSettingChoiceForOption(CFStringRef option, cf::Ref<CFStringRef>& choice) const;
    OSStatus setGlobalSettingChoice(CFStringRef choice, CFStringRef option);
    OSStatus createGlobalSettingDirectory() const;

    // AccessorMethod
    // The root when it is a dictionary (loaded roots are mutable), else none.
    CFMutableDictionaryRef globalSettingData() const noexcept;
    CFArrayRef globalSettingOptions() const noexcept { return mGlobalSettingOptionsP.get(); }
    bool isAvailableGlobalSettingOption(CFStringRef option) const noexcept;
    CFStringRef deviceID() const noexcept { return mDeviceIDP.get(); }

private:
    cf::Ref<CFMutableArrayRef> mGlobalSettingOptionsP;
    cf::Ref<CFStringRef> mDeviceIDP;
    // The last load read the file: the save keeps its permission.
    bool mLoadedFromFile = false;
    // The last load could not read a file that exists: a save would replace
    // entries it never saw.
    bool mUnreadableFileKept = false;
};
