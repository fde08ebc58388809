// CKAVULCGlobalSetting.cpp - the global options, and loading and saving the
// per-device global setting file.
#include "resources/CKAVULCGlobalSetting.hpp"

#include "resources/CKAVULCDriverPreference.hpp"
#include "resources/CKAVULCPreferenceFolder.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

#include <Support/RegularFile.hpp>
#include <Support/Settings.hpp>

#include <cerrno>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Nothing at the path, not even a dangling link.
bool isAbsent(const std::string& path) noexcept {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Something is at the path and its bytes cannot be read (no permission, a
// folder): its entries are unknown. A pipe, a device or a file past the size
// limit holds no settings of ours and is replaced like a corrupt file.
bool isUnreadable(const std::string& path) {
    if (isAbsent(path)) return false;
    std::string ignored;
    const regular_file::Outcome outcome = regular_file::read(path, ignored);
    return outcome != regular_file::Outcome::read && outcome != regular_file::Outcome::refused;
}

}  // namespace

namespace global_setting {

cf::Ref<CFStringRef> fileNameIdentifier(CFStringRef deviceID) {
    if (!deviceID) return {};
    const std::u16string_view units = cf::view(deviceID);
    if (units.find(u'/') == std::u16string_view::npos) return cf::retain(deviceID);
    std::u16string mapped;
    mapped.reserve(units.size() + 8);
    for (char16_t unit : units) {
        if (unit == kNameEscape) {
            mapped += kEscapedEscape;
        } else if (unit == u'/') {
            mapped += kEscapedSlash;
        } else {
            mapped += unit;
        }
    }
    return cf::string(mapped);
}

}  // namespace global_setting

CF_DEFINE_TYPE_ID(CKAVULCGlobalSetting)

CKAVULCGlobalSetting::CKAVULCGlobalSetting() : CKAVULCPreference(typeID()) { initializeClass(); }

CKAVULCGlobalSetting::~CKAVULCGlobalSetting() { cleanUpClass(); }

void CKAVULCGlobalSetting::initializeClass() noexcept {
    mGlobalSettingOptionsP = cf::mutableArray();
    mDeviceIDP = nullptr;
    mLoadedFromFile = false;
    mUnreadableFileKept = false;
}

void CKAVULCGlobalSetting::cleanUpClass() noexcept {
    mGlobalSettingOptionsP = nullptr;
    mDeviceIDP = nullptr;
}

// setupGlobalSettingSupportOptions - the plug-in's list, else the common
// information's, without the options the queue lacks and without the PPD's
// installable options.
OSStatus CKAVULCGlobalSetting::setupGlobalSettingSupportOptions(const CKAVULCGlobalSettingOptionSource* source) {
    if (!source) return kParamErr;
    return statusBoundary([&] {
        auto options = cf::mutableArray();
        if (std::floor(settings::appKitVersionNumber()) >= global_setting::kNoGlobalSettingAppKitVersion) {
            mGlobalSettingOptionsP = std::move(options);
            return;
        }
        bool hasAttribute = false;
        cf::Ref<CFArrayRef> keywords;
        raiseIfError(source->machinePluginGlobalSettingKeywords(hasAttribute, keywords));
        if (!hasAttribute) {
            keywords = nullptr;
            raiseIfError(source->commonInfoGlobalSettingOptions(keywords));
        }
        auto installable = source->installableOptions();
        for (CFTypeRef item : cf::items(keywords.get())) {
            auto candidate = cf::as<CFStringRef>(item);
            if (!candidate) continue;
            auto keyword = source->optionKeywordForKeyword(candidate);
            if (!keyword || cf::containsString(installable.get(), keyword.get())) continue;
            CFArrayAppendValue(options.get(), keyword.get());
        }
        mGlobalSettingOptionsP = std::move(options);
    });
}

// loadGlobalSetting - whether a failed load found a file decides whether a
// later save may replace it. An identifier that names no file is a model
// without a file: it starts empty, and its save refuses.
OSStatus CKAVULCGlobalSetting::loadGlobalSetting(CFStringRef deviceID) {
    return statusBoundary([&] {
        if (!deviceID) raiseStatus(kParamErr);
        cf::Ref<CFStringRef> path;
        const bool named = driver_preference::preferenceFilePath(global_setting::fileNameIdentifier(deviceID).get(),
                                                                 global_setting::kGlobalSettingFileSuffix,
                                                                 path) == kNoErr;
        // A file that was read but holds no dictionary is replaced by the
        // next save, like a missing one: keeping it would block every save.
        mLoadedFromFile = named && loadPreference(path.get()) == kNoErr && preferenceDictionary();
        mUnreadableFileKept = named && !mLoadedFromFile && isUnreadable(cf::utf8(path.get()));
        if (!mLoadedFromFile) setPreferenceData(cf::mutableDictionary());
        mDeviceIDP = cf::retain(deviceID);
    });
}

OSStatus CKAVULCGlobalSetting::saveGlobalSetting() {
    return statusBoundary([&] {
        if (mUnreadableFileKept) raiseStatus(kParamErr);
        std::string name;
        raiseIfError(driver_preference::preferenceFileName(global_setting::fileNameIdentifier(mDeviceIDP.get()).get(),
                                                           global_setting::kGlobalSettingFileSuffix, name));
        preference_folder::Descriptor folder;
        raiseIfError(preference_folder::openPreferenceCache(true, global_setting::kFolderPermission, folder));
        // A file that was never read (new, corrupt, or gone at the load) is
        // shared by every user of the machine.
        const std::uint32_t permission = mLoadedFromFile ? permissionInfo() : kDefaultPermission;
        CKAVULCPropertyListFile worker;
        raiseIfError(worker.writePropertyListFileInFolder(folder.get(), name, preferenceData(), permission));
    });
}

OSStatus CKAVULCGlobalSetting::createGlobalSettingDirectory() const {
    preference_folder::Descriptor folder;
    return preference_folder::openPreferenceCache(true, global_setting::kFolderPermission, folder);
}

CFMutableDictionaryRef CKAVULCGlobalSetting::globalSettingData() const noexcept {
    // Loads give mutable containers and the empty root is made mutable.
    return const_cast<CFMutableDictionaryRef>(preferenceDictionary());
}

OSStatus CKAVULCGlobalSetting::globalSettingChoiceForOption(CFStringRef option, cf::Ref<CFStringRef>& choice) const {
    CFMutableDictionaryRef data = globalSettingData();
    if (!data) return kParamErr;
    choice = option ? cf::retain(cf::get<CFStringRef>(data, option)) : nullptr;
    return kNoErr;
}

OSStatus CKAVULCGlobalSetting::setGlobalSettingChoice(CFStringRef choice, CFStringRef option) {
    CFMutableDictionaryRef data = globalSettingData();
    if (!data || !choice || !option) return kParamErr;
    CFDictionarySetValue(data, option, choice);
    return kNoErr;
}

bool CKAVULCGlobalSetting::isAvailableGlobalSettingOption(CFStringRef option) const noexcept {
    return cf::containsString(mGlobalSettingOptionsP.get(), option);
}
