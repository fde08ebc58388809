// The shipped common information table against the sample model: which of
// its system data conditions hold for each client kind and release, and the
// operation-5 lines reaching the sample plug-in's table and managers.
#include "commoninfo/CommonInfoTestSupport.hpp"

#include "engine/CKAVULCSystemDataConditionItem.hpp"
#include "engine/CKAVULCSystemDataConditionManager.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "rules/CKAVULCPPDHelpTagAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLocalizedStringAttributeManager.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"

#include <gtest/gtest.h>

namespace {

using namespace commoninfo_test;
using Manager = CKAVULCSystemDataConditionManager;
using Strings = std::vector<std::string>;

// Stands for a null list, so that a comparison can tell it from an empty one. The texts helper's
// results are compared with it too, so the spelling has to match what that helper gives for null.
const Strings kNone = {"<none>"};

// "Option" and "Choice" of each item, as "option=choice".
Strings itemTexts(CFArrayRef items) {
    // Null becomes the marker, while an empty array would come out as an empty vector and fail
    // against it.
    if (!items) return kNone;
    Strings out;
    for (CFTypeRef item : cf::items(items)) {
        auto* i = cf::as<CKAVULCSystemDataConditionItem*>(item);
        out.push_back(utf8(i->option()) + "=" + utf8(i->choice()));
    }
    return out;
}

// What a filled manager answers, accessor by accessor.
struct Answers {
    Strings removeAll;       // operation 1, items
    Strings dataDisable;     // operation 2, items
    Strings uiDisable;       // operation 3, items
    Strings unsupported;     // operation 4
    Strings descriptions;    // operation 5, the lines' first words
    Strings presetOptions;   // operation 6
    Strings osProvided;      // operation 7
};

// The name and first option of each operation-5 line, enough to tell them apart.
Strings lineHeads(CFArrayRef lines) {
    if (!lines) return kNone;
    Strings out;
    for (CFTypeRef line : cf::items(lines)) {
        std::string text = utf8(line);
        // Cuts at the first colon or slash: "*QARNHelpTag QARN_Medi/Help:..." becomes
        // "*QARNHelpTag QARN_Medi". A line with neither character is kept whole, because substr
        // accepts npos as a length.
        out.push_back(text.substr(0, text.find_first_of(":/")));
    }
    return out;
}

// The values are matched to the members of Answers by position, and all have the same type, so a
// changed order in either place would compile and compare the wrong operations.
Answers answersOf(const Manager& m) {
    return {itemTexts(m.removeAllDataRangeSystemDataConditions().get()),
            itemTexts(m.dataDisableRangeSystemDataConditions().get()),
            itemTexts(m.uiDisableRangeSystemDataConditions().get()),
            texts(m.unsupportOptionSystemDataConditionOptions().get()),
            lineHeads(m.systemDataConditionPPDDescriptions().get()),
            texts(m.systemDataConditionPresetDataOptions().get()),
            texts(m.osProvidedOptionSystemDataConditionOptions().get())};
}

// Expected results of lineHeads, already cut, so they must not contain a colon or a slash.
const char* const kHelpTagLine = "*QARNHelpTag QARN_exmg";
const char* const kLinkValueLine = "*QARNLinkValue";
const char* const kLocalizedLine = "*QARNLocalizedString Notice";

struct SampleCase {
    const char* name;
    const char* appKitVersion;  // none: the default, above every threshold
    // 1 is used for the print dialog, 2 for the opener and 3 for the converter in the cases below.
    std::int32_t clientInfo;
    Answers expected;
};

// Shares one PPD and one plug-in between all tests of the suite. Tests that add attributes call
// samplePlugin themselves, so that what they add is not written through the shared pointer while
// others compare against it.
class SampleConditions : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Gives up the counted reference and keeps the bare pointer, so from here on the suite
        // owns one reference that has to be released by hand.
        ppd = samplePPD().detach();
        plugin = samplePlugin().detach();
    }
    static void TearDownTestSuite() {
        // Adopting takes the detached reference back into a temporary, which releases it at the
        // end of the statement. The pointer must not be used after this.
        cf::adopt(ppd);
        cf::adopt(plugin);
    }
    void SetUp() override {
        // An assertion failing here skips the test body, so the tests can use both pointers
        // without checking them again.
        ASSERT_NE(ppd, nullptr);
        ASSERT_NE(plugin, nullptr);
    }

    static CKAVULCPPDFileType* ppd;
    static CKAVULCMachinePluginType* plugin;
};
CKAVULCPPDFileType* SampleConditions::ppd = nullptr;
CKAVULCMachinePluginType* SampleConditions::plugin = nullptr;

// The sample's driver system is 1; it has a duplex and a roll unit, no
// market and no help category; the plug-in adds the expansion options.
TEST_F(SampleConditions, EachClientKindAndReleaseKeepsItsEntries) {
    const Strings removeAll = {"QARN_DryingTime=15"};  // roll source and draft dropped
    // The versions sit on both sides of two thresholds and are rounded down first. 1037.99 counts
    // as 1037, so "QARN_Bdls=2" is disabled and the link value line is missing; 1038.5 counts as
    // 1038 and reverses both. 1186.9 counts as 1186 and lacks the "QARN_exmg=0" and
    // "QARN_ColorMode" entries, which 1187 brings in. The default version lies above both
    // thresholds, so the first row expects the same as the row at 1187.
    const std::vector<SampleCase> cases = {
        {"print dialog", nullptr, 1,
         {removeAll, kNone, {"QARN_exmg=0"}, kNone, {kHelpTagLine, kLinkValueLine, kLocalizedLine},
          {"QARN_PrintQuality", "QARNProfileSpec"}, {"QARN_ColorMode"}}},
        {"opener", nullptr, 2,
         {removeAll, {"QARN_DryingTime=30"}, kNone, kNone, {kHelpTagLine, kLinkValueLine}, {"QARN_PrintQuality"},
          kNone}},
        {"converter", nullptr, 3,
         {removeAll, kNone, kNone, {"QARN_DryingTime"}, {kHelpTagLine, kLinkValueLine}, {"QARN_PrintQuality"},
          kNone}},
        {"print dialog before 1038", "1037.99", 1,
         {removeAll, {"QARN_Bdls=2"}, kNone, kNone, {kHelpTagLine, kLocalizedLine},
          {"QARN_PrintQuality", "QARNProfileSpec"}, kNone}},
        {"print dialog at 1038", "1038.5", 1,
         {removeAll, kNone, kNone, kNone, {kHelpTagLine, kLinkValueLine, kLocalizedLine},
          {"QARN_PrintQuality", "QARNProfileSpec"}, kNone}},
        {"print dialog at 1187", "1187", 1,
         {removeAll, kNone, {"QARN_exmg=0"}, kNone, {kHelpTagLine, kLinkValueLine, kLocalizedLine},
          {"QARN_PrintQuality", "QARNProfileSpec"}, {"QARN_ColorMode"}}},
        {"print dialog just below 1187", "1186.9", 1,
         {removeAll, kNone, kNone, kNone, {kHelpTagLine, kLinkValueLine, kLocalizedLine},
          {"QARN_PrintQuality", "QARNProfileSpec"}, kNone}},
    };
    // One installed table serves all cases, as they differ in version and client but not in the
    // data read.
    auto installed = InstalledTable::shipped();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays empty for a null version, which selects the default; assigning the null pointer to
        // the string directly would be undefined.
        std::optional<std::string> version;
        if (c.appKitVersion) version = c.appKitVersion;
        // Declared inside the loop so that the setting ends with its case and does not reach the
        // next one.
        ScopedEnvironment appKit("CDM_APPKIT_VERSION", version);
        // A new manager for each case, so that no answer can be left over from the case before.
        Manager manager;
        ASSERT_EQ(manager.setPPDFileType(ppd, plugin, c.clientInfo), kNoErr);
        EXPECT_EQ(manager.clientInfo(), c.clientInfo);
        const Answers got = answersOf(manager);
        EXPECT_EQ(got.removeAll, c.expected.removeAll);
        EXPECT_EQ(got.dataDisable, c.expected.dataDisable);
        EXPECT_EQ(got.uiDisable, c.expected.uiDisable);
        EXPECT_EQ(got.unsupported, c.expected.unsupported);
        EXPECT_EQ(got.descriptions, c.expected.descriptions);
        EXPECT_EQ(got.presetOptions, c.expected.presetOptions);
        EXPECT_EQ(got.osProvided, c.expected.osProvided);
    }
}

// Asks for the choices of one option at a time, where the test above compares whole lists of
// items.
TEST_F(SampleConditions, ChoicesByOperationAndOption) {
    auto installed = InstalledTable::shipped();
    // 1000 lies below both thresholds, so the opener gets "QARN_Bdls=2" in addition to its own
    // "QARN_DryingTime=30".
    ScopedEnvironment appKit("CDM_APPKIT_VERSION", "1000");
    Manager manager;
    ASSERT_EQ(manager.setPPDFileType(ppd, plugin, 2), kNoErr);
    EXPECT_EQ(texts(manager.removeAllDataRangeSystemDataConditionValues(CFSTR("QARN_DryingTime")).get()),
              Strings{"15"});
    // The table's entry for this option does not hold for the sample, and an option whose entries
    // were all dropped answers null and not an empty list.
    EXPECT_EQ(texts(manager.removeAllDataRangeSystemDataConditionValues(CFSTR("QARN_PSrc")).get()), kNone);
    EXPECT_EQ(texts(manager.removeAllDataRangeSystemDataConditionValues(CFSTR("QARN_PrintQuality")).get()), kNone);
    EXPECT_EQ(texts(manager.dataDisableRangeSystemDataConditionValues(CFSTR("QARN_Bdls")).get()),
              Strings{"2"});
    EXPECT_EQ(texts(manager.dataDisableRangeSystemDataConditionValues(CFSTR("QARN_DryingTime")).get()),
              Strings{"30"});
    EXPECT_EQ(texts(manager.dataDisableRangeSystemDataConditionValues(CFSTR("QARN_DSPr")).get()), kNone);
    // The entry for this option needs version 1187 and is therefore not kept at 1000.
    EXPECT_EQ(texts(manager.uiDisableRangeSystemDataConditionValues(CFSTR("QARN_exmg")).get()), kNone);
}

// Without the plug-in, the help tag's options are no longer all there.
TEST_F(SampleConditions, WithoutThePluginItsOptionsAreAbsent) {
    auto installed = InstalledTable::shipped();
    Manager manager;
    // The client is the opener, which keeps two lines when the plug-in is given. Here the help tag
    // line drops out because its option comes from the plug-in, and the link value line remains.
    ASSERT_EQ(manager.setPPDFileType(ppd, nullptr, 2), kNoErr);
    EXPECT_EQ(lineHeads(manager.systemDataConditionPPDDescriptions().get()), Strings{kLinkValueLine});
}

// The set-up hands the kept lines to the plug-in; they land in its table
// and in the managers of their kinds.
TEST_F(SampleConditions, OperationFiveLinesReachThePluginAndItsManagers) {
    auto installed = InstalledTable::shipped();
    // Loaded by its own call and not taken from the fixture, since adding the lines changes the
    // plug-in's table.
    auto source = samplePlugin();
    ASSERT_TRUE(source);
    Manager manager;
    ASSERT_EQ(manager.setPPDFileType(ppd, source.get(), 1), kNoErr);
    auto lines = manager.systemDataConditionPPDDescriptions();
    // The print dialog's three lines: one help tag, one link value and one localized string, each
    // of which is followed to its manager below.
    ASSERT_EQ(cf::count(lines.get()), 3);

    // The cast checks that the plug-in's manager really is of the expected kind; the assertion
    // after it catches null.
    auto* links = cf::as<CKAVULCPPDLinkValueAttributeManager*>(cf::toCF(source->ppdLinkValueAttributeManager()));
    ASSERT_NE(links, nullptr);
    // Counts are taken before the lines are added and compared as differences, so the test does
    // not depend on how many attributes the sample file has itself.
    const CFIndex onLinksBefore = cf::count(links->ppdLinkValuesToKeyword(CFSTR("QARN_Bdls"), CFSTR("1")).get());
    const std::uint32_t helpTagsBefore = source->attributeCountForKeyword(CFSTR("QARNHelpTag"));
    const std::uint32_t linksBefore = source->attributeCountForKeyword(CFSTR("QARNLinkValue"));
    // The null second argument means that no record of the added attributes is wanted; the last
    // but one test asks for it in order to remove them again.
    ASSERT_EQ(source->addMachinePluginAttributes(lines.get(), nullptr), kNoErr);
    // Exactly one more: a line filed twice would fail just like a line that was lost.
    EXPECT_EQ(source->attributeCountForKeyword(CFSTR("QARNHelpTag")), helpTagsBefore + 1);
    EXPECT_EQ(source->attributeCountForKeyword(CFSTR("QARNLinkValue")), linksBefore + 1);

    auto* tags = cf::as<CKAVULCPPDHelpTagAttributeManager*>(cf::toCF(source->ppdHelpTagAttributeManager()));
    ASSERT_NE(tags, nullptr);
    // The attribute table and the kind's own manager are separate places, so the count above does
    // not show that the tag can be found by its option.
    auto* tag = tags->helpTagAttributeFromOptionKeyword(CFSTR("QARN_exmg"));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(utf8(tag->localizeKey()), "QARN_Help_Expansion");
    // The file's own help tags stay.
    EXPECT_NE(tags->helpTagAttributeFromOptionKeyword(CFSTR("QARN_Bdls")), nullptr);

    // This local hides the strings() builder for the rest of the test.
    auto* strings =
        cf::as<CKAVULCPPDLocalizedStringAttributeManager*>(cf::toCF(source->ppdLocalizedStringAttributeManager()));
    ASSERT_NE(strings, nullptr);
    // The look-up key includes the leading "@@".
    auto* notice = strings->ppdLocalizedStringAttributeFromLocalizeKey(CFSTR("@@QARN_ExpansionNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(utf8(notice->localizedString()), "The expansion applies to borderless printing only.");

    // Asked again after the change, because the list fetched earlier was counted before the line
    // existed. Choice "1" of the option now leads to one more link.
    auto onLinks = links->ppdLinkValuesToKeyword(CFSTR("QARN_Bdls"), CFSTR("1"));
    EXPECT_EQ(cf::count(onLinks.get()), onLinksBefore + 1);
}

// Every line of the table, kept or not, is one the plug-in accepts.
TEST_F(SampleConditions, EveryOperationFiveLineOfTheTableParses) {
    auto installed = InstalledTable::shipped();
    // Reads the table directly and not through a manager, so no filter drops a line that the
    // sample, its version or a client would not get.
    CKAVULCDataManagerCommonInfo table;
    ASSERT_EQ(table.loadDataManagerCommonInfo(), kNoErr);
    auto lines = cf::mutableArray();
    for (CFTypeRef entry : cf::items(table.systemDataCondition())) {
        CKAVULCSystemDataConditionItem item;
        ASSERT_EQ(item.setSystemDataConditionInfo(entry), kNoErr);
        // For operation 5 the entry's option is the attribute line itself, not an option keyword.
        if (item.operation() == kSystemDataConditionPPDDescription) CFArrayAppendValue(lines.get(), item.option());
    }
    // One more line than the print dialog keeps, which shows that the unfiltered table was read.
    ASSERT_EQ(cf::count(lines.get()), 4);
    auto source = samplePlugin();
    ASSERT_TRUE(source);
    auto* constraints =
        cf::as<CKAVULCPPDMultiUIConstraintAttributeManager*>(cf::toCF(source->ppdMultiUIConstraintAttributeManager()));
    ASSERT_NE(constraints, nullptr);
    const CFIndex constraintsBefore = cf::count(constraints->ppdAttributes());
    // Receives a record of what was added, which the removal at the end needs in order to take out
    // those attributes.
    cf::Ref<CFMutableDictionaryRef> added;
    ASSERT_EQ(source->addMachinePluginAttributes(lines.get(), &added), kNoErr);
    // One of the lines is a constraint, a kind that the client cases above do not show reaching
    // its manager.
    EXPECT_EQ(cf::count(constraints->ppdAttributes()), constraintsBefore + 1);
    EXPECT_EQ(source->removeMachinePluginAttributeInfos(added.get()), kNoErr);
}

// The table's lists name the sample's options (or, where a list's user
// filters by the queue's options, also one the sample lacks).
TEST_F(SampleConditions, TheTablesListsFitTheSample) {
    auto installed = InstalledTable::shipped();
    CKAVULCDataManagerCommonInfo table;
    ASSERT_EQ(table.loadDataManagerCommonInfo(), kNoErr);
    auto isOption = [&](CFTypeRef keyword) {
        // Wraps the keyword into a list of one, so the test uses the filter's own rule: the option
        // may be declared by the PPD or by the plug-in.
        return Manager::isAvailableOptions(arrayOf({keyword}).get(), ppd, plugin);
    };
    // Keyword-choice texts name an option and one of its choices.
    for (CFArrayRef list : {table.forceConstrainedValueCondition(), table.forceEnabledDataValue()}) {
        for (CFTypeRef text : cf::items(list)) {
            const std::string s = utf8(text);
            // The last underscore separates the two parts, because the keyword contains one as
            // well: "QARN_Bdls_2" gives "QARN_Bdls" and "2", while a cut at the first would give
            // "QARN" and "Bdls_2".
            const auto cut = s.rfind('_');
            ASSERT_NE(cut, std::string::npos) << s;
            auto option = str(s.substr(0, cut));
            auto choice = str(s.substr(cut + 1));
            // The PPD is asked first and the plug-in only if the PPD lacks the option, so for an
            // option declared in both, the PPD's choices decide.
            CKAVULCPPDOption* declared = ppd->ppdOptionManager()->ppdOptionForKeyword(option.get());
            if (!declared) declared = plugin->ppdOptionManager()->ppdOptionForKeyword(option.get());
            ASSERT_NE(declared, nullptr) << s;
            EXPECT_NE(declared->ppdChoiceForChoice(choice.get()), nullptr) << s;
        }
    }
    // Connective media: every record's main and connective options are the
    // sample's, so the media spec range of its option has rules to follow.
    CFArrayRef connective = table.connectiveMediaSpecRangeOptions();
    // Fixes the number of records, since the loop below would pass without testing anything if the
    // list were empty.
    ASSERT_EQ(cf::count(connective), 2);
    for (CFTypeRef record : cf::items(connective)) {
        auto entry = cf::as<CFDictionaryRef>(record);
        EXPECT_TRUE(isOption(CFDictionaryGetValue(entry, CFSTR("MainKey"))));
        EXPECT_TRUE(isOption(CFDictionaryGetValue(entry, CFSTR("ConnectiveKey"))));
    }
    // Forced condition data: option to option to one of its choices.
    for (auto [option, forced] : cf::entries(table.conditionDataForceSetDataInfos())) {
        EXPECT_TRUE(isOption(option)) << utf8(option);
        for (auto [keyword, choice] : cf::entries(cf::as<CFDictionaryRef>(forced))) {
            // The page size keyword is let through without being an option of the sample; for any
            // other keyword the option has to exist.
            const bool pageSize = utf8(keyword) == "QARN_PageSize";
            EXPECT_TRUE(pageSize || isOption(keyword)) << utf8(keyword);
            // The choice is checked for its kind: it must be a string.
            EXPECT_NE(cf::as<CFStringRef>(choice), nullptr);
        }
    }
}

}  // namespace
