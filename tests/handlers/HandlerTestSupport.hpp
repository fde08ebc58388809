// HandlerTestSupport.hpp - a print dialog context on the sample tree whose
// data manager the test builds (the product's captions, its paper model or
// none, and an update double that stores each value as given), and running
// one handler on a structure of its message.
#pragma once

#include "engine/DataManagerTestSupport.hpp"
#include "tests/harness/CFTestText.hpp"
#include "engine/CKAVULCDataManagerPaperSizeModel.hpp"
#include "interface/CKAVULCDataManagerMessageHandler.hpp"
#include "interface/CKAVULCMessageStructures.hpp"
#include "interface/CKAVULCPDESystem.hpp"
#include "resources/CKAVULCClientInfo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace handler_test {

using dm_test::str;
using dm_test::text;

// Stores a client's value without linked values, as the settling update
// would for a value nothing else depends on.
class StoringUpdate final : public CKAVULCDataManagerUpdate {
public:
    OSStatus setDataValue(CKAVULCDataManager& dataManager, CFStringRef choice, CFStringRef keyword) override {
        return dataManager.setDataValueToDataManager(choice, keyword);
    }
    OSStatus initializeDataValuesAndDataRanges(CKAVULCDataManager&) override { return kNoErr; }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager&) override { return kNoErr; }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager&, CFStringRef, CFStringRef) override { return kNoErr; }
};

// The UTF-8 of each item of a list; no list gives none.
inline std::vector<std::string> texts(CFArrayRef array) { return cdmtest::strings(array); }

// Each side of a rectangle.
inline void expectRect(const PMRect& actual, const PMRect& expected) {
    EXPECT_DOUBLE_EQ(actual.top, expected.top);
    EXPECT_DOUBLE_EQ(actual.left, expected.left);
    EXPECT_DOUBLE_EQ(actual.bottom, expected.bottom);
    EXPECT_DOUBLE_EQ(actual.right, expected.right);
}

// A zeroed structure of a message with its size word set.
template <class Message>
Message messageOf() {
    Message message{};
    message.header.structureSize = sizeof(Message);
    return message;
}

class HandlerContext : public dm_test::SampleTree {
protected:
    HandlerContext() {
        system_->setPrinterID(str(dm_test::kQueueName).get());
        system_->setClientInfo(kCKAVULCClientInfoPDE);
    }

    // Sets the context's data manager up on the tree as it stands; the
    // paper model is the product's when asked for.
    CKAVULCDataManager* makeDataManager(bool withPaperModel = false) {
        auto ppd = dm_test::openPPDFor(ppdPath(), *system_.get());
        EXPECT_TRUE(ppd);
        if (!ppd) return nullptr;
        auto dataManager = cf::make<CKAVULCDataManager>();
        CKAVULCDataManagerPaperModel* paper = &ties_;
        if (withPaperModel) paper = &CKAVULCDataManagerPaperSizeModel::shared();
        dataManager->setServices({paper, CKAVULCDataManagerServices::production().localization, &update_, &ties_});
        const OSStatus status = dataManager->setPPDFileType(ppd.get(), system_.get());
        EXPECT_EQ(status, kNoErr);
        if (status != kNoErr) return nullptr;
        system_->setDataManager(dataManager.get());
        return dataManager.get();
    }

    // Stores a value in the context's data manager as the update double does.
    void setValue(const char* keyword, const char* choice) {
        ASSERT_NE(system_->dataManager(), nullptr);
        ASSERT_EQ(system_->dataManager()->setDataValueToDataManager(str(choice).get(), str(keyword).get()), kNoErr)
            << keyword;
    }

    template <class Handler, class Message>
    OSStatus run(Message& message) {
        return CKAVULCRunMessageHandler<Handler>(system_.get(), &message, nullptr, false);
    }
    template <class Handler, class Message>
    OSStatus release(Message& message) {
        return CKAVULCRunMessageHandler<Handler>(system_.get(), &message, nullptr, true);
    }

    dm_test::TestServices ties_;
    StoringUpdate update_;
    cf::Ref<CKAVULCDataManagerSystem*> system_ = cf::make<CKAVULCPDESystem>();
};

}  // namespace handler_test
