// Values and specs built from the delimiters of the rule syntax, in every
// mix: each kind either parses them or refuses the object, never crashes,
// and a refused value leaves only its own kind without a manager.
#include "rules/CKAVULCPPDAvailableWidthAttribute.hpp"
#include "rules/CKAVULCPPDDynamicLocalizeAttributeManager.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttributeManager.hpp"
#include "rules/CKAVULCPPDHelpTagAttributeManager.hpp"
#include "rules/CKAVULCPPDHierarchizedMenuInfoAttributeManager.hpp"
#include "rules/CKAVULCPPDLocalizedStringAttribute.hpp"
#include "rules/PluginTextSource.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using test_plugin::str;

// A string of the rule syntax's delimiters and a few word characters.
std::string randomText(std::mt19937& random, int maxLength) {
    static const char kAlphabet[] = "*|, \n<>A1b_";
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> pick(0, int(sizeof(kAlphabet)) - 2);
    std::string s;
    for (int n = length(random); n > 0; --n) s += kAlphabet[pick(random)];
    return s;
}

// Whatever was made answers its accessors.
void expectReadable(CKAVULCPPDAttribute* object) { EXPECT_NE(object->valueString(), nullptr); }

template <class Kind>
int madeCount(std::mt19937& random, CKAVULCAttributeAnalyzeManager* cache, int rounds) {
    int made = 0;
    for (int i = 0; i < rounds; ++i) {
        auto spec = cf::string(randomText(random, 12));
        auto value = cf::string(randomText(random, 40));
        auto object = CKAVULCPPDAttribute::initWithPPDAttributeName<Kind>(CFSTR("QARNX"), spec.get(), CFSTR("t"),
                                                                          value.get(), cache);
        if (!object) continue;
        ++made;
        expectReadable(object.get());
    }
    return made;
}

TEST(MalformedValues, EveryMixOfDelimitersParsesOrIsRefused) {
    std::mt19937 random(770);
    auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    constexpr int kRounds = 4000;
    // Some of each kind parse and some are refused: the mix reaches both sides.
    const int dynamic = madeCount<CKAVULCPPDDynamicLocalizeAttribute>(random, cache.get(), kRounds);
    const int extend = madeCount<CKAVULCPPDExtendItemInfoAttribute>(random, cache.get(), kRounds);
    const int menus = madeCount<CKAVULCPPDHierarchizedMenuInfoAttribute>(random, cache.get(), kRounds);
    const int widths = madeCount<CKAVULCPPDAvailableWidthAttribute>(random, cache.get(), kRounds);
    for (int made : {dynamic, extend, menus, widths}) {
        EXPECT_GT(made, 0);
        EXPECT_LT(made, kRounds);
    }
    EXPECT_EQ(madeCount<CKAVULCPPDHelpTagAttribute>(random, cache.get(), 200), 200);
    EXPECT_EQ(madeCount<CKAVULCPPDLocalizedStringAttribute>(random, cache.get(), 200), 200);
}

// Brackets that form no escape are ordinary text of a rule value.
TEST(MalformedValues, StrayBracketsStayInTheValue) {
    auto source = test_plugin::sourceFromText(
        "*QARNDynamicLocalize QARN_Medi: \"*ColorModel Gray|a>b\n|Key<41\"\n"
        "*QARNExtendItemInfo QARN_Medi,Photo: \"|<Caption||\"\n");
    ASSERT_TRUE(source);
    auto captions = CKAVULCPPDDynamicLocalizeAttributeManager::initWithPPDFileType(source.get());
    ASSERT_TRUE(captions);
    auto* caption = captions->dynamicLocalizeAttributeFromOptionKeyword(str("QARN_Medi").get());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(test_plugin::u8(caption->valueConditionInfoAtIndex(0)->choice()), "a>b");
    EXPECT_EQ(test_plugin::u8(caption->valueConditionInfoAtIndex(1)->choice()), "Key<41");
    auto extend = CKAVULCPPDExtendItemInfoAttributeManager::initWithPPDFileType(source.get());
    ASSERT_TRUE(extend);
    auto* item = extend->extendItemInfoAttributeForKeyword(str("QARN_Medi").get(), str("Photo").get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(test_plugin::u8(item->valueConditionInfoAtIndex(0)->humanReadableText()), "<Caption");
}

// One refused value among the lines of one name leaves that manager absent
// on the source while every other kind is built.
TEST(MalformedValues, OnlyTheMalformedKindIsAbsentFromTheSource) {
    struct Case {
        const char* name;
        const char* badLine;
        CKAVULCAttributeManagerKind absent;
    } cases[] = {
        {"caption without bar", "*QARNDynamicLocalize Q: \"*A 1\"\n", CKAVULCAttributeManagerKind::DynamicLocalize},
        {"extend item with an empty keyword", "*QARNExtendItemInfo Q,1: \"* 1|||\"\n",
         CKAVULCAttributeManagerKind::ExtendItemInfo},
        {"menu without comma", "*QARNHierarchizedMenuInfo Q/T: \"*A 1\"\n",
         CKAVULCAttributeManagerKind::HierarchizedMenuInfo},
        {"width without space", "*QARNAvailableWidth: \"252\"\n", CKAVULCAttributeManagerKind::AvailableWidth},
        {"cut width with two spaces", "*QARNLFPCutAvailableWidth: \"1  2\"\n",
         CKAVULCAttributeManagerKind::LFPCutPaperAvailableWidth},
    };
    const std::string good =
        "*QARNDynamicLocalize G: \"|K\"\n*QARNExtendItemInfo G,1: \"|||\"\n"
        "*QARNHierarchizedMenuInfo G,1/T: \"\"\n*QARNAvailableWidth: \"1 2\"\n"
        "*QARNLFPCutAvailableWidth: \"1 2\"\n*QARNHelpTag G/H: \"\"\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = test_plugin::sourceFromText(good + c.badLine);
        ASSERT_TRUE(source);
        for (int kind = 0; kind < kCKAVULCAttributeManagerKindCount; ++kind) {
            const auto k = static_cast<CKAVULCAttributeManagerKind>(kind);
            EXPECT_EQ(source->attributeManager(k) == nullptr, k == c.absent) << "kind " << kind;
        }
        EXPECT_NE(source->ppdOptionManager(), nullptr);
    }
}

}  // namespace
