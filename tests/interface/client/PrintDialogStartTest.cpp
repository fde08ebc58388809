// PrintDialogStartTest.cpp - the print dialog's start (1000) as a host
// drives it: with its own open and marked record of the queue's PPD, again
// on a live context, with a record whose set-up fails, and without a record.
#include "tests/harness/HostileFiles.hpp"
#include "tests/harness/TestNames.hpp"
#include "tests/interface/client/LoadedLibrary.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <fstream>
#include <iterator>
#include <regex>

namespace client {
namespace {

// The PPD's default page size, as the record holds it.
const char* defaultPageSize(ppd_file_t* record) {
    ppd_option_t* option = ppdFindOption(record, "PageSize");
    return option ? option->defchoice : "";
}

class PrintDialogStart : public PrintDialogClient {
protected:
    // A copy of the sample PPD with every match of the pattern replaced.
    std::string editedPPD(const std::string& pattern, const std::string& replacement) {
        std::ifstream in(samplePPDPath(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string path = root_ + "/edited.ppd";
        std::ofstream(path, std::ios::binary) << std::regex_replace(text, std::regex(pattern), replacement);
        return path;
    }
};

TEST_F(PrintDialogStart, TheHostsRecordGivesTheDefaultsAndStaysTheHosts) {
    ppd_file_t* record = hostRecord();
    Message context(0);
    ASSERT_EQ(startPrintDialog(context, record), 0);
    EXPECT_EQ(valueOf(context.handle(), "QARN_PageSize"), "QARN_4_1");
    EXPECT_EQ(valueOf(context.handle(), "QARN_Medi"), "1");
    stop(context);
    contexts_.clear();
    // Still the host's: open, marked and readable after the stop.
    ASSERT_NE(ppdFindMarkedChoice(record, "PageSize"), nullptr);
    EXPECT_STREQ(ppdFindMarkedChoice(record, "PageSize")->choice, "QARN_4_1");
    EXPECT_NE(ppdFindOption(record, "QARN_Medi"), nullptr);
}

TEST_F(PrintDialogStart, EachStartWithARecordBuildsAFreshDataManager) {
    Message context(0);
    ASSERT_EQ(startPrintDialog(context, hostRecord()), 0);
    ASSERT_EQ(setData(context.handle(), "QARN_PageSize", "Letter"), 0);
    ASSERT_EQ(valueOf(context.handle(), "QARN_PageSize"), "Letter");
    ASSERT_EQ(startPrintDialog(context, hostRecord()), 0);
    EXPECT_EQ(valueOf(context.handle(), "QARN_PageSize"), "QARN_4_1");
}

TEST_F(PrintDialogStart, AFailingSetUpKeepsTheEarlierDataManager) {
    // Below 1187.0 the source reads the host's record itself, so a record
    // without the driver's base path cannot be set up.
    ScopedVariable appKit("CDM_APPKIT_VERSION", "1186");
    Message context(0);
    ASSERT_EQ(startPrintDialog(context, hostRecord()), 0);
    ASSERT_EQ(setData(context.handle(), "QARN_PageSize", "Letter"), 0);
    ppd_file_t* broken = hostRecord(editedPPD(R"(\*QARNDriverBasePath:[^\n]*\n)", ""));
    ASSERT_NE(broken, nullptr);
    EXPECT_NE(startPrintDialog(context, broken), 0);
    EXPECT_EQ(valueOf(context.handle(), "QARN_PageSize"), "Letter") << "the first data manager still answers";
}

TEST_F(PrintDialogStart, FromTheTwinOnTheBasePathIsTheQueuesAndTheSetUpSucceeds) {
    Message context(0);
    ppd_file_t* withoutBasePath = hostRecord(editedPPD(R"(\*QARNDriverBasePath:[^\n]*\n)", ""));
    ASSERT_NE(withoutBasePath, nullptr);
    EXPECT_EQ(startPrintDialog(context, withoutBasePath), 0);
    EXPECT_EQ(valueOf(context.handle(), "QARN_PageSize"), "QARN_4_1");
}

TEST_F(PrintDialogStart, TheRecordStaysTheHostsOpenAndMarkedAfterTheStop) {
    ppd_file_t* record = hostRecord();
    Message context(0);
    startPrintDialog(context, record);
    startPrintDialog(context, record);
    stop(context);
    contexts_.clear();
    ASSERT_NE(ppdFindMarkedChoice(record, "PageSize"), nullptr);
    EXPECT_STREQ(ppdFindMarkedChoice(record, "PageSize")->choice, defaultPageSize(record));
    EXPECT_NE(ppdFindOption(record, "QARN_Medi"), nullptr);
    // The fixture's ppdClose runs under the sanitizers: a record the library
    // closed or kept would show there.
}

// Many real product names hold "/": the device identifier still names one
// file of the preference folder, so the start goes on; below 1138.0 what
// 3303 saves a second context reads back with 3302. Below 1187.0 the
// record's own product name is the one used.
TEST_F(PrintDialogStart, AProductNameWithASlashStartsAndKeepsItsGlobalSetting) {
    const std::string folder = root_ + "/Library/Caches/Zanvo/Tolvane/DriverPreference";
    const std::string file = folder + "/com.zanvo.tolvane.PixelJet 770%2F775.gs.plist";
    const std::string ppd =
        editedPPD(R"x(\*Product: "\(Zanvo PixelJet 770\)")x", R"x(*Product: "(Zanvo PixelJet 770/775)")x");
    auto sendHeaderOnly = [](std::uint32_t message, const void* context) {
        auto m = messageFor<CKAVULCMessageHeader>(context);
        return send(message, m);
    };
    for (const char* version : {"1186", "1137.9"}) {
        SCOPED_TRACE(version);
        ScopedVariable appKit("CDM_APPKIT_VERSION", version);
        const bool global = std::string(version) == "1137.9";
        Message first(0);
        ASSERT_EQ(startPrintDialog(first, hostRecord(ppd)), 0);
        ASSERT_EQ(setData(first.handle(), "QARN_DryingTime", "30"), 0);
        EXPECT_EQ(valueOf(first.handle(), "QARN_DryingTime"), "30");
        ASSERT_EQ(sendHeaderOnly(kCKAVULCSaveGlobalDataMessage, first.handle()), 0);
        EXPECT_EQ(std::filesystem::is_regular_file(file), global) << "nothing is saved from 1138.0 on";

        Message second(0);
        ASSERT_EQ(startPrintDialog(second, hostRecord(ppd)), 0);
        ASSERT_EQ(sendHeaderOnly(kCKAVULCLoadGlobalDataMessage, second.handle()), 0);
        EXPECT_EQ(valueOf(second.handle(), "QARN_DryingTime"), global ? "30" : "5");
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_FALSE(entry.is_directory()) << "a folder made from the name: " << entry.path();
    }
}

TEST_F(PrintDialogStart, WithoutARecordNothingIsBuiltAndAnUnknownQueueNeverAnswers) {
    Message context(0);
    ASSERT_EQ(startPrintDialog(context, nullptr, "NoSuchQueue"), 0);
    cf::Ref<CFTypeRef> value;
    EXPECT_EQ(getData(context.handle(), "QARN_PageSize", value), kParamErr);
    EXPECT_EQ(getData(context.handle(), "QARN_PageSize", value), kParamErr) << "each later call tries again";
    EXPECT_EQ(value.get(), nullptr);
}

TEST_F(PrintDialogStart, WithoutARecordTheQueuesPPDIsReadAtFirstUse) {
    Message context(0);
    ASSERT_EQ(startPrintDialog(context, nullptr), 0);
    EXPECT_EQ(valueOf(context.handle(), "QARN_PageSize"), "QARN_4_1");
}

// Another user's pipe, link to /dev/zero, folder or huge file in place of a
// driver table fails that table's load at once: the start stops where the
// table is required and goes on where it is not.
struct HostileTableCase {
    cdmtest::HostileFileCase file;
    const char* table;
    bool required;
};

class HostileTable : public PrintDialogStart, public testing::WithParamInterface<HostileTableCase> {};

TEST_P(HostileTable, FailsItsLoadAtOnceAndTheStartFollowsTheTable) {
    const HostileTableCase& c = GetParam();
    cdmtest::placeHostileFile(root_ + "/Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/" + c.table, c.file.kind);
    Message context(0);
    ppd_file_t* record = hostRecord();
    const std::int32_t status = startPrintDialog(context, record);
    if (c.required) {
        EXPECT_EQ(status, kParamErr);
        return;
    }
    ASSERT_EQ(status, 0);
    EXPECT_EQ(valueOf(context.handle(), "QARN_PageSize"), "QARN_4_1");
}

std::vector<HostileTableCase> hostileTableCases() {
    std::vector<HostileTableCase> cases;
    for (const cdmtest::HostileFileCase& file : cdmtest::kHostileFiles) {
        cases.push_back({file, "PrinterInfo.xml", true});
        cases.push_back({file, "OriginalPaperSource.xml", false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileTable, testing::ValuesIn(hostileTableCases()),
                         [](const testing::TestParamInfo<HostileTableCase>& info) {
                             return std::string(info.param.file.name) + "_" +
                                    cdmtest::nameFromText(info.param.table);
                         });

}  // namespace
}  // namespace client
