// How the data manager answers a keyword on the sample model: stored and
// computed values, defaults, ranges with the plug-in's any-value bounds, the
// condition tests, and the printer status and driver kind questions.
#include "DataManagerReadersSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace readers_test;

// Turns a CFArray into plain strings so that a range can be compared by content and order in one
// EXPECT_EQ. Where the tests care about the identity of the array, they compare the references
// instead.
std::vector<std::string> texts(CFArrayRef list) {
    std::vector<std::string> out;
    for (CFTypeRef item : cf::items(list)) out.push_back(text(cf::as<CFStringRef>(item)));
    return out;
}

// The reverse of texts(). Each str() result is a temporary that is gone after its statement, so
// the array has to keep its own reference to the item.
cf::Ref<CFArrayRef> strings(const std::vector<const char*>& items) {
    auto array = cf::mutableArray();
    for (const char* item : items) CFArrayAppendValue(array.get(), str(item).get());
    return array;
}

// Edits the plug-in and PPD files of the sample first and opens the data manager last, because the
// edits must be in place when the files are read. Tests that need a different setup before opening
// derive from ReadersTest and call open() themselves.
class AccessorsTest : public ReadersTest {
protected:
    // Two free-input plug-in options, one bounded by "_MinMax"; the label
    // cutter option; options the tests set; a cutter range for "QARN_LbCI".
    void SetUp() override {
        // Writes the whole file back with the new options at its end. The two differ on purpose:
        // QARN_FreeLen defaults to "@@" and has bounds 10 to 100, QARN_FreeWid defaults to "5" and
        // has none.
        write(kPluginFile,
              fileText(kPluginFile) +
                  "\n*OpenUI *QARN_FreeLen/Free Length: PickOne\n*DefaultQARN_FreeLen: @@\n"
                  "*QARN_FreeLen @@/Any: \"@@\"\n*QARN_FreeLen 5/Five: \"5\"\n*CloseUI: *QARN_FreeLen\n"
                  "*QARN_FreeLen_MinMax: \"10 100\"\n"
                  "*OpenUI *QARN_FreeWid/Free Width: PickOne\n*DefaultQARN_FreeWid: 5\n"
                  "*QARN_FreeWid @@/Any: \"@@\"\n*QARN_FreeWid 5/Five: \"5\"\n*CloseUI: *QARN_FreeWid\n");
        addPPDOptionIfMissing("QARN_LbCI", "1", {"1", "@@"});
        // The default "2" matters: later tests read it back as the stored value and pair it with
        // QARN_PSrc's "1" in the condition lists.
        addPPDOptionIfMissing("QARN_PrntRoSw", "2", {"0", "1", "2"});
        addPPDOptionIfMissing("QARN_PrStAppl", "0", {"0", "1"});
        addPPDOptionIfMissing("QARN_DrPr", "1", {"0", "1"});
        // Renames the keyword of an existing range line first, so that the appended 10 to 250 does
        // not compete with it.
        replaceInPPD("*QARNCustomPaperLWCutterRange:", "*QARNOldCutterRange:");
        appendToPPD("*QARNCustomPaperLWCutterRange: \"10 250\"");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // manager that did not open.
        ASSERT_EQ(open(), kNoErr);
    }
};

// ---- values

TEST_F(AccessorsTest, StoredValuesComeFirstAndTheAnyValueChoiceReadsEmpty) {
    EXPECT_EQ(value("QARN_PSrc"), "1");
    // Seeded "@@" is stored as "", a later "@@" reads as "".
    EXPECT_EQ(value("QARN_FreeLen"), "");
    ASSERT_EQ(set("QARN_FreeWid", "@@"), kNoErr);
    EXPECT_EQ(value("QARN_FreeWid"), "");
    // A computed keyword that the store holds is not computed.
    EXPECT_EQ(value("QARN_PrntRoSw"), "2");
    EXPECT_EQ(value("NoSuchKeyword"), "<none>");
}

// Unlike QARN_FreeWid, whose "@@" reads as "", this keyword answers "@@" with a number worked out
// for the current paper. A plain choice such as "1" is still returned as stored, although the
// paper is already set.
TEST_F(AccessorsTest, TheLabelCutterReadsTheCutIntervalForAnyValue) {
    paper.paper = paperOf(60, 100);
    EXPECT_EQ(value("QARN_LbCI"), "1");
    ASSERT_EQ(set("QARN_LbCI", "@@"), kNoErr);
    EXPECT_EQ(value("QARN_LbCI"), "3");
}

// The paper and device values are set before the first read. Numbers come back as decimal text, so
// 6146 reads as "6146".
TEST_F(AccessorsTest, KeywordsTheStoreLacksAreComputed) {
    paper.paperSizeType = 6146;
    device.rollFunctionStatus = kNoErr;
    device.rollFunction = 3;
    EXPECT_EQ(value("QARNPaperSizeType"), "6146");
    EXPECT_EQ(value("QARN_RolNoSwt"), "3");
    EXPECT_EQ(value("QARNInkSetNumCur"), "1");
    EXPECT_EQ(value("QARNUtilityInfo"), "PX770 Utility");
    // No value handed in yet for the two PPD options held aside.
    EXPECT_EQ(value("InputSlot"), "<none>");
}

// ---- defaults

TEST_F(AccessorsTest, DefaultsComeFromTheOptionsThePreferenceAndTheClientKind) {
    auto defaultOf = [&](const char* keyword) { return text(dm()->defaultValueForKeyword(str(keyword).get())); };
    EXPECT_EQ(defaultOf("QARN_PSrc"), "1");
    // The single default keeps "@@" as it is, while the default dictionary holds "" for the same
    // option.
    EXPECT_EQ(defaultOf("QARN_FreeLen"), "@@");
    // The sample's driver preference names ink selector 2.
    EXPECT_EQ(defaultOf("QARN_MeInSeNm"), "2");
    EXPECT_EQ(defaultOf("QARNClientInfo"), "0");
    EXPECT_EQ(defaultOf("NoSuchKeyword"), "<none>");
}

// The dictionary is built from every PPD option plus keywords that have a default without being an
// ordinary choice, such as QARNClientInfo. An any-value default is entered as "".
TEST_F(AccessorsTest, TheDefaultDictionaryHoldsEveryOptionAndThePseudoDefaults) {
    cf::Ref<CFMutableDictionaryRef> defaults;
    ASSERT_EQ(dm()->defaultDataDictionary(defaults), kNoErr);
    auto at = [&](const char* key) { return text(cf::get<CFStringRef>(defaults.get(), str(key).get())); };
    EXPECT_EQ(at("QARN_PSrc"), "1");
    EXPECT_EQ(at("QARN_FreeLen"), "");
    EXPECT_EQ(at("QARN_FreeWid"), "5");
    EXPECT_EQ(at("QARN_MeInSeNm"), "2");
    EXPECT_EQ(at("QARNClientInfo"), "0");
    // Checks for the key only, so an option passes whatever its default is.
    for (const auto& option : dm()->ppdOptionManager()->ppdOptions())
        EXPECT_TRUE(CFDictionaryContainsKey(defaults.get(), option->keyword())) << text(option->keyword());
}

// Uses the base fixture because the settings file has to exist before open(), which is given the
// queue name here.
TEST_F(ReadersTest, TheGlobalSettingsChoicesGoOverTheDefaults) {
    write("Library/Caches/Zanvo/Tolvane/DriverPreference/com.zanvo.tolvane.PixelJet 770.gs.plist",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
          "\t<key>QARN_PSrc</key><string>2</string>\n\t<key>QARN_OnlyGlobal</key><string>x</string>\n"
          "</dict>\n</plist>\n");
    ASSERT_EQ(open(1, nullptr, dm_test::kQueueName), kNoErr);
    // Stops here if the settings were not picked up; otherwise the checks below would fail without
    // showing why.
    ASSERT_NE(dm()->globalSetting(), nullptr);
    cf::Ref<CFMutableDictionaryRef> defaults;
    ASSERT_EQ(dm()->defaultDataDictionary(defaults), kNoErr);
    EXPECT_EQ(text(cf::get<CFStringRef>(defaults.get(), str("QARN_PSrc").get())), "2");
    // A key from the settings is taken over even though no option declares it.
    EXPECT_EQ(text(cf::get<CFStringRef>(defaults.get(), str("QARN_OnlyGlobal").get())), "x");
    EXPECT_EQ(text(cf::get<CFStringRef>(defaults.get(), str("QARNClientInfo").get())), "0");
    // The settings change the dictionary only: it says "2" for QARN_PSrc, while the single default
    // stays "1".
    EXPECT_EQ(text(dm()->defaultValueForKeyword(str("QARN_PSrc").get())), "1");
}

TEST_F(AccessorsTest, TheMarkedValueIsReadFromTheRecordLive) {
    EXPECT_EQ(text(dm()->markedValueForKeyword(str("QARN_PrnInSet").get())), "<none>");
    markPPDChoice("QARN_PrnInSet", "2");
    EXPECT_EQ(text(dm()->markedValueForKeyword(str("QARN_PrnInSet").get())), "2");
    EXPECT_EQ(text(dm()->markedValueForKeyword(str("NoSuchKeyword").get())), "<none>");
}

// ---- ranges

TEST_F(AccessorsTest, AnAnyValueRangeAnswersThePluginsBounds) {
    // The two entries are a minimum and a maximum, not choices: "5" is a choice of this option but
    // does not appear.
    EXPECT_EQ(texts(dm()->dataRangeForKeyword(str("QARN_FreeLen").get()).get()),
              (std::vector<std::string>{"10", "100"}));
    EXPECT_EQ(texts(dm()->allDataRangeForKeyword(str("QARN_FreeLen").get()).get()),
              (std::vector<std::string>{"10", "100"}));
    // Without bounds in the plug-in the lists are the range's own.
    EXPECT_EQ(texts(dm()->dataRangeForKeyword(str("QARN_FreeWid").get()).get()),
              (std::vector<std::string>{"@@", "5"}));
}

// The bounds replace the list only while the range still contains "@@". The range pointer leads to
// the manager's own object, so removing "@@" shows in the next answer, which is then just "5".
TEST_F(AccessorsTest, ARangeThatTakesNoFreeValueNowAnswersItsLists) {
    CKAVULCDataRange* range = dm()->nsDataRangeForKeyword(str("QARN_FreeLen").get());
    ASSERT_NE(range, nullptr);
    range->removeDataRangeValue(str("@@").get());
    EXPECT_EQ(texts(dm()->dataRangeForKeyword(str("QARN_FreeLen").get()).get()), (std::vector<std::string>{"5"}));
    // Compares references, not content: the manager hands out the range's own array.
    EXPECT_EQ(dm()->dataRangeForKeyword(str("QARN_FreeLen").get()).get(), range->dataRange());
}

TEST_F(AccessorsTest, RangesOfAKeyword) {
    CKAVULCDataRange* range = dm()->nsDataRangeForKeyword(str("QARN_PSrc").get());
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(dm()->deviceAllDataRangeForKeyword(str("QARN_PSrc").get()), range->deviceAllDataRange());
    EXPECT_EQ(dm()->allDataRangeForKeyword(str("QARN_PSrc").get()).get(), range->allDataRange());
    EXPECT_EQ(dm()->dataRangeForKeyword(str("QARN_PSrc").get()).get(), range->dataRange());
    // QARNClientInfo has a default and yet no range, so callers have to expect null even for a
    // keyword the manager knows.
    for (const char* keyword : {"NoSuchKeyword", "QARNClientInfo"}) {
        EXPECT_EQ(dm()->nsDataRangeForKeyword(str(keyword).get()), nullptr);
        EXPECT_EQ(dm()->deviceAllDataRangeForKeyword(str(keyword).get()), nullptr);
        EXPECT_FALSE(dm()->allDataRangeForKeyword(str(keyword).get()));
        EXPECT_FALSE(dm()->dataRangeForKeyword(str(keyword).get()));
    }
}

// ---- conditions

struct ConditionCase {
    // Becomes part of the test name, so it has to be unique and free of spaces and punctuation.
    const char* name;
    // Paired by position with the keywords below.
    std::vector<const char*> choices;
    std::vector<const char*> keywords;
    bool holds;
};

// Every case gets a fresh AccessorsTest setup, so the values compared are those right after
// opening.
class ConditionValuesTest : public AccessorsTest, public ::testing::WithParamInterface<ConditionCase> {};

// An empty choice matches whatever its keyword holds, even nothing. A non-empty choice needs an
// equal value, and one without a keyword at its position fails the whole condition.
TEST_P(ConditionValuesTest, ComparesEachNonEmptyChoiceWithTheCurrentValue) {
    auto choices = strings(GetParam().choices);
    auto keywords = strings(GetParam().keywords);
    EXPECT_EQ(dm()->isContainedConditionValues(choices.get(), keywords.get()), GetParam().holds);
}

// With QARN_PSrc at "1" and QARN_PrntRoSw at "2", the choices "1", "2" hold, while "1", "1" fail
// at the second pair.
INSTANTIATE_TEST_SUITE_P(
    Lists, ConditionValuesTest,
    ::testing::Values(ConditionCase{"EmptyLists", {}, {}, true},
                      ConditionCase{"EmptyChoicesMatchEvenWithoutValues", {"", ""}, {"NoSuch", "Other"}, true},
                      ConditionCase{"AllEqual", {"1", "2"}, {"QARN_PSrc", "QARN_PrntRoSw"}, true},
                      ConditionCase{"OneDiffers", {"1", "1"}, {"QARN_PSrc", "QARN_PrntRoSw"}, false},
                      ConditionCase{"AKeywordWithoutValue", {"1"}, {"NoSuchKeyword"}, false},
                      ConditionCase{"ComputedKeywordsTakePart", {"1", "PX770 Utility"},
                                    {"QARNInkSetNumCur", "QARNUtilityInfo"}, true},
                      ConditionCase{"MissingKeywordFails", {"1", "1"}, {"QARN_PSrc"}, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

TEST_F(AccessorsTest, OneConditionValue) {
    EXPECT_TRUE(dm()->isContainedConditionValue(str("").get(), str("NoSuchKeyword").get()));
    EXPECT_TRUE(dm()->isContainedConditionValue(str("1").get(), str("QARN_PSrc").get()));
    EXPECT_FALSE(dm()->isContainedConditionValue(str("2").get(), str("QARN_PSrc").get()));
    EXPECT_FALSE(dm()->isContainedConditionValue(str("1").get(), str("NoSuchKeyword").get()));
}

// Asks the ranges, not the current values: QARN_PSrc is "1", yet "2" is accepted. An empty
// condition holds, and a keyword without a range fails it.
TEST_F(AccessorsTest, AConditionIsEnabledWhenEveryRangeTakesItsChoice) {
    auto condition = [](std::initializer_list<std::pair<const char*, const char*>> entries) {
        auto dictionary = cf::mutableDictionary();
        for (auto [key, value] : entries) CFDictionarySetValue(dictionary.get(), str(key).get(), str(value).get());
        return dictionary;
    };
    EXPECT_TRUE(dm()->isEnabledCondition(condition({}).get()));
    EXPECT_TRUE(dm()->isEnabledCondition(condition({{"QARN_PSrc", "2"}, {"QARN_FreeWid", "5"}}).get()));
    // "7" is refused although the range of QARN_FreeWid contains "@@": the any-value entry does
    // not stand for other values here.
    EXPECT_FALSE(dm()->isEnabledCondition(condition({{"QARN_PSrc", "2"}, {"QARN_FreeWid", "7"}}).get()));
    EXPECT_FALSE(dm()->isEnabledCondition(condition({{"NoSuchKeyword", "1"}}).get()));
    // Taking "2" out of the live range turns the condition accepted above into a refused one.
    dm()->nsDataRangeForKeyword(str("QARN_PSrc").get())->removeDataRangeValue(str("2").get());
    EXPECT_FALSE(dm()->isEnabledCondition(condition({{"QARN_PSrc", "2"}}).get()));
}

// ---- printer status and driver kind

TEST_F(AccessorsTest, PrinterStatusApplies) {
    struct Case {
        const char* apply;
        const char* driverPreview;
        bool applies;
    };
    // Of these pairs, only apply "0" with preview "1" is refused; "0" with "0" still applies.
    for (const Case& c : {Case{"1", "1", true}, Case{"0", "0", true}, Case{"0", "1", false}}) {
        ASSERT_EQ(set("QARN_PrStAppl", c.apply), kNoErr);
        ASSERT_EQ(set("QARN_DrPr", c.driverPreview), kNoErr);
        EXPECT_EQ(dm()->isSupportPrinterStatusApply(), c.applies) << c.apply << " " << c.driverPreview;
    }
}

TEST_F(AccessorsTest, WithoutAPrinterStatusAQuestionAnswersNone) {
    // Starts with a dictionary in place, so the last check proves that the call empties the answer
    // and does not just leave it untouched. Having no status still counts as success.
    cf::Ref<CFDictionaryRef> answer = cf::mutableDictionary();
    EXPECT_EQ(dm()->printerStatusDataInfoForMassage(1, nullptr, answer), kNoErr);
    EXPECT_FALSE(answer);
}

TEST_F(AccessorsTest, TheClientKindChangesAloneWithoutTheStoredValue) {
    // Read before the change, so that the last line compares with what was really stored.
    const std::string stored = value("QARNClientInfo");
    EXPECT_EQ(dm()->setClientInfo(1), kNoErr);
    EXPECT_EQ(dm()->clientInfo(), 1);
    EXPECT_EQ(value("QARNClientInfo"), stored);
}

TEST_F(ReadersTest, TheSampleIsNoDiscPublisher) {
    ASSERT_EQ(open(), kNoErr);
    EXPECT_FALSE(dm()->isKolbrinDriver());
}

// The filter line is edited before open(). The first argument is a pattern, hence the escaped
// dots, and the second is the literal replacement.
TEST_F(ReadersTest, ADiscPublisherIsKnownByItsFilter) {
    // In place of the sample's own filter line.
    editPPD("vnd\\.cups-raster 0 -\"", "vnd.cups-raster 0 rastertokwmqcdp\"");
    ASSERT_EQ(open(), kNoErr);
    EXPECT_TRUE(dm()->isKolbrinDriver());
}

}  // namespace
