// The option model over libcups records: groups, options, choices, the
// option manager, page sizes and UI constraints, on the sample PPD and on
// small inline PPDs that each show one case.
#include "PPDTestSupport.hpp"

#include "ppd/CKAVULCPPDGroup.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "ppd/CKAVULCPPDPageSizeManager.hpp"
#include "ppd/CKAVULCPPDUIConstraintManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace ppdtest;

namespace {

// Keeps the order of the list, so that tests can compare order as well as content.
std::vector<std::string> keywords(const CKAVULCPPDOptionManager::OptionList& options) {
    std::vector<std::string> out;
    for (const auto& o : options) out.push_back(utf8(o->keyword()));
    return out;
}

// GoogleTest builds a new fixture for each test, so every test opens its own copy of the model and
// marks set in one cannot reach another. The fatal assertion in SetUp keeps the test body from
// running on an empty reference.
class SamplePPD : public ::testing::Test {
protected:
    void SetUp() override {
        ppd = openByPath(samplePPDPath());
        ASSERT_TRUE(ppd) << "the sample PPD does not open";
    }
    // Tests take plain pointers to managers and options out of this object, so the reference is
    // held as a member until the test ends.
    cf::Ref<CKAVULCPPDFileType*> ppd;
};

}  // namespace

TEST_F(SamplePPD, GroupsHoldTheirOptions) {
    ASSERT_EQ(ppd->groupCount(), 3);
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> options;
    for (std::int32_t i = 0; i < ppd->groupCount(); ++i) {
        // Declared inside the loop so that each call fills an empty reference, and a call that
        // wrote nothing would be caught by the check below instead of showing the previous group.
        cf::Ref<CKAVULCPPDGroup*> group;
        ASSERT_EQ(ppd->groupDataAtIndex(std::uint32_t(i), &group), kNoErr);
        ASSERT_TRUE(group);
        names.push_back(utf8(group->groupName()));
        options.push_back(keywords(group->recursivelyOptions()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"General", "QARN_Quality", "InstallableOptions"}));
    // This is the order in which the group holds its options. It differs from the sorted list of
    // the option manager, where QARN_FdSo comes before QARN_OPapInfo.
    EXPECT_EQ(options[0], (std::vector<std::string>{"PageSize", "PageRegion", "QARN_PSrc", "QARN_Size", "QARN_RoWd",
                                                    "QARN_OPapInfo", "QARN_FdSo", "QARN_Medi", "QARN_DSPr"}));
    // libcups folds the PPD's subgroup into its group, in file order.
    EXPECT_EQ(options[1], (std::vector<std::string>{"QARN_PrintQuality", "QARN_ColorMode", "QARNProfileSpec"}));
    cf::Ref<CKAVULCPPDGroup*> out;
    // Three groups have the indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(ppd->groupDataAtIndex(3, &out), kParamErr);
    // Read as a signed number, 0xFFFFFFFF would be -1 and would pass a plain "less than the count"
    // test. The call has to refuse it all the same, and here without an out parameter to write to.
    EXPECT_EQ(ppd->groupDataAtIndex(0xFFFFFFFFu, nullptr), kParamErr);
    // A null out parameter is allowed with a valid index: the call then only reports whether the
    // group exists.
    EXPECT_EQ(ppd->groupDataAtIndex(0, nullptr), kNoErr);
}

TEST_F(SamplePPD, OptionManagerListsOptionsInOrderAndTheInstallableOnes) {
    CKAVULCPPDOptionManager* manager = ppd->ppdOptionManager();
    ASSERT_NE(manager, nullptr);
    // Sorting runs across the groups: the installable options come first here, although their
    // group is the last one in the file.
    EXPECT_EQ(keywords(manager->sortedPPDOptions()),
              (std::vector<std::string>{"QARN_DuplexUnit", "QARN_RollUnit", "QARN_PrnInSet", "PageSize", "PageRegion",
                                        "QARN_PSrc", "QARN_Size", "QARN_RoWd", "QARN_FdSo", "QARN_OPapInfo",
                                        "QARN_Medi", "QARN_DSPr", "QARN_ColorMode", "QARN_PrintQuality",
                                        "QARNProfileSpec"}));
    EXPECT_EQ(strings(manager->installableOptions()), (std::vector<std::string>{"QARN_DuplexUnit", "QARN_RollUnit", "QARN_PrnInSet"}));
    // Nine options in the first group, three in the second and three installable ones make 15, so
    // the keys cover the installable options too.
    EXPECT_EQ(strings(manager->ppdOptionKeys()).size(), 15u);
    // The lists are made once and handed out as they are.
    EXPECT_EQ(&manager->sortedPPDOptions(), &manager->sortedPPDOptions());
    // Both sides are array references, so this compares the identity of the arrays and not their
    // contents.
    EXPECT_EQ(manager->ppdOptionKeys(), manager->ppdOptionKeys());

    // The file object offers the same list through an out parameter and an error code; both ways
    // have to agree.
    cf::Ref<CFArrayRef> installable;
    EXPECT_EQ(ppd->installableOptions(&installable), kNoErr);
    EXPECT_EQ(strings(installable.get()), (std::vector<std::string>{"QARN_DuplexUnit", "QARN_RollUnit", "QARN_PrnInSet"}));
}

TEST_F(SamplePPD, OptionsAnswerRecordValuesWithoutALanguage) {
    CKAVULCPPDOption* media = ppd->ppdOptionManager()->ppdOptionForKeyword(str("QARN_Medi").get());
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(utf8(media->humanReadableTitle()), "Media Type");
    // The default is the choice's name in the PPD, "1", and not its readable text. Lookups by
    // choice take the same kind of name, as with "2" below.
    EXPECT_EQ(utf8(media->defaultChoice()), "1");
    EXPECT_DOUBLE_EQ(media->order(), 30.0);
    EXPECT_EQ(media->choicesCount(), 4);
    CKAVULCPPDChoice* glossy = media->ppdChoiceForChoice(str("2").get());
    ASSERT_NE(glossy, nullptr);
    EXPECT_EQ(utf8(glossy->humanReadableText()), "Glossy Photo Paper");
    EXPECT_EQ(utf8(glossy->keyword()), "QARN_Medi");
    // A choice without code answers with an empty string.
    EXPECT_EQ(utf8(glossy->code()), "");
    // After opening nothing is marked.
    EXPECT_EQ(media->markedChoice(), nullptr);
    EXPECT_EQ(ppd->ppdOptionManager()->ppdOptionForKeyword(str("NoSuchOption").get()), nullptr);
    // A null keyword is answered like an unknown one, with a null pointer.
    EXPECT_EQ(ppd->ppdOptionManager()->ppdOptionForKeyword(nullptr), nullptr);
}

// The paper logic splits a driver paper name "QARN_" size "_" source into
// exactly three parts and looks both ids up among the options' choices.
TEST_F(SamplePPD, DriverPaperNamesNameOfferedSizeAndSourceIds) {
    CKAVULCPPDOptionManager* options = ppd->ppdOptionManager();
    auto choicesOf = [&](const char* keyword) {
        std::vector<std::string> out;
        CKAVULCPPDOption* option = options->ppdOptionForKeyword(str(keyword).get());
        // An unknown option leaves the list empty, so the comparisons below fail with a readable
        // message instead of following a null pointer.
        if (option != nullptr)
            for (const auto& c : option->choices()) out.push_back(utf8(c->choice()));
        return out;
    };
    const std::vector<std::string> sizeIds = choicesOf("QARN_Size");
    const std::vector<std::string> sourceIds = choicesOf("QARN_PSrc");
    EXPECT_EQ(sizeIds, (std::vector<std::string>{"1", "4", "5", "7", "104", "120", "-1"}));
    EXPECT_EQ(sourceIds, (std::vector<std::string>{"1", "2", "21", "48"}));
    int driverNames = 0;
    for (const std::string& name : strings(ppd->ppdPageSizeManager()->ppdPageSizeNames())) {
        // Of the twelve page sizes in the sample, five do not follow the driver's naming, among
        // them "A4", "A4.Borderless" and "Custom"; they have no ids to split out.
        if (name.rfind("QARN_", 0) != 0) continue;
        SCOPED_TRACE(name);
        ++driverNames;
        // For "QARN_4_1" the first underscore is at 4 and the last at 6, which gives size "4" and
        // source "1". With a single underscore both positions would be equal and there would be no
        // source part, hence the fatal check.
        const std::size_t first = name.find('_');
        const std::size_t last = name.rfind('_');
        ASSERT_NE(first, last);
        const std::string size = name.substr(first + 1, last - first - 1);
        // The size is everything between the first and the last underscore, so a fourth part would
        // show up as an underscore left inside it.
        EXPECT_EQ(size.find('_'), std::string::npos) << "exactly three parts";
        EXPECT_NE(std::find(sizeIds.begin(), sizeIds.end(), size), sizeIds.end());
        EXPECT_NE(std::find(sourceIds.begin(), sourceIds.end(), name.substr(last + 1)), sourceIds.end());
    }
    // Without this count the test would pass even if no name had the prefix and the loop had
    // checked nothing.
    EXPECT_EQ(driverNames, 7);
}

TEST_F(SamplePPD, PageSizesCarryOriginNormalisedRectangles) {
    CKAVULCPPDPageSizeManager* sizes = ppd->ppdPageSizeManager();
    ASSERT_NE(sizes, nullptr);
    std::vector<std::string> names = strings(sizes->ppdPageSizeNames());
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names.front(), "A4");
    EXPECT_EQ(names[1], "A4.Borderless");
    EXPECT_EQ(names.back(), "Custom");
    CKAVULCPPDPageSize* rear = sizes->ppdPageSizeForPageSize(str("QARN_4_1").get());
    ASSERT_NE(rear, nullptr);
    // The origin is the top left corner of the printable area, with y growing downwards, so the
    // paper starts at minus the margins. The paper is 586.5 + 8.5 = 595 wide and 833.5 + 8.5 = 842
    // long.
    PMRect paper = rear->paperSize()->standardizedPaperRect();
    PMRect page = rear->paperSize()->standardizedPageRect();
    EXPECT_DOUBLE_EQ(paper.top, -8.5);
    EXPECT_DOUBLE_EQ(paper.left, -8.5);
    EXPECT_DOUBLE_EQ(paper.bottom, 833.5);
    EXPECT_DOUBLE_EQ(paper.right, 586.5);
    EXPECT_DOUBLE_EQ(page.top, 0.0);
    EXPECT_DOUBLE_EQ(page.left, 0.0);
    EXPECT_DOUBLE_EQ(page.bottom, 819.5);
    EXPECT_DOUBLE_EQ(page.right, 578.0);
    // The bottom margin is the distance between the two lower edges: 833.5 - 819.5 = 14.
    EXPECT_DOUBLE_EQ(rear->paperSize()->bottomMargin(), 14.0);
    CKAVULCPPDPageSize* borderless = sizes->ppdPageSizeForPageSize(str("A4.Borderless").get());
    ASSERT_NE(borderless, nullptr);
    EXPECT_DOUBLE_EQ(borderless->paperSize()->leftMargin(), 0.0);
    EXPECT_DOUBLE_EQ(borderless->paperSize()->topMargin(), 0.0);
    // As with the options, no page size is marked after opening.
    EXPECT_EQ(sizes->markedPPDPageSize(), nullptr);
    EXPECT_EQ(sizes->ppdPageSizeForPageSize(str("B5").get()), nullptr);
}

TEST_F(SamplePPD, ConstraintsAreListedByTheConstrainedKeyword) {
    CKAVULCPPDUIConstraintManager* constraints = ppd->ppdUIConstraintManager();
    ASSERT_NE(constraints, nullptr);
    EXPECT_EQ(constraints->ppdUIConstraints().size(), 14u);
    // Each constraint on a keyword as "condition option, choice -> forbidden choice".
    const auto sides = [&](const char* keyword) {
        std::vector<std::string> out;
        const auto* list = constraints->ppdUIConstraintsToKeyword(str(keyword).get());
        // The lookup returns null for a keyword that no constraint names as its constrained side;
        // the helper turns that into an empty list.
        if (!list) return out;
        for (const auto& c : *list)
            out.push_back(utf8(c->option1()) + " " + utf8(c->choice1()) + " -> " + utf8(c->constraintChoice()));
        return out;
    };
    // The list keeps several conditions against the same choice as separate entries: any one of
    // these three is enough to forbid "On".
    EXPECT_EQ(sides("QARN_DSPr"), (std::vector<std::string>{"QARN_Medi 20 -> On", "QARN_DuplexUnit False -> On",
                                                            "QARN_PSrc 48 -> On"}));
    EXPECT_EQ(constraints->ppdUIConstraintsToKeyword(str("QARN_Medi").get())->size(), 3u);
    EXPECT_EQ(constraints->ppdUIConstraintsToKeyword(str("QARN_PrintQuality").get())->size(), 2u);
    // The roll size needs the roll unit, under both page keywords and both ways.
    EXPECT_EQ(sides("PageSize"), (std::vector<std::string>{"QARN_RollUnit False -> QARN_120_48"}));
    EXPECT_EQ(sides("PageRegion"), (std::vector<std::string>{"QARN_RollUnit False -> QARN_120_48"}));
    // The reverse direction is made of constraints of its own, one for each page keyword, because
    // a constraint is listed only under its second option.
    EXPECT_EQ(sides("QARN_RollUnit"),
              (std::vector<std::string>{"PageSize QARN_120_48 -> False", "PageRegion QARN_120_48 -> False"}));
    // A custom size forbids the manual wide feed, in that direction only.
    EXPECT_EQ(sides("QARN_FdSo"), (std::vector<std::string>{"PageSize Custom -> 16"}));
}

TEST(PPDOptionModel, LaterGroupWinsAKeywordDefinedTwice) {
    TempFolder folder;
    auto path = folder.write("twice.ppd", ppdText(R"(*OpenGroup: First/First
*OpenUI *Quality/Quality A: PickOne
*DefaultQuality: Low
*Quality Low/Low: ""
*CloseUI: *Quality
*CloseGroup: First
*OpenGroup: Second/Second
*OpenUI *Quality/Quality B: PickOne
*DefaultQuality: High
*Quality High/High: ""
*Quality Best/Best: ""
*CloseUI: *Quality
*CloseGroup: Second
)"));
    auto ppd = openByPath(path);
    ASSERT_TRUE(ppd);
    // Both groups define Quality. The title, the default and the single entry counted below show
    // that the second definition replaces the first as a whole and that the two are not merged.
    CKAVULCPPDOption* quality = ppd->ppdOptionManager()->ppdOptionForKeyword(str("Quality").get());
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(utf8(quality->humanReadableTitle()), "Quality B");
    EXPECT_EQ(utf8(quality->defaultChoice()), "High");
    EXPECT_EQ(ppd->ppdOptionManager()->ppdOptions().size(), 1u);
}

namespace {

// Records as libcups lays them out, built by hand: libcups itself folds a
// PPD's subgroups into their group, but the record has room for them.
struct HandBuiltRecord {
    // The record points into itself: the groups refer to the options and to the subgroup held in
    // this same object. A copy would still point at the members of the original, so the object is
    // used in place and has to outlive the model built over it.
    explicit HandBuiltRecord(const char* groupName) {
        // The order values run against the order of the groups, 3 and 2 in the first and 1 in the
        // second, so a sorted list cannot be mistaken for a list in record order.
        setOption(tray, "Tray2", 3.0f);
        setOption(stapler, "Stapler", 2.0f);
        setOption(loose, "Loose", 1.0f);
        // The names are fixed arrays inside the libcups structs; snprintf cuts a name that is too
        // long and still ends it with a zero.
        snprintf(finisher.name, sizeof finisher.name, "Finisher");
        finisher.num_options = 1;
        finisher.options = &stapler;
        snprintf(groups[0].name, sizeof groups[0].name, "%s", groupName);
        groups[0].num_options = 1;
        groups[0].options = &tray;
        groups[0].num_subgroups = 1;
        groups[0].subgroups = &finisher;
        snprintf(groups[1].name, sizeof groups[1].name, "General");
        groups[1].num_options = 1;
        groups[1].options = &loose;
        file.num_groups = 2;
        file.groups = groups;
    }
    static void setOption(ppd_option_t& option, const char* keyword, float order) {
        snprintf(option.keyword, sizeof option.keyword, "%s", keyword);
        option.order = order;
    }
    // The empty braces zero the records before the constructor body runs. Counts and pointers that
    // the constructor leaves alone are therefore 0 and null, and read as "nothing there".
    ppd_option_t tray{}, stapler{}, loose{};
    ppd_group_t finisher{};
    ppd_group_t groups[2]{};
    ppd_file_t file{};
};

}  // namespace

TEST(PPDOptionModel, SubgroupOptionsComeFirstAndInstallableOnesIncludeThem) {
    // Giving the first group this name makes its options the installable ones. "Loose" sits in the
    // other group and has to stay out of that list.
    HandBuiltRecord record("InstallableOptions");
    auto group = CKAVULCPPDGroup::initWithPPDGroupType(&record.groups[0], nullptr);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->subGroupsCount(), 1);
    EXPECT_EQ(keywords(group->recursivelyOptions()), (std::vector<std::string>{"Stapler", "Tray2"}));
    // The plain list holds the group's own options only; the subgroup's Stapler appears in the
    // recursive list alone.
    EXPECT_EQ(keywords(group->options()), (std::vector<std::string>{"Tray2"}));

    // The host's record, attached by a converter context (no twin).
    auto ppd = CKAVULCPPDFileType::initWithPPDFileType(&record.file, makeContext(nullptr, 3));
    ASSERT_TRUE(ppd);
    EXPECT_EQ(strings(ppd->ppdOptionManager()->installableOptions()),
              (std::vector<std::string>{"Stapler", "Tray2"}));
    EXPECT_EQ(keywords(ppd->ppdOptionManager()->sortedPPDOptions()),
              (std::vector<std::string>{"Loose", "Stapler", "Tray2"}));
}

TEST(PPDOptionModel, ChoicesByNameMarksAndDefaults) {
    TempFolder folder;
    // Three cases share this PPD: Tone has two choices with the same name but different code, the
    // OrderDependency values disagree with the file order, and Mode has a default that it does not
    // offer.
    auto path = folder.write("choices.ppd", ppdText(R"(*OpenUI *Tone/Tone: PickOne
*OrderDependency: 10 AnySetup *Tone
*DefaultTone: Warm
*Tone Warm/Warm first: "w1"
*Tone Cold/Cold: ""
*Tone Warm/Warm second: "w2"
*CloseUI: *Tone
*OpenUI *Grain/Grain: PickOne
*OrderDependency: 5 AnySetup *Grain
*DefaultGrain: Fine
*Grain Fine/Fine: ""
*Grain Coarse/Coarse: ""
*CloseUI: *Grain
*OpenUI *Mode/Mode: PickOne
*OrderDependency: 20 AnySetup *Mode
*DefaultMode: Nonexistent
*Mode Fast/Fast: ""
*CloseUI: *Mode
)"));
    auto ppd = openByPath(path);
    ASSERT_TRUE(ppd);
    CKAVULCPPDOptionManager* manager = ppd->ppdOptionManager();
    // Sorted by the OrderDependency values 5, 10 and 20, although the file lists Tone first.
    EXPECT_EQ(keywords(manager->sortedPPDOptions()), (std::vector<std::string>{"Grain", "Tone", "Mode"}));

    CKAVULCPPDOption* tone = manager->ppdOptionForKeyword(str("Tone").get());
    // Both choices named Warm stay in the list; only the lookup by name has to settle on one of
    // them.
    ASSERT_EQ(tone->choices().size(), 3u);
    // The later of two equal names is the one found by name.
    EXPECT_EQ(utf8(tone->ppdChoiceForChoice(str("Warm").get())->code()), "w2");
    EXPECT_EQ(tone->ppdChoiceForChoice(str("Warm").get()), tone->choices()[2].get());

    // The first marked choice in list order.
    tone->choices()[1]->setIsMarked(true);
    // Marking a choice does not clear the others, even in a PickOne option. Both are marked now,
    // and Cold at index 1 comes before the second Warm at index 2.
    tone->choices()[2]->setIsMarked(true);
    EXPECT_EQ(utf8(tone->markedChoice()), "Cold");
    // The mark is also written through to the libcups record, where code that reads the record
    // directly will see it.
    EXPECT_EQ(tone->choices()[1]->ppdChoiceType()->marked, 1);

    // Default choice: a copy of the argument, nil reads the record again.
    EXPECT_EQ(tone->updateDefaultChoice(str("Cold").get()), kNoErr);
    EXPECT_EQ(utf8(tone->defaultChoice()), "Cold");
    EXPECT_EQ(tone->updateDefaultChoice(nullptr), kNoErr);
    // The record still holds "Warm", so the update before had changed only the model's own value.
    EXPECT_EQ(utf8(tone->defaultChoice()), "Warm");

    // A default that is none of the choices is kept as the PPD says it.
    EXPECT_EQ(utf8(manager->ppdOptionForKeyword(str("Mode").get())->defaultChoice()), "Nonexistent");
    // Keeping an unknown default does not create a choice for it, so a caller has to expect null
    // when it looks up a default.
    EXPECT_EQ(manager->ppdOptionForKeyword(str("Mode").get())->ppdChoiceForChoice(str("Nonexistent").get()), nullptr);

    // Adding a choice object twice keeps one entry; removing takes it out.
    CKAVULCPPDOption* grain = manager->ppdOptionForKeyword(str("Grain").get());
    // This reference keeps the choice alive on its own while it is added to a second option and
    // taken out again.
    cf::Ref<CKAVULCPPDChoice*> extra = cf::retain(tone->choices()[1].get());
    grain->addPPDChoice(extra.get());
    grain->addPPDChoice(extra.get());
    // Two choices of its own plus the added one make 3; a second entry for the same object would
    // make 4.
    EXPECT_EQ(grain->choices().size(), 3u);
    EXPECT_EQ(grain->ppdChoiceForChoice(str("Cold").get()), extra.get());
    grain->removePPDChoice(extra.get());
    EXPECT_EQ(grain->choices().size(), 2u);
    // Removal has to clear the lookup by name as well as the list, or the name would still lead to
    // a choice the option no longer has.
    EXPECT_EQ(grain->ppdChoiceForChoice(str("Cold").get()), nullptr);
}

TEST(PPDOptionModel, MarksCopyByNameAndClearMissingNames) {
    TempFolder folder;
    auto first = folder.write("a.ppd", ppdText(R"(*OpenUI *Tone/Tone: PickOne
*DefaultTone: Warm
*Tone Warm/Warm: ""
*Tone Cold/Cold: ""
*Tone Sepia/Sepia: ""
*CloseUI: *Tone
*OpenUI *Only/Only here: PickOne
*DefaultOnly: X
*Only X/X: ""
*CloseUI: *Only
)"));
    auto second = folder.write("b.ppd", ppdText(R"(*OpenUI *Tone/Tone: PickOne
*DefaultTone: Warm
*Tone Warm/Warm: ""
*Tone Cold/Cold: ""
*CloseUI: *Tone
)"));
    auto mine = openByPath(first);
    auto theirs = openByPath(second);
    ASSERT_TRUE(mine && theirs);
    CKAVULCPPDOption* myTone = mine->ppdOptionManager()->ppdOptionForKeyword(str("Tone").get());
    CKAVULCPPDOption* myOnly = mine->ppdOptionManager()->ppdOptionForKeyword(str("Only").get());
    // Sepia exists only in the first file and Cold is marked only in the second. A correct copy
    // therefore has to clear one mark and set another within the same option.
    myTone->ppdChoiceForChoice(str("Sepia").get())->setIsMarked(true);
    myOnly->choices()[0]->setIsMarked(true);
    theirs->ppdOptionManager()->ppdOptionForKeyword(str("Tone").get())->ppdChoiceForChoice(str("Cold").get())->setIsMarked(true);

    // Marks go from the argument to the receiver, matched by option keyword and choice name, since
    // the two files share no objects.
    EXPECT_EQ(mine->ppdOptionManager()->setMarkedChoiceAllOptions(theirs->ppdOptionManager()), kNoErr);
    EXPECT_EQ(utf8(myTone->markedChoice()), "Cold");
    // Tone exists on the other side but has no Sepia there, and a choice missing from a shared
    // option counts as unmarked. A missing option is treated differently, as the next check shows.
    EXPECT_FALSE(myTone->ppdChoiceForChoice(str("Sepia").get())->isMarked());
    // The other manager lacks "Only": its marks stay.
    EXPECT_EQ(utf8(myOnly->markedChoice()), "X");
    EXPECT_EQ(mine->ppdOptionManager()->setMarkedChoiceAllOptions(nullptr), kParamErr);
}

TEST(PPDOptionModel, MergedManagerKeepsTheFirstSourceAndSkipsExcluded) {
    TempFolder folder;
    auto a = openByPath(folder.write("a.ppd", ppdText(R"(*OpenUI *Tone/Tone A: PickOne
*DefaultTone: Warm
*Tone Warm/Warm: ""
*CloseUI: *Tone
*OpenUI *Skip/Skip: PickOne
*DefaultSkip: X
*Skip X/X: ""
*CloseUI: *Skip
)")));
    auto b = openByPath(folder.write("b.ppd", ppdText(R"(*OpenUI *Tone/Tone B: PickOne
*DefaultTone: Cold
*Tone Cold/Cold: ""
*CloseUI: *Tone
*OpenUI *Extra/Extra: PickOne
*DefaultExtra: Y
*Extra Y/Y: ""
*CloseUI: *Extra
)")));
    ASSERT_TRUE(a && b);
    // This manager has no PPD behind it: it is set up empty and then filled from the options of
    // other managers.
    auto merged = CKAVULCPPDOptionManager::init();
    ASSERT_EQ(merged->setupPPDOptionsEmpty(), kNoErr);
    // The excluded list holds keywords and is passed with each source, so Skip is dropped as the
    // first file is added.
    auto excluded = cf::mutableArray();
    CFArrayAppendValue(excluded.get(), str("Skip").get());
    merged->addPPDOptions(a->ppdOptionManager()->ppdOptions(), excluded.get());
    merged->addPPDOptions(b->ppdOptionManager()->ppdOptions(), excluded.get());
    // The same object as in the first file: Tone was already taken when the second file was added,
    // so its "Tone B" was passed over.
    EXPECT_EQ(merged->ppdOptionForKeyword(str("Tone").get()), a->ppdOptionManager()->ppdOptionForKeyword(str("Tone").get()));
    EXPECT_NE(merged->ppdOptionForKeyword(str("Extra").get()), nullptr);
    EXPECT_EQ(merged->ppdOptionForKeyword(str("Skip").get()), nullptr);
    // Merging options does not produce a list of installable ones; the answer is null and not an
    // empty array.
    EXPECT_EQ(merged->installableOptions(), nullptr);
    // Shared, not copied: a change through one manager shows in the other.
    merged->ppdOptionForKeyword(str("Extra").get())->updateDefaultChoice(str("Z").get());
    // "Z" is not among the choices of Extra, which offers only Y; a default is stored without
    // being checked against them.
    EXPECT_EQ(utf8(b->ppdOptionManager()->ppdOptionForKeyword(str("Extra").get())->defaultChoice()), "Z");
}

TEST(PPDOptionModel, PageSizesWithRepeatedNamesAndMarks) {
    TempFolder folder;
    // The extra text goes in before CloseUI, so it becomes one more choice of PageSize. The Legal
    // size added this way has no dimension or imageable area of its own, yet it still counts as a
    // page size below.
    auto sizesText = [](const std::string& extra) {
        return ppdText("*OpenUI *PageSize/Size: PickOne\n*DefaultPageSize: A4\n"
                       "*PageSize A4/A4: \"\"\n*PageSize Letter/Letter: \"\"\n" + extra +
                       "*CloseUI: *PageSize\n*PaperDimension A4/A4: \"595 842\"\n*PaperDimension Letter/Letter: "
                       "\"612 792\"\n*ImageableArea A4/A4: \"18 36 577 806\"\n*ImageableArea Letter/Letter: \"18 36 594 "
                       "756\"\n");
    };
    auto mine = openByPath(folder.write("a.ppd", sizesText("*PageSize Legal/Legal: \"\"\n")));
    auto theirs = openByPath(folder.write("b.ppd", sizesText("")));
    ASSERT_TRUE(mine && theirs);
    CKAVULCPPDPageSizeManager* sizes = mine->ppdPageSizeManager();
    ASSERT_EQ(sizes->ppdPageSizes().size(), 3u);
    CKAVULCPPDPageSize* letter = sizes->ppdPageSizeForPageSize(str("Letter").get());
    ASSERT_NE(letter, nullptr);
    EXPECT_DOUBLE_EQ(letter->paperSize()->width(), 612.0);
    EXPECT_DOUBLE_EQ(letter->paperSize()->length(), 792.0);
    // ImageableArea gives left, bottom, right and top measured from the lower left corner. For
    // Letter, "18 36 594 756" leaves 792 - 756 = 36 at the top and 612 - 594 = 18 on the right.
    EXPECT_DOUBLE_EQ(letter->paperSize()->topMargin(), 36.0);
    EXPECT_DOUBLE_EQ(letter->paperSize()->rightMargin(), 18.0);

    // A4 and Legal are marked together, and the first in list order is reported. The pair also
    // prepares the copy below: the other file has A4 but lacks Legal.
    sizes->ppdPageSizes()[0]->setIsMarked(true);
    sizes->ppdPageSizes()[2]->setIsMarked(true);
    EXPECT_EQ(utf8(sizes->markedPPDPageSize()->name()), "A4");
    theirs->ppdPageSizeManager()->ppdPageSizeForPageSize(str("Letter").get())->setIsMarked(true);
    EXPECT_EQ(sizes->setMarkedPageSize(theirs->ppdPageSizeManager()), kNoErr);
    // A4 unmarked there clears here; Legal, which they lack, keeps its mark.
    EXPECT_FALSE(sizes->ppdPageSizes()[0]->isMarked());
    // Letter was unmarked here before the call, so this mark can only have come from the other
    // manager.
    EXPECT_TRUE(letter->isMarked());
    EXPECT_TRUE(sizes->ppdPageSizes()[2]->isMarked());
}

TEST(PPDOptionModel, APPDWithoutSizesOrConstraintsGivesEmptyManagers) {
    TempFolder folder;
    auto ppd = openByPath(folder.write("none.ppd", ppdText("")));
    ASSERT_TRUE(ppd);
    // A file without page sizes still gets a manager, only an empty one, so callers can ask it
    // without a null check. The lookups answer null.
    ASSERT_NE(ppd->ppdPageSizeManager(), nullptr);
    EXPECT_TRUE(ppd->ppdPageSizeManager()->ppdPageSizes().empty());
    EXPECT_EQ(ppd->ppdPageSizeManager()->markedPPDPageSize(), nullptr);
    EXPECT_EQ(ppd->ppdPageSizeManager()->ppdPageSizeForPageSize(str("A4").get()), nullptr);
    EXPECT_TRUE(ppd->ppdUIConstraintManager()->ppdUIConstraints().empty());
    EXPECT_EQ(ppd->ppdUIConstraintManager()->ppdUIConstraintsToKeyword(str("A").get()), nullptr);
}

TEST(PPDOptionModel, ConstraintPairsAndAnEmptySecondChoice) {
    TempFolder folder;
    auto ppd = openByPath(folder.write("c.ppd", ppdText(R"(*OpenUI *Duplex/Duplex: PickOne
*DefaultDuplex: None
*Duplex None/Off: ""
*Duplex DuplexNoTumble/Long: ""
*CloseUI: *Duplex
*OpenUI *MediaType/Media: PickOne
*DefaultMediaType: Plain
*MediaType Plain/Plain: ""
*MediaType Transparency/Film: ""
*CloseUI: *MediaType
*UIConstraints: *Duplex DuplexNoTumble *MediaType Transparency
*UIConstraints: *MediaType Transparency *Duplex DuplexNoTumble
*UIConstraints: *MediaType Transparency *Duplex
)")));
    ASSERT_TRUE(ppd);
    CKAVULCPPDUIConstraintManager* constraints = ppd->ppdUIConstraintManager();
    // The second line mirrors the first and the third differs from the second only in its missing
    // choice, yet the three are kept as separate constraints.
    ASSERT_EQ(constraints->ppdUIConstraints().size(), 3u);
    const auto* media = constraints->ppdUIConstraintsToKeyword(str("MediaType").get());
    const auto* duplex = constraints->ppdUIConstraintsToKeyword(str("Duplex").get());
    ASSERT_TRUE(media && duplex);
    // A constraint is filed under its second option. The first line is found under MediaType, and
    // the other two under Duplex.
    ASSERT_EQ(media->size(), 1u);
    EXPECT_EQ(utf8((*media)[0]->option1()), "Duplex");
    EXPECT_EQ(utf8((*media)[0]->constraintChoice()), "Transparency");
    ASSERT_EQ(duplex->size(), 2u);
    EXPECT_EQ(utf8((*duplex)[0]->constraintChoice()), "DuplexNoTumble");
    // A constraint line may leave out the choice of its second option. The entry is kept with an
    // empty choice, so a reader of this list has to be ready for one.
    EXPECT_EQ(utf8((*duplex)[1]->constraintChoice()), "");
    // Keywords come in the order in which they are first constrained, and Duplex appears once
    // although two lines constrain it.
    EXPECT_EQ(constraints->constrainedKeywords(), (std::vector<std::string>{"MediaType", "Duplex"}));
}

// The lines are read on the first question; setting the manager up again
// over another source answers for that source, not from what was read.
TEST(PPDOptionModel, ConstraintsSetUpAgainAnswerForTheNewSource) {
    TempFolder folder;
    // Both files offer the same options and differ only in their constraint lines, so a changed
    // answer can come only from those lines.
    const std::string options = R"(*OpenUI *Duplex/Duplex: PickOne
*DefaultDuplex: None
*Duplex None/Off: ""
*Duplex On/On: ""
*CloseUI: *Duplex
*OpenUI *MediaType/Media: PickOne
*DefaultMediaType: Plain
*MediaType Plain/Plain: ""
*MediaType Film/Film: ""
*CloseUI: *MediaType
)";
    auto first = openByPath(folder.write("1.ppd", ppdText(options + "*UIConstraints: *MediaType Film *Duplex On\n")));
    auto second = openByPath(folder.write("2.ppd", ppdText(options + "*UIConstraints: *Duplex On *MediaType Film\n"
                                                                     "*UIConstraints: *Duplex On *MediaType Plain\n")));
    ASSERT_TRUE(first && second);
    auto manager = CKAVULCPPDUIConstraintManager::initWithPPDFileType(first.get());
    ASSERT_TRUE(manager);
    // This question is what makes the manager read the first file. Without it, the second setup
    // would have no earlier answers to drop and the test would prove nothing.
    ASSERT_NE(manager->ppdUIConstraintsToKeyword(str("Duplex").get()), nullptr);
    ASSERT_EQ(manager->setupPPDUIConstraints(second.get()), kNoErr);
    // In the second file Duplex appears only as the condition, so an entry under it could only be
    // left over from the first.
    EXPECT_EQ(manager->ppdUIConstraintsToKeyword(str("Duplex").get()), nullptr);
    const auto* media = manager->ppdUIConstraintsToKeyword(str("MediaType").get());
    ASSERT_NE(media, nullptr);
    ASSERT_EQ(media->size(), 2u);
    // Entries under one keyword keep the order of the file: Film comes first, then Plain.
    EXPECT_EQ(utf8((*media)[1]->constraintChoice()), "Plain");
    EXPECT_EQ(manager->ppdUIConstraints().size(), 2u);
    EXPECT_EQ(manager->constrainedKeywords(), (std::vector<std::string>{"MediaType"}));
    // A null source is refused with an error code.
    EXPECT_EQ(manager->setupPPDUIConstraints(nullptr), kParamErr);
}
