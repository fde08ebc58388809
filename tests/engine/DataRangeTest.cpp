// The range of one keyword as its option, the system data conditions and
// the always-forced constraints make it, and the edits the engine runs on
// its lists.
#include "StoresTestSupport.hpp"

#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataRangeManager.hpp"

#include <gtest/gtest.h>

namespace {

using namespace stores_test;
using Strings = std::vector<std::string>;

// Builds ranges from small PPD option blocks and checks which choices end up in the three lists of
// a range: device-all, all and selectable. The first tests read one shared store, made from the
// options, the system's conditions and the forced constraints, so they must leave its ranges
// unedited. The later ones make a fresh three-choice range and run the add, remove, reset, shift
// and copy edits on it. Lists are compared in order, so the position of a choice counts as much as
// its presence.
const std::string kRangePPD = optionBlock("QARN_Medi", "Plain", {"Plain", "Photo", "Matte", "Glossy"}) +
                              optionBlock("PageSize", "A4", {"A4", "Letter"}) +
                              optionBlock("PageRegion", "A4", {"A4", "Letter"}) +
                              optionBlock("QARN_ESizePer", "100", {"@@", "100"}) +
                              optionBlock("QARN_Size", "@@", {"@@"}) +
                              optionBlock("Duplex", "None", {"None", "DuplexNoTumble"});

// Kind 1 names a choice and takes only Matte out of QARN_Medi; kind 7 names none and keeps the
// whole Duplex option out of the store.
cf::Ref<CFMutableArrayRef> rangeConditions() {
    return arrayOf({condition(1, "QARN_Medi", "Matte").get(), condition(7, "Duplex").get()});
}

// Matte is forced here and also removed by rangeConditions(), which lets the cases show that the
// removal wins: a choice that is only forced stays in the device-all list, a removed one does not.
cf::Ref<CFMutableArrayRef> forceConstraints() {
    // The entry with a blank after the comma names no choice.
    return strings({"QARN_Medi,Photo", "QARN_Medi,Matte", "QARN_Medi, Glossy", "QARN_ESizePer,@@"});
}

// Holds one queue and one store for a whole suite. The parameterized suite derived from it uses
// the same statics and gets its own set-up and teardown; this works because gtest finishes one
// suite before it starts the next.
class DataRangeStore : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        queue = new Queue(kRangePPD, rangeConditions().get());
        // detach() hands the reference to the raw static pointer, so TearDownTestSuite has to
        // release it.
        store = CKAVULCDataRangeManager::initWithPPDOptionManager(queue->options(), queue->conditions(), 1,
                                                                  forceConstraints().get())
                    .detach();
    }
    static void TearDownTestSuite() {
        // CFRelease must not be given null, which store is when the build failed.
        if (store) CFRelease(store->asCF());
        delete queue;
        store = nullptr;
        queue = nullptr;
    }
    void SetUp() override {
        // A fatal failure here skips the test body, which would otherwise use a store that was
        // never built.
        ASSERT_TRUE(queue->ready());
        ASSERT_TRUE(store);
    }
    // The pointer is borrowed from the store and must not be released; null means the keyword has
    // no range.
    static CKAVULCDataRange* range(const std::string& keyword) { return store->dataRangeForKeyword(str(keyword).get()); }

    static Queue* queue;
    static CKAVULCDataRangeManager* store;
};
Queue* DataRangeStore::queue = nullptr;
CKAVULCDataRangeManager* DataRangeStore::store = nullptr;

// deviceAll is what the option offers after the system's removals. all also leaves out forced
// choices and may gain "Custom", and anyValue tells whether "@@" is still free in it.
struct RangeCase {
    const char* name;
    const char* keyword;
    Strings deviceAll;
    Strings all;
    bool anyValue;
};

class DataRangeBuild : public DataRangeStore, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DataRangeBuild, ListsFollowOptionRemovalsAndConstraints) {
    const RangeCase& c = GetParam();
    CKAVULCDataRange* r = range(c.keyword);
    ASSERT_TRUE(r);
    EXPECT_EQ(utf8(r->keyword()), c.keyword);
    EXPECT_EQ(texts(r->deviceAllDataRange()), c.deviceAll);
    EXPECT_EQ(texts(r->allDataRange()), c.all);
    EXPECT_EQ(texts(r->dataRange()), c.all) << "the selectable list starts as the all list";
    EXPECT_EQ(r->isCanSetAnyValue(), c.anyValue);
}

// QARN_ESizePer and QARN_Size differ in the constraint on "@@". Forced, it stays in device-all
// {"@@", "100"} but leaves all as {"100"}, so the any-value flag is false; unforced, it stays in
// both lists and the flag is true.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataRangeBuild,
    ::testing::Values(
        // "Matte" is removed by the system (and also forced): in no list.
        // "Photo" is forced: device-all only. " Glossy" matches nothing.
        RangeCase{"RemovalsAndForcedChoices", "QARN_Medi", {"Plain", "Photo", "Glossy"}, {"Plain", "Glossy"}, false},
        RangeCase{"CustomAddedToPageSize", "PageSize", {"A4", "Letter"}, {"A4", "Letter", "Custom"}, false},
        RangeCase{"CustomAddedToPageRegion", "PageRegion", {"A4", "Letter"}, {"A4", "Letter", "Custom"}, false},
        RangeCase{"ForcedAnyValue", "QARN_ESizePer", {"@@", "100"}, {"100"}, false},
        RangeCase{"FreeAnyValue", "QARN_Size", {"@@"}, {"@@"}, true}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST_F(DataRangeStore, NoRangeForSystemProvidedOptionsOrPseudoKeywords) {
    EXPECT_EQ(range("Duplex"), nullptr);
    EXPECT_EQ(range("QARNClientInfo"), nullptr);
    EXPECT_EQ(range("QARN_NoSuchOption"), nullptr);
    EXPECT_EQ(store->dataRangeForKeyword(nullptr), nullptr);
    // Six options go in and Duplex is dropped, which leaves five ranges.
    EXPECT_EQ(cf::count(store->dataRanges()), 5);
}

// Guards the two ways to a range against drifting apart: the store's build and the build from a
// single option must apply the same conditions and constraints.
TEST_F(DataRangeStore, RangeOfOneOptionMatchesTheStoresRange) {
    // A range built alone, from the list form of the constraints, is the same.
    auto alone = CKAVULCDataRange::initWithPPDOption(queue->option("QARN_Medi"), queue->conditions(), 1,
                                                     forceConstraints().get());
    ASSERT_TRUE(alone);
    EXPECT_EQ(texts(alone->allDataRange()), texts(range("QARN_Medi")->allDataRange()));
    // Without conditions nothing is removed.
    auto bare = CKAVULCDataRange::initWithPPDOption(queue->option("QARN_Medi"), nullptr, 1, nullptr);
    ASSERT_TRUE(bare);
    EXPECT_EQ(texts(bare->allDataRange()), (Strings{"Plain", "Photo", "Matte", "Glossy"}));
    EXPECT_FALSE(CKAVULCDataRange::initWithPPDOption(nullptr, nullptr, 1, nullptr));
}

// The counterpart of the CustomAdded cases. There "Custom" is missing from device-all and appended
// to the all list; here it is already in device-all, and a second append would give {"A4",
// "Custom", "Custom"}.
TEST(DataRangeCustomSize, ChoiceOfThePPDIsNotRepeated) {
    // The PPD's custom size gives both keywords a "Custom" choice of their own.
    Queue queue(optionBlock("PageSize", "A4", {"A4"}) + optionBlock("PageRegion", "A4", {"A4"}) +
                    "*CustomPageSize True: \"\"\n",
                arrayOf({}).get());
    ASSERT_TRUE(queue.ready());
    for (const char* keyword : {"PageSize", "PageRegion"}) {
        auto r = CKAVULCDataRange::initWithPPDOption(queue.option(keyword), queue.conditions(), 1, nullptr);
        ASSERT_TRUE(r) << keyword;
        EXPECT_EQ(texts(r->deviceAllDataRange()), (Strings{"A4", "Custom"})) << keyword;
        EXPECT_EQ(texts(r->allDataRange()), (Strings{"A4", "Custom"})) << keyword;
    }
}

// A range of its own whose lists the test edits.
cf::Ref<CKAVULCDataRange*> editableRange() {
    // The queue is local and gone when this returns, so the tests work on a range that has
    // outlived the options it was built from. The result is null when the PPD could not be read,
    // hence the check at the start of each test.
    Queue queue(optionBlock("QARN_Qual", "Std", {"Draft", "Std", "High"}), arrayOf({}).get());
    return queue.ready() ? CKAVULCDataRange::initWithPPDOption(queue.option("QARN_Qual"), queue.conditions(), 1, nullptr)
                         : nullptr;
}

// Follows one range through a chain of edits, so each step starts from the lists the previous one
// left.
TEST(DataRangeEdits, SelectableListTakesOnlyChoicesOfTheAllList) {
    auto r = editableRange();
    ASSERT_TRUE(r);
    CFArrayRef live = r->dataRange();

    // An empty string is no choice here: it clears the whole selectable list.
    r->removeDataRangeValue(CFSTR(""));
    EXPECT_TRUE(r->isEmptyRange());
    EXPECT_EQ(texts(r->allDataRange()), (Strings{"Draft", "Std", "High"})) << "the all list keeps its choices";
    r->resetDataRange();
    EXPECT_EQ(r->dataRange(), live) << "the list object stays the same";
    EXPECT_EQ(texts(live), (Strings{"Draft", "Std", "High"}));

    r->removeFromAllDataRange(CFSTR("High"));
    EXPECT_TRUE(r->isCanSetDataValue(CFSTR("High"))) << "removing from the all list leaves the selectable list";
    EXPECT_FALSE(r->isAvailableDataValue(CFSTR("High")));
    // The all list is now {"Draft", "Std"}. Once High has left the selectable list as well, adding
    // it has no effect until addToAllDataRange brings it back.
    r->removeDataRangeValue(CFSTR("High"));
    r->addDataRange(CFSTR("High"));
    EXPECT_EQ(texts(live), (Strings{"Draft", "Std"})) << "a choice outside the all list is not added";

    r->addToAllDataRange(CFSTR("High"));
    r->addDataRange(CFSTR("Draft"));  // repeats are allowed
    r->addDataRange(CFSTR("High"));
    EXPECT_EQ(texts(live), (Strings{"Draft", "Std", "Draft", "High"}));
    // Repeats count, so {"Draft", "Std", "Draft", "High"} gives 4.
    EXPECT_EQ(r->enableRangeCount(), 4u);
    EXPECT_EQ(texts(r->deviceAllDataRange()), (Strings{"Draft", "Std", "High"}));
}

// The added High makes the list {"Draft", "Std", "High", "High"}. The shift drops both copies and
// puts a single one in front, giving {"High", "Draft", "Std"}.
TEST(DataRangeEdits, ShiftMovesEveryCopyOfASelectableChoiceToTheTop) {
    auto r = editableRange();
    ASSERT_TRUE(r);
    r->addDataRange(CFSTR("High"));
    r->shiftDataRangeValueToTopIndex(CFSTR("High"));
    EXPECT_EQ(texts(r->dataRange()), (Strings{"High", "Draft", "Std"}));
    r->removeDataRangeValue(CFSTR("Draft"));
    r->shiftDataRangeValueToTopIndex(CFSTR("Draft"));
    EXPECT_EQ(texts(r->dataRange()), (Strings{"High", "Std"})) << "a choice that is not selectable is not added";
    r->removeDataRangeValue(CFSTR("Missing"));
    EXPECT_EQ(texts(r->dataRange()), (Strings{"High", "Std"}));
}

// The expected order is not written down: the test takes it from the one-by-one shift, so a case
// gives only the starting list and the choices to move.
struct BulkShiftCase {
    const char* name;
    Strings selectable;  // edits of the range before the shift
    Strings moved;
};

class DataRangeBulkShift : public ::testing::TestWithParam<BulkShiftCase> {};

// Moving a list at once ends as shifting its choices one by one, last first.
TEST_P(DataRangeBulkShift, EndsAsShiftingEachFromTheLast) {
    auto bulk = editableRange();
    auto single = editableRange();
    ASSERT_TRUE(bulk && single);
    for (auto* r : {bulk.get(), single.get()}) {
        // Both ranges are cleared and refilled alike. addDataRange takes only choices of the all
        // list, so a case may use no others than Draft, Std and High.
        r->removeDataRangeValue(CFSTR(""));
        for (const auto& choice : GetParam().selectable) r->addDataRange(cf::string(choice).get());
    }
    auto moved = cf::mutableArray();
    for (const auto& choice : GetParam().moved) CFArrayAppendValue(moved.get(), cf::string(choice).get());
    CFArrayRef live = bulk->dataRange();
    ASSERT_EQ(bulk->shiftDataRangeValuesToTopIndex(moved.get()), kNoErr);
    // Going from the last to the first leaves the first choice on top: with {"High", "Std"} moved,
    // Std gives {"Std", "Draft", "High"} and High then gives {"High", "Std", "Draft"}.
    for (auto it = GetParam().moved.rbegin(); it != GetParam().moved.rend(); ++it)
        single->shiftDataRangeValueToTopIndex(cf::string(*it).get());
    EXPECT_EQ(texts(bulk->dataRange()), texts(single->dataRange()));
    EXPECT_EQ(bulk->dataRange(), live) << "the list object stays the same";
}

// In RepeatedInTheRange the two copies of Draft end as one, {"Draft", "Std", "High"}. With nothing
// to move, the repeats must stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Lists, DataRangeBulkShift,
    ::testing::Values(BulkShiftCase{"Reversed", {"Draft", "Std", "High"}, {"High", "Std"}},
                      BulkShiftCase{"NotSelectableStaysOut", {"Draft", "Std"}, {"High", "Std"}},
                      BulkShiftCase{"RepeatedInTheList", {"Draft", "Std", "High"}, {"High", "Draft", "High"}},
                      BulkShiftCase{"RepeatedInTheRange", {"Draft", "Std", "Draft", "High"}, {"Draft"}},
                      BulkShiftCase{"NothingToMove", {"Draft", "Std", "Draft"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The copy takes over the current selectable list, here without Std, and not a freshly reset one.
// Editing the copy afterwards must leave the source alone, since callers use such copies as
// scratch ranges.
TEST(DataRangeEdits, CopyHasListsOfItsOwn) {
    auto r = editableRange();
    ASSERT_TRUE(r);
    r->removeDataRangeValue(CFSTR("Std"));
    auto copy = cf::make<CKAVULCDataRange>();
    ASSERT_EQ(copy->setupObjectDataWithDataRange(r.get()), kNoErr);
    EXPECT_EQ(utf8(copy->keyword()), "QARN_Qual");
    EXPECT_EQ(texts(copy->dataRange()), (Strings{"Draft", "High"}));
    copy->resetDataRange();
    copy->removeFromAllDataRange(CFSTR("Draft"));
    EXPECT_EQ(texts(r->dataRange()), (Strings{"Draft", "High"}));
    EXPECT_EQ(texts(r->allDataRange()), (Strings{"Draft", "Std", "High"}));
    EXPECT_EQ(copy->setupObjectDataWithDataRange(nullptr), kParamErr);
    EXPECT_EQ(texts(copy->allDataRange()), (Strings{"Std", "High"})) << "a failed copy changes nothing";
}

// The same object is edited through its base CKAVULCPaperSourceDataRange. Draft ends up available
// but not settable, because only the selectable list lost it.
TEST(DataRangeEdits, PaperLayerEditsThroughItsOwnFace) {
    auto r = editableRange();
    ASSERT_TRUE(r);
    CKAVULCPaperSourceDataRange* face = r.get();
    face->shiftDataRangeValueToTopIndex(CFSTR("High"));
    face->removeDataRangeValue(CFSTR("Draft"));
    EXPECT_EQ(texts(face->dataRange()), (Strings{"High", "Std"}));
    EXPECT_TRUE(face->isAvailableDataValue(CFSTR("Draft")));
    EXPECT_FALSE(face->isCanSetDataValue(CFSTR("Draft")));
}

}  // namespace
