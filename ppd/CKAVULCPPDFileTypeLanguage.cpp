// CKAVULCPPDFileTypeLanguage.cpp - choosing the language of a PPD's texts:
// the requested (or libcups' default) language, else the user's languages,
// matched against the PPD's "cupsLanguages".
#include "ppd/CKAVULCPPDFileType.hpp"

#include "ppd/CKAVULCPPDFileTypeLanguageTable.hpp"

#include <Support/Settings.hpp>

#include <cups/cups.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Chooses which language listed in a PPD its texts are read in and stores the choice with
// setLanguage. setupLauguage first tries the language libcups resolves from the request, then the
// user's languages after conversion through a table; both routes end in
// matchingLauguageTypeInCUPSLanguages, which ranks the listed languages by level. A table must be
// loaded before it converts, so the methods using one call loadConvertLanguage first.
// applicationLanguageCode stands apart: it converts the system's language code and stores nothing.
constexpr char kCupsLanguagesAttributeName[] = "cupsLanguages";
constexpr char16_t kEnglishCode[] = u"en";
// cupsLangGet takes the name in a buffer of this size (terminator included).
constexpr std::size_t kLanguageNameBufferSize = 16;

// Empty pieces are kept: "en  fr" with two blanks gives "en", "" and "fr", and an empty text gives
// one empty piece, so the result has at least one entry.
std::vector<std::u16string> splitAt(std::u16string_view s, char16_t separator) {
    std::vector<std::u16string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = s.find(separator, start);
        pieces.emplace_back(s.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
        if (end == std::u16string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

std::u16string beforeFirst(std::u16string_view s, char16_t separator) {
    const std::size_t at = s.find(separator);
    return std::u16string(at == std::u16string_view::npos ? s : s.substr(0, at));
}

// The PPD's language list, "en" appended when it does not list it.
std::vector<std::u16string> languageCandidates(CFStringRef cupsLanguages) {
    std::vector<std::u16string> candidates = splitAt(cf::view(cupsLanguages), u' ');
    bool hasEnglish = false;
    for (const auto& c : candidates) hasEnglish = hasEnglish || c == kEnglishCode;
    // Placed last, so a listed language matching at the same level wins over it.
    if (!hasEnglish) candidates.emplace_back(kEnglishCode);
    return candidates;
}

// The key of the level-1 test: two pieces give the first, three the first
// two joined by "-"; any other count gives none.
std::optional<std::u16string> conversionKey(std::u16string_view code) {
    std::vector<std::u16string> pieces;
    std::size_t start = 0;
    // Runs one step past the end so that the last piece is closed as well. "pt_BR" gives "pt",
    // "zh-Hant_TW" gives "zh-Hant", and "fr" gives no key.
    for (std::size_t i = 0; i <= code.size(); ++i) {
        if (i == code.size() || code[i] == u'-' || code[i] == u'_') {
            pieces.emplace_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    if (pieces.size() == 2) return pieces[0];
    if (pieces.size() == 3) return pieces[0] + u"-" + pieces[1];
    return std::nullopt;
}

}  // namespace

std::shared_ptr<CKAVULCPPDLanguageConverter> CKAVULCPPDFileType::languageTable(
    const CKAVULCPPDFileTypeContext& context) {
    // A table supplied by the context takes precedence; otherwise each call makes a new object,
    // which its caller has to load.
    if (context.languageConverter) return context.languageConverter;
    return std::make_shared<CKAVULCPPDFileTypeLanguageTable>();
}

OSStatus CKAVULCPPDFileType::setupLauguage(CFStringRef code, const CKAVULCPPDFileTypeContext& context) {
    cf::Ref<CFStringRef> chosen;
    statusBoundary([&] {
        // Most PPDs list no languages: then none can match, and neither
        // libcups' language nor the conversion table needs asking.
        auto listed = valueStringForKeyword(cf::string(kCupsLanguagesAttributeName).get());
        // Leaves only the lambda: setLanguage below still runs, with null, and clears any earlier
        // choice.
        if (!listed) return;
        chosen = matchingLanguageFromCUPSLangDefault(code, context);
        if (!chosen) {
            cf::Ref<CFArrayRef> codes;
            // The user's languages are tried in the order returned and the first with a match ends
            // the search. If the table cannot be loaded, this step is skipped and no language is
            // chosen.
            if (appleLanguagesCodeArray(&codes, context) == kNoErr) {
                for (CFTypeRef item : cf::items(codes.get())) {
                    chosen = matchingLauguageTypeInCUPSLanguages(cf::as<CFStringRef>(item), context);
                    if (chosen) break;
                }
            }
        }
        // The matcher adds "en" to the PPD's list, so a hit may name a language the PPD does not
        // offer. With the list "fr de" and the code "en_US" the match is "en", which is dropped
        // here. Dropping it after the search matters: a user who prefers English gets the PPD's
        // own texts and not those of a later language such as French.
        if (chosen && cf::equal(chosen.get(), kEnglishCode)) {
            // "en" only when the PPD lists it: its own texts are English.
            bool listsEnglish = false;
            for (const auto& piece : splitAt(cf::view(listed.get()), u' ')) {
                listsEnglish = listsEnglish || piece == kEnglishCode;
            }
            if (!listsEnglish) chosen = nullptr;
        }
    });
    // Reached with or without a match; null means the PPD's own texts. The status of the boundary
    // above is not passed on, so failing to find a language does not fail the caller.
    setLanguage(chosen.get());
    return kNoErr;
}

cf::Ref<CFStringRef> CKAVULCPPDFileType::matchingLanguageFromCUPSLangDefault(CFStringRef code,
                                                                          const CKAVULCPPDFileTypeContext& context) {
    cups_lang_t* lang = nullptr;
    if (code) {
        const std::string name = cf::utf8(code);
        // A longer name would be cut by the buffer and name another language.
        if (name.size() >= kLanguageNameBufferSize || name.find('\0') != std::string::npos) return nullptr;
        // Zero-filled, so the copied name is terminated without a separate step.
        char buffer[kLanguageNameBufferSize] = {};
        std::memcpy(buffer, name.data(), name.size());
        lang = cupsLangGet(buffer);
    } else {
        lang = cupsLangDefault();
    }
    if (!lang) return nullptr;
    cf::Ref<CFStringRef> result;
    // The boundary keeps a status raised while matching from skipping cupsLangFree below.
    statusBoundary([&] {
        // Matching uses the name libcups settled on, which may differ from the code passed in.
        auto languageName = cf::string(std::string_view(lang->language));
        result = matchingLauguageTypeInCUPSLanguages(languageName.get(), context);
    });
    cupsLangFree(lang);
    return result;
}

// matchingLauguageTypeInCUPSLanguages: the best of the PPD's languages for
// the code; an exact match wins at once, a later candidate replaces the best
// so far only at a strictly higher level.
cf::Ref<CFStringRef> CKAVULCPPDFileType::matchingLauguageTypeInCUPSLanguages(CFStringRef code,
                                                                          const CKAVULCPPDFileTypeContext& context) {
    if (!code) return nullptr;
    auto cupsLanguages = valueStringForKeyword(cf::string(kCupsLanguagesAttributeName).get());
    if (!cupsLanguages) return nullptr;
    const std::u16string codeUnits(cf::view(code));
    std::u16string best;
    int level = 0;
    std::shared_ptr<CKAVULCPPDLanguageConverter> table;
    for (const auto& candidate : languageCandidates(cupsLanguages.get())) {
        if (candidate == codeUnits) return cf::string(std::u16string_view(codeUnits));
        // Level 4: the code with every "-" turned into "_", so "pt-BR" matches "pt_BR". With the
        // list "pt pt_BR", "pt" is taken first at level 2 and then replaced by "pt_BR".
        if (level < 4 && codeUnits.find(u'-') != std::u16string::npos) {
            std::u16string replaced = codeUnits;
            for (char16_t& c : replaced) {
                if (c == u'-') c = u'_';
            }
            if (replaced == candidate) {
                best = replaced, level = 4;
                continue;
            }
        }
        // Level 3: the part before the first "_", so "pt_BR" matches "pt". The loop goes on
        // because an exact "pt_BR" may still follow.
        if (level < 3) {
            std::u16string part = beforeFirst(codeUnits, u'_');
            if (part == candidate) {
                best = part, level = 3;
                continue;
            }
        }
        // Level 2: the part before the first "-", so "pt-BR" matches a plain "pt".
        if (level < 2) {
            std::u16string part = beforeFirst(codeUnits, u'-');
            if (part == candidate) {
                best = part, level = 2;
                continue;
            }
        }
        // Level 1, the weakest: the table's conversion of the shortened code. It is tried only
        // while nothing has matched.
        if (level < 1) {
            auto key = conversionKey(codeUnits);
            if (!key) continue;
            // Loaded at the first need and at most once per call. The level is still 0 here, so
            // giving up on a failed load discards no match already found.
            if (!table) {
                table = languageTable(context);
                if (!table || table->loadConvertLanguage() != kNoErr) return nullptr;
            }
            auto keyString = cf::string(std::u16string_view(*key));
            auto converted = table->convertLanguageWithCaseInsensitiveFrom(keyString.get());
            if (converted && cf::view(converted.get()) == candidate) {
                best = std::u16string(cf::view(converted.get())), level = 1;
            }
        }
    }
    if (level == 0) return nullptr;
    return cf::string(std::u16string_view(best));
}

OSStatus CKAVULCPPDFileType::appleLanguagesCodeArray(cf::Ref<CFArrayRef>* codes,
                                                     const CKAVULCPPDFileTypeContext& context) {
    const std::vector<std::string> languages = settings::userLanguages();
    // No user languages is an error and not an empty array, so setupLauguage skips its loop.
    if (languages.empty()) return kParamErr;
    auto table = languageTable(context);
    if (!table) return kParamErr;
    const OSStatus status = table->loadConvertLanguage();
    if (status != kNoErr) return status;
    auto array = cf::mutableArray();
    for (const auto& language : languages) {
        auto s = cf::string(std::string_view(language));
        if (s) CFArrayAppendValue(array.get(), s.get());
    }
    auto converted = table->convertLanguagesArrayFrom(array.get());
    if (codes) *codes = converted;
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::applicationLanguageCode(cf::Ref<CFStringRef>* code,
                                                     const CKAVULCPPDFileTypeContext& context) {
    // Answers only below this AppKit version, and only when the context supplies a way to ask for
    // the system's language.
    if (settings::appKitVersionNumber() >= kCKAVULCPPDApplicationLanguageAppKitVersion) return kParamErr;
    if (!context.systemLanguageCode) return kParamErr;
    cf::Ref<CFStringRef> system;
    OSStatus status = context.systemLanguageCode(system);
    if (status != kNoErr) return status;
    auto table = languageTable(context);
    if (!table) return kParamErr;
    status = table->loadConvertLanguage();
    if (status != kNoErr) return status;
    // One code through the table with exact keys.
    auto one = cf::mutableArray();
    CFArrayAppendValue(one.get(), system.get());
    auto converted = table->convertLanguagesArrayFrom(one.get());
    // The element belongs to the converted array, so it is retained below before that array goes.
    CFStringRef result = cf::at<CFStringRef>(converted.get(), 0);
    if (!result) return kParamErr;
    if (code) *code = cf::retain(result);
    return kNoErr;
}
