// UserMediaClientTest.cpp - a print dialog host hands in its own paper
// settings (6000 kind 1) and roll data (kinds 0 and 3) through the exported
// function: the user media of the current path becomes a choice that
// carries its number, and goes with the path; the roll switch is decided.
#include "tests/interface/client/LoadedLibrary.hpp"

#include "tests/harness/CFTestValues.hpp"

#include <CoreFoundation/CFRef.hpp>

namespace client {
namespace {

namespace tv = cdmtest;

class UserMediaClient : public PrintDialogClient {
protected:
    void SetUp() override {
        PrintDialogClient::SetUp();
        if (IsSkipped()) return;
        context_ = printDialogContext();
        ASSERT_NE(context_, nullptr);
    }
    std::int32_t setStatus(std::int64_t kind, CFDictionaryRef status) { return setPrinterStatus(context_, kind, status); }
    const void* context_ = nullptr;
};

TEST_F(UserMediaClient, TheClientsPaperSettingsOfferTheUserMediaOfThePath) {
    // The rear tray holds plain paper (base 1) stored as user media 5.
    auto status = tv::dict({{"PaperSettingDatas",
                             tv::array({tv::dict({{"PaperSources", tv::array({tv::text("1")})},
                                                  {"QARN_FdSo", tv::text("1")},
                                                  {"QARN_Medi", tv::text("1")},
                                                  {"UserMediaNumber", tv::text("5")}})})}});
    ASSERT_EQ(setStatus(1, status.get()), 0);
    ASSERT_EQ(setData(context_, "QARN_UserMedi", "10001"), 0);
    EXPECT_EQ(valueOf(context_, "QARN_UserMedi"), "10001");
    EXPECT_EQ(valueOf(context_, "QARN_UsrMedID"), "5");

    // The cassette feed has no user media (the feed source decides the
    // path): the choice goes.
    ASSERT_EQ(setData(context_, "QARN_PageSize", "QARN_4_2"), 0);
    EXPECT_EQ(valueOf(context_, "QARN_PSrc"), "2");
    EXPECT_EQ(valueOf(context_, "QARN_UserMedi"), "10001") << "still the rear tray's feed";
    ASSERT_EQ(setData(context_, "QARN_FdSo", "2"), 0);
    ASSERT_EQ(valueOf(context_, "QARN_FdSo"), "2");
    EXPECT_EQ(valueOf(context_, "QARN_UserMedi"), "0");
    EXPECT_EQ(valueOf(context_, "QARN_UsrMedID"), "0");

    // A kind-1 status without paper settings is no list: nothing is offered.
    EXPECT_EQ(setStatus(1, tv::dict({}).get()), 0);
}

TEST_F(UserMediaClient, RollDataIsDecidedOnSheetPathsAsAutomatic) {
    auto roll = tv::dict({{"PPJudgmentInfoWidth", tv::integer(1)},
                          {"PPJudgmentInfoRollSwitch", tv::integer(2)},
                          {"Roll1Width", tv::integer(8640)},
                          {"Roll2Width", tv::integer(6120)}});
    EXPECT_EQ(setStatus(0, roll.get()), 0);
    EXPECT_EQ(valueOf(context_, "QARN_PrntRoSw"), "0") << "the rear tray is no roll";
    EXPECT_EQ(setStatus(3, nullptr), 0);
    EXPECT_EQ(valueOf(context_, "QARN_PrntRoSw"), "0");
}

}  // namespace
}  // namespace client
