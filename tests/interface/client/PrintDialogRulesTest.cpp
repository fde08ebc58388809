// PrintDialogRulesTest.cpp - a print dialog host on a sample model whose
// plug-in carries rules that never settle, and the per-device global
// setting saved and loaded through the messages under the test's root.
#include "tests/harness/HostileFiles.hpp"
#include "tests/interface/client/LoadedLibrary.hpp"
#include "tests/harness/StepWalk.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <sys/stat.h>

#include <fstream>

namespace client {
namespace {


class PrintDialogRules : public PrintDialogClient {
protected:
    // Lines added to the machine plug-in of the test's root copy.
    void appendToPlugin(const std::string& lines) {
        std::ofstream(root_ + "/Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/PDEData.dat",
                      std::ios::app | std::ios::binary)
            << "\n" << lines << "\n";
    }
    static std::int32_t sendHeaderOnly(std::uint32_t message, const void* context) {
        auto m = messageFor<CKAVULCMessageHeader>(context);
        return send(message, m);
    }
    static std::string defaultOf(const void* context, const char* keyword) {
        auto m = messageFor<CKAVULCGetDefaultDataMessage>(context);
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        m.keyword = k.get();
        const cf::Ref<CFTypeRef> value = send(kCKAVULCGetDefaultDataMessage, m) == 0 ? cf::adopt(m.value) : nullptr;
        return cf::is<CFStringRef>(value.get()) ? cf::utf8(static_cast<CFStringRef>(value.get())) : "<none>";
    }
    static Strings globalOptions(const void* context) {
        auto m = messageFor<CKAVULCGetAvailableOptionsMessage>(context);
        m.listKind = 5;
        EXPECT_EQ(send(kCKAVULCGetAvailableOptionsMessage, m), 0);
        const cf::Ref<CFArrayRef> list = cf::adopt(m.optionList);
        return strings(list.get());
    }
    // The global setting files under the root's preference cache.
    std::vector<std::string> globalSettingFiles() const {
        std::vector<std::string> files;
        const std::string folder = root_ + "/Library/Caches/Zanvo/Tolvane/DriverPreference";
        if (!std::filesystem::is_directory(folder)) return files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > 9 && name.compare(name.size() - 9, 9, ".gs.plist") == 0) files.push_back(entry.path());
        }
        return files;
    }
    static std::uint32_t permissionOf(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    }
};

// ---- rules that never settle ----------------------------------------------------

struct CycleCase {
    const char* name;
    std::string pluginLines;
    std::pair<const char*, const char*> trigger, back;
};

class RulesThatNeverSettle : public PrintDialogRules, public testing::WithParamInterface<CycleCase> {};

// The 3401 that starts the cycle ends with -50 and keeps what it stored;
// the one that sets the trigger back settles, and the context goes on
// answering.
TEST_P(RulesThatNeverSettle, EndWithParamErrAndSettleOnceTheTriggerIsBack) {
    const CycleCase& c = GetParam();
    appendToPlugin(c.pluginLines);
    const void* context = printDialogContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(setData(context, c.trigger.first, c.trigger.second), kParamErr);
    EXPECT_EQ(valueOf(context, c.trigger.first), c.trigger.second) << "what was stored stays";
    EXPECT_EQ(setData(context, c.back.first, c.back.second), 0);
    EXPECT_EQ(valueOf(context, c.back.first), c.back.second);
    EXPECT_EQ(setData(context, "QARN_PageSize", "QARN_1_1"), 0);
    EXPECT_EQ(valueOf(context, "QARN_PageSize"), "QARN_1_1");
}

// While QARN_CycOn is On, X and Y remove each other's choices so that the
// pair walks (A,A) (A,B) (B,B) (B,A) without end: the update sees it repeat.
const std::string kFlipOptions =
    "*OpenUI *QARN_CycOn/Cycle: PickOne\n*OrderDependency: 110 AnySetup *QARN_CycOn\n*DefaultQARN_CycOn: Off\n"
    "*QARN_CycOn Off/Off: \"\"\n*QARN_CycOn On/On: \"\"\n*CloseUI: *QARN_CycOn\n"
    "*OpenUI *QARN_CycX/X: PickOne\n*OrderDependency: 111 AnySetup *QARN_CycX\n*DefaultQARN_CycX: A\n"
    "*QARN_CycX A/A: \"\"\n*QARN_CycX B/B: \"\"\n*CloseUI: *QARN_CycX\n"
    "*OpenUI *QARN_CycY/Y: PickOne\n*OrderDependency: 112 AnySetup *QARN_CycY\n*DefaultQARN_CycY: A\n"
    "*QARN_CycY A/A: \"\"\n*QARN_CycY B/B: \"\"\n*CloseUI: *QARN_CycY\n"
    "*QARNUIConstraint: \"*QARN_CycOn On *QARN_CycX A|*QARN_CycY A\"\n"
    "*QARNUIConstraint: \"*QARN_CycOn On *QARN_CycY B|*QARN_CycX A\"\n"
    "*QARNUIConstraint: \"*QARN_CycOn On *QARN_CycX B|*QARN_CycY B\"\n"
    "*QARNUIConstraint: \"*QARN_CycOn On *QARN_CycY A|*QARN_CycX B\"";

const CycleCase kCycleCases[] = {
    {"UpdatePasses", kFlipOptions, {"QARN_CycOn", "On"}, {"QARN_CycOn", "Off"}},
    {"LinksSettingEachOtherBack",
     "*QARNLinkValue: \"*QARN_PhotoEnhance True||*QARN_DryingTime 30\"\n"
     "*QARNLinkValue: \"*QARN_DryingTime 30||*QARN_PhotoEnhance True\"",
     {"QARN_PhotoEnhance", "True"}, {"QARN_PhotoEnhance", "False"}},
    {"PresetNamingItself",
     "*QARNLinkValue: \"*QARN_PhotoEnhance True||*QARNSelfPreset\"\n"
     "*QARNPresetKeywordOrder QARNSelfPreset: \"*QARN_Bdls\"\n"
     "*QARNPreset QARNSelfPreset,0: \"*QARN_DryingTime 30 *QARNSelfPreset\"",
     {"QARN_PhotoEnhance", "True"}, {"QARN_PhotoEnhance", "False"}},
};

INSTANTIATE_TEST_SUITE_P(PrintDialogRules, RulesThatNeverSettle, testing::ValuesIn(kCycleCases),
                         [](const testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

// ---- rules that settle after many passes ------------------------------------------

class StepWalk : public PrintDialogRules, public testing::WithParamInterface<int> {};

// The 3401 that starts the walk takes one pass per choice and answers 0 at
// the last one; the context goes on answering.
TEST_P(StepWalk, SettlesAtItsLastChoice) {
    const int steps = GetParam();
    appendToPlugin(cdmtest::stepWalk(steps));
    const void* context = printDialogContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(valueOf(context, "QARN_Step"), "S0");
    EXPECT_EQ(setData(context, "QARN_Go", "On"), 0);
    EXPECT_EQ(valueOf(context, "QARN_Step"), cdmtest::stepChoice(steps));
    EXPECT_EQ(setData(context, "QARN_PageSize", "QARN_1_1"), 0);
    EXPECT_EQ(valueOf(context, "QARN_PageSize"), "QARN_1_1");
    EXPECT_EQ(valueOf(context, "QARN_Step"), cdmtest::stepChoice(steps));
}

INSTANTIATE_TEST_SUITE_P(PrintDialogRules, StepWalk, testing::Values(300, 1000));

// ---- the global setting ------------------------------------------------------------

// Below 1138.0 the common information's candidates that are options and not
// installable are global: what 3303 saves, 3302 loads on another context,
// whose defaults then read it first; the file keeps the permission it has.
TEST_F(PrintDialogRules, TheGlobalSettingRoundTripsBelowAppKit1138) {
    ScopedVariable appKit("CDM_APPKIT_VERSION", "1137.9");
    const void* first = printDialogContext();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(globalOptions(first), (Strings{"QARN_PhotoEnhance", "QARN_DryingTime"})) << "in option order";
    ASSERT_EQ(setData(first, "QARN_DryingTime", "30"), 0);
    ASSERT_EQ(sendHeaderOnly(kCKAVULCSaveGlobalDataMessage, first), 0);
    const std::vector<std::string> files = globalSettingFiles();
    ASSERT_EQ(files.size(), 1u);
    ::chmod(files[0].c_str(), 0640);

    const void* second = printDialogContext();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(sendHeaderOnly(kCKAVULCLoadGlobalDataMessage, second), 0);
    EXPECT_EQ(defaultOf(second, "QARN_DryingTime"), "30") << "the global value first";
    EXPECT_EQ(defaultOf(second, "QARN_PrintQuality"), "Standard") << "no global option";
    ASSERT_EQ(setData(second, "QARN_DryingTime", "0"), 0);
    ASSERT_EQ(sendHeaderOnly(kCKAVULCSaveGlobalDataMessage, second), 0);
    EXPECT_EQ(permissionOf(files[0]), 0640u);

    const void* third = printDialogContext();
    ASSERT_NE(third, nullptr);
    ASSERT_EQ(sendHeaderOnly(kCKAVULCLoadGlobalDataMessage, third), 0);
    EXPECT_EQ(defaultOf(third, "QARN_DryingTime"), "0");
}

// Another user's pipe, link to /dev/zero, folder or huge file at the
// global setting path: the start goes on with the defaults, 3302 answers at
// once, and 3303 puts a real file in its place (a folder stays, and 3303
// answers -50).
class HostileGlobalSetting : public PrintDialogRules, public testing::WithParamInterface<cdmtest::HostileFileCase> {};

TEST_P(HostileGlobalSetting, TheStartGoesOnWithTheDefaultsAndTheSaveReplacesIt) {
    ScopedVariable appKit("CDM_APPKIT_VERSION", "1137.9");
    const bool folder = GetParam().kind == cdmtest::HostileFile::folder;
    const std::string file = root_ + "/Library/Caches/Zanvo/Tolvane/DriverPreference/com.zanvo.tolvane.PixelJet 770.gs.plist";
    cdmtest::placeHostileFile(file, GetParam().kind);
    const void* first = printDialogContext();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cdmtest::withinASecond([&] { return sendHeaderOnly(kCKAVULCLoadGlobalDataMessage, first); }), 0);
    EXPECT_EQ(defaultOf(first, "QARN_DryingTime"), "5");
    ASSERT_EQ(setData(first, "QARN_DryingTime", "30"), 0);
    EXPECT_EQ(sendHeaderOnly(kCKAVULCSaveGlobalDataMessage, first), folder ? kParamErr : 0);

    const void* second = printDialogContext();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(sendHeaderOnly(kCKAVULCLoadGlobalDataMessage, second), 0);
    EXPECT_EQ(defaultOf(second, "QARN_DryingTime"), folder ? "5" : "30");
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileGlobalSetting, testing::ValuesIn(cdmtest::kHostileFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintDialogRules, FromAppKit1138OnNoOptionIsGlobalAndSavingWritesNothing) {
    const void* context = printDialogContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(globalOptions(context), Strings{});
    ASSERT_EQ(setData(context, "QARN_DryingTime", "30"), 0);
    EXPECT_EQ(sendHeaderOnly(kCKAVULCSaveGlobalDataMessage, context), 0);
    EXPECT_EQ(globalSettingFiles(), std::vector<std::string>{});
    EXPECT_EQ(sendHeaderOnly(kCKAVULCLoadGlobalDataMessage, context), 0);
    EXPECT_EQ(defaultOf(context, "QARN_DryingTime"), "5");
}

}  // namespace
}  // namespace client
