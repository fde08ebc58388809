// The data manager with its paper model: the set-up on the sample makes a
// paper size data manager that reaches the data manager through the paper
// model's face, and the computed paper keywords answer from it.
#include "engine/DataManagerTestSupport.hpp"

#include "engine/CKAVULCDataManagerPaperSizeModel.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "rules/CKAVULCPPDAvailableWidthAttributeManager.hpp"

#include <map>

using namespace dm_test;

namespace {

// Copies a dictionary into a sorted std::map, so a test can compare the whole of it in one
// expectation whatever order the dictionary lists its keys in. Keys and values are both read as
// CFStringRef, so use it on dictionaries of strings.
std::map<std::string, std::string> entries(CFDictionaryRef map) {
    std::map<std::string, std::string> out;
    for (auto [key, value] : cf::entries(map)) out[text(cf::as<CFStringRef>(key))] = text(cf::as<CFStringRef>(value));
    return out;
}

class DataManagerPaperSize : public SampleTree {
protected:
    // Does what a plain set-up does, but puts the shared paper model in two places: the ties and
    // the paper half of the readings. The device half stays the data manager's own. Both must be
    // in place before setPPDFileType, which runs the set-up. The data manager comes back even when
    // that fails, so check `status` first; it is kParamErr when the PPD does not open.
    cf::Ref<CKAVULCDataManager*> setUpWithPaperModel(TestSystem& system, OSStatus& status) {
        auto ppd = openPPD(system);
        auto dataManager = cf::make<CKAVULCDataManager>();
        CKAVULCDataManagerServices ties = services.services();
        ties.paperModel = &CKAVULCDataManagerPaperSizeModel::shared();
        dataManager->setServices(ties);
        dataManager->setReadings(CKAVULCDataManagerPaperSizeModel::shared(), dataManager->deviceReadings());
        status = ppd ? dataManager->setPPDFileType(ppd.get(), &system) : kParamErr;
        return dataManager;
    }
    // Held by the fixture, so it outlives the data manager the helper returns, and a test can
    // choose its answers before the set-up.
    TestServices services;
};

TEST_F(DataManagerPaperSize, TheSampleSetsUpItsPaperModel) {
    TestSystem system(1);
    OSStatus status = kParamErr;
    auto dm = setUpWithPaperModel(system, status);
    ASSERT_EQ(status, kNoErr);
    CKAVULCPaperSizeDataManager* paper = dm->paperSizeDataManager();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(entries(paper->osPaperNameInfo()),
              (std::map<std::string, std::string>{
                  {"A4", "QARN_4_1"}, {"A4.Borderless", "QARN_4_21"}, {"Letter", "QARN_1_1"}, {"A3", "QARN_5_1"}}));
    // The size ID is the number between the underscores of the driver name: QARN_4_1 and QARN_4_21
    // both give 4, so A4 and its borderless form share one ID.
    EXPECT_EQ(entries(paper->osPaperNameInfoToQARNSizeID()),
              (std::map<std::string, std::string>{{"A4", "4"}, {"A4.Borderless", "4"}, {"Letter", "1"}, {"A3", "5"}}));
    const PMRect page = paper->paperSize()->standardizedPageRect();
    EXPECT_DOUBLE_EQ(page.bottom, 825);
    EXPECT_DOUBLE_EQ(page.right, 578);
    EXPECT_EQ(cf::count(paper->customPaperInfos()), 0);
    EXPECT_EQ(cf::count(paper->availableWidthManager()->ppdAvailableWidthAttributes()), 2) << "the plug-in's widths";

    // The computed keywords answer from the model.
    EXPECT_EQ(text(dm->dataValueForKeyword(str("QARNPaperSizeType").get())), "1") << "a named size";
    EXPECT_EQ(text(dm->dataValueForKeyword(str("QARNCurrentPaperInfo").get())), "0");
}

TEST_F(DataManagerPaperSize, TheOutputPaperOptionKeepsItsSizeIDsWithoutCustomPapers) {
    TestSystem system(1);
    OSStatus status = kParamErr;
    auto dm = setUpWithPaperModel(system, status);
    ASSERT_EQ(status, kNoErr);
    CKAVULCPPDOption* option = dm->ppdOptionManager()->ppdOptionForKeyword(CFSTR("QARN_OPapInfo"));
    ASSERT_NE(option, nullptr);
    std::vector<std::string> names;
    for (const auto& choice : option->choices()) names.push_back(text(choice->choice()));
    // Four papers leave three choices, because the two A4 forms share size ID 4.
    EXPECT_EQ(names, (std::vector<std::string>{"1", "4", "5"}));
    ASSERT_EQ(dm->setupOutputCustomPapersDataRangeManager(dm->dataRangeManager()), kNoErr);
    CKAVULCDataRange* range = dm->nsDataRangeForKeyword(CFSTR("QARN_OPapInfo"));
    ASSERT_NE(range, nullptr);
    // A bare size ID such as 4 passes; a full driver name such as QARN_4_1 in the range would fail
    // here.
    for (CFTypeRef item : cf::items(range->allDataRange())) {
        EXPECT_EQ(text(cf::as<CFStringRef>(item)).find('_'), std::string::npos);
    }
}

TEST_F(DataManagerPaperSize, WithoutTheModelsTieTheSetUpFailsAtThePaper) {
    TestSystem system(1);
    // The failure has to be chosen before setUp runs. `status` starts as kNoErr, so the kParamErr
    // expected below can only have been written by the set-up.
    services.paperSizeStatus = kParamErr;
    OSStatus status = kNoErr;
    auto dm = setUp(system, services, status);
    EXPECT_EQ(status, kParamErr);
}

}  // namespace
