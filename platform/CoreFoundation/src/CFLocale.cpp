// CFLocale.cpp - canonical locale and language identifiers.
#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFRef.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

// English language names that old preference lists carry instead of codes.
struct LanguageName {
    std::string_view name;
    std::string_view code;
};
// The lookup compares with a lowercased name, so the names here must be lower case to be found.
constexpr LanguageName kLanguageNames[] = {
    {"english", "en"},    {"japanese", "ja"},   {"french", "fr"},     {"german", "de"},
    {"spanish", "es"},    {"italian", "it"},    {"dutch", "nl"},      {"portuguese", "pt"},
    {"swedish", "sv"},    {"danish", "da"},     {"finnish", "fi"},    {"norwegian", "nb"},
    {"korean", "ko"},     {"chinese", "zh"},    {"russian", "ru"},    {"polish", "pl"},
    {"czech", "cs"},      {"hungarian", "hu"},  {"greek", "el"},      {"turkish", "tr"},
    {"arabic", "ar"},     {"hebrew", "he"},     {"thai", "th"},       {"ukrainian", "uk"},
    {"catalan", "ca"},    {"croatian", "hr"},   {"romanian", "ro"},   {"slovak", "sk"},
    {"indonesian", "id"}, {"malay", "ms"},      {"vietnamese", "vi"},
};

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative values, which a byte above 127
    // has where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
bool allAlpha(std::string_view s) {
    // all_of is true for an empty range, so the emptiness test is what rejects missing pieces.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}
bool allAlnum(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// The parts of an identifier in canonical case; empty when it holds none.
std::vector<std::string> canonicalParts(std::string text) {
    // Drops an encoding or modifier suffix: de_DE.UTF-8@euro becomes de_DE.
    if (auto cut = text.find_first_of(".@"); cut != std::string::npos) text.resize(cut);
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (c == '-' || c == '_') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece has no separator after it. Empty text gets one empty piece here, which the
    // next test rejects.
    pieces.push_back(piece);
    if (pieces.empty() || !allAlpha(pieces[0])) return {};
    for (const auto& p : pieces) {
        // One bad piece rejects the whole identifier. An empty piece counts as bad, so en__US and
        // en_ both give nothing.
        if (!allAlnum(p)) return {};
    }
    std::string language = lower(pieces[0]);
    // A full name is looked up only when it stands alone and is longer than any two or three
    // letter code. English becomes en, while an unlisted name gives nothing.
    if (pieces.size() == 1 && language.size() > 3) {
        auto it = std::find_if(std::begin(kLanguageNames), std::end(kLanguageNames),
                               [&](const LanguageName& n) { return n.name == language; });
        if (it == std::end(kLanguageNames)) return {};
        language = std::string(it->code);
    }
    // The C locale has no language of its own and is treated as English: C.UTF-8 is cut to C,
    // lowercased and becomes en.
    if (language == "c" || language == "posix") language = "en";
    std::vector<std::string> parts{language};
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::string& p = pieces[i];
        // Four letters count as a script only directly after the language, while parts holds just
        // that. zh_hant_tw becomes zh, Hant, TW.
        if (p.size() == 4 && allAlpha(p) && parts.size() == 1) {
            parts.push_back(upper(p.substr(0, 1)) + lower(p.substr(1)));  // script
        } else if (p.size() == 2 || (p.size() == 3 && std::isdigit(static_cast<unsigned char>(p[0])))) {
            // Two characters, or three that begin with a digit, are taken as a region. This covers
            // numeric regions such as the 419 in es-419, which upper leaves unchanged.
            parts.push_back(upper(p));  // region
        } else {
            // Other pieces, such as the variant in ca_ES_valencia, are kept in lower case and in
            // their place.
            parts.push_back(lower(p));
        }
    }
    return parts;
}

// Both public functions come through here and differ only in the separator written. Either
// separator is accepted on input, and null answers a null or unusable identifier.
CFStringRef joined(CFStringRef identifier, char separator) {
    if (!identifier) return nullptr;
    auto parts = canonicalParts(cf::utf8(identifier));
    if (parts.empty()) return nullptr;
    std::string text = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) text += separator + parts[i];
    return cf::string(text).detach();
}

}  // namespace

CFStringRef CFLocaleCreateCanonicalLocaleIdentifierFromString(CFAllocatorRef, CFStringRef localeIdentifier) {
    // EN-us gives en_US.
    return joined(localeIdentifier, '_');
}

CFStringRef CFLocaleCreateCanonicalLanguageIdentifierFromString(CFAllocatorRef, CFStringRef localeIdentifier) {
    // zh_hant_TW gives zh-Hant-TW.
    return joined(localeIdentifier, '-');
}
