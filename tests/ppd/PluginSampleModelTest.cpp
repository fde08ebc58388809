// The sample printer model: its PPD names the plug-in, whose file yields
// every manager with the rules written in it, the plug-in's options and the
// media menu.
#include "ppd/PluginSourceTestSupport.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "rules/CKAVULCPPDAvailableWidthAttributeManager.hpp"
#include "rules/CKAVULCPPDDynamicLocalizeAttributeManager.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttributeManager.hpp"
#include "rules/CKAVULCPPDHelpTagAttributeManager.hpp"
#include "rules/CKAVULCPPDHierarchizedMenuInfoAttributeManager.hpp"
#include "rules/CKAVULCPPDLocalizedStringAttributeManager.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using test_plugin::str;
using test_plugin::u8;
using Kind = CKAVULCAttributeManagerKind;

// CDM_SOURCE_DIR has to be defined by the build as a string literal, because it is joined with the
// literal beside it at compile time.
constexpr char kSampleRoot[] = CDM_SOURCE_DIR "/sample/root";
constexpr char kSamplePPD[] = CDM_SOURCE_DIR "/sample/ppd/ZanvoPixelJet770.ppd";

// Menu titles and captions resolved as "T(key)" and "C(keyword=choice)".
class LocalizeDouble : public CKAVULCLocalizeService {
public:
    // The key stays readable inside the wrapper text, so a test sees both which key was asked for
    // and that the title went through this method and not through the caption look-up.
    cf::Ref<CFStringRef> updateLocalizeString(CFStringRef string) override {
        return cf::string("T(" + u8(string) + ")");
    }
    // The dictionary argument is ignored and the caption is written without a null check, so a
    // caller must pass a place for it.
    OSStatus localizeControlCaptionString(CFStringRef keyword, CFStringRef choice, CFDictionaryRef,
                                          cf::Ref<CFStringRef>* caption) override {
        *caption = cf::string("C(" + u8(keyword) + "=" + u8(choice) + ")");
        return kNoErr;
    }
};

// The plug-in of the sample model, located as the data manager does: bundle
// name and driver base folder from the PPD, the tree under CDM_ROOT.
class SampleModel : public ::testing::Test {
protected:
    // A fatal assertion in here ends the set-up and keeps the test body from running, so the tests
    // may use ppd_, bundleName_ and driverBasePath_ without checking them again.
    void SetUp() override {
        CKAVULCPPDFileTypeContext context;
        context.attributeAnalyzeManager = cf::make<CKAVULCAttributeAnalyzeManager>();
        // The cache is kept so that the plug-ins opened later share the analyze manager the PPD
        // was read with.
        cache_ = context.attributeAnalyzeManager;
        ppd_ = CKAVULCPPDFileType::initWithPPDFilePath(str(kSamplePPD).get(), context);
        ASSERT_TRUE(ppd_);
        bundleName_ = ppd_->valueStringForKeyword(str("QARNMachineBundleName").get());
        ASSERT_EQ(ppd_->driverBasePath(&driverBasePath_), kNoErr);
        ASSERT_TRUE(bundleName_);
        ASSERT_TRUE(driverBasePath_);
    }
    // Each call builds a new source, so a test can hold the plain and the French plug-in side by
    // side. A null language is passed on as a null string.
    cf::Ref<CKAVULCMachinePluginType*> open(const char* language) {
        auto source = cf::make<CKAVULCMachinePluginType>();
        auto lang = language ? str(language) : cf::Ref<CFStringRef>();
        const OSStatus status = source->setMachinePluginName(bundleName_.get(), driverBasePath_.get(), lang.get(),
                                                             str("1").get(), cache_.get());
        // The fatal assertions of the test library work only in functions that return void. The
        // failure is recorded here instead, and the null result makes the caller's own assertion
        // stop the test.
        EXPECT_EQ(status, kNoErr);
        return status == kNoErr ? source : nullptr;
    }

    // Declared first, so CDM_ROOT is set before SetUp runs and put back only after the members
    // below have been released.
    test_plugin::ScopedRoot root_{kSampleRoot};
    cf::Ref<CKAVULCAttributeAnalyzeManager*> cache_;
    cf::Ref<CKAVULCPPDFileType*> ppd_;
    cf::Ref<CFStringRef> bundleName_;
    cf::Ref<CFStringRef> driverBasePath_;
};

TEST_F(SampleModel, EveryManagerHoldsTheRulesOfTheFile) {
    // The cast gives the list one element type; a bare nullptr beside a string literal would not
    // compile.
    for (const char* language : {static_cast<const char*>(nullptr), "fr"}) {
        SCOPED_TRACE(language ? language : "no language");
        auto source = open(language);
        ASSERT_TRUE(source);
        EXPECT_FALSE(source->isManualInkSet());
        for (const auto& [kind, name] : test_plugin::ruleKinds()) {
            SCOPED_TRACE(name);
            CKAVULCPPDAttributeManager* manager = source->attributeManager(kind);
            ASSERT_NE(manager, nullptr);
            // Localized strings are filed under a name that depends on the language, so the plain
            // name would count the wrong lines for the French source. The other kinds use the same
            // name in both runs.
            auto loaded = kind == Kind::LocalizedString
                              ? CKAVULCPPDLocalizedStringAttributeManager::attributeNameForLanguage(source->language())
                              : str(name);
            // The expected number comes from the parsed table and not from a constant, so the
            // sample file can gain rules without a change here.
            const CFIndex lines = source->attributeCountForKeyword(loaded.get());
            // UI constraints on plain page sizes are dropped while loading.
            if (kind == Kind::MultiUIConstraint) {
                // The manager may hold fewer rules than the file has lines, but never more.
                EXPECT_LE(cf::count(manager->ppdAttributes()), lines);
            } else {
                EXPECT_EQ(cf::count(manager->ppdAttributes()), lines);
            }
        }
        ASSERT_NE(source->ppdOptionManager(), nullptr);
    }
}

TEST_F(SampleModel, RulesOfTheUserInterfaceKindsAreThere) {
    auto source = open(nullptr);
    ASSERT_TRUE(source);
    // The bounds below are minimums: they notice a rule kind that was lost but allow the sample to
    // grow.
    EXPECT_GE(cf::count(source->ppdDynamicLocalizeAttributeManager()->ppdAttributes()), 2);
    EXPECT_GE(cf::count(source->ppdExtendItemInfoAttributeManager()->ppdAttributes()), 2);
    EXPECT_GE(cf::count(source->ppdHierarchizedMenuInfoAttributeManager()->ppdAttributes()), 3);
    EXPECT_GE(cf::count(source->ppdAvailableWidthAttributeManager()->ppdAttributes()), 1);
    EXPECT_GE(cf::count(source->ppdLFPCutPaperAvailableWidthAttributeManager()->ppdAttributes()), 1);

    auto* widths =
        cf::as<CKAVULCPPDAvailableWidthAttributeManager*>(cf::toCF(source->ppdAvailableWidthAttributeManager()));
    // Widths are in points, 72 to the inch: 595 / 72 is about 8.26 inches, or 210 mm. The 144 of
    // the next check is 2 inches, about 51 mm.
    EXPECT_TRUE(widths->isAvailableWidth(595.0, 0.0));   // A4
    EXPECT_FALSE(widths->isAvailableWidth(144.0, 0.0));  // narrower than L size

    auto* extend =
        cf::as<CKAVULCPPDExtendItemInfoAttributeManager*>(cf::toCF(source->ppdExtendItemInfoAttributeManager()));
    EXPECT_TRUE(extend->isContainsKeyword(str("QARN_Medi").get()));

    // Every localize key that the captions, menus and help tags name has a
    // string, in the plain and in the French manager.
    auto fr = open("fr");
    ASSERT_TRUE(fr);
    for (CKAVULCMachinePluginType* s : {source.get(), fr.get()}) {
        auto* strings =
            cf::as<CKAVULCPPDLocalizedStringAttributeManager*>(cf::toCF(s->ppdLocalizedStringAttributeManager()));
        ASSERT_NE(strings, nullptr);
        auto* tags = cf::as<CKAVULCPPDHelpTagAttributeManager*>(cf::toCF(s->ppdHelpTagAttributeManager()));
        for (CFTypeRef item : cf::items(tags->helpTagAttributes())) {
            CFStringRef key = cf::as<CKAVULCPPDHelpTagAttribute*>(item)->localizeKey();
            // Keys without the @@ prefix are left out here; only those that have it must lead to a
            // string. The menu keys below are checked without such a filter.
            if (!CFStringHasPrefix(key, CFSTR("@@"))) continue;
            EXPECT_NE(strings->ppdLocalizedStringAttributeFromLocalizeKey(key), nullptr) << u8(key);
        }
        for (CFTypeRef item : cf::items(s->ppdHierarchizedMenuInfoAttributeManager()->ppdAttributes())) {
            CFStringRef key = cf::as<CKAVULCPPDHierarchizedMenuInfoAttribute*>(item)->menuInfoLocalizeKeyword();
            EXPECT_NE(strings->ppdLocalizedStringAttributeFromLocalizeKey(key), nullptr) << u8(key);
        }
        for (CFTypeRef item : cf::items(s->ppdDynamicLocalizeAttributeManager()->ppdAttributes())) {
            for (CFTypeRef record :
                 cf::items(cf::as<CKAVULCPPDDynamicLocalizeAttribute*>(item)->valueConditionInfos())) {
                // For a dynamic localize rule the choice of a condition record is the key of the
                // string to show, which is why it can go straight to the string manager.
                CFStringRef key = cf::as<CKAVULCValueConditionInfo*>(record)->choice();
                EXPECT_NE(strings->ppdLocalizedStringAttributeFromLocalizeKey(key), nullptr) << u8(key);
            }
        }
    }
}

TEST_F(SampleModel, PluginOptionsHaveTitlesOrdersDefaultsAndChoices) {
    auto source = open(nullptr);
    ASSERT_TRUE(source);
    auto* options = source->ppdOptionManager();
    ASSERT_NE(options, nullptr);
    // Equal counts mean that each OpenUI line became one option, with none dropped and none merged
    // with another.
    EXPECT_EQ(std::size_t(source->attributeCountForKeyword(str("OpenUI").get())), options->ppdOptions().size());
    for (const auto& option : options->ppdOptions()) {
        SCOPED_TRACE(u8(option->keyword()));
        EXPECT_FALSE(u8(option->humanReadableTitle()).empty());
        EXPECT_GT(option->order(), 0.0);
        // Fatal, because looking up the default among the choices makes sense only when there are
        // some.
        ASSERT_GT(option->choicesCount(), 0);
        // The default must name one of the option's own choices; a misspelt default in the sample
        // file would give null here.
        EXPECT_NE(option->ppdChoiceForChoice(option->defaultChoice()), nullptr);
    }
    auto* group = options->ppdOptionForKeyword(str("QARN_MediaGroup").get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(u8(group->humanReadableTitle()), "Media Group");
    EXPECT_DOUBLE_EQ(group->order(), 29.0);
    EXPECT_EQ(u8(group->defaultChoice()), "Plain");
    EXPECT_EQ(group->choicesCount(), 3);

    auto fr = open("fr");
    ASSERT_TRUE(fr);
    // The keyword is the same in both languages; only the texts shown to the user are translated.
    // The same goes for the choice Special below.
    auto* frGroup = fr->ppdOptionManager()->ppdOptionForKeyword(str("QARN_MediaGroup").get());
    ASSERT_NE(frGroup, nullptr);
    EXPECT_EQ(u8(frGroup->humanReadableTitle()), "Groupe de supports");
    // The expected text is split after the accented letter because a hex escape takes in as many
    // hex digits as follow it, and the "c" of "ciaux" would be read as one.
    EXPECT_EQ(u8(frGroup->ppdChoiceForChoice(str("Special").get())->humanReadableText()),
              "Supports sp\xC3\xA9"
              "ciaux");
}

TEST_F(SampleModel, MediaMenuIsTwoLevelsDeep) {
    auto source = open(nullptr);
    ASSERT_TRUE(source);
    auto* menus = cf::as<CKAVULCPPDHierarchizedMenuInfoAttributeManager*>(
        cf::toCF(source->ppdHierarchizedMenuInfoAttributeManager()));
    ASSERT_NE(menus, nullptr);
    LocalizeDouble localize;
    // The string "0" selects the menu of QARN_Medi to start from; it is the value at the root of
    // the tree.
    auto tree = menus->hierarchizedMenuInfoForKeyword(str("QARN_Medi").get(), str("0").get(), &localize);
    EXPECT_EQ(test_plugin::renderMenu(tree.get(), false), "0{Photo{2,3},Special{20},1}");
    ASSERT_TRUE(tree);
    // The T form shows that the title was resolved as a key and not as the caption of a choice.
    EXPECT_EQ(u8(cf::get<CFStringRef>(tree.get(), str("Title").get())), "T(@@MediaMenuTitle)");
}

// The PPD carries the help of its media type itself; the localisation
// manager asks the PPD's managers before the plug-in's.
TEST_F(SampleModel, PPDCarriesTheHelpOfItsMediaType) {
    // This test opens no plug-in: both managers come from the PPD, so the help text cannot have
    // come from the plug-in file.
    auto* tags = cf::as<CKAVULCPPDHelpTagAttributeManager*>(cf::toCF(ppd_->ppdHelpTagAttributeManager()));
    ASSERT_NE(tags, nullptr);
    auto* tag = tags->helpTagAttributeFromOptionKeyword(str("QARN_Medi").get());
    ASSERT_NE(tag, nullptr);
    auto* strings =
        cf::as<CKAVULCPPDLocalizedStringAttributeManager*>(cf::toCF(ppd_->ppdLocalizedStringAttributeManager()));
    ASSERT_NE(strings, nullptr);
    // The tag holds no text itself, only the key that leads to it, so the PPD must carry both the
    // tag and the string.
    auto* help = strings->ppdLocalizedStringAttributeFromLocalizeKey(tag->localizeKey());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(u8(help->localizedString()), "Choose the paper that is loaded in the printer.");
}

}  // namespace
