// Extend items: parse of the four fields, the line in force and the keyword
// list, read from plug-in text.
#include "rules/CKAVULCPPDExtendItemInfoAttributeManager.hpp"
#include "rules/CKAVULCPPDHelpTagAttributeManager.hpp"
#include "rules/PluginTextSource.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_plugin::sourceFromText;
using test_plugin::str;
using test_plugin::strings;
using test_plugin::u8;

// Null comes back in two cases, when the text gives no source and when the manager refuses an
// item, so callers assert on the manager before they use it. The local source reference ends with
// the return, so the manager must work without the caller holding the source.
cf::Ref<CKAVULCPPDExtendItemInfoAttributeManager*> managerOf(const std::string& text) {
    auto source = sourceFromText(text);
    if (!source) return nullptr;
    return CKAVULCPPDExtendItemInfoAttributeManager::initWithPPDFileType(source.get());
}

// Builds a setting of one option: the key is the option keyword, the value its chosen choice. Both
// strings are temporaries that end with the statement, so the dictionary has to keep its own
// references to them.
cf::Ref<CFMutableDictionaryRef> setting(const char* keyword, const char* choice) {
    auto d = cf::mutableDictionary();
    CFDictionarySetValue(d.get(), str(keyword).get(), str(choice).get());
    return d;
}

TEST(ExtendItem, FourFieldsGiveConditionsTextSetValuesAndLinks) {
    // The quoted value splits at "|" into four fields: condition "*ColorModel Color", text
    // "PhotoColorCaption", set value "*QARN_Qual High" and link "*QARN_Bdls 1".
    auto manager = managerOf(
        "*QARNExtendItemInfo QARN_Medi,Photo: \"*ColorModel Color|PhotoColorCaption|*QARN_Qual High|*QARN_Bdls 1\"\n");
    ASSERT_TRUE(manager);
    auto* item = manager->extendItemInfoAttributeForKeyword(str("QARN_Medi").get(), str("Photo").get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(u8(item->keyword()), "QARN_Medi");
    EXPECT_EQ(u8(item->choice()), "Photo");
    // True because the line carries a text; in the next test both lines leave that field empty and
    // the answer is false.
    EXPECT_TRUE(item->isDynamicLocalize());
    ASSERT_EQ(item->valueConditionInfoCount(), 1u);
    auto* record = item->valueConditionInfoAtIndex(0);
    EXPECT_EQ(strings(record->conditionOptions()), (std::vector<std::string>{"ColorModel"}));
    EXPECT_EQ(strings(record->conditionChoices()), (std::vector<std::string>{"Color"}));
    EXPECT_EQ(u8(record->humanReadableText()), "PhotoColorCaption");
    // Only the third field feeds the dictionary. QARN_Bdls stands in the fourth, so it shows up
    // among the links below but not here.
    EXPECT_EQ(cf::count(record->setValueDictionary()), 1);
    EXPECT_EQ(u8(cf::get<CFStringRef>(record->setValueDictionary(), str("QARN_Qual").get())), "High");
    // The links join both fields, third before fourth, so a set value is also a link. Keywords and
    // choices run in parallel by index: QARN_Qual goes with High, QARN_Bdls with 1.
    EXPECT_EQ(strings(record->linkToKeywords()), (std::vector<std::string>{"QARN_Qual", "QARN_Bdls"}));
    EXPECT_EQ(strings(record->linkToChoices()), (std::vector<std::string>{"High", "1"}));
    EXPECT_EQ(record->linkToItemCount(), 2);
}

TEST(ExtendItem, LineInForceFollowsTheSetting) {
    // The first line needs ColorModel Color; the second has an empty condition field and so holds
    // in any setting.
    auto manager = managerOf(
        "*QARNExtendItemInfo QARN_Medi,Photo: \"*ColorModel Color||*QARN_Qual High|\n"
        "|||*PhotoFine\"\n");
    ASSERT_TRUE(manager);
    auto* item = manager->extendItemInfoAttributeForKeyword(str("QARN_Medi").get(), str("Photo").get());
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isDynamicLocalize());
    ASSERT_EQ(item->valueConditionInfoCount(), 2u);
    auto* first = item->valueConditionInfoAtIndex(0);
    auto* second = item->valueConditionInfoAtIndex(1);
    EXPECT_EQ(u8(first->humanReadableText()), "");
    EXPECT_EQ(cf::count(first->setValueDictionary()), 1);
    EXPECT_EQ(first->linkToItemCount(), 1);
    // "*PhotoFine" is in the fourth field and has no choice: it makes a link that counts as a
    // preset, and sets no value.
    EXPECT_EQ(cf::count(second->setValueDictionary()), 0);
    ASSERT_EQ(second->linkToItemCount(), 1);
    EXPECT_EQ(u8(second->linkToKeywordAtIndex(0)), "PhotoFine");
    EXPECT_TRUE(second->isLinkToPresetAtIndex(0));

    struct Case {
        const char* colorModel;
        int expectedLine;
    } cases[] = {{"Gray", 1}, {"Color", 0}};
    // With Gray the first line fails and the second takes over. With Color both lines hold, and
    // the earlier one must win.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorModel);
        auto inForce = manager->extendValueConditionInfoForKeyword(str("QARN_Medi").get(), str("Photo").get(),
                                                                   setting("ColorModel", c.colorModel).get());
        // Compares pointers, so the lookup has to hand out the item's own record and not an equal
        // copy.
        EXPECT_EQ(inForce, item->valueConditionInfoAtIndex(std::uint32_t(c.expectedLine)));
    }
    // The manager has an item for Photo only. Another choice of the same option gets null, not
    // Photo's lines.
    EXPECT_EQ(manager->extendValueConditionInfoForKeyword(str("QARN_Medi").get(), str("Plain").get(),
                                                          setting("ColorModel", "Gray").get()),
              nullptr);
}

TEST(ExtendItem, NoLineInForceWhenNoneHolds) {
    // The comma with nothing after it gives an empty choice, which is a valid item. Without the
    // comma the item would be malformed.
    auto manager = managerOf("*QARNExtendItemInfo QARN_Medi,: \"*ColorModel Color|T||\"\n");
    ASSERT_TRUE(manager);
    auto* item = manager->extendItemInfoAttributeForKeyword(str("QARN_Medi").get(), str("").get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(u8(item->choice()), "");
    // The item exists, but its only line needs Color and there is no unconditional line to fall
    // back on, so Gray yields null.
    EXPECT_EQ(manager->extendValueConditionInfoForKeyword(str("QARN_Medi").get(), str("").get(),
                                                          setting("ColorModel", "Gray").get()),
              nullptr);
}

TEST(ExtendItem, KeywordListHoldsEachOptionOnceAndIgnoresRunTimeItems) {
    auto source = sourceFromText(
        "*QARNExtendItemInfo QARN_Medi,Photo: \"|||\"\n"
        "*QARNExtendItemInfo QARN_Qual,High: \"|||\"\n"
        "*QARNExtendItemInfo QARN_Medi,Plain: \"|||\"\n");
    auto manager = CKAVULCPPDExtendItemInfoAttributeManager::initWithPPDFileType(source.get());
    ASSERT_TRUE(manager);
    // QARN_Medi has two items, yet it is listed once, at the place where it first appears.
    EXPECT_EQ(strings(manager->ppdAttributeKeywords()), (std::vector<std::string>{"QARN_Medi", "QARN_Qual"}));
    EXPECT_TRUE(manager->isContainsKeyword(str("QARN_Qual").get()));
    EXPECT_FALSE(manager->isContainsKeyword(str("Duplex").get()));

    auto lines = cf::mutableArray();
    CFArrayAppendValue(lines.get(), str("*QARNExtendItemInfo Duplex,None/x:\"|||\"").get());
    // An empty source serves only to parse the extra line. The result comes back in "added",
    // grouped by attribute name, and goes to a manager built from a different source.
    auto parsed = sourceFromText("");
    cf::Ref<CFMutableDictionaryRef> added;
    ASSERT_EQ(parsed->addMachinePluginAttributes(lines.get(), &added), kNoErr);
    ASSERT_EQ(manager->addAttributes(cf::get<CFArrayRef>(added.get(), str("QARNExtendItemInfo").get()),
                                     CKAVULCPPDExtendItemInfoAttributeManager::attributeClass(),
                                     source->attributeAnalyzeManager()),
              kNoErr);
    EXPECT_NE(manager->extendItemInfoAttributeForKeyword(str("Duplex").get(), str("None").get()), nullptr);
    // The added item is found by lookup, but the keyword list stays as it was at loading. A false
    // answer here therefore does not prove that no item exists for the keyword.
    EXPECT_FALSE(manager->isContainsKeyword(str("Duplex").get()));
}

TEST(ExtendItem, MalformedValuesLeaveNoManager) {
    // In order: no choice, a second comma, three fields, five fields, and a link whose "*" is
    // followed by a blank instead of a keyword.
    const char* malformed[] = {
        "*QARNExtendItemInfo QARN_Medi: \"|||\"\n",
        "*QARNExtendItemInfo QARN_Medi,Photo,Glossy: \"|||\"\n",
        "*QARNExtendItemInfo QARN_Medi,Photo: \"*ColorModel Color|Text|*QARN_Qual High\"\n",
        "*QARNExtendItemInfo QARN_Medi,Photo: \"*ColorModel Color|Text|*QARN_Qual High|*QARN_Bdls 1|*Duplex None\"\n",
        "*QARNExtendItemInfo QARN_Medi,Photo: \"|||* Bad 1\"\n",
    };
    for (const char* line : malformed) {
        SCOPED_TRACE(line);
        // Each bad line follows a well-formed item and precedes a help tag. This shows that one
        // bad item costs the whole kind, A,1 included, while another kind from the same source
        // still loads.
        auto source =
            sourceFromText(std::string("*QARNExtendItemInfo A,1: \"|||\"\n") + line + "*QARNHelpTag A/HelpA: \"\"\n");
        ASSERT_TRUE(source);
        EXPECT_FALSE(CKAVULCPPDExtendItemInfoAttributeManager::initWithPPDFileType(source.get()));
        EXPECT_TRUE(CKAVULCPPDHelpTagAttributeManager::initWithPPDFileType(source.get()));
    }
}

TEST(ExtendItem, EmptyLinesAreSkipped) {
    // Split at its line breaks the value gives five pieces, three of them empty: after the opening
    // quote, between the two lines and before the closing quote. Only two records may result.
    auto manager = managerOf("*QARNExtendItemInfo A,1: \"\n|T1||\n\n|T2||\n\"\n");
    ASSERT_TRUE(manager);
    auto* item = manager->extendItemInfoAttributeForKeyword(str("A").get(), str("1").get());
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->valueConditionInfoCount(), 2u);
    EXPECT_EQ(u8(item->valueConditionInfoAtIndex(1)->humanReadableText()), "T2");
}

// Lines of blanks alone, indented lines and a closing quote on an indented
// line of its own are layout.
TEST(ExtendItem, BlankAndIndentedLinesAreLayout) {
    auto manager =
        managerOf("*QARNExtendItemInfo A,1: \"  *ColorModel Color|T1||\n   \n\t|T2|| *Ink Black\n  \"\n");
    ASSERT_TRUE(manager);
    auto* item = manager->extendItemInfoAttributeForKeyword(str("A").get(), str("1").get());
    ASSERT_NE(item, nullptr);
    // Of the four pieces two hold nothing but blanks, so two records remain.
    ASSERT_EQ(item->valueConditionInfoCount(), 2u);
    // The option name must come out without the two blanks that indent its line.
    EXPECT_EQ(strings(item->valueConditionInfoAtIndex(0)->conditionOptions()),
              (std::vector<std::string>{"ColorModel"}));
    EXPECT_EQ(u8(item->valueConditionInfoAtIndex(0)->humanReadableText()), "T1");
    EXPECT_EQ(u8(item->valueConditionInfoAtIndex(1)->humanReadableText()), "T2");
}

}  // namespace
