// Run-time attribute lines: added to the table and the thirteen managers,
// and taken out again without disturbing the file's own rules.
#include "ppd/PluginSourceTestSupport.hpp"
#include "ppd/CKAVULCMachinePluginAttrFile.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "rules/CKAVULCPPDHelpTagAttributeManager.hpp"
#include "rules/CKAVULCPPDLocalizedStringAttributeManager.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using test_plugin::sourceFromText;
using test_plugin::str;
using Kind = CKAVULCAttributeManagerKind;

// One file rule of every kind that takes run-time lines (plus lines that
// reach only the table).
const char kRules[] =
    "*QARNPreset Fine/Fine: \"*QARN_Qual High\"\n"
    "*QARNHelpTag QARN_Qual/HelpQuality: \"\"\n"
    "*QARNUIConstraint QARN_Qual: \"*QARN_Medi Photo|*QARN_Qual Draft\"\n"
    "*QARNLinkValue: \"*QARN_Medi Photo||*QARN_Qual High\"\n"
    "*QARNConstrainedValue: \"*QARN_Medi Photo|*QARN_Qual Draft|\"\n"
    "*QARNUICurrentValueFix: \"|*QARN_Qual\"\n"
    "*fr.QARNLocalizedString /@@Quality: \"Qualit\xC3\xA9\"\n"
    "*QARNLocalizedString /@@Quality: \"Quality\"\n"
    "*QARNConditionValue QARN_Bdls: \"*QARN_Medi Photo|1\"\n"
    "*QARNDynamicLocalize QARN_Qual: \"|@@Quality\"\n"
    "*QARNAvailableWidth: \"100 200\"\n"
    "*QARNLFPCutAvailableWidth: \"300 400\"\n"
    "*QARNHierarchizedMenuInfo QARN_Medi,0/Menu: \"*QARN_Medi Photo\"\n"
    "*QARNExtendItemInfo QARN_Medi,Photo: \"|Caption||\"\n";

// These are the first thirteen pairs of ruleKinds(), without QARNLinkValueWithPreviousCondition.
// The names double as keys of the attribute table and of the dictionary of added lines, so one
// loop can compare a manager with both.
const auto kRunTimeKinds = test_plugin::runTimeKinds();

// Lines of the same keys as the file's rules, and lines of new keys.
std::vector<std::string> runTimeLines() {
    // Each run-time kind gets one line, QARNPreset and QARNLocalizedString two, which makes
    // fifteen. The last two of the seventeen lines carry names outside kRunTimeKinds and show what
    // happens to a line that no run-time manager takes. Where a line repeats a key of kRules, its
    // value differs, so a test can tell which of the two rules answers.
    return {
        "*QARNPreset Fine/Fine:\"*QARN_Qual Draft\"",
        "*QARNPreset Extra/Extra:\"*QARN_Qual Draft\"",
        "*QARNHelpTag QARN_Qual/HelpRunTime:\"\"",
        "*QARNUIConstraint QARN_Qual/x:\"*QARN_Medi Plain|*QARN_Qual High\"",
        "*QARNLinkValue:\"*QARN_Medi Photo||*QARN_Qual Draft\"",
        "*QARNConstrainedValue:\"*QARN_Medi Plain|*QARN_Qual High|\"",
        "*QARNUICurrentValueFix:\"|*QARN_Medi\"",
        "*QARNLocalizedString user/@@Quality:\"Run-time quality\"",
        "*QARNLocalizedString user/@@UserMedia:\"My paper\"",
        "*QARNConditionValue QARN_Bdls/x:\"*QARN_Medi Plain|0\"",
        "*QARNDynamicLocalize QARN_Qual/x:\"|@@UserMedia\"",
        "*QARNAvailableWidth:\"500 600\"",
        "*QARNLFPCutAvailableWidth:\"700 800\"",
        "*QARNHierarchizedMenuInfo QARN_Medi,0/RunTimeMenu:\"*QARN_Medi Plain\"",
        "*QARNExtendItemInfo QARN_Medi,Photo/x:\"|Other||\"",
        "*OpenUI *QARN_RunTime/Run time:\"PickOne\"",
        "*QARNLinkValueWithPreviousCondition QARN_Medi,Photo/x:\"*QARN_Qual High|*QARN_Qual Draft\"",
    };
}

// An empty vector gives an empty array rather than null; the source treats the two differently,
// and the tests below need both.
cf::Ref<CFMutableArrayRef> lineArray(const std::vector<std::string>& lines) {
    auto array = cf::mutableArray();
    // The temporary string gives up its reference at the end of this statement, so the array has
    // to hold its own.
    for (const auto& line : lines) CFArrayAppendValue(array.get(), cf::string(line).get());
    return array;
}

// What the table and the managers hold: each list's objects, and for each
// manager what its index answers for every key of its objects.
struct Snapshot {
    // Addresses are stored without a retain and are only compared. Two snapshots are therefore
    // equal only when the same objects stand in the same order; a rule parsed again from the same
    // text would count as a difference.
    std::map<std::string, std::vector<const void*>> table;
    std::map<std::string, std::vector<const void*>> managerLists;
    // The key joins attribute name and keyword, as in "QARNHelpTag:QARN_Qual", because one keyword
    // can occur in several managers. A null value records that the index had no answer.
    std::map<std::string, const void*> managerIndex;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(CKAVULCMachinePluginType* source) {
    Snapshot s;
    for (auto [key, value] : cf::entries(source->machinePluginAttrFile()->machinePluginAttributes())) {
        // The operator creates the entry before any item is seen, so a name whose list is empty
        // still takes part in the comparison.
        auto& list = s.table[cf::utf8(cf::as<CFStringRef>(key))];
        for (CFTypeRef item : cf::items(cf::as<CFArrayRef>(value))) list.push_back(item);
    }
    for (const auto& [kind, name] : kRunTimeKinds) {
        CKAVULCPPDAttributeManager* manager = source->attributeManager(kind);
        // A manager that was not built leaves no entry at all, so the size of managerLists tells
        // how many were there.
        if (!manager) continue;
        auto& list = s.managerLists[name];
        for (CFTypeRef item : cf::items(manager->ppdAttributes())) {
            list.push_back(item);
            CFStringRef key = cf::as<CKAVULCPPDAttribute*>(item)->attributeKeyword();
            // Such a rule is still compared through its manager's list; there is just no key to
            // ask the index for.
            if (!key) continue;
            // The answer may be a single rule or an array of rules. An array is replaced by its
            // last member, or by null when it is empty, so a line appended behind a file rule of
            // the same key shows up as another pointer.
            CFTypeRef entry = manager->ppdAttributeForKeyword(key);
            // Lists of a key are compared by their members.
            if (auto l = cf::as<CFArrayRef>(entry))
                entry = cf::count(l) ? CFArrayGetValueAtIndex(l, cf::count(l) - 1) : nullptr;
            s.managerIndex[std::string(name) + ":" + cf::utf8(key)] = entry;
        }
    }
    return s;
}

TEST(RunTimeLines, EveryManagerOfTheFileIsBuilt) {
    auto source = sourceFromText(kRules, "fr");
    ASSERT_TRUE(source);
    for (const auto& [kind, name] : kRunTimeKinds) {
        SCOPED_TRACE(name);
        ASSERT_NE(source->attributeManager(kind), nullptr);
        // kRules has one line per kind. Its two localized strings are filed under different names,
        // and with "fr" only the prefixed one is loaded, so that manager counts one as well.
        EXPECT_EQ(cf::count(source->attributeManager(kind)->ppdAttributes()), 1);
    }
}

TEST(RunTimeLines, AddedLinesReachTheTableAndTheirManagers) {
    auto source = sourceFromText(kRules, "fr");
    ASSERT_TRUE(source);
    cf::Ref<CFMutableDictionaryRef> added;
    // The second argument receives the new attributes grouped by name;
    // removeMachinePluginAttributeInfos later takes this dictionary to undo the call.
    ASSERT_EQ(source->addMachinePluginAttributes(lineArray(runTimeLines()).get(), &added), kNoErr);
    ASSERT_TRUE(added);
    EXPECT_EQ(cf::count(cf::get<CFArrayRef>(added.get(), str("QARNPreset").get())), 2);

    for (const auto& [kind, name] : kRunTimeKinds) {
        SCOPED_TRACE(name);
        const CFIndex fromFile = 1;
        const CFIndex lines = cf::count(cf::get<CFArrayRef>(added.get(), str(name).get()));
        // For QARNPreset this is 1 + 2 = 3, for QARNHelpTag 1 + 1 = 2.
        EXPECT_EQ(cf::count(source->attributeManager(kind)->ppdAttributes()), fromFile + lines);
    }
    // A plain "QARNLocalizedString" line reaches the manager that loaded
    // "fr.QARNLocalizedString"; later lines of a key win its index entry.
    auto* strings =
        cf::as<CKAVULCPPDLocalizedStringAttributeManager*>(cf::toCF(source->ppdLocalizedStringAttributeManager()));
    ASSERT_NE(strings, nullptr);
    // No rule of the file has the key @@UserMedia, so finding it proves that the added line
    // arrived.
    EXPECT_EQ(
        cf::utf8(strings->ppdLocalizedStringAttributeFromLocalizeKey(str("@@UserMedia").get())->localizedString()),
        "My paper");
    auto* tags = cf::as<CKAVULCPPDHelpTagAttributeManager*>(cf::toCF(source->ppdHelpTagAttributeManager()));
    EXPECT_EQ(cf::utf8(tags->helpTagAttributeFromOptionKeyword(str("QARN_Qual").get())->localizeKey()), "HelpRunTime");

    // Lines of other names reach only the table.
    EXPECT_EQ(source->attributeCountForKeyword(str("OpenUI").get()), 1u);
    // The line is counted in the table, yet the option manager does not gain an option from it.
    EXPECT_EQ(source->ppdOptionManager()->ppdOptionForKeyword(str("QARN_RunTime").get()), nullptr);
    EXPECT_EQ(source->attributeCountForKeyword(str("QARNLinkValueWithPreviousCondition").get()), 1u);
}

TEST(RunTimeLines, RemovalRestoresTheTableAndEveryManager) {
    auto source = sourceFromText(kRules, "fr");
    ASSERT_TRUE(source);
    const Snapshot before = snapshot(source.get());
    // Without this check a manager that was never built would be skipped in both snapshots, and
    // their equality would say nothing about it.
    ASSERT_EQ(before.managerLists.size(), kRunTimeKinds.size());

    // Twice, so that a second addition of the same lines is taken out too.
    cf::Ref<CFMutableDictionaryRef> first, second;
    ASSERT_EQ(source->addMachinePluginAttributes(lineArray(runTimeLines()).get(), &first), kNoErr);
    ASSERT_EQ(source->addMachinePluginAttributes(lineArray(runTimeLines()).get(), &second), kNoErr);
    // Guards the final comparison: if the additions changed nothing, equality after the removal
    // would prove nothing.
    EXPECT_NE(snapshot(source.get()), before);
    // The two additions hold different objects made from the same text and are undone in reverse
    // order, each by its own dictionary.
    ASSERT_EQ(source->removeMachinePluginAttributeInfos(second.get()), kNoErr);
    ASSERT_EQ(source->removeMachinePluginAttributeInfos(first.get()), kNoErr);

    Snapshot after = snapshot(source.get());
    // Names that only the additions brought keep an empty list.
    EXPECT_EQ(after.table["QARNLinkValueWithPreviousCondition"].size(), 0u);
    // The name is not in the earlier snapshot, so even an empty entry would make the maps unequal.
    after.table.erase("QARNLinkValueWithPreviousCondition");
    EXPECT_EQ(after.table["OpenUI"].size(), 0u);
    after.table.erase("OpenUI");
    EXPECT_EQ(after, before);

    auto* tags = cf::as<CKAVULCPPDHelpTagAttributeManager*>(cf::toCF(source->ppdHelpTagAttributeManager()));
    // The index has to fall back to the file's rule once the later line of the same key is gone.
    EXPECT_EQ(cf::utf8(tags->helpTagAttributeFromOptionKeyword(str("QARN_Qual").get())->localizeKey()), "HelpQuality");
    EXPECT_EQ(source->removeMachinePluginAttributeInfos(nullptr), kNoErr);
}

TEST(RunTimeLines, EmptyAndMissingListsAndMalformedLines) {
    auto source = sourceFromText(kRules);
    ASSERT_TRUE(source);
    const Snapshot before = snapshot(source.get());

    cf::Ref<CFMutableDictionaryRef> added;
    // A null list succeeds and leaves the output empty, whereas the empty list below yields a
    // dictionary without entries.
    EXPECT_EQ(source->addMachinePluginAttributes(nullptr, &added), kNoErr);
    EXPECT_FALSE(added);
    EXPECT_EQ(source->addMachinePluginAttributes(lineArray({}).get(), &added), kNoErr);
    ASSERT_TRUE(added);
    EXPECT_EQ(cf::count(added.get()), 0);
    EXPECT_EQ(source->addMachinePluginAttributes(lineArray({}).get(), nullptr), kNoErr);

    // A line without ":" or with an escape without digits fails the whole
    // call before anything is added.
    for (const char* bad : {"no colon", "*QARNLocalizedString x/@@K:\"a<zz>b\"", ":value"}) {
        SCOPED_TRACE(bad);
        // The calls above may have left a dictionary here; clearing it makes the check below speak
        // for this call alone.
        added = nullptr;
        // The valid line stands first, so if lines were added one by one as they were parsed, the
        // snapshot would show it.
        EXPECT_EQ(source->addMachinePluginAttributes(lineArray({"*QARNHelpTag A/B:\"\"", bad}).get(), &added),
                  kParamErr);
        EXPECT_FALSE(added);
        EXPECT_EQ(snapshot(source.get()), before);
    }
}

// A run-time rule whose value its kind rejects stops the addition at that
// manager: the table and the managers served before it keep the lines.
TEST(RunTimeLines, MalformedRuleStopsAtItsManager) {
    auto source = sourceFromText(kRules);
    ASSERT_TRUE(source);
    const CFIndex widthsBefore = cf::count(source->ppdAvailableWidthAttributeManager()->ppdAttributes());
    // In the order of ruleKinds() the help tag comes before the dynamic localize rule and the
    // width after it, so one call shows both sides of the stop. The middle value lacks the "|"
    // that the rule of this kind in kRules has.
    auto lines = lineArray({"*QARNHelpTag QARN_Medi/HelpMedia:\"\"", "*QARNDynamicLocalize Bad/x:\"no bar\"",
                            "*QARNAvailableWidth:\"1 2\""});
    cf::Ref<CFMutableDictionaryRef> added;
    EXPECT_EQ(source->addMachinePluginAttributes(lines.get(), &added), kParamErr);
    EXPECT_FALSE(added);
    // One line is from the file and one was just added: the table takes the whole list before the
    // managers see their lines.
    EXPECT_EQ(source->attributeCountForKeyword(str("QARNAvailableWidth").get()), 2u);
    auto* tags = cf::as<CKAVULCPPDHelpTagAttributeManager*>(cf::toCF(source->ppdHelpTagAttributeManager()));
    EXPECT_NE(tags->helpTagAttributeFromOptionKeyword(str("QARN_Medi").get()), nullptr);
    // This manager comes after the one that failed, so its list does not grow although the table
    // has the new width.
    EXPECT_EQ(cf::count(source->ppdAvailableWidthAttributeManager()->ppdAttributes()), widthsBefore);
}

}  // namespace
