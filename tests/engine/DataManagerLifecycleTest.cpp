// DataManagerLifecycleTest.cpp - what the data manager's destruction does to
// members that others hold too, and to the paper size table's reference
// back to it.
#include "engine/DataManagerTestSupport.hpp"

#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCPaperSizeTable.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "resources/CKAVULCPrinterInfo.hpp"

#include <string>
#include <vector>

namespace dm_test {
namespace {

class Lifecycle : public SampleTree {};

// An object that writes its name into a log when it goes; handed to the
// data manager in place of the members its ties make.
class OrderProbe : public cf::Object {
public:
    OrderProbe(std::vector<std::string>* log, std::string name)
        : cf::Object(typeID()), log_(log), name_(std::move(name)) {}
    ~OrderProbe() override { log_->push_back(name_); }
    static CFTypeID typeID() {
        static const CFTypeID id = cf::registerTypeID("OrderProbe");
        return id;
    }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// Ties whose members are probes; the printer status fails when asked to.
class ProbeTies final : public CKAVULCDataManagerPaperModel,
                        public CKAVULCDataManagerLocalization,
                        public CKAVULCDataManagerUpdate,
                        public CKAVULCDataManagerDeviceMembers {
public:
    std::vector<std::string> log;
    bool failPrinterStatus = false;
    int printerStatusCount = 0;

    CKAVULCDataManagerServices services() { return {this, this, this, this}; }
    OSStatus makePaperSizeDataManager(CKAVULCDataManager&, cf::Ref<CKAVULCPaperSizeDataManager*>& out) override {
        handOut(&log, "paper size data manager", out);
        return kNoErr;
    }
    OSStatus setupOutputCustomPapers(CKAVULCDataManager&, CKAVULCPPDOptionManager*) override { return kNoErr; }
    OSStatus makeLocalizeManager(CKAVULCDataManager&, cf::Ref<CKAVULCLocalizeManager*>& out) override {
        handOut(&log, "localisation manager", out);
        return kNoErr;
    }
    OSStatus setDataValue(CKAVULCDataManager&, CFStringRef, CFStringRef) override { return kNoErr; }
    OSStatus initializeDataValuesAndDataRanges(CKAVULCDataManager&) override { return kNoErr; }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager&) override { return kParamErr; }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager&, CFStringRef, CFStringRef) override { return kParamErr; }
    OSStatus makePaperSettingsDecisioner(CKAVULCDataManager&, cf::Ref<CKAVULCPaperSettingsDecisioner*>& out) override {
        handOut(&log, "paper settings decisioner", out);
        return kNoErr;
    }
    OSStatus makeRKFPreferenceManager(CKAVULCDataManager&, CKAVULCDataManagerSystemFace*,
                                      cf::Ref<CKAVULRKFPreferenceManager*>&) override {
        return kParamErr;
    }
    OSStatus makeUserMediaCoordinator(CKAVULCDataManager&, CFStringRef,
                                      cf::Ref<CKAVULCUserMediaCoordinator*>& out) override {
        handOut(&log, "user media coordinator", out);
        return kNoErr;
    }
    OSStatus makePrinterStatusDataManager(CKAVULCDataManager&, CFDictionaryRef,
                                          cf::Ref<CKAVULCPrinterStatusDataManager*>& out) override {
        if (failPrinterStatus) return kParamErr;
        handOut(&log, "printer status " + std::to_string(++printerStatusCount), out);
        return kNoErr;
    }

private:
    template <class Member>
    static void handOut(std::vector<std::string>* log, const std::string& name, cf::Ref<Member*>& out) {
        out = cf::Ref<Member*>::adopt(static_cast<Member*>(static_cast<void*>(new OrderProbe(log, name))));
    }
};

// The members made through the ties go in the clean-up's order; a printer
// status replaced goes at once, one that fails to replace it stays.
TEST_F(Lifecycle, CleanUpReleasesTheTiedMembersInOrder) {
    appendToPlugin("*OpenUI *QARN_IsMedAut/Automatic Media: PickOne\n*DefaultQARN_IsMedAut: 0\n"
                   "*QARN_IsMedAut 0/Off: \"0\"\n*QARN_IsMedAut 1/On: \"1\"\n*CloseUI: *QARN_IsMedAut\n"
                   "*OpenUI *QARN_UserMedi/User Media: PickOne\n*DefaultQARN_UserMedi: 0\n"
                   "*QARN_UserMedi 0/None: \"0\"\n*CloseUI: *QARN_UserMedi");
    TestSystem system(3);
    ProbeTies ties;
    auto ppd = openPPD(system);
    auto dm = cf::make<CKAVULCDataManager>();
    dm->setServices(ties.services());
    ASSERT_EQ(dm->setPPDFileType(ppd.get(), &system), kNoErr);
    ASSERT_EQ(dm->setupUserMediaCoordinator(), kNoErr);
    auto status = cf::mutableDictionary();
    ASSERT_EQ(dm->setupPrinterStatusDataManager(status.get()), kNoErr);
    ASSERT_EQ(dm->setupPrinterStatusDataManager(status.get()), kNoErr);
    EXPECT_EQ(ties.log, std::vector<std::string>{"printer status 1"});
    ties.failPrinterStatus = true;
    EXPECT_EQ(dm->setupPrinterStatusDataManager(status.get()), kParamErr);
    EXPECT_TRUE(dm->printerStatusDataManager());

    ties.log.clear();
    dm = nullptr;
    EXPECT_EQ(ties.log, (std::vector<std::string>{"paper size data manager", "localisation manager",
                                                  "paper settings decisioner", "user media coordinator",
                                                  "printer status 2"}));
}

// Each member held elsewhere loses exactly the data manager's reference.
TEST_F(Lifecycle, MembersHeldElsewhereSurviveWithOneReferenceLess) {
    TestSystem system(1);
    TestServices services;
    OSStatus status;
    auto dm = setUp(system, services, status);
    ASSERT_EQ(status, kNoErr);

    std::vector<cf::Ref<CFTypeRef>> held = {
        cf::retain(cf::toCF(dm->ppdFileType())),      cf::retain(cf::toCF(dm->machinePluginType())),
        cf::retain(cf::toCF(dm->dataValueManager())), cf::retain(cf::toCF(dm->printerInfo())),
        cf::retain(cf::toCF(dm->paperSizeTable())),   cf::retain(cf::toCF(dm->attributeAnalyzeManager())),
        cf::retain(cf::toCF(dm->globalSetting())),    cf::retain(cf::toCF(dm->ppdOptionManager())),
    };
    std::vector<CFIndex> counts;
    for (const auto& member : held) {
        ASSERT_TRUE(member);
        counts.push_back(CFGetRetainCount(member.get()));
    }
    dm = nullptr;
    for (std::size_t i = 0; i < held.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(CFGetRetainCount(held[i].get()), counts[i]);
    }
}

// A table that outlives its data manager never points at it; one whose
// data manager lives keeps pointing there.
TEST_F(Lifecycle, PaperSizeTableOutlivingItsDataManagerPointsNowhere) {
    TestSystem system(3);
    TestServices services;
    OSStatus status;
    auto dm = setUp(system, services, status);
    ASSERT_EQ(status, kNoErr);
    cf::Ref<CKAVULCPaperSizeTable*> table = cf::retain(dm->paperSizeTable());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->dataManager(), dm.get());

    // A second table taken over by someone else keeps its own pointer.
    auto other = cf::make<CKAVULCDataManager>();
    auto foreign = cf::make<CKAVULCPaperSizeTable>();
    foreign->setupDataWithDataManager(other.get());

    dm = nullptr;
    EXPECT_EQ(table->dataManager(), nullptr);
    EXPECT_EQ(foreign->dataManager(), other.get());
}

// A rerun of the table's set-up drops the old table's pointer back.
TEST_F(Lifecycle, ReplacedPaperSizeTableStopsPointingBack) {
    TestSystem system(3);
    TestServices services;
    OSStatus status;
    auto dm = setUp(system, services, status);
    ASSERT_EQ(status, kNoErr);
    cf::Ref<CKAVULCPaperSizeTable*> old = cf::retain(dm->paperSizeTable());
    ASSERT_EQ(dm->setupPaperSizeTable(), kNoErr);
    EXPECT_NE(dm->paperSizeTable(), old.get());
    EXPECT_EQ(old->dataManager(), nullptr);
    EXPECT_EQ(dm->paperSizeTable()->dataManager(), dm.get());
}

}  // namespace
}  // namespace dm_test
