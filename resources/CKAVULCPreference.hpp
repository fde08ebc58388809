// CKAVULCPreference.hpp - the base of every object backed by one
// property-list file, and the stateless file worker that reads, writes and
// keeps the file's permission.
#pragma once

#include "Support/Status.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <string>

// Root object and permission of one property-list file. Subclasses add a
// typed root accessor and their own loader; they pass their own type id.
class CKAVULCPreference : public cf::Object {
public:
    static constexpr std::uint32_t kDefaultPermission = 0666;

    CKAVULCPreference();
    ~CKAVULCPreference() override;

    static CFTypeID typeID();

    // Replaces the root object and the permission with the file's; a failed
    // read keeps both.
    OSStatus loadPreference(CFStringRef path);
    // Writes the root object as XML in one atomic step, with the permission
    // the loaded file had.
    OSStatus savePreference(CFStringRef path);

    // Not transferred; none before the first successful load.
    CFPropertyListRef preferenceData() const noexcept { return mPreferenceDataP.get(); }
    // The kind of the root object; 0 when there is none.
    CFTypeID preferenceDataClass() const noexcept;
    std::uint32_t permissionInfo() const noexcept { return mPermissionInfo; }

    // Resource look-up in a folder treated as a bundle: the full path of the
    // resource, or none. Names that would leave the folder give none.
    static cf::Ref<CFStringRef> pathForResource(CFStringRef name, CFStringRef type, CFStringRef bundleFolder);
    // Every resource of one type in such a folder, as full paths (maybe empty).
    static cf::Ref<CFArrayRef> pathsForResourcesOfType(CFStringRef type, CFStringRef bundleFolder);

protected:
    explicit CKAVULCPreference(CFTypeID subclassTypeID);

    // For subclasses that put a root in place without a load (the global
    // setting's empty dictionary).
    void setPreferenceData(cf::Ref<CFPropertyListRef> root) { mPreferenceDataP = std::move(root); }

    // The root when it is a dictionary, else none.
    CFDictionaryRef preferenceDictionary() const noexcept;
    // The root dictionary's value for the key, else none.
    CFTypeRef preferenceValueForKey(CFStringRef key) const noexcept;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFPropertyListRef> mPreferenceDataP;
    std::uint32_t mPermissionInfo = kDefaultPermission;
};

// Reads and writes property-list files; holds nothing.
class CKAVULCPropertyListFile {
public:
    // The root read with mutable containers and leaves, or none on any failure.
    static cf::Ref<CFPropertyListRef> propertyListDataFromFilePath(CFStringRef path);

    OSStatus readPropertyListFileFromFilePath(CFStringRef path, cf::Ref<CFPropertyListRef>& data) const;
    OSStatus readPropertyListFileFromFilePath(CFStringRef path, std::uint32_t mutabilityOptions,
                                              cf::Ref<CFPropertyListRef>& data) const;
    // XML, written beside the target and renamed over it; the new file gets
    // the permission given (the permission is set on the open file).
    OSStatus writePropertyListFileToFilePath(CFStringRef path, CFPropertyListRef data,
                                             std::uint32_t permission) const;
    // The same for the file `name` of a folder already open (not taken
    // over): every step goes through the folder's descriptor, and the folder
    // is synced after the rename so that the new entry survives a crash.
    OSStatus writePropertyListFileInFolder(int folder, const std::string& name, CFPropertyListRef data,
                                           std::uint32_t permission) const;
    OSStatus getPermissionAtPath(CFStringRef path, std::uint32_t& permission) const;
    OSStatus setPermission(std::uint32_t permission, CFStringRef path) const;

    // The whole file, or the platform's file-read code (260 no such file, 257
    // no permission, 256 any other failure: a folder, no regular file, one
    // past the size limit).
    static OSStatus readFileContents(const std::string& path, std::string& contents);
};
