// PaperSizeTableTest.cpp - the model's paper size table merged over the
// common record chosen by base resolution, and the typed size records.
#include "TablesTestSupport.hpp"

#include "paper/CKAVULCPaperSizeTable.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

#include <set>

using namespace tablestest;

namespace {

// Drives the table from property list files on disk to typed values read back from single records.
// A test first puts files under the temporary root, then loads printer information into the fake
// data manager, then loads a table that consults that manager, and last asks the table for a
// record by paper key. That order matters, because a table loaded before the printer information
// exists reports kParamErr. Failure checks look at the status and also at the output argument,
// which has to keep the value it held before the call.
const auto kBundle = str("PX770.bundle");

class FakeDataManager : public CKAVULCPaperSizeTableDataManager {
public:
    // Hands out a borrowed pointer while printerInfo_ keeps the reference. Until loadPrinterInfo
    // has run, the holder is empty, which is how a test presents a manager without printer
    // information.
    CKAVULCPrinterInfo* printerInfo() const override { return printerInfo_.get(); }
    cf::Ref<CKAVULCPrinterInfo*> printerInfo_;
};

std::set<std::string> keysOf(CFDictionaryRef d) {
    std::set<std::string> keys;
    for (const auto& entry : cf::entries(d)) keys.insert(cf::utf8(cf::as<CFStringRef>(entry.key)));
    return keys;
}

class PaperSizeTableTest : public TablesTest {
protected:
    // Loads the printer information of the tree under the root into the
    // fake data manager.
    void loadPrinterInfo() {
        // A new object for each call, so a test that rewrites PrinterInfo.xml in a loop carries
        // nothing over from the round before. An ASSERT that fails here ends this helper only, not
        // the test that called it.
        dataManager_.printerInfo_ = cf::make<CKAVULCPrinterInfo>();
        ASSERT_EQ(dataManager_.printerInfo_->loadPrinterInfo(kBundle.get(), driverBase().get()), kNoErr);
    }
    // Replaces the whole file, with driverInfo as the raw contents of the DriverInfo dictionary.
    // An empty string therefore gives an empty dictionary, not a missing file. The folder's last
    // part is the name in kBundle, so loading looks where this writes.
    void writePrinterInfo(const std::string& driverInfo) {
        write(std::string(kModelFolder) + "/PrinterInfo.xml",
              plist("<dict><key>DriverInfo</key><dict>" + driverInfo + "</dict></dict>"));
    }
    void writePaperData(const std::string& body) { write(std::string(kModelFolder) + "/PaperData.xml", plist(body)); }
    // A common table per resolution, each telling which one it is.
    void writeCommonTables() {
        // The Which string travels with the table's contents, so a test can tell from loaded data
        // which of the three files was picked.
        for (const char* name : {"PaperDataCommon600", "PaperDataCommon300", "PaperDataCommon"}) {
            write(std::string(kLibraryBundle) + "/" + name + ".plist",
                  plist(std::string("<dict><key>Which</key><string>") + name +
                        "</string><key>RV_GROUP_ID</key><integer>1</integer></dict>"));
        }
        write(std::string(kLibraryBundle) + "/Info.plist",
              plist("<dict><key>CFBundleIdentifier</key><string>com.zanvo.tolvane.QARNDataManager</string></dict>"));
    }
    // Returns the table even when loading is expected to fail, so that callers can check what a
    // failed load leaves behind. The status is checked with EXPECT because gtest allows ASSERT
    // only in functions returning void.
    cf::Ref<CKAVULCPaperSizeTable*> loadedTable(OSStatus expected = kNoErr) {
        auto table = cf::make<CKAVULCPaperSizeTable>();
        table->setupDataWithDataManager(&dataManager_);
        EXPECT_EQ(table->loadPaperSizeTable(kBundle.get(), driverBase().get()), expected);
        return table;
    }
    // Overwrites PaperData.xml with a single entry under key 7, loads a new table and returns that
    // entry's record. Printer information must be loaded beforehand, or the kNoErr expected by
    // loadedTable is not met. The local table reference ends on return, while callers go on
    // reading the record.
    cf::Ref<CKAVULCPaperSizeParameter*> recordOf(const std::string& entry) {
        writePaperData("<dict><key>7</key><dict>" + entry + "</dict></dict>");
        auto table = loadedTable();
        return table->paperSizeTableSettingForKey(str("7").get());
    }

    FakeDataManager dataManager_;
};

TEST_F(PaperSizeTableTest, SampleRecordsMergeTheModelEntryOverThe600DpiCommonRecord) {
    copySampleTree();
    loadPrinterInfo();
    auto table = loadedTable();
    ASSERT_TRUE(table->paperSizeCommonInfo());

    auto a4 = table->paperSizeTableSettingForKey(str("4").get());
    ASSERT_TRUE(a4);
    CGSize size{};
    ASSERT_EQ(a4->physicalPaperSize(size), kNoErr);
    // Sizes pass through single precision, so the exact comparison needs the same narrowing:
    // 4960.6 as a float is 4960.60009765625, which differs from the double 4960.6.
    EXPECT_EQ(size.width, static_cast<double>(static_cast<float>(4960.6)));
    EXPECT_EQ(size.height, static_cast<double>(static_cast<float>(7015.7)));
    std::int64_t group = 0;
    ASSERT_EQ(a4->raveloGroupID(group), kNoErr);
    EXPECT_EQ(group, 1) << "from the common record";
    CGSize nullRaster{};
    EXPECT_EQ(a4->raveloNULLRaterSize(nullRaster), kNoErr);
    EXPECT_EQ(nullRaster.width, 64.0);
    PMRect area{};
    ASSERT_EQ(a4->standardPageArea(area), kNoErr);
    EXPECT_DOUBLE_EQ(area.bottom, 6895.7) << "the model's value wins over the common one";
    CKAVULCPaperSizeParameter::DrawSourceArea expand;
    EXPECT_EQ(a4->consumerSheetBorderlessAutoExpandDrawSourceArea(expand), kParamErr) << "A4 is no borderless size";
    auto a4Borderless = table->paperSizeTableSettingForKey(str("104").get());
    ASSERT_EQ(a4Borderless->consumerSheetBorderlessAutoExpandDrawSourceArea(expand), kNoErr);
    // Reuses area, which still holds the standard page area from above, so the 48.0 checked next
    // has to come from this call.
    ASSERT_EQ(expand->drawSourceAreaForExpansion(str("3").get(), area), kNoErr);
    EXPECT_EQ(area.left, 48.0);

    auto custom = table->paperSizeTableSettingForKey(str("-1").get());
    ASSERT_TRUE(custom);
    ASSERT_EQ(custom->raveloGroupID(group), kNoErr);
    // The common record supplied group 1 for A4 above, so a 0 shows that the custom size does not
    // take the common value.
    EXPECT_EQ(group, 0);

    // A key the model table lacks still yields a record once the table is loaded, made of the
    // common keys alone. This differs from a failed load, where the lookup returns nothing.
    auto unknown = table->paperSizeTableSettingForKey(str("999").get());
    ASSERT_TRUE(unknown);
    EXPECT_EQ(keysOf(unknown->paperSizeTableInfo()), keysOf(table->paperSizeCommonInfo()));
}

TEST_F(PaperSizeTableTest, CommonTableIsChosenByExactBaseResolution) {
    writeCommonTables();
    // The entry is empty so that it cannot hide the common Which value in the merged record.
    writePaperData("<dict><key>4</key><dict/></dict>");
    // Integer and real both match when the value is exact, as 300.0 does. A value in between is
    // neither rounded nor truncated: 600.5 cut to 600 would pick PaperDataCommon600, but the plain
    // table is expected. A missing BaseResolution falls back to the plain table too.
    const std::pair<const char*, const char*> cases[] = {
        {"<key>BaseResolution</key><integer>600</integer>", "PaperDataCommon600"},
        {"<key>BaseResolution</key><real>300.0</real>", "PaperDataCommon300"},
        {"<key>BaseResolution</key><integer>360</integer>", "PaperDataCommon"},
        {"<key>BaseResolution</key><integer>720</integer>", "PaperDataCommon"},
        {"<key>BaseResolution</key><real>600.5</real>", "PaperDataCommon"},
        {"", "PaperDataCommon"},
    };
    for (const auto& [driverInfo, expected] : cases) {
        SCOPED_TRACE(driverInfo);
        writePrinterInfo(driverInfo);
        loadPrinterInfo();
        auto table = loadedTable();
        EXPECT_EQ(cf::utf8(cf::get<CFStringRef>(table->paperSizeCommonInfo(), str("Which").get())), expected);
        // Checks the choice a second time through a merged record, since paperSizeCommonInfo alone
        // would not show that records are built from the same table.
        auto record = table->paperSizeTableSettingForKey(str("4").get());
        EXPECT_EQ(cf::utf8(cf::get<CFStringRef>(record->paperSizeTableInfo(), str("Which").get())), expected);
    }
}

TEST_F(PaperSizeTableTest, LoadFailsWithoutModelTableOrPrinterInformation) {
    writeCommonTables();
    writePrinterInfo("");
    writePaperData("<dict/>");
    // PrinterInfo.xml is on disk, but loadPrinterInfo has not run, so the manager still returns
    // null. Both tables exist at this point, which leaves the manager as the cause of the failure.
    auto withoutPrinterInfo = loadedTable(kParamErr);
    EXPECT_FALSE(withoutPrinterInfo->paperSizeCommonInfo());

    // Supplies what the first case lacked before the model table is removed, so each failure has
    // one cause.
    loadPrinterInfo();
    remove(std::string(kModelFolder) + "/PaperData.xml");
    auto withoutPaperData = loadedTable(kParamErr);
    EXPECT_FALSE(withoutPaperData->paperSizeTableData());
    EXPECT_FALSE(withoutPaperData->paperSizeTableSettingForKey(str("4").get()));

    writePaperData("<dict/>");
    // Built by hand because loadedTable always passes kBundle. The model table is back and the
    // printer information is loaded, so the bundle name is what differs here.
    auto unsafe = cf::make<CKAVULCPaperSizeTable>();
    unsafe->setupDataWithDataManager(&dataManager_);
    EXPECT_EQ(unsafe->loadPaperSizeTable(str("..").get(), driverBase().get()), kParamErr);
}

TEST_F(PaperSizeTableTest, MissingCommonTableLeavesTheModelEntryAlone) {
    writePrinterInfo("");
    loadPrinterInfo();
    writePaperData("<dict><key>4</key><dict><key>PaperIntoReverse</key><integer>1</integer></dict></dict>");
    auto table = loadedTable();
    // No common table was written, yet loadedTable expected kNoErr: the common part is optional,
    // unlike the model table.
    EXPECT_FALSE(table->paperSizeCommonInfo());
    auto record = table->paperSizeTableSettingForKey(str("4").get());
    EXPECT_EQ(keysOf(record->paperSizeTableInfo()), (std::set<std::string>{"PaperIntoReverse"}));
    std::uint64_t reverse = 0;
    ASSERT_EQ(record->paperIntoReverse(reverse), kNoErr);
    EXPECT_EQ(reverse, 1u);
}

// An unsigned mask: values above the signed range keep every bit.
TEST_F(PaperSizeTableTest, PaperIntoReverseIsAnUnsigned64BitMask) {
    writePrinterInfo("");
    loadPrinterInfo();
    // The first value is 2^63 + 1, so both the top and the lowest bit must survive, and a
    // conversion through a double would lose the lowest. The second is 2^64 - 1, with all bits
    // set. The last shows that a decimal string is accepted as well as an integer.
    const struct {
        const char* value;
        std::uint64_t mask;
    } cases[] = {
        {"<integer>9223372036854775809</integer>", 0x8000000000000001u},
        {"<integer>18446744073709551615</integer>", 0xFFFFFFFFFFFFFFFFu},
        {"<integer>5</integer>", 5u},
        {"<string>9223372036854775808</string>", 0x8000000000000000u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        auto record = recordOf(std::string("<key>PaperIntoReverse</key>") + c.value);
        ASSERT_TRUE(record);
        std::uint64_t reverse = 0;
        ASSERT_EQ(record->paperIntoReverse(reverse), kNoErr);
        EXPECT_EQ(reverse, c.mask);
    }
}

TEST_F(PaperSizeTableTest, WrongKindsOfTableOrEntryReadAsAbsent) {
    writeCommonTables();
    writePrinterInfo("");
    loadPrinterInfo();
    writePaperData("<array><dict/></array>");
    // The load itself succeeds with an array at the top level; only the lookup comes back empty.
    // Key 0 is not taken as an index to the array's one dictionary.
    EXPECT_FALSE(loadedTable()->paperSizeTableSettingForKey(str("0").get()));

    writePaperData("<dict><key>A4</key><string>not a record</string></dict>");
    auto record = loadedTable()->paperSizeTableSettingForKey(str("A4").get());
    ASSERT_TRUE(record);
    // The string entry adds nothing, so the record holds exactly the common table's two keys.
    EXPECT_EQ(keysOf(record->paperSizeTableInfo()), (std::set<std::string>{"Which", "RV_GROUP_ID"}));
}

TEST_F(PaperSizeTableTest, RectanglesAndSizesNeedExactCountsOfNumbers) {
    writePrinterInfo("");
    loadPrinterInfo();
    // Each bad entry breaks one rule: five numbers, three numbers, text that is no number, a
    // dictionary in place of an array, and a size with one number. No common table is written in
    // this test, so nothing else could fill in for them.
    auto record = recordOf(
        "<key>StandardPageArea</key><array><real>1.25</real><integer>2</integer><string>3.5</string><real>4</real></"
        "array>"
        "<key>ConsumerSheetBorderlessPrintingArea</key><array><real>1</real><real>2</real><real>3</real>"
        "<real>4</real><real>5</real></array>"
        "<key>ConsumerRollBorderlessPrintingArea</key><array><real>1</real><real>2</real><real>3</real></array>"
        "<key>LFPSheetBorderlessPrintingArea</key><array><real>1</real><string>two</string><real>3</real>"
        "<real>4</real></array>"
        "<key>LFPRollBorderlessPrintingArea</key><dict/>"
        "<key>PhysicalPaperSize</key><array><real>595.2756</real><real>841.8898</real></array>"
        "<key>RaveloNULLRaterSize</key><array><real>1</real></array>"
        "<key>RV_GROUP_ID</key><string>not a number</string>");
    ASSERT_TRUE(record);
    PMRect rect{};
    ASSERT_EQ(record->standardPageArea(rect), kNoErr);
    // The array order is top, left, bottom, right, as the four distinct values 1.25, 2, 3.5 and 4
    // show.
    EXPECT_EQ(rect.top, 1.25);
    EXPECT_EQ(rect.left, 2.0);
    EXPECT_EQ(rect.bottom, 3.5) << "a string holding a number counts";
    EXPECT_EQ(rect.right, 4.0);

    // A recognisable value, so that a partial write shows up. The array with a word in second
    // place would otherwise let its leading 1 through unnoticed.
    const PMRect untouched{9, 9, 9, 9};
    using Accessor = OSStatus (CKAVULCPaperSizeParameter::*)(PMRect&) const;
    // The last accessor in the list has no key in the record at all, so absent and malformed
    // entries are held to the same result.
    for (Accessor failing : {&CKAVULCPaperSizeParameter::consumerSheetBorderlessPrintingArea,
                             &CKAVULCPaperSizeParameter::consumerRollBorderlessPrintingArea,
                             &CKAVULCPaperSizeParameter::lfpSheetBorderlessPrintingArea,
                             &CKAVULCPaperSizeParameter::lfpRollBorderlessPrintingArea,
                             &CKAVULCPaperSizeParameter::lfpSheet4SideBorderlessPrintingArea}) {
        // Reset in each round, so a write by one accessor is not blamed on the next.
        rect = untouched;
        EXPECT_EQ((record.get()->*failing)(rect), kParamErr);
        EXPECT_EQ(rect.top, 9.0);
        EXPECT_EQ(rect.right, 9.0);
    }

    CGSize size{};
    ASSERT_EQ(record->physicalPaperSize(size), kNoErr);
    EXPECT_EQ(size.width, static_cast<double>(595.2756f));
    EXPECT_NE(size.width, 595.2756) << "narrowed to single precision";
    EXPECT_EQ(size.height, static_cast<double>(841.8898f));
    size = CGSize{7, 7};
    EXPECT_EQ(record->raveloNULLRaterSize(size), kParamErr);
    EXPECT_EQ(size.width, 7.0);
    std::int64_t group = 5;
    EXPECT_EQ(record->raveloGroupID(group), kParamErr);
    EXPECT_EQ(group, 5);
    std::uint64_t reverse = 6;
    // PaperIntoReverse is absent from this record, whereas RV_GROUP_ID above is present but not
    // numeric; both give kParamErr.
    EXPECT_EQ(record->paperIntoReverse(reverse), kParamErr);
    EXPECT_EQ(reverse, 6u);
}

TEST_F(PaperSizeTableTest, DrawSourceAreasByExpansionAmount) {
    writePrinterInfo("");
    loadPrinterInfo();
    auto record = recordOf(
        "<key>ConsumerSheetBorderlessAutoExpandDrawSourceArea</key><dict><key>3</key>"
        "<array><real>1</real><real>2</real><real>3</real><real>4</real></array></dict>"
        "<key>LFPRollBorderlessAutoExpandDrawSourceArea</key><dict/>"
        "<key>LFPSheetBorderlessAutoExpandDrawSourceArea</key><string>wrong kind</string>"
        "<key>ConsumerRollBorderlessAutoExpandDrawSourceArea</key><dict>"
        "<key>1</key><array><real>10</real><real>20</real><real>30</real><real>40</real></array>"
        "<key>0</key><array><real>0</real></array></dict>");
    CKAVULCPaperSizeParameter::DrawSourceArea areas;
    ASSERT_EQ(record->consumerSheetBorderlessAutoExpandDrawSourceArea(areas), kNoErr);
    PMRect rect{};
    ASSERT_EQ(areas->drawSourceAreaForExpansion(str("3").get(), rect), kNoErr);
    EXPECT_EQ(rect.bottom, 3.0);
    rect = PMRect{};
    // Without an amount the lookup does not fail but takes the first entry, here the only one,
    // stored under 3.
    ASSERT_EQ(areas->drawSourceAreaForExpansion(nullptr, rect), kNoErr);
    EXPECT_EQ(rect.right, 4.0);
    rect = PMRect{8, 8, 8, 8};
    // An amount that is given but not listed fails; it does not fall back to the first entry as a
    // null amount does.
    EXPECT_EQ(areas->drawSourceAreaForExpansion(str("5").get(), rect), kParamErr);
    EXPECT_EQ(rect.top, 8.0);

    ASSERT_EQ(record->consumerRollBorderlessAutoExpandDrawSourceArea(areas), kNoErr);
    // Key 1 stands before key 0 in the file. Taking the lowest key instead would reach the array
    // with one number and fail, so the 10.0 shows that file order decides.
    ASSERT_EQ(areas->drawSourceAreaForExpansion(nullptr, rect), kNoErr);
    EXPECT_EQ(rect.top, 10.0) << "without an amount the first entry in file order";
    // The key exists, but its array has one number where a rectangle needs four.
    EXPECT_EQ(areas->drawSourceAreaForExpansion(str("0").get(), rect), kParamErr);

    ASSERT_EQ(record->lfpRollBorderlessAutoExpandDrawSourceArea(areas), kNoErr);
    EXPECT_EQ(areas->drawSourceAreaForExpansion(nullptr, rect), kParamErr) << "empty dictionary";
    // The accessor succeeds for any value stored under its key, even a string; the wrong kind is
    // noticed only when a rectangle is looked up.
    ASSERT_EQ(record->lfpSheetBorderlessAutoExpandDrawSourceArea(areas), kNoErr) << "wrapped unchecked";
    EXPECT_EQ(areas->drawSourceAreaForExpansion(nullptr, rect), kParamErr);
    // Drops the wrapper from the previous call, so the final check can show that a failing
    // accessor stores nothing.
    areas = nullptr;
    EXPECT_EQ(record->lfpSheet4SideBorderlessAutoExpandDrawSourceArea(areas), kParamErr);
    EXPECT_FALSE(areas);
}

}  // namespace
