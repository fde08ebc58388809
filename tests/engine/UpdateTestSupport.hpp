// The update loop's tests: the sample set up with the engine's own update
// and paper model, and the update's rule ties replaced by a double that
// stores without links, answers the constrained values a test gives it,
// applies no filter of the single paper and media keywords and no paper
// source reset, and records what it was asked.
#pragma once

#include "engine/DataManagerTestSupport.hpp"
#include "tests/harness/RollVariants.hpp"

#include "engine/CKAVULCDataManagerPaperSizeModel.hpp"
#include "engine/CKAVULCDataManagerUpdateRules.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataValueManager.hpp"

#include <map>

namespace update_test {

using namespace dm_test;

using DM = cf::Ref<CKAVULCDataManager*>;

class RuleDouble final : public CKAVULCDataManagerLinkRules, public CKAVULCDataManagerPaperRanges {
public:
    // keyword -> constrained value.
    std::map<std::string, std::string> constrained;
    // Every linked store and every links-only call, keyword and choice.
    std::vector<std::pair<std::string, std::string>> linkedStores;
    std::vector<std::pair<std::string, std::string>> linksOnly;

    CKAVULCDataManagerUpdateRules rules() { return {this, this}; }

    OSStatus setDataValueAndUpdateLinkedValue(CKAVULCDataManager& dm, CFStringRef choice,
                                              CFStringRef keyword) override {
        linkedStores.emplace_back(text(keyword), text(choice));
        return dm.setDataValueToDataManager(choice, keyword);
    }
    OSStatus updateLinkedValue(CKAVULCDataManager&, CFStringRef choice, CFStringRef keyword) override {
        linksOnly.emplace_back(text(keyword), text(choice));
        return kNoErr;
    }
    OSStatus constrainedValueForKeyword(CKAVULCDataManager&, CFStringRef keyword, cf::Ref<CFStringRef>& value,
                                        cf::Ref<CFDictionaryRef>& linkValues) override {
        auto found = constrained.find(text(keyword));
        value = found == constrained.end() ? nullptr : str(found->second);
        linkValues = nullptr;
        return kNoErr;
    }

    OSStatus updatePaperAndMediaDataRange(CKAVULCDataManager&, CKAVULCDataRange&, CFStringRef) override {
        return kNoErr;
    }
    OSStatus updatePaperSourceDataRangeForQARNOpener(CKAVULCDataManager&) override { return kNoErr; }

    // The choices stored with links for one keyword, in order.
    std::vector<std::string> storedFor(const std::string& keyword) const {
        std::vector<std::string> out;
        for (const auto& [k, v] : linkedStores)
            if (k == keyword) out.push_back(v);
        return out;
    }
};

// Test options added to the sample PPD: two-choice options in PPD order and
// rules over them.
using cdmtest::pickOne;

class UpdateEngine : public SampleTree {
protected:
    // Options and rules appended to the PPD before the set-up.
    void addToPPD(const std::string& lines) { editPPD("\\*% End of ZanvoPixelJet770.ppd", lines + "*% End of ZanvoPixelJet770.ppd"); }

    // A data manager of the client kind on the tree's PPD with the ties and
    // rules given; status receives the set-up's status.
    cf::Ref<CKAVULCDataManager*> setUpWith(std::int32_t kind, const CKAVULCDataManagerServices& ties,
                                           const CKAVULCDataManagerUpdateRules& updateRules, OSStatus& status) {
        system_.emplace(kind);
        auto ppd = openPPD(*system_);
        auto dm = cf::make<CKAVULCDataManager>();
        dm->setServices(ties);
        dm->setUpdateRules(updateRules);
        status = ppd ? dm->setPPDFileType(ppd.get(), &*system_) : kParamErr;
        return dm;
    }
    // The engine's update and paper model with the rule double.
    cf::Ref<CKAVULCDataManager*> setUp(std::int32_t kind, OSStatus& status) {
        CKAVULCDataManagerServices ties = services_.services();
        ties.paperModel = &CKAVULCDataManagerPaperSizeModel::shared();
        ties.update = CKAVULCDataManagerServices::production().update;
        return setUpWith(kind, ties, rules.rules(), status);
    }
    cf::Ref<CKAVULCDataManager*> setUp(std::int32_t kind = 1) {
        OSStatus status = kParamErr;
        auto dm = setUp(kind, status);
        EXPECT_EQ(status, kNoErr) << "set-up";
        return dm;
    }
    // The production ties and rules, captions excepted.
    DM setUpSample(std::int32_t kind = 1) {
        CKAVULCDataManagerServices ties = CKAVULCDataManagerServices::production();
        ties.localization = services_.services().localization;
        OSStatus status = kParamErr;
        auto dm = setUpWith(kind, ties, CKAVULCDataManagerUpdateRules::production(), status);
        EXPECT_EQ(status, kNoErr) << "set-up";
        return dm;
    }

    static std::string value(const DM& dm, const std::string& keyword) {
        return text(dm->dataValueForKeyword(str(keyword).get()));
    }
    static std::vector<std::string> selectable(const DM& dm, const std::string& keyword) {
        std::vector<std::string> out;
        auto list = dm->dataRangeForKeyword(str(keyword).get());
        for (CFTypeRef item : cf::items(list.get())) out.push_back(text(cf::as<CFStringRef>(item)));
        return out;
    }
    static OSStatus set(const DM& dm, const std::string& keyword, const std::string& choice) {
        return dm->setDataValue(str(choice).get(), str(keyword).get());
    }
    // Stores without links or an update.
    static void store(const DM& dm, const std::string& keyword, const std::string& choice) {
        ASSERT_EQ(dm->setDataValueToDataManager(str(choice).get(), str(keyword).get()), kNoErr) << keyword;
    }
    static std::map<std::string, std::string> values(CFDictionaryRef map) {
        std::map<std::string, std::string> out;
        for (auto [key, v] : cf::entries(map)) out[text(cf::as<CFStringRef>(key))] = text(cf::as<CFStringRef>(v));
        return out;
    }
    static std::map<std::string, std::string> currentValues(const DM& dm) {
        return values(dm->dataValueManager()->allDatas());
    }

    std::optional<TestSystem> system_;
    TestServices services_;
    RuleDouble rules;
};

}  // namespace update_test
