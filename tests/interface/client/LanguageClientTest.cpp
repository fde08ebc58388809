// LanguageClientTest.cpp - a print dialog host on the sample model in French,
// which the sample PPD and plug-in translate only in part: the language
// changes captions, never values, ranges or which choices an option has.
#include "tests/interface/client/LoadedLibrary.hpp"

#include <CoreFoundation/CFRef.hpp>

namespace client {
namespace {

using States = std::map<std::string, OptionState>;

class Languages : public PrintDialogClient {
protected:
    // A fresh print dialog context started under `language`.
    const void* contextIn(const char* language) {
        cdmtest::ScopedLanguages languages(language);
        return printDialogContext();
    }

    static States states(const void* context) {
        States out;
        for (const std::string& keyword : allOptions(context)) out[keyword] = stateOf(context, keyword);
        return out;
    }

    // 3601's captions of `keyword`, or none when it fails.
    static std::optional<Texts> choiceCaptions(const void* context, const char* keyword) {
        auto m = messageFor<CKAVULCGetLocalizeStringMessage>(context);
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        m.keyword = k.get();
        if (send(kCKAVULCGetLocalizeStringMessage, m) != 0) return std::nullopt;
        const Texts out = strings(m.captions);
        releaseOnce(kCKAVULCGetLocalizeStringMessage, m, {m.captions});
        return out;
    }
};

// Every option of the list holds the same value and the same selectable
// choices in both languages, also after a setting that moves other options
// by the rules; the named rows are ones the French run once got wrong.
TEST_F(Languages, ValuesAndRangesAreTheSameInEnglishAndFrench) {
    const void* english = contextIn("en");
    const void* french = contextIn("fr");
    ASSERT_NE(english, nullptr);
    ASSERT_NE(french, nullptr);

    const States inEnglish = states(english);
    EXPECT_EQ(inEnglish.at("QARN_Medi"), (OptionState{"1", {"1", "2", "3", "20"}, 0}));
    EXPECT_EQ(inEnglish.at("QARNProfileSpec").value, "Plain");
    EXPECT_EQ(inEnglish.at("QARN_exmg"), (OptionState{"2", {"2"}, 0}));
    EXPECT_EQ(inEnglish.at("QARN_PhotoEnhance"), (OptionState{"False", {"False", "True"}, 0}));
    EXPECT_EQ(inEnglish.at("QARN_OutSizSt").range, (Strings{"0", "41", "42"}));
    const States inFrench = states(french);
    ASSERT_EQ(inFrench.size(), inEnglish.size());
    for (const auto& [keyword, state] : inEnglish) EXPECT_EQ(inFrench.at(keyword), state) << keyword;

    for (const void* context : {english, french}) {
        ASSERT_EQ(setData(context, "QARN_Medi", "2"), 0);
        ASSERT_EQ(setData(context, "QARN_DfltMedi", "2"), 0);
    }
    const States changedInEnglish = states(english);
    EXPECT_EQ(changedInEnglish.at("QARNProfileSpec").value, "Glossy");
    EXPECT_EQ(changedInEnglish.at("QARN_DfltMedi").value, "2");
    const States changedInFrench = states(french);
    for (const auto& [keyword, state] : changedInEnglish)
        EXPECT_EQ(changedInFrench.at(keyword), state) << keyword << " after the glossy medium";
}

// 3601 answers a caption for every choice in French too: the translated
// label where the PPD or the plug-in has one, the untranslated one else.
TEST_F(Languages, EveryChoiceHasACaptionInFrench) {
    const void* french = contextIn("fr");
    ASSERT_NE(french, nullptr);
    struct Row {
        const char* keyword;
        Texts captions;
    };
    const Row rows[] = {
        {"QARN_Medi",
         {{"1", "Papier ordinaire"}, {"2", "Papier photo brillant"}, {"3", "Papier photo mat"}, {"20", "Enveloppe"}}},
        {"QARN_Bdls", {{"0", "D\u00e9sactiv\u00e9e"}, {"1", "Activ\u00e9e"}, {"2", "Extension automatique"}}},
        {"QARN_PhotoEnhance", {{"False", "Off"}, {"True", "On"}}},
        {"QARN_exmg", {{"0", "Minimum"}, {"1", "Mid"}, {"2", "Standard"}}},
    };
    for (const Row& row : rows) {
        const std::optional<Texts> captions = choiceCaptions(french, row.keyword);
        ASSERT_TRUE(captions.has_value()) << row.keyword;
        EXPECT_EQ(*captions, row.captions) << row.keyword;
    }
}

}  // namespace
}  // namespace client
