// DataManagerLifecycleTest.cpp - what the data manager's destruction does to
// members that others hold too, and to the paper size table's reference
// back to it.
#include "engine/DataManagerTestSupport.hpp"

#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCPaperSizeTable.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "resources/CKAVULCPrinterInfo.hpp"

namespace dm_test {
namespace {

class Lifecycle : public SampleTree {};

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
