// Plug-in options and choices from their attribute lines, and their merge
// behind the PPD's options.
#include "ppd/CKAVULCMachinePluginChoice.hpp"
#include "ppd/CKAVULCMachinePluginOption.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "rules/PluginTextSource.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_plugin::sourceFromText;
using test_plugin::str;
using test_plugin::TemporaryFile;
using test_plugin::u8;

// Builds plug-in options from the attribute lines of small texts and checks what each option takes
// from which line, then merges them with the options of a PPD. A text is parsed into a source, and
// the option is made from an OpenUI attribute together with that source, where it finds its order,
// default, choices and translations. The merge shares the option objects with the managers they
// came from, and the manager filled in first wins where both define a keyword.
std::vector<std::string> choiceNames(CKAVULCPPDOption* option) {
    std::vector<std::string> names;
    for (const auto& choice : option->choices()) names.push_back(u8(choice->choice()));
    return names;
}

// The first "OpenUI" of the source as a plug-in option.
cf::Ref<CKAVULCMachinePluginOption*> firstOption(CKAVULCMachinePluginType* source) {
    // The OpenUI line itself gives only keyword and title, so the source goes along for the order,
    // default and choice lines.
    auto openUI = source->attributeForKeyword(str("OpenUI").get());
    return CKAVULCMachinePluginOption::initWithOptionNameAttribute(openUI.get(), source);
}

// The bracket escapes must be resolved by the time the option is built: <28> and <29> give
// parentheses, <33> gives the digit 3. The second translation line differs from the first only in
// the case of its keyword, so it shows whether keywords are matched exactly.
const char kQualityOption[] =
    "*OpenUI *QARN_Qual/Print Quality: PickOne\n"
    "*OrderDependency: 20 AnySetup *QARN_Qual\n"
    "*DefaultQARN_Qual: Normal\n"
    "*QARN_Qual Draft/Draft: \"1\"\n"
    "*QARN_Qual Normal/Normal: \"2\"\n"
    "*QARN_Qual High/High <28>fine<29>: \"<33>\"\n"
    "*CloseUI: *QARN_Qual\n"
    "*fr.Translation QARN_Qual/Qualit\xC3\xA9: \"\"\n"
    "*fr.Translation qarn_qual/Wrong case: \"\"\n"
    "*fr.QARN_Qual Draft/Brouillon: \"1\"\n";

TEST(PluginOption, TitleOrderDefaultAndChoicesFromTheFile) {
    auto source = sourceFromText(kQualityOption);
    ASSERT_TRUE(source);
    auto option = firstOption(source.get());
    ASSERT_TRUE(option);
    // The spec in the file is "*QARN_Qual"; the option's keyword comes without the asterisk, and
    // lookups by keyword use that form.
    EXPECT_EQ(u8(option->keyword()), "QARN_Qual");
    EXPECT_EQ(u8(option->humanReadableTitle()), "Print Quality");
    // The number at the start of "20 AnySetup *QARN_Qual".
    EXPECT_DOUBLE_EQ(option->order(), 20.0);
    EXPECT_EQ(u8(option->defaultChoice()), "Normal");
    EXPECT_EQ(choiceNames(option.get()), (std::vector<std::string>{"Draft", "Normal", "High"}));
    EXPECT_EQ(option->choicesCount(), 3);
    auto* high = option->ppdChoiceForChoice(str("High").get());
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(u8(high->humanReadableText()), "High (fine)");
    EXPECT_EQ(u8(high->code()), "3");
    EXPECT_FALSE(high->isMarked());
    EXPECT_FALSE(high->keyword());
    // Having a default doesn't mark a choice: a new option has none marked.
    EXPECT_EQ(option->markedChoice(), nullptr);
}

TEST(PluginOption, LanguageSelectsTitleAndChoiceLines) {
    struct Case {
        const char* language;
        const char* title;
        std::vector<std::string> choices;
    } cases[] = {
        {nullptr, "Print Quality", {"Draft", "Normal", "High"}},
        {"fr", "Qualit\xC3\xA9", {"Draft"}},
        {"de", "Print Quality", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language ? c.language : "none");
        auto source = sourceFromText(kQualityOption, c.language);
        ASSERT_TRUE(source);
        auto option = firstOption(source.get());
        ASSERT_TRUE(option);
        EXPECT_EQ(u8(option->humanReadableTitle()), c.title);
        EXPECT_EQ(choiceNames(option.get()), c.choices);
        EXPECT_EQ(option->choicesCount(), std::int32_t(c.choices.size()));
    }
}

TEST(PluginOption, OrderIsASuffixTestOnTheWholeValue) {
    auto source = sourceFromText(
        "*OpenUI *Mode/Mode: PickOne\n*DefaultMode: A\n"
        "*OrderDependency: 7.5 AnySetup *ColorMode\n"
        "*OrderDependency: 3 AnySetup *Mode\n");
    auto option = firstOption(source.get());
    ASSERT_TRUE(option);
    // The value "7.5 AnySetup *ColorMode" also ends in "Mode" and comes first, so its 7.5 is taken
    // and not the 3 of the line that names the option exactly.
    EXPECT_DOUBLE_EQ(option->order(), 7.5);

    auto crlf = sourceFromText(
        "*OpenUI *Mode/Mode: PickOne\r\n*DefaultMode: A\r\n"
        "*OrderDependency: 3 AnySetup *Mode\r\n*Mode A/A: \"1\"\r\n");
    auto crOption = firstOption(crlf.get());
    ASSERT_TRUE(crOption);
    // A CR LF line end is a line end: the value still ends with the keyword,
    // and the default names the choice.
    EXPECT_DOUBLE_EQ(crOption->order(), 3.0);
    EXPECT_EQ(u8(crOption->defaultChoice()), "A");
    // The default is kept as a name only, so this checks that the name really leads to a choice in
    // the list.
    EXPECT_NE(crOption->ppdChoiceForChoice(crOption->defaultChoice()), nullptr);
}

TEST(PluginOption, SameChoiceNameTwiceKeepsBothAndFindsTheLater) {
    auto source = sourceFromText("*OpenUI *M/M: PickOne\n*DefaultM: A\n*M A/First: \"1\"\n*M A/Second: \"2\"\n");
    auto option = firstOption(source.get());
    ASSERT_TRUE(option);
    EXPECT_EQ(option->choicesCount(), 2);
    EXPECT_EQ(u8(option->ppdChoiceForChoice(str("A").get())->humanReadableText()), "Second");
}

TEST(PluginOption, DefaultChangesAndChoiceListEditsAreSeen) {
    auto source = sourceFromText(kQualityOption);
    auto option = firstOption(source.get());
    ASSERT_TRUE(option);
    option->updateDefaultChoice(str("High").get());
    EXPECT_EQ(u8(option->defaultChoice()), "High");
    // Null is allowed and clears the default, rather than leaving the old one in place.
    option->updateDefaultChoice(nullptr);
    EXPECT_EQ(option->defaultChoice(), nullptr);

    auto paperLine = CKAVULCPPDAttribute::initWithPPDAttributeName(str("QARN_Qual").get(), str("Custom").get(),
                                                                   str("Custom").get(), str("9").get(), nullptr);
    // A choice can be made from a single attribute built by hand, without a source. After adding
    // it, both the count and the lookup by name must know it, and the lookup returns this same
    // object, not a copy.
    auto custom = CKAVULCMachinePluginChoice::initWithAttribute(paperLine.get());
    ASSERT_TRUE(custom);
    option->addPPDChoice(custom.get());
    EXPECT_EQ(option->choicesCount(), 4);
    EXPECT_EQ(option->ppdChoiceForChoice(str("Custom").get()), custom.get());
    option->removePPDChoice(custom.get());
    EXPECT_EQ(option->choicesCount(), 3);
}

TEST(PluginOption, MissingSpecOrDefaultMakesNoOptionAndNoManager) {
    // Each row lacks one thing only. The second has a "*Default: A" line that fits an empty
    // keyword, so it is the missing spec and not a missing default that prevents the option.
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"no default", "*OpenUI *M/M: PickOne\n*M A/A: \"1\"\n"},
        {"empty spec", "*OpenUI/M: PickOne\n*Default: A\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = sourceFromText(c.text);
        ASSERT_TRUE(source);
        EXPECT_FALSE(firstOption(source.get()));
        // With no usable option the source has no manager at all, so callers must check for null
        // before they ask for options.
        EXPECT_EQ(source->ppdOptionManager(), nullptr);
    }
    // Choices and an order are not required: this option is made with no choices and the order 0.
    auto fine = sourceFromText("*OpenUI *M/M: PickOne\n*DefaultM: A\n");
    ASSERT_NE(fine->ppdOptionManager(), nullptr);
    auto* option = fine->ppdOptionManager()->ppdOptionForKeyword(str("M").get());
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->choicesCount(), 0);
    EXPECT_DOUBLE_EQ(option->order(), 0.0);
}

// A PPD with one option the plug-in also defines.
const char kSmallPPD[] =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: UTF-8\n*PCFileName: \"T.PPD\"\n*Manufacturer: \"Zanvo\"\n*Product: \"(T)\"\n"
    "*ModelName: \"T\"\n*ShortNickName: \"T\"\n*NickName: \"T\"\n*PSVersion: \"(3010.000) 0\"\n"
    "*OpenUI *QARN_Qual/PPD Quality: PickOne\n*OrderDependency: 10 AnySetup *QARN_Qual\n"
    "*DefaultQARN_Qual: Std\n*QARN_Qual Std/Standard: \"\"\n*CloseUI: *QARN_Qual\n"
    "*DefaultPageSize: A4\n*OpenUI *PageSize/Size: PickOne\n*PageSize A4/A4: \"\"\n*CloseUI: *PageSize\n";

TEST(PluginOption, MergedManagerKeepsThePPDsOptionAndAddsOnlyNewKeywords) {
    TemporaryFile ppdFile(kSmallPPD);
    CKAVULCPPDFileTypeContext context;
    context.attributeAnalyzeManager = cf::make<CKAVULCAttributeAnalyzeManager>();
    auto ppd = CKAVULCPPDFileType::initWithPPDFilePath(str(ppdFile.path().c_str()).get(), context);
    ASSERT_TRUE(ppd);
    // The first part defines QARN_Qual, which the PPD has too; the added lines give one keyword
    // that is new and one that the merge is told to leave out.
    auto plugin = sourceFromText(std::string(kQualityOption) +
                                 "*OpenUI *QARN_Dry/Drying: PickOne\n*DefaultQARN_Dry: 0\n*QARN_Dry 0/Std: \"0\"\n"
                                 "*OpenUI *QARN_Hidden/Hidden: PickOne\n*DefaultQARN_Hidden: 0\n");
    ASSERT_TRUE(plugin);
    ASSERT_NE(ppd->ppdOptionManager(), nullptr);
    ASSERT_NE(plugin->ppdOptionManager(), nullptr);

    auto merged = CKAVULCPPDOptionManager::init();
    // Sets up an empty list for the options added below.
    ASSERT_EQ(merged->setupPPDOptionsEmpty(), kNoErr);
    auto excluded = cf::mutableArray();
    CFArrayAppendValue(excluded.get(), str("QARN_Hidden").get());
    // The PPD's options have to go in first: a keyword already present is not replaced, so the
    // other order would give the merge the plug-in's QARN_Qual.
    ASSERT_EQ(merged->addPPDOptions(ppd->ppdOptionManager()->ppdOptions(), excluded.get()), kNoErr);
    ASSERT_EQ(merged->addPPDOptions(plugin->ppdOptionManager()->ppdOptions(), excluded.get()), kNoErr);

    auto* quality = merged->ppdOptionForKeyword(str("QARN_Qual").get());
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(u8(quality->humanReadableTitle()), "PPD Quality");
    // The merge holds the PPD's own option object, not a copy.
    EXPECT_EQ(quality, ppd->ppdOptionManager()->ppdOptionForKeyword(str("QARN_Qual").get()));
    auto* pluginQuality = plugin->ppdOptionManager()->ppdOptionForKeyword(str("QARN_Qual").get());
    ASSERT_NE(pluginQuality, nullptr);
    // The plug-in's QARN_Qual was passed over in the merge but is still intact in its own manager,
    // with its own title.
    EXPECT_EQ(u8(pluginQuality->humanReadableTitle()), "Print Quality");

    auto* dry = merged->ppdOptionForKeyword(str("QARN_Dry").get());
    ASSERT_NE(dry, nullptr);
    EXPECT_EQ(dry, plugin->ppdOptionManager()->ppdOptionForKeyword(str("QARN_Dry").get()));
    EXPECT_EQ(merged->ppdOptionForKeyword(str("QARN_Hidden").get()), nullptr);
    EXPECT_EQ(merged->installableOptions(), nullptr);

    // Options are shared: a default changed through the merge is the plug-in's.
    dry->updateDefaultChoice(str("5").get());
    EXPECT_EQ(u8(plugin->ppdOptionManager()->ppdOptionForKeyword(str("QARN_Dry").get())->defaultChoice()), "5");

    // The list is sorted by rising order. QARN_Dry has no OrderDependency line and so has the
    // order 0, which puts it ahead of QARN_Qual with 10.
    std::vector<std::string> sorted;
    for (const auto& option : merged->sortedPPDOptions()) sorted.push_back(u8(option->keyword()));
    EXPECT_EQ(sorted.back(), "QARN_Qual") << "the PPD's order 10 is kept, the plug-in options have order 0";
}

}  // namespace
