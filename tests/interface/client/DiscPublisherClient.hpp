// DiscPublisherClient.hpp - a print dialog host with two queues on its
// private scheduler: the sample model's and a disc publisher's made from
// the sample PPD (its utility's preferences as the test suite gives them).
#pragma once

#include "tests/interface/client/LoadedLibrary.hpp"

#include "tests/harness/DiscPublisherPPD.hpp"


namespace client {

class DiscPublisherClient : public PrintDialogClient {
protected:
    static constexpr char kDiscQueue[] = "PX770_Disc";
    static inline const cdmtest::PPDAttributes kUtilityPreferences = {
        {"ulPubMode", "0"}, {"ulStacker1Setting", "11"}, {"ulStacker2Setting", "12"}, {"ulDPType", "4"}};

    static void SetUpTestSuite() {
        LoadedLibrary::SetUpTestSuite();
        folder_ = cdmtest::makeTempFolder("cdm-disc");
        discPPD_ = folder_ + "/DiscPublisher.ppd";
        std::ofstream(discPPD_, std::ios::binary)
            << cdmtest::discPublisherPPD(fileText(samplePPDPath()), kUtilityPreferences);
        if (!cupsd_)
            cupsd_ = cdmtest::PrivateCupsd::startWithQueues({{kQueue, samplePPDPath()}, {kDiscQueue, discPPD_}},
                                                            &skipReason_)
                         .release();
    }
    static void TearDownTestSuite() {
        PrintDialogClient::TearDownTestSuite();
        cdmtest::removeTree(folder_);
    }

    // A started print dialog context on the disc publisher's queue.
    const void* discPublisherContext() {
        Message context(0);
        EXPECT_EQ(startPrintDialog(context, hostRecord(discPPD_), kDiscQueue), 0);
        return context.handle();
    }

    static inline std::string folder_;
    static inline std::string discPPD_;
};

}  // namespace client
