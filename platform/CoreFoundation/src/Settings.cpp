// Settings.cpp - the platform facts Linux lacks, each taken from its one
// environment variable, with defaults from the process locale.
#include "Support/Settings.hpp"

#include <charconv>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace settings {

namespace {

// Answers questions about the platform from environment variables: the root folder, the AppKit
// version, the user's languages, the measurement system and the main bundle's folder. Each public
// function reads its own variable anew on every call and keeps no cache, so a changed environment
// shows at once. Unset or unusable values lead to a fallback: a constant, the locale variables or
// the path of the running executable. The locale fallbacks share categoryLocale, which picks the
// locale, and localeLanguage, which reduces it to a language name.
constexpr const char* kRootVariable = "CDM_ROOT";
constexpr const char* kAppKitVersionVariable = "CDM_APPKIT_VERSION";
constexpr const char* kLanguagesVariable = "CDM_LANGUAGES";
constexpr const char* kMetricVariable = "CDM_METRIC";
constexpr const char* kMainBundleVariable = "CDM_MAIN_BUNDLE";
constexpr const char* kDefaultLanguage = "en";

// The variable's value, empty when unset.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Returns a view into the caller's text, so the result must be copied before that text goes away.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Blank parts are dropped: "fr, ,de" split at "," gives "fr" and "de", and an empty text gives an
// empty list.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (true) {
        std::size_t at = text.find(separator);
        std::string_view part = trim(text.substr(0, at));
        if (!part.empty()) parts.emplace_back(part);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

// "fr_FR.UTF-8@euro" gives "fr_FR"; "C" and "POSIX" give "en".
std::string localeLanguage(std::string_view locale) {
    // Cutting comes before the comparison, so "C.UTF-8" is recognised as "C". Without "." or "@"
    // the cut is npos and the whole name stays.
    std::size_t cut = locale.find_first_of(".@");
    std::string_view name = locale.substr(0, cut);
    if (name.empty() || name == "C" || name == "POSIX") return kDefaultLanguage;
    return std::string(name);
}

// The locale that names a category: LC_ALL, then the category's variable, then LANG.
std::string categoryLocale(const char* category) {
    for (const char* name : {"LC_ALL", category, "LANG"}) {
        // A variable set to the empty string counts as unset and the search goes on.
        std::string value = variable(name);
        if (!value.empty()) return value;
    }
    return {};
}

}  // namespace

std::string rootFolder() {
    std::string root = variable(kRootVariable);
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // A root of "/" means no relocation and becomes empty, which rootedPath takes as leave the
    // path alone.
    return root == "/" ? std::string() : root;
}

// With root "/srv/r", "/etc/x" becomes "/srv/r/etc/x"; relative paths stay as they are. A path
// that already carries the root gets it again, so apply this once.
std::string rootedPath(std::string_view absolutePath) {
    std::string root = rootFolder();
    if (root.empty() || absolutePath.empty() || absolutePath.front() != '/') return std::string(absolutePath);
    return root + std::string(absolutePath);
}

double appKitVersionNumber() {
    std::string text(trim(variable(kAppKitVersionVariable)));
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole trimmed text: "12.5x" stops at "x" and gives the default
    // instead of 12.5.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return kDefaultAppKitVersionNumber;
    return value;
}

std::vector<std::string> userLanguages() {
    std::vector<std::string> languages = split(variable(kLanguagesVariable), ',');
    if (!languages.empty()) return languages;
    // GNU gettext's order: LANGUAGE (a colon list) first, unless the
    // messages locale is the C locale, which ignores it.
    std::string messages = categoryLocale("LC_MESSAGES");
    std::string messagesLanguage = localeLanguage(messages);
    bool cLocale = messages.empty() || messages == "C" || messages == "POSIX";
    if (!cLocale) {
        for (const std::string& entry : split(variable("LANGUAGE"), ':')) {
            // Reducing entries first lets duplicates meet: "fr_FR:fr_FR.UTF-8:en" gives "fr_FR"
            // and "en", in that order.
            std::string language = localeLanguage(entry);
            bool seen = false;
            for (const auto& l : languages) seen = seen || l == language;
            if (!seen) languages.push_back(language);
        }
    }
    // Guarantees at least one language, since localeLanguage never returns an empty name.
    if (languages.empty()) languages.push_back(messagesLanguage);
    return languages;
}

bool usesMetricSystem() {
    std::string flag(trim(variable(kMetricVariable)));
    // Values other than "1" and "0" are ignored and the locale decides.
    if (flag == "1") return true;
    if (flag == "0") return false;
    std::string locale = localeLanguage(categoryLocale("LC_MEASUREMENT"));
    std::size_t underscore = locale.find('_');
    // A locale without a region counts as metric, including the "en" that stands for an unset or C
    // locale. "en_US.UTF-8" gives region "US" and so false.
    if (underscore == std::string::npos) return true;
    std::string region = locale.substr(underscore + 1);
    return !(region == "US" || region == "LR" || region == "MM");
}

std::string mainBundleFolder() {
    std::string folder = variable(kMainBundleVariable);
    if (!folder.empty()) return folder;
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink adds no terminator, so the string is built from the returned length. A failure
    // gives an empty folder name.
    if (n <= 0) return {};
    std::string exe(buffer, static_cast<std::size_t>(n));
    std::size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return {};
    // An executable directly under the root would give an empty substring, so "/" is returned;
    // "/opt/app/tool" gives "/opt/app".
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

}  // namespace settings
