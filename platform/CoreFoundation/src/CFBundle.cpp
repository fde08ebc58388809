// CFBundle.cpp - bundles as folders: the information dictionary, resource
// and localisation look-up, string tables, code loading with a process-wide
// load count, and the identifier registry.
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFRef.hpp>
#include <Support/PathComponent.hpp>
#include <Support/RegularFile.hpp>
#include <Support/Settings.hpp>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Represents a folder on disk as a reference-counted object and answers questions about its
// metadata, resources, translations and code. The C functions turn a reference into a Bundle,
// check the strings they were given, and wrap the paths a Bundle method returns in CF objects. The
// constructor reads the property list and resource folders once, then enters the object in a
// process-wide registry that identifier look-up walks. Loaded executables are counted in a second
// shared table. Each table has its own non-recursive mutex, so a method that takes a lock must not
// be called while that lock is held.
const CFStringRef kCFBundleIdentifierKey = CFSTR("CFBundleIdentifier");
const CFStringRef kCFBundleVersionKey = CFSTR("CFBundleVersion");
const CFStringRef kCFBundleExecutableKey = CFSTR("CFBundleExecutable");
const CFStringRef kCFBundleNameKey = CFSTR("CFBundleName");
const CFStringRef kCFBundleDevelopmentRegionKey = CFSTR("CFBundleDevelopmentRegion");
const CFStringRef kCFBundleLocalizationsKey = CFSTR("CFBundleLocalizations");

namespace {

constexpr char kLocalizationFolderSuffix[] = ".lproj";
constexpr char kStringsType[] = "strings";
constexpr char kDefaultStringsTable[] = "Localizable";
constexpr char kAppleLanguagesKey[] = "AppleLanguages";

// ---- file system helpers ----------------------------------------------------

bool isDirectory(const std::string& path) {
    // stat() follows symbolic links, so a link to a folder counts as a folder.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
std::string join(const std::string& a, const std::string& b) {
    // An empty b gives a back unchanged, which lets the place "" and an empty sub-folder mean the
    // folder itself. Otherwise a must not be empty, because back() is called on it.
    if (b.empty()) return a;
    return a.back() == '/' ? a + b : a + "/" + b;
}
// A folder that cannot be opened gives an empty list, the same as an empty folder.
std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    // readdir() promises no order, so sorting is what makes results that are built from this list
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}
bool hasSuffix(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A relative sub-folder: components separated by "/", none of them "..".
bool isSafeSubfolder(const std::string& s) {
    // An embedded NUL would cut the path short once it passes through c_str(), and a leading slash
    // marks an absolute path. An empty string is accepted and means no sub-folder.
    if (s.find('\0') != std::string::npos || (!s.empty() && s.front() == '/')) return false;
    std::stringstream parts(s);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Whole components are compared: "a/../b" is refused, while "a..b/c" passes.
        if (part == "..") return false;
    }
    return true;
}

// An unreadable file and a failed parse both come back as an empty reference. The root may be any
// property list type, so callers cast it and must handle a mismatch.
cf::Ref<CFPropertyListRef> readPropertyList(const std::string& path, CFOptionFlags options) {
    std::string bytes;
    if (regular_file::read(path, bytes) != regular_file::Outcome::read) return {};
    auto data = cf::adopt(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()),
                                       static_cast<CFIndex>(bytes.size())));
    CFErrorRef error = nullptr;
    auto root = cf::adopt(CFPropertyListCreateWithData(nullptr, data.get(), options, nullptr, &error));
    // Adopting the error releases it when the function returns; its content is not reported.
    auto errorHolder = cf::adopt(error);
    return root;
}

// Brings different spellings of a locale to one form so that they can be compared as strings. If
// no canonical form is produced, the input itself is used.
std::string canonical(const std::string& identifier) {
    auto s = cf::string(identifier);
    auto c = cf::adopt(CFLocaleCreateCanonicalLocaleIdentifierFromString(nullptr, s.get()));
    return c ? cf::utf8(c.get()) : identifier;
}
std::string languageOf(const std::string& canonicalIdentifier) {
    // "pt_BR" gives "pt". Without an underscore find() returns npos, and substr() then keeps the
    // whole string.
    return canonicalIdentifier.substr(0, canonicalIdentifier.find('_'));
}

// The caller owns the returned URL and must adopt or release it.
CFURLRef newURL(const std::string& path, bool isDirectoryPath) {
    return CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                   static_cast<CFIndex>(path.size()), isDirectoryPath);
}

// ---- process-wide load count ---------------------------------------------------

struct LoadedImage {
    // The count is the number of Bundle objects holding this image, not the number of load calls.
    // An entry stays in the table only while its count is above zero.
    void* handle = nullptr;
    int count = 0;
};
// Process-wide state lives until the process ends (never destroyed), so
// that bundles released during exit still find it.
std::mutex& loadMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::map<std::string, LoadedImage>& loadedImages() {
    static auto* images = new std::map<std::string, LoadedImage>;
    return *images;
}

class Bundle;

// Live bundles in creation order, for the identifier look-up.
std::mutex& registryMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::vector<Bundle*>& liveBundles() {
    static auto* bundles = new std::vector<Bundle*>;
    return *bundles;
}

// ---- the bundle object ---------------------------------------------------------

class Bundle final : public cf::Object {
public:
    explicit Bundle(std::string folder) : cf::Object(CFBundleGetTypeID()), folder_(std::move(folder)) {
        // The first place that yields a dictionary wins. A file that is missing, malformed or has
        // another root type lets the loop go on to the next place.
        for (const char* place : {"Info.plist", "Contents/Info.plist", "Resources/Info.plist"}) {
            auto root = readPropertyList(join(folder_, place), kCFPropertyListImmutable);
            if (auto dict = cf::as<CFDictionaryRef>(root.get())) {
                info_ = cf::retain(dict);
                break;
            }
        }
        // With no usable property list an empty dictionary takes its place, so info_ is set for
        // the whole life of the object.
        if (!info_) info_ = cf::mutableDictionary();
        // The order here is the search order for resources: the bundle folder itself, then
        // Resources, then Contents/Resources. Folders created after construction are not picked
        // up.
        for (const char* place : {"", "Resources", "Contents/Resources"}) {
            std::string dir = join(folder_, place);
            if (isDirectory(dir)) resourceFolders_.push_back(dir);
        }
        // Registration comes last, so another thread walking the registry meets an object whose
        // dictionary and folders are already filled in.
        std::lock_guard lock(registryMutex());
        liveBundles().push_back(this);
    }
    ~Bundle() override {
        // The registry holds plain pointers without a reference, so the object has to take itself
        // out before its memory goes away.
        std::lock_guard lock(registryMutex());
        auto& live = liveBundles();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }

    const std::string& folder() const { return folder_; }
    CFDictionaryRef info() const { return info_.get(); }
    std::string identifier() const { return cf::utf8(cf::get<CFStringRef>(info_.get(), kCFBundleIdentifierKey)); }
    CFStringRef identifierString() const { return cf::get<CFStringRef>(info_.get(), kCFBundleIdentifierKey); }

    std::u16string description() const override { return cf::u16(cf::string("CFBundle " + folder_).get()); }

    // Names of the localisations, in name order.
    std::vector<std::string> localizations() const {
        // The set drops duplicates and sorts: a "de.lproj" in two resource folders gives one "de".
        std::set<std::string> names;
        for (const auto& dir : resourceFolders_) {
            for (const auto& entry : folderEntries(dir)) {
                // sizeof counts the terminating NUL, hence the minus one: the suffix has 6
                // characters, so "fr.lproj" with 8 leaves the 2 of "fr".
                if (hasSuffix(entry, kLocalizationFolderSuffix) && isDirectory(join(dir, entry)))
                    names.insert(entry.substr(0, entry.size() - (sizeof kLocalizationFolderSuffix - 1)));
            }
        }
        // Names declared in the information dictionary count even when no matching folder exists,
        // so a name in the result does not prove that there are files for it.
        for (CFTypeRef v : cf::items(cf::get<CFArrayRef>(info_.get(), kCFBundleLocalizationsKey))) {
            if (auto s = cf::as<CFStringRef>(v)) names.insert(cf::utf8(s));
        }
        return {names.begin(), names.end()};
    }

    // The localisation folders searched after the unlocalised resources.
    std::vector<std::string> searchLocalizations() const {
        std::vector<std::string> order;
        auto locs = localizations();
        if (!locs.empty()) {
            auto array = cf::mutableArray();
            for (const auto& l : locs) CFArrayAppendValue(array.get(), cf::string(l).get());
            auto preferred = cf::adopt(CFBundleCopyPreferredLocalizationsFromArray(array.get()));
            for (CFTypeRef v : cf::items(preferred.get())) order.push_back(cf::utf8(cf::as<CFStringRef>(v)));
        }
        std::string development = cf::utf8(cf::get<CFStringRef>(info_.get(), kCFBundleDevelopmentRegionKey));
        // When the user's match is already the development region it is not added again, which
        // would search the same folders twice.
        if (!development.empty() && std::find(order.begin(), order.end(), development) == order.end())
            order.push_back(development);
        return order;
    }

    // Folders "<loc>.lproj" for one localisation, by name or canonical identifier.
    std::vector<std::string> foldersOfLocalization(const std::string& localization) const {
        std::vector<std::string> folders;
        // The user's languages and the development region come from settings and data.
        if (!path_component::isSafe(localization)) return folders;
        // The folder with the exact name is listed before folders whose names are other spellings
        // of the same locale, so its files win where callers take the first hit.
        std::string wanted = canonical(localization);
        for (const auto& dir : resourceFolders_) {
            std::string exact = join(dir, localization + kLocalizationFolderSuffix);
            if (isDirectory(exact)) folders.push_back(exact);
        }
        for (const auto& loc : localizations()) {
            // The exact name was handled by the loop above; without this test its folders would be
            // listed twice.
            if (loc == localization || canonical(loc) != wanted) continue;
            for (const auto& dir : resourceFolders_) {
                std::string other = join(dir, loc + kLocalizationFolderSuffix);
                if (isDirectory(other)) folders.push_back(other);
            }
        }
        return folders;
    }

    // Returns the first match, or an empty string if there is none. Unlocalised files in all the
    // resource folders are tried before any localised one, so an unlocalised file hides a
    // translated file of the same name.
    std::string find(const std::string& file, const std::string& subfolder) const {
        for (const auto& dir : resourceFolders_) {
            std::string candidate = join(join(dir, subfolder), file);
            if (exists(candidate)) return candidate;
        }
        for (const auto& loc : searchLocalizations()) {
            for (const auto& dir : foldersOfLocalization(loc)) {
                std::string candidate = join(join(dir, subfolder), file);
                if (exists(candidate)) return candidate;
            }
        }
        return {};
    }

    // Looks in the folders of one localisation and has no fallback to unlocalised files or to
    // other languages.
    std::string findInLocalization(const std::string& file, const std::string& subfolder,
                                   const std::string& localization) const {
        for (const auto& dir : foldersOfLocalization(localization)) {
            std::string candidate = join(join(dir, subfolder), file);
            if (exists(candidate)) return candidate;
        }
        return {};
    }

    // Unlike find(), this does not stop at the first hit: a file name present in several folders
    // is listed once for each, unlocalised folders first.
    std::vector<std::string> findAllOfType(const std::string& type, const std::string& subfolder) const {
        std::vector<std::string> found;
        auto collect = [&](const std::string& dir) {
            std::string folder = join(dir, subfolder);
            for (const auto& entry : folderEntries(folder)) {
                // Localisation folders are not resources themselves; the second loop below
                // collects their contents for the languages being searched.
                if (hasSuffix(entry, kLocalizationFolderSuffix)) continue;
                // The dot is part of the comparison, so type "png" takes "a.png" but not "apng".
                // An empty type takes entries of every kind.
                if (!type.empty() && !hasSuffix(entry, "." + type)) continue;
                // The property list describes the bundle and is left out at the top of a folder.
                // Inside a sub-folder a file of that name is an ordinary resource.
                if (entry == "Info.plist" && subfolder.empty()) continue;
                found.push_back(join(folder, entry));
            }
        };
        for (const auto& dir : resourceFolders_) collect(dir);
        for (const auto& loc : searchLocalizations()) {
            for (const auto& dir : foldersOfLocalization(loc)) collect(dir);
        }
        return found;
    }

    // The returned dictionary is borrowed: tables_ owns it, and a caller that keeps something from
    // it must retain it.
    CFDictionaryRef stringTable(const std::string& table) {
        auto cached = tables_.find(table);
        if (cached != tables_.end()) return cached->second.get();
        cf::Ref<CFDictionaryRef> dict;
        // One file supplies the whole table. Tables from several localisations are not merged, so
        // a key missing from the first file found is not looked up in another.
        std::string path = find(table + "." + kStringsType, "");
        if (!path.empty()) {
            auto root = readPropertyList(path, kCFPropertyListImmutable);
            dict = cf::retain(cf::as<CFDictionaryRef>(root.get()));
        }
        // A failed look-up is stored too, as an empty reference. This saves repeated searches, but
        // a file added later is not noticed by this object.
        return tables_.emplace(table, std::move(dict)).first->second.get();
    }

    // ---- code ----
    std::string executablePath() const {
        std::string name = cf::utf8(cf::get<CFStringRef>(info_.get(), kCFBundleExecutableKey));
        // Without a declared name the folder's name is used, less its last extension:
        // "/x/Foo.bundle" gives "Foo". A path without a slash also works, since npos + 1 wraps to
        // 0.
        if (name.empty()) {
            std::string base = folder_.substr(folder_.rfind('/') + 1);
            name = base.substr(0, base.rfind('.'));
        }
        // The name may come from the property list, so it has to pass as a single path component
        // before it is joined to a folder.
        if (!path_component::isSafe(name)) return {};
        for (const char* place : {"", "Contents/MacOS"}) {
            std::string candidate = join(join(folder_, place), name);
            // The test asks for a regular file, so a sub-folder that shares the executable's name
            // is not taken for it.
            if (isRegularFile(candidate)) return candidate;
        }
        return {};
    }

    // loadedImage_ is read and written under the load lock only: bundles
    // are shared by contexts that answer on separate threads.
    bool isLoaded() const {
        std::lock_guard lock(loadMutex());
        return !loadedImage_.empty();
    }

    // Calling this again on a loaded object succeeds without raising the count, so one object
    // contributes at most one. Finding the path happens before the lock is taken, which keeps most
    // file system work outside it.
    bool load() {
        if (isLoaded()) return true;
        std::string path = executablePath();
        if (path.empty()) return false;
        // The real path is the key, so two bundles that reach one file through different links
        // share an entry. realpath() allocates the result, which is why it is copied and freed.
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real) return false;
        std::string key = real;
        std::free(real);
        std::lock_guard lock(loadMutex());
        if (!loadedImage_.empty()) return true;  // another thread was first
        // The subscript creates an entry with count 0 if the key is new, and that zero is what
        // tells a first load from a further one.
        LoadedImage& image = loadedImages()[key];
        if (image.count == 0) {
            // RTLD_NOW resolves the symbols here, so an unresolved one fails this call and not a
            // later use. RTLD_LOCAL keeps the image's symbols out of the look-up for libraries
            // loaded afterwards.
            image.handle = ::dlopen(key.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!image.handle) {
                // Takes out the entry the subscript just made, so that no entry without a handle
                // is left behind.
                loadedImages().erase(key);
                return false;
            }
        }
        // With two bundles on one executable the count goes to 1 with a dlopen() and then to 2
        // without one. The first unload brings it to 1, and the second to 0, which closes the
        // handle.
        ++image.count;
        loadedImage_ = key;
        return true;
    }

    // One call undoes any number of load() calls on this object, because load() counted it once.
    // On an object that is not loaded it does nothing.
    void unload() {
        std::lock_guard lock(loadMutex());
        if (loadedImage_.empty()) return;
        auto it = loadedImages().find(loadedImage_);
        if (it != loadedImages().end() && --it->second.count == 0) {
            ::dlclose(it->second.handle);
            loadedImages().erase(it);
        }
        // Cleared even when other bundles keep the image open, since this object no longer holds a
        // share of it.
        loadedImage_.clear();
    }

    void* symbol(const std::string& name) {
        // dlsym() reads up to the first NUL, so a name with one inside would look up a shorter
        // symbol.
        if (name.empty() || name.find('\0') != std::string::npos) return nullptr;
        // Asking for a symbol loads the executable if needed. This must come before the lock
        // below, because load() takes the same mutex.
        if (!load()) return nullptr;
        void* handle = nullptr;
        {
            std::lock_guard lock(loadMutex());
            auto it = loadedImages().find(loadedImage_);
            // The entry can be gone if another thread unloaded this object after load() returned;
            // the handle then stays null and so does the result.
            if (it != loadedImages().end()) handle = it->second.handle;
        }
        return handle ? ::dlsym(handle, name.c_str()) : nullptr;
    }

private:
    std::string folder_;
    // Set by the constructor and not replaced afterwards, so info() can hand it out without a
    // lock.
    cf::Ref<CFDictionaryRef> info_;
    std::vector<std::string> resourceFolders_;
    // Keyed by table name without extension. An empty reference records that no usable table was
    // found.
    std::map<std::string, cf::Ref<CFDictionaryRef>> tables_;
    std::string loadedImage_;  // the real path of the executable this object loaded
};

// The dynamic cast turns a reference to another kind of object into null, as it does for a null
// reference, so callers need one test.
Bundle* bundle(CFBundleRef ref) { return ref ? dynamic_cast<Bundle*>(const_cast<cf::Object*>(cf::Object::fromCF(ref))) : nullptr; }
CFBundleRef ref(const Bundle* b) { return b ? static_cast<CFBundleRef>(const_cast<void*>(b->asCF())) : nullptr; }

// The type may be given with or without its dot: "a" with "png" or ".png" gives "a.png". An empty
// result means that the name or type was refused, and callers test for it.
std::string fileName(CFStringRef name, CFStringRef type) {
    std::string file = cf::utf8(name);
    std::string extension = cf::utf8(type);
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    if (!path_component::isSafe(file) || (!extension.empty() && !path_component::isSafe(extension))) return {};
    return extension.empty() ? file : file + "." + extension;
}

// The stand-ins' libraries carry the project's name in front of their own
// ("libCoreDataManager-PrintCore.so"), since other packages ship theirs under
// the plain names; their frameworks keep the plain one ("PrintCore.framework").
constexpr std::string_view kStandInLibraryPrefix = "CoreDataManager-";

// Folders beside the shared libraries of the process that may be their
// bundles: "<dir>/<Name>.bundle" and "<dir>/<Name>.framework" for "lib<Name>.so"
// (and for "libCoreDataManager-<Name>.so").
std::vector<std::string> bundlesBesideLoadedLibraries() {
    std::vector<std::string> libraries;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The main program is usually reported with an empty name, which gives no folder to
            // look beside.
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            // Zero keeps the walk going; another value would end it at this library.
            return 0;
        },
        &libraries);
    std::vector<std::string> folders;
    for (const auto& library : libraries) {
        auto slash = library.rfind('/');
        // A name without a slash has no folder to search beside.
        if (slash == std::string::npos) continue;
        std::string dir = library.substr(0, slash);
        std::string file = library.substr(slash + 1);
        auto so = file.find(".so");
        // rfind() with position 0 tests the prefix only. An index of 3 or less for ".so" would
        // leave no name between "lib" and it.
        if (file.rfind("lib", 0) != 0 || so == std::string::npos || so <= 3) continue;
        // In "libFoo.so.1" the ".so" starts at 6, so 3 characters from index 3 give "Foo"; the
        // version suffix is dropped.
        std::string name = file.substr(3, so - 3);
        std::vector<std::string> names{name};
        // The longer size is required so that a library named by the bare prefix does not add an
        // empty name.
        if (name.size() > kStandInLibraryPrefix.size() && name.starts_with(kStandInLibraryPrefix))
            names.push_back(name.substr(kStandInLibraryPrefix.size()));
        for (const auto& candidate : names) {
            for (const char* extension : {".bundle", ".framework"}) {
                std::string folder = join(dir, candidate + extension);
                if (isDirectory(folder)) folders.push_back(folder);
            }
        }
    }
    return folders;
}

// If several live bundles share an identifier, the one created first is returned. The lock is
// released on return, which lets the caller create bundles afterwards: their constructor takes the
// same lock.
Bundle* findLive(const std::string& identifier) {
    std::lock_guard lock(registryMutex());
    for (Bundle* b : liveBundles()) {
        if (b->identifier() == identifier) return b;
    }
    return nullptr;
}

}  // namespace

// ---- C interface -----------------------------------------------------------------

CFTypeID CFBundleGetTypeID(void) {
    // The type is registered on the first call, and initialisation of a local static is done by
    // one thread while others wait.
    static const CFTypeID id = cf::registerTypeID("CFBundle");
    return id;
}

// Each call makes a new object, even for a folder that already has one, and the caller owns the
// reference it returns.
CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL) {
    auto path = cf::adopt(CFURLCopyFileSystemPath(bundleURL, kCFURLPOSIXPathStyle));
    std::string folder = cf::utf8(path.get());
    // A NUL is refused because the system calls would stop at it and test a different path from
    // the one stored.
    if (folder.empty() || folder.find('\0') != std::string::npos || !isDirectory(folder)) return nullptr;
    return ref(new Bundle(folder));
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID) {
    std::string identifier = cf::utf8(bundleID);
    if (identifier.empty()) return nullptr;
    // Bundles that already exist are preferred, and the scan of loaded libraries runs only when
    // none matches.
    if (Bundle* b = findLive(identifier)) return ref(b);
    // Bundles found beside loaded libraries stay for the life of the process.
    static auto* scannedMutex = new std::mutex;
    static auto* scanned = new std::set<std::string>;
    // The scan repeats on each miss, so libraries loaded since the last one are taken into
    // account.
    for (const auto& folder : bundlesBesideLoadedLibraries()) {
        {
            std::lock_guard lock(*scannedMutex);
            // insert() reports false for a folder seen before. Each folder is therefore opened
            // once by this scan, whether or not that succeeded.
            if (!scanned->insert(folder).second) continue;
        }
        auto url = cf::adopt(newURL(folder, true));
        // Kept, unreleased, for the life of the process.
        (void)CFBundleCreate(nullptr, url.get());
    }
    // The new bundles entered the registry in their constructor, so a second look-up finds a match
    // among them.
    return ref(findLive(identifier));
}

CFBundleRef CFBundleGetMainBundle(void) {
    static auto* mainMutex = new std::mutex;
    static auto* mains = new std::map<std::string, CFBundleRef>;  // by folder: the setting may change
    std::string folder = settings::mainBundleFolder();
    if (folder.empty() || !isDirectory(folder)) return nullptr;
    // Held through creation, so two threads asking at once get the same object and not one each.
    std::lock_guard lock(*mainMutex);
    CFBundleRef& entry = (*mains)[folder];
    // A null entry means a first request or an earlier failure, and both lead to an attempt now.
    // The map keeps the reference, so callers must not release the result.
    if (!entry) {
        auto url = cf::adopt(newURL(folder, true));
        entry = CFBundleCreate(nullptr, url.get());
    }
    return entry;
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef b) {
    Bundle* bundleObject = bundle(b);
    return bundleObject ? newURL(bundleObject->folder(), true) : nullptr;
}

CFStringRef CFBundleGetIdentifier(CFBundleRef b) {
    Bundle* bundleObject = bundle(b);
    return bundleObject ? bundleObject->identifierString() : nullptr;
}

CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef b) {
    Bundle* bundleObject = bundle(b);
    return bundleObject ? bundleObject->info() : nullptr;
}

CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef b, CFStringRef key) {
    Bundle* bundleObject = bundle(b);
    return (bundleObject && key) ? CFDictionaryGetValue(bundleObject->info(), key) : nullptr;
}

CFURLRef CFBundleCopyExecutableURL(CFBundleRef b) {
    Bundle* bundleObject = bundle(b);
    if (!bundleObject) return nullptr;
    std::string path = bundleObject->executablePath();
    return path.empty() ? nullptr : newURL(path, false);
}

Boolean CFBundleIsExecutableLoaded(CFBundleRef b) {
    Bundle* bundleObject = bundle(b);
    return bundleObject && bundleObject->isLoaded();
}

Boolean CFBundleLoadExecutable(CFBundleRef b) {
    Bundle* bundleObject = bundle(b);
    return bundleObject && bundleObject->load();
}

void CFBundleUnloadExecutable(CFBundleRef b) {
    if (Bundle* bundleObject = bundle(b)) bundleObject->unload();
}

void* CFBundleGetFunctionPointerForName(CFBundleRef b, CFStringRef functionName) {
    Bundle* bundleObject = bundle(b);
    return (bundleObject && functionName) ? bundleObject->symbol(cf::utf8(functionName)) : nullptr;
}

void* CFBundleGetDataPointerForName(CFBundleRef b, CFStringRef symbolName) {
    // dlsym() makes no difference between functions and data, so one look-up serves both.
    return CFBundleGetFunctionPointerForName(b, symbolName);
}

CFURLRef CFBundleCopyResourceURL(CFBundleRef b, CFStringRef resourceName, CFStringRef resourceType,
                                 CFStringRef subDirName) {
    Bundle* bundleObject = bundle(b);
    std::string file = fileName(resourceName, resourceType);
    std::string subfolder = cf::utf8(subDirName);
    // The name, type and sub-folder are checked before they become part of a path. A missing
    // resource name is refused as well.
    if (!bundleObject || file.empty() || !isSafeSubfolder(subfolder)) return nullptr;
    std::string path = bundleObject->find(file, subfolder);
    // A resource can itself be a folder, and the URL has to be marked as one.
    return path.empty() ? nullptr : newURL(path, isDirectory(path));
}

CFURLRef CFBundleCopyResourceURLForLocalization(CFBundleRef b, CFStringRef resourceName, CFStringRef resourceType,
                                                CFStringRef subDirName, CFStringRef localizationName) {
    // Without a localisation name this is the ordinary search; with one, unlocalised files and the
    // user's languages play no part.
    if (!localizationName) return CFBundleCopyResourceURL(b, resourceName, resourceType, subDirName);
    Bundle* bundleObject = bundle(b);
    std::string file = fileName(resourceName, resourceType);
    std::string subfolder = cf::utf8(subDirName);
    std::string localization = cf::utf8(localizationName);
    if (!bundleObject || file.empty() || !isSafeSubfolder(subfolder) || !path_component::isSafe(localization)) return nullptr;
    std::string path = bundleObject->findInLocalization(file, subfolder, localization);
    return path.empty() ? nullptr : newURL(path, isDirectory(path));
}

CFArrayRef CFBundleCopyResourceURLsOfType(CFBundleRef b, CFStringRef resourceType, CFStringRef subDirName) {
    auto urls = cf::mutableArray();
    Bundle* bundleObject = bundle(b);
    std::string type = cf::utf8(resourceType);
    if (!type.empty() && type.front() == '.') type.erase(0, 1);
    std::string subfolder = cf::utf8(subDirName);
    // Refused input gives an empty array, not null. An empty type is allowed and asks for all
    // resources.
    if (!bundleObject || (!type.empty() && !path_component::isSafe(type)) || !isSafeSubfolder(subfolder))
        return urls.detach();
    for (const auto& path : bundleObject->findAllOfType(type, subfolder)) {
        auto url = cf::adopt(newURL(path, isDirectory(path)));
        if (url) CFArrayAppendValue(urls.get(), url.get());
    }
    return urls.detach();
}

CFStringRef CFBundleCopyLocalizedString(CFBundleRef b, CFStringRef key, CFStringRef value, CFStringRef tableName) {
    // With no key there is nothing to look up, so the given value is handed back as it is, even if
    // empty.
    if (!key) return value ? static_cast<CFStringRef>(CFRetain(value)) : nullptr;
    auto fallback = [&] {
        // An empty value counts as none: key "OK" with value "" answers "OK".
        CFStringRef answer = (value && CFStringGetLength(value) > 0) ? value : key;
        return static_cast<CFStringRef>(CFRetain(answer));
    };
    Bundle* bundleObject = bundle(b);
    std::string table = cf::utf8(tableName);
    if (table.empty()) table = kDefaultStringsTable;
    if (!bundleObject || !path_component::isSafe(table)) return fallback();
    CFStringRef found = cf::get<CFStringRef>(bundleObject->stringTable(table), key);
    // The string belongs to the cached table, so it is retained here for the caller to release,
    // just as the fallback is.
    return found ? static_cast<CFStringRef>(CFRetain(found)) : fallback();
}

CFArrayRef CFBundleCopyBundleLocalizations(CFBundleRef b) {
    Bundle* bundleObject = bundle(b);
    if (!bundleObject) return nullptr;
    auto names = bundleObject->localizations();
    // No localisations gives null here, whereas the resource list above gives an empty array.
    if (names.empty()) return nullptr;
    auto array = cf::mutableArray();
    for (const auto& name : names) CFArrayAppendValue(array.get(), cf::string(name).get());
    return array.detach();
}

// Gives at most one entry, spelled as in locArray and not in canonical form. Each preference is
// tried fully before the next: with entries en and pt_PT and preferences pt_BR, en, the answer is
// pt_PT, because the language match for the first preference comes before the exact match for the
// second.
CFArrayRef CFBundleCopyLocalizationsForPreferences(CFArrayRef locArray, CFArrayRef prefArray) {
    auto result = cf::mutableArray();
    if (cf::count(locArray) == 0) return result.detach();
    // The strings are borrowed from locArray, which the caller must keep alive during the call.
    std::vector<std::pair<CFStringRef, std::string>> locs;  // entry, canonical identifier
    for (CFTypeRef v : cf::items(locArray)) {
        if (auto s = cf::as<CFStringRef>(v)) locs.emplace_back(s, canonical(cf::utf8(s)));
    }
    if (locs.empty()) return result.detach();
    // detach() gives the array away, so this is called once and its result returned at once.
    auto answer = [&](CFStringRef s) {
        CFArrayAppendValue(result.get(), s);
        return result.detach();
    };
    for (CFTypeRef p : cf::items(prefArray)) {
        auto pref = cf::as<CFStringRef>(p);
        if (!pref) continue;
        std::string wanted = canonical(cf::utf8(pref));
        for (const auto& [entry, id] : locs) {
            if (id == wanted) return answer(entry);
        }
        // Reached when no entry equals the preference, so a shared language is enough and the
        // first such entry wins.
        for (const auto& [entry, id] : locs) {
            if (languageOf(id) == languageOf(wanted)) return answer(entry);
        }
    }
    for (const auto& [entry, id] : locs) {
        // With no preference met, English is the default. The match is exact, so "en_GB" is not
        // chosen here.
        if (id == "en") return answer(entry);
    }
    // locs is known to hold at least one entry, because an empty one returned above.
    return answer(locs.front().first);
}

// Applies the current application's language setting to the same matching, so both functions
// choose alike.
CFArrayRef CFBundleCopyPreferredLocalizationsFromArray(CFArrayRef locArray) {
    auto key = cf::string(kAppleLanguagesKey);
    auto languages = cf::adopt(CFPreferencesCopyAppValue(key.get(), kCFPreferencesCurrentApplication));
    return CFBundleCopyLocalizationsForPreferences(locArray, cf::as<CFArrayRef>(languages.get()));
}
