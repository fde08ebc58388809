// The localisation manager that the data manager's set-up makes, on the
// sample model: its media menu, client keywords and the placeholder texts,
// plain and in French.
#include "engine/DataManagerTestSupport.hpp"

#include "ppd/PluginSourceTestSupport.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "resources/CKAVULCLocalizeManager.hpp"
#include "rules/CKAVULCPPDHierarchizedMenuInfoAttributeManager.hpp"
#include "tests/harness/ScopedLanguages.hpp"

namespace {

using namespace dm_test;

// Each test calls setUpWithLocalization() first, asserts both the data manager and its
// localisation manager, and only then uses resolve() or caption(), which dereference the latter
// unchecked.
class LocalizeOnSample : public SampleTree {
protected:
    // A data manager whose ties are the test's except for captions, which
    // come from the product's localisation manager.
    cf::Ref<CKAVULCDataManager*> setUpWithLocalization(const char* languages) {
        // The language override is a member so that it outlives this function and still holds when
        // captions are looked up later. On a second call emplace() destroys the old override
        // before it makes the new one, so a test looping over languages never has two at once.
        languages_.emplace(languages);
        auto ppd = openPPD(system_);
        EXPECT_TRUE(ppd);
        // The fatal googletest assertions cannot be used in a function that returns a value, so a
        // null result reports the failure and the callers assert on it.
        if (!ppd) return nullptr;
        auto ties = services_.services();
        ties.localization = CKAVULCDataManagerServices::production().localization;
        auto dataManager = cf::make<CKAVULCDataManager>();
        // The ties must be in place before setPPDFileType(), because that set-up makes the
        // localisation manager from them.
        dataManager->setServices(ties);
        EXPECT_EQ(dataManager->setPPDFileType(ppd.get(), &system_), kNoErr);
        EXPECT_TRUE(dataManager->localizeManager());
        // The localisation manager has to point back at the data manager that made it. The
        // conditional avoids a null dereference, as the check above does not stop the test.
        EXPECT_EQ(dataManager->localizeManager() ? dataManager->localizeManager()->dataManager() : nullptr,
                  dataManager.get());
        return dataManager;
    }

    static std::string resolve(CKAVULCDataManager& dm, const char* text) {
        return dm_test::text(dm.localizeManager()->updateLocalizeString(str(text).get()));
    }
    // A null choice asks for the title of the keyword itself. A failure is returned as text such
    // as "status -50", so one string comparison covers captions and errors alike.
    static std::string caption(CKAVULCDataManager& dm, const char* keyword, const char* choice) {
        cf::Ref<CFStringRef> out;
        const OSStatus status = dm.localizeManager()->localizeControlCaptionString(
            str(keyword).get(), choice ? str(choice).get() : nullptr, nullptr, &out);
        return status == kNoErr ? dm_test::text(out) : "status " + std::to_string(status);
    }

    TestSystem system_{1};
    TestServices services_;
    std::optional<cdmtest::ScopedLanguages> languages_;
};

TEST_F(LocalizeOnSample, TheMediaMenuCarriesTheTitlesOfItsKeys) {
    // The expected text nests as keyword/choice[title]{children}, with groups written like choices
    // of QARN_MediaGroup.
    struct Case {
        const char* languages;
        const char* expected;
    } cases[] = {
        {"en", "QARN_Medi/0[Media]{QARN_MediaGroup/Photo[Photo Papers]{QARN_Medi/2[Glossy Photo Paper],"
               "QARN_Medi/3[Matte Photo Paper]},QARN_MediaGroup/Special[Special Media]{QARN_Medi/20[Envelope (one "
               "side, thick)]},QARN_Medi/1[Plain Paper]}"},
        // The PPD's media have no French labels; the plug-in's captions do.
        {"fr", "QARN_Medi/0[Supports]{QARN_MediaGroup/Photo[Papiers photo]{QARN_Medi/2[Glossy Photo Paper],"
               "QARN_Medi/3[Matte Photo Paper]},QARN_MediaGroup/Special[Supports spéciaux]{QARN_Medi/20[Enveloppe "
               "(recto, épaisse)]},QARN_Medi/1[Plain Paper]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languages);
        auto dm = setUpWithLocalization(c.languages);
        ASSERT_TRUE(dm && dm->localizeManager());
        // The accessor's result is cast down to the concrete manager that can build the menu, and
        // a mismatch gives null, which the next line catches.
        auto* menus = dynamic_cast<CKAVULCPPDHierarchizedMenuInfoAttributeManager*>(
            dm->machinePluginType()->ppdHierarchizedMenuInfoAttributeManager());
        ASSERT_NE(menus, nullptr);
        // The localisation manager is passed in to supply the titles, so the same menu data
        // renders differently for each language.
        auto tree =
            menus->hierarchizedMenuInfoForKeyword(str("QARN_Medi").get(), str("0").get(), dm->localizeManager());
        EXPECT_EQ(test_plugin::renderMenu(tree.get()), c.expected);
    }
}

TEST_F(LocalizeOnSample, ClientPageSizeKeywordIsCaptionedAsTheInternalOne) {
    auto dm = setUpWithLocalization("en");
    ASSERT_TRUE(dm && dm->localizeManager());
    const std::string internal = caption(*dm.get(), "PageSize", nullptr);
    // Without this check, two missing captions would compare equal and the next line would prove
    // nothing.
    EXPECT_NE(internal, "<none>");
    EXPECT_EQ(caption(*dm.get(), "QARN_PageSize", nullptr), internal);
    EXPECT_EQ(caption(*dm.get(), "QARN_PageSize", "A4"), caption(*dm.get(), "PageSize", "A4"));
}

// The plug-in's auto presets by priority and media first, else the PPD's by
// priority alone.
TEST_F(LocalizeOnSample, AutoPriorityChoicesAreCaptionedByTheirPresets) {
    auto dm = setUpWithLocalization("en");
    ASSERT_TRUE(dm && dm->localizeManager());
    // The captions below depend on the medium: "Quality on Plain Paper" belongs to priority 0
    // together with medium 1, so the starting medium is made certain first.
    ASSERT_EQ(text(dm->dataValueForKeyword(str("QARN_Medi").get())), "1");
    EXPECT_EQ(caption(*dm.get(), "QARN_APri", "0"), "Quality on Plain Paper");
    EXPECT_EQ(caption(*dm.get(), "QARN_APri", "1"), "Speed");
    EXPECT_EQ(caption(*dm.get(), "QARN_APri", "2"), "Ink Saving");
    // No preset in either source has priority 7, so the lookup ends with the parameter error -50
    // instead of an empty caption.
    EXPECT_EQ(caption(*dm.get(), "QARN_APri", "7"), "status -50");
    EXPECT_EQ(caption(*dm.get(), "QARN_APri", nullptr), "Auto Priority");
}

TEST_F(LocalizeOnSample, PlaceholderTextsResolve) {
    // Paper names have no French labels in the sample, so the French sentences still carry the
    // English ones.
    struct Case {
        const char* languages;
        const char* printer;
        const char* sizes;
        const char* media;
    } cases[] = {
        // Envelopes never print on both sides, glossy paper with one of its
        // two inks.
        {"en", "PixelJet 770 (utility: PX770 Utility)", "Two-sided sizes: []",
         "Both sides on Plain Paper, Glossy Photo Paper, Matte Photo Paper."},
        {"fr", "PixelJet 770 (utilitaire : PX770 Utility)", "Formats recto verso : []",
         "Recto verso sur Plain Paper, Glossy Photo Paper, Matte Photo Paper."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languages);
        auto dm = setUpWithLocalization(c.languages);
        ASSERT_TRUE(dm && dm->localizeManager());
        EXPECT_EQ(resolve(*dm.get(), "@@PrinterCaption"), c.printer);
        // The sample's two-sided option has "Off" and "On", never "1".
        EXPECT_EQ(resolve(*dm.get(), "@@DoubleSideSizes"), c.sizes);
        // Unlike the two texts above, this one is reached through the tool hint of the QARN_DSPr
        // option, so it also covers placeholders inside hints.
        cf::Ref<CFStringRef> hint;
        EXPECT_EQ(dm->localizeManager()->toolHintCaptionStringForOption(str("QARN_DSPr").get(), nullptr, &hint),
                  kNoErr);
        EXPECT_EQ(text(hint), c.media);
    }
}

}  // namespace
