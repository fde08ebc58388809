// PaperRangesTestSupport.hpp - a data manager on the sample tree with its
// real paper model, lines of the test's own added to the PPD and the
// machine plug-in, a recording double of the deciding members and of the
// update, and short ways to read and edit values, ranges and the paper.
#pragma once

#include "engine/DataManagerTestSupport.hpp"

#include "engine/CKAVULCDataManagerPaperSizeModel.hpp"
#include "engine/CKAVULCDataManagerPrinterDecisions.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "paper/CKAVULCPrintRollSwitchDecisioner.hpp"

#include <string>
#include <utility>
#include <vector>

namespace dm_test {

// The deciding members as doubles: a roll switch decision made on demand
// (a plain object standing in for it), statuses the test chooses, and a
// record of every call in order.
class TestPrinterDecisions final : public CKAVULCDataManagerPrinterDecisions {
public:
    OSStatus makeStatus = kNoErr;
    OSStatus callStatus = kNoErr;
    int made = 0;
    std::vector<std::string> calls;
    CFDictionaryRef lastStatus = nullptr;

    OSStatus makePrintRollSwitchDecisioner(CKAVULCDataManager&,
                                           cf::Ref<CKAVULCPrintRollSwitchDecisioner*>& decisioner) override {
        ++made;
        if (makeStatus != kNoErr) return makeStatus;
        // A decision without a data manager: its readings are its first
        // answers (switch "0", width 0.0); the double's calls stand for its
        // operations.
        decisioner = cf::make<CKAVULCPrintRollSwitchDecisioner>();
        return kNoErr;
    }
    OSStatus setPrinterStatusDataInfo(CKAVULCDataManager&, CFDictionaryRef printerStatus) override {
        calls.push_back("setPrinterStatusDataInfo");
        lastStatus = printerStatus;
        return callStatus;
    }
    OSStatus updatePrintSettingData(CKAVULCDataManager&) override {
        calls.push_back("updatePrintSettingData");
        return callStatus;
    }
    OSStatus paperSettingDatas(CFDictionaryRef, cf::Ref<CFArrayRef>& records) override {
        calls.push_back("paperSettingDatas");
        records = cf::mutableArray();
        return kNoErr;
    }
    OSStatus setDecisionerPaperSettingData(CKAVULCDataManager&, CFArrayRef) override {
        calls.push_back("setDecisionerPaperSettingData");
        return callStatus;
    }
    OSStatus setCoordinatorPaperSettingData(CKAVULCDataManager&, CFArrayRef) override {
        calls.push_back("setCoordinatorPaperSettingData");
        return callStatus;
    }
    OSStatus updateUserMediaDataRange(CKAVULCDataManager&, CKAVULCDataRange&) override {
        calls.push_back("updateUserMediaDataRange");
        return callStatus;
    }
};

// The update as a recording: each run as "full" or "keyword=choice".
class RecordingUpdate final : public CKAVULCDataManagerUpdate {
public:
    std::vector<std::string> runs;
    OSStatus setDataValue(CKAVULCDataManager&, CFStringRef, CFStringRef) override { return kParamErr; }
    OSStatus initializeDataValuesAndDataRanges(CKAVULCDataManager&) override { return kNoErr; }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager&) override {
        runs.push_back("full");
        return kNoErr;
    }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager&, CFStringRef choice, CFStringRef keyword) override {
        runs.push_back(text(keyword) + "=" + text(choice));
        return kNoErr;
    }
};

class PaperRangesTest : public SampleTree {
protected:
    // A pick-one option of the PPD with its choices, the first the default.
    void addOption(const std::string& keyword, const std::vector<std::string>& choices) const {
        std::string lines = "*OpenUI *" + keyword + "/" + keyword + ": PickOne\n*Default" + keyword + ": " +
                            choices.front() + "\n";
        for (const auto& choice : choices) lines += "*" + keyword + " " + choice + "/" + choice + ": \"\"\n";
        appendToPPD(lines + "*CloseUI: *" + keyword + "\n");
    }

    // The data manager on the tree as it now is, with the real paper model.
    CKAVULCDataManager& make(std::int32_t clientInfo = 1) {
        system_.emplace(clientInfo);
        auto ppd = openPPD(*system_);
        dm_ = cf::make<CKAVULCDataManager>();
        CKAVULCDataManagerServices ties = services_.services();
        ties.paperModel = &CKAVULCDataManagerPaperSizeModel::shared();
        ties.update = &update_;
        ties.printerDecisions = &decisions_;
        dm_->setServices(ties);
        dm_->setReadings(CKAVULCDataManagerPaperSizeModel::shared(), dm_->deviceReadings());
        EXPECT_NE(ppd, nullptr);
        EXPECT_EQ(ppd ? dm_->setPPDFileType(ppd.get(), &*system_) : kParamErr, kNoErr);
        return *dm_.get();
    }

    CKAVULCPaperSizeDataManager& paper() const { return *dm_->paperSizeDataManager(); }
    // Sets the current (or the output) paper to a sheet of that size without margins.
    void setPaper(double width, double length) const {
        ASSERT_EQ(paper().paperSize()->setPaperRect(PMRect{0, 0, length, width}, PMRect{0, 0, length, width}), kNoErr);
    }
    void setOutputPaper(double width, double length) const {
        ASSERT_EQ(paper().outputPaperSize()->setPaperRect(PMRect{0, 0, length, width}, PMRect{0, 0, length, width}),
                  kNoErr);
    }

    std::string value(const std::string& keyword) const { return text(dm_->dataValueForKeyword(str(keyword).get())); }
    void store(const std::vector<std::pair<std::string, std::string>>& values) const {
        for (const auto& [keyword, choice] : values)
            ASSERT_EQ(dm_->setDataValueToDataManager(str(choice).get(), str(keyword).get()), kNoErr) << keyword;
    }
    CKAVULCDataRange* range(const std::string& keyword) const { return dm_->nsDataRangeForKeyword(str(keyword).get()); }
    std::vector<std::string> selectable(const std::string& keyword) const {
        std::vector<std::string> out;
        CKAVULCDataRange* r = range(keyword);
        if (r)
            for (CFTypeRef item : cf::items(r->dataRange())) out.push_back(text(cf::as<CFStringRef>(item)));
        return out;
    }
    bool offers(const std::string& keyword, const std::string& choice) const {
        CKAVULCDataRange* r = range(keyword);
        return r && r->isCanSetDataValue(str(choice).get());
    }
    // Offers the choice in both lists of the keyword's range.
    void offer(const std::string& keyword, const std::string& choice) const {
        CKAVULCDataRange* r = range(keyword);
        ASSERT_NE(r, nullptr) << keyword;
        ASSERT_EQ(r->addToAllDataRange(str(choice).get()), kNoErr);
        ASSERT_EQ(r->addDataRange(str(choice).get()), kNoErr);
    }

    std::optional<TestSystem> system_;
    TestServices services_;
    RecordingUpdate update_;
    TestPrinterDecisions decisions_;
    cf::Ref<CKAVULCDataManager*> dm_;
};

}  // namespace dm_test
