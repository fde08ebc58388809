// The system object's PPD source for its printer: fetched by queue name from
// a private scheduler, in the requested language, never held by the context.
#include "harness/PrivateCupsd.hpp"

#include "interface/CKAVULCConverterSystem.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fetches the sample PPD through a converter system object from a private CUPS scheduler that the
// whole suite shares. The suite starts the scheduler once with a single queue, and each test makes
// its own system object, sets the printer ID and asks for the PPD source. When the scheduler
// cannot be started, the tests are skipped with the recorded reason.
constexpr char kQueue[] = "PX770";

std::string samplePPD() { return std::string(CDM_SOURCE_DIR) + "/sample/ppd/ZanvoPixelJet770.ppd"; }

class PPDFromPrinter : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The raw static pointer takes over ownership from the smart pointer, so
        // TearDownTestSuite() must delete it. It is null when the start failed.
        cupsd = cdmtest::PrivateCupsd::startWithQueues({{kQueue, samplePPD()}}, &skipReason).release();
    }
    static void TearDownTestSuite() {
        delete cupsd;
        cupsd = nullptr;
    }
    void SetUp() override {
        if (!cupsd) GTEST_SKIP() << skipReason;
    }

    static cdmtest::PrivateCupsd* cupsd;
    static std::string skipReason;
};
cdmtest::PrivateCupsd* PPDFromPrinter::cupsd = nullptr;
std::string PPDFromPrinter::skipReason;

TEST_F(PPDFromPrinter, OpensTheQueuesPPDAndKeepsNoReference) {
    auto system = cf::make<CKAVULCConverterSystem>();
    ASSERT_EQ(system->setPrinterID(cf::string(kQueue).get()), kNoErr);
    auto first = system->ppdFileTypeFromPMPrinter();
    ASSERT_TRUE(first);
    // A count of 1 means that the caller's reference is the only one.
    EXPECT_EQ(first->retainCount(), 1) << "the system object must not hold the source";
    cf::Ref<CFStringRef> prefID;
    EXPECT_EQ(first->printerPrefID(&prefID), kNoErr);
    EXPECT_EQ(cf::utf8(prefID.get()), "PX770");
    // Each call fetches anew.
    auto second = system->ppdFileTypeFromPMPrinter();
    ASSERT_TRUE(second);
    // Both sources are alive here, so different addresses prove different objects.
    EXPECT_NE(first.get(), second.get());
}

TEST_F(PPDFromPrinter, RequestedLanguageReachesTheSource) {
    auto system = cf::make<CKAVULCConverterSystem>();
    ASSERT_EQ(system->setPrinterID(cf::string(kQueue).get()), kNoErr);
    // The language must be set before the source is fetched.
    ASSERT_EQ(system->setSpecifyLanguageCode(CFSTR("fr")), kNoErr);
    auto source = system->ppdFileTypeFromPMPrinter();
    ASSERT_TRUE(source);
    EXPECT_EQ(cf::utf8(source->language()), "fr");
}

TEST_F(PPDFromPrinter, UnknownQueueOrNoPrinterGivesNone) {
    auto system = cf::make<CKAVULCConverterSystem>();
    // No printer ID has been set yet; the result is empty, not an error.
    EXPECT_FALSE(system->ppdFileTypeFromPMPrinter());
    ASSERT_EQ(system->setPrinterID(CFSTR("NoSuchQueue")), kNoErr);
    EXPECT_FALSE(system->ppdFileTypeFromPMPrinter());
}

}  // namespace
