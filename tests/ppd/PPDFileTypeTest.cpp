// The PPD source: printer facts, the attribute primitives, the language
// choice and the localized twin, and attaching a host's record.
#include "PPDTestSupport.hpp"

#include "ppd/CKAVULCPPDFileTypeLanguageTable.hpp"
#include "ppd/CKAVULCPPDGroup.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "ppd/CKAVULCPPDPageSizeManager.hpp"
#include "ppd/CKAVULCPPDUIConstraintManager.hpp"
#include "rules/CKAVULCPPDICCProfileAttributeManager.hpp"
#include "resources/CKAVULCConvertLanguage.hpp"
#include "resources/CKAVULCDataManagerWrapperBundle.hpp"
#include "rules/CKAVULCPPDValueConvertAttribute.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace ppdtest;

namespace {

// The name is the same for each call, so a second call in one folder writes over the first text.
// The source reads the file when it is opened; open and check one text before writing the next, or
// use a new folder for each case as the table tests do.
cf::Ref<CKAVULCPPDFileType*> openText(TempFolder& folder, const std::string& text, const char* language = nullptr) {
    return openByPath(folder.write("t.ppd", text), language);
}

// Folds a getter's two results, the status and the out value, into one string that a test can
// compare. A failure becomes its code in angle brackets, so a status of -43 reads "<-43>" and
// cannot pass for an empty value, which reads "". The status pointer, when given, is written on
// success and on failure alike.
std::string fact(OSStatus (CKAVULCPPDFileType::*get)(cf::Ref<CFStringRef>*), CKAVULCPPDFileType* ppd,
                 OSStatus* status = nullptr) {
    cf::Ref<CFStringRef> value;
    OSStatus s = (ppd->*get)(&value);
    if (status) *status = s;
    if (s == kNoErr) return utf8(value);
    // Not "<" + string: g++ 12 warns falsely there at -O3 (-Wrestrict, GCC bug 105651).
    std::string failure(1, '<');
    failure += std::to_string(s);
    return failure + ">";
}

}  // namespace

TEST(PPDFileTypeFacts, SampleAnswersItsPrinterFacts) {
    auto ppd = openByPath(samplePPDPath());
    ASSERT_TRUE(ppd);
    EXPECT_EQ(fact(&CKAVULCPPDFileType::modelName, ppd.get()), "Zanvo PixelJet 770");
    EXPECT_EQ(fact(&CKAVULCPPDFileType::manufacturer, ppd.get()), "Zanvo");
    EXPECT_EQ(fact(&CKAVULCPPDFileType::deviceID, ppd.get()), "PixelJet 770");
    EXPECT_EQ(fact(&CKAVULCPPDFileType::printerPrefID, ppd.get()), "PX770");
    EXPECT_EQ(fact(&CKAVULCPPDFileType::driverBasePath, ppd.get()), "/Library/Printers/ZANVO/Pelmark2");
    EXPECT_EQ(fact(&CKAVULCPPDFileType::defaultInkSet, ppd.get()), "1");
    EXPECT_EQ(fact(&CKAVULCPPDFileType::addressType, ppd.get()), "1");
    EXPECT_EQ(fact(&CKAVULCPPDFileType::utilityName, ppd.get()), "PX770 Utility");
    EXPECT_EQ(utf8(ppd->valueStringForKeyword(str("QARNMachineBundleName").get())), "PX770.bundle");
    EXPECT_EQ(utf8(ppd->valueStringForKeyword(str("QARNCommandModuleName").get())), "PX770.cmdmodule");
    EXPECT_EQ(utf8(ppd->valueStringForKeyword(str("QARNSupportPrintersBundleName").get())), "PX770Support.bundle");
    // Starts at 0, so the 2 expected below must have been written by the call. The mask has one
    // bit set, 1 shifted by the driver system number, and 2 is therefore number 1.
    std::uint64_t mask = 0;
    EXPECT_EQ(ppd->driverSystemBitData(&mask), kNoErr);
    EXPECT_EQ(mask, 2u);
    bool custom = false;
    EXPECT_EQ(ppd->isSupportCustomPaper(&custom), kNoErr);
    EXPECT_TRUE(custom);
    // Both custom size getters fill a width and a height, in that order, whatever their names say:
    // customMaxWidth gives 1191 by 3276 and customMinWidth gives 252 by 360. customMinHeight
    // returns the second of the minimum pair by itself, as a float.
    double w = 0, h = 0;
    EXPECT_EQ(ppd->customMaxWidth(&w, &h), kNoErr);
    EXPECT_DOUBLE_EQ(w, 1191.0);
    EXPECT_DOUBLE_EQ(h, 3276.0);
    EXPECT_EQ(ppd->customMinWidth(&w, &h), kNoErr);
    EXPECT_DOUBLE_EQ(w, 252.0);
    EXPECT_DOUBLE_EQ(h, 360.0);
    EXPECT_FLOAT_EQ(ppd->customMinHeight(), 360.0f);
    ASSERT_NE(ppd->ppdICCProfileAttributeManager(), nullptr);
    EXPECT_EQ(cf::count(ppd->ppdICCProfileAttributeManager()->ppdICCProfileAttributes()), 4);
}

// The model name is the product without its enclosing parentheses, and the device identifier is
// the model name without a leading manufacturer. That prefix is matched without regard to case and
// the spaces after it go too: manufacturer "Vendor" with "(Vendor  Photo 12)" gives the model
// "Vendor  Photo 12" and the device "Photo 12". An empty manufacturer removes nothing, and a lone
// "(" succeeds with two empty strings.
TEST(PPDFileTypeFacts, ModelNameAndDeviceIdentifierCases) {
    struct Case {
        const char* manufacturer;
        const char* product;
        const char* model;
        const char* device;
    } cases[] = {
        {"Vendor", "(Photo 400)", "Photo 400", "Photo 400"},
        {"Vendor", "Photo 400", "Photo 400", "Photo 400"},
        {"Vendor", "(", "", ""},
        {"Vendor", "(VENDOR Photo 12)", "VENDOR Photo 12", "Photo 12"},
        {"Vendor", "(Vendor  Photo 12)", "Vendor  Photo 12", "Photo 12"},
        {"Vendor", "(Photo 12)", "Photo 12", "Photo 12"},
        {"", "(Vendor Photo)", "Vendor Photo", "Vendor Photo"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::string text = ppdText("");
        // Swaps the first occurrence of a line that ppdText writes for the case's own. The text
        // searched for must match that line exactly: if it is not found, find gives npos and
        // std::string::replace throws std::out_of_range, which ends the test instead of letting it
        // run on unchanged text.
        auto replace = [&](const std::string& from, const std::string& to) {
            text.replace(text.find(from), from.size(), to);
        };
        replace("*Manufacturer: \"Zanvo\"", std::string("*Manufacturer: \"") + c.manufacturer + "\"");
        replace("*Product: \"(Zanvo Test 1)\"", std::string("*Product: \"") + c.product + "\"");
        auto ppd = openText(folder, text);
        ASSERT_TRUE(ppd) << c.product;
        EXPECT_EQ(fact(&CKAVULCPPDFileType::modelName, ppd.get()), c.model) << c.product;
        EXPECT_EQ(fact(&CKAVULCPPDFileType::deviceID, ppd.get()), c.device) << c.product;
    }
}

TEST(PPDFileTypeFacts, MakerAttributesWithDefaultsAndAbsences) {
    struct Case {
        const char* lines;
        // The value is read as a leading integer and the mask is 1 shifted by it: "5" gives 32,
        // and " +3x" is read as 3 and gives 8. Text without a number counts as 0, and numbers
        // outside 0 to 63, here -1 and 64, also give bit 0, so the shift stays within the 64 bits.
        // A missing attribute gives 2, not 1.
        std::uint64_t mask;
        // A value of "2" is answered as written, while "0" and a missing attribute both answer
        // "1".
        const char* inkSet;
    } cases[] = {
        {"", 2, "1"},
        {"*QARNDriverSystem: \"5\"\n*QARNDefInkset: \"0\"\n", 32, "1"},
        {"*QARNDriverSystem: \"64\"\n*QARNDefInkset: \"2\"\n", 1, "2"},
        {"*QARNDriverSystem: \"-1\"\n", 1, "1"},
        {"*QARNDriverSystem: \"63\"\n", std::uint64_t(1) << 63, "1"},
        {"*QARNDriverSystem: \" +3x\"\n", 8, "1"},
        {"*QARNDriverSystem: \"abc\"\n", 1, "1"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        auto ppd = openText(folder, ppdText(c.lines));
        ASSERT_TRUE(ppd) << c.lines;
        std::uint64_t mask = 0;
        EXPECT_EQ(ppd->driverSystemBitData(&mask), kNoErr);
        EXPECT_EQ(mask, c.mask) << c.lines;
        EXPECT_EQ(fact(&CKAVULCPPDFileType::defaultInkSet, ppd.get()), c.inkSet) << c.lines;
        // The required facts are absent here.
        OSStatus status = kNoErr;
        // Called for the status alone; the returned string is dropped. One status variable serves
        // the four calls because fact writes it each time, so no check can see the result of the
        // call before it.
        fact(&CKAVULCPPDFileType::printerPrefID, ppd.get(), &status);
        EXPECT_EQ(status, kParamErr);
        fact(&CKAVULCPPDFileType::addressType, ppd.get(), &status);
        EXPECT_EQ(status, kParamErr);
        fact(&CKAVULCPPDFileType::driverBasePath, ppd.get(), &status);
        EXPECT_EQ(status, kParamErr);
        fact(&CKAVULCPPDFileType::utilityName, ppd.get(), &status);
        EXPECT_EQ(status, kParamErr);
        // Starts as true, so the false expected below has to come from the call and not from the
        // initial value.
        bool custom = true;
        ppd->isSupportCustomPaper(&custom);
        EXPECT_FALSE(custom);
    }
}

// A source made without opening a file has no libcups record behind it. Its getters must answer
// kParamErr, its counts 0 and its managers null, so a caller may ask before a record is attached.
TEST(PPDFileTypeFacts, AFreshSourceHoldsNoRecord) {
    auto ppd = cf::make<CKAVULCPPDFileType>();
    cf::Ref<CFStringRef> s;
    EXPECT_EQ(ppd->modelName(&s), kParamErr);
    EXPECT_EQ(ppd->manufacturer(&s), kParamErr);
    EXPECT_EQ(ppd->deviceID(&s), kParamErr);
    // Left without values on purpose of the check: the call is expected to fail, and nothing reads
    // them afterwards.
    double w, h;
    EXPECT_EQ(ppd->customMaxWidth(&w, &h), kParamErr);
    EXPECT_EQ(ppd->groupCount(), 0);
    EXPECT_EQ(ppd->pageSizeCount(), 0);
    EXPECT_EQ(ppd->uiConstraintDataAtIndex(0, nullptr), kParamErr);
    EXPECT_EQ(ppd->attributeCountForKeyword(str("Product").get()), 0u);
    EXPECT_EQ(ppd->ppdOptionManager(), nullptr);
    EXPECT_EQ(ppd->ppdPageSizeManager(), nullptr);
}

TEST(PPDFileTypePrimitives, NamesMatchWithoutRegardToCaseAndKindsFollowTheName) {
    TempFolder folder;
    auto ppd = openText(folder, ppdText("*QARNThing A/First: \"1\"\n*QARNThing B/Second: \"2\"\n*qarnthing C: \"3\"\n"
                                        "*QARNLocalizedString Key/Text: \"a<41>b\"\n"));
    ASSERT_TRUE(ppd);
    // The three spellings in the file, two "QARNThing" and one "qarnthing", form one run with the
    // indexes 0 to 2 in file order. Index 3 is therefore the first one past the end, which the
    // pointer form answers with null and the status form with kParamErr.
    EXPECT_EQ(ppd->attributeCountForKeyword(str("QARNThing").get()), 3u);
    EXPECT_EQ(ppd->attributeCountForKeyword(str("QARNTHING").get()), 3u);
    EXPECT_EQ(utf8(ppd->valueStringForKeyword(str("qarnThing").get(), 2)), "3");
    EXPECT_EQ(ppd->attributeForKeyword(str("QARNThing").get(), 3), nullptr);
    cf::Ref<CKAVULCPPDAttribute*> attribute;
    EXPECT_EQ(ppd->attributeDataForKeyword(str("QARNThing").get(), 3, &attribute), kParamErr);
    // The out pointer may be null: the call then only tells whether the index exists. Index 1
    // does, so the status is kNoErr.
    EXPECT_EQ(ppd->attributeDataForKeyword(str("QARNThing").get(), 1, nullptr), kNoErr);
    EXPECT_EQ(cf::count(ppd->attributesForKeyword(str("QARNThing").get()).get()), 3);
    // An absent name gives a null array, not an empty one, so a caller has to test the result
    // before counting it.
    EXPECT_EQ(ppd->attributesForKeyword(str("Absent").get()), nullptr);
    EXPECT_EQ(ppd->valueStringForKeyword(str("Absent").get()), nullptr);

    // The attribute name ignores case but the option keyword after it does not: "B" finds the
    // second entry, while "b" finds none even though the name matches.
    EXPECT_EQ(ppd->attributeForKeyword(str("QARNThing").get(), str("B").get(), &attribute), kNoErr);
    EXPECT_EQ(utf8(attribute->humanReadableText()), "Second");
    EXPECT_EQ(ppd->attributeForKeyword(str("QARNThing").get(), str("b").get(), &attribute), kParamErr);
    EXPECT_EQ(ppd->attributeForKeyword(str("QARNThing").get(), str("Z").get(), nullptr), kParamErr);

    auto converting = ppd->attributeForKeyword(str("QARNLocalizedString").get());
    ASSERT_TRUE(converting);
    // The class of the returned object is chosen by the attribute name. A QARNLocalizedString
    // entry comes back as the converting kind and a QARNThing entry does not, so code that adds a
    // name with its own value rules has to keep this choice in step.
    EXPECT_TRUE(cf::is<CKAVULCPPDValueConvertAttribute*>(converting.cf()));
    EXPECT_FALSE(cf::is<CKAVULCPPDValueConvertAttribute*>(ppd->attributeForKeyword(str("QARNThing").get()).cf()));
}

// Many names, each given three times among the others and in mixed case:
// every name answers its own attributes, in the record's order.
TEST(PPDFileTypePrimitives, InterleavedNamesKeepTheirOwnAttributesInOrder) {
    constexpr int kNames = 60;
    std::string body;
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < kNames; ++n) {
            // The middle round uses another spelling, and the lookups below use a third, "zvname".
            // Since the rounds go through all 60 names in turn, equal names lie 60 entries apart,
            // and an index that only joined neighbours would lose two of each three. The value
            // records its origin: name 7 in round 2 holds "7.2".
            const std::string name = (round == 1 ? "zvNAME" : "ZVName") + std::to_string(n);
            body += "*" + name + " S" + std::to_string(round) + ": \"" + std::to_string(n) + "." +
                    std::to_string(round) + "\"\n";
        }
    }
    TempFolder folder;
    auto ppd = openText(folder, ppdText(body));
    ASSERT_TRUE(ppd);
    for (int n = 0; n < kNames; ++n) {
        const auto keyword = str("zvname" + std::to_string(n));
        ASSERT_EQ(ppd->attributeCountForKeyword(keyword.get()), 3u) << n;
        for (int round = 0; round < 3; ++round) {
            EXPECT_EQ(utf8(ppd->valueStringForKeyword(keyword.get(), std::uint32_t(round))),
                      std::to_string(n) + "." + std::to_string(round));
        }
    }
    // A lookup takes the whole name. "ZVName" is the start of each name in the file, and
    // "ZVName600" continues "ZVName6", yet neither is itself a name there, so both count 0.
    EXPECT_EQ(ppd->attributeCountForKeyword(str("ZVName").get()), 0u);
    EXPECT_EQ(ppd->attributeCountForKeyword(str("ZVName600").get()), 0u);
}

TEST(PPDFileTypePrimitives, AMalformedRuleLeavesOnlyItsKindWithoutAManager) {
    TempFolder folder;
    const std::string good = "*QARNLinkValue: \"*QARN_Medi Photo||*QARN_Qual High\"\n";
    auto fine = openText(folder, ppdText(good));
    ASSERT_TRUE(fine);
    EXPECT_NE(fine->ppdLinkValueAttributeManager(), nullptr);
    // The well-formed rule is kept in front of the malformed one. The manager is lost for the
    // whole kind, good rule included, so callers of ppdLinkValueAttributeManager must be ready for
    // null even where some rules are sound. The other managers are built as before.
    auto broken = openText(folder, ppdText(good + "*QARNLinkValue: \"no pair here\"\n"));
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->ppdLinkValueAttributeManager(), nullptr);
    EXPECT_NE(broken->ppdPresetAttributeManager(), nullptr);
    EXPECT_NE(broken->ppdOptionManager(), nullptr);
    EXPECT_NE(broken->ppdPageSizeManager(), nullptr);
    EXPECT_NE(broken->ppdUIConstraintManager(), nullptr);
    EXPECT_NE(broken->ppdICCProfileAttributeManager(), nullptr);
}

// ---- language choice --------------------------------------------------------

TEST(PPDLanguage, MatchingAgainstCupsLanguages) {
    struct Case {
        const char* cupsLanguages;  // null: no attribute
        const char* code;
        const char* expected;       // null: none
    } cases[] = {
        {nullptr, "en", nullptr},                  // absent list: nothing
        {nullptr, "fr", nullptr},
        {"fr de", "fr", "fr"},                     // exact
        {"fr", "en_US", "en"},                     // level 3 on the appended "en"
        {"fr", "fr_CA", "fr"},                     // level 3
        {"de", "de-AT", "de"},                     // level 2
        {"pt pt_BR", "pt-BR", "pt_BR"},            // level 2, then level 4 replaces it
        {"pt pt_BR", "pt_BR", "pt_BR"},            // exact
        {"zh_CN ja", "zh-Hans-CN", "zh_CN"},       // level 1 through the table
        {"ja", "zh-Hans", nullptr},                // the table gives zh_CN, not listed
        {"fr de", "it", nullptr},
        {"en fr", "en", "en"},
        {"fr  de", "de", "de"},                    // doubled separator
    };
    for (const auto& c : cases) {
        TempFolder folder;
        // A null list leaves the attribute out of the PPD altogether. That matters for "en": with
        // "fr" listed, "en_US" still reaches the appended "en", but with no attribute there is no
        // candidate list to append to and even an exact "en" gives nothing.
        std::string header = c.cupsLanguages ? std::string("*cupsLanguages: \"") + c.cupsLanguages + "\"\n" : "";
        auto ppd = openText(folder, ppdText("", header));
        ASSERT_TRUE(ppd);
        CKAVULCPPDFileTypeContext context = makeContext();
        // The one conversion in this table gives zh_CN. "zh-Hans-CN" thus reaches zh_CN where the
        // PPD lists it, and "zh-Hans" ends with nothing where only "ja" is listed, since a
        // converted code must itself be among the candidates.
        context.languageConverter = std::make_shared<FakeLanguageConverter>(
            std::map<std::string, std::string>{{"ZH-HANS", "zh_CN"}});
        auto result = ppd->matchingLauguageTypeInCUPSLanguages(str(c.code).get(), context);
        // A null result reads "<nil>", which keeps "no match" apart from an empty string.
        EXPECT_EQ(utf8(result), c.expected ? c.expected : "<nil>")
            << (c.cupsLanguages ? c.cupsLanguages : "(none)") << " / " << c.code;
    }
}

TEST(PPDLanguage, AMissingTableEndsTheMatchingAtLevelOne) {
    TempFolder folder;
    auto ppd = openText(folder, ppdText("", "*cupsLanguages: \"ja\"\n"));
    ASSERT_TRUE(ppd);
    CKAVULCPPDFileTypeContext context = makeContext();
    // The second argument is the status that the load returns, here a failure. The conversions are
    // empty as well, so no answer could come from the table.
    auto table = std::make_shared<FakeLanguageConverter>(std::map<std::string, std::string>{}, -43);
    context.languageConverter = table;
    EXPECT_EQ(ppd->matchingLauguageTypeInCUPSLanguages(str("zh-Hans").get(), context), nullptr);
    // The load is tried once and its failure ends the search: the call neither tries again nor
    // reports an error, it just gives null.
    EXPECT_EQ(table->loads, 1);
    // A match above level 1 needs no table.
    EXPECT_EQ(utf8(ppd->matchingLauguageTypeInCUPSLanguages(str("ja_JP").get(), context)), "ja");
}

TEST(PPDLanguage, ChosenLanguageFromRequestThenUserLanguages) {
    TempFolder folder;
    auto path = folder.write("l.ppd", ppdText("", "*cupsLanguages: \"fr de\"\n"));
    auto ppd = openByPath(path);
    ASSERT_TRUE(ppd);
    auto context = makeContext();
    // The order is the user's preference. For the request "xx", "it" is tried first and matches
    // neither "fr" nor "de"; then "de-CH" is shortened to "de" and ends the search before "fr" is
    // reached.
    ScopedVariable languages("CDM_LANGUAGES", "it,de-CH,fr");
    EXPECT_EQ(ppd->setupLauguage(str("fr_FR").get(), context), kNoErr);
    EXPECT_EQ(utf8(ppd->language()), "fr");
    // Nothing matches the request: the user's languages in their order.
    EXPECT_EQ(ppd->setupLauguage(str("xx").get(), context), kNoErr);
    EXPECT_EQ(utf8(ppd->language()), "de");
    // "en" matches the appended candidate, and is kept only when the PPD
    // lists it: here its own texts apply.
    EXPECT_EQ(ppd->setupLauguage(str("en").get(), context), kNoErr);
    // The call succeeded, yet the "de" left by the call before is gone. Each setup replaces the
    // language, and null is a valid outcome that means the PPD's own texts, not a failure.
    EXPECT_EQ(ppd->language(), nullptr);
    // Overrides the list set above for the rest of the test. "en_GB" takes the same path as the
    // request "en" did, this time through the user's languages: it matches the appended "en",
    // which the PPD does not list, so no language is kept.
    ScopedVariable english("CDM_LANGUAGES", "en_GB");
    EXPECT_EQ(ppd->setupLauguage(str("xx").get(), context), kNoErr);
    EXPECT_EQ(ppd->language(), nullptr);
    // Without the language table the user's languages give nothing.
    context.languageConverter = std::make_shared<FakeLanguageConverter>(std::map<std::string, std::string>{}, kParamErr);
    EXPECT_EQ(ppd->setupLauguage(str("xx").get(), context), kNoErr);
    EXPECT_EQ(ppd->language(), nullptr);
    // A name too long for libcups' buffer asks for no language record.
    EXPECT_EQ(ppd->matchingLanguageFromCUPSLangDefault(str("fr-aaaaaaaaaaaaaaa").get(), context), nullptr);
}

namespace {
// A context whose language table turns "fr" into "fr_FR".
CKAVULCPPDFileTypeContext frenchTableContext() {
    auto context = makeContext();
    context.languageConverter =
        std::make_shared<FakeLanguageConverter>(std::map<std::string, std::string>{{"fr", "fr_FR"}});
    return context;
}
}  // namespace

TEST(PPDLanguage, TheApplicationsLanguageOnlyOnOldSystems) {
    auto ppd = openByPath(samplePPDPath());
    ASSERT_TRUE(ppd);
    auto context = frenchTableContext();
    ScopedVariable languages("CDM_LANGUAGES", "fr");
    cf::Ref<CFStringRef> code;
    EXPECT_EQ(ppd->applicationLanguageCode(&code, context), kParamErr);
    // The version that the source sees decides whether the application's language is used at all.
    // The call before this line was refused with the same language and table; at 948.9 the system
    // counts as old and the same call succeeds.
    ScopedVariable appKit("CDM_APPKIT_VERSION", "948.9");
    ASSERT_EQ(ppd->applicationLanguageCode(&code, context), kNoErr);
    EXPECT_EQ(utf8(code), "fr_FR");
}

namespace {
// The callback receives nothing but its out value, so the count has to live outside it. It
// outlasts a single test run, which is why the test sets it to 0 before the first call.
int gSystemLanguageAsks = 0;
OSStatus countingSystemLanguage(cf::Ref<CFStringRef>& code) {
    ++gSystemLanguageAsks;
    code = cf::string("fr");
    return kNoErr;
}
}  // namespace

// Working the language out scans the main bundle, so the context hands a
// callback that only old systems call; without one there is no language.
TEST(PPDLanguage, TheSystemLanguageIsAskedOnlyWhenUsed) {
    auto ppd = openByPath(samplePPDPath());
    ASSERT_TRUE(ppd);
    auto context = frenchTableContext();
    context.systemLanguageCode = &countingSystemLanguage;
    gSystemLanguageAsks = 0;
    cf::Ref<CFStringRef> code;
    EXPECT_EQ(ppd->applicationLanguageCode(&code, context), kParamErr);
    // The refusal on a current system comes before the callback is called, so the cost of finding
    // the language is not paid there.
    EXPECT_EQ(gSystemLanguageAsks, 0);
    ScopedVariable appKit("CDM_APPKIT_VERSION", "948.9");
    ASSERT_EQ(ppd->applicationLanguageCode(&code, context), kNoErr);
    EXPECT_EQ(gSystemLanguageAsks, 1);
    EXPECT_EQ(utf8(code), "fr_FR");
    // The old version is still in force here, so the failure that follows comes from the missing
    // callback and not from the version check.
    context.systemLanguageCode = nullptr;
    EXPECT_EQ(ppd->applicationLanguageCode(&code, context), kParamErr);
}

TEST(PPDLanguage, APPDListingNoLanguagesAsksNoTable) {
    TempFolder folder;
    auto ppd = openByPath(folder.write("n.ppd", ppdText("")));
    ASSERT_TRUE(ppd);
    auto context = makeContext();
    // The table could convert "fr", and both the request and the user's languages contain it. A
    // load count of 0 therefore shows that the PPD's missing list ended the search first, not that
    // the table had no answer.
    auto table = std::make_shared<FakeLanguageConverter>(std::map<std::string, std::string>{{"fr", "fr"}});
    context.languageConverter = table;
    ScopedVariable languages("CDM_LANGUAGES", "fr,de");
    EXPECT_EQ(ppd->setupLauguage(str("fr").get(), context), kNoErr);
    EXPECT_EQ(ppd->language(), nullptr);
    EXPECT_EQ(table->loads, 0);
}

// The bundle's own table, as a PPD source reads it: kept once loaded, but
// per file, so a bundle moved with CDM_ROOT or a table edited in place is
// read again, and a failed load is tried again the next time.
TEST(PPDLanguageTable, KeptPerTableFileAndReadAgainWhenTheFileChanges) {
    // The install path is absolute; dropping its leading slash makes it relative, so it can be
    // placed below a temporary folder that CDM_ROOT then names as the root.
    const std::string tableFile =
        std::string(kDataManagerBundleInstallPath).substr(1) + "/" + kConvertLanguageResourceName + ".plist";
    // Builds the smallest table the test needs: an outer key "C" that holds a dictionary from
    // language names to codes, with the one name "Japanese".
    auto tableText = [](const std::string& code) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>C</key><dict>"
               "<key>Japanese</key><string>" + code + "</string></dict></dict></plist>";
    };
    // Converts the one name and reads back the first entry. A name that the table does not know
    // comes back unchanged, so "Japanese" as the result means that no table is loaded.
    auto converted = [](CKAVULCPPDFileTypeLanguageTable& table) {
        auto codes = cf::mutableArray();
        CFArrayAppendValue(codes.get(), str("Japanese").get());
        auto out = table.convertLanguagesArrayFrom(codes.get());
        return utf8(cf::at<CFStringRef>(out.get(), 0));
    };
    TempFolder first, second, empty;
    std::filesystem::create_directories(first.path() + "/" + std::filesystem::path(tableFile).parent_path().string());
    std::filesystem::create_directories(second.path() + "/" + std::filesystem::path(tableFile).parent_path().string());
    first.write(tableFile, tableText("ja"));
    second.write(tableFile, tableText("jpn-second"));

    // The same object goes through all the blocks below, since each block tests what it does with
    // the table kept from the one before. A fresh object per block would read its file anyway and
    // show nothing.
    CKAVULCPPDFileTypeLanguageTable table;
    {
        ScopedVariable root("CDM_ROOT", first.path());
        ASSERT_EQ(table.loadConvertLanguage(), kNoErr);
        EXPECT_EQ(converted(table), "ja");
    }
    {
        ScopedVariable root("CDM_ROOT", second.path());
        ASSERT_EQ(table.loadConvertLanguage(), kNoErr);
        EXPECT_EQ(converted(table), "jpn-second");
    }
    {
        ScopedVariable root("CDM_ROOT", first.path());
        // The path is one that was loaded two blocks earlier, with different contents now. The new
        // code is longer than "ja", so the file's size changes along with its text.
        first.write(tableFile, tableText("jpn-edited"));
        ASSERT_EQ(table.loadConvertLanguage(), kNoErr);
        EXPECT_EQ(converted(table), "jpn-edited");
        // The table's own loader still reads the file each time.
        std::filesystem::remove(first.path() + "/" + tableFile);
        EXPECT_EQ(cf::make<CKAVULCConvertLanguage>()->loadConvertLanguage(), kParamErr);
        // Once the file is gone the kept table must not answer in its place: the load fails and
        // the conversion below gives the name back unchanged.
        EXPECT_EQ(table.loadConvertLanguage(), kParamErr);
        EXPECT_EQ(converted(table), "Japanese");
    }
    {
        ScopedVariable root("CDM_ROOT", empty.path());
        EXPECT_EQ(table.loadConvertLanguage(), kParamErr);
        EXPECT_EQ(converted(table), "Japanese");
        std::filesystem::create_directories(empty.path() + "/" + std::filesystem::path(tableFile).parent_path().string());
        // The file exists but its XML breaks off inside the dictionary, so the load fails on the
        // contents and not on a missing file. The next write puts a whole table at the same path,
        // which must load: a remembered failure would keep this file unusable.
        empty.write(tableFile, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>");
        EXPECT_EQ(table.loadConvertLanguage(), kParamErr);
        empty.write(tableFile, tableText("ja-late"));
        ASSERT_EQ(table.loadConvertLanguage(), kNoErr);
        EXPECT_EQ(converted(table), "ja-late");
    }
}

// ---- the localized twin -----------------------------------------------------

namespace {

struct EnvironmentSnapshot {
    // Optional, because an unset variable and an empty one are different states, and restoring one
    // as the other would count as a change.
    std::optional<std::string> lang, all, messages, software;
    // A copy, not the pointer: the string that setlocale returns may be overwritten by a later
    // setlocale call, and opening a PPD in another language may make one.
    std::string locale;
    static EnvironmentSnapshot take() {
        return {cdmtest::environmentValue("LANG"), cdmtest::environmentValue("LC_ALL"),
                cdmtest::environmentValue("LC_MESSAGES"), cdmtest::environmentValue("SOFTWARE"),
                std::setlocale(LC_MESSAGES, nullptr)};
    }
    bool operator==(const EnvironmentSnapshot&) const = default;
};

// Checks a source whose French texts come from a second, localized source. The function returns
// void because the ASSERT macros need that; a failed one leaves this helper only, and the calling
// test goes on.
void expectFrenchTwin(CKAVULCPPDFileType* ppd) {
    CKAVULCPPDFileType* twin = ppd->localizedPPDFileType();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(utf8(ppd->language()), "fr");
    EXPECT_EQ(utf8(twin->language()), "fr");
    CKAVULCPPDOptionManager* options = ppd->ppdOptionManager();
    // Comparing the pointers shows that the source hands out the twin's own manager. The titles
    // and choices read through it below are then the twin's French ones.
    ASSERT_EQ(options, twin->ppdOptionManager());
    CKAVULCPPDOption* media = options->ppdOptionForKeyword(str("QARN_Medi").get());
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(utf8(media->humanReadableTitle()), "Type de support");
    EXPECT_EQ(utf8(media->ppdChoiceForChoice(str("1").get())->humanReadableText()), "Papier ordinaire");
    CKAVULCPPDOption* size = options->ppdOptionForKeyword(str("PageSize").get());
    EXPECT_EQ(utf8(size->humanReadableTitle()), "Taille du papier");
    EXPECT_EQ(utf8(size->ppdChoiceForChoice(str("QARN_4_1").get())->humanReadableText()), "A4 (bac arrière)");
    // Custom has no translation: libcups' own label stays.
    EXPECT_NE(size->ppdChoiceForChoice(str("Custom").get()), nullptr);
}

}  // namespace

TEST(PPDTwin, ARequestedLanguageOpensATwinThatAnswersEverything) {
    auto before = EnvironmentSnapshot::take();
    auto ppd = CKAVULCPPDFileType::initWithPPDFilePath(str(samplePPDPath()).get(), makeContext("fr", 3));
    ASSERT_TRUE(ppd);
    EXPECT_EQ(EnvironmentSnapshot::take(), before);
    expectFrenchTwin(ppd.get());
    CKAVULCPPDFileType* twin = ppd->localizedPPDFileType();
    // Forwarded: managers and keyword accessors. Not forwarded: the record.
    EXPECT_EQ(ppd->ppdPageSizeManager(), twin->ppdPageSizeManager());
    EXPECT_EQ(ppd->ppdUIConstraintManager(), twin->ppdUIConstraintManager());
    EXPECT_EQ(ppd->ppdICCProfileAttributeManager(), twin->ppdICCProfileAttributeManager());
    EXPECT_EQ(ppd->pageSizeCount(), 12);
    // This accessor is not forwarded. Once a twin exists the source has no analysis of its own, so
    // code that needs it must ask the twin.
    EXPECT_EQ(ppd->attributeAnalyzeManager(), nullptr);
    EXPECT_NE(twin->attributeAnalyzeManager(), nullptr);
    // The twin has no twin of its own, so forwarding goes one step and ends there.
    EXPECT_EQ(ppd->localizedAttributeDataType()->localizedAttributeDataType(), nullptr);
    // Only the twin's record was read in French.
    std::uint32_t own = 0;
    ppd->attributeCountForKeyword(str("fr.Translation").get(), &own);
    EXPECT_EQ(own, 0u);
    EXPECT_GT(ppd->attributeCountForKeyword(str("fr.Translation").get()), 10u);
    EXPECT_EQ(utf8(ppd->valueStringForKeyword(str("QARNPrinterPrefID").get())), "PX770");
}

TEST(PPDTwin, EnvironmentIsRestoredWhetherSetOrNot) {
    {
        // With all four variables unset, restoring means removing them again; setting them to
        // empty strings would show as a difference in the snapshot.
        ScopedVariable lang("LANG", std::nullopt), all("LC_ALL", std::nullopt), msg("LC_MESSAGES", std::nullopt),
            software("SOFTWARE", std::nullopt);
        auto before = EnvironmentSnapshot::take();
        // This overload takes the language directly and returns the localized source itself, so
        // the managers are asked without going through localizedPPDFileType.
        auto twin = CKAVULCPPDFileType::initWithPPDFilePath(str(samplePPDPath()).get(), str("de").get(), makeContext());
        ASSERT_TRUE(twin);
        EXPECT_EQ(EnvironmentSnapshot::take(), before);
        EXPECT_EQ(utf8(twin->ppdOptionManager()->ppdOptionForKeyword(str("QARN_DSPr").get())->humanReadableTitle()),
                  "Beidseitiger Druck");
        // German lacks this title: the PPD's own text.
        EXPECT_EQ(utf8(twin->ppdOptionManager()->ppdOptionForKeyword(str("QARN_ColorMode").get())->humanReadableTitle()),
                  "Colour Mode");
    }
    {
        // Now all four are set, so restoring has to write the old values back. The failed open
        // comes first because an early return is where a restore is most easily skipped.
        ScopedVariable lang("LANG", "ja_JP.UTF-8"), all("LC_ALL", "C"), msg("LC_MESSAGES", "C"),
            software("SOFTWARE", "Host");
        auto before = EnvironmentSnapshot::take();
        // A file libcups cannot read: the environment is restored all the same.
        auto none = CKAVULCPPDFileType::initWithPPDFilePath(str("/nonexistent/x.ppd").get(), str("fr").get(),
                                                            makeContext());
        EXPECT_FALSE(none);
        EXPECT_EQ(EnvironmentSnapshot::take(), before);
        auto twin = CKAVULCPPDFileType::initWithPPDFilePath(str(samplePPDPath()).get(), str("fr").get(), makeContext());
        ASSERT_TRUE(twin);
        EXPECT_EQ(EnvironmentSnapshot::take(), before);
    }
}

TEST(PPDTwin, TranslationsHoldInAProcessThatTookItsLocaleFromTheEnvironment) {
    // libcups reads the environment only while the messages locale is "C";
    // a host that called setlocale(LC_ALL, "") under C.UTF-8 has "C.UTF-8".
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        if (!std::setlocale(LC_ALL, "")) _exit(3);
        // Copied before the PPD is opened, so the comparison further down is with the earlier name
        // and not with a buffer that setlocale has since reused.
        const std::string localeBefore = std::setlocale(LC_MESSAGES, nullptr);
        auto ppd = CKAVULCPPDFileType::initWithPPDFilePath(str(samplePPDPath()).get(), makeContext("fr", 3));
        if (!ppd || !ppd->ppdOptionManager()) _exit(4);
        auto* media = ppd->ppdOptionManager()->ppdOptionForKeyword(str("QARN_Medi").get());
        if (!media || utf8(media->humanReadableTitle()) != "Type de support") _exit(5);
        if (localeBefore != std::setlocale(LC_MESSAGES, nullptr)) _exit(6);
        if (std::string(getenv("LANG") ? getenv("LANG") : "") != "C.UTF-8") _exit(7);
        // The child leaves through _exit on each path. A normal return would carry on into the
        // rest of the test program and report results a second time.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Has to come before the exit code is read: WEXITSTATUS means something only after a normal
    // exit, and a child ended by a signal would otherwise be misread.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: no locale, 4: no twin, 5: not French, 6/7: not restored";
}

TEST(PPDTwin, NoTwinWithoutARequestOrOnAnOldSystem) {
    auto plain = openByPath(samplePPDPath());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->localizedPPDFileType(), nullptr);
    EXPECT_NE(plain->attributeAnalyzeManager(), nullptr);
    ScopedVariable appKit("CDM_APPKIT_VERSION", "1186.9");
    auto old = CKAVULCPPDFileType::initWithPPDFilePath(str(samplePPDPath()).get(), makeContext("fr", 3));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->localizedPPDFileType(), nullptr);
    // The chosen language is recorded even though no twin was opened in it. A language on the
    // source is therefore no sign that its texts are translated; the presence of the twin is.
    EXPECT_EQ(utf8(old->language()), "fr");
    ASSERT_NE(old->ppdOptionManager(), nullptr);
    // Its own record was read in libcups' default language: no French here.
    EXPECT_EQ(utf8(old->ppdOptionManager()->ppdOptionForKeyword(str("QARN_Medi").get())->humanReadableTitle()),
              "Media Type");
}

// ---- a host's record ---------------------------------------------------------

TEST(PPDHostRecord, MarksAreReadFromTheHostsRecordWhichIsNeverClosed) {
    // The test owns this record and plays the host. The source below works on it without taking it
    // over, so it has to be gone before ppdClose at the end; the inner block sees to that.
    ppd_file_t* host = ppdOpenFile(samplePPDPath().c_str());
    ASSERT_NE(host, nullptr);
    ppdMarkDefaults(host);
    ppdMarkOption(host, "QARN_Medi", "2");
    {
        // Without a queue to fetch, the twin is absent and the source's own
        // option and page-size managers answer.
        auto ppd = CKAVULCPPDFileType::initWithPPDFileType(host, makeContext(nullptr, 1));
        ASSERT_TRUE(ppd);
        EXPECT_FALSE(ppd->isOwner());
        EXPECT_EQ(ppd->localizedPPDFileType(), nullptr);
        EXPECT_EQ(utf8(ppd->ppdOptionManager()->ppdOptionForKeyword(str("QARN_Medi").get())->markedChoice()),
                  "2");
        EXPECT_EQ(utf8(ppd->ppdPageSizeManager()->markedPPDPageSize()->name()), "QARN_4_1");
        // With 1 as the context's second argument no constraint manager is built, while the option
        // and page size managers are. The next test passes 3 and gets the constraint manager as
        // well.
        EXPECT_EQ(ppd->ppdUIConstraintManager(), nullptr);
        // The mark goes straight into the host's libcups record, not into a copy, which is what
        // the check after the block relies on.
        ppd->ppdOptionManager()->ppdOptionForKeyword(str("QARN_DSPr").get())->ppdChoiceForChoice(str("On").get())->setIsMarked(true);
        // Closing a source that is not the owner succeeds and leaves the record open; the lookups
        // on host after the block would otherwise read freed memory.
        EXPECT_EQ(ppd->closePPD(), kNoErr);
    }
    // Still the host's: its marks, including the one written through us.
    ppd_choice_t* on = ppdFindChoice(ppdFindOption(host, "QARN_DSPr"), "On");
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->marked, 1);
    EXPECT_STREQ(ppdFindMarkedChoice(host, "QARN_Medi")->choice, "2");
    ppdClose(host);

    // A null record is refused in both ways of attaching one: the factory gives an empty reference
    // and the setter gives kParamErr.
    EXPECT_FALSE(CKAVULCPPDFileType::initWithPPDFileType(nullptr, makeContext()));
    auto fresh = cf::make<CKAVULCPPDFileType>();
    EXPECT_EQ(fresh->setPPDFileType(nullptr, makeContext()), kParamErr);
}

TEST(PPDHostRecord, AConverterContextBuildsEveryManagerOverTheHostsRecord) {
    ppd_file_t* host = ppdOpenFile(samplePPDPath().c_str());
    ASSERT_NE(host, nullptr);
    {
        // The block ends the source before ppdClose frees the record, because the managers checked
        // here were built over the host's data.
        auto ppd = CKAVULCPPDFileType::initWithPPDFileType(host, makeContext(nullptr, 3));
        ASSERT_TRUE(ppd);
        EXPECT_NE(ppd->ppdUIConstraintManager(), nullptr);
        EXPECT_NE(ppd->ppdICCProfileAttributeManager(), nullptr);
        EXPECT_NE(ppd->ppdOptionManager(), nullptr);
    }
    ppdClose(host);
}
