// RuleEngineTestSupport.hpp - a data manager on the sample tree with rule
// lines of the test's own added to the PPD and the machine plug-in, the
// paper model answered by the readers' double, and short ways to read,
// store and propagate values.
#pragma once

#include "engine/DataManagerReadersSupport.hpp"
#include "engine/DataManagerTestSupport.hpp"

#include "engine/CKAVULCDataValueManager.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace dm_test {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class RuleEngineTest : public SampleTree {
protected:
    // Adds lines to the PPD's rules (before its French part).
    void appendToPPD(const std::string& lines) const {
        const std::string marker = "*% French\n";
        std::string ppd = readText(ppdPath());
        ppd.insert(ppd.find(marker), lines + "\n");
        write("ZanvoPixelJet770.ppd", ppd);
    }

    // The data manager on the tree as it now is; fails the test when the
    // set-up fails. The opener's kind: every option of the sample has a
    // value (the dialog's kind leaves the colour mode to the system).
    CKAVULCDataManager& make(std::int32_t clientInfo = 2) {
        system_.emplace(clientInfo);
        OSStatus status = kParamErr;
        dm_ = setUp(*system_, services_, status);
        EXPECT_EQ(status, kNoErr);
        dm_->setReadings(paper_, device_);
        return *dm_.get();
    }

    std::string value(const std::string& keyword) const { return text(dm_->dataValueForKeyword(str(keyword).get())); }
    // Stores without links, in the current or the previous values.
    void store(const Pairs& values) const {
        for (const auto& [keyword, choice] : values)
            ASSERT_EQ(dm_->setDataValueToDataManager(str(choice).get(), str(keyword).get()), kNoErr);
    }
    void storePrevious(const Pairs& values) const {
        for (const auto& [keyword, choice] : values)
            ASSERT_EQ(dm_->previousDataValueManager()->setDataValue(str(choice).get(), str(keyword).get()), kNoErr);
    }
    OSStatus set(const std::string& keyword, const std::string& choice) const {
        return dm_->setDataValueAndUpdateLinkedValue(str(choice).get(), str(keyword).get());
    }
    // The values of the keywords, as pairs, for one comparison.
    Pairs values(const Pairs& expected) const {
        Pairs out;
        for (const auto& pair : expected) out.emplace_back(pair.first, value(pair.first));
        return out;
    }
    static cf::Ref<CFDictionaryRef> dictionary(const Pairs& pairs) {
        auto d = cf::mutableDictionary();
        for (const auto& [k, v] : pairs) CFDictionarySetValue(d.get(), str(k).get(), str(v).get());
        return d;
    }

    std::optional<TestSystem> system_;
    TestServices services_;
    readers_test::PaperReadings paper_;
    readers_test::DeviceReadings device_;
    cf::Ref<CKAVULCDataManager*> dm_;
};

}  // namespace dm_test
