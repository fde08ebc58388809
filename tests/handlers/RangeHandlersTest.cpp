// RangeHandlersTest.cpp - the range messages: the engine's three lists of a
// keyword (3500, 3501, 3503), the media spec range by each of its routes and
// cut by the ink set (3502), and the page size spec range (3504).
#include "handlers/CKAVULCGetAllDataRange.hpp"
#include "handlers/CKAVULCGetDataRange.hpp"
#include "handlers/CKAVULCGetDeviceAllDataRange.hpp"
#include "handlers/CKAVULCGetMediaSpecRange.hpp"
#include "handlers/CKAVULCGetPageSizeSpecRange.hpp"
#include "handlers/HandlerTestSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"

#include <algorithm>
#include <functional>

namespace handler_test {
namespace {

using Strings = std::vector<std::string>;

// The string made by str lives only to the end of its statement, so this relies on the array
// keeping its own reference to each appended item.
cf::Ref<CFArrayRef> array(const Strings& items) {
    auto out = cf::mutableArray();
    for (const std::string& item : items) CFArrayAppendValue(out.get(), str(item).get());
    return out;
}

// One of the three lists: how the handler runs, and the engine's own answer.
struct KeywordList {
    const char* name;
    // A plain function pointer with one signature lets handlers of different types sit in one
    // table; each takes the same message type.
    OSStatus (*run)(CKAVULCDataManagerSystem*, CKAVULCGetDataRangeMessage&);
    // The result is an owning reference. An engine call that returns a borrowed array must be
    // retained first, as the Device entry does, or the reference would release an array it doesn't
    // own.
    cf::Ref<CFArrayRef> (*engine)(CKAVULCDataManager&, CFStringRef);
};

// Turns a handler type into an ordinary function, so its address can be stored in
// KeywordList::run.
template <class Handler>
OSStatus runList(CKAVULCDataManagerSystem* system, CKAVULCGetDataRangeMessage& message) {
    return CKAVULCRunMessageHandler<Handler>(system, &message, nullptr, false);
}

const KeywordList kLists[] = {
    {"Selectable", &runList<CKAVULCGetDataRange>,
     [](CKAVULCDataManager& dm, CFStringRef k) { return dm.dataRangeForKeyword(k); }},
    {"All", &runList<CKAVULCGetAllDataRange>,
     [](CKAVULCDataManager& dm, CFStringRef k) { return dm.allDataRangeForKeyword(k); }},
    {"Device", &runList<CKAVULCGetDeviceAllDataRange>,
     [](CKAVULCDataManager& dm, CFStringRef k) { return cf::retain(dm.deviceAllDataRangeForKeyword(k)); }},
};

// The parameter comes in through WithParamInterface because HandlerContext is already a test
// fixture; TestWithParam would bring in a second test base.
class KeywordLists : public HandlerContext, public ::testing::WithParamInterface<KeywordList> {
protected:
    // Starts from a fresh message on each call, so a range or output flag left by an earlier call
    // can't satisfy a later check. The keyword is taken as a CFTypeRef and cast unchecked, which
    // lets a test pass a number where the handler expects a string. After a success the caller has
    // to release message.range.
    OSStatus listOf(CFTypeRef keyword, CKAVULCGetDataRangeMessage& message) {
        message = messageOf<CKAVULCGetDataRangeMessage>();
        message.keyword = static_cast<CFStringRef>(keyword);
        return GetParam().run(system_.get(), message);
    }
};

// The message carries the prefixed keyword "QARN_PageSize" while the engine is asked for
// "PageSize", so the lists agree only if the handler translates the name before it asks the
// engine.
TEST_P(KeywordLists, GiveTheEnginesListOfTheInternalKeyword) {
    CKAVULCDataManager* dm = makeDataManager();
    ASSERT_TRUE(dm);
    CKAVULCGetDataRangeMessage message{};
    ASSERT_EQ(listOf(CFSTR("QARN_PageSize"), message), kNoErr);
    EXPECT_EQ(message.header.outputFlag, 1);
    const Strings expected = texts(GetParam().engine(*dm, CFSTR("PageSize")).get());
    // Without this check, two empty lists would compare equal and the test would pass without
    // proving anything.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(texts(message.range), expected);
    CFRelease(message.range);
}

TEST_P(KeywordLists, RefuseWhatHasNoRange) {
    auto number = cf::number(std::int32_t{3});
    CKAVULCGetDataRangeMessage message{};
    // Has to come before makeDataManager, as the fixture starts without a data manager.
    EXPECT_EQ(listOf(CFSTR("QARN_Medi"), message), kParamErr);  // no data manager
    ASSERT_TRUE(makeDataManager());
    // An unknown keyword, a null one and a CFNumber in place of a string. Each must leave the
    // range null and the flag 0, so there is nothing to release after a refusal.
    for (CFTypeRef keyword : {static_cast<CFTypeRef>(CFSTR("QARN_NoSuchOption")), CFTypeRef{nullptr},
                              static_cast<CFTypeRef>(number.get())}) {
        EXPECT_EQ(listOf(keyword, message), kParamErr);
        EXPECT_EQ(message.range, nullptr);
        EXPECT_EQ(message.header.outputFlag, 0);
    }
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(RangeHandlers, KeywordLists, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

// A free-input option answers the bounds of its plug-in value instead of
// its one any-value choice.
class FreeInput : public HandlerContext {};

TEST_F(FreeInput, SelectableAndAllGiveTheBounds) {
    ASSERT_TRUE(makeDataManager());
    // Picks Selectable and All by position, so reordering kLists would change what is tested here.
    // The Device list is left out.
    for (const KeywordList& list : {kLists[0], kLists[1]}) {
        auto message = messageOf<CKAVULCGetDataRangeMessage>();
        message.keyword = CFSTR("QARN_ESizePer");
        ASSERT_EQ(list.run(system_.get(), message), kNoErr) << list.name;
        // Two entries, the lower and the upper bound as text, not a list of the values between
        // them.
        EXPECT_EQ(texts(message.range), (Strings{"25", "400"})) << list.name;
        CFRelease(message.range);
    }
}

class MediaSpecRange : public HandlerContext {
protected:
    // Runs before the test body, so a data manager built there reads the edited file. The lazy
    // match stops at the first closing line of QARN_ISNm and leaves the options after it in place.
    MediaSpecRange() {
        // Without the ink set the routes' own ranges come back uncut.
        edit(std::string(dm_test::kModelFolder) + "/PDEData.dat", "\\*OpenUI \\*QARN_ISNm[\\s\\S]*?\\*CloseUI: \\*QARN_ISNm",
             "");
    }
    // Runs the message once and copies the answer into range before releasing the array. A null
    // media is passed on as a null choice. The keyword and media strings are held in locals
    // because the message stores only raw pointers, which must stay valid until the handler has
    // run.
    OSStatus rangeOf(const char* keyword, const char* media, Strings& range) {
        auto message = messageOf<CKAVULCGetMediaSpecRangeMessage>();
        const auto keywordText = str(keyword);
        const auto mediaText = media ? str(media) : nullptr;
        message.keyword = keywordText.get();
        message.mediaChoice = mediaText.get();
        const OSStatus status = run<CKAVULCGetMediaSpecRange>(message);
        range = texts(message.mediaSpecRange);
        // Checked on every call, so each test that uses this helper also proves that the flag is 1
        // exactly when the status is kNoErr.
        EXPECT_EQ(message.header.outputFlag, status == kNoErr ? 1 : 0);
        if (message.mediaSpecRange) CFRelease(message.mediaSpecRange);
        return status;
    }
};

// The first rule line whose only condition is the media: a line that also
// conditions another option never holds, and the PPD's rule comes before
// the plug-in's.
TEST_F(MediaSpecRange, ConditionValuesGiveTheFirstMediaOnlyLine) {
    // Puts the rule in front of the marker line by replacing the marker with the rule plus itself.
    // For media 2 the first line is passed over because it also names QARN_Bdls, and the second
    // gives "1"; media 3 gives "2".
    editPPD("\\*% Constrained values: the fall-back",
            "*QARNConditionValue QARN_exmg,3: \"*QARN_Medi 2 *QARN_Bdls 1|0\n*QARN_Medi 2|1\n*QARN_Medi 3|2\"\n"
            "*% Constrained values: the fall-back");
    ASSERT_TRUE(makeDataManager());
    struct Case {
        const char* media;
        Strings expected;
    };
    // Media 1 appears in no line of the rule, which is a success with an empty range and not an
    // error.
    for (const Case& c : {Case{"2", {"1"}}, Case{"3", {"2"}}, Case{"1", {}}}) {
        Strings range;
        ASSERT_EQ(rangeOf("QARN_exmg", c.media, range), kNoErr) << c.media;
        EXPECT_EQ(range, c.expected) << c.media;
    }
}

// The profiles of every media of the asked media's group, each once, in
// the order the group's rule lists the media.
TEST_F(MediaSpecRange, ConnectiveSpecificationsCollectTheRangesOfTheConnectedMedia) {
    ASSERT_TRUE(makeDataManager());
    struct Case {
        const char* keyword;
        const char* media;
        Strings expected;
    };
    // Media 2 and 3 give the same list, because the answer depends on the group and not on which
    // member was asked. The comparison is ordered: "Plain" before "Auto" would fail if the range
    // were sorted.
    for (const Case& c : {Case{"QARN_PhotoEnhance", "2", {"Glossy", "Matte"}},
                          Case{"QARN_PhotoEnhance", "3", {"Glossy", "Matte"}},
                          Case{"QARN_PhotoEnhance", "20", {"Plain", "Auto"}}, Case{"QARN_DryingTime", "3", {"2"}}}) {
        Strings range;
        ASSERT_EQ(rangeOf(c.keyword, c.media, range), kNoErr) << c.keyword << " " << c.media;
        EXPECT_EQ(range, c.expected) << c.keyword << " " << c.media;
    }
}

TEST_F(MediaSpecRange, RuleRoutesNeedAMediaAndTheirRules) {
    Strings range;
    EXPECT_EQ(rangeOf("QARN_exmg", "1", range), kParamErr);  // no data manager
    ASSERT_TRUE(makeDataManager());
    // With a data manager in place, a null media is still refused on both routes: the condition
    // values of QARN_exmg and the connective record of QARN_PhotoEnhance.
    EXPECT_EQ(rangeOf("QARN_exmg", nullptr, range), kParamErr);
    EXPECT_EQ(rangeOf("QARN_PhotoEnhance", nullptr, range), kParamErr);
}

TEST_F(MediaSpecRange, AConnectiveLineWithoutAMediaConditionFails) {
    // The profile connects the media, and the matte profile is also the
    // result of a line on another option.
    editPPD("\\*QARN_Medi 3\\|Matte", "*QARN_Medi 3|Matte\n*QARN_Bdls 1|Matte");
    // Exchanges the record's two values, so that QARNProfileSpec becomes the connective key. Both
    // edits must come before makeDataManager for the engine to see them.
    edit(std::string(dm_test::kLibraryBundle) + "/DataManagerCommonInfo.plist",
         "<string>QARNProfileSpec</string>\\s*<key>ConnectiveKey</key>\\s*<string>QARN_MdGropID</string>",
         "<string>QARN_MdGropID</string><key>ConnectiveKey</key><string>QARNProfileSpec</string>");
    ASSERT_TRUE(makeDataManager());
    Strings range;
    // Media 3 has the Matte profile, and one of the lines giving Matte now names QARN_Bdls and no
    // media, so the whole request fails. Media 2 still succeeds, which shows that the added line
    // causes the failure and not the exchanged record.
    EXPECT_EQ(rangeOf("QARN_PhotoEnhance", "3", range), kParamErr);
    EXPECT_EQ(rangeOf("QARN_PhotoEnhance", "2", range), kNoErr);
}

struct Intersection {
    const char* name;
    Strings base;
    Strings inkSet;
    Strings expected;
};

// Needs no HandlerContext: the function under test is static and works on the two arrays alone.
class InkSetIntersection : public ::testing::TestWithParam<Intersection> {};

// The first array sets order and repetition, the second only decides what may stay. Base {2, 0, 1}
// with ink set {1, 2} loses the 0 and gives {2, 1}; with the arguments exchanged it would give {1,
// 2}.
TEST_P(InkSetIntersection, KeepsTheBaseOrderAndItsDuplicates) {
    cf::Ref<CFArrayRef> merged;
    ASSERT_EQ(CKAVULCGetMediaSpecRange::margeRangesWithRange1(array(GetParam().base).get(),
                                                              array(GetParam().inkSet).get(), merged),
              kNoErr);
    EXPECT_EQ(texts(merged.get()), GetParam().expected);
}

// An empty result, whether from disjoint lists or from an empty base, still has to come back with
// kNoErr.
INSTANTIATE_TEST_SUITE_P(
    RangeHandlers, InkSetIntersection,
    ::testing::Values(Intersection{"BaseOrder", {"2", "0", "1"}, {"1", "2"}, {"2", "1"}},
                      Intersection{"DuplicatesKept", {"1", "1", "0"}, {"1"}, {"1", "1"}},
                      Intersection{"NoneAllowed", {"1", "2"}, {"0"}, {}}, Intersection{"EmptyBase", {}, {"0"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class WhatIfRanges : public HandlerContext {
protected:
    // Sends either the page size message or the media message, chosen by pageSize, with choice
    // going into the matching field. The texts are copied out before the handler's own release
    // step runs, and that step must return kNoErr even when the run itself failed.
    OSStatus specRange(bool pageSize, const char* keyword, const char* choice, Strings& range) {
        const auto keywordText = str(keyword);
        const auto choiceText = choice ? str(choice) : nullptr;
        OSStatus status = kNoErr;
        if (pageSize) {
            auto message = messageOf<CKAVULCGetPageSizeSpecRangeMessage>();
            message.keyword = keywordText.get();
            message.pageSizeChoice = choiceText.get();
            status = run<CKAVULCGetPageSizeSpecRange>(message);
            range = texts(message.pageSizeSpecRange);
            EXPECT_EQ(release<CKAVULCGetPageSizeSpecRange>(message), kNoErr);
        } else {
            auto message = messageOf<CKAVULCGetMediaSpecRangeMessage>();
            message.keyword = keywordText.get();
            message.mediaChoice = choiceText.get();
            status = run<CKAVULCGetMediaSpecRange>(message);
            range = texts(message.mediaSpecRange);
            EXPECT_EQ(release<CKAVULCGetMediaSpecRange>(message), kNoErr);
        }
        return status;
    }
};

// Plain paper constrains borderless printing, envelopes (in this fixture)
// printing with margins; the monochrome inks allow margins only.
TEST_F(WhatIfRanges, TheMediasRangeIsCutByTheCurrentInkSet) {
    // Takes choice 0 away from media 20. The monochrome ink set allows only 0, so the two then
    // have no choice in common, which the last range check needs.
    appendToPlugin("*QARNUIConstraint: \"*QARN_Medi 20|*QARN_Bdls 0\"");
    CKAVULCDataManager* dm = makeDataManager();
    ASSERT_TRUE(dm);
    Strings range;
    ASSERT_EQ(specRange(false, "QARN_Bdls", "1", range), kNoErr);
    EXPECT_EQ(range, (Strings{"0", "2"}));
    // Changes the current ink set in the running engine, so the same question for media 1 now
    // loses "2" and keeps "0".
    ASSERT_EQ(dm->setDataValueToDataManager(CFSTR("2"), CFSTR("QARN_ISNm")), kNoErr);
    ASSERT_EQ(specRange(false, "QARN_Bdls", "1", range), kNoErr);
    EXPECT_EQ(range, (Strings{"0"}));
    ASSERT_EQ(specRange(false, "QARN_Bdls", "20", range), kNoErr);
    EXPECT_TRUE(range.empty()) << "the ink set allows none of the media's choices";
    // An unknown keyword is an error, unlike the empty range just above, which is a success.
    EXPECT_EQ(specRange(false, "QARN_NoSuchOption", "1", range), kParamErr);
}

// The ink set cuts the connective route's range too, by the asked option's
// own choices: a record whose main option gives choices of the asked option
// keeps those the ink set allows, and the sample's record, whose main option
// gives profiles for photo enhancement, keeps none.
TEST_F(WhatIfRanges, TheConnectiveRangeIsCutByTheCurrentInkSetToo) {
    // Makes QARNProfileSpec both the asked option and the main option of the record, so the values
    // collected through the group are choices of the asked option itself and can survive the cut.
    edit(std::string(dm_test::kLibraryBundle) + "/DataManagerCommonInfo.plist",
         "<string>QARN_DryingTime</string>\\s*<key>MainKey</key>\\s*<string>QARN_MdGropID</string>",
         "<string>QARNProfileSpec</string><key>MainKey</key><string>QARNProfileSpec</string>");
    // Forbids Matte under ink set 2, so {Glossy, Matte} shrinks to {Glossy} once that ink set is
    // current.
    appendToPlugin("*QARNUIConstraint: \"*QARN_ISNm 2|*QARNProfileSpec Matte\"");
    CKAVULCDataManager* dm = makeDataManager();
    ASSERT_TRUE(dm);
    Strings range;
    ASSERT_EQ(specRange(false, "QARNProfileSpec", "2", range), kNoErr);
    EXPECT_EQ(range, (Strings{"Glossy", "Matte"}));
    ASSERT_EQ(dm->setDataValueToDataManager(CFSTR("2"), CFSTR("QARN_ISNm")), kNoErr);
    ASSERT_EQ(specRange(false, "QARNProfileSpec", "2", range), kNoErr);
    EXPECT_EQ(range, (Strings{"Glossy"}));
    ASSERT_EQ(specRange(false, "QARN_PhotoEnhance", "2", range), kNoErr);
    EXPECT_TRUE(range.empty()) << "profiles are no choices of photo enhancement";
}

TEST_F(WhatIfRanges, ThePageSizesRangeLeavesWhatItsConstraintsAllow) {
    CKAVULCDataManager* dm = makeDataManager();
    ASSERT_TRUE(dm);
    Strings range;
    ASSERT_EQ(specRange(true, "QARN_PSrc", "Custom", range), kNoErr);
    Strings all = texts(dm->allDataRangeForKeyword(CFSTR("QARN_PSrc")).get());
    // Builds the expected list from the engine's full one by dropping "2" and keeping the order of
    // the rest, so the test doesn't depend on which other paper sources the sample offers.
    all.erase(std::remove(all.begin(), all.end(), "2"), all.end());
    EXPECT_EQ(range, all) << "a custom page size takes the cassette away";
    EXPECT_EQ(specRange(true, "QARN_NoSuchOption", "Custom", range), kParamErr);
}

// Neither test line builds a data manager first. The helper also checks here that the release step
// succeeds after a refused run, for both messages.
TEST_F(WhatIfRanges, NeedADataManager) {
    Strings range;
    EXPECT_EQ(specRange(true, "QARN_PSrc", "Custom", range), kParamErr);
    EXPECT_EQ(specRange(false, "QARN_Bdls", "1", range), kParamErr);
}

}  // namespace
}  // namespace handler_test
