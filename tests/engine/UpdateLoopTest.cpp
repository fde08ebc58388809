// The update loop on the sample: a client's choice, a batch, the passes
// that re-resolve values which left their ranges, and the pass limit.
#include "engine/UpdateTestSupport.hpp"

#include "engine/CKAVULCDataKeywordManager.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "ppd/CKAVULCPPDPageSize.hpp"
#include "resources/CKAVULCPaperSizeStandardization.hpp"

using namespace update_test;

namespace {

TEST_F(UpdateEngine, TheSampleSetsUpWithTheEnginesUpdateAndSettles) {
    auto dm = setUp(1);
    EXPECT_EQ(dm->pdeVersion(), 12);
    // The page region has to follow the page size from the first set-up on, before a client has
    // chosen anything.
    EXPECT_EQ(value(dm, "PageRegion"), value(dm, "PageSize"));
    EXPECT_EQ(value(dm, "QARN_Size"), "4");
    EXPECT_EQ(value(dm, "QARN_IsCsPSiz"), "0");
    // A second initialisation changes nothing and needs one pass.
    const auto before = currentValues(dm);
    ASSERT_EQ(dm->initializeDataValuesAndDataRanges(), kNoErr);
    EXPECT_EQ(currentValues(dm), before);
    // One pass is the least a run can take: it finds nothing to change and ends the loop. More
    // would mean that set-up had left a value still moving.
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
    // The options and rules are added in the constructor, so they are in the PPD before a test's
    // setUp opens it.
    UpdateResolution() {
        addToPPD(pickOne("QARN_TstT", 80, "B", {"A", "B", "C"}) + pickOne("QARN_TstG", 81, "0", {"0", "1", "2", "3"}) +
                 kResolutionRules);
    }
};

// A refused choice is not an error to the client. Glossy paper leaves Standard and High, so Draft
// is answered with kNoErr and dropped.
TEST_F(UpdateEngine, AnUnselectableChoiceChangesNothingAndThePreviousValuesAreTheCurrentOnes) {
    auto dm = setUp(1);
    ASSERT_EQ(set(dm, "QARN_Medi", "2"), kNoErr);
    ASSERT_EQ(selectable(dm, "QARN_PrintQuality"), (std::vector<std::string>{"Standard", "High"}));
    const auto before = currentValues(dm);
    // Cleared after the medium's own stores, so whatever is recorded from here on would come from
    // the Draft request.
    rules.linkedStores.clear();
    EXPECT_EQ(set(dm, "QARN_PrintQuality", "Draft"), kNoErr);
    EXPECT_EQ(currentValues(dm), before);
    EXPECT_TRUE(rules.linkedStores.empty()) << "nothing stored";
    // The previous values are checked too: after the refused choice they equal the current ones,
    // so comparing the two stores shows no change.
    EXPECT_EQ(values(dm->previousDataValueManager()->allDatas()), before);
}

TEST_F(UpdateEngine, AKeywordWithoutARangeIsStoredAndNoneInputsAnswerAsTheStoreDoes) {
    auto dm = setUp(1);
    // A precondition: with no range there is no list of selectable choices to test against, which
    // is why the write below is taken as it is.
    ASSERT_EQ(dm->nsDataRangeForKeyword(CFSTR("QARNSharedClient")), nullptr);
    EXPECT_EQ(set(dm, "QARNSharedClient", "1"), kNoErr);
    EXPECT_EQ(value(dm, "QARNSharedClient"), "1");
    // setDataValue takes the value first and the keyword second. A missing value is an error,
    // whereas a missing keyword, like an unknown one, is answered with kNoErr and stores nothing.
    EXPECT_EQ(dm->setDataValue(nullptr, CFSTR("QARNSharedClient")), kParamErr) << "a write of none";
    EXPECT_EQ(dm->setDataValue(CFSTR("1"), nullptr), kNoErr) << "a none keyword is held by no store";
    EXPECT_EQ(set(dm, "QARN_NoSuchOption", "1"), kNoErr) << "a keyword the store lacks";
    EXPECT_EQ(value(dm, "QARN_NoSuchOption"), "<none>");
}

TEST_F(UpdateEngine, ABatchForAnotherInkSetAppliesTheDefaultsAndNoneOfItsEntries) {
    auto dm = setUp(1);
    ASSERT_EQ(set(dm, "QARN_Medi", "2"), kNoErr);
    auto notAString = cf::number(7);
    // Both ways an ink set can fail to match: a string that differs and an object that is no
    // string at all. The number must lead to the same reset instead of being ignored.
    for (CFTypeRef inkSet : std::vector<CFTypeRef>{CFSTR("Mono-No-Such"), notAString.get()}) {
        // Set again in each round because the batch before it has reset the value. In the second
        // round the medium is already back at 1, so the duplex setting is what shows that the
        // defaults were applied anew.
        ASSERT_EQ(set(dm, "QARN_DSPr", "On"), kNoErr);
        auto batch = cf::mutableDictionary();
        CFDictionarySetValue(batch.get(), CFSTR("QARN_ISNm"), inkSet);
        CFDictionarySetValue(batch.get(), CFSTR("QARN_Medi"), CFSTR("3"));
        EXPECT_EQ(dm->setDataValues(batch.get()), kNoErr);
        EXPECT_EQ(value(dm, "QARN_Medi"), "1") << "the default, not the entry";
        EXPECT_EQ(value(dm, "QARN_DSPr"), "Off");
    }
    // The context's own ink set applies the entries (matte paper is offered
    // with photo enhancement only).
    ASSERT_EQ(set(dm, "QARN_PhotoEnhance", "True"), kNoErr);
    // The counterpart: the ink set is read from the engine itself, so it matches and the medium
    // entry is applied instead of the defaults.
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
    // A dictionary promises no order of its own, so the engine has to take the order from its
    // sorted options. Of the four entries two are acceptable, one is no option and one is an
    // option with an unselectable choice.
    CFDictionarySetValue(batch.get(), CFSTR("QARN_DSPr"), CFSTR("On"));
    CFDictionarySetValue(batch.get(), CFSTR("QARN_exmg"), CFSTR("1"));
    CFDictionarySetValue(batch.get(), CFSTR("QARN_NoSuchOption"), CFSTR("1"));
    CFDictionarySetValue(batch.get(), CFSTR("QARN_ExpaPurp"), CFSTR("Sideways"));
    rules.linkedStores.clear();
    ASSERT_EQ(dm->setDataValues(batch.get()), kNoErr);
    std::vector<std::string> applied;
    // Stores made by links and later passes are recorded as well, so the record is narrowed to the
    // batch's keywords. A store for the unknown option or for Sideways would still show up here
    // and break the comparison.
    for (const auto& [keyword, choice] : rules.linkedStores)
        if (CFDictionaryContainsKey(batch.get(), str(keyword).get())) applied.push_back(keyword);
    std::vector<std::string> inOptionOrder;
    // The expected order is read from the engine's options and not written out, so it follows the
    // sample if its order changes.
    for (const auto& option : dm->ppdOptionManager()->sortedPPDOptions()) {
        const std::string keyword = text(option->keyword());
        if (keyword == "QARN_DSPr" || keyword == "QARN_exmg") inOptionOrder.push_back(keyword);
    }
    // Guards the test itself: if the options were sorted the way the batch was filled, the
    // comparison below could pass without proving anything.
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
    // Neither code is in the range, which holds 1 alone. 48 is let through by the forced enable
    // list, while 2 is passed over without an error.
    for (const Case& c : {Case{"48", true}, Case{"2", false}}) {
        auto batch = cf::mutableDictionary();
        CFDictionarySetValue(batch.get(), CFSTR("QARN_PSrc"), str(c.choice).get());
        rules.linkedStores.clear();
        ASSERT_EQ(dm->setDataValues(batch.get()), kNoErr);
        // Accepts a store under either keyword because this client kind may turn a paper source
        // into a page size, so the source itself need not be what is written.
        EXPECT_EQ(!rules.storedFor("PageSize").empty() || !rules.storedFor("QARN_PSrc").empty(), c.applied)
            << c.choice;
    }
}

// Zero is a selectable drying time, so the range is not what keeps the print dialog at 5. Kind 1
// skips the entry because the option is global; kind 2 applies it.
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
    // Kind and currentSize pick the route. Source 21 with size 4 or 5 gives A4.Borderless in both
    // cases, and source 9, which matches no paper, gives Custom. Kind 3 stores the source directly
    // while the size is -1, but goes through the page size once a named size such as 4 is current.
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
        // Planted directly, without running an update, so that the size is exactly the one the
        // case needs when the source arrives.
        store(dm, "QARN_Size", c.currentSize);
        rules.linkedStores.clear();
        ASSERT_EQ(dm->setDataValueInternal(str(c.source).get(), CFSTR("QARN_PSrc")), kNoErr) << c.name;
        ASSERT_FALSE(rules.linkedStores.empty()) << c.name;
        // Only the first store is compared: it is the translated request. Those after it come from
        // the update that follows.
        EXPECT_EQ(rules.linkedStores.front(), (std::pair<std::string, std::string>{c.keyword, c.choice})) << c.name;
    }
}

// Size 5 is translated to the page size A3 before anything is stored. The size and the page region
// then follow from that page size, which keeps the three in agreement.
TEST_F(UpdateEngine, TheOpenerSetsTheSizeThroughThePageSize) {
    auto dm = setUp(2);
    rules.linkedStores.clear();
    ASSERT_EQ(set(dm, "QARN_Size", "5"), kNoErr);
    ASSERT_FALSE(rules.linkedStores.empty());
    EXPECT_EQ(rules.linkedStores.front(), (std::pair<std::string, std::string>{"PageSize", "A3"}));
    EXPECT_EQ(value(dm, "QARN_Size"), "5");
    EXPECT_EQ(value(dm, "PageRegion"), "A3");
}

// Such an option works as a button. Its links run with the choice handed in, but the value stays
// 0, so the same choice can be made again and still count.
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
    // Each round plants A in T and then removes it. Trigger 1 leaves B and C, and the default B is
    // taken. Trigger 2 leaves C alone, so the default is no help and the first selectable choice
    // is used. Trigger 3 leaves nothing to choose from, and A stays.
    for (const Case& c : {Case{"1", "B"}, Case{"2", "C"}, Case{"3", "A"}}) {
        auto dm = setUp(1);
        store(dm, "QARN_TstT", "A");
        ASSERT_EQ(set(dm, "QARN_TstG", c.trigger), kNoErr) << c.trigger;
        EXPECT_EQ(value(dm, "QARN_TstT"), c.expected) << c.trigger;
    }
}

TEST_F(UpdateResolution, AConstrainedValueIsTakenWhenSelectableOrWhenTheRangeIsEmpty) {
    // A constrained value goes before the default: with trigger 1 both B and C are selectable and
    // B is the default, yet C is taken. With trigger 3 the range is empty and C is written all the
    // same, where without a constrained value A would have stayed.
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
    // Together the three rules leave 0 as the single selectable drying time while the trigger is
    // 1.
    addToPPD("*QARNUIConstraint: \"*QARN_TstG 1|*QARN_DryingTime 5\"\n"
             "*QARNUIConstraint: \"*QARN_TstG 1|*QARN_DryingTime 15\"\n"
             "*QARNUIConstraint: \"*QARN_TstG 1|*QARN_DryingTime 30\"\n");
    auto dm = setUp(1);
    // This is the client's own choice, and the engine remembers it as the global one. The trigger
    // pushes the current value to 0 without overwriting that memory, so releasing the trigger
    // brings back 5 and not the fallback.
    ASSERT_EQ(set(dm, "QARN_DryingTime", "5"), kNoErr);
    ASSERT_EQ(set(dm, "QARN_TstG", "1"), kNoErr);
    EXPECT_EQ(value(dm, "QARN_DryingTime"), "0") << "one choice left: the global choice is kept, not mirrored";
    ASSERT_EQ(set(dm, "QARN_TstG", "0"), kNoErr);
    EXPECT_EQ(value(dm, "QARN_DryingTime"), "5");
}


// The output paper's width in widths of the current paper.
double outputScale(const DM& dm) {
    // A missing paper or a zero width gives 0, which no case expects. The test then fails on the
    // comparison instead of dividing by zero or reading through null.
    CKAVULCPaperSizeDataManager* paper = dm->paperSizeDataManager();
    if (!paper || !paper->paperSize() || !paper->outputPaperSize() || paper->paperSize()->width() == 0) return 0;
    return paper->outputPaperSize()->width() / paper->paperSize()->width();
}

// The output paper starts at three times the paper by ratio, with the zoom
// at 200 stored since; the change then lays it out by ratio (2), as plain
// paper (1) or not at all (3).
TEST_F(UpdateEngine, ThePaperIsLaidOutBeforeThePassesByVersionAndKeyword) {
    struct Case {
        const char* name;
        bool dialogExtension;  // version 12, else 0
        const char* expandPage;
        const char* keyword;
        const char* choice;
        double scale;
    };
    // The starting scale of 3 tells the outcomes apart: 2 means a layout by the stored ratio of
    // 200, 1 a layout as plain paper, and 3 that no layout took place.
    const Case cases[] = {
        {"a zoom change lays out by ratio", true, "1", "QARN_ESizePer", "200", 2},
        {"switching expansion on lays out by ratio", true, "0", "QARN_ExpaPage", "1", 2},
        {"another keyword lays out nothing while expanded", true, "1", "QARN_PrintQuality", "High", 3},
        {"plain printing lays out the plain paper on any change", true, "0", "QARN_PrintQuality", "High", 1},
        {"the full update lays out nothing", false, "0", "QARN_PrintQuality", "High", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The edit stays in the PPD for the rounds after it, so the case without the dialog
        // extension has to be the last one. The version check below would catch a wrong order.
        if (!c.dialogExtension) editPPD("\\*APDialogExtension:[^\\n]*\\n", "");
        auto dm = setUp(1);
        ASSERT_EQ(dm->pdeVersion(), c.dialogExtension ? 12 : 0);
        store(dm, "QARN_ExpaPurp", "1");
        store(dm, "QARN_ESizePer", "300");
        // Lays out at 300 explicitly and then stores 200 without a layout, so the output paper is
        // deliberately out of date when the client's change arrives. In the first case the client
        // hands the 200 that is already stored, and it still causes a layout.
        ASSERT_EQ(dm->paperSizeDataManager()->updateOutputPaperAndPageRectForExpandRatio(), kNoErr);
        ASSERT_DOUBLE_EQ(outputScale(dm), 3);
        store(dm, "QARN_ESizePer", "200");
        store(dm, "QARN_ExpaPage", c.expandPage);
        ASSERT_EQ(set(dm, c.keyword, c.choice), kNoErr);
        ASSERT_EQ(value(dm, c.keyword), c.choice);
        EXPECT_DOUBLE_EQ(outputScale(dm), c.scale);
    }
}

// A client's new paper rescales a zoom that keeps the width's ratio; the
// next zoom the client hands gives way to it once.
TEST_F(UpdateEngine, TheZoomThatAPaperChangeRescaledOutlivesTheNextZoomChoice) {
    auto dm = setUp(1);
    // Written directly to the store, so the paper change starts from expansion switched on at
    // exactly 100.
    for (const auto& [keyword, choice] : std::vector<std::pair<std::string, std::string>>{
             {"QARN_ExpaPage", "1"}, {"QARN_ExpaPurp", "1"}, {"QARN_ESizeTyp", "0"}, {"QARN_ESizePer", "100"}})
        store(dm, keyword, choice);
    ASSERT_EQ(value(dm, "PageSize"), "QARN_4_1");
    CKAVULCPaperSizeDataManager* paper = dm->paperSizeDataManager();
    CKAVULCPPDPageSize* a3 = paper->ppdPageSizeForPageSize(CFSTR("QARN_5_1"));
    ASSERT_TRUE(a3 && a3->paperSize());
    // The paper is changed through the paper size manager, not through a page size choice. This is
    // the path that rescales the zoom and raises the flag checked below.
    ASSERT_EQ(paper->setPaperRect(a3->paperSize()->standardizedPaperRect(), a3->paperSize()->standardizedPageRect(),
                                  CFSTR("QARN_5_1"), false, false, nullptr),
              kNoErr);
    ASSERT_EQ(value(dm, "PageSize"), "QARN_5_1");
    ASSERT_TRUE(dm->isUpdatedZoomPercentage());
    const std::string rescaled = value(dm, "QARN_ESizePer");
    ASSERT_NE(rescaled, "100") << "A4 to A3 by width";
    // The first 150 is answered with kNoErr but dropped in favour of the rescaled zoom, and that
    // clears the flag. The identical second call finds the flag down and is stored.
    ASSERT_EQ(set(dm, "QARN_ESizePer", "150"), kNoErr);
    EXPECT_EQ(value(dm, "QARN_ESizePer"), rescaled);
    EXPECT_FALSE(dm->isUpdatedZoomPercentage());
    ASSERT_EQ(set(dm, "QARN_ESizePer", "150"), kNoErr);
    EXPECT_EQ(value(dm, "QARN_ESizePer"), "150");
}

// The sample's A4 is 842 points long: a cutter of 3400 points cuts after
// five labels.
TEST_F(UpdateEngine, ALabelCutIntervalBelowTheCutterIntervalIsRaisedToIt) {
    // Four labels of 842 points make 3368, still short of 3400, and five make 4210, so the
    // interval is 5. The edit comes before setUp because the range is read from the model's file.
    edit(std::string(kModelFolder) + "/PDEData.dat", "QARNCustomPaperLWCutterRange: \"72 250\"",
         "QARNCustomPaperLWCutterRange: \"72 3400\"");
    // Trigger 1 takes 3 and 7 out of the range and leaves 1 and 5; trigger 0 takes out nothing.
    addToPPD(pickOne("QARN_LbCI", 82, "1", {"1", "3", "5", "7"}) + pickOne("QARN_TstG", 83, "0", {"0", "1"}) +
             "*UIConstraints: *QARN_TstG 1 *QARN_LbCI 3\n*UIConstraints: *QARN_TstG 1 *QARN_LbCI 7\n");
    struct Case {
        const char* current;
        const char* trigger;
        const char* expected;
    };
    // 7 lies above the interval: the default choice; a selectable 3 stays.
    for (const Case& c : {Case{"3", "1", "5"}, Case{"7", "1", "1"}, Case{"3", "0", "3"}}) {
        auto dm = setUp(1);
        ASSERT_EQ(text(dm->cutInterval()), "5");
        store(dm, "QARN_LbCI", c.current);
        ASSERT_EQ(set(dm, "QARN_TstG", c.trigger), kNoErr);
        EXPECT_EQ(value(dm, "QARN_LbCI"), c.expected) << c.current << " " << c.trigger;
    }
}

// The last input slot and duplex choice a client handed is answered while
// no value is stored for them, whether or not the choice was taken.
TEST_F(UpdateEngine, TheLastInputSlotAndDuplexChoicesAreRemembered) {
    // The PPD gets a Duplex option but no InputSlot, so the test covers both a keyword with a
    // stored value and one that lives in the engine's memory alone.
    addToPPD(pickOne("Duplex", 84, "None", {"None", "DuplexNoTumble"}));
    auto dm = setUp(2);
    ASSERT_EQ(set(dm, "InputSlot", "Upper"), kNoErr);
    EXPECT_EQ(text(dm->inputSlotValue()), "Upper");
    EXPECT_EQ(value(dm, "InputSlot"), "Upper") << "no option holds it";
    // The error does not mean that nothing happened: the remembered slot is cleared even though
    // the write itself is refused.
    EXPECT_EQ(dm->setDataValue(nullptr, CFSTR("InputSlot")), kParamErr) << "a write of none";
    EXPECT_EQ(dm->inputSlotValue(), nullptr) << "an absent choice forgets it";

    // DuplexTumble is not among the option's two choices, so memory and store part ways here:
    // duplexValue gives the request, while the current value stays at None.
    ASSERT_EQ(set(dm, "Duplex", "DuplexTumble"), kNoErr);
    EXPECT_EQ(text(dm->duplexValue()), "DuplexTumble") << "remembered though not selectable";
    EXPECT_EQ(value(dm, "Duplex"), "None") << "the stored value first";
    auto batch = cf::mutableDictionary();
    CFDictionarySetValue(batch.get(), CFSTR("Duplex"), CFSTR("DuplexNoTumble"));
    CFDictionarySetValue(batch.get(), CFSTR("InputSlot"), CFSTR("Lower"));
    ASSERT_EQ(dm->setDataValues(batch.get()), kNoErr);
    EXPECT_EQ(text(dm->duplexValue()), "DuplexNoTumble");
    EXPECT_EQ(value(dm, "Duplex"), "DuplexNoTumble");
    // The slot was forgotten above, so a null here shows that the batch's Lower was not
    // remembered. Duplex is an option, and its entry is both stored and remembered.
    EXPECT_EQ(dm->inputSlotValue(), nullptr) << "a batch looks at options only";
}

}  // namespace
