// The update loop on the sample: a client's choice, a batch, the passes
// that re-resolve values which left their ranges, and the pass limit.
#include "engine/UpdateTestSupport.hpp"

#include "engine/CKAVULCDataKeywordManager.hpp"

using namespace update_test;

namespace {

TEST_F(UpdateEngine, TheSampleSetsUpWithTheEnginesUpdateAndSettles) {
    auto dm = setUp(1);
    EXPECT_EQ(dm->pdeVersion(), 12);
    EXPECT_EQ(value(dm, "PageRegion"), value(dm, "PageSize"));
    EXPECT_EQ(value(dm, "QARN_Size"), "4");
    EXPECT_EQ(value(dm, "QARN_IsCsPSiz"), "0");
    // A second initialisation changes nothing and needs one pass.
    const auto before = currentValues(dm);
    ASSERT_EQ(dm->initializeDataValuesAndDataRanges(), kNoErr);
    EXPECT_EQ(currentValues(dm), before);
    EXPECT_EQ(dm->updateCounters().lastRunPasses, 1);
}

}  // namespace
