// DataManagerAccessorTest.cpp - the context's data manager built on first
// use through its factory, kept once it sets up and sought again after every
// failure, and the seven members the system object forwards from it.
#include "engine/DataManagerTestSupport.hpp"

#include "interface/CKAVULCConverterSystem.hpp"
#include "interface/CKAVULCPDESystem.hpp"

namespace dm_test {
namespace {

// The factory of these tests: a data manager with doubles for the ties, set
// up on the current test's tree, or the failure the test asks for.
struct FactoryState {
    const SampleTree* tree = nullptr;
    TestServices services;
    bool fail = false;
    int calls = 0;
};
FactoryState* gFactory = nullptr;

class DataManagerAccessor : public SampleTree {
protected:
    DataManagerAccessor() {
        gFactory = &factory_;
        factory_.tree = this;
        previous_ = CKAVULCDataManagerSystem::setDataManagerFactory(&make);
        system_->setPrinterID(str(kQueueName).get());
        system_->setClientInfo(3);
    }
    ~DataManagerAccessor() override {
        CKAVULCDataManagerSystem::setDataManagerFactory(previous_);
        gFactory = nullptr;
    }

    static cf::Ref<CKAVULCDataManager*> make(CKAVULCDataManagerSystem& system) {
        ++gFactory->calls;
        if (gFactory->fail) return nullptr;
        auto ppd = openPPDFor(static_cast<const DataManagerAccessor*>(gFactory->tree)->ppdPath(), system);
        auto dm = cf::make<CKAVULCDataManager>();
        dm->setServices(gFactory->services.services());
        return dm->setPPDFileType(ppd.get(), &system) == kNoErr ? dm : nullptr;
    }
    // The seven forwarded members, each as the data manager's own.
    void expectForwarded(CKAVULCDataManager* dm) {
        EXPECT_EQ(system_->driverPreference(), dm ? dm->driverPreference() : nullptr);
        EXPECT_EQ(system_->supportPrintersList(), dm ? dm->supportPrintersList() : nullptr);
        EXPECT_EQ(system_->convertTable(), dm ? dm->convertTable() : nullptr);
        EXPECT_EQ(system_->commandData(), dm ? dm->commandData() : nullptr);
        EXPECT_EQ(system_->commandSpec(), dm ? dm->commandSpec() : nullptr);
        EXPECT_EQ(system_->ppdFileType(), dm ? dm->ppdFileType() : nullptr);
        EXPECT_EQ(system_->machinePluginType(), dm ? dm->machinePluginType() : nullptr);
    }

    FactoryState factory_;
    CKAVULCDataManagerSystem::DataManagerFactory previous_ = nullptr;
    cf::Ref<CKAVULCDataManagerSystem*> system_ = cf::make<CKAVULCConverterSystem>();
};

TEST_F(DataManagerAccessor, KeepsTheDataManagerThatSetsUp) {
    system_->setInkSet(CFSTR("2"));
    CKAVULCDataManager* dm = system_->dataManager();
    ASSERT_TRUE(dm);
    // The context's facts, read through its face.
    EXPECT_EQ(dm->clientInfo(), 3);
    EXPECT_EQ(text(dm->printerID()), kQueueName);
    EXPECT_EQ(text(dm->inkSet()), "2");
    EXPECT_EQ(dm->attributeAnalyzeManager(), system_->attributeAnalyzeManager());
    EXPECT_EQ(system_->dataManager(), dm);
    EXPECT_EQ(factory_.calls, 1);
    expectForwarded(dm);
    EXPECT_TRUE(system_->machinePluginType());
    EXPECT_EQ(factory_.calls, 1);
}

// Nothing of a failure is kept: every access, the forwarded ones too,
// builds again.
TEST_F(DataManagerAccessor, FailureIsNotRememberedAndEveryCallTriesAgain) {
    factory_.fail = true;
    EXPECT_FALSE(system_->dataManager());
    EXPECT_FALSE(system_->dataManager());
    EXPECT_EQ(factory_.calls, 2);
    expectForwarded(nullptr);
    EXPECT_EQ(factory_.calls, 9);

    factory_.fail = false;
    EXPECT_TRUE(system_->dataManager());
    EXPECT_EQ(factory_.calls, 10);
}

TEST_F(DataManagerAccessor, FailingStepGivesNoDataManager) {
    factory_.services.initializeStatus = -108;
    EXPECT_FALSE(system_->dataManager());
    EXPECT_FALSE(system_->ppdFileType());
    EXPECT_EQ(factory_.calls, 2);
}

// The production factory on a queue whose PPD cannot be had: none.
TEST_F(DataManagerAccessor, ProductionFactoryWithoutAPPDGivesNone) {
    ScopedEnvironment server("CUPS_SERVER", folder_ / "no-such-socket");
    CKAVULCDataManagerSystem::setDataManagerFactory(nullptr);
    EXPECT_FALSE(system_->dataManager());
    EXPECT_FALSE(CKAVULCDataManagerSystem::makeDataManagerFromPMPrinter(*system_.get()));
}

// A data manager handed in by a start is answered as it is.
TEST_F(DataManagerAccessor, HandedInDataManagerIsAnsweredWithoutTheFactory) {
    auto dm = make(*system_.get());
    ASSERT_TRUE(dm);
    factory_.calls = 0;
    ASSERT_EQ(system_->setDataManager(dm.get()), kNoErr);
    EXPECT_EQ(system_->dataManager(), dm.get());
    EXPECT_EQ(factory_.calls, 0);
}

}  // namespace
}  // namespace dm_test
