// MachineAttributeTest.cpp - message 3000 on the sample: every key of the
// table and the fallback with its value, source and status in a print dialog
// context, the preference keys in a converter context, the answers without a
// data manager, and the rules' own cases on variants of the sample tree.
#include "handlers/CKAVULCGetMachineAttribute.hpp"
#include "handlers/HandlerTestSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"

#include <cstdint>
#include <string>

namespace handler_test {
namespace {

using cdmtest::describe;

// What the client finds after the operation: a failing rule writes neither
// field, so both keep the test's marks.
constexpr std::int64_t kSourceMark = -7;
// Stands for a value field that still holds the test's own reference. It differs from "NULL",
// which means that the rule succeeded and wrote a null value.
constexpr char kUntouched[] = "<untouched>";

// Starts out as if nothing had been written: the source holds its mark until ask copies the
// message's field over it.
struct Answer {
    OSStatus status = 0;
    std::int64_t source = kSourceMark;
    std::string value;
};

// One question and its expected answer. The name only labels a parameterized test, so single tests
// leave it empty. With a failing status the source and value columns are not compared, which is
// why those rows carry 0 and "".
struct KeyCase {
    const char* name;
    const char* key;  // nullptr: no key
    OSStatus status;
    std::int64_t source;
    const char* value;  // a leading part is enough where it ends in "..."
};

// Asks for one key at a time: ask runs the handler on a marked message and turns the result into
// text, and expectCase compares that with a row. Tests edit the sample tree first and build the
// data manager afterwards, because it is built from the files as they stand then.
class MachineAttribute : public HandlerContext {
protected:
    // Takes any CF object, so a test can also pass a key that is not a string. The cast only
    // satisfies the field's type and converts nothing.
    Answer ask(CFTypeRef key) {
        auto message = messageOf<CKAVULCGetMachineAttributeMessage>();
        message.key = static_cast<CFStringRef>(key);
        message.source = kSourceMark;
        // The field holds a borrowed pointer here; mark_ keeps the reference.
        message.value = mark_.get();
        Answer answer;
        answer.status = run<CKAVULCGetMachineAttribute>(message);
        answer.source = message.source;
        // Compares pointers, not text, so even a handler that wrote an equal string would count as
        // having changed the field.
        answer.value = message.value == mark_.get() ? kUntouched : describe(message.value);
        // The flag starts at 0 in the zeroed message, so a success has to set it and a failure
        // must leave it at 0.
        EXPECT_EQ(message.header.outputFlag, answer.status == kNoErr ? 1 : 0);
        // A successful answer hands over a reference, and ask does not run the release operation,
        // so it frees the value here. The mark belongs to the fixture and must not be released,
        // and CFRelease does not accept NULL.
        if (message.value != mark_.get() && message.value) CFRelease(message.value);
        return answer;
    }
    // The temporary string lives until the whole return expression is finished, so the key stays
    // valid while the handler runs.
    Answer ask(const char* key) { return ask(key ? str(key).get() : nullptr); }

    // Checks one row. A failure must leave both output fields alone; a success must match source
    // and value.
    void expectCase(const KeyCase& c) {
        SCOPED_TRACE(c.key ? c.key : "<no key>");
        const Answer answer = ask(c.key);
        EXPECT_EQ(answer.status, c.status);
        if (c.status != kNoErr) {
            EXPECT_EQ(answer.source, kSourceMark) << "a failing rule writes no source";
            EXPECT_EQ(answer.value, kUntouched) << "a failing rule writes no value";
            return;
        }
        EXPECT_EQ(answer.source, c.source);
        // A successful row always needs text here, since a string can't be built from a null
        // pointer. A null answer is written as "NULL".
        const std::string expected = c.value;
        // The length check keeps a bare "..." from becoming an empty prefix that would match
        // anything.
        if (expected.size() > 3 && expected.ends_with("...")) {
            // Cuts both sides to the same length. For "{4:i:103,104:i:103,1..." the first 20
            // characters are compared. An answer shorter than that stays whole and fails. The full
            // answer is printed, since the comparison shows only its start.
            EXPECT_EQ(answer.value.substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3))
                << answer.value;
        } else {
            EXPECT_EQ(answer.value, expected);
        }
    }

    // A reference the client left in the value field.
    cf::Ref<CFStringRef> mark_ = str("the client's own");
};

// ---- every key on the sample in a print dialog context ---------------------

class SampleKeys : public MachineAttribute, public ::testing::WithParamInterface<KeyCase> {};

// Runs once per row, each time with a new fixture and a new data manager, so no key can profit
// from an earlier one. The context is the print dialog's, as set by the fixture's base.
TEST_P(SampleKeys, AnswerTheirRule) {
    ASSERT_TRUE(makeDataManager());
    expectCase(GetParam());
}

// Values are in the notation of describe: "i:" marks an integer and "d:" a floating-point number,
// strings stand bare, lists are in square brackets and dictionaries in braces. The source is part
// of the expectation: QARNMarket has 1 here, from the PPD, while the same key answers with 0 once
// only the plug-in names it.
const KeyCase kSampleKeys[] = {
    {"AutoCutter", "AutoCutter", kNoErr, 3, "i:0"},
    {"InkSetNumCur", "InkSetNumCur", kNoErr, 1, "i:1"},
    {"DoubleSideUnitState", "DoubleSideUnitState", kNoErr, 3, "i:1"},
    {"AutoFeedCondition", "AutoFeedCondition", kParamErr, 0, ""},
    {"HDDOptionUnitState", "HDDOptionUnitState", kNoErr, 3, "i:0"},
    {"PortNameWithoutFramework", "PortName", kParamErr, 0, ""},
    {"PrinterAddressWithoutFramework", "PrinterAddress", kParamErr, 0, ""},
    {"QARNAddressType", "QARNAddressType", kNoErr, 1, "1"},
    {"PrinterIOAttribute", "PrinterIOAttribute", kNoErr, 2, "{ZVIOClass:InkjetUSBNetwork,ZVIOProductID:i:770}"},
    {"QARNCDDVDPrintableSources", "QARNCDDVDPrintableSources", kNoErr, 0, "[2,*21]"},
    {"QARNSummaryInfo", "QARNSummaryInfo", kNoErr, 0, "[QARN_Medi,PageSize,QARN_PSrc,QARN_PrintQuality]"},
    {"QARNPaneInfo", "QARNPaneInfo", kNoErr, 0,
     "[{PaneIdentifier:QARN_Pane_Main,NibName:QARNMainPane,Title:Main},"
     "{PaneIdentifier:QARN_Pane_Maintenance,NibName:QARNMaintenancePane,Title:Maintenance}]"},
    {"ApplicationColorMatchingSupport", "ApplicationColorMatchingSupport", kNoErr, 1, "true"},
    {"QARNCustomPaperPrintableSources", "QARNCustomPaperPrintableSources", kNoErr, 0, "[1,21,48]"},
    {"ModelName", "ModelName", kNoErr, 1, "Zanvo PixelJet 770"},
    {"DeviceID", "DeviceID", kNoErr, 1, "PixelJet 770"},
    {"QARNPPDCurrentLanguage", "QARNPPDCurrentLanguage", kNoErr, 1, "NULL"},
    {"APDialogExtension", "APDialogExtension", kNoErr, 1, "12"},
    {"QARNLineDrawingMediaGrouping", "QARNLineDrawingMediaGrouping", kNoErr, 0, "true"},
    {"QARNDefInkset", "QARNDefInkset", kNoErr, 1, "1"},
    {"QARNDriverSystem", "QARNDriverSystem", kNoErr, 1, "1"},
    {"QARNPICPluginDataMakeDynamically", "QARNPICPluginDataMakeDynamically", kNoErr, 0, "true"},
    {"QARNPICPresetList", "QARNPICPresetList", kNoErr, 0, "[*Photo,*Document,Poster]"},
    {"QARNPICNonSupportMedias", "QARNPICNonSupportMedias", kNoErr, 0, "[20,3]"},
    {"QARNCDClipPrintAttribute", "QARNCDClipPrintAttribute", kNoErr, 0, "i:0"},
    {"BaseResolution", "BaseResolution", kNoErr, 0, "d:600"},
    // "Media" and "PaperSize" from the table's remote part, "TQXMediaID" from its top.
    {"MediaCommandData", "MediaCommandData", kNoErr, 0, "{1:{-1:i:50},2:{-1:i:61}..."},
    {"PaperSizeCommandData", "PaperSizeCommandData", kNoErr, 0, "{4:i:103,104:i:103,1..."},
    {"CustomMediaIDData", "CustomMediaIDData", kNoErr, 0, "{2:i:101,3:i:102,20:i:103}"},
    {"TQXMediaCommandData", "TQXMediaCommandData", kNoErr, 0, "{1:{-1:i:1001},2:{-1:i:1011}..."},
    {"CupsFilter", "CupsFilter", kNoErr, 1, "application/vnd.cups-raster 0 -"},
    {"saveRollPaperType", "saveRollPaperType", kNoErr, 0, "i:1"},
    // The fallback: the PPD's attribute names match without regard to case.
    {"FallbackPPD", "QARNMarket", kNoErr, 1, "EU"},
    {"FallbackOtherCase", "modelname", kNoErr, 1, "Zanvo PixelJet 770"},
    {"FallbackPlugin", "QARNMaximumRollWidth", kNoErr, 0, "21.0"},
    {"FallbackNowhere", "QARNNoSuchAttribute", kParamErr, 0, ""},
    {"NoKey", nullptr, kParamErr, 0, ""},
};

// Tests are named after the row's name and not its key, because one key is null and test names
// must be unique and free of special characters.
INSTANTIATE_TEST_SUITE_P(PrintDialog, SampleKeys, ::testing::ValuesIn(kSampleKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A converter reads the driver preference from its file.
class ConverterKeys : public MachineAttribute, public ::testing::WithParamInterface<KeyCase> {};

// The client info replaces the print dialog's before the data manager is built, since the system
// is passed along when the data manager is set up.
TEST_P(ConverterKeys, AnswerTheFile) {
    system_->setClientInfo(kCKAVULCClientInfoConverter);
    ASSERT_TRUE(makeDataManager());
    expectCase(GetParam());
}

// AutoFeedCondition shows the difference: it fails in the print dialog context and answers 1 here.
// The other two give the same answer in both.
INSTANTIATE_TEST_SUITE_P(Converter, ConverterKeys,
                         ::testing::Values(KeyCase{"DoubleSideUnitState", "DoubleSideUnitState", kNoErr, 3, "i:1"},
                                           KeyCase{"AutoFeedCondition", "AutoFeedCondition", kNoErr, 3, "i:1"},
                                           KeyCase{"HDDOptionUnitState", "HDDOptionUnitState", kNoErr, 3, "i:0"}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A context whose data manager cannot be built.
class KeysWithoutDataManager : public MachineAttribute, public ::testing::WithParamInterface<KeyCase> {};

// Replaces the sample's queue name and skips makeDataManager, so the handler finds no data manager
// in the system and has no known queue to build one from.
TEST_P(KeysWithoutDataManager, AnswerWhatRemains) {
    system_->setPrinterID(CFSTR("NoSuchQueue"));
    expectCase(GetParam());
}

// Not every key fails here. Some succeed with a null value, such as CupsFilter, and some with a
// default: APDialogExtension gives "0" instead of the sample's "12", and HDDOptionUnitState gives
// 1 where the sample gives 0.
const KeyCase kWithoutDataManager[] = {
    {"AutoCutter", "AutoCutter", kParamErr, 0, ""},
    {"InkSetNumCur", "InkSetNumCur", kParamErr, 0, ""},
    {"DoubleSideUnitState", "DoubleSideUnitState", kParamErr, 0, ""},
    {"AutoFeedCondition", "AutoFeedCondition", kParamErr, 0, ""},
    {"HDDOptionUnitState", "HDDOptionUnitState", kNoErr, 3, "i:1"},
    {"PrinterAddress", "PrinterAddress", kParamErr, 0, ""},
    {"QARNAddressType", "QARNAddressType", kParamErr, 0, ""},
    {"PrinterIOAttribute", "PrinterIOAttribute", kNoErr, 2, "NULL"},
    {"QARNCDDVDPrintableSources", "QARNCDDVDPrintableSources", kParamErr, 0, ""},
    {"QARNSummaryInfo", "QARNSummaryInfo", kParamErr, 0, ""},
    {"QARNPaneInfo", "QARNPaneInfo", kParamErr, 0, ""},
    {"ApplicationColorMatchingSupport", "ApplicationColorMatchingSupport", kNoErr, 1, "false"},
    {"QARNCustomPaperPrintableSources", "QARNCustomPaperPrintableSources", kNoErr, 0, "NULL"},
    {"ModelName", "ModelName", kParamErr, 0, ""},
    {"DeviceID", "DeviceID", kParamErr, 0, ""},
    {"QARNPPDCurrentLanguage", "QARNPPDCurrentLanguage", kNoErr, 1, "NULL"},
    {"APDialogExtension", "APDialogExtension", kNoErr, 1, "0"},
    {"QARNLineDrawingMediaGrouping", "QARNLineDrawingMediaGrouping", kNoErr, 0, "false"},
    {"QARNDefInkset", "QARNDefInkset", kParamErr, 0, ""},
    {"QARNDriverSystem", "QARNDriverSystem", kNoErr, 1, "1"},
    {"QARNPICPluginDataMakeDynamically", "QARNPICPluginDataMakeDynamically", kNoErr, 0, "false"},
    {"QARNPICPresetList", "QARNPICPresetList", kParamErr, 0, ""},
    {"QARNPICNonSupportMedias", "QARNPICNonSupportMedias", kParamErr, 0, ""},
    {"QARNCDClipPrintAttribute", "QARNCDClipPrintAttribute", kParamErr, 0, ""},
    {"BaseResolution", "BaseResolution", kParamErr, 0, ""},
    {"MediaCommandData", "MediaCommandData", kParamErr, 0, ""},
    {"PaperSizeCommandData", "PaperSizeCommandData", kParamErr, 0, ""},
    {"CustomMediaIDData", "CustomMediaIDData", kParamErr, 0, ""},
    {"TQXMediaCommandData", "TQXMediaCommandData", kParamErr, 0, ""},
    {"CupsFilter", "CupsFilter", kNoErr, 1, "NULL"},
    {"saveRollPaperType", "saveRollPaperType", kParamErr, 0, ""},
    {"Fallback", "QARNMarket", kParamErr, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(NoDataManager, KeysWithoutDataManager, ::testing::ValuesIn(kWithoutDataManager),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// ---- the rules' own cases on variants of the sample -------------------------

TEST_F(MachineAttribute, AKeyOfAnotherKindIsRefusedBeforeAnyWork) {
    // With a working data manager in place, the refusal can only come from the key being a number.
    ASSERT_TRUE(makeDataManager());
    const Answer answer = ask(cf::number(std::int32_t{3000}).get());
    EXPECT_EQ(answer.status, kParamErr);
    EXPECT_EQ(answer.value, kUntouched);
}

TEST_F(MachineAttribute, AMarketOfThePluginAloneComesFromThePlugin) {
    // Patterns are regular expressions, so the leading asterisk of a PPD keyword is escaped; the
    // replacement is plain text. With the PPD's "EU" gone, only the plug-in's "JP" is left, and
    // the source changes from 1 to 0.
    editPPD("\\*QARNMarket: \"EU\"\n", "");
    appendToPlugin("*QARNMarket: \"JP\"");
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "QARNMarket", kNoErr, 0, "JP"});
}

TEST_F(MachineAttribute, ADriverSystemNamedNowhereIsOne) {
    // The answer stays the same as on the untouched sample, value and source alike, so "1" here is
    // a default. The filter is asked as well, to show that it does not depend on the line.
    editPPD("\\*QARNDriverSystem: \"1\"\n", "");
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "QARNDriverSystem", kNoErr, 1, "1"});
    expectCase({"", "CupsFilter", kNoErr, 1, "application/vnd.cups-raster 0 -"});
}

TEST_F(MachineAttribute, WithoutAFilterLineTheFilterIsNull) {
    // The pattern takes the rest of the line, whatever filter it names. A missing filter is a
    // success with a null value, not an error.
    editPPD("\\*cupsFilter: [^\n]*\n", "");
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "CupsFilter", kNoErr, 1, "NULL"});
}

TEST_F(MachineAttribute, TheDialogExtensionVersionFollowsThePPD) {
    // The sample's 12 stands in the plug-in's file name; this edit takes the digits away.
    editPPD("PX770Plugin12\\.plugin", "PX770Plugin.plugin");
    ASSERT_TRUE(makeDataManager());
    EXPECT_EQ(ask("APDialogExtension").value, std::to_string(system_->dataManager()->pdeVersion()));
    // Guards the check above: if the edit had matched nothing, both sides would still agree on 12.
    EXPECT_NE(ask("APDialogExtension").value, "12");
}

// The double-side pane stays where "QARN_DSPr" offers "1"; a removal of
// value "1" removes its pane, one of "0" does not.
TEST_F(MachineAttribute, PanesFollowTwoSidedPrintingAndTheRemovals) {
    // The sample's choice is called "On", not "1", which is why its own pane list has no
    // double-side pane.
    editPPD("QARN_DSPr On/On", "QARN_DSPr 1/On");
    // Swaps the two removals: Legacy, hidden on the sample, comes back, and Maintenance, shown
    // there, goes.
    edit(std::string(dm_test::kModelFolder) + "/PDEData.dat", "QARN_Pane_Legacy: \"1\"", "QARN_Pane_Legacy: \"0\"");
    edit(std::string(dm_test::kModelFolder) + "/PDEData.dat", "QARN_Pane_Maintenance: \"0\"",
         "QARN_Pane_Maintenance: \"1\"");
    ASSERT_TRUE(makeDataManager());
    // The panes that remain keep a fixed order, with the double-side pane between Main and Legacy.
    expectCase({"", "QARNPaneInfo", kNoErr, 0,
                "[{PaneIdentifier:QARN_Pane_Main,NibName:QARNMainPane,Title:Main},"
                "{PaneIdentifier:QARN_Pane_DoubleSidePrint,NibName:QARNDoubleSidePane,Title:Two-Sided Printing},"
                "{PaneIdentifier:QARN_Pane_Legacy,NibName:QARNLegacyPane,Title:Legacy Settings}]"});
}

TEST_F(MachineAttribute, APaneSpecInBothSourcesFailsAndTwiceInThePluginAloneListsBoth) {
    // Uses an identifier that the plug-in already has, with another nib and title. Both entries
    // are listed, so identifiers are not made unique.
    appendToPlugin("*QARNPaneInfo QARN_Pane_Main/Main Again: \"QARNMainPane2\"");
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "QARNPaneInfo", kNoErr, 0,
                "[{PaneIdentifier:QARN_Pane_Main,NibName:QARNMainPane,Title:Main},"
                "{PaneIdentifier:QARN_Pane_Maintenance,NibName:QARNMaintenancePane,Title:Maintenance},"
                "{PaneIdentifier:QARN_Pane_Main,NibName:QARNMainPane2,Title:Main Again}]"});

    // A single QARNPaneInfo line in the PPD beside those of the plug-in is enough to fail the
    // whole key.
    appendToPPD("*QARNPaneInfo QARN_Pane_Ink/Ink: \"QARNInkPane\"");
    // The first data manager was built before this edit, so it is dropped and a new one is built
    // from the changed PPD.
    system_->setDataManager(nullptr);
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "QARNPaneInfo", kParamErr, 0, ""});
}

// Blanks alone give no pieces (the sample's lists show doubled blanks).
TEST_F(MachineAttribute, AnAttributeListOfBlanksIsEmpty) {
    // An attribute that is present but blank gives an empty list with kNoErr, neither a null value
    // nor a failure.
    edit(std::string(dm_test::kModelFolder) + "/PDEData.dat", "QARNPICNonSupportMedias: \"20 3\"",
         "QARNPICNonSupportMedias: \"   \"");
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "QARNPICNonSupportMedias", kNoErr, 0, "[]"});
}

TEST_F(MachineAttribute, ABuiltInDoubleSideUnitAnswersWithoutThePreference) {
    appendToPPD("*QARNBuiltInDoubleSideUnit: \"1\"");
    // The sample's state is 1, the same as the expected answer. Setting it to 0 makes a value read
    // from the state show up as wrong.
    editPPD("\\*QARNDoubleSideUnitState: \"1\"", "*QARNDoubleSideUnitState: \"0\"");
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "DoubleSideUnitState", kNoErr, 1, "i:1"});
}

TEST_F(MachineAttribute, WithoutTwoSidedPrintingTheDoubleSideUnitHasNoValue) {
    // Without a QARN_DSPr option the key still succeeds; the value is null and the source is 1
    // instead of the sample's 3.
    editPPD("QARN_DSPr", "QARN_DSPx");
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "DoubleSideUnitState", kNoErr, 1, "NULL"});
}

TEST_F(MachineAttribute, AnUnreadableDoubleSideStateIsAPresentUnitFromThePPD) {
    // The value is 1 with or without this line, so only the source, 1 instead of 3, shows that the
    // state was not used.
    editPPD("\\*QARNDoubleSideUnitState: \"1\"\n", "");
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "DoubleSideUnitState", kNoErr, 1, "i:1"});
}

TEST_F(MachineAttribute, WithoutADriverPreferenceTheHardDiskIsPresent) {
    system_->setClientInfo(kCKAVULCClientInfoConverter);
    // The file has to go before the data manager is built, as a converter reads its preference
    // from there.
    remove("Library/Caches/Zanvo/Tolvane/DriverPreference/com.zanvo.tolvane.PX770.dp.plist");
    CKAVULCDataManager* manager = makeDataManager();
    ASSERT_TRUE(manager);
    // Makes sure that the preference is really missing; otherwise the answers below would prove
    // nothing.
    ASSERT_EQ(manager->driverPreference(), nullptr);
    // With the file in place a converter gets 0 for the same key, so the 1 is a default.
    // AutoCutter has no such default and fails.
    expectCase({"", "HDDOptionUnitState", kNoErr, 3, "i:1"});
    expectCase({"", "AutoCutter", kParamErr, 0, ""});
}

// The installable-option questions go to the PPD's installable options.
TEST_F(MachineAttribute, AnInstallableInkSetAnswersFromItsCurrentValue) {
    CKAVULCDataManager* manager = makeDataManager();
    ASSERT_TRUE(manager);
    // The choice comes first and the keyword second. Both keys then follow the stored value, one
    // as the integer 2 and the other as the text "2", where the sample gives 1.
    ASSERT_EQ(manager->setDataValueToDataManager(CFSTR("2"), CFSTR("QARN_PrnInSet")), kNoErr);
    expectCase({"", "InkSetNumCur", kNoErr, 1, "i:2"});
    expectCase({"", "QARNDefInkset", kNoErr, 1, "2"});
}

// Outside the installable options the ink set is the driver preference's
// (a converter's, from the file) and the default ink set needs a manual
// ink-set plug-in, which the sample's is not.
TEST_F(MachineAttribute, AnInkSetThatIsNoInstallableOptionAsksThePreferenceAndThePlugin) {
    system_->setClientInfo(kCKAVULCClientInfoConverter);
    // The opening and closing lines are renamed together so that the group stays balanced. The
    // option itself remains, only under another group.
    editPPD("\\*OpenGroup: InstallableOptions/Installed Options", "*OpenGroup: Hardware/Installed Options");
    editPPD("\\*CloseGroup: InstallableOptions", "*CloseGroup: Hardware");
    ASSERT_TRUE(makeDataManager());
    // The value is the same as on the sample; the source moves from 1 to 3.
    expectCase({"", "InkSetNumCur", kNoErr, 3, "i:1"});
    expectCase({"", "QARNDefInkset", kParamErr, 0, ""});
}

TEST_F(MachineAttribute, AnInstallableHardDiskAnswersFromItsChoice) {
    // An option with the choices 0 and 1. The text ends with the group's closing line because it
    // replaces that line, which puts the option inside the installable options.
    const std::string hdd =
        "*OpenUI *QARN_UseHDDOp/Hard Disk: PickOne\n*OrderDependency: 8 AnySetup *QARN_UseHDDOp\n"
        "*DefaultQARN_UseHDDOp: 0\n*QARN_UseHDDOp 0/Not Installed: \"\"\n*QARN_UseHDDOp 1/Installed: \"\"\n"
        "*CloseUI: *QARN_UseHDDOp\n*CloseGroup: InstallableOptions";
    editPPD("\\*CloseGroup: InstallableOptions", hdd);
    CKAVULCDataManager* manager = makeDataManager();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->setDataValueToDataManager(CFSTR("0"), CFSTR("QARN_UseHDDOp")), kNoErr);
    // With the option present the answer has source 1, not the preference's 3 as on the sample.
    expectCase({"", "HDDOptionUnitState", kNoErr, 1, "i:0"});
    ASSERT_EQ(manager->setDataValueToDataManager(CFSTR("1"), CFSTR("QARN_UseHDDOp")), kNoErr);
    // Choice "1" succeeds too, but with a null value and source 0, so a client can't expect a
    // number for both choices.
    expectCase({"", "HDDOptionUnitState", kNoErr, 0, "NULL"});
}

TEST_F(MachineAttribute, TheModelTablesAnswerTheirDefaultsOrFail) {
    const std::string info = std::string(dm_test::kModelFolder) + "/PrinterInfo.xml";
    // The pattern allows any white space between key and value. Without the entry the resolution
    // falls from 600 to the default 360.
    edit(info, "<key>BaseResolution</key>\\s*<integer>600</integer>", "");
    // Renaming the key hides the whole table from the lookup. Unlike the resolution, the CD clip
    // attribute has no default and fails.
    edit(info, "<key>GestaltInfo</key>", "<key>OtherInfo</key>");
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "BaseResolution", kNoErr, 0, "d:360"});
    expectCase({"", "QARNCDClipPrintAttribute", kParamErr, 0, ""});

    // Works on the file as already edited, so now DriverInfo is missing as well. The resolution
    // stays at 360 and saveRollPaperType falls from 1 to 0.
    edit(info, "<key>DriverInfo</key>", "<key>NoDriverInfo</key>");
    system_->setDataManager(nullptr);
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "BaseResolution", kNoErr, 0, "d:360"});
    expectCase({"", "saveRollPaperType", kNoErr, 0, "i:0"});
}

TEST_F(MachineAttribute, ASupportedPrinterWithoutAnIOAttributeFails) {
    // Renames only the attribute and leaves the printer's entry. This fails, whereas the unknown
    // queue in the table without a data manager gets kNoErr and a null value.
    edit(std::string(dm_test::kSupportBundle) + "/Contents/Resources/SupportPrinter.xml", "ZVXIOAttribute",
         "ZVOtherAttribute");
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "PrinterIOAttribute", kParamErr, 0, ""});
}

// The first item of a media identifier wins; items without "MatchingParam"
// are skipped, and a table of such items alone fails.
TEST_F(MachineAttribute, CustomMediaIdentifiersTakeTheFirstItemOfEachMedia) {
    const std::string table = std::string(dm_test::kModelFolder) + "/ConvertTable.xml";
    // Turns media 3 into a second item for media 2. The earlier 101 stays, the later 102 is
    // dropped, and 20 keeps 103.
    edit(table, "<integer>3</integer>", "<integer>2</integer>");
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "CustomMediaIDData", kNoErr, 0, "{2:i:101,20:i:103}"});

    // Now no item is usable, and the key fails instead of giving an empty dictionary.
    edit(table, "MatchingParam", "OtherParam");
    system_->setDataManager(nullptr);
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "CustomMediaIDData", kParamErr, 0, ""});
}

// A custom media identifier is kept as the table gives it, number or string,
// also in a table of strings alone; an identifier of another kind is skipped.
TEST_F(MachineAttribute, CustomMediaIdentifiersKeepTheirKind) {
    const std::string table = std::string(dm_test::kModelFolder) + "/ConvertTable.xml";
    // The text "101" must come back without the "i:" mark, which shows that it is not turned into
    // a number.
    edit(table, "<integer>101</integer>", "<string>101</string>");
    // A boolean is neither number nor string, so media 20 disappears from the answer.
    edit(table, "<integer>103</integer>", "<true/>");
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "CustomMediaIDData", kNoErr, 0, "{2:101,3:i:102}"});

    // "C102" can't be read as a number, so it also shows that strings are not parsed. The next
    // edit turns the boolean into a string, which brings media 20 back.
    edit(table, "<integer>102</integer>", "<string>C102</string>");
    edit(table, "<true/>", "<string>103</string>");
    system_->setDataManager(nullptr);
    ASSERT_TRUE(makeDataManager());
    expectCase({"", "CustomMediaIDData", kNoErr, 0, "{2:101,3:C102,20:103}"});
}

// The release frees the value once and leaves the source; NULL is skipped.
TEST_F(MachineAttribute, TheReleaseFreesTheValueOnce) {
    ASSERT_TRUE(makeDataManager());
    auto message = messageOf<CKAVULCGetMachineAttributeMessage>();
    // The message stores only a plain pointer, so this reference has to last for the whole test.
    const auto key = str("QARNPICPresetList");
    message.key = key.get();
    ASSERT_EQ(run<CKAVULCGetMachineAttribute>(message), kNoErr);
    ASSERT_NE(message.value, nullptr);
    // An extra reference of the test's own keeps the value alive after the release, so that its
    // count can still be read.
    CFRetain(message.value);
    const CFIndex count = CFGetRetainCount(message.value);
    // Copies the fields only; no reference is taken.
    const auto before = message;
    EXPECT_EQ(release<CKAVULCGetMachineAttribute>(message), kNoErr);
    // Compares with the earlier count instead of a fixed number, as other holders of the value may
    // add to it. Exactly one reference must go.
    EXPECT_EQ(CFGetRetainCount(message.value), count - 1);
    EXPECT_EQ(message.source, before.source);
    // The release does not clear the field. It still holds the old pointer, which is valid here
    // only through the test's extra reference.
    EXPECT_EQ(message.value, before.value);
    // Gives back that extra reference.
    CFRelease(message.value);

    // A null value is a legal answer of several keys, so releasing such a message has to succeed
    // too.
    message.value = nullptr;
    EXPECT_EQ(release<CKAVULCGetMachineAttribute>(message), kNoErr);
}

}  // namespace
}  // namespace handler_test
