// Dynamic captions, help tags and localized strings, read from plug-in text.
#include "ppd/CKAVULCPPDFileType.hpp"
#include "rules/CKAVULCPPDDynamicLocalizeAttributeManager.hpp"
#include "rules/CKAVULCPPDHelpTagAttributeManager.hpp"
#include "rules/CKAVULCPPDLocalizedStringAttributeManager.hpp"
#include "rules/PluginTextSource.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_plugin::sourceFromText;
using test_plugin::str;
using test_plugin::strings;
using test_plugin::u8;

// Null stands both for text that gives no source and for a refused caption, so each test asserts
// on the manager first.
cf::Ref<CKAVULCPPDDynamicLocalizeAttributeManager*> dynamicManager(const std::string& text) {
    auto source = sourceFromText(text);
    if (!source) return nullptr;
    return CKAVULCPPDDynamicLocalizeAttributeManager::initWithPPDFileType(source.get());
}

// The localize key of the first line whose conditions hold in the setting.
std::string captionKey(CKAVULCPPDDynamicLocalizeAttribute* attribute, CFDictionaryRef setting) {
    // Walks the lines in text order and stops at the first that holds, so a line without
    // conditions hides whatever follows it.
    for (CFTypeRef item : cf::items(attribute->valueConditionInfos())) {
        auto* record = cf::as<CKAVULCValueConditionInfo*>(item);
        // The choices are passed before the options, the reverse of how a condition is written.
        if (CKAVULCPPDAttributeManager::isContainedConditionValues(record->conditionChoices(),
                                                                   record->conditionOptions(), setting)) {
            // In a caption record choice() carries the localize key of the line, not a choice of
            // an option.
            return u8(record->choice());
        }
    }
    // Differs from the keys used in the tests, so a caption that finds no line fails its
    // comparison visibly.
    return "<none>";
}

TEST(DynamicLocalize, OptionCaptionPicksTheFirstLineThatHolds) {
    // The conditional line has to stand first: the second has no condition and would otherwise win
    // for Gray as well.
    auto manager =
        dynamicManager("*QARNDynamicLocalize QARN_Medi: \"*ColorModel Gray|MediaCaptionGray\n|MediaCaption\"\n");
    ASSERT_TRUE(manager);
    auto* attribute = manager->dynamicLocalizeAttributeFromOptionKeyword(str("QARN_Medi").get());
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(u8(attribute->keyword()), "QARN_Medi");
    // A spec without a comma has a null choice. A spec that ends in a comma has an empty one, and
    // the next test finds such a caption by the empty string.
    EXPECT_EQ(attribute->choice(), nullptr);
    ASSERT_EQ(attribute->valueConditionInfoCount(), 2u);
    auto* first = attribute->valueConditionInfoAtIndex(0);
    EXPECT_EQ(strings(first->conditionOptions()), (std::vector<std::string>{"ColorModel"}));
    EXPECT_EQ(strings(first->conditionChoices()), (std::vector<std::string>{"Gray"}));
    EXPECT_EQ(cf::count(attribute->valueConditionInfoAtIndex(1)->conditionOptions()), 0);

    auto gray = cf::mutableDictionary();
    CFDictionarySetValue(gray.get(), str("ColorModel").get(), str("Gray").get());
    // Both lines hold for Gray and the first is taken; for Color, below, only the unconditional
    // line is left.
    EXPECT_EQ(captionKey(attribute, gray.get()), "MediaCaptionGray");
    auto color = cf::mutableDictionary();
    CFDictionarySetValue(color.get(), str("ColorModel").get(), str("Color").get());
    EXPECT_EQ(captionKey(attribute, color.get()), "MediaCaption");
}

TEST(DynamicLocalize, ChoiceCaptionIsFoundOnlyWithItsChoice) {
    // A blank stands between the two conditions here, and they must still come out as two options.
    auto manager = dynamicManager(
        "*QARNDynamicLocalize QARN_Medi,Photo: \"*QARN_Qual High *ColorModel Color|PhotoFineCaption\"\n"
        "*QARNDynamicLocalize QARN_Medi,: \"|EmptyChoiceCaption\"\n");
    ASSERT_TRUE(manager);
    auto* photo = manager->dynamicLocalizeAttributeFromOptionKeyword(str("QARN_Medi").get(), str("Photo").get());
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(u8(photo->choice()), "Photo");
    ASSERT_EQ(photo->valueConditionInfoCount(), 1u);
    EXPECT_EQ(strings(photo->valueConditionInfoAtIndex(0)->conditionOptions()),
              (std::vector<std::string>{"QARN_Qual", "ColorModel"}));
    EXPECT_EQ(u8(photo->valueConditionInfoAtIndex(0)->choice()), "PhotoFineCaption");
    // Both captions belong to a choice, one to Photo and one to the empty choice, so a lookup by
    // the option alone finds neither.
    EXPECT_EQ(manager->dynamicLocalizeAttributeFromOptionKeyword(str("QARN_Medi").get()), nullptr);

    // An empty choice is not the same as no choice: this call succeeds where the one without a
    // choice gave null.
    auto* empty = manager->dynamicLocalizeAttributeFromOptionKeyword(str("QARN_Medi").get(), str("").get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(u8(empty->choice()), "");
}

TEST(DynamicLocalize, LocalizeKeyKeepsItsSpacesAndEmptyLinesAreSkipped) {
    // Empty lines surround the only caption of A, while B has no lines at all.
    auto manager = dynamicManager(
        "*QARNDynamicLocalize A: \"\n\n*ColorModel Gray| KeyA\n\n\"\n"
        "*QARNDynamicLocalize B: \"\"\n");
    ASSERT_TRUE(manager);
    auto* a = manager->dynamicLocalizeAttributeFromOptionKeyword(str("A").get());
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->valueConditionInfoCount(), 1u);
    // The blank after "|" is part of the key. Trimming it would change the key under which the
    // string is looked up.
    EXPECT_EQ(u8(a->valueConditionInfoAtIndex(0)->choice()), " KeyA");
    auto* b = manager->dynamicLocalizeAttributeFromOptionKeyword(str("B").get());
    ASSERT_NE(b, nullptr);
    // An empty value is valid and gives a caption with no lines, unlike an empty link value, which
    // is malformed.
    EXPECT_EQ(b->valueConditionInfoCount(), 0u);
}

// A malformed caption rejects the whole kind for the source.
// Lines of blanks alone, indented lines and a closing quote on an indented
// line of its own are layout; a blank inside the line is not ("| Key").
TEST(DynamicLocalize, BlankAndIndentedLinesAreLayout) {
    auto manager = dynamicManager(
        "*QARNDynamicLocalize QARN_Medi: \"\n  *ColorModel Gray|MediaCaptionGray\n   \n\t| MediaCaption\n  \"\n");
    ASSERT_TRUE(manager);
    auto* attribute = manager->dynamicLocalizeAttributeFromOptionKeyword(str("QARN_Medi").get());
    ASSERT_NE(attribute, nullptr);
    // The value splits into five pieces, three of which are empty or hold only blanks, so two
    // records remain.
    ASSERT_EQ(attribute->valueConditionInfoCount(), 2u);
    EXPECT_EQ(strings(attribute->valueConditionInfoAtIndex(0)->conditionOptions()),
              (std::vector<std::string>{"ColorModel"}));
    EXPECT_EQ(u8(attribute->valueConditionInfoAtIndex(0)->choice()), "MediaCaptionGray");
    // The tab before "|" is dropped as indentation, while the blank after it stays in the key.
    EXPECT_EQ(u8(attribute->valueConditionInfoAtIndex(1)->choice()), " MediaCaption");
}

TEST(DynamicLocalize, MalformedValuesLeaveNoManager) {
    // In order: a second comma in the spec, a line without "|", a line with two, and a "*"
    // followed by a blank.
    const char* malformed[] = {
        "*QARNDynamicLocalize QARN_Medi,Photo,Glossy: \"|Key\"\n",
        "*QARNDynamicLocalize QARN_Medi: \"*ColorModel Gray\"\n",
        "*QARNDynamicLocalize QARN_Medi: \"*ColorModel Gray|KeyA|KeyB\"\n",
        "*QARNDynamicLocalize QARN_Medi: \"* ColorModel Gray|Key\"\n",
    };
    for (const char* line : malformed) {
        SCOPED_TRACE(line);
        // The explicit std::string at the front makes "+" join strings; two C strings cannot be
        // added. The bad line is put between a good caption and a help tag, so the checks can tell
        // a lost kind from a lost source.
        std::string text =
            std::string("*QARNDynamicLocalize Good: \"|Fine\"\n") + line + "*QARNHelpTag QARN_Medi/HelpMedia: \"\"\n";
        auto source = sourceFromText(text);
        ASSERT_TRUE(source);
        // The good caption is lost together with the bad one, because there is no manager at all.
        // The help tag of the same text still loads.
        EXPECT_FALSE(CKAVULCPPDDynamicLocalizeAttributeManager::initWithPPDFileType(source.get()));
        EXPECT_TRUE(CKAVULCPPDHelpTagAttributeManager::initWithPPDFileType(source.get()));
    }
}

TEST(HelpTag, LookupsByOptionAndByChoice) {
    // The localize key is the part after "/"; the quoted value plays no role, which the word
    // "ignored" in the second line is there to show.
    auto source = sourceFromText(
        "*QARNHelpTag QARN_Medi,Photo/HelpPhoto: \"\"\n"
        "*QARNHelpTag QARN_Medi/HelpMedia: \"ignored\"\n");
    auto manager = CKAVULCPPDHelpTagAttributeManager::initWithPPDFileType(source.get());
    ASSERT_TRUE(manager);
    EXPECT_EQ(cf::count(manager->helpTagAttributes()), 2);
    auto* photo = manager->helpTagAttributeFromOptionKeyword(str("QARN_Medi").get(), str("Photo").get());
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(u8(photo->localizeKey()), "HelpPhoto");
    // The keyword of a help tag is the whole spec, option and choice with the comma between them.
    EXPECT_EQ(u8(photo->helpTagKeyword()), "QARN_Medi,Photo");
    auto* media = manager->helpTagAttributeFromOptionKeyword(str("QARN_Medi").get());
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(u8(media->localizeKey()), "HelpMedia");
    // The option has a tag of its own, HelpMedia, but it does not stand in for a choice without
    // one.
    EXPECT_EQ(manager->helpTagAttributeFromOptionKeyword(str("QARN_Medi").get(), str("Plain").get()), nullptr);
    // The lookup by the full keyword has to reach the same object as the lookup by option and
    // choice.
    EXPECT_EQ(manager->helpTagAttributeFromHelpTagKeyword(str("QARN_Medi,Photo").get()), photo);
}

TEST(LocalizedString, KeyIncludesItsMarkerAndTheLaterOneWins) {
    // The words before "/" all differ and do not affect the lookup. Two lines share the key
    // "@@Twice", and the last line holds an escaped character.
    auto source = sourceFromText(
        "*QARNLocalizedString x/@@PhotoFine: \"Photo fine\"\n"
        "*QARNLocalizedString y/@@Twice: \"first\"\n"
        "*QARNLocalizedString z/@@Twice: \"second\"\n"
        "*QARNLocalizedString w/@@Esc: \"A<42>C\"\n");
    auto manager = CKAVULCPPDLocalizedStringAttributeManager::initWithPPDFileType(source.get(), nullptr);
    ASSERT_TRUE(manager);
    auto* fine = manager->ppdLocalizedStringAttributeFromLocalizeKey(str("@@PhotoFine").get());
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(u8(fine->localizedString()), "Photo fine");
    // The marker "@@" is part of the key, so the name without it finds nothing.
    EXPECT_EQ(manager->ppdLocalizedStringAttributeFromLocalizeKey(str("PhotoFine").get()), nullptr);
    EXPECT_EQ(u8(manager->ppdLocalizedStringAttributeFromLocalizeKey(str("@@Twice").get())->localizedString()),
              "second");
    // "<42>" is a hexadecimal escape: 0x42 is the letter B, so "A<42>C" becomes "ABC".
    EXPECT_EQ(u8(manager->ppdLocalizedStringAttributeFromLocalizeKey(str("@@Esc").get())->localizedString()), "ABC");
    // The list keeps both "@@Twice" lines although the lookup reaches only the later one, so its
    // count can exceed the number of distinct keys.
    EXPECT_EQ(cf::count(manager->ppdLocalizedStringAttributes()), 4);
}

TEST(LocalizedString, OnlyTheNameOfTheLanguageIsLoaded) {
    // Both lines use the same key, so only the attribute name tells the languages apart. The
    // French literal is split after \xA7 because a hexadecimal escape takes in all the hex digits
    // that follow; the "a" of "ais" would otherwise become part of it.
    const std::string text =
        "*QARNLocalizedString /@@Key: \"plain\"\n"
        "*fr.QARNLocalizedString /@@Key: \"fran\xC3\xA7"
        "ais\"\n";
    auto source = sourceFromText(text);
    // A null language stands for the plain attribute name.
    struct Case {
        const char* language;
        const char* expected;
    } cases[] = {{nullptr, "plain"},
                 {"fr",
                  "fran\xC3\xA7"
                  "ais"},
                 {"de", "<none>"}};
    for (const Case& c : cases) {
        // The trace message needs a real string, so null gets a word of its own.
        SCOPED_TRACE(c.language ? c.language : "none");
        auto language = c.language ? str(c.language) : cf::Ref<CFStringRef>();
        // The language goes in front with a dot: "fr" gives "fr.QARNLocalizedString", and null
        // leaves the name without a prefix.
        EXPECT_EQ(u8(CKAVULCPPDLocalizedStringAttributeManager::attributeNameForLanguage(language.get()).get()),
                  c.language ? std::string(c.language) + ".QARNLocalizedString" : "QARNLocalizedString");
        auto manager = CKAVULCPPDLocalizedStringAttributeManager::initWithPPDFileType(source.get(), language.get());
        // A language without any lines, such as "de", still gets a manager. Finding no strings is
        // not an error.
        ASSERT_TRUE(manager);
        auto* found = manager->ppdLocalizedStringAttributeFromLocalizeKey(str("@@Key").get());
        // For "de" the lookup gives null although a plain string has the same key: there is no
        // fall-back to the plain name.
        EXPECT_EQ(found ? u8(found->localizedString()) : "<none>", c.expected);
    }
}

}  // namespace

namespace {

// The PPD hands its localized strings over value-converted (continuations
// removed, escapes decoded); the kinds of this file load from it as from the
// plug-in.
TEST(LocalisationFromPPD, ThePPDsManagersHoldItsLocalisationLines) {
    // A small PPD with one option, PageSize, followed by one line of each localisation kind. All
    // three refer to the key "@@HelpSize". The string also contains two hexadecimal escapes and a
    // backslash before a line break, which is a continuation.
    const std::string ppd =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: UTF-8\n*PCFileName: \"T.PPD\"\n*Manufacturer: \"Zanvo\"\n*Product: \"(T)\"\n"
        "*ModelName: \"T\"\n*ShortNickName: \"T\"\n*NickName: \"T\"\n*PSVersion: \"(3010.000) 0\"\n"
        "*OpenUI *PageSize/Size: PickOne\n*DefaultPageSize: A4\n*PageSize A4/A4: \"\"\n*CloseUI: *PageSize\n"
        "*QARNHelpTag PageSize/@@HelpSize: \"\"\n"
        "*QARNLocalizedString Help/@@HelpSize: \"Paper <28>size<29> of\\\n the job\"\n"
        "*QARNDynamicLocalize PageSize: \"|@@HelpSize\"\n";
    // The file has to be on disk while the PPD is loaded, so this object must outlive the load
    // below.
    test_plugin::TemporaryFile file(ppd);
    CKAVULCPPDFileTypeContext context;
    // The analyze manager is put into the context before the load, which receives it from there.
    context.attributeAnalyzeManager = cf::make<CKAVULCAttributeAnalyzeManager>();
    auto source = CKAVULCPPDFileType::initWithPPDFilePath(str(file.path().c_str()).get(), context);
    ASSERT_TRUE(source);
    auto* tags = cf::as<CKAVULCPPDHelpTagAttributeManager*>(cf::toCF(source->ppdHelpTagAttributeManager()));
    ASSERT_NE(tags, nullptr);
    // The help tag yields the key only, marker included; the text for it comes from the string
    // manager below.
    EXPECT_EQ(u8(tags->helpTagAttributeFromOptionKeyword(str("PageSize").get())->localizeKey()), "@@HelpSize");
    // This local hides the helper function of the same name for the rest of the test.
    auto* strings =
        cf::as<CKAVULCPPDLocalizedStringAttributeManager*>(cf::toCF(source->ppdLocalizedStringAttributeManager()));
    ASSERT_NE(strings, nullptr);
    // "<28>" and "<29>" decode to the two parentheses. The backslash and the line break vanish
    // while the blank that starts the next line stays, so "of" and "the" are still one blank
    // apart.
    EXPECT_EQ(u8(strings->ppdLocalizedStringAttributeFromLocalizeKey(str("@@HelpSize").get())->localizedString()),
              "Paper (size) of the job");
    auto* captions =
        cf::as<CKAVULCPPDDynamicLocalizeAttributeManager*>(cf::toCF(source->ppdDynamicLocalizeAttributeManager()));
    ASSERT_NE(captions, nullptr);
    // The caption has no choice in its spec, so the lookup by the option alone must find it.
    EXPECT_NE(captions->dynamicLocalizeAttributeFromOptionKeyword(str("PageSize").get()), nullptr);
}

}  // namespace
