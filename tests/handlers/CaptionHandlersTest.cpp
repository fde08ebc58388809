// CaptionHandlersTest.cpp - the caption messages on the sample: an option's
// or a choice's caption and tool hint under given or current settings
// (3600), and every choice's caption of an option (3601).
#include "handlers/CKAVULCGetLocalizeInfo.hpp"
#include "handlers/CKAVULCGetLocalizeString.hpp"
#include "handlers/HandlerTestSupport.hpp"
#include "tests/harness/ScopedLanguages.hpp"

#include <map>
#include <optional>

namespace handler_test {
namespace {

// Fetches captions and tool hints for options and choices and compares them with the sample's
// texts. A test makes a data manager, calls captionOf for one text pair or choiceCaptions for a
// whole option, and gets plain strings back, because both helpers copy the results before
// releasing the message. The fixture holds the language at English for its lifetime, and a test
// may put another language on top. Refused requests take the same path, so releasing after a
// failure is covered as well.
struct Texts {
    std::string caption;
    std::string toolHint;
};

class CaptionHandlers : public HandlerContext {
protected:
    // 3600; the caption and the hint ("<none>" for NULL) at texts.
    OSStatus captionOf(const char* keyword, const char* choice, CFDictionaryRef settings, Texts& texts) {
        auto message = messageOf<CKAVULCGetLocalizeInfoMessage>();
        // The message gets only the raw pointers, so these references must stay in scope until the
        // operation has run and the message is released.
        const auto keywordText = str(keyword);
        // Without a choice the field stays null, which asks for the caption of the option itself.
        const auto choiceText = choice ? str(choice) : nullptr;
        message.keyword = keywordText.get();
        message.choice = choiceText.get();
        message.settings = settings;
        const OSStatus status = run<CKAVULCGetLocalizeInfo>(message);
        // Must come before the release below, which gives up the strings that the message points
        // to.
        texts = {text(message.caption), text(message.toolHint)};
        EXPECT_EQ(message.header.outputFlag, status == kNoErr ? 1 : 0);
        // Releasing has to succeed after a refusal too, so this check does not depend on the
        // status.
        EXPECT_EQ(release<CKAVULCGetLocalizeInfo>(message), kNoErr);
        return status;
    }
    Texts captionOf(const char* keyword, const char* choice = nullptr, CFDictionaryRef settings = nullptr) {
        Texts texts;
        EXPECT_EQ(captionOf(keyword, choice, settings, texts), kNoErr) << keyword;
        return texts;
    }
    // 3601 as choice -> caption.
    OSStatus choiceCaptions(const char* keyword, std::map<std::string, std::string>& captions) {
        auto message = messageOf<CKAVULCGetLocalizeStringMessage>();
        const auto keywordText = str(keyword);
        message.keyword = keywordText.get();
        const OSStatus status = run<CKAVULCGetLocalizeString>(message);
        // Tests reuse one map for several options; without clearing it, choices of the previous
        // option would remain.
        captions.clear();
        for (auto [choice, caption] : cf::entries(message.captions))
            captions[text(cf::as<CFStringRef>(choice))] = text(cf::as<CFStringRef>(caption));
        EXPECT_EQ(release<CKAVULCGetLocalizeString>(message), kNoErr);
        return status;
    }

private:
    // English unless a case asks for another language.
    cdmtest::ScopedLanguages english_{"en"};
};

TEST_F(CaptionHandlers, AnOptionsCaptionComesWithItsHelpAndAChoicesWithItsOwn) {
    ASSERT_TRUE(makeDataManager());
    const Texts option = captionOf("QARN_Medi");
    EXPECT_EQ(option.caption, "Media Type");
    EXPECT_EQ(option.toolHint, "Choose the paper that is loaded in the printer.");
    const Texts plain = captionOf("QARN_Medi", "1");
    EXPECT_EQ(plain.caption, "Plain Paper");
    EXPECT_EQ(plain.toolHint, "<none>");  // a choice's hint never falls back to the option's
}

TEST_F(CaptionHandlers, ACaptionWithoutHelpIsASuccessAndNeitherIsRefused) {
    ASSERT_TRUE(makeDataManager());
    const Texts quality = captionOf("QARN_PrintQuality");
    EXPECT_EQ(quality.caption, "Quality");
    EXPECT_EQ(quality.toolHint, "<none>");
    Texts none;
    // An unknown keyword has neither caption nor hint and is refused, while a caption alone, as
    // above, is enough for success.
    EXPECT_EQ(captionOf("QARN_NoSuchOption", nullptr, nullptr, none), kParamErr);
    EXPECT_EQ(none.caption, "<none>");
}

TEST_F(CaptionHandlers, TheClientsPageSizeIsThePPDs) {
    ASSERT_TRUE(makeDataManager());
    const Texts client = captionOf("QARN_PageSize");
    const Texts internal = captionOf("PageSize");
    EXPECT_EQ(client.caption, "Paper Size");
    // Comparing the two answers with each other as well shows that both keywords reach the same
    // option, whatever its hint says.
    EXPECT_EQ(client.caption, internal.caption);
    EXPECT_EQ(client.toolHint, internal.toolHint);
}

// Glossy paper's dynamic caption holds under high quality and colour: the
// settings given decide. Matte paper's, in this fixture, under high quality
// alone: without settings the current values decide.
TEST_F(CaptionHandlers, ADynamicCaptionFollowsTheSettingsGivenElseTheCurrentValues) {
    // Added before the data manager is made, so that the manager used below knows the rule.
    appendToPlugin("*QARNDynamicLocalize QARN_Medi,3: \"*QARN_PrintQuality High|@@GlossyFineCaption\"");
    CKAVULCDataManager* dm = makeDataManager();
    ASSERT_TRUE(dm);
    auto fine = cf::mutableDictionary();
    CFDictionarySetValue(fine.get(), CFSTR("QARN_PrintQuality"), CFSTR("High"));
    CFDictionarySetValue(fine.get(), CFSTR("QARN_ColorMode"), CFSTR("Color"));
    auto draft = cf::mutableDictionary();
    CFDictionarySetValue(draft.get(), CFSTR("QARN_PrintQuality"), CFSTR("Draft"));
    // The settings meet both conditions, high quality and colour. The draft settings fail on
    // quality, so the static caption is used.
    const std::string dynamic = captionOf("QARN_Medi", "2", fine.get()).caption;
    EXPECT_EQ(dynamic, "Glossy Photo Paper (Fine)");
    EXPECT_EQ(captionOf("QARN_Medi", "2", draft.get()).caption, "Glossy Photo Paper");

    ASSERT_EQ(dm->setDataValueToDataManager(CFSTR("Draft"), CFSTR("QARN_PrintQuality")), kNoErr);
    // No settings are passed, so the Draft just stored decides and the rule does not hold. Storing
    // High turns the same call to the dynamic caption.
    EXPECT_EQ(captionOf("QARN_Medi", "3").caption, "Matte Photo Paper");
    ASSERT_EQ(dm->setDataValueToDataManager(CFSTR("High"), CFSTR("QARN_PrintQuality")), kNoErr);
    // The added rule names the fine glossy caption for choice 3, so matte paper now gives the same
    // text as choice 2 did under the fine settings.
    EXPECT_EQ(captionOf("QARN_Medi", "3").caption, dynamic);
}

TEST_F(CaptionHandlers, EveryChoiceGetsItsOwnCaption) {
    ASSERT_TRUE(makeDataManager());
    std::map<std::string, std::string> captions;
    ASSERT_EQ(choiceCaptions("QARN_Medi", captions), kNoErr);
    EXPECT_EQ(captions, (std::map<std::string, std::string>{
                            {"1", "Plain Paper"}, {"2", "Glossy Photo Paper"}, {"3", "Matte Photo Paper"},
                            {"20", "Envelope"}}));
    ASSERT_EQ(choiceCaptions("QARN_PageSize", captions), kNoErr);
    // The choice is looked up in its client form. A missing key would insert an empty string, so
    // the comparison would fail without ending the test.
    EXPECT_EQ(captions["QARN_4_1"], "A4 (Rear Tray)");
    EXPECT_EQ(choiceCaptions("QARN_NoSuchOption", captions), kParamErr);
}

TEST_F(CaptionHandlers, FrenchGivesTheSamplesFrenchTexts) {
    // The plug-in's French texts; the PPD's follow its language table.
    cdmtest::ScopedLanguages french("fr");
    // The manager is made after the language has changed, so its texts are taken under French.
    ASSERT_TRUE(makeDataManager());
    EXPECT_EQ(captionOf("QARN_Bdls").caption, "Impression sans marges");
    std::map<std::string, std::string> captions;
    ASSERT_EQ(choiceCaptions("QARN_Bdls", captions), kNoErr);
    // The escapes are accented letters, which keeps the source in plain ASCII; the expected text
    // is still compared in full.
    EXPECT_EQ(captions["0"], "D\u00e9sactiv\u00e9e");
    EXPECT_EQ(captions["2"], "Extension automatique");
}

TEST_F(CaptionHandlers, CaptionsNeedADataManager) {
    // No data manager is made here, so a keyword that works in the other tests is refused by both
    // messages.
    Texts texts;
    EXPECT_EQ(captionOf("QARN_Medi", nullptr, nullptr, texts), kParamErr);
    std::map<std::string, std::string> captions;
    EXPECT_EQ(choiceCaptions("QARN_Medi", captions), kParamErr);
}

}  // namespace
}  // namespace handler_test
