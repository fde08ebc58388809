// DataManagerReadersSupport.hpp - what the tests of the data manager's
// readers add to the data manager tests' sample tree: text edits of the
// tree's PPD and plug-in, a converter context's data manager, and doubles
// of the paper and device readings with which a test chooses what the paper
// model and the printer-reported members answer.
#pragma once

#include "DataManagerTestSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerReadings.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <initializer_list>
#include <map>
#include <string>

namespace readers_test {

using dm_test::readText;
using dm_test::str;
using dm_test::text;

// A paper of the given width and length whose page is the whole sheet.
inline cf::Ref<CKAVULCPaperSizeStandardization*> paperOf(double width, double length) {
    const PMRect rect{0, 0, length, width};
    return CKAVULCPaperSizeStandardization::initWithPaperRect(rect, rect);
}

// The paper model as a test chooses it; `status` nonzero fails every reading.
class PaperReadings final : public CKAVULCDataManagerPaperReadings {
public:
    OSStatus status = kNoErr;
    std::uint64_t paperSizeType = 0x1;
    cf::Ref<CKAVULCPaperSizeStandardization*> paper;
    cf::Ref<CKAVULCPaperSizeStandardization*> outputPaper;
    cf::Ref<CKAVULCPaperSizeStandardization*> virtualPaper;
    bool paperIsLong = false;
    bool outputPaperIsLong = false;
    std::int32_t kind = 0;
    std::map<std::string, std::string> osPaperNames;
    // Driver paper names by operating-system name; others come back as given.
    std::map<std::string, std::string> driverPaperNames;
    std::string defaultSource;
    std::map<std::string, cf::Ref<CKAVULCPaperSizeStandardization*>> ppdPapers;
    // What the last paper kind question was asked with.
    PMRect kindRect{};
    std::string kindSizeCode;

    OSStatus availablePaperSizeType(const CKAVULCDataManager&, std::uint64_t& type) override {
        type = paperSizeType;
        return status;
    }
    OSStatus paperSize(const CKAVULCDataManager&, cf::Ref<CKAVULCPaperSizeStandardization*>& out) override {
        out = paper;
        return status;
    }
    OSStatus outputPaperSize(const CKAVULCDataManager&, cf::Ref<CKAVULCPaperSizeStandardization*>& out) override {
        out = outputPaper;
        return status;
    }
    OSStatus virtualPaperRectFromBorderlessRetainPaper(const CKAVULCDataManager&,
                                                       cf::Ref<CKAVULCPaperSizeStandardization*>& out) override {
        out = virtualPaper;
        return status;
    }
    OSStatus isVerticallyLongPaper(const CKAVULCDataManager&, bool& isLong) override {
        isLong = paperIsLong;
        return status;
    }
    OSStatus isVerticallyLongOutputPaper(const CKAVULCDataManager&, bool& isLong) override {
        isLong = outputPaperIsLong;
        return status;
    }
    OSStatus paperKind(const CKAVULCDataManager&, const PMRect& rect, CFStringRef sizeCode,
                       std::int32_t& answer) override {
        kindRect = rect;
        kindSizeCode = text(sizeCode);
        answer = kind;
        return status;
    }
    OSStatus osPaperNameFromQARNPaperName(const CKAVULCDataManager&, CFStringRef name,
                                          cf::Ref<CFStringRef>& osName) override {
        auto found = osPaperNames.find(text(name));
        osName = found == osPaperNames.end() ? cf::retain(name) : str(found->second);
        return status;
    }
    OSStatus qarnPaperNameFromOSPaperName(const CKAVULCDataManager&, CFStringRef name,
                                          cf::Ref<CFStringRef>& driverName) override {
        auto found = driverPaperNames.find(text(name));
        driverName = found == driverPaperNames.end() ? cf::retain(name) : str(found->second);
        return status;
    }
    OSStatus defaultPaperSource(const CKAVULCDataManager&, cf::Ref<CFStringRef>& paperSource) override {
        paperSource = str(defaultSource);
        return status;
    }
    OSStatus ppdPageSizePaper(const CKAVULCDataManager&, CFStringRef name,
                              cf::Ref<CKAVULCPaperSizeStandardization*>& out) override {
        auto found = ppdPapers.find(text(name));
        out = found == ppdPapers.end() ? nullptr : found->second;
        return status;
    }
    OSStatus pageSizeFromOSPaperName(const CKAVULCDataManager&, CFStringRef, cf::Ref<CFStringRef>&) override {
        return kParamErr;
    }
};

// The members made from printer reports as a test chooses them; each
// reading answers its own status (-50: the member is absent).
class DeviceReadings final : public CKAVULCDataManagerDeviceReadings {
public:
    OSStatus rollSwitchStatus = kParamErr;
    std::string rollSwitch = "0";
    double rollWidth = 0;
    OSStatus feedSourceStatus = kParamErr;
    std::string feedSourceSizeCode;  // empty: none
    double userDefinedWidth = 0;
    double userDefinedHeight = 0;
    OSStatus rollFunctionStatus = kParamErr;
    std::int32_t rollFunction = 0;

    OSStatus printRollSwitchValueString(const CKAVULCDataManager&, cf::Ref<CFStringRef>& value) override {
        value = str(rollSwitch);
        return rollSwitchStatus;
    }
    OSStatus printRollPaperWidth(const CKAVULCDataManager&, double& width) override {
        width = rollWidth;
        return rollSwitchStatus;
    }
    OSStatus paperSizeAtCurrentFeedSource(const CKAVULCDataManager&, double& width, double& height,
                                          cf::Ref<CFStringRef>& sizeCode) override {
        width = userDefinedWidth;
        height = userDefinedHeight;
        sizeCode = feedSourceSizeCode.empty() ? nullptr : str(feedSourceSizeCode);
        return feedSourceStatus;
    }
    OSStatus statusReplyJudgmentInfoRollfunction(const CKAVULCDataManager&, std::int32_t& value) override {
        value = rollFunction;
        return rollFunctionStatus;
    }
    OSStatus printerStatusDataInfo(const CKAVULCDataManager&, std::uint64_t, CFDictionaryRef,
                                   cf::Ref<CFDictionaryRef>&) override {
        return kParamErr;
    }
};

// The sample tree, edited as plain text before a test opens a data manager
// on it: a converter's (no printer, no global setting) unless it says
// otherwise, with quiet ties and the fixture's readings.
class ReadersTest : public dm_test::SampleTree {
protected:
    static constexpr char kPPDFile[] = "ZanvoPixelJet770.ppd";
    static constexpr char kPluginFile[] = "Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/PDEData.dat";
    static constexpr char kCommandFile[] = "Library/Printers/ZANVO/Pelmark2/CmdData/PX770.cmdmodule/PX770.cmd";
    static constexpr char kOriginalPaperSourceFile[] =
        "Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/OriginalPaperSource.xml";
    static constexpr char kDriverPreferenceFile[] =
        "Library/Caches/Zanvo/Tolvane/DriverPreference/com.zanvo.tolvane.PX770.dp.plist";

    static void replaceAll(std::string& s, const std::string& from, const std::string& to) {
        for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
    }

    std::string fileText(const std::string& relative) const { return readText(path(relative)); }
    void replaceInFile(const std::string& relative, const std::string& from, const std::string& to) const {
        std::string contents = fileText(relative);
        replaceAll(contents, from, to);
        write(relative, contents);
    }
    void appendToPPD(const std::string& lines) const { write(kPPDFile, fileText(kPPDFile) + "\n" + lines + "\n"); }
    void replaceInPPD(const std::string& from, const std::string& to) const { replaceInFile(kPPDFile, from, to); }
    // Adds a pick-one option when the PPD has none of that keyword.
    void addPPDOptionIfMissing(const std::string& keyword, const std::string& defaultChoice,
                               std::initializer_list<const char*> choices) const {
        if (fileText(kPPDFile).find("*OpenUI *" + keyword + "/") != std::string::npos) return;
        std::string lines = "*OpenUI *" + keyword + "/" + keyword + ": PickOne\n*Default" + keyword + ": " +
                            defaultChoice + "\n";
        for (const char* choice : choices) lines += "*" + keyword + " " + choice + "/" + choice + ": \"\"\n";
        appendToPPD(lines + "*CloseUI: *" + keyword);
    }

    // A data manager set up on the tree; the fixture keeps what it points at.
    OSStatus open(std::int32_t clientInfo = 3, const char* inkSet = nullptr, const char* printerID = nullptr) {
        system_.emplace(clientInfo, printerID, inkSet);
        auto ppd = openPPD(*system_);
        dataManager_ = cf::make<CKAVULCDataManager>();
        dataManager_->setServices(services_.services());
        dataManager_->setReadings(paper, device);
        return ppd ? dataManager_->setPPDFileType(ppd.get(), &*system_) : kParamErr;
    }

    CKAVULCDataManager* dm() const { return dataManager_.get(); }
    // The current value of a keyword, or "<none>".
    std::string value(const char* keyword) const { return text(dataManager_->dataValueForKeyword(str(keyword).get())); }
    // Stores a choice as the engine's own writes do.
    OSStatus set(const char* keyword, const char* choice) const {
        return dataManager_->setDataValueToDataManager(str(choice).get(), str(keyword).get());
    }
    // Marks (or unmarks) a choice in the PPD's record, as a host does.
    void markPPDChoice(const char* keyword, const char* choice, bool marked = true) const {
        CKAVULCPPDOptionManager* options = dataManager_->ppdFileType()->ppdOptionManager();
        CKAVULCPPDOption* option = options ? options->ppdOptionForKeyword(str(keyword).get()) : nullptr;
        CKAVULCPPDChoice* found = option ? option->ppdChoiceForChoice(str(choice).get()) : nullptr;
        ASSERT_NE(found, nullptr) << keyword << " " << choice;
        found->setIsMarked(marked);
    }

    PaperReadings paper;
    DeviceReadings device;

private:
    std::optional<dm_test::TestSystem> system_;
    dm_test::TestServices services_;
    cf::Ref<CKAVULCDataManager*> dataManager_;
};

}  // namespace readers_test
