// CustomPaperInfoTest.cpp - messages 3804 and 3810 on the sample with the
// product's paper model: whether a paper source takes custom paper, the
// plug-in's custom size bounds in device units, the width ranges of
// borderless sources, and the constraints that forbid a feed source for
// custom paper.
#include "handlers/CKAVULCGetCustomPaperInfo.hpp"
#include "handlers/CKAVULCGetCustomPaperInfoV2.hpp"
#include "handlers/HandlerTestSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace handler_test {
namespace {

constexpr char kPlugin[] = "Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/PDEData.dat";

// Four different nonzero values, so a rectangle that the handler cleared to zeros can be told from
// one it never wrote.
const PMRect kUntouchedRect{1, 2, 3, 4};
using Widths = std::vector<std::pair<std::int64_t, std::int64_t>>;

// The answer of one run, the widths read out of the client's array.
struct Answer {
    // No test expects a status of 1 or a flag of 9, so an Answer that was not filled in fails its
    // comparison.
    OSStatus status = 1;
    std::uint8_t flag = 9;
    std::uint8_t isEnabled = 9;
    PMRect minimum{}, maximum{};
    // False for a null array and also for a field that still holds the marker set by answer().
    bool hasWidths = false;
    Widths widths;
};

class CustomPaperInfo : public HandlerContext {
protected:
    // Has to be called by the test itself. Tests that edit the PPD, the plug-in or the plist do so
    // first, so that the data manager is built from the edited sample; set() follows afterwards.
    // The returned pointer lets ASSERT_TRUE stop a test whose set-up failed.
    CKAVULCDataManager* setUp(bool withPaperModel = true) {
        dm_ = makeDataManager(withPaperModel);
        return dm_;
    }
    void set(const char* keyword, const char* choice) { setValue(keyword, choice); }
    // The pattern is a regular expression, so the asterisk that starts a keyword is escaped there
    // but stands plain in the replacement.
    void editPlugin(const std::string& pattern, const std::string& replacement) { edit(kPlugin, pattern, replacement); }

    // Both message types name their common fields alike, so one body serves both. The feed source
    // exists only in the second message and must be set by the caller beforehand.
    template <class Handler, class Message>
    Answer answer(Message& m, const char* paperSource, double horizontal, double vertical) {
        // The message borrows the raw pointer, so this reference has to live until the handler and
        // the release have run. A null source leaves the field null, which asks for the current
        // paper source.
        auto keep = paperSource ? str(paperSource) : nullptr;
        m.paperSource = keep.get();
        m.horizontalResolution = horizontal;
        m.verticalResolution = vertical;
        // Neither 0 nor 1, so a refused message can be shown to have left the field alone.
        m.isEnabledCustomPaper = 9;
        m.minimumRect = m.maximumRect = kUntouchedRect;
        // A marker that is no array at all. Equal CFSTR literals in one source file are the same
        // object, so comparing the pointer below is enough to recognise it.
        m.availableWidths = reinterpret_cast<CFArrayRef>(CFSTR("untouched"));
        Answer a;
        a.status = HandlerContext::run<Handler>(m);
        a.flag = m.header.outputFlag;
        a.isEnabled = m.isEnabledCustomPaper;
        a.minimum = m.minimumRect;
        a.maximum = m.maximumRect;
        const CFTypeRef widths = m.availableWidths;
        // The marker must not reach the array calls or the release below, since it is a string
        // that the handler did not hand out.
        if (widths == CFSTR("untouched")) return a;
        a.hasWidths = widths != nullptr;
        for (CFIndex i = 0; widths && i < CFArrayGetCount(static_cast<CFArrayRef>(widths)); ++i) {
            auto range = static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(widths), i));
            std::int64_t low = -1, high = -1;
            auto number = [&](const char* key) { return static_cast<CFNumberRef>(cf::get<CFTypeRef>(range, key)); };
            // The stored type is checked on its own because CFNumberGetValue converts between
            // number types and would hide a width stored as a double.
            EXPECT_EQ(CFNumberGetType(number("MinWidth")), kCFNumberSInt64Type);
            CFNumberGetValue(number("MinWidth"), kCFNumberSInt64Type, &low);
            CFNumberGetValue(number("MaxWidth"), kCFNumberSInt64Type, &high);
            a.widths.emplace_back(low, high);
        }
        // The ranges and the flag are already copied into the answer, so freeing the array here
        // leaves nothing dangling. Each test that gets widths thereby runs the release operation
        // too.
        if (widths) {
            EXPECT_EQ(release<Handler>(m), kNoErr);
        }
        return a;
    }
    // At the default of 72 dots per inch one device unit is one point, so the expected numbers can
    // be read as the points of the plug-in.
    Answer info(const char* paperSource, double horizontal = 72, double vertical = 72) {
        auto m = messageOf<CKAVULCGetCustomPaperInfoMessage>();
        return answer<CKAVULCGetCustomPaperInfo>(m, paperSource, horizontal, vertical);
    }
    Answer infoV2(const char* paperSource, const char* feedSource, double horizontal = 72, double vertical = 72) {
        auto m = messageOf<CKAVULCGetCustomPaperInfoV2Message>();
        // Stays alive through the call in the return statement, because locals are destroyed only
        // after the result has been made.
        auto keep = feedSource ? str(feedSource) : nullptr;
        m.feedSource = keep.get();
        return answer<CKAVULCGetCustomPaperInfoV2>(m, paperSource, horizontal, vertical);
    }

    // Cleared is not the same as untouched: the handler succeeds and writes zeros over the 9 and
    // the preset rectangles.
    static void expectCleared(const Answer& a) {
        EXPECT_EQ(a.status, kNoErr);
        EXPECT_EQ(a.isEnabled, 0);
        expectRect(a.minimum, {0, 0, 0, 0});
        expectRect(a.maximum, {0, 0, 0, 0});
        EXPECT_FALSE(a.hasWidths);
        EXPECT_EQ(a.flag, 0);
    }

    CKAVULCDataManager* dm_ = nullptr;
};

TEST_F(CustomPaperInfo, APPDWithoutCustomSizesEnablesNothing) {
    // Removes the whole lines, line ends included. Sources "1" and "21" are both enabled on the
    // unedited sample, so only the missing entries can explain the cleared answers.
    editPPD("\\*(CustomPageSize|ParamCustomPageSize|MaxMediaWidth|MaxMediaHeight)[^\\n]*\\n", "");
    ASSERT_TRUE(setUp());
    for (const char* source : {"1", "21"}) {
        SCOPED_TRACE(source);
        expectCleared(info(source));
        expectCleared(infoV2(source, nullptr));
    }
}

// The cassette is constrained away by "PageSize" "Custom".
TEST_F(CustomPaperInfo, ASourceNotSelectableWithACustomSizeIsNotEnabledWhateverTheFeedSource) {
    ASSERT_TRUE(setUp());
    expectCleared(info("2"));
    // Feed source "1" is accepted together with paper source "1" further down, so here the refusal
    // comes from the paper source.
    for (const char* feed : {"1", "2", "16"}) expectCleared(infoV2("2", feed));
}

// Minimum width, minimum height, maximum width, maximum height in points;
// each side by its own resolution.
struct BoundsCase {
    const char* name;
    const char* range;
    // PMRect lists top, left, bottom, right, so the height stands third and the width fourth, the
    // reverse of the order in the range text.
    PMRect minimum, maximum;
};

class CustomSizeBounds : public CustomPaperInfo, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(CustomSizeBounds, ComeFromThePluginInDeviceUnits) {
    editPlugin("\\*QARNCustomPaperSizeRange: \"[^\"]*\"",
               std::string("*QARNCustomPaperSizeRange: \"") + GetParam().range + "\"");
    ASSERT_TRUE(setUp());
    // Two different resolutions expose swapped axes. With "252 360 1224 5184" the smallest width
    // is 252 * 360 / 72 = 1260 and the smallest height 360 * 720 / 72 = 3600; the largest are 1224
    // * 5 = 6120 and 5184 * 10 = 51840.
    const Answer a = info("1", 360, 720);
    EXPECT_EQ(a.status, kNoErr);
    EXPECT_EQ(a.isEnabled, 1);
    expectRect(a.minimum, GetParam().minimum);
    expectRect(a.maximum, GetParam().maximum);
}

// A word that is no number counts as 0 and spoils only its own side: the height of 3276 still
// gives 32760. A wrong number of parts empties both rectangles, and a double space is such a case,
// as cutting at each space gives five parts. The source stays enabled in all four cases.
INSTANTIATE_TEST_SUITE_P(CustomPaperInfo, CustomSizeBounds,
                         ::testing::Values(BoundsCase{"FourNumbers", "252 360 1224 5184", {0, 0, 3600, 1260},
                                                      {0, 0, 51840, 6120}},
                                           BoundsCase{"OneNotANumber", "252 360 abc 3276", {0, 0, 3600, 1260},
                                                      {0, 0, 32760, 0}},
                                           BoundsCase{"ThreeNumbers", "252 360 1224", {}, {}},
                                           BoundsCase{"ADoubleSpace", "252  360 1224 5184", {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rear tray prints with borders: its bounds, but no width ranges.
TEST_F(CustomPaperInfo, ABorderedSourceGetsBoundsButNoWidths) {
    ASSERT_TRUE(setUp());
    const Answer a = info("1");
    EXPECT_EQ(a.status, kNoErr);
    EXPECT_EQ(a.isEnabled, 1);
    expectRect(a.maximum, {0, 0, 3276, 1191});
    EXPECT_FALSE(a.hasWidths);
    // The flag goes with the widths: it is 0 here although the bounds were filled in, and 1 in the
    // tests that get ranges.
    EXPECT_EQ(a.flag, 0);
}

TEST_F(CustomPaperInfo, ACurrentBorderlessSourceGetsItsWidthRangesRoundedAwayFromZero) {
    editPlugin("\\*QARNAvailableWidth: \"252 1191\"", "*QARNAvailableWidth: \"50.5 100.5\"");
    ASSERT_TRUE(setUp());
    set("QARN_PSrc", "21");
    // The null paper source makes the handler take the current "QARN_PSrc", set to "21" just
    // above. Widths follow the horizontal resolution: 50.5 * 360 / 72 = 252.5 and 100.5 * 5 =
    // 502.5. Rounding halves to even would give 252 and 502 instead.
    const Answer a = info(nullptr, 360, 720);
    EXPECT_EQ(a.status, kNoErr);
    EXPECT_EQ(a.isEnabled, 1);
    EXPECT_EQ(a.flag, 1);
    // 252.5 and 502.5 go up; 1729 pt is 8645 dots exactly.
    EXPECT_EQ(a.widths, (Widths{{253, 503}, {8645, 8645}}));
}

// The version of the custom paper source information and the paper type
// of the borderless rear tray (1) choose the ranges.
struct WidthTypeCase {
    const char* name;
    const char* version;
    // When false, the test deletes the large format line from the plug-in, and version 3 has to
    // fall back to the ordinary ranges.
    bool withLargeFormatRanges;
    Widths widths;
};

class WidthTypes : public CustomPaperInfo, public ::testing::WithParamInterface<WidthTypeCase> {};

TEST_P(WidthTypes, ChooseTheLargeFormatRangesOnlyForVersionsThreeAndFour) {
    // The sample carries version 0, which the pattern relies on; the "Version0" case puts the same
    // text back.
    editPlugin("\\*QARNCustomPaperPaperSourceInfo 0:",
               std::string("*QARNCustomPaperPaperSourceInfo ") + GetParam().version + ":");
    if (!GetParam().withLargeFormatRanges) editPlugin("\\*QARNLFPCutAvailableWidth:[^\\n]*\\n", "");
    ASSERT_TRUE(setUp());
    const Answer a = info("21");
    EXPECT_EQ(a.flag, 1);
    EXPECT_EQ(a.widths, GetParam().widths);
    // 3810 asks the same for the given feed source.
    EXPECT_EQ(infoV2("21", "1").widths, GetParam().widths);
}

// Equal ends describe a single permitted width. The large format ranges replace this list as a
// whole and are not added to it.
const Widths kOrdinaryRanges{{252, 1191}, {1729, 1729}};
const Widths kLargeFormatRanges{{595, 1191}};

INSTANTIATE_TEST_SUITE_P(CustomPaperInfo, WidthTypes,
                         ::testing::Values(WidthTypeCase{"Version0", "0", true, kOrdinaryRanges},
                                           WidthTypeCase{"Version3", "3", true, kLargeFormatRanges},
                                           WidthTypeCase{"Version4", "4", true, kLargeFormatRanges},
                                           WidthTypeCase{"Version3WithoutLargeFormatRanges", "3", false,
                                                         kOrdinaryRanges}),
                         [](const auto& info) { return std::string(info.param.name); });

// A source that leaves its paper type open takes the feed source's from the
// paper path table: the roll feed "4" has type 2, the rear tray feed "1"
// type 1. 3804 asks with the current "QARN_FdSo", 3810 with the given one.
TEST_F(CustomPaperInfo, ThePlainMessageUsesTheCurrentFeedSourceAndTheSecondTheGivenOne) {
    // The lazy match stops at the first PaperType after the key 21, and $1 puts back all the text
    // before the number, so only that source's type becomes 0, which leaves it open.
    edit(std::string(dm_test::kLibraryBundle) + "/PaperSourceInfo.plist",
         "(<key>21</key>\\s*<dict>[\\s\\S]*?<key>PaperType</key>\\s*)<integer>1</integer>", "$1<integer>0</integer>");
    // Version 3 is needed for the paper type to matter; with version 0 both feed sources would
    // give the ordinary ranges.
    editPlugin("\\*QARNCustomPaperPaperSourceInfo 0:", "*QARNCustomPaperPaperSourceInfo 3:");
    ASSERT_TRUE(setUp());
    set("QARN_FdSo", "4");
    EXPECT_EQ(info("21").widths, kOrdinaryRanges);
    // The given "1" wins over the current "4"; with a null feed source the next line falls back to
    // the current one.
    EXPECT_EQ(infoV2("21", "1").widths, kLargeFormatRanges);
    EXPECT_EQ(infoV2("21", nullptr).widths, kOrdinaryRanges);
    set("QARN_FdSo", "1");
    // Changing the current value changes the next answer on the same data manager, so the choice
    // has to be made anew on each run.
    EXPECT_EQ(info("21").widths, kLargeFormatRanges);
}

// The sample forbids the manual wide feed "16" with a custom size for every
// source, and the sheet feeder "0" for the rear tray "1" only.
struct FeedSourceCase {
    const char* name;
    const char* paperSource;
    const char* feedSource;
    // The answer expected from 3810; 3804 is expected to answer 1 in each case.
    std::uint8_t isEnabled;
};

class FeedSourceConstraints : public CustomPaperInfo, public ::testing::WithParamInterface<FeedSourceCase> {};

TEST_P(FeedSourceConstraints, DisableAFeedSourceWhileAnotherIsFree) {
    ASSERT_TRUE(setUp());
    const Answer a = infoV2(GetParam().paperSource, GetParam().feedSource);
    EXPECT_EQ(a.status, kNoErr);
    EXPECT_EQ(a.isEnabled, GetParam().isEnabled);
    // A forbidden feed source empties the whole answer, bounds included, and still reports
    // success.
    if (!GetParam().isEnabled) expectCleared(a);
    // 3804 looks at no feed source constraint.
    EXPECT_EQ(info(GetParam().paperSource).isEnabled, 1);
}

INSTANTIATE_TEST_SUITE_P(CustomPaperInfo, FeedSourceConstraints,
                         ::testing::Values(FeedSourceCase{"PlainPairForbidsWideFeed", "1", "16", 0},
                                           FeedSourceCase{"PlainPairForbidsWideFeedOnEverySource", "21", "16", 0},
                                           FeedSourceCase{"PairWithTheRearTrayForbidsSheetFeeder", "1", "0", 0},
                                           FeedSourceCase{"PairNamingAnotherSourceDoesNotCount", "21", "0", 1},
                                           FeedSourceCase{"AFreeFeedSource", "1", "1", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomPaperInfo, AFeedSourceIsEnabledWhenEveryOtherIsForbiddenToo) {
    // Together with the sample's own rule for "16" these lines leave no feed source free. The
    // constraint then no longer counts, so "16" and "0", both refused for source "1" in the cases
    // above, are enabled.
    appendToPPD("*UIConstraints: *PageSize Custom *QARN_FdSo 1\n"
                "*UIConstraints: *PageSize Custom *QARN_FdSo 2\n"
                "*UIConstraints: *PageSize Custom *QARN_FdSo 4\n"
                "*UIConstraints: *PageSize Custom *QARN_FdSo 0");
    ASSERT_TRUE(setUp());
    EXPECT_EQ(infoV2("1", "16").isEnabled, 1);
    EXPECT_EQ(infoV2("1", "0").isEnabled, 1);
}

// Only multiplied: a resolution of 0 gives zero rectangles and widths.
TEST_F(CustomPaperInfo, ZeroResolutionsAreNotRefused) {
    ASSERT_TRUE(setUp());
    const Answer a = info("21", 0, 0);
    EXPECT_EQ(a.status, kNoErr);
    EXPECT_EQ(a.isEnabled, 1);
    expectRect(a.maximum, {0, 0, 0, 0});
    // Both ranges are kept, each as a pair of zeros; a width of 0 does not drop its entry.
    EXPECT_EQ(a.widths, (Widths{{0, 0}, {0, 0}}));
}

// A resolution that is not finite, or widths whose nearest whole numbers
// are no 64-bit integers, answer -50 before any field is written.
struct RefusedResolution {
    const char* name;
    double horizontal, vertical;
};

class RefusedResolutions : public CustomPaperInfo, public ::testing::WithParamInterface<RefusedResolution> {};

TEST_P(RefusedResolutions, LeaveEveryFieldAlone) {
    ASSERT_TRUE(setUp());
    // Source "21" is used because it has width ranges to convert; a bordered source has none that
    // could overflow.
    for (const Answer& a : {info("21", GetParam().horizontal, GetParam().vertical),
                            infoV2("21", "1", GetParam().horizontal, GetParam().vertical)}) {
        EXPECT_EQ(a.status, kParamErr);
        EXPECT_EQ(a.flag, 0);
        EXPECT_EQ(a.isEnabled, 9);
        expectRect(a.minimum, kUntouchedRect);
        expectRect(a.maximum, kUntouchedRect);
    }
}

// 252 pt at 1e300 dots per inch is 3.5e300 dots, far above the 64-bit limit of about 9.2e18. The
// infinite vertical resolution is refused although the widths do not depend on it.
INSTANTIATE_TEST_SUITE_P(
    CustomPaperInfo, RefusedResolutions,
    ::testing::Values(RefusedResolution{"NaNHorizontal", std::nan(""), 72},
                      RefusedResolution{"InfiniteVertical", 72, std::numeric_limits<double>::infinity()},
                      RefusedResolution{"WidthsBeyondSigned64Bits", 1e300, 72},
                      RefusedResolution{"NegativeWidthsBeyondSigned64Bits", -1e300, 72}),
    [](const auto& info) { return std::string(info.param.name); });

// A client field that holds no string is refused before any output is written.
TEST_F(CustomPaperInfo, AnInputOfTheWrongKindIsRefusedFirst) {
    ASSERT_TRUE(setUp());
    // The number 21 matches a valid source name, so a handler that converted it to text would
    // wrongly succeed. The messages are filled by hand because answer() takes only strings.
    const auto number = cf::number(std::int32_t{21});
    auto plain = messageOf<CKAVULCGetCustomPaperInfoMessage>();
    plain.paperSource = reinterpret_cast<CFStringRef>(number.get());
    plain.isEnabledCustomPaper = 9;
    EXPECT_EQ(run<CKAVULCGetCustomPaperInfo>(plain), kParamErr);
    EXPECT_EQ(plain.isEnabledCustomPaper, 9);
    auto second = messageOf<CKAVULCGetCustomPaperInfoV2Message>();
    // Here the wrong kind sits in the field that only the second message has, so its check is seen
    // separately.
    second.feedSource = reinterpret_cast<CFStringRef>(number.get());
    second.isEnabledCustomPaper = 9;
    EXPECT_EQ(run<CKAVULCGetCustomPaperInfoV2>(second), kParamErr);
    EXPECT_EQ(second.isEnabledCustomPaper, 9);
}

// No setUp() call here, so there is no data manager; the inputs are otherwise ones that succeed
// above.
TEST_F(CustomPaperInfo, BothNeedADataManager) {
    EXPECT_EQ(info("21").status, kParamErr);
    EXPECT_EQ(infoV2("21", "1").status, kParamErr);
}

}  // namespace
}  // namespace handler_test
