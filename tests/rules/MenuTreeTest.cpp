// Hierarchical menus: the attribute's sub-items and the menu tree built with
// a localisation double.
#include "ppd/PluginSourceTestSupport.hpp"
#include "rules/CKAVULCPPDHierarchizedMenuInfoAttributeManager.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using test_plugin::sourceFromText;
using test_plugin::str;
using test_plugin::u8;

// Titles resolve to "T(key)"; captions are "C(keyword=choice)" except for the
// pairs listed as without caption or as failing.
class LocalizeDouble : public CKAVULCLocalizeService {
public:
    // An empty reference stands for a title that cannot be had. The menu builder has to treat it
    // as a failure of the whole request.
    cf::Ref<CFStringRef> updateLocalizeString(CFStringRef string) override {
        if (failingTitles.count(u8(string))) return nullptr;
        return cf::string("T(" + u8(string) + ")");
    }
    // There are three outcomes: an error status, success with a caption, and success with the
    // caption left untouched. The last two differ only in what the caller finds in its reference.
    OSStatus localizeControlCaptionString(CFStringRef keyword, CFStringRef choice, CFDictionaryRef conditionOptions,
                                          cf::Ref<CFStringRef>* caption) override {
        // The menu builder is expected to ask without condition options; a call that passes a
        // dictionary fails the running test.
        EXPECT_EQ(conditionOptions, nullptr);
        const std::string pair = u8(keyword) + "=" + u8(choice);
        // Counted before the failure check, so that requests which end in an error also count
        // towards the limit in the cycle test.
        ++captionRequests;
        if (failingCaptions.count(pair)) return -108;
        if (!withoutCaption.count(pair)) *caption = cf::string("C(" + pair + ")");
        return kNoErr;
    }
    // Titles are listed by their localisation key, such as PhotoMenuTitle, and captions by the
    // pair written as "QARN_Medi=Plain".
    std::set<std::string> failingTitles, failingCaptions, withoutCaption;
    int captionRequests = 0;
};

// Answers an empty reference both when the text gives no source and when the manager is refused.
// The local reference to the source ends on return, so the tests work with the manager alone.
cf::Ref<CKAVULCPPDHierarchizedMenuInfoAttributeManager*> managerOf(const std::string& text) {
    auto source = sourceFromText(text);
    if (!source) return nullptr;
    return CKAVULCPPDHierarchizedMenuInfoAttributeManager::initWithPPDFileType(source.get());
}

// The part before the slash names the option and choice that own the menu, and the part after it
// is the title key. The first menu lists MediaGroup Photo, which is itself the menu of the second
// line, and Plain, which has no menu and so becomes a leaf.
const char kMediaMenus[] =
    "*QARNHierarchizedMenuInfo QARN_Medi,0/MediaMenuTitle: \"*MediaGroup Photo *QARN_Medi Plain\"\n"
    "*QARNHierarchizedMenuInfo MediaGroup,Photo/PhotoMenuTitle: \"*QARN_Medi Glossy *QARN_Medi Matte\"\n";

TEST(HierarchizedMenu, AttributeListsItsSubItems) {
    auto manager = managerOf(kMediaMenus);
    ASSERT_TRUE(manager);
    auto* menu = manager->hierarchizedMenuInfoAttributeForKeyword(str("MediaGroup").get(), str("Photo").get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(u8(menu->menuInfoOption()), "MediaGroup");
    EXPECT_EQ(u8(menu->menuInfoChoice()), "Photo");
    EXPECT_EQ(u8(menu->menuInfoLocalizeKeyword()), "PhotoMenuTitle");
    // The array is held in a local reference because the dictionary read from it below is only
    // borrowed.
    auto items = menu->menuItems();
    ASSERT_EQ(cf::count(items.get()), 2);
    auto* second = cf::at<CFDictionaryRef>(items.get(), 1);
    EXPECT_EQ(u8(cf::get<CFStringRef>(second, str("DataID").get())), "QARN_Medi");
    EXPECT_EQ(u8(cf::get<CFStringRef>(second, str("DataValue").get())), "Matte");
}

// An item whose keyword and choice match a menu line becomes a node with that menu's title and its
// own sub-items; any other item is a leaf with a caption. The rendering reads
// keyword/choice[title]{sub-items}, with the items in the order of the value.
TEST(HierarchizedMenu, TreeOfTheWorkedExample) {
    auto manager = managerOf(kMediaMenus);
    ASSERT_TRUE(manager);
    LocalizeDouble localize;
    auto tree = manager->hierarchizedMenuInfoForKeyword(str("QARN_Medi").get(), str("0").get(), &localize);
    EXPECT_EQ(test_plugin::renderMenu(tree.get()),
              "QARN_Medi/0[T(MediaMenuTitle)]{"
              "MediaGroup/Photo[T(PhotoMenuTitle)]{QARN_Medi/Glossy[C(QARN_Medi=Glossy)],"
              "QARN_Medi/Matte[C(QARN_Medi=Matte)]},"
              "QARN_Medi/Plain[C(QARN_Medi=Plain)]}");
}

// In the second case there is no text at all: the manager is still built, and the requested pair
// itself becomes a single leaf. In the third, "*MediaGroup" without a choice matches the menu
// whose spec ends in a bare comma. The last shows that a line break separates items just as a
// space does.
TEST(HierarchizedMenu, NodeShapes) {
    struct Case {
        const char* name;
        const char* text;
        const char* keyword;
        const char* choice;
        const char* expected;
    } cases[] = {
        {"empty menu value: title, no sub-items", "*QARNHierarchizedMenuInfo A,1/TitleA: \"\"\n", "A", "1",
         "A/1[T(TitleA)]"},
        {"leaf without caption", "", "Nothing", "X", "Nothing/X"},
        {"sub-item without choice",
         "*QARNHierarchizedMenuInfo A,1/TitleA: \"*MediaGroup\"\n"
         "*QARNHierarchizedMenuInfo MediaGroup,/TitleG: \"\"\n",
         "A", "1", "A/1[T(TitleA)]{MediaGroup/[T(TitleG)]}"},
        {"sub-items one per line", "*QARNHierarchizedMenuInfo A,1/TitleA: \"*B 1\n*C 2\"\n", "A", "1",
         "A/1[T(TitleA)]{B/1[C(B=1)],C/2[C(C=2)]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto manager = managerOf(c.text);
        ASSERT_TRUE(manager);
        LocalizeDouble localize;
        // Set for every case, but only the leaf case asks for this pair, so the others keep their
        // captions.
        localize.withoutCaption = {"Nothing=X"};
        auto tree = manager->hierarchizedMenuInfoForKeyword(str(c.keyword).get(), str(c.choice).get(), &localize);
        EXPECT_EQ(test_plugin::renderMenu(tree.get()), c.expected);
    }
}

// Any failure anywhere answers none, never a partial tree.
TEST(HierarchizedMenu, FailingMenuTitleAnswersNone) {
    auto manager = managerOf(kMediaMenus);
    ASSERT_TRUE(manager);
    LocalizeDouble localize;
    // The failing title belongs to the inner menu, not to the requested one, so the failure has to
    // travel up through the parent.
    localize.failingTitles = {"PhotoMenuTitle"};
    EXPECT_FALSE(manager->hierarchizedMenuInfoForKeyword(str("QARN_Medi").get(), str("0").get(), &localize));
}

// A leaf's caption is its title only when there is one: an item whose
// caption cannot be had (a root choice "0" that the option lacks) stays in
// the tree without a title.
TEST(HierarchizedMenu, LeafWithoutCaptionHasNoTitle) {
    auto manager = managerOf(kMediaMenus);
    ASSERT_TRUE(manager);
    LocalizeDouble localize;
    // Unlike a failed title, a failed caption does not end the request. Plain is a leaf inside the
    // tree, and QARN_Quality=0 is a leaf that is the whole tree.
    localize.failingCaptions = {"QARN_Medi=Plain", "QARN_Quality=0"};
    cf::Ref<CFMutableDictionaryRef> tree;
    ASSERT_EQ(manager->hierarchizedMenuInfoForKeyword(str("QARN_Medi").get(), str("0").get(), &localize, &tree),
              kNoErr);
    EXPECT_EQ(test_plugin::renderMenu(tree.get()),
              "QARN_Medi/0[T(MediaMenuTitle)]{"
              "MediaGroup/Photo[T(PhotoMenuTitle)]{QARN_Medi/Glossy[C(QARN_Medi=Glossy)],"
              "QARN_Medi/Matte[C(QARN_Medi=Matte)]},"
              "QARN_Medi/Plain}");
    // No menu line has this keyword, so the root is treated as a leaf. The status is still kNoErr,
    // and the reference now holds the new tree in place of the first.
    ASSERT_EQ(manager->hierarchizedMenuInfoForKeyword(str("QARN_Quality").get(), str("0").get(), &localize, &tree),
              kNoErr);
    EXPECT_EQ(test_plugin::renderMenu(tree.get()), "QARN_Quality/0");
}

// Menus that lead back above themselves would never end: the request fails
// with -50 after a bounded walk.
TEST(HierarchizedMenu, CyclicMenusFailWithParamErr) {
    // The cycles are of three shapes: two menus naming each other, a menu naming itself, and a
    // loop between B and C that never returns to the requested A. The last would escape a check
    // that only compares items with the root.
    const char* cyclic[] = {
        "*QARNHierarchizedMenuInfo A,1/TA: \"*B 2\"\n*QARNHierarchizedMenuInfo B,2/TB: \"*A 1\"\n",
        "*QARNHierarchizedMenuInfo A,1/TA: \"*A 1\"\n",
        ("*QARNHierarchizedMenuInfo A,1/TA: \"*X 1 *B 2 *Y 1\"\n"
         "*QARNHierarchizedMenuInfo B,2/TB: \"*C 3\"\n*QARNHierarchizedMenuInfo C,3/TC: \"*B 2\"\n"),
    };
    for (const char* text : cyclic) {
        SCOPED_TRACE(text);
        auto manager = managerOf(text);
        ASSERT_TRUE(manager);
        LocalizeDouble localize;
        cf::Ref<CFMutableDictionaryRef> tree;
        EXPECT_EQ(manager->hierarchizedMenuInfoForKeyword(str("A").get(), str("1").get(), &localize, &tree), kParamErr);
        // The caller's reference must stay empty, so no half-built tree gets out along with the
        // error.
        EXPECT_FALSE(tree);
        // Leaves beside a cycle could be asked for again on every turn. The limit ties the caption
        // requests to the permitted depth, which shows that the walk stops early and not merely at
        // some point.
        EXPECT_LE(localize.captionRequests, CKAVULCPPDHierarchizedMenuInfoAttributeManager::kMaximumMenuDepth + 2);
    }
}

// A menu that shares sub-menus without a cycle is a tree of copies; one that
// doubles at every level is stopped by the node bound.
TEST(HierarchizedMenu, SharedSubMenusAreBuiltAndRunawayGrowthIsBounded) {
    // S 1 is named twice by the same parent. That is repetition, not a cycle, so both copies must
    // appear, each with its own leaf.
    auto shared = managerOf(
        "*QARNHierarchizedMenuInfo A,1/TA: \"*S 1 *S 1\"\n"
        "*QARNHierarchizedMenuInfo S,1/TS: \"*L 1\"\n");
    ASSERT_TRUE(shared);
    LocalizeDouble localize;
    EXPECT_EQ(test_plugin::renderMenu(
                  shared->hierarchizedMenuInfoForKeyword(str("A").get(), str("1").get(), &localize).get()),
              "A/1[T(TA)]{S/1[T(TS)]{L/1[C(L=1)]},S/1[T(TS)]{L/1[C(L=1)]}}");

    std::string doubling;
    // Each level names the next one twice, so level k would have 2^k nodes, and the 40 levels
    // would end in 2^40 leaves, about a million million. No menu leads back to itself, so a check
    // for cycles alone would not stop this.
    for (int level = 0; level < 40; ++level) {
        doubling += "*QARNHierarchizedMenuInfo L" + std::to_string(level) + ",1/T: \"*L" + std::to_string(level + 1) +
                    " 1 *L" + std::to_string(level + 1) + " 1\"\n";
    }
    auto runaway = managerOf(doubling);
    // The manager is built without trouble from its 40 lines; the growth comes only when a tree is
    // requested.
    ASSERT_TRUE(runaway);
    cf::Ref<CFMutableDictionaryRef> tree;
    EXPECT_EQ(runaway->hierarchizedMenuInfoForKeyword(str("L0").get(), str("1").get(), &localize, &tree), kParamErr);
}

TEST(HierarchizedMenu, MalformedSpecsLeaveNoManager) {
    const char* malformed[] = {
        "*QARNHierarchizedMenuInfo A/T: \"*B 1\"\n",
        "*QARNHierarchizedMenuInfo A,1,2/T: \"*B 1\"\n",
        "*QARNHierarchizedMenuInfo A,1/T: \"* B 1\"\n",
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        // The source is made here and not through managerOf, whose empty answer would not tell a
        // refused manager from a text that gave no source.
        auto source = sourceFromText(text);
        ASSERT_TRUE(source);
        EXPECT_FALSE(CKAVULCPPDHierarchizedMenuInfoAttributeManager::initWithPPDFileType(source.get()));
    }
}

}  // namespace
