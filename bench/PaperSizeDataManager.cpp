// PaperSizeDataManager.cpp - the paper size data manager's costs that grow
// with the model: the OS paper name maps of a set-up and the custom-paper
// test over every page size (a generated PPD of 2,000 sizes, and the real
// PPD named by CDM_BENCH_PPD), the classification and preferred sources
// with 200 paper sources, and the output paper choices of 1,000 custom
// papers. Each should grow linearly (n log n for the sort).
#include "paper/CKAVULCOutputCustomPapers.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "paper/CKAVULCPaperSizeTable.hpp"
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "ppd/CKAVULCPPDPageSizeManager.hpp"
#include "resources/CKAVULCPrinterInfo.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The returned reference owns the string, so the pointer from str(x).get() is good until the end
// of the statement that makes it. Don't keep that pointer in a variable.
cf::Ref<CFStringRef> str(const std::string& s) { return cf::string(s); }

// A root holding the library's bundle and the sample tree, as installed.
const fs::path& benchRoot() {
    // Runs on the first call only, so all the benchmarks in a process share one tree. The process
    // id in the folder name keeps concurrent runs apart, and overwrite_existing lets a folder left
    // under the same id be filled again.
    static const fs::path root = [] {
        fs::path folder = fs::temp_directory_path() / ("cdm-bench-paper-" + std::to_string(getpid()));
        fs::create_directories(folder);
        const fs::path source(CDM_SOURCE_DIR);
        fs::copy(source / "sample/root", folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The bundle goes inside the copied tree, at the framework's place below Library/Printers,
        // so one root serves both the printer files and the library's own resources.
        const fs::path bundle = folder / "Library/Printers/ZANVO/Pelmark2/Libraries/QARNDataManager.framework";
        fs::create_directories(bundle);
        fs::copy(source / "bundle", bundle, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The last argument replaces a CDM_ROOT the caller had already set. Code that depends on
        // the variable must run after the first benchRoot() call, which is why open() starts with
        // one.
        setenv("CDM_ROOT", folder.c_str(), 1);
        return folder;
    }();
    // Removed when the program ends.
    static const struct Remover {
        // This object is constructed after root and so destroyed before it, which keeps the path
        // valid here. The error code overload is used because an exception leaving a destructor
        // would end the program.
        ~Remover() { std::error_code ignored; fs::remove_all(root, ignored); }
    } remover;
    return root;
}

// A PPD of `sizes` page sizes, every other one an OS name of the bundle's table.
std::string generatedPPD(int sizes) {
    std::string text =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: UTF-8\n*PCFileName: \"BIG.PPD\"\n*Manufacturer: \"Zanvo\"\n"
        "*Product: \"(Zanvo Bench 1)\"\n*ModelName: \"Zanvo Bench 1\"\n*NickName: \"Zanvo Bench 1\"\n"
        "*ShortNickName: \"Zanvo Bench 1\"\n*PSVersion: \"(3010.000) 0\"\n";
    // The default names the first generated size, S0, so the PPD is consistent only for at least
    // one size.
    text += "*OpenUI *PageSize: PickOne\n*DefaultPageSize: S0\n";
    const char* osNames[] = {"A4", "Letter", "A3", "A4.Borderless"};
    // The number appended, not "S" + string: g++ 12 warns falsely there at -O3 (-Wrestrict).
    auto name = [&](int s) {
        // Even numbers give plain names such as S0 and S2. Odd ones cycle through the four OS
        // names with a suffix: 1 gives A4.Bench1, 3 gives Letter.Bench3 and 7 gives
        // A4.Borderless.Bench7. The number at the end keeps every name distinct.
        std::string n = s % 2 ? std::string(osNames[(s / 2) % 4]) + ".Bench" : std::string(1, 'S');
        n += std::to_string(s);
        return n;
    };
    for (int s = 0; s < sizes; ++s) text += "*PageSize " + name(s) + ": \"\"\n";
    text += "*CloseUI: *PageSize\n";
    for (int s = 0; s < sizes; ++s) {
        // Widths repeat after 700 sizes but heights never do, so no two sizes are equal: size 1 is
        // 201 x 301 and size 701 is 201 x 1001. The imageable area below leaves 8 points on each
        // side, for size 1 from 8 8 to 193 293.
        const std::string w = std::to_string(200 + s % 700), h = std::to_string(300 + s);
        text += "*PaperDimension " + name(s) + ": \"" + w + " " + h + "\"\n";
        text += "*ImageableArea " + name(s) + ": \"8 8 " + std::to_string(192 + s % 700) + " " +
                std::to_string(292 + s) + "\"\n";
    }
    return text;
}

// The data manager as the paper model sees it, reduced to what the measured
// operations read.
class BenchOwner final : public CKAVULCPaperSizeDataManagerOwner {
public:
    cf::Ref<CFStringRef> dataValueForKeyword(CFStringRef keyword) const override {
        // Plain and stored values are the same here: both come from the values dictionary, with no
        // rule applied between them.
        return storedDataValueForKeyword(keyword);
    }
    cf::Ref<CFStringRef> storedDataValueForKeyword(CFStringRef keyword) const override {
        return cf::retain(cf::get<CFStringRef>(values.get(), keyword));
    }
    OSStatus setStoredDataValue(CFStringRef choice, CFStringRef keyword) override {
        CFDictionarySetValue(values.get(), keyword, choice);
        return kNoErr;
    }
    cf::Ref<CFArrayRef> allDataRangeForKeyword(CFStringRef keyword) const override {
        return cf::retain(cf::get<CFArrayRef>(ranges.get(), keyword));
    }
    CKAVULCPaperSourceDataRange* nsDataRangeForKeyword(CFStringRef) const override { return nullptr; }
    CKAVULCPPDFileType* ppdFileType() const override { return ppd.get(); }
    CKAVULCAttributeDataType* machinePluginType() const override { return plugin.get(); }
    CKAVULCPPDOptionManager* ppdOptionManager() const override { return ppd ? ppd->ppdOptionManager() : nullptr; }
    CKAVULCPaperSizeTable* paperSizeTable() const override { return table.get(); }
    CKAVULCPrinterInfo* printerInfo() const override { return printer.get(); }
    std::int32_t clientInfo() const override { return 1; }
    std::optional<CKAVULCPaperSourceAttributes> paperSourceAttributes(CFStringRef id) const override {
        CKAVULCPaperSourceAttributes a;
        // The attributes are computed from the number in the id, so no source table is needed. Id
        // 13 gives margin type 2, paper type 2, expansion type 1, bottom margin type 4 and
        // priority 6. The remainders repeat together only after 420 ids, so 200 consecutive
        // sources all differ. Text that is not a number counts as 0.
        const long n = std::strtol(cf::utf8(id).c_str(), nullptr, 10);
        a.marginType = 1 + n % 4, a.paperType = 1 + n % 2, a.expansionType = n % 3;
        a.bottomMarginType = 1 + n % 5, a.paperSourcePriority = n % 7;
        return a;
    }
    // Both sorts hand the list back in its given order, so the cost of sorting sources is not part
    // of any figure here.
    cf::Ref<CFArrayRef> sortPaperSourcesWithCustomPriority(CFArrayRef list) const override { return cf::retain(list); }
    cf::Ref<CFArrayRef> sortPaperSourcesWithExpansionType(CFArrayRef list) const override { return cf::retain(list); }
    OSStatus setDataValue(CFStringRef choice, CFStringRef keyword) override { return setStoredDataValue(choice, keyword); }
    // This and the other empty overrides report success without doing anything, so a set-up that
    // calls them carries on and their real work stays out of the times.
    OSStatus initializeDataValuesAndDataRanges() override { return kNoErr; }
    OSStatus updateZoomPercentageWithBeforePaper(const PMRect&, const PMRect&) override { return kNoErr; }
    OSStatus dataSpecRangeForKey(CFStringRef key, CFStringRef, CFStringRef, cf::Ref<CFArrayRef>* out) override {
        *out = allDataRangeForKeyword(key);
        // The two further arguments are ignored: the caller gets the whole stored range for the
        // key, not a narrowed one.
        return kNoErr;
    }
    OSStatus customPaperInfoDictionary(cf::Ref<CFDictionaryRef>* out) override {
        *out = customPapers;
        return kNoErr;
    }
    OSStatus setupOutputCustomPapers(CKAVULCPPDOptionManager* options) override {
        // Unlike its neighbours this forwards to the real implementation, with this object as the
        // owner, because it is the operation BM_OutputCustomPapers measures.
        return output_custom_papers::setupOutputCustomPapers(*this, options, cache.get());
    }
    OSStatus setupOutputCustomPapersDataRangeManager() override { return kNoErr; }
    OSStatus setupOutputPaperDataValue(CFStringRef) override { return kNoErr; }
    OSStatus setupOutputPaperDataValueWithBeforeOutputPaper(CFStringRef, CFStringRef, CFStringRef) override {
        return kNoErr;
    }

    // Must come before a paper size manager is set up on this owner, since it fills in the PPD,
    // the plug-in and the size range. A PPD that fails to open leaves ppd empty, which callers can
    // test.
    void open(const std::string& ppdPath) {
        benchRoot();
        CKAVULCPPDFileTypeContext context;
        context.attributeAnalyzeManager = cache;
        ppd = CKAVULCPPDFileType::initWithPPDFilePath(str(ppdPath).get(), context);
        const fs::path plugin_file = benchRoot() / "Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/PDEData.dat";
        plugin = CKAVULCMachinePluginType::initWithMachinePluginFilePath(str(plugin_file.string()).get(), nullptr,
                                                                        cache.get());
        auto sizes = cf::mutableArray();
        // Size ids offered as the QARN_Size range, whichever PPD is opened. Other keywords have no
        // range until a benchmark adds one to the dictionary.
        for (const char* id : {"1", "4", "5", "7", "104", "120", "-1"}) CFArrayAppendValue(sizes.get(), str(id).get());
        CFDictionarySetValue(ranges.get(), CFSTR("QARN_Size"), sizes.get());
    }

    // The fields are public so that a benchmark can fill in what its operation reads. Table,
    // printer and customPapers stay empty unless it does so.
    cf::Ref<CFMutableDictionaryRef> values = cf::mutableDictionary();
    cf::Ref<CFMutableDictionaryRef> ranges = cf::mutableDictionary();
    cf::Ref<CKAVULCPPDFileType*> ppd;
    cf::Ref<CKAVULCMachinePluginType*> plugin;
    cf::Ref<CKAVULCPaperSizeTable*> table;
    cf::Ref<CKAVULCPrinterInfo*> printer;
    cf::Ref<CFDictionaryRef> customPapers;
    // One analyze manager is shared by the PPD source, the machine plug-in and the output paper
    // set-up.
    cf::Ref<CKAVULCAttributeAnalyzeManager*> cache = cf::make<CKAVULCAttributeAnalyzeManager>();
};

// Gives the paper size table its printer info. The pointer is borrowed: BenchOwner::printer holds
// the reference, and info must be set before the table is set up with this object.
class TableOwner final : public CKAVULCPaperSizeTableDataManager {
public:
    CKAVULCPrinterInfo* printerInfo() const override { return info; }
    CKAVULCPrinterInfo* info = nullptr;
};

// The 2,000-size PPD is written once and reused by later benchmarks. The unnamed stream closes at
// the end of its statement, so the file is complete before its path is returned. Lying under
// benchRoot(), it is removed with that folder.
std::string generatedPPDPath() {
    static const std::string path = [] {
        const fs::path file = benchRoot() / "paper-sizes.ppd";
        std::ofstream(file) << generatedPPD(2000);
        return file.string();
    }();
    return path;
}

// The PPD is opened once, outside the timing. Each iteration then times a fresh manager's set-up
// together with one custom-paper test per page size.
void setUpAndTestEverySize(benchmark::State& state, const std::string& ppdPath) {
    BenchOwner owner;
    owner.open(ppdPath);
    if (!owner.ppd) {
        state.SkipWithError("the PPD does not open");
        return;
    }
    const auto& sizes = owner.ppd->ppdPageSizeManager()->ppdPageSizes();
    for (auto _ : state) {
        auto manager = CKAVULCPaperSizeDataManager::init();
        if (manager->setupDataWithDataManager(&owner) != kNoErr) {
            // After SkipWithError the loop has to be left at once, hence the return.
            state.SkipWithError("set-up failed");
            return;
        }
        int custom = 0;
        for (const auto& size : sizes) {
            const CKAVULCPaperSizeStandardization* pair = size->paperSize();
            if (!pair) continue;
            // A copy, so widening it leaves the PPD's own rectangle unchanged for the next
            // iteration.
            PMRect paper = pair->standardizedPaperRect();
            paper.right += 2;  // a near miss: one nearest-paper pass each
            custom += manager->isCustomPaper(paper, pair->standardizedPageRect(), size->name().get());
        }
        // Using the sum keeps the compiler from dropping the tests.
        benchmark::DoNotOptimize(custom);
    }
    state.counters["sizes"] = static_cast<double>(sizes.size());
}

// Times the set-up alone. Subtracting it from BM_SetUpAndCustomTestGenerated, which uses the same
// PPD, leaves roughly the cost of the custom-paper tests.
void BM_SetUpGenerated(benchmark::State& state) {
    BenchOwner owner;
    owner.open(generatedPPDPath());
    for (auto _ : state) {
        auto manager = CKAVULCPaperSizeDataManager::init();
        benchmark::DoNotOptimize(manager->setupDataWithDataManager(&owner));
    }
}
BENCHMARK(BM_SetUpGenerated)->Unit(benchmark::kMillisecond);

void BM_SetUpAndCustomTestGenerated(benchmark::State& state) { setUpAndTestEverySize(state, generatedPPDPath()); }
BENCHMARK(BM_SetUpAndCustomTestGenerated)->Unit(benchmark::kMillisecond);

void BM_SetUpAndCustomTestRealPPD(benchmark::State& state) {
    const char* path = std::getenv("CDM_BENCH_PPD");
    if (!path) {
        // Without the variable only this benchmark is marked as skipped; the others still run.
        state.SkipWithError("CDM_BENCH_PPD names no PPD");
        return;
    }
    setUpAndTestEverySize(state, path);
}
BENCHMARK(BM_SetUpAndCustomTestRealPPD)->Unit(benchmark::kMillisecond);

void BM_ClassificationAndPreferredSources(benchmark::State& state) {
    BenchOwner owner;
    owner.open((fs::path(CDM_SOURCE_DIR) / "sample/ppd/ZanvoPixelJet770.ppd").string());
    TableOwner tableOwner;
    owner.printer = cf::make<CKAVULCPrinterInfo>();
    // The path is given as installed, without the benchmark folder in front, whereas open() builds
    // the plug-in's full path itself.
    owner.printer->loadPrinterInfo(CFSTR("PX770.bundle"), CFSTR("/Library/Printers/ZANVO/Pelmark2"));
    tableOwner.info = owner.printer.get();
    owner.table = cf::make<CKAVULCPaperSizeTable>();
    owner.table->setupDataWithDataManager(&tableOwner);
    owner.table->loadPaperSizeTable(CFSTR("PX770.bundle"), CFSTR("/Library/Printers/ZANVO/Pelmark2"));
    auto sources = cf::mutableArray();
    for (int i = 0; i < 200; ++i) CFArrayAppendValue(sources.get(), str(std::to_string(i)).get());
    CFDictionarySetValue(owner.ranges.get(), CFSTR("QARN_PSrc"), sources.get());
    // The page size is stored as Custom before the set-up, and the rectangles follow after it: a
    // sheet 600 wide and 800 high with a margin of 10 on every side. All of this is outside the
    // loop, which times just the two queries.
    owner.setStoredDataValue(CFSTR("Custom"), CFSTR("PageSize"));
    auto manager = CKAVULCPaperSizeDataManager::init();
    manager->setupDataWithDataManager(&owner);
    manager->paperSize()->setPaperRect(PMRect{0, 0, 800, 600}, PMRect{10, 10, 790, 590});
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->availablePaperSizeType());
        auto preferred = manager->preferredPaperSources();
        benchmark::DoNotOptimize(preferred.get());
    }
}
BENCHMARK(BM_ClassificationAndPreferredSources)->Unit(benchmark::kMicrosecond);

void BM_OutputCustomPapers(benchmark::State& state) {
    BenchOwner owner;
    owner.open((fs::path(CDM_SOURCE_DIR) / "sample/ppd/ZanvoPixelJet770.ppd").string());
    auto papers = cf::mutableDictionary();
    for (int i = 0; i < state.range(0); ++i) {
        auto entry = cf::mutableDictionary();
        // Names built piece by piece: g++ 12 warns falsely at -O3 on a literal
        // + string (-Wrestrict, GCC bug 105651).
        std::string name = "Paper ";
        name += std::to_string(i);
        std::string key(1, 'P');
        // The multiplier shares no factor with 100000, so keys stay distinct for fewer than
        // 100,000 papers while not rising with i: paper 1 gets P7919 and paper 13 gets P2947.
        key += std::to_string((i * 7919) % 100000);
        CFDictionarySetValue(entry.get(), CFSTR("name"), str(name).get());
        CFDictionarySetValue(entry.get(), CFSTR("width"), cf::number(100.0 + i).get());
        CFDictionarySetValue(entry.get(), CFSTR("height"), cf::number(200.0 + i).get());
        CFDictionarySetValue(papers.get(), str(key).get(), entry.get());
    }
    owner.customPapers = papers;
    for (auto _ : state) benchmark::DoNotOptimize(owner.setupOutputCustomPapers(owner.ppdOptionManager()));
    // Complexity() in the registration needs this count. Having no argument, it lets the library
    // pick the curve that best fits the times for 250 and 1,000 papers.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OutputCustomPapers)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
