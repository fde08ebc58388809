// BenchSampleTree.hpp - what the data manager benchmarks share: the sample's
// driver tree and the library's bundle under a temporary root (CDM_ROOT),
// optionally with lines added to the machine plug-in; a converter context,
// which needs no scheduler; and ties that do nothing and succeed.
#pragma once

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerSystemFace.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace bench_sample {

namespace fs = std::filesystem;

// Tells apart the temporary files and folders of one process.
inline int nextSerial() {
    static std::atomic<int> next{0};
    return next++;
}

// The tree for the object's life; pluginLines are appended to the sample's
// machine plug-in.
class SampleRoot {
    static constexpr char kBundleFolder[] = "Library/Printers/ZANVO/Pelmark2/Libraries/QARNDataManager.framework";

public:
    explicit SampleRoot(const std::string& pluginLines = {})
        : path_(fs::temp_directory_path() /
                ("cdm-bench-root-" + std::to_string(::getpid()) + "-" + std::to_string(nextSerial()))) {
        const fs::path source(CDM_SOURCE_DIR);
        fs::create_directories(path_);
        fs::copy(source / "sample/root", path_, fs::copy_options::recursive);
        const fs::path bundle = path_ / kBundleFolder;
        fs::create_directories(bundle);
        fs::copy(source / "bundle", bundle, fs::copy_options::recursive);
        if (!pluginLines.empty()) {
            std::ofstream(path_ / "Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/PDEData.dat",
                          std::ios::app | std::ios::binary)
                << "\n" << pluginLines << "\n";
        }
        ::setenv("CDM_ROOT", path_.c_str(), 1);
    }
    ~SampleRoot() {
        ::unsetenv("CDM_ROOT");
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    SampleRoot(const SampleRoot&) = delete;
    SampleRoot& operator=(const SampleRoot&) = delete;
    const fs::path& path() const { return path_; }
    // Where the library's bundle lies under the root.
    fs::path bundlePath() const { return path_ / kBundleFolder; }

private:
    fs::path path_;
};

// A context of a client kind; by default the converter's, which needs no
// printer and so no scheduler. The other kinds name a printer whose queue
// the caller makes known (PMSetQueueLookup).
class ClientContext final : public CKAVULCDataManagerSystemFace {
public:
    explicit ClientContext(std::int32_t clientInfo = 3, const char* printerID = nullptr) : clientInfo_(clientInfo) {
        if (printerID) printerID_ = cf::string(printerID);
    }
    CFStringRef printerID() const override { return printerID_.get(); }
    std::int32_t clientInfo() const override { return clientInfo_; }
    CFStringRef inkSet() const override { return nullptr; }
    CKAVULCAttributeAnalyzeManager* attributeAnalyzeManager() override { return cache_.get(); }
    // What a PPD source opened for this context is handed.
    CKAVULCPPDFileTypeContext ppdFileTypeContext() {
        CKAVULCPPDFileTypeContext ppdContext;
        ppdContext.printerID = cf::retain(printerID());
        ppdContext.clientInfo = clientInfo();
        ppdContext.attributeAnalyzeManager = cf::retain(attributeAnalyzeManager());
        return ppdContext;
    }

private:
    std::int32_t clientInfo_;
    cf::Ref<CFStringRef> printerID_;
    cf::Ref<CKAVULCAttributeAnalyzeManager*> cache_ = cf::make<CKAVULCAttributeAnalyzeManager>();
};
using ConverterContext = ClientContext;

// Ties that do nothing and succeed.
class QuietTies final : public CKAVULCDataManagerPaperModel,
                        public CKAVULCDataManagerLocalization,
                        public CKAVULCDataManagerUpdate,
                        public CKAVULCDataManagerDeviceMembers {
public:
    CKAVULCDataManagerServices services() { return {this, this, this, this}; }
    OSStatus makePaperSizeDataManager(CKAVULCDataManager&, cf::Ref<CKAVULCPaperSizeDataManager*>&) override {
        return kNoErr;
    }
    OSStatus setupOutputCustomPapers(CKAVULCDataManager&, CKAVULCPPDOptionManager*) override { return kNoErr; }
    OSStatus makeLocalizeManager(CKAVULCDataManager&, cf::Ref<CKAVULCLocalizeManager*>&) override { return kNoErr; }
    OSStatus setDataValue(CKAVULCDataManager&, CFStringRef, CFStringRef) override { return kNoErr; }
    OSStatus initializeDataValuesAndDataRanges(CKAVULCDataManager&) override { return kNoErr; }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager&) override { return kNoErr; }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager&, CFStringRef, CFStringRef) override { return kNoErr; }
    OSStatus makePaperSettingsDecisioner(CKAVULCDataManager&, cf::Ref<CKAVULCPaperSettingsDecisioner*>&) override {
        return kNoErr;
    }
    OSStatus makeRKFPreferenceManager(CKAVULCDataManager&, CKAVULCDataManagerSystemFace*,
                                      cf::Ref<CKAVULRKFPreferenceManager*>&) override {
        return kNoErr;
    }
    OSStatus makeUserMediaCoordinator(CKAVULCDataManager&, CFStringRef,
                                      cf::Ref<CKAVULCUserMediaCoordinator*>&) override {
        return kNoErr;
    }
    OSStatus makePrinterStatusDataManager(CKAVULCDataManager&, CFDictionaryRef,
                                          cf::Ref<CKAVULCPrinterStatusDataManager*>&) override {
        return kNoErr;
    }
};

// A converter's data manager on the sample PPD with `extra` lines appended
// (in a temporary file for the object's life) and pluginLines appended to
// the machine plug-in, the engine's own ties and the captions tie quiet.
struct SampleEngine {
    explicit SampleEngine(const std::string& extra = {}, const std::string& pluginLines = {})
        : root(pluginLines),
          path(fs::temp_directory_path() /
               ("cdm-bench-engine-" + std::to_string(::getpid()) + "-" + std::to_string(nextSerial()) + ".ppd")) {
        std::ifstream in(fs::path(CDM_SOURCE_DIR) / "sample/ppd/ZanvoPixelJet770.ppd", std::ios::binary);
        std::ofstream(path, std::ios::binary) << in.rdbuf() << "\n" << extra;
        CKAVULCPPDFileTypeContext ppdContext = context.ppdFileTypeContext();
        ppd = CKAVULCPPDFileType::initWithPPDFilePath(cf::string(path.string()).get(), ppdContext);
        dataManager = cf::make<CKAVULCDataManager>();
        CKAVULCDataManagerServices ties = CKAVULCDataManagerServices::production();
        ties.localization = quiet.services().localization;
        dataManager->setServices(ties);
        status = ppd ? dataManager->setPPDFileType(ppd.get(), &context) : kParamErr;
    }
    ~SampleEngine() { fs::remove(path); }
    SampleEngine(const SampleEngine&) = delete;
    SampleEngine& operator=(const SampleEngine&) = delete;

    SampleRoot root;
    ConverterContext context;
    QuietTies quiet;
    fs::path path;
    cf::Ref<CKAVULCPPDFileType*> ppd;
    cf::Ref<CKAVULCDataManager*> dataManager;
    OSStatus status = kParamErr;
};

}  // namespace bench_sample
