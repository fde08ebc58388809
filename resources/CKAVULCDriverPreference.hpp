// CKAVULCDriverPreference.hpp - the driver preference of a print queue
// (ink set, ink selector, option unit states, auto feed, printer URI), read
// from its file in the driver preference folder, or, when the set-up hands
// over the queue's PPD, three of the values from the PPD's attributes.
#pragma once

#include "resources/CKAVULCPreference.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace driver_preference {
// The preference cache shared by the driver preference and the global
// setting, and the fixed cache folder it lies in: a save enters the folders
// between the two one by one (see CKAVULCPreferenceFolder.hpp).
constexpr char kDriverPreferenceFolder[] = "/Library/Caches/Zanvo/Tolvane/DriverPreference/";
constexpr char kCachesFolder[] = "/Library/Caches";
static_assert(std::string_view(kDriverPreferenceFolder).starts_with(kCachesFolder) &&
              kDriverPreferenceFolder[sizeof kCachesFolder - 1] == '/');
constexpr char kDriverPreferenceFilePrefix[] = "com.zanvo.tolvane.";
constexpr char kDriverPreferenceFileSuffix[] = ".dp.plist";

// Keys of the driver preference file.
constexpr char kInkSetNumCur[] = "InkSetNumCur";
constexpr char kInkSelectorNumCur[] = "InkSelectorNumCur";
constexpr char kDoubleSideUnitState[] = "DoubleSideUnitState";
constexpr char kHDDOptionUnitState[] = "HDDOptionUnitState";
constexpr char kAutoFeedCondition[] = "AutoFeedCondition";
constexpr char kPrinterURI[] = "Printer URI";

// PPD attributes that answer in place of the file.
constexpr char kQARNInkSetNumCur[] = "QARNInkSetNumCur";
constexpr char kQARNDoubleSideUnitState[] = "QARNDoubleSideUnitState";
constexpr char kQARNHDDOptionUnitState[] = "QARNHDDOptionUnitState";

// The name of a file of the folder: prefix, identifier, suffix. -50 when
// the identifier is missing or would leave the folder.
OSStatus preferenceFileName(CFStringRef identifier, const char* suffix, std::string& name);
// The same file's rooted path.
OSStatus preferenceFilePath(CFStringRef identifier, const char* suffix, cf::Ref<CFStringRef>& path);
}  // namespace driver_preference

// The queue's PPD as the driver preference reads it; the data manager hands
// over an adapter of its PPD file type, held as a raw pointer, not owned: the
// data manager keeps it alive as long as the preference.
class CKAVULCDriverPreferenceAttributeSource {
public:
    virtual ~CKAVULCDriverPreferenceAttributeSource() = default;
    // The value string of the first attribute of the keyword, or none.
    virtual cf::Ref<CFStringRef> valueStringForKeyword(CFStringRef keyword) const = 0;
};

class CKAVULCDriverPreference : public CKAVULCPreference {
public:
    using AttributeSource = const CKAVULCDriverPreferenceAttributeSource*;

    static CFTypeID typeID();
    CKAVULCDriverPreference();
    ~CKAVULCDriverPreference() override;

    // InitializeCleanupMethod
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    // DriverPreferenceMethod
    // With a PPD: keeps it and answers 0 without reading the file. Without:
    // loads "com.zanvo.tolvane.<printerPrefID>.dp.plist" (-50 when it is
    // missing or unreadable, or the identifier would leave the folder).
    OSStatus loadDriverPreference(CFStringRef printerPrefID, AttributeSource ppdFileType);

    // Each answers 0 or -50 (value missing); see the source for what an out
    // value becomes on failure.
    OSStatus autoCutter(cf::Ref<CFNumberRef>& autoCutter) const;
    OSStatus currentInkSet(cf::Ref<CFNumberRef>& inkSet) const;
    OSStatus currentInkSelector(cf::Ref<CFStringRef>& inkSelector) const;
    OSStatus doubleSideUnitState(cf::Ref<CFTypeRef>& state) const;
    OSStatus HDDOptionUnitState(cf::Ref<CFTypeRef>& state) const;
    OSStatus autoFeedCondition(cf::Ref<CFTypeRef>& condition) const;
    OSStatus printerURI(cf::Ref<CFTypeRef>& uri) const;

    // AccessorMethod
    // The root when it is a dictionary, else none (always none with a PPD).
    CFDictionaryRef driverPreferenceData() const noexcept { return preferenceDictionary(); }
    CFTypeRef driverPreferenceSettingForKey(CFStringRef key) const noexcept { return preferenceValueForKey(key); }
    AttributeSource ppdFileType() const noexcept { return mPPDFileTypeP; }

private:
    // A file value handed out as stored: none and -50 when missing.
    OSStatus storedValue(const char* key, cf::Ref<CFTypeRef>& value) const;
    // The PPD case of a unit state: the attribute's integer value as a
    // number; -50 and value untouched when the attribute is missing.
    OSStatus attributeIntegerValue(const char* keyword, cf::Ref<CFNumberRef>& value) const;
    // A unit state from the file key, or from the PPD attribute when a PPD
    // is attached.
    OSStatus unitState(const char* key, const char* keyword, cf::Ref<CFTypeRef>& state) const;

    AttributeSource mPPDFileTypeP = nullptr;  // not owned
};
