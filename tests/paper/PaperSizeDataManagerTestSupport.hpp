// PaperSizeDataManagerTestSupport.hpp - a recording double of the paper size
// data manager's face of its data manager, its ranges, and a fixture that
// opens inline PPD and plug-in texts under a root holding the library's
// bundle and the sample tree.
#pragma once

#include "tests/tables/TablesTestSupport.hpp"

#include "paper/CKAVULCOutputCustomPapers.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "paper/CKAVULCPaperSizeDataManagerOwner.hpp"
#include "paper/CKAVULCPaperSizeTable.hpp"
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCPrinterInfo.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace papertest {

using tablestest::str;

inline std::string text(CFStringRef s) { return s ? cf::utf8(s) : std::string("<none>"); }
inline std::string text(const cf::Ref<CFStringRef>& s) { return text(s.get()); }

inline std::vector<std::string> strings(CFArrayRef array) {
    std::vector<std::string> out;
    for (CFTypeRef item : cf::items(array)) out.push_back(text(cf::as<CFStringRef>(item)));
    return out;
}

// Each string made by str lives only until the end of its statement, so the array has to hold its
// own reference to it.
inline cf::Ref<CFMutableArrayRef> array(const std::vector<std::string>& items) {
    auto out = cf::mutableArray();
    for (const auto& item : items) CFArrayAppendValue(out.get(), str(item).get());
    return out;
}

// The values run top, left, bottom, right, the field order of PMRect. The tolerance absorbs
// rounding from unit conversion; the checks are EXPECTs, so one bad edge does not hide the others.
inline void expectRect(const PMRect& r, double top, double left, double bottom, double right) {
    EXPECT_NEAR(r.top, top, 1e-9);
    EXPECT_NEAR(r.left, left, 1e-9);
    EXPECT_NEAR(r.bottom, bottom, 1e-9);
    EXPECT_NEAR(r.right, right, 1e-9);
}

// One keyword's three lists reduced to the two the paper layer sees.
class FakeRange : public CKAVULCPaperSourceDataRange {
public:
    FakeRange() = default;
    // The two lists are built apart and nothing checks that the selectable choices are among all
    // of them, so a test can set up a range where they disagree.
    FakeRange(const std::vector<std::string>& all, const std::vector<std::string>& selectable)
        : all_(array(all)), selectable_(array(selectable)) {}
    CFArrayRef allDataRange() const override { return all_.get(); }
    CFArrayRef dataRange() const override { return selectable_.get(); }
    // Availability is judged by the full list and isCanSetDataValue by the selectable one. A
    // choice taken out with removeDataRangeValue therefore stays available but can no longer be
    // set.
    bool isAvailableDataValue(CFStringRef choice) const override {
        return cf::containsString(all_.get(), choice);
    }
    bool isCanSetDataValue(CFStringRef choice) const override {
        return cf::containsString(selectable_.get(), choice);
    }
    OSStatus removeDataRangeValue(CFStringRef choice) override { return removeFrom(selectable_.get(), choice); }
    // The shifts answer success and leave the order alone, so a test on this range cannot observe
    // a move to the top.
    OSStatus shiftDataRangeValueToTopIndex(CFStringRef) override { return kNoErr; }
    OSStatus shiftDataRangeValuesToTopIndex(CFArrayRef) override { return kNoErr; }
    // A choice outside the full list is skipped and still answers kNoErr. To offer a new choice,
    // call addToAllDataRange first and then this.
    OSStatus addDataRange(CFStringRef choice) override {
        if (isAvailableDataValue(choice)) CFArrayAppendValue(selectable_.get(), choice);
        return kNoErr;
    }
    OSStatus addToAllDataRange(CFStringRef choice) override {
        CFArrayAppendValue(all_.get(), choice);
        return kNoErr;
    }
    OSStatus removeFromAllDataRange(CFStringRef choice) override { return removeFrom(all_.get(), choice); }

private:
    static OSStatus removeFrom(CFMutableArrayRef list, CFStringRef choice) {
        // Walking from the end keeps the indices still to be visited valid after a removal, and
        // takes out duplicates too. With {"a", "b", "b"} and "b", index 2 goes and then index 1; a
        // forward walk would skip the second "b". An absent choice is no error.
        for (CFIndex i = cf::count(list) - 1; i >= 0; --i) {
            if (cf::equal(cf::at<CFStringRef>(list, i), choice)) CFArrayRemoveValueAtIndex(list, i);
        }
        return kNoErr;
    }
    cf::Ref<CFMutableArrayRef> all_ = cf::mutableArray();
    cf::Ref<CFMutableArrayRef> selectable_ = cf::mutableArray();
};

// The data manager as the paper model sees it: a value store, ranges,
// paper source attributes and recorded engine calls.
class FakeOwner : public CKAVULCPaperSizeDataManagerOwner {
public:
    // A computed value hides the stored one for the same keyword. With computed "B" and stored "A"
    // this answers "B" while storedDataValueForKeyword still answers "A", so a test can tell which
    // of the two the code under test asked for.
    cf::Ref<CFStringRef> dataValueForKeyword(CFStringRef keyword) const override {
        auto found = computed.find(cf::utf8(keyword));
        if (found != computed.end()) return str(found->second);
        return storedDataValueForKeyword(keyword);
    }
    // A keyword that was never stored gives null, not an empty string.
    cf::Ref<CFStringRef> storedDataValueForKeyword(CFStringRef keyword) const override {
        auto found = values.find(cf::utf8(keyword));
        return found == values.end() ? nullptr : str(found->second);
    }
    OSStatus setStoredDataValue(CFStringRef choice, CFStringRef keyword) override {
        // A null choice is refused before anything is logged or stored, so the log holds accepted
        // stores only. Unlike setDataValue, a store never calls back into the paper.
        if (!choice) return kParamErr;
        log.push_back("store " + cf::utf8(keyword) + "=" + cf::utf8(choice));
        values[cf::utf8(keyword)] = cf::utf8(choice);
        return kNoErr;
    }
    cf::Ref<CFArrayRef> allDataRangeForKeyword(CFStringRef keyword) const override {
        auto* range = nsDataRangeForKeyword(keyword);
        return range ? cf::retain(range->allDataRange()) : nullptr;
    }
    // The interface hands out a mutable range from a const method, hence the cast. Map entries do
    // not move when others are added, so the pointer stays good until its own entry is erased.
    CKAVULCPaperSourceDataRange* nsDataRangeForKeyword(CFStringRef keyword) const override {
        auto found = ranges.find(cf::utf8(keyword));
        return found == ranges.end() ? nullptr : const_cast<FakeRange*>(&found->second);
    }
    CKAVULCPPDFileType* ppdFileType() const override { return ppd.get(); }
    CKAVULCAttributeDataType* machinePluginType() const override { return plugin.get(); }
    CKAVULCPPDOptionManager* ppdOptionManager() const override { return ppd ? ppd->ppdOptionManager() : nullptr; }
    CKAVULCPaperSizeTable* paperSizeTable() const override { return table; }
    CKAVULCPrinterInfo* printerInfo() const override { return printer; }
    std::int32_t clientInfo() const override { return client; }
    std::optional<CKAVULCPaperSourceAttributes> paperSourceAttributes(CFStringRef id) const override {
        // Three answers are kept apart: no value at all when there is no paper source manager,
        // default attributes for an id that is not in the map, and the recorded attributes
        // otherwise.
        if (!hasPaperSourceManager) return std::nullopt;
        auto found = sources.find(cf::utf8(id));
        return found == sources.end() ? CKAVULCPaperSourceAttributes{} : found->second;
    }
    cf::Ref<CFArrayRef> sortPaperSourcesWithCustomPriority(CFArrayRef list) const override {
        return sortedBy(list, [](const CKAVULCPaperSourceAttributes& a) { return a.paperSourcePriority; });
    }
    cf::Ref<CFArrayRef> sortPaperSourcesWithExpansionType(CFArrayRef list) const override {
        return sortedBy(list, [](const CKAVULCPaperSourceAttributes& a) { return a.expansionType; });
    }
    // A "PageSize" other than "Custom" lays the paper out anew, as the
    // engine's set-value does.
    OSStatus setDataValue(CFStringRef choice, CFStringRef keyword) override {
        // The log uses "set" here and "store" in setStoredDataValue, so a test can see which way a
        // value was written.
        log.push_back("set " + cf::utf8(keyword) + "=" + cf::utf8(choice));
        // The value is stored before the paper is laid out, so anything the layout reads back
        // through this owner already sees the new choice.
        values[cf::utf8(keyword)] = cf::utf8(choice);
        // The paper pointer is null until the fixture's setUp has finished its set-up call, so a
        // "PageSize" set during that call is recorded but lays nothing out.
        if (paper && cf::utf8(keyword) == "PageSize" && cf::utf8(choice) != "Custom") {
            return paper->setPaperAndPageRectForPageSize(choice);
        }
        return kNoErr;
    }
    OSStatus initializeDataValuesAndDataRanges() override {
        log.push_back("initialize");
        // A test sets this status to make the initialisation fail. The call itself changes no
        // value and no range.
        return initializeStatus;
    }
    OSStatus updateZoomPercentageWithBeforePaper(const PMRect&, const PMRect&) override {
        log.push_back("zoom");
        return kNoErr;
    }
    OSStatus dataSpecRangeForKey(CFStringRef key, CFStringRef, CFStringRef, cf::Ref<CFArrayRef>* out) override {
        // Candidates, once given, answer for whatever key is asked, and an empty list counts as
        // given. Without them the key's full range is the answer, which is null when the key has
        // no range.
        if (candidates) *out = array(*candidates);
        else *out = allDataRangeForKeyword(key);
        return kNoErr;
    }
    OSStatus customPaperInfoDictionary(cf::Ref<CFDictionaryRef>* out) override {
        // On failure the out parameter is left untouched. With the default status and no
        // dictionary set, the call succeeds and hands back null, so both situations can be tested.
        if (customPapersStatus != kNoErr) return customPapersStatus;
        *out = customPapers;
        return kNoErr;
    }
    OSStatus setupOutputCustomPapers(CKAVULCPPDOptionManager* options) override {
        // The entry is logged before the real function runs, so the calls which that function
        // makes back into this owner appear after it in the log.
        log.push_back("outputCustomPapers");
        return output_custom_papers::setupOutputCustomPapers(*this, options, cache.get());
    }
    OSStatus setupOutputCustomPapersDataRangeManager() override {
        log.push_back("outputCustomPapersRange");
        // The range is null when the test has registered none under this keyword, and the option
        // manager is null when no PPD is open; both are passed on as they are.
        return output_custom_papers::setupOutputCustomPapersDataRange(
            nsDataRangeForKeyword(str("QARN_OPapInfo").get()), ppdOptionManager());
    }
    OSStatus setupOutputPaperDataValue(CFStringRef outputPaper) override {
        log.push_back("outputPaper " + text(outputPaper));
        return output_custom_papers::setupOutputPaperDataValue(*this, outputPaper, isUpdateOutputPaperSizeOnSetPaperSize,
                                                               paper);
    }
    OSStatus setupOutputPaperDataValueWithBeforeOutputPaper(CFStringRef before, CFStringRef name,
                                                            CFStringRef size) override {
        log.push_back("outputPaperBefore " + text(before));
        return output_custom_papers::setupOutputPaperDataValueWithBeforeOutputPaper(*this, before, name, size, paper);
    }

    std::map<std::string, std::string> values;
    std::map<std::string, std::string> computed;
    std::map<std::string, FakeRange> ranges;
    std::map<std::string, CKAVULCPaperSourceAttributes> sources;
    bool hasPaperSourceManager = true;
    // The PPD and the plug-in are owned here, while table, printer and paper are plain pointers
    // that whoever sets them must keep alive as long as this owner uses them.
    cf::Ref<CKAVULCPPDFileType*> ppd;
    cf::Ref<CKAVULCMachinePluginType*> plugin;
    CKAVULCPaperSizeTable* table = nullptr;
    CKAVULCPrinterInfo* printer = nullptr;
    // The same client number as the fixture gives to the PPD files it opens; change them together.
    std::int32_t client = 1;
    std::optional<std::vector<std::string>> candidates;
    cf::Ref<CFDictionaryRef> customPapers;
    OSStatus customPapersStatus = kNoErr;
    OSStatus initializeStatus = kNoErr;
    bool isUpdateOutputPaperSizeOnSetPaperSize = false;
    // Set by the fixture's setUp and not owned. The test must hold on to the manager that setUp
    // returns, or a later "PageSize" set would call into a released object.
    CKAVULCPaperSizeDataManager* paper = nullptr;
    // The fixture hands this same cache to each PPD and plug-in it opens, and
    // setupOutputCustomPapers uses it too, so they all work on one cache.
    cf::Ref<CKAVULCAttributeAnalyzeManager*> cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    std::vector<std::string> log;

private:
    // Sorts ascending by the number that key takes from a source's attributes, and equal numbers
    // keep their order: priorities a=2, b=1, c=2 give b, a, c. The optional is dereferenced
    // unchecked, so hasPaperSourceManager must be true whenever two sources are compared.
    template <class Key>
    cf::Ref<CFArrayRef> sortedBy(CFArrayRef list, Key key) const {
        std::vector<std::string> items = strings(list);
        std::stable_sort(items.begin(), items.end(), [&](const std::string& a, const std::string& b) {
            return key(*paperSourceAttributes(str(a).get())) < key(*paperSourceAttributes(str(b).get()));
        });
        return array(items);
    }
};

// The printer information the paper size table needs.
class TableOwner : public CKAVULCPaperSizeTableDataManager {
public:
    CKAVULCPrinterInfo* printerInfo() const override { return info; }
    // Null until loadSampleTables sets it, which has to happen before the table is loaded.
    CKAVULCPrinterInfo* info = nullptr;
};

// The header lines are fixed and the body follows directly, so a body has to start on a line of
// its own and end its own lines.
inline std::string ppdText(const std::string& body) {
    return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
           "*LanguageEncoding: UTF-8\n*PCFileName: \"TEST.PPD\"\n*Manufacturer: \"Zanvo\"\n"
           "*Product: \"(Zanvo Test 1)\"\n*ModelName: \"Zanvo Test 1\"\n*ShortNickName: \"Zanvo Test 1\"\n"
           "*NickName: \"Zanvo Test 1\"\n*PSVersion: \"(3010.000) 0\"\n" +
           body;
}

// A page size with its three lines: width, length and the imageable area.
inline std::string pageSize(const std::string& name, double width, double length, double left, double bottom,
                            double right, double top) {
    auto n = [](double v) {
        std::string s = std::to_string(v);
        // std::to_string writes six decimals and the point stops the stripping, so zeros of the
        // whole part survive: 612 goes from "612.000000" to "612." and then "612", 595.5 ends as
        // "595.5", and 0 as "0".
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    // The imageable area is written left, bottom, right, top, measured from the lower left corner
    // of the sheet, while PMRect runs top, left, bottom, right from above.
    return "*PageSize " + name + ": \"\"\n*ImageableArea " + name + ": \"" + n(left) + " " + n(bottom) + " " +
           n(right) + " " + n(top) + "\"\n*PaperDimension " + name + ": \"" + n(width) + " " + n(length) + "\"\n";
}

// Takes the joined results of pageSize, which end in a line break, so the closing line starts
// cleanly. The default is not checked against the sizes, so a test can name one that is missing.
inline std::string pageSizeOption(const std::string& defaultSize, const std::string& sizes) {
    return "*OpenUI *PageSize: PickOne\n*DefaultPageSize: " + defaultSize + "\n" + sizes + "*CloseUI: *PageSize\n";
}

// A test opens its PPD and plug-in, fills the owner's values and ranges, loads the tables if it
// needs them, and calls setUp last, because setting up the manager already reads from the owner.
class PaperFixture : public tablestest::TablesTest {
protected:
    // The tree is copied before any test body runs, since the sample plug-in and the sample tables
    // are read from the copy.
    PaperFixture() { copySampleTree(); }

    cf::Ref<CKAVULCPPDFileType*> openPPD(const std::string& body) {
        // Each call writes the same file name, so a second call in one test replaces the text of
        // the first.
        const std::string file = write("test.ppd", ppdText(body));
        CKAVULCPPDFileTypeContext context;
        context.clientInfo = 1;
        context.attributeAnalyzeManager = owner.cache;
        return CKAVULCPPDFileType::initWithPPDFilePath(str(file).get(), context);
    }
    // Reads the PPD straight from the source folder and not from the copied tree, so changes a
    // test makes to its copy have no effect here.
    cf::Ref<CKAVULCPPDFileType*> openSamplePPD() {
        CKAVULCPPDFileTypeContext context;
        context.clientInfo = 1;
        context.attributeAnalyzeManager = owner.cache;
        return CKAVULCPPDFileType::initWithPPDFilePath(
            str(std::string(CDM_SOURCE_DIR) + "/sample/ppd/ZanvoPixelJet770.ppd").get(), context);
    }
    cf::Ref<CKAVULCMachinePluginType*> openPlugin(const std::string& lines) {
        const std::string file = write("PDEData.dat", "*% test plug-in\n" + lines);
        return CKAVULCMachinePluginType::initWithMachinePluginFilePath(str(file).get(), nullptr, owner.cache.get());
    }
    cf::Ref<CKAVULCMachinePluginType*> openSamplePlugin() {
        return CKAVULCMachinePluginType::initWithMachinePluginFilePath(
            str(path(std::string(tablestest::kModelFolder) + "/PDEData.dat")).get(), nullptr, owner.cache.get());
    }
    // The sample model's printer information and paper size table.
    void loadSampleTables() {
        // The printer information comes first because the table reaches it through tableOwner. A
        // failed ASSERT leaves only this function: the test goes on, with owner.printer and
        // owner.table still unset.
        printerInfo = cf::make<CKAVULCPrinterInfo>();
        ASSERT_EQ(printerInfo->loadPrinterInfo(str("PX770.bundle").get(), driverBase().get()), kNoErr);
        tableOwner.info = printerInfo.get();
        table = cf::make<CKAVULCPaperSizeTable>();
        table->setupDataWithDataManager(&tableOwner);
        ASSERT_EQ(table->loadPaperSizeTable(str("PX770.bundle").get(), driverBase().get()), kNoErr);
        owner.printer = printerInfo.get();
        owner.table = table.get();
    }
    // A paper size data manager set up on the owner; the owner's set-value
    // calls back into it.
    cf::Ref<CKAVULCPaperSizeDataManager*> setUp(OSStatus expected = kNoErr) {
        auto manager = CKAVULCPaperSizeDataManager::init();
        // An EXPECT and not an ASSERT, since a function that returns a value cannot use ASSERT.
        // The manager is therefore returned after a failed set-up too, which tests passing another
        // expected status rely on.
        EXPECT_EQ(manager->setupDataWithDataManager(&owner), expected);
        // Linked only after the set-up, so values the set-up sets through the owner do not lay out
        // a paper that is half built.
        owner.paper = manager.get();
        return manager;
    }

    // Members go in reverse order: the table is released first, then the printer information, then
    // tableOwner, so the table never outlives the data manager it was given.
    FakeOwner owner;
    TableOwner tableOwner;
    cf::Ref<CKAVULCPrinterInfo*> printerInfo;
    cf::Ref<CKAVULCPaperSizeTable*> table;
};

}  // namespace papertest
