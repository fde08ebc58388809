// The state an update run compares its passes by: every part a pass can
// change tells two states apart, an edit made in place on a live store
// included (the remembered copy shares nothing), and the state comes back
// once the part is as it was.
#include "engine/UpdateTestSupport.hpp"

#include "engine/CKAVULCDataKeywordManager.hpp"
#include "engine/CKAVULCUpdatePassState.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "resources/CKAVULCGlobalSetting.hpp"

#include <functional>

using namespace update_test;

namespace {

class UpdatePassState : public UpdateEngine {};

// One part of the state, changed (true) and put back (false).
struct Part {
    const char* name;
    // Called with false once for the whole table before any comparison, and then with true and
    // false in turn, so putting back must also work when nothing was changed. The callbacks
    // capture the test's locals by reference and are usable only inside its body. An ASSERT inside
    // one leaves just that callback, not the test.
    std::function<void(const DM&, bool changed)> set;
};

// Moves the rectangle vertically and keeps its size: top 0, bottom 10 shifted by 1 become 1 and
// 11, so a comparison of width and height alone would miss it.
PMRect shifted(PMRect r, double by) { return PMRect{r.top + by, r.left, r.bottom + by, r.right}; }

TEST_F(UpdatePassState, EveryPartAPassCanChangeTellsStatesApart) {
    // Below this version the sample has global options.
    ScopedEnvironment appKit("CDM_APPKIT_VERSION", "1100");
    auto dm = setUp(1);
    // The callbacks below read global option 0 and use the current paper without checking, so the
    // test stops here if either is absent.
    ASSERT_TRUE(dm->globalSetting() && cf::count(dm->globalSetting()->globalSettingOptions()) > 0);
    ASSERT_TRUE(dm->paperSizeDataManager() && dm->paperSizeDataManager()->paperSize());
    // Index 1 is read for the other quality and for the reordering, so a shorter list would be
    // read past its end.
    ASSERT_GE(selectable(dm, "QARN_PrintQuality").size(), 2u);
    const std::string quality = value(dm, "QARN_PrintQuality");
    const std::vector<std::string> qualities = selectable(dm, "QARN_PrintQuality");
    // With choices A, B the pick is B when A is current, otherwise A, so it differs from the
    // stored value.
    const std::string otherQuality = qualities[0] == quality ? qualities[1] : qualities[0];
    const std::string previousQuality =
        text(dm->previousDataValueManager()->dataValueForKeyword(str("QARN_PrintQuality").get()));
    const PMRect paper = dm->paperSizeDataManager()->paperSize()->standardizedPaperRect();
    const PMRect page = dm->paperSizeDataManager()->paperSize()->standardizedPageRect();
    const PMRect outputPaper = dm->paperSizeDataManager()->outputPaperSize()->standardizedPaperRect();
    const PMRect outputPage = dm->paperSizeDataManager()->outputPaperSize()->standardizedPageRect();
    auto range = [](const DM& d) { return d->nsDataRangeForKeyword(str("QARN_PrintQuality").get()); };
    auto globalOption = [](const DM& d) {
        return cf::at<CFStringRef>(d->globalSetting()->globalSettingOptions(), 0);
    };
    cf::Ref<CFStringRef> globalChoice;
    ASSERT_EQ(dm->globalSetting()->globalSettingChoiceForOption(globalOption(dm), globalChoice), kNoErr);
    // A missing choice is kept as an empty string. The first round of putting back stores that
    // string before anything is remembered, so both sides of the later comparison hold the same
    // form.
    const std::string global = globalChoice ? text(globalChoice.get()) : "";

    const Part parts[] = {
        {"a current value",
         [&](const DM& d, bool changed) { store(d, "QARN_PrintQuality", changed ? otherQuality : quality); }},
        {"a previous value",
         [&](const DM& d, bool changed) {
             // The added x gives a different string even if the previous value is empty; it need
             // not be a selectable choice.
             ASSERT_EQ(d->previousDataValueManager()->setDataValue(
                           str(changed ? previousQuality + "x" : previousQuality).get(), str("QARN_PrintQuality").get()),
                       kNoErr);
         }},
        {"the order of a selectable list, edited in place",
         [&](const DM& d, bool changed) {
             // From A, B, C, raising B gives B, A, C, and raising A again restores A, B, C.
             range(d)->shiftDataRangeValueToTopIndex(str(changed ? qualities[1] : qualities[0]).get());
         }},
        {"an all list, edited in place",
         [&](const DM& d, bool changed) {
             if (changed) range(d)->addToAllDataRange(str("Extra").get());
             else range(d)->removeFromAllDataRange(str("Extra").get());
         }},
        {"the preset keywords",
         [&](const DM& d, bool changed) {
             // Putting back resets the whole manager instead of removing one keyword. That equals
             // the remembered state because the first round has already reset it.
             if (changed) ASSERT_EQ(d->presetDataKeywordManager()->setDataKeyword(str("QARN_Extra").get()), kNoErr);
             else ASSERT_EQ(d->resetPresetDataKeywordManager(), kNoErr);
         }},
        {"a global choice",
         [&](const DM& d, bool changed) {
             d->globalSetting()->setGlobalSettingChoice(str(changed ? global + "x" : global).get(), globalOption(d));
         }},
        {"the remembered InputSlot",
         [&](const DM& d, bool changed) {
             d->updatePreviousPPDOptionValue(str(changed ? "Tray9" : "Tray1").get(), str("InputSlot").get());
         }},
        {"the remembered Duplex",
         [&](const DM& d, bool changed) {
             d->updatePreviousPPDOptionValue(str(changed ? "DuplexTumble" : "None").get(), str("Duplex").get());
         }},
        {"the current paper",
         [&](const DM& d, bool changed) {
             // Here the paper rectangle moves and the page stays; the output paper below does the
             // reverse.
             d->paperSizeDataManager()->paperSize()->setPaperRect(changed ? shifted(paper, 1) : paper, page);
         }},
        {"the output paper",
         [&](const DM& d, bool changed) {
             d->paperSizeDataManager()->outputPaperSize()->setPaperRect(outputPaper,
                                                                        changed ? shifted(outputPage, 1) : outputPage);
         }},
    };
    // Both remembered values start from the same known state.
    for (const Part& part : parts) part.set(dm, false);
    // Each part is put back before the next starts, so a mismatch comes from the part named in the
    // trace.
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        CKAVULCUpdatePassState remembered;
        // If an empty memory matched, a first pass would look like a return to an earlier state.
        EXPECT_FALSE(remembered.isRemembered(dm->updatePassStateSources())) << "nothing remembered yet";
        remembered.remember(dm->updatePassStateSources());
        // Reading the sources twice without a change must match, or the mismatch expected next
        // would prove nothing.
        EXPECT_TRUE(remembered.isRemembered(dm->updatePassStateSources()));
        part.set(dm, true);
        EXPECT_FALSE(remembered.isRemembered(dm->updatePassStateSources()));
        part.set(dm, false);
        EXPECT_TRUE(remembered.isRemembered(dm->updatePassStateSources()));
    }

    // The two flags, which only the paper changes set.
    CKAVULCUpdatePassState remembered;
    remembered.remember(dm->updatePassStateSources());
    for (bool CKAVULCUpdatePassStateSources::*flag : {&CKAVULCUpdatePassStateSources::isUpdatedZoomPercentage,
                                                       &CKAVULCUpdatePassStateSources::isUpdateOutputPaperSizeOnSetPaperSize}) {
        // A fresh copy for each flag, so just one differs and the data manager itself is
        // untouched.
        CKAVULCUpdatePassStateSources sources = dm->updatePassStateSources();
        // Inverting gives a difference whichever value the flag has.
        sources.*flag = !(sources.*flag);
        EXPECT_FALSE(remembered.isRemembered(sources));
    }
}

}  // namespace
