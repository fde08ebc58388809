// DataManagerTestSupport.hpp - what the data manager tests share: a copy of
// the sample driver tree and the library's bundle under a temporary root
// (CDM_ROOT), the sample PPD beside it so a test can write a variant, a
// system object of the test's choosing, the printing system's queue look-up
// answered here, and doubles of the data manager's ties.
#pragma once

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerSystemFace.hpp"
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"

#include "ppd/PPDTestSupport.hpp"
#include "resources/TestSupport.hpp"
#include "tests/harness/ScopedLanguages.hpp"

#include <PrintCore/PrintCore.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace dm_test {

using testsupport::ScopedEnvironment;
using testsupport::TemporaryFolder;

inline cf::Ref<CFStringRef> str(const std::string& s) { return cf::string(s); }
inline std::string text(CFStringRef s) { return s ? cf::utf8(s) : std::string("<none>"); }
inline std::string text(const cf::Ref<CFStringRef>& s) { return text(s.get()); }

// The queue the printing system knows in these tests.
constexpr char kQueueName[] = "PX770_Test";
constexpr char kModelFolder[] = "Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle";
constexpr char kCommandModule[] = "Library/Printers/ZANVO/Pelmark2/CmdData/PX770.cmdmodule";
constexpr char kSupportBundle[] = "Library/Printers/ZANVO/Pelmark2/SupportPrinters/PX770Support.bundle";
constexpr char kLibraryBundle[] = "Library/Printers/ZANVO/Pelmark2/Libraries/QARNDataManager.framework";

// The system object as the data manager sees it.
class TestSystem final : public CKAVULCDataManagerSystemFace {
public:
    explicit TestSystem(std::int32_t clientInfo, const char* printerID = kQueueName, const char* inkSet = nullptr)
        : clientInfo_(clientInfo), cache_(cf::make<CKAVULCAttributeAnalyzeManager>()) {
        if (printerID) printerID_ = cf::string(printerID);
        if (inkSet) inkSet_ = cf::string(inkSet);
    }
    CFStringRef printerID() const override { return printerID_.get(); }
    std::int32_t clientInfo() const override { return clientInfo_; }
    CFStringRef inkSet() const override { return inkSet_.get(); }
    CKAVULCAttributeAnalyzeManager* attributeAnalyzeManager() override { return cache_.get(); }

private:
    std::int32_t clientInfo_;
    cf::Ref<CFStringRef> printerID_;
    cf::Ref<CFStringRef> inkSet_;
    cf::Ref<CKAVULCAttributeAnalyzeManager*> cache_;
};

// Doubles of every tie: each answers the status a test gives it, makes no
// member and records the values it was asked to set.
class TestServices final : public CKAVULCDataManagerPaperModel,
                           public CKAVULCDataManagerLocalization,
                           public CKAVULCDataManagerUpdate,
                           public CKAVULCDataManagerDeviceMembers {
public:
    OSStatus paperSizeStatus = kNoErr;
    OSStatus initializeStatus = kNoErr;
    OSStatus deviceMemberStatus = kNoErr;
    std::vector<std::pair<std::string, std::string>> setValues;  // keyword, choice
    int outputCustomPaperCalls = 0;
    int initializeCalls = 0;

    CKAVULCDataManagerServices services() { return {this, this, this, this}; }

    OSStatus makePaperSizeDataManager(CKAVULCDataManager&, cf::Ref<CKAVULCPaperSizeDataManager*>&) override {
        return paperSizeStatus;
    }
    OSStatus setupOutputCustomPapers(CKAVULCDataManager&, CKAVULCPPDOptionManager*) override {
        ++outputCustomPaperCalls;
        return kParamErr;  // its status is never the merge's
    }
    OSStatus makeLocalizeManager(CKAVULCDataManager&, cf::Ref<CKAVULCLocalizeManager*>&) override { return kNoErr; }
    OSStatus setDataValue(CKAVULCDataManager&, CFStringRef choice, CFStringRef keyword) override {
        setValues.emplace_back(text(keyword), text(choice));
        return kParamErr;  // the set-up goes on whatever the setter says
    }
    OSStatus initializeDataValuesAndDataRanges(CKAVULCDataManager&) override {
        ++initializeCalls;
        return initializeStatus;
    }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager&) override { return kParamErr; }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager&, CFStringRef, CFStringRef) override { return kParamErr; }
    OSStatus makePaperSettingsDecisioner(CKAVULCDataManager&, cf::Ref<CKAVULCPaperSettingsDecisioner*>&) override {
        return deviceMemberStatus;
    }
    OSStatus makeRKFPreferenceManager(CKAVULCDataManager&, CKAVULCDataManagerSystemFace*,
                                      cf::Ref<CKAVULRKFPreferenceManager*>&) override {
        return deviceMemberStatus;
    }
    OSStatus makeUserMediaCoordinator(CKAVULCDataManager&, CFStringRef,
                                      cf::Ref<CKAVULCUserMediaCoordinator*>&) override {
        return deviceMemberStatus;
    }
    OSStatus makePrinterStatusDataManager(CKAVULCDataManager&, CFDictionaryRef,
                                          cf::Ref<CKAVULCPrinterStatusDataManager*>&) override {
        return deviceMemberStatus;
    }

    // The choices set for one keyword, in order.
    std::vector<std::string> valuesSetFor(const std::string& keyword) const {
        std::vector<std::string> out;
        for (const auto& [k, v] : setValues)
            if (k == keyword) out.push_back(v);
        return out;
    }
};

// Answers the test queue as a local printer, any other name as unknown.
inline Boolean lookUpTestQueue(const char* queueName, PMQueueFacts* facts, void*) {
    if (!queueName || std::strcmp(queueName, kQueueName) != 0) return false;
    if (facts) {
        *facts = PMQueueFacts{};
        std::strncpy(facts->queueName, kQueueName, sizeof facts->queueName - 1);
        std::strncpy(facts->name, kQueueName, sizeof facts->name - 1);
    }
    return true;
}

// The PPD at the path, opened as the context of the system face opens it.
inline cf::Ref<CKAVULCPPDFileType*> openPPDFor(const std::string& path, CKAVULCDataManagerSystemFace& system) {
    CKAVULCPPDFileTypeContext context;
    context.printerID = cf::retain(system.printerID());
    context.clientInfo = system.clientInfo();
    context.attributeAnalyzeManager = cf::retain(system.attributeAnalyzeManager());
    context.languageConverter = std::make_shared<ppdtest::FakeLanguageConverter>();
    return CKAVULCPPDFileType::initWithPPDFilePath(str(path).get(), context);
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample tree under a temporary root; the PPD at ppdPath().
class SampleTree : public ::testing::Test {
protected:
    SampleTree() : root_("CDM_ROOT", folder_.path()), metric_("CDM_METRIC", "1"), appKit_("CDM_APPKIT_VERSION", {}) {
        namespace fs = std::filesystem;
        const fs::path source(CDM_SOURCE_DIR);
        fs::copy(source / "sample/root", folder_.path(), fs::copy_options::recursive);
        fs::create_directories(folder_ / kLibraryBundle);
        fs::copy(source / "bundle", folder_ / kLibraryBundle, fs::copy_options::recursive);
        folder_.write("ZanvoPixelJet770.ppd", readText((source / "sample/ppd/ZanvoPixelJet770.ppd").string()));
        PMSetQueueLookup(&lookUpTestQueue, nullptr);
    }
    ~SampleTree() override { PMSetQueueLookup(nullptr, nullptr); }

    std::string ppdPath() const { return folder_ / "ZanvoPixelJet770.ppd"; }
    std::string path(const std::string& relative) const { return folder_ / relative; }
    void write(const std::string& relative, const std::string& contents) const { folder_.write(relative, contents); }
    void remove(const std::string& relative) const { std::filesystem::remove_all(folder_ / relative); }
    // Replaces every match of the pattern in a file of the tree.
    void edit(const std::string& relative, const std::string& pattern, const std::string& replacement) const {
        write(relative, std::regex_replace(readText(path(relative)), std::regex(pattern), replacement));
    }
    void editPPD(const std::string& pattern, const std::string& replacement) const {
        edit("ZanvoPixelJet770.ppd", pattern, replacement);
    }
    // Adds lines to the PPD (before its French part).
    void appendToPPD(const std::string& lines) const {
        const std::string marker = "*% French\n";
        std::string ppd = readText(ppdPath());
        ppd.insert(ppd.find(marker), lines + "\n");
        write("ZanvoPixelJet770.ppd", ppd);
    }
    void appendToPlugin(const std::string& lines) const {
        write(pluginFile(), readText(path(pluginFile())) + "\n" + lines + "\n");
    }
    static std::string pluginFile() { return std::string(kModelFolder) + "/PDEData.dat"; }
    // Takes the option block of the keyword out of a file of the tree (the
    // PPD or the plug-in); a file without it stays as it is.
    void removeOption(const std::string& relative, const std::string& keyword) const {
        std::string contents = readText(path(relative));
        const auto begin = contents.find("*OpenUI *" + keyword + "/");
        if (begin == std::string::npos) return;
        const std::string close = "*CloseUI: *" + keyword;
        const auto end = contents.find(close, begin);
        contents.erase(begin, end == std::string::npos ? std::string::npos : end + close.size() - begin);
        write(relative, contents);
    }

    // The PPD opened for the client kind and printer.
    cf::Ref<CKAVULCPPDFileType*> openPPD(TestSystem& system) const { return openPPDFor(ppdPath(), system); }

    // A data manager with the test's ties, set up on the tree's PPD; status
    // receives the set-up's status.
    cf::Ref<CKAVULCDataManager*> setUp(TestSystem& system, TestServices& services, OSStatus& status) const {
        auto ppd = openPPD(system);
        auto dataManager = cf::make<CKAVULCDataManager>();
        dataManager->setServices(services.services());
        status = ppd ? dataManager->setPPDFileType(ppd.get(), &system) : kParamErr;
        return dataManager;
    }

    TemporaryFolder folder_;
    ScopedEnvironment root_;
    ScopedEnvironment metric_;
    ScopedEnvironment appKit_;
    // The sample's PPD lists French and German: the tests read its English
    // texts whatever the caller's locale.
    cdmtest::ScopedLanguages languages_{"en"};
};

}  // namespace dm_test
