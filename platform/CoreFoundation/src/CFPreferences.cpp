// CFPreferences.cpp - application preferences held in the process, with the
// user's languages taken from the environment until they are set.
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFRef.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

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
    static auto* s = new std::map<std::string, std::map<std::string, cf::Ref<CFPropertyListRef>>>;
    return *s;
}

std::string applicationKey(CFStringRef applicationID) {
    return applicationID ? cf::utf8(applicationID) : cf::utf8(kCFPreferencesCurrentApplication);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string piece;
    for (char c : text) {
        if (c == separator) {
            if (!piece.empty()) out.push_back(piece);
            piece.clear();
        } else if (c != ' ') {
            piece += c;
        }
    }
    if (!piece.empty()) out.push_back(piece);
    return out;
}

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// "fr_FR.UTF-8@euro" gives "fr_FR"; the C locale gives "en".
std::string localeLanguage(std::string locale) {
    if (auto cut = locale.find_first_of(".@"); cut != std::string::npos) locale.resize(cut);
    return (locale.empty() || locale == "C" || locale == "POSIX") ? "en" : locale;
}

// The user's languages as the process environment gives them, by the rule
// the library's settings document (CDM_LANGUAGES, else gettext's order).
std::vector<std::string> environmentLanguages() {
    if (auto listed = split(environment("CDM_LANGUAGES"), ','); !listed.empty()) return listed;
    std::string messages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = environment(name);
        if (!messages.empty()) break;
    }
    std::vector<std::string> languages;
    bool cLocale = messages.empty() || messages == "C" || messages == "POSIX";
    if (!cLocale) {
        for (const auto& entry : split(environment("LANGUAGE"), ':')) {
            std::string language = localeLanguage(entry);
            if (std::find(languages.begin(), languages.end(), language) == languages.end())
                languages.push_back(language);
        }
    }
    if (languages.empty()) languages.push_back(localeLanguage(messages));
    return languages;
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
            if (auto v = a->second.find(k); v != a->second.end()) return CFRetain(v->second.get());
        }
    }
    if (k != kAppleLanguagesKey) return nullptr;
    auto languages = cf::mutableArray();
    for (const auto& language : environmentLanguages()) {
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
        values.erase(cf::utf8(key));
    }
}

Boolean CFPreferencesAppSynchronize(CFStringRef) { return true; }
