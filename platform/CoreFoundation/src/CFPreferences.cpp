// CFPreferences.cpp - application preferences held in the process, with the
// user's languages taken from the environment until they are set.
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFRef.hpp>
#include <Support/Settings.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The store is keyed by the UTF-8 text of the application ID, and these two constants serve as
// ordinary keys in it. A lookup tries the given application first and then the entry for any
// application; a set touches only the application it names.
const CFStringRef kCFPreferencesCurrentApplication = CFSTR("kCFPreferencesCurrentApplication");
const CFStringRef kCFPreferencesAnyApplication = CFSTR("kCFPreferencesAnyApplication");

namespace {

constexpr char kAppleLanguagesKey[] = "AppleLanguages";

// Never destroyed, as the values may be asked for during exit.
std::mutex& storeMutex() {
    static auto* m = new std::mutex;
    return *m;
}
// Application id -> key -> value.
std::map<std::string, std::map<std::string, cf::Ref<CFPropertyListRef>>>& store() {
    // Callers must hold storeMutex() for as long as they use the map or anything found in it.
    static auto* s = new std::map<std::string, std::map<std::string, cf::Ref<CFPropertyListRef>>>;
    return *s;
}

std::string applicationKey(CFStringRef applicationID) {
    // A null ID lands on the same entry as kCFPreferencesCurrentApplication passed explicitly.
    return applicationID ? cf::utf8(applicationID) : cf::utf8(kCFPreferencesCurrentApplication);
}

}  // namespace

CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID) {
    if (!key) return nullptr;
    const std::string k = cf::utf8(key);
    {
        std::lock_guard lock(storeMutex());
        for (const std::string& app : {applicationKey(applicationID), cf::utf8(kCFPreferencesAnyApplication)}) {
            auto a = store().find(app);
            if (a == store().end()) continue;
            // The value is retained while the lock is held, as another thread could otherwise
            // replace and release it first. The caller owns the returned reference.
            if (auto v = a->second.find(k); v != a->second.end()) return CFRetain(v->second.get());
        }
    }
    // Only the language list has a fallback. It is built afresh on each call, outside the lock,
    // and is not stored, so it stops being used once a value is set.
    if (k != kAppleLanguagesKey) return nullptr;
    auto languages = cf::mutableArray();
    for (const auto& language : settings::userLanguages()) {
        if (auto s = cf::string(language)) CFArrayAppendValue(languages.get(), s.get());
    }
    return languages.detach();
}

void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID) {
    if (!key) return;
    std::lock_guard lock(storeMutex());
    auto& values = store()[applicationKey(applicationID)];
    if (value) {
        values[cf::utf8(key)] = cf::retain(value);
    } else {
        // A null value removes the key, so later lookups fall through again to the entry for any
        // application or to the language fallback.
        values.erase(cf::utf8(key));
    }
}

// Values live only in this process, so there is nothing to write out.
Boolean CFPreferencesAppSynchronize(CFStringRef) { return true; }
