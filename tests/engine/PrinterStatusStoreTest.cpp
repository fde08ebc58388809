// The printer status store on the sample: its set-up from a status, the
// roll readings, the status questions and the preview-decision data.
#include "engine/PrinterStatusTestSupport.hpp"

#include <cmath>
#include <limits>

using namespace status_test;

namespace {

using Store = CKAVULCPrinterStatusDataManager;

// A status of the given entries and other status information.
cf::Ref<CFDictionaryRef> statusOf(std::initializer_list<tv::Value> entries, tv::Value other = nullptr) {
    auto list = cf::mutableArray();
    for (const auto& entry : entries) CFArrayAppendValue(list.get(), entry.get());
    auto status = tv::dict({{"PrinterStatusPaperInfomationDatas", cf::retain<CFTypeRef>(list.get())}});
    // The cast works only as long as tv::dict builds a mutable dictionary. Without other
    // information the key is left out altogether.
    if (other) CFDictionarySetValue((CFMutableDictionaryRef)status.get(), str("PrinterStatusInfoDatas").get(), other.get());
    return status;
}

tv::Value roll(const char* m2, std::initializer_list<std::pair<const char*, tv::Value>> more) {
    // Path m1 "3" is the roll paper path. On it, m2 "0" stands for roll 1 and m2 "1" for roll 2.
    auto entry = cf::mutableDictionary();
    CFDictionarySetValue(entry.get(), str("PaperPath_m1").get(), str("3").get());
    CFDictionarySetValue(entry.get(), str("PaperPath_m2").get(), str(m2).get());
    for (const auto& [key, value] : more) CFDictionarySetValue(entry.get(), str(key).get(), value.get());
    return entry;
}

// Keeps one engine on the sample and gives it printer statuses. build() sets up the store from a
// status; a test then reads the store directly, asks numbered questions through the engine with
// ask(), or compares the preview data as text. SetUp() makes the engine from the unedited sample,
// so a test that changes the PPD or the printer kind has to assign dm_ again before it builds.
class StatusStore : public PrinterStatusEngine {
protected:
    void SetUp() override { dm_ = setUpSample(); }

    // The reference belongs to the engine's current store. Tests that build a second time fetch
    // the store again with statusStore(dm_) and do not go on with the first reference.
    Store& build(CFDictionaryRef status) {
        EXPECT_EQ(dm_->setupPrinterStatusDataManager(status), kNoErr);
        return statusStore(dm_);
    }
    void setCurrent(const char* keyword, const char* choice) { store(dm_, keyword, choice); }

    // The answer of a question: its value's text, or the status when it fails.
    std::string ask(std::uint64_t question, tv::Value parameter = nullptr) {
        cf::Ref<CFDictionaryRef> answer;
        const OSStatus status = dm_->printerStatusDataInfoForMassage(question, (CFDictionaryRef)parameter.get(), answer);
        if (status != kNoErr) return "status " + std::to_string(status);
        // An answer holds exactly one value, under "ReturnValuleKey"; anything more or less shows
        // up as a text that no test expects.
        if (cf::count(answer.get()) != 1) return "<not one value>";
        CFTypeRef value = cf::get<CFTypeRef>(answer.get(), "ReturnValuleKey");
        if (auto entry = cf::as<CFDictionaryRef>(value)) {
            // Two kinds of answer are dictionaries. Preview data has "Roll1MediaID", a driver
            // media, while a paper entry is shown by its "Media", the code as the printer reported
            // it. Media 62 is therefore "preview 3" in one and "entry 62" in the other.
            if (CFTypeRef media = cf::get<CFTypeRef>(entry, "Roll1MediaID")) return "preview " + tv::show(media);
            return "entry " + tv::show(cf::get<CFTypeRef>(entry, "Media"));
        }
        return tv::show(value);
    }
    std::string askRoll(std::uint64_t question, long long rollNumber) {
        // Questions about a roll take its number as an integer under "ParameterKey".
        return ask(question, tv::dict({{"ParameterKey", tv::integer(rollNumber)}}));
    }
    std::map<std::string, std::string> preview() {
        cf::Ref<CFDictionaryRef> data;
        EXPECT_EQ(statusStore(dm_).getDicisionPrinterPreviewData(data), kNoErr);
        return shown(data.get());
    }

    DM dm_;
};

TEST_F(StatusStore, WithoutEntriesEveryReadingHasItsMissingValue) {
    Store& s = build(tv::dict({}).get());
    // Rolls 1 and 2 are real but not reported here, while 0, 3 and -1 are no rolls. Both groups
    // have to read alike.
    for (std::int32_t r : {0, 1, 2, 3, -1}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(s.getRollPaperInfomationDataWithRollID(r), nullptr);
        // A missing value has all its bits set: 4294967295 in 32 bits, 65535 in 16.
        EXPECT_EQ(s.getStatusReplyRollPaperWidthDotWithRollID(r), 4294967295u);
        EXPECT_EQ(s.getStatusReplyMediaTypeIDWithRollID(r), 65535);
        EXPECT_EQ(s.getStatusReplyUserMediaNumberWithRollID(r), 65535);
        EXPECT_EQ(s.getStatusReplyMediaTQXIDWithRollID(r), 4294967295u);
        // State and path read 0 when missing. Roll 1's real m2 is 0 as well, so a 0 from that
        // reading does not tell whether the roll was reported.
        EXPECT_EQ(s.getStatusReplyPaperStateWithRollID(r), 0);
        EXPECT_EQ(s.getStatusReplyPaperPathM1WithRollID(r), 0);
        EXPECT_EQ(s.getStatusReplyPaperPathM2WithRollID(r), 0);
        EXPECT_EQ(s.getStatusReplyMediaTypeReplyWithRollID(r), -1);
    }
    EXPECT_EQ(s.getStatusReplyJudgmentInfoRollfunction(), 0);
    // Without a status the preview data still has these values for both rolls. Widths, remains and
    // the judgement values are left out, not filled in.
    EXPECT_EQ(preview(), (std::map<std::string, std::string>{
                             {"Roll1MediaID", "-1"},       {"Roll2MediaID", "-1"},       {"Roll1TQXMediaID", "-1"},
                             {"Roll2TQXMediaID", "-1"},    {"Roll1PaperState", "0"},     {"Roll2PaperState", "0"},
                             {"Roll1MediaType", "-1"},     {"Roll2MediaType", "-1"},     {"Roll1PaperPath_m1", "0"},
                             {"Roll2PaperPath_m1", "0"},   {"Roll1PaperPath_m2", "0"},   {"Roll2PaperPath_m2", "0"},
                             {"Roll1UserMediaNumber", "65535"}, {"Roll2UserMediaNumber", "65535"}}));
    EXPECT_EQ(ask(6, tv::dict({{"QARN_PSrc", tv::text("48")}, {"QARN_FdSo", tv::text("4")}})), "status -50");
    cf::Ref<CFDictionaryRef> settings;
    ASSERT_EQ(s.getOptimizePaperInfoSettings(settings), kNoErr);
    EXPECT_EQ(cf::count(cf::get<CFArrayRef>(settings.get(), "PaperSettingDatas")), 0);
}

TEST_F(StatusStore, PartsOfTheWrongKindReadAsMissing) {
    // A text in place of the entry list and an array in place of the information dictionary do not
    // fail the set-up. They count as an empty list and as no information.
    Store& s = build(tv::dict({{"PrinterStatusPaperInfomationDatas", tv::text("entries")},
                               {"PrinterStatusInfoDatas", tv::array({tv::integer(1)})}})
                         .get());
    EXPECT_EQ(cf::count(s.paperInfomationDatas()), 0);
    EXPECT_EQ(s.otherInfoDatas(), nullptr);
    EXPECT_EQ(preview()["Roll1MediaID"], "-1");
    // Other status information of odd kinds: each value by its reading.
    build(statusOf({}, tv::dict({{"PPJudgmentInfoRollfunction", tv::text(" 7 days")},
                                 {"ActiveRoll", tv::real(1e300)},
                                 {"PaperWidthSensor", tv::text("0")},
                                 {"PPJudgmentInfoMedia", tv::dict({})}}))
              .get());
    auto data = preview();
    // Leading blanks are skipped and reading stops at the first letter, so " 7 days" gives 7.
    // Further down, 1e300 fits no integer and a dictionary is no number, and both give 0; the text
    // "0" gives false.
    EXPECT_EQ(data["PPJudgmentInfoRollfunction"], "7");
    EXPECT_EQ(data["ActiveRoll"], "0");
    EXPECT_EQ(data["PaperWidthSensor"], "false");
    EXPECT_EQ(data["PPJudgmentInfoMedia"], "0");
    EXPECT_EQ(statusStore(dm_).getStatusReplyJudgmentInfoRollfunction(), 7);
}

TEST_F(StatusStore, TheSampleReplyIsStoredWithDotsAndDriverValues) {
    Store& s = build((CFDictionaryRef)tv::fixture("printer-status/sample-status.plist").get());
    ASSERT_EQ(cf::count(s.paperInfomationDatas()), 4);
    auto entry = [&](CFIndex i) { return shown(cf::at<CFDictionaryRef>(s.paperInfomationDatas(), i)); };
    // The QARN_ values are not the printer's own: the set-up adds them to each entry as the
    // driver's choices for the reported size, source and media.
    EXPECT_EQ(entry(0)["QARN_Size"], "7");
    EXPECT_EQ(entry(0)["QARN_PSrc"], "1");
    EXPECT_EQ(entry(1)["QARN_Medi"], "1");
    EXPECT_EQ(entry(1)["QARN_FdSo"], "2");
    EXPECT_EQ(entry(2)["QARN_Size"], "120");
    EXPECT_EQ(entry(2)["QARN_Medi"], "3");
    EXPECT_EQ(entry(2)["QARN_FdSo"], "4");
    // The width in dots is stored even for an entry without a usable user size, as 0.
    EXPECT_EQ(entry(0)["UserDefinitionWidthDot"], "0");
    // 4318 tenths of a millimetre are 17 inches; 24000 thousandths 24.
    EXPECT_NEAR(s.getStatusReplyRollPaperWidthDotWithRollID(1), 6120, 1);
    // At 360 dots per inch, 24 inches are exactly 8640 dots and the 17 inches above are 6120. The
    // millimetre width gets a tolerance of one dot, as its conversion may lose a fraction when it
    // is cut to whole dots.
    EXPECT_EQ(s.getStatusReplyRollPaperWidthDotWithRollID(2), 8640u);
    EXPECT_EQ(entry(3)["QARN_Medi"], "2");
    EXPECT_EQ(s.getStatusReplyJudgmentInfoRollfunction(), 1);

    auto data = preview();
    // The preview gives driver media, so the roll reported with code 62 appears as 3.
    EXPECT_EQ(data["Roll1MediaID"], "3");
    EXPECT_EQ(data["Roll2MediaID"], "2");
    EXPECT_EQ(data["Roll2Width"], "8640");
    EXPECT_EQ(data["Roll1PaperRemain"], "12.5");
    EXPECT_EQ(data["Roll2PaperRemain"], "30");
    EXPECT_EQ(data["PPJudgmentInfoRollfunction"], "1");
    EXPECT_EQ(data["PPJudgmentInfoRemain"], "0");
    EXPECT_EQ(data["ActiveRoll"], "1");
    EXPECT_EQ(data["PaperWidthSensor"], "true");
    EXPECT_EQ(data["Roll1MediaType"], "1");
    EXPECT_EQ(data["Roll2PaperPath_m2"], "1");

    cf::Ref<CFDictionaryRef> settings;
    ASSERT_EQ(s.getOptimizePaperInfoSettings(settings), kNoErr);
    // Compares the arrays by address: the settings hand out the store's own list and not a copy.
    EXPECT_EQ(cf::get<CFArrayRef>(settings.get(), "PaperSettingDatas"), s.paperInfomationDatas());
}

TEST_F(StatusStore, TheFirstRollEntryWinsAndOtherPathsAreNoRolls) {
    // The first two entries both describe roll 1, and 61 wins over the later 62. An m2 of "2"
    // would be roll 3 if the count went on, but there is no such roll. The " 1 " with blanks still
    // reads as roll 2, and a media given as a number reads like one given as text.
    Store& s = build(statusOf({roll("0", {{"Media", tv::text("61")}}), roll("0", {{"Media", tv::text("62")}}),
                               roll("2", {{"Media", tv::text("50")}}),
                               roll(" 1 ", {{"Media", tv::integer(62)}, {"PaperState", tv::text("4")}})})
                         .get());
    EXPECT_EQ(s.getStatusReplyMediaTypeIDWithRollID(1), 61);
    EXPECT_EQ(s.getStatusReplyMediaTypeIDWithRollID(2), 62);
    EXPECT_EQ(s.getStatusReplyPaperStateWithRollID(2), 4);
    EXPECT_EQ(s.getStatusReplyPaperPathM2WithRollID(2), 1);
    EXPECT_EQ(s.getRollPaperInfomationDataWithRollID(3), nullptr);
}

// The three values a reply depends on, and the reply itself: 3 for a media identifier, 2 for a
// user media, 1 for a preset media and -1 for none.
struct ReplyCase {
    const char* label;
    tv::Value tqx;
    tv::Value userMedia;
    tv::Value media;
    std::int32_t reply;
};

class MediaTypeReplies : public StatusStore, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(MediaTypeReplies, InTheirOrder) {
    const ReplyCase& c = GetParam();
    auto entry = roll("0", {});
    // The first std::pair gives the list its element type, so the other two can be plain braces. A
    // value that is null leaves its key out of the entry.
    for (auto [key, value] : {std::pair{"TQXMediaID", c.tqx}, {"UserMediaNumber", c.userMedia}, {"Media", c.media}})
        if (value) CFDictionarySetValue((CFMutableDictionaryRef)entry.get(), str(key).get(), value.get());
    Store& s = build(statusOf({entry}).get());
    EXPECT_EQ(s.getStatusReplyMediaTypeReplyWithRollID(1), c.reply);
    // A reply of 2 is the user media, while 1 and 3 both count as driver preset media. With -1
    // both questions are false.
    EXPECT_EQ(s.isUserMediaTypeOfPrinter(1), c.reply == 2);
    EXPECT_EQ(s.isDriverPresetMediaTypeOfPrinter(1), c.reply == 1 || c.reply == 3);
}

// The identifier is looked at first, then the user media, then the media, and a value of 0 or with
// all bits set passes the decision on. With 4294967295, "3" and "5", the identifier is none and
// the user media gives 2. With a dictionary, NaN and "7", the first two read as 0 and the media
// gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaTypeReplies,
    ::testing::Values(ReplyCase{"MediaIdentifier", tv::text("1012"), tv::text("3"), tv::text("5"), 3},
                      ReplyCase{"AllBitsIdentifierIsNone", tv::text("4294967295"), tv::text("3"), tv::text("5"), 2},
                      ReplyCase{"UserMedia", tv::text("0"), tv::text("3"), tv::text("5"), 2},
                      ReplyCase{"PresetMedia", tv::text("0"), tv::text("65535"), tv::text("5"), 1},
                      // 70000 in 16 bits is 4464.
                      ReplyCase{"WideMediaKeepsItsLowBits", tv::text("0"), tv::text("0"), tv::text("70000"), 1},
                      ReplyCase{"MediaAllBitsIsNone", tv::text("0"), tv::text("0"), tv::integer(65535), -1},
                      ReplyCase{"OtherKindsReadZero", tv::dict({}), tv::real(NAN), tv::text("7"), 1}),
    cdmtest::NameBy<&ReplyCase::label>());

TEST_F(StatusStore, ReadingsKeepTheirLowBits) {
    Store& s = build(statusOf({roll("0", {{"Media", tv::text("70000")},
                                          {"UserMediaNumber", tv::real(1e300)},
                                          {"TQXMediaID", tv::integer(-1)},
                                          {"PaperState", tv::text("-5")}})})
                         .get());
    EXPECT_EQ(s.getStatusReplyMediaTypeIDWithRollID(1), 4464);
    // A number too large for an integer reads as 0, not as the 65535 of a missing value.
    EXPECT_EQ(s.getStatusReplyUserMediaNumberWithRollID(1), 0);
    // In 32 unsigned bits -1 is 4294967295, the same reading as a missing identifier.
    EXPECT_EQ(s.getStatusReplyMediaTQXIDWithRollID(1), 4294967295u);
    // The paper state is signed, so a negative value stays as it is.
    EXPECT_EQ(s.getStatusReplyPaperStateWithRollID(1), -5);
}

// One user-defined width with its unit. The dots are looked at only if the set-up succeeds.
struct DotsCase {
    const char* label;
    tv::Value unit;
    tv::Value width;
    OSStatus status;
    double dots;
};

class UserSizeDots : public StatusStore, public ::testing::WithParamInterface<DotsCase> {};

TEST_P(UserSizeDots, AtThreeHundredSixtyPerInch) {
    const DotsCase& c = GetParam();
    // The media and the height are the same in all cases, so that only the unit and the width
    // decide the outcome.
    auto entry = roll("0", {{"Media", tv::text("62")}, {"UserDefinitionHeight", tv::integer(500)}});
    if (c.unit) CFDictionarySetValue((CFMutableDictionaryRef)entry.get(), str("UserDefinitionUnit").get(), c.unit.get());
    if (c.width) CFDictionarySetValue((CFMutableDictionaryRef)entry.get(), str("UserDefinitionWidth").get(), c.width.get());
    EXPECT_EQ(dm_->setupPrinterStatusDataManager(statusOf({entry}).get()), c.status);
    if (c.status != kNoErr) {
        // The engine is new in each test, so a failed first set-up leaves it without a store. A
        // store from an earlier set-up would have stayed.
        EXPECT_FALSE(dm_->printerStatusDataManager());
        return;
    }
    CFDictionaryRef stored = statusStore(dm_).getRollPaperInfomationDataWithRollID(1);
    // Starts at -1 so that a number that was never read cannot pass for the 0 dots some cases
    // expect.
    double width = -1;
    CFNumberGetValue(cf::get<CFNumberRef>(stored, "UserDefinitionWidthDot"), kCFNumberFloat64Type, &width);
    EXPECT_NEAR(width, c.dots, 1e-9);
}

// 254 tenths of a millimetre are one inch, or 360 dots; 500 thousandths of an inch are half of
// that. An unknown unit, no unit or no width gives 0 dots and no error, but a text, NaN or
// infinity as the width fails the whole set-up. The large value is 2 to the power of 32 plus 500;
// cut to 32 bits it leaves 500, hence 180 dots.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserSizeDots,
    ::testing::Values(DotsCase{"AnInchInTenthsOfAMillimetre", tv::text("Millimeters"), tv::integer(254), kNoErr, 360},
                      DotsCase{"HalfAnInchInThousandths", tv::text("Inches"), tv::integer(500), kNoErr, 180},
                      DotsCase{"OtherUnit", tv::text("Points"), tv::integer(500), kNoErr, 0},
                      DotsCase{"NoUnit", nullptr, tv::integer(500), kNoErr, 0},
                      DotsCase{"NoWidth", tv::text("Inches"), nullptr, kNoErr, 0},
                      DotsCase{"CutTo32Bits", tv::text("Inches"), tv::real(4294967296.0 + 500), kNoErr, 180},
                      DotsCase{"AStringFails", tv::text("Inches"), tv::text("500"), kParamErr, 0},
                      DotsCase{"NotANumberFails", tv::text("Inches"), tv::real(NAN), kParamErr, 0},
                      DotsCase{"InfinityFails", tv::text("Inches"), tv::real(INFINITY), kParamErr, 0}),
    cdmtest::NameBy<&DotsCase::label>());

// Roll width choices of codes 1440 and 2160, the narrowest less 14 against
// the reported width in dots (3959 and 3962 thousandths of an inch give
// 1425 and 1426 dots).
TEST_F(StatusStore, TheRollWidthLimitOnRollPaperOnly) {
    // Gives the narrower roll the larger code. The narrowest width then has to come from comparing
    // the codes, not from the choice names or their order.
    editPPD("\\*QARN_RoWd 432/432 mm \\(17 in\\): \"1224.57\"", "*QARN_RoWd 432/432 mm (17 in): \"2160\"");
    editPPD("\\*QARN_RoWd 610/610 mm \\(24 in\\): \"1729.13\"", "*QARN_RoWd 610/610 mm (24 in): \"1440\"");
    // SetUp() has already made an engine from the unedited PPD, so it has to be made again to see
    // the new codes.
    dm_ = setUpSample();
    auto status = statusOf({roll("0", {{"Media", tv::text("62")}, {"PaperState", tv::text("1")},
                                       {"UserDefinitionUnit", tv::text("Inches")}, {"UserDefinitionWidth", tv::integer(3959)}}),
                            roll("1", {{"Media", tv::text("62")}, {"PaperState", tv::text("1")},
                                       {"UserDefinitionUnit", tv::text("Inches")}, {"UserDefinitionWidth", tv::integer(3962)}})});
    Store& s = build(status.get());
    double width = 0;
    // The choice is named by the part before the slash, "610", and its code comes back as the
    // width. An unknown choice fails.
    ASSERT_EQ(s.getDriverRollPaperWidth(str("610").get(), width), kNoErr);
    EXPECT_EQ(width, 1440.0);
    EXPECT_EQ(s.getDriverRollPaperWidth(str("999").get(), width), kParamErr);
    setCurrent("QARN_PSrc", "48");
    // The limit is 1440 less 14, so 1426. Roll 1 with 1425 dots is below it; roll 2 with exactly
    // 1426 is not, so the limit itself is still allowed.
    EXPECT_TRUE(s.isOveredRollPaperWidthMinimumLimit(1));
    EXPECT_FALSE(s.isOveredRollPaperWidthMinimumLimit(2));
    EXPECT_EQ(askRoll(3, 1), "true");
    // Below the limit a roll has no usable width.
    ASSERT_EQ(s.getRoll(1, width), kNoErr);
    EXPECT_EQ(width, 0.0);
    ASSERT_EQ(s.getRoll(2, width), kNoErr);
    EXPECT_EQ(width, 1426.0);
    // With source 1 in place of 48 the same roll of 1425 dots is no longer judged, as the limit
    // concerns roll paper only.
    setCurrent("QARN_PSrc", "1");
    EXPECT_FALSE(s.isOveredRollPaperWidthMinimumLimit(1));
}

TEST_F(StatusStore, PaperStateZeroLeavesTheWidthOut) {
    build(statusOf({roll("0", {{"Media", tv::text("62")}, {"PaperState", tv::text("0")},
                               {"UserDefinitionUnit", tv::text("Inches")}, {"UserDefinitionWidth", tv::integer(24000)}}),
                    roll("1", {{"Media", tv::text("62")}, {"PaperState", tv::text("2")},
                               {"UserDefinitionUnit", tv::text("Inches")}, {"UserDefinitionWidth", tv::integer(10000)}})},
                   tv::dict({{"Roll1PaperRemain", tv::real(5)}, {"Roll2PaperRemain", tv::real(0)}}))
              .get());
    auto data = preview();
    // Uses count() because operator[] on the map would add an empty text for a missing key. Roll 1
    // reports both a width and a remain of 5, and its paper state of 0 alone keeps them out.
    EXPECT_EQ(data.count("Roll1Width"), 0u);
    EXPECT_EQ(data.count("Roll1PaperRemain"), 0u);
    // 10000 thousandths are 10 inches, and 10 times 360 gives 3600 dots.
    EXPECT_EQ(data["Roll2Width"], "3600");
    // A remain of 0 is left out too.
    EXPECT_EQ(data.count("Roll2PaperRemain"), 0u);
}

TEST_F(StatusStore, ApplicableMediaOfPresetRollsOnly) {
    build(statusOf({roll("0", {{"Media", tv::text("62")}, {"UserMediaNumber", tv::text("3")}}),
                    roll("1", {{"Media", tv::text("62")}})})
              .get());
    // The user media number 3 makes roll 1 a user media, so it has no applicable driver media
    // although its code 62 would convert. Roll 2 has the same code without a user media and gives
    // 3.
    EXPECT_EQ(askRoll(4, 1), "-1");
    EXPECT_EQ(askRoll(4, 2), "3");
    // Media 58 stands for driver media 4, which "QARN_Medi" does not offer.
    build(statusOf({roll("0", {{"Media", tv::text("58")}})}).get());
    EXPECT_EQ(askRoll(4, 1), "-1");
    // Question 2 still answers true for this roll, so the -1 above comes only from the choice that
    // "QARN_Medi" lacks.
    EXPECT_EQ(askRoll(2, 1), "true");
}

TEST_F(StatusStore, TheQuestionsOfTheSampleReply) {
    build((CFDictionaryRef)tv::fixture("printer-status/sample-status.plist").get());
    EXPECT_EQ(askRoll(0, 1), "false");
    EXPECT_EQ(askRoll(1, 1), "false");
    EXPECT_EQ(askRoll(2, 1), "true");
    // A roll number that does not exist is answered with false and not with an error.
    EXPECT_EQ(askRoll(2, 3), "false");
    EXPECT_EQ(askRoll(3, 1), "false");
    EXPECT_EQ(askRoll(4, 2), "2");
    EXPECT_EQ(ask(5), "false");
    EXPECT_EQ(ask(6, tv::dict({{"QARN_PSrc", tv::text("48")}, {"QARN_FdSo", tv::text("4")}})), "entry 62");
    EXPECT_EQ(ask(7), "preview 3");
    // The questions end at 7; a higher number fails with the parameter error.
    EXPECT_EQ(ask(8), "status -50");
    // Checks that the number is compared in all its 64 bits. Cut to 32 bits it would be 0, which
    // is a valid question, and the call would succeed.
    EXPECT_EQ(ask(std::uint64_t{1} << 63), "status -50");
    // A parameter of another kind reads as none: roll 0.
    EXPECT_EQ(ask(2, tv::text("x")), "false");
}

TEST_F(StatusStore, TheEntryOfAPaperSourceAndFeedSource) {
    build((CFDictionaryRef)tv::fixture("printer-status/sample-status.plist").get());
    // Asks by the driver's own choices of paper source and feed source and gets the reported
    // entry, shown by its media code.
    auto entryOf = [&](const char* source, const char* feed) {
        return ask(6, tv::dict({{"QARN_PSrc", tv::text(source)}, {"QARN_FdSo", tv::text(feed)}}));
    };
    // Sheet sources look for "PaperSources", which only large-format
    // printers' entries hold.
    EXPECT_EQ(entryOf("2", "2"), "status -50");
    EXPECT_EQ(entryOf("48", "4"), "entry 62");
    // On roll paper the feed source is compared as it is.
    EXPECT_EQ(entryOf("48", "1"), "entry 61");
    // No entry of the sample reply has this feed source, so the question fails and does not fall
    // back to another roll.
    EXPECT_EQ(entryOf("48", "16"), "status -50");
    // The automatic roll switch reads "QARN_PrntRoSw", "0" on the sample.
    EXPECT_EQ(entryOf("48", "11"), "status -50");
}

TEST_F(StatusStore, SheetSourcesByPaperSourcesOnALargeFormatPrinter) {
    // Has to come before setUpSample(), which makes the engine anew and replaces the one from
    // SetUp().
    makeLargeFormat();
    dm_ = setUpSample();
    build((CFDictionaryRef)tv::fixture("printer-status/sample-status.plist").get());
    // The same status and the same question fail on the ordinary sample, so the printer kind alone
    // makes the difference.
    EXPECT_EQ(ask(6, tv::dict({{"QARN_PSrc", tv::text("2")}, {"QARN_FdSo", tv::text("2")}})), "entry 50");
    EXPECT_EQ(ask(6, tv::dict({{"QARN_PSrc", tv::text("1")}, {"QARN_FdSo", tv::text("9")}})), "entry 61");
}

// The choices made where the rules leave room: a preset media with media
// type 254 is not set, and on roll paper feed sources "2" and "3" stand for
// roll 1 and roll 2.
TEST_F(StatusStore, UnsetMediaAndEqualRollMedia) {
    Store& s = build(statusOf({roll("0", {{"Media", tv::text("62")}}), roll("1", {{"Media", tv::text("254")}})}).get());
    EXPECT_FALSE(s.isUnsettingMediaTypeOfPrinter(1));
    EXPECT_TRUE(s.isUnsettingMediaTypeOfPrinter(2));
    // Question 0 gives the same judgement as the direct call above, here for roll 2.
    EXPECT_EQ(askRoll(0, 2), "true");
    struct Case {
        const char* source;
        const char* feed;
        const char* media;
        bool equal;
    };
    // Feed source 2 means roll 1, whose code 62 is driver media 3: equal to a current media of 3
    // but not of 2. Feed source 3 means roll 2, whose 254 does not match. Feed source 4 stands for
    // neither roll, and source 1 is not roll paper.
    for (const Case& c : {Case{"48", "2", "3", true}, Case{"48", "2", "2", false}, Case{"48", "4", "3", false},
                          Case{"48", "3", "3", false}, Case{"1", "2", "3", false}}) {
        SCOPED_TRACE(std::string(c.source) + " " + c.feed + " " + c.media);
        // All three choices are stored for each case, since the engine keeps the ones from the
        // case before.
        setCurrent("QARN_PSrc", c.source);
        setCurrent("QARN_FdSo", c.feed);
        setCurrent("QARN_Medi", c.media);
        EXPECT_EQ(s.isEqualRollPaperMediaOfPrinter(), c.equal);
    }
    // Feed source "11" needs both rolls to report a driver preset media.
    setCurrent("QARN_FdSo", "11");
    // Roll 2's media 254 counts as a driver preset media here, although it is not set. In the
    // status built next roll 2 is missing, and the answer turns to false.
    EXPECT_TRUE(s.isEqualRollPaperMediaOfPrinter());
    build(statusOf({roll("0", {{"Media", tv::text("62")}})}).get());
    EXPECT_FALSE(statusStore(dm_).isEqualRollPaperMediaOfPrinter());
}

// The client's copy does not convert what a dictionary holds, so each
// value is made of the type it has.
TEST_F(StatusStore, NumbersHaveTheirTypes) {
    build((CFDictionaryRef)tv::fixture("printer-status/sample-status.plist").get());
    cf::Ref<CFDictionaryRef> data;
    ASSERT_EQ(statusStore(dm_).getDicisionPrinterPreviewData(data), kNoErr);
    // Asks the number itself for its type, which the text comparisons of the other tests do not
    // show. A value that is missing or no number gives -1.
    auto typeOf = [&](CFDictionaryRef d, const char* key) {
        auto number = cf::get<CFNumberRef>(d, key);
        return number ? CFNumberGetType(number) : -1;
    };
    EXPECT_EQ(typeOf(data.get(), "Roll1MediaID"), kCFNumberSInt64Type);
    EXPECT_EQ(typeOf(data.get(), "Roll2Width"), kCFNumberFloat64Type);
    EXPECT_EQ(typeOf(data.get(), "Roll1PaperRemain"), kCFNumberFloat64Type);
    EXPECT_EQ(typeOf(data.get(), "ActiveRoll"), kCFNumberSInt32Type);
    EXPECT_EQ(typeOf(data.get(), "Roll1TQXMediaID"), kCFNumberSInt32Type);
    EXPECT_EQ(typeOf(data.get(), "Roll1UserMediaNumber"), kCFNumberSInt32Type);
    // Core Foundation has one object for true and one for false, so comparing addresses also
    // proves that the value is a boolean and not the number 1.
    EXPECT_EQ(cf::get<CFTypeRef>(data.get(), "PaperWidthSensor"), kCFBooleanTrue);
    cf::Ref<CFDictionaryRef> answer;
    ASSERT_EQ(statusStore(dm_).getPrinterStatusDataInfoForMassage(
                  4, tv::dict({{"ParameterKey", tv::integer(1)}}).get(), answer),
              kNoErr);
    EXPECT_EQ(typeOf(answer.get(), "ReturnValuleKey"), kCFNumberSInt32Type);
    // Without a parameter the question is asked for roll 0. It succeeds with false, and the new
    // answer takes the place of the one before.
    ASSERT_EQ(statusStore(dm_).getPrinterStatusDataInfoForMassage(0, nullptr, answer), kNoErr);
    EXPECT_EQ(cf::get<CFTypeRef>(answer.get(), "ReturnValuleKey"), kCFBooleanFalse);
}

// Thousands of entries convert one by one, in the reported order.
TEST_F(StatusStore, AStatusOfThousandsOfEntries) {
    auto entries = cf::mutableArray();
    for (int i = 0; i < 5000; ++i) {
        // Odd entries have code 50, which is driver media 1, and even ones 62, which is 3. The
        // last two entries read below therefore also show that the order was kept.
        CFArrayAppendValue(entries.get(), tv::dict({{"PaperPath_m1", tv::text("2")},
                                                    {"PaperPath_m2", tv::text("0")},
                                                    {"Media", tv::integer(i % 2 ? 50 : 62)}})
                                              .get());
    }
    Store& s = build(tv::dict({{"PrinterStatusPaperInfomationDatas", cf::retain<CFTypeRef>(entries.get())}}).get());
    ASSERT_EQ(cf::count(s.paperInfomationDatas()), 5000);
    EXPECT_EQ(shown(cf::at<CFDictionaryRef>(s.paperInfomationDatas(), 4999))["QARN_Medi"], "1");
    EXPECT_EQ(shown(cf::at<CFDictionaryRef>(s.paperInfomationDatas(), 4998))["QARN_Medi"], "3");
}

TEST_F(StatusStore, AFailingEntryKeepsThePreviousStore) {
    Store& first = build((CFDictionaryRef)tv::fixture("printer-status/sample-status.plist").get());
    // An entry without its media fails the whole set-up, as there is nothing to convert for it.
    EXPECT_EQ(dm_->setupPrinterStatusDataManager(
                  (CFDictionaryRef)tv::fixture("printer-status/entry-without-media.plist").get()),
              kParamErr);
    // The same store object is still in place, so a new one takes over only after all its entries
    // have been converted.
    EXPECT_EQ(dm_->printerStatusDataManager(), &first);
    // An entry that is a text and not a dictionary is an error, whereas a text in place of the
    // whole list reads as an empty list.
    EXPECT_EQ(dm_->setupPrinterStatusDataManager(statusOf({tv::text("entry")}).get()), kParamErr);
    EXPECT_EQ(dm_->printerStatusDataManager(), &first);
    EXPECT_EQ(cf::count(first.paperInfomationDatas()), 4);
    // The computed keyword reads the store's judgement.
    EXPECT_EQ(value(dm_, "QARN_RolNoSwt"), "1");
}

}  // namespace
