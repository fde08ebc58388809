// MachineTablesTest.cpp - the model's printer information, command data,
// command specification and conversion table, on the sample tree and on
// small fixture tables under a temporary root.
#include "TablesTestSupport.hpp"

#include "resources/CKAVULCCommandData.hpp"
#include "resources/CKAVULCCommandSpec.hpp"
#include "resources/CKAVULCConvertTable.hpp"
#include "resources/CKAVULCPrinterInfo.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "tests/harness/HostileFiles.hpp"

#include <gmock/gmock.h>

using namespace tablestest;

namespace {

// The bundle name goes to the printer information, command specification and conversion table
// loaders, which look in kModelFolder. The module name goes only to the command data loader, which
// looks in kCommandModuleFolder.
const auto kBundle = str("PX770.bundle");
const auto kModule = str("PX770.cmdmodule");

// Keys are strings even when they look like numbers, such as "4" or "-1". A missing entry or one
// that is no integer reads as -999, which no test here expects, so a failed lookup shows up as a
// plain mismatch.
std::int64_t integerAt(CFDictionaryRef d, const char* key) {
    return table_value::integerValue(cf::get<CFTypeRef>(d, key)).value_or(-999);
}

// Each test puts its tables under the temporary root first and then loads them by name against
// driverBase(), since a load reads what is on disk at that moment.
class MachineTablesTest : public TablesTest {
protected:
    // The body is only the root element, because plist() adds the wrapping around it. Tests that
    // need a broken file call write() directly instead.
    void writeModelTable(const std::string& name, const std::string& body) {
        write(std::string(kModelFolder) + "/" + name, plist(body));
    }
    void writeCommandData(const std::string& name, const std::string& body) {
        write(std::string(kCommandModuleFolder) + "/" + name, plist(body));
    }
    // A fatal ASSERT can't be used in a function that returns a value, so a failed load is only
    // recorded and the section is still asked for. The local info reference is gone once this
    // returns, so the parameter has to stay usable without it.
    cf::Ref<CKAVULCPrinterInfoParameter*> driverInfoOf(const std::string& body) {
        writeModelTable("PrinterInfo.xml", body);
        auto info = cf::make<CKAVULCPrinterInfo>();
        EXPECT_EQ(info->loadPrinterInfo(kBundle.get(), driverBase().get()), kNoErr);
        return info->printerInfoDataSettingForKey(str("DriverInfo").get());
    }
};

// The expected numbers are those of the sample tree's own files, so a change to the samples has to
// be carried over here.
TEST_F(MachineTablesTest, SampleTreeLoadsEveryTableAndAnswersItsSections) {
    copySampleTree();

    auto info = cf::make<CKAVULCPrinterInfo>();
    ASSERT_EQ(info->loadPrinterInfo(kBundle.get(), driverBase().get()), kNoErr);
    EXPECT_DOUBLE_EQ(info->printerInfoDataSettingForKey(str("DriverInfo").get())->baseResolution(), 600.0);
    EXPECT_EQ(info->printerInfoDataSettingForKey(str("DriverInfo").get())->saveRollPaperType(), 1u);
    EXPECT_EQ(info->printerInfoDataSettingForKey(str("CommandInfo").get())->commandType(), 2u);
    // The attribute comes back as an object, not a number, so a stored 0 can be told from a
    // missing entry, which answers an empty reference.
    auto clip = info->printerInfoDataSettingForKey(str("GestaltInfo").get())->cdClipPrintAttribute();
    EXPECT_EQ(table_value::integerValue(clip.get()), std::optional<std::int64_t>(0));

    auto spec = cf::make<CKAVULCCommandSpec>();
    ASSERT_EQ(spec->loadCommandSpec(kBundle.get(), driverBase().get()), kNoErr);
    auto paperPath = spec->commandSpecSettingForKey(str("PaperPath").get());
    ASSERT_TRUE(paperPath);
    EXPECT_EQ(cf::count(paperPath->convertTable()), 6);

    auto convert = cf::make<CKAVULCConvertTable>();
    ASSERT_EQ(convert->loadConvertTable(kBundle.get(), driverBase().get()), kNoErr);
    EXPECT_EQ(cf::count(convert->convertTableSettingForKey(str("PrintingMode").get())->convertTable()), 3);

    // The first cmd file is PX770.cmd; its "RemoteMI" gives paper size codes
    // 100 above the top-level ones.
    auto data = cf::make<CKAVULCCommandData>();
    ASSERT_EQ(data->loadCommandData(kModule.get(), driverBase().get()), kNoErr);
    auto sizes = data->commandDataSettingForKey(str("PaperSize").get());
    ASSERT_TRUE(sizes);
    // The top-level code for "4" is 3, so 103 proves that the RemoteMI section was used.
    EXPECT_EQ(integerAt(sizes->commandDataInfo(), "4"), 103);
    auto tqx = data->commandDataSettingForKey(str("TQXMediaID").get());
    ASSERT_TRUE(tqx);
    // Media ids lie two levels deep: "2" picks an inner dictionary, and its key "-1" holds the
    // number.
    EXPECT_EQ(integerAt(cf::get<CFDictionaryRef>(tqx->commandDataInfo(), str("2").get()), "-1"), 1011);
}

// A bad entry costs only its own value: the accessor falls back to 360 for the resolution or 0 for
// the roll paper type, and the load itself still succeeds.
TEST_F(MachineTablesTest, PrinterInfoAccessorsAnswerDefaultsForMissingOrWrongKeys) {
    struct Case {
        const char* body;
        double baseResolution;
        std::uint64_t saveRollPaperType;
    };
    // The rows go from no section at all, through an empty one, to good and wrong kinds. The
    // string "300" is read as 300.0, but "two" is no number and gives 0. An array in place of the
    // DriverInfo dictionary acts like an empty section.
    const Case cases[] = {
        {"<dict/>", 360.0, 0},
        {"<dict><key>DriverInfo</key><dict/></dict>", 360.0, 0},
        {"<dict><key>DriverInfo</key><dict><key>BaseResolution</key><integer>720</integer></dict></dict>", 720.0, 0},
        {"<dict><key>DriverInfo</key><dict><key>BaseResolution</key><string>300</string></dict></dict>", 300.0, 0},
        {"<dict><key>DriverInfo</key><dict><key>BaseResolution</key><array/>"
         "<key>SaveRollPaperType</key><string>two</string></dict></dict>",
         360.0, 0},
        {"<dict><key>DriverInfo</key><array><integer>600</integer></array></dict>", 360.0, 0},
        {"<dict><key>DriverInfo</key><dict><key>SaveRollPaperType</key><integer>3</integer></dict></dict>", 360.0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto driverInfo = driverInfoOf(c.body);
        // The parameter is used right below, so an empty one has to end the test here.
        ASSERT_TRUE(driverInfo) << "a missing section still gives a parameter";
        EXPECT_DOUBLE_EQ(driverInfo->baseResolution(), c.baseResolution);
        EXPECT_EQ(driverInfo->saveRollPaperType(), c.saveRollPaperType);
        // None of the rows sets a command type or a CD clip attribute, so both must give their
        // defaults every time.
        EXPECT_EQ(driverInfo->commandType(), 0u);
        EXPECT_FALSE(driverInfo->cdClipPrintAttribute());
    }
}

TEST_F(MachineTablesTest, ResValueForKeywordLeavesTheOutValueOnFailure) {
    auto driverInfo = driverInfoOf("<dict><key>DriverInfo</key><dict><key>Gap</key><real>1.5</real></dict></dict>");
    // 42.0 is a marker that the table doesn't contain. Finding it unchanged after the failed call
    // shows that a caller may preset its own default and ignore the error.
    double res = 42.0;
    EXPECT_EQ(driverInfo->resValueForKeyword(str("Missing").get(), res), kParamErr);
    EXPECT_EQ(res, 42.0);
    EXPECT_EQ(driverInfo->resValueForKeyword(str("Gap").get(), res), kNoErr);
    // 1.5 has an exact binary form, so comparing with plain equality is sound here.
    EXPECT_EQ(res, 1.5);
}

TEST_F(MachineTablesTest, MissingFilesFailOnlyTheRequiredTables) {
    // The unrelated files put both folders in place, so the failures below come from the missing
    // tables and not from a missing folder. ReadMe.txt also shows that a file without the .cmd
    // ending isn't taken as command data.
    write(std::string(kModelFolder) + "/PDEData.dat", "*PPD-Adobe: \"4.3\"\n");
    write(std::string(kCommandModuleFolder) + "/ReadMe.txt", "no command data here");

    auto info = cf::make<CKAVULCPrinterInfo>();
    EXPECT_EQ(info->loadPrinterInfo(kBundle.get(), driverBase().get()), kParamErr);
    EXPECT_FALSE(info->printerInfoDataSettingForKey(str("DriverInfo").get()));

    // The command specification and the conversion table are optional: a missing file still gives
    // kNoErr, but then no section has a parameter. Callers must therefore check the parameter even
    // after a successful load.
    auto spec = cf::make<CKAVULCCommandSpec>();
    EXPECT_EQ(spec->loadCommandSpec(kBundle.get(), driverBase().get()), kNoErr);
    EXPECT_FALSE(spec->commandSpecSettingForKey(str("PaperPath").get()));

    auto convert = cf::make<CKAVULCConvertTable>();
    EXPECT_EQ(convert->loadConvertTable(kBundle.get(), driverBase().get()), kNoErr);
    EXPECT_FALSE(convert->convertTableSettingForKey(str("PrintingMode").get()));

    auto data = cf::make<CKAVULCCommandData>();
    EXPECT_EQ(data->loadCommandData(kModule.get(), driverBase().get()), kParamErr);
    EXPECT_FALSE(data->commandDataSettingForKey(str("Media").get()));
}

// A loaded conversion table answers a parameter even for a section it lacks, and only that
// parameter's contents are empty. With no file loaded there is no parameter at all, as the missing
// files test shows.
TEST_F(MachineTablesTest, ConvertTableWithoutTheSectionAnswersAnEmptyParameter) {
    writeModelTable("ConvertTable.xml", "<dict><key>Other</key><dict/></dict>");
    writeModelTable("CommandSpec.xml",
                    "<dict><key>PaperPath</key><dict><key>ConvertTable</key><string>not a list</string></dict></dict>");
    auto convert = cf::make<CKAVULCConvertTable>();
    ASSERT_EQ(convert->loadConvertTable(kBundle.get(), driverBase().get()), kNoErr);
    auto printingMode = convert->convertTableSettingForKey(str("PrintingMode").get());
    ASSERT_TRUE(printingMode);
    EXPECT_FALSE(printingMode->getConvertTableInfo());
    EXPECT_FALSE(printingMode->convertTable());

    auto spec = cf::make<CKAVULCCommandSpec>();
    ASSERT_EQ(spec->loadCommandSpec(kBundle.get(), driverBase().get()), kNoErr);
    auto paperPath = spec->commandSpecSettingForKey(str("PaperPath").get());
    ASSERT_TRUE(paperPath);
    // The section itself is a good dictionary, so its info is there. Only the ConvertTable entry
    // inside it is of the wrong kind.
    EXPECT_TRUE(paperPath->getCommandSpecInfo());
    EXPECT_FALSE(paperPath->convertTable()) << "a wrong kind reads as no table";
}

// The three files are cut-off XML, plain text and stray bytes. The conversion table may be absent,
// but once the file exists it has to parse, or the load fails like that of a required table.
TEST_F(MachineTablesTest, TablesThatAreNoPropertyListFailTheLoad) {
    write(std::string(kModelFolder) + "/PrinterInfo.xml", "<dict><key>DriverInfo</key>");
    write(std::string(kModelFolder) + "/ConvertTable.xml", "not xml at all");
    // The hex escape ends at the g, which is no hex digit. Text beginning with a letter from a to
    // f would be taken into the escape.
    write(std::string(kCommandModuleFolder) + "/PX770.cmd", "\x01\x02garbage");
    EXPECT_EQ(cf::make<CKAVULCPrinterInfo>()->loadPrinterInfo(kBundle.get(), driverBase().get()), kParamErr);
    EXPECT_EQ(cf::make<CKAVULCConvertTable>()->loadConvertTable(kBundle.get(), driverBase().get()), kParamErr);
    EXPECT_EQ(cf::make<CKAVULCCommandData>()->loadCommandData(kModule.get(), driverBase().get()), kParamErr);
}

// Whatever another user puts in a table's place fails its load at once,
// as a table that is no property list does.
class HostileMachineTable : public MachineTablesTest,
                            public ::testing::WithParamInterface<cdmtest::HostileFileCase> {};

TEST_P(HostileMachineTable, FailsTheLoadAtOnce) {
    // The good sample tree goes in first, so that the one replaced file is the only reason for the
    // load to fail.
    copySampleTree();
    cdmtest::placeHostileFile(path(std::string(kModelFolder) + "/PrinterInfo.xml"), GetParam().kind);
    auto info = cf::make<CKAVULCPrinterInfo>();
    EXPECT_EQ(cdmtest::withinASecond([&] { return info->loadPrinterInfo(kBundle.get(), driverBase().get()); }),
              kParamErr);
    // The failed load must leave nothing behind, not even the section the sample file would have
    // given.
    EXPECT_FALSE(info->printerInfoDataSettingForKey(str("DriverInfo").get()));
}

// The case's name becomes the end of the test's name, so it has to be unique and made of
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Kinds, HostileMachineTable, ::testing::ValuesIn(cdmtest::kHostileFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MachineTablesTest, RemoteMIReplacesOnlyThePaperSizeAndMediaSections) {
    // RemoteMI holds Media but no PaperSize, which separates a replaced section from one that is
    // merely missing in RemoteMI.
    writeCommandData("PX770.cmd",
                     "<dict>"
                     "<key>PaperSize</key><dict><key>4</key><integer>3</integer></dict>"
                     "<key>Media</key><dict><key>1</key><dict><key>-1</key><integer>0</integer></dict></dict>"
                     "<key>TQXMediaID</key><dict><key>1</key><dict><key>-1</key><integer>1001</integer></dict></dict>"
                     "<key>RemoteMI</key><dict>"
                     "<key>Media</key><dict><key>1</key><dict><key>-1</key><integer>50</integer></dict></dict>"
                     "</dict></dict>");
    auto data = cf::make<CKAVULCCommandData>();
    ASSERT_EQ(data->loadCommandData(kModule.get(), driverBase().get()), kNoErr);
    EXPECT_FALSE(data->commandDataSettingForKey(str("PaperSize").get()))
        << "with RemoteMI the top-level PaperSize is not consulted";
    auto media = data->commandDataSettingForKey(str("Media").get());
    ASSERT_TRUE(media);
    // The top level has 0 for this entry and RemoteMI has 50, so the answer tells which of them
    // was read.
    EXPECT_EQ(integerAt(cf::get<CFDictionaryRef>(media->commandDataInfo(), str("1").get()), "-1"), 50);
    auto tqx = data->commandDataSettingForKey(str("TQXMediaID").get());
    ASSERT_TRUE(tqx);
    // TQXMediaID still comes from the top level although RemoteMI exists.
    EXPECT_EQ(integerAt(cf::get<CFDictionaryRef>(tqx->commandDataInfo(), str("1").get()), "-1"), 1001);
    EXPECT_FALSE(data->commandDataSettingForKey(str("Unknown").get()));
}

// A section that is no dictionary, like Media here, answers no parameter, just as the absent
// TQXMediaID does.
TEST_F(MachineTablesTest, WithoutRemoteMIEverySectionComesFromTheTopLevel) {
    writeCommandData("PX770.cmd",
                     "<dict><key>PaperSize</key><dict><key>4</key><integer>3</integer></dict>"
                     "<key>Media</key><string>wrong kind</string></dict>");
    auto data = cf::make<CKAVULCCommandData>();
    ASSERT_EQ(data->loadCommandData(kModule.get(), driverBase().get()), kNoErr);
    auto sizes = data->commandDataSettingForKey(str("PaperSize").get());
    ASSERT_TRUE(sizes);
    EXPECT_EQ(integerAt(sizes->commandDataInfo(), "4"), 3);
    EXPECT_FALSE(data->commandDataSettingForKey(str("Media").get()));
    EXPECT_FALSE(data->commandDataSettingForKey(str("TQXMediaID").get()));
}

TEST_F(MachineTablesTest, OnlyTheFirstCommandFileInNameOrderIsLoaded) {
    // The later name is written first, so creation order can't produce the expected 1 by chance.
    // Reading this file would give 2.
    writeCommandData("PX770-b.cmd", "<dict><key>PaperSize</key><dict><key>4</key><integer>2</integer></dict></dict>");
    writeCommandData("PX770-a.cmd", "<dict><key>PaperSize</key><dict><key>4</key><integer>1</integer></dict></dict>");
    auto data = cf::make<CKAVULCCommandData>();
    ASSERT_EQ(data->loadCommandData(kModule.get(), driverBase().get()), kNoErr);
    EXPECT_EQ(integerAt(data->commandDataSettingForKey(str("PaperSize").get())->commandDataInfo(), "4"), 1);
}

// A table planted where an escaping name would lead must not be read.
TEST_F(MachineTablesTest, NamesThatWouldLeaveTheirFolderAnswerParamErr) {
    // The planted table is valid, so a loader that followed an escaping name would succeed and be
    // noticed, instead of failing for a broken file.
    const std::string planted = plist("<dict><key>DriverInfo</key><dict/></dict>");
    write("Library/Printers/ZANVO/Pelmark2/PrinterInfo.xml", planted);
    write("Library/Printers/ZANVO/Pelmark2/CommandSpec.xml", planted);
    write("Library/Printers/ZANVO/Pelmark2/ConvertTable.xml", planted);
    write("Library/Printers/ZANVO/Pelmark2/Evil.cmd", planted);
    // Joining the pieces keeps the NUL inside the string. A single literal passed as a pointer
    // would end at PX770.
    const std::u16string withNul = std::u16string(u"PX770") + u'\0' + u"x";
    // The names are a bare step up, a step up and down again, a good name followed by a step up,
    // and a good name with an embedded NUL.
    const cf::Ref<CFStringRef> names[] = {str(".."), str("../Machine"), str("PX770.bundle/.."), cf::string(withNul)};
    for (const auto& name : names) {
        SCOPED_TRACE(cf::utf8(name.get()));
        auto info = cf::make<CKAVULCPrinterInfo>();
        EXPECT_EQ(info->loadPrinterInfo(name.get(), driverBase().get()), kParamErr);
        EXPECT_FALSE(info->printerInfoData());
        auto spec = cf::make<CKAVULCCommandSpec>();
        EXPECT_EQ(spec->loadCommandSpec(name.get(), driverBase().get()), kParamErr);
        EXPECT_FALSE(spec->CommandSpecData());
        auto convert = cf::make<CKAVULCConvertTable>();
        EXPECT_EQ(convert->loadConvertTable(name.get(), driverBase().get()), kParamErr);
        auto data = cf::make<CKAVULCCommandData>();
        EXPECT_EQ(data->loadCommandData(name.get(), driverBase().get()), kParamErr);
        EXPECT_FALSE(data->commandDataData());
    }
    // A null name and a null base folder are refused with the same status as an escaping name.
    EXPECT_EQ(cf::make<CKAVULCPrinterInfo>()->loadPrinterInfo(nullptr, driverBase().get()), kParamErr);
    EXPECT_EQ(cf::make<CKAVULCCommandSpec>()->loadCommandSpec(kBundle.get(), nullptr), kParamErr);
}

}  // namespace
