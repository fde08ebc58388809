// The update loop on the sample: a client's choice, a batch, the passes
// that re-resolve values which left their ranges, and the pass limit.
#include "engine/UpdateTestSupport.hpp"

#include "engine/CKAVULCDataKeywordManager.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

using namespace update_test;

namespace {

TEST_F(UpdateEngine, TheSampleSetsUpWithTheEnginesUpdateAndSettles) {
    auto dm = setUp(1);
    EXPECT_EQ(dm->pdeVersion(), 12);
    EXPECT_EQ(value(dm, "PageRegion"), value(dm, "PageSize"));
    EXPECT_EQ(value(dm, "QARN_Size"), "4");
    EXPECT_EQ(value(dm, "QARN_IsCsPSiz"), "0");
    // A second initialisation changes nothing and needs one pass.
    const auto before = currentValues(dm);
    ASSERT_EQ(dm->initializeDataValuesAndDataRanges(), kNoErr);
    EXPECT_EQ(currentValues(dm), before);
    EXPECT_EQ(dm->updateCounters().lastRunPasses, 1);
}

}  // namespace

namespace {

// A test option T (A, B, C; default B) and a trigger G whose choices remove
// from T: 1 its A, 2 its A and B, 3 everything (an empty constrained choice).
constexpr char kResolutionRules[] =
    "*UIConstraints: *QARN_TstG 1 *QARN_TstT A\n"
    "*UIConstraints: *QARN_TstG 2 *QARN_TstT A\n"
    "*UIConstraints: *QARN_TstG 2 *QARN_TstT B\n"
    "*UIConstraints: *QARN_TstG 3 *QARN_TstT\n";

class UpdateResolution : public UpdateEngine {
protected:
    UpdateResolution() {
        addToPPD(pickOne("QARN_TstT", 80, "B", {"A", "B", "C"}) + pickOne("QARN_TstG", 81, "0", {"0", "1", "2", "3"}) +
                 kResolutionRules);
    }
};

TEST_F(UpdateEngine, AnUnselectableChoiceChangesNothingAndThePreviousValuesAreTheCurrentOnes) {
    auto dm = setUp(1);
    ASSERT_EQ(set(dm, "QARN_Medi", "2"), kNoErr);
    ASSERT_EQ(selectable(dm, "QARN_PrintQuality"), (std::vector<std::string>{"Standard", "High"}));
    const auto before = currentValues(dm);
    rules.linkedStores.clear();
    EXPECT_EQ(set(dm, "QARN_PrintQuality", "Draft"), kNoErr);
    EXPECT_EQ(currentValues(dm), before);
    EXPECT_TRUE(rules.linkedStores.empty()) << "nothing stored";
    EXPECT_EQ(values(dm->previousDataValueManager()->allDatas()), before);
}

TEST_F(UpdateEngine, AKeywordWithoutARangeIsStoredAndNoneInputsAnswerAsTheStoreDoes) {
    auto dm = setUp(1);
    ASSERT_EQ(dm->nsDataRangeForKeyword(CFSTR("QARNSharedClient")), nullptr);
    EXPECT_EQ(set(dm, "QARNSharedClient", "1"), kNoErr);
    EXPECT_EQ(value(dm, "QARNSharedClient"), "1");
    EXPECT_EQ(dm->setDataValue(nullptr, CFSTR("QARNSharedClient")), kParamErr) << "a write of none";
    EXPECT_EQ(dm->setDataValue(CFSTR("1"), nullptr), kNoErr) << "a none keyword is held by no store";
    EXPECT_EQ(set(dm, "QARN_NoSuchOption", "1"), kNoErr) << "a keyword the store lacks";
    EXPECT_EQ(value(dm, "QARN_NoSuchOption"), "<none>");
}

TEST_F(UpdateEngine, ABatchForAnotherInkSetAppliesTheDefaultsAndNoneOfItsEntries) {
    auto dm = setUp(1);
    ASSERT_EQ(set(dm, "QARN_Medi", "2"), kNoErr);
    const auto seven = cf::number(7);
    for (CFTypeRef inkSet : std::vector<CFTypeRef>{CFSTR("Mono-No-Such"), seven.get()}) {
        ASSERT_EQ(set(dm, "QARN_DSPr", "On"), kNoErr);
        auto batch = cf::mutableDictionary();
        CFDictionarySetValue(batch.get(), CFSTR("QARN_ISNm"), inkSet);
        CFDictionarySetValue(batch.get(), CFSTR("QARN_Medi"), CFSTR("3"));
        EXPECT_EQ(dm->setDataValues(batch.get()), kNoErr);
        EXPECT_EQ(value(dm, "QARN_Medi"), "1") << "the default, not the entry";
        EXPECT_EQ(value(dm, "QARN_DSPr"), "Off");
    }
    // The context's own ink set applies the entries.
    auto batch = cf::mutableDictionary();
    CFDictionarySetValue(batch.get(), CFSTR("QARN_ISNm"), dm->inkSetNumber().get());
    CFDictionarySetValue(batch.get(), CFSTR("QARN_Medi"), CFSTR("3"));
    EXPECT_EQ(dm->setDataValues(batch.get()), kNoErr);
    EXPECT_EQ(value(dm, "QARN_Medi"), "3");
}

TEST_F(UpdateEngine, ABatchAppliesInPPDOptionOrderAndOnlyOptionsAndAcceptedEntries) {
    auto dm = setUp(2);
    // Dictionary order opposite to the options' order.
    auto batch = cf::mutableDictionary();
    CFDictionarySetValue(batch.get(), CFSTR("QARN_DSPr"), CFSTR("On"));
    CFDictionarySetValue(batch.get(), CFSTR("QARN_exmg"), CFSTR("1"));
    CFDictionarySetValue(batch.get(), CFSTR("QARN_NoSuchOption"), CFSTR("1"));
    CFDictionarySetValue(batch.get(), CFSTR("QARN_ExpaPurp"), CFSTR("Sideways"));
    rules.linkedStores.clear();
    ASSERT_EQ(dm->setDataValues(batch.get()), kNoErr);
    std::vector<std::string> applied;
    for (const auto& [keyword, choice] : rules.linkedStores)
        if (CFDictionaryContainsKey(batch.get(), str(keyword).get())) applied.push_back(keyword);
    std::vector<std::string> inOptionOrder;
    for (const auto& option : dm->ppdOptionManager()->sortedPPDOptions()) {
        const std::string keyword = text(option->keyword());
        if (keyword == "QARN_DSPr" || keyword == "QARN_exmg") inOptionOrder.push_back(keyword);
    }
    ASSERT_EQ(inOptionOrder.front(), "QARN_exmg");
    EXPECT_EQ(applied, inOptionOrder);
    EXPECT_EQ(value(dm, "QARN_DSPr"), "On");
    EXPECT_EQ(value(dm, "QARN_ExpaPurp"), "2") << "an unselectable entry is passed over";
    EXPECT_EQ(value(dm, "QARN_NoSuchOption"), "<none>");
}

TEST_F(UpdateEngine, ABatchEntryOutsideTheRangeIsAppliedOnlyWhenTheForcedEnableListNamesIt) {
    auto dm = setUp(2);
    // With A4 the paper source offers its own code alone.
    ASSERT_EQ(selectable(dm, "QARN_PSrc"), (std::vector<std::string>{"1"}));
    struct Case {
        const char* choice;
        bool applied;
    };
    for (const Case& c : {Case{"48", true}, Case{"2", false}}) {
        auto batch = cf::mutableDictionary();
        CFDictionarySetValue(batch.get(), CFSTR("QARN_PSrc"), str(c.choice).get());
        rules.linkedStores.clear();
        ASSERT_EQ(dm->setDataValues(batch.get()), kNoErr);
        EXPECT_EQ(!rules.storedFor("PageSize").empty() || !rules.storedFor("QARN_PSrc").empty(), c.applied)
            << c.choice;
    }
}

TEST_F(UpdateEngine, AGlobalOptionOfABatchIsPassedOverByThePrintDialogOnly) {
    ScopedEnvironment appKit("CDM_APPKIT_VERSION", "1100");
    for (std::int32_t kind : {1, 2}) {
        auto dm = setUp(kind);
        auto batch = cf::mutableDictionary();
        CFDictionarySetValue(batch.get(), CFSTR("QARN_DryingTime"), CFSTR("0"));
        ASSERT_EQ(value(dm, "QARN_DryingTime"), "5") << "the driver defaults' preset";
        ASSERT_EQ(dm->setDataValues(batch.get()), kNoErr);
        EXPECT_EQ(value(dm, "QARN_DryingTime"), kind == 1 ? "5" : "0") << "kind " << kind;
    }
}

TEST_F(UpdateEngine, TheOpenerSetsThePaperSourceThroughThePageSize) {
    struct Case {
        const char* name;
        std::int32_t kind;
        const char* currentSize;
        const char* source;
        const char* keyword;  // what is stored
        const char* choice;
    };
    const Case cases[] = {
        {"size and source", 2, "4", "21", "PageSize", "A4.Borderless"},
        {"default size", 2, "5", "21", "PageSize", "A4.Borderless"},
        {"no paper of the source", 2, "4", "9", "PageSize", "Custom"},
        {"a listed driver paper", 2, "4", "2", "PageSize", "QARN_4_2"},
        {"converter custom size", 3, "-1", "2", "QARN_PSrc", "2"},
        {"converter named size", 3, "4", "21", "PageSize", "A4.Borderless"},
    };
    for (const Case& c : cases) {
        auto dm = setUp(c.kind);
        store(dm, "QARN_Size", c.currentSize);
        rules.linkedStores.clear();
        ASSERT_EQ(dm->setDataValueInternal(str(c.source).get(), CFSTR("QARN_PSrc")), kNoErr) << c.name;
        ASSERT_FALSE(rules.linkedStores.empty()) << c.name;
        EXPECT_EQ(rules.linkedStores.front(), (std::pair<std::string, std::string>{c.keyword, c.choice})) << c.name;
    }
}

TEST_F(UpdateEngine, TheOpenerSetsTheSizeThroughThePageSize) {
    auto dm = setUp(2);
    rules.linkedStores.clear();
    ASSERT_EQ(set(dm, "QARN_Size", "5"), kNoErr);
    ASSERT_FALSE(rules.linkedStores.empty());
    EXPECT_EQ(rules.linkedStores.front(), (std::pair<std::string, std::string>{"PageSize", "A3"}));
    EXPECT_EQ(value(dm, "QARN_Size"), "5");
    EXPECT_EQ(value(dm, "PageRegion"), "A3");
}

TEST_F(UpdateEngine, ADefaultSettingOptionTriggersItsLinksAndIsNotStored) {
    appendToPlugin(pickOne("QARN_DefaultSetting", 95, "0", {"0", "1"}));
    auto dm = setUp(1);
    rules.linkedStores.clear();
    ASSERT_EQ(set(dm, "QARN_DefaultSetting", "1"), kNoErr);
    EXPECT_EQ(rules.linksOnly, (std::vector<std::pair<std::string, std::string>>{{"QARN_DefaultSetting", "1"}}));
    EXPECT_TRUE(rules.storedFor("QARN_DefaultSetting").empty());
    EXPECT_EQ(value(dm, "QARN_DefaultSetting"), "0");
}

TEST_F(UpdateResolution, AValueThatLeftItsRangeTakesTheDefaultElseTheFirstSelectableAndAnEmptyRangeLeavesIt) {
    struct Case {
        const char* trigger;
        const char* expected;
    };
    for (const Case& c : {Case{"1", "B"}, Case{"2", "C"}, Case{"3", "A"}}) {
        auto dm = setUp(1);
        store(dm, "QARN_TstT", "A");
        ASSERT_EQ(set(dm, "QARN_TstG", c.trigger), kNoErr) << c.trigger;
        EXPECT_EQ(value(dm, "QARN_TstT"), c.expected) << c.trigger;
    }
}

TEST_F(UpdateResolution, AConstrainedValueIsTakenWhenSelectableOrWhenTheRangeIsEmpty) {
    rules.constrained["QARN_TstT"] = "C";
    for (const char* trigger : {"1", "3"}) {
        auto dm = setUp(1);
        store(dm, "QARN_TstT", "A");
        ASSERT_EQ(set(dm, "QARN_TstG", trigger), kNoErr);
        EXPECT_EQ(value(dm, "QARN_TstT"), "C") << trigger;
    }
}

TEST_F(UpdateResolution, AStoredGlobalChoiceReturnsOnceItIsSelectableAgain) {
    ScopedEnvironment appKit("CDM_APPKIT_VERSION", "1100");
    addToPPD("*QARNUIConstraint: \"*QARN_TstG 1|*QARN_DryingTime 5\"\n"
             "*QARNUIConstraint: \"*QARN_TstG 1|*QARN_DryingTime 15\"\n"
             "*QARNUIConstraint: \"*QARN_TstG 1|*QARN_DryingTime 30\"\n");
    auto dm = setUp(1);
    ASSERT_EQ(set(dm, "QARN_DryingTime", "5"), kNoErr);
    ASSERT_EQ(set(dm, "QARN_TstG", "1"), kNoErr);
    EXPECT_EQ(value(dm, "QARN_DryingTime"), "0") << "one choice left: the global choice is kept, not mirrored";
    ASSERT_EQ(set(dm, "QARN_TstG", "0"), kNoErr);
    EXPECT_EQ(value(dm, "QARN_DryingTime"), "5");
}

}  // namespace
