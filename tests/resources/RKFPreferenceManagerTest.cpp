// The disc-publisher preference manager's failures, on a data source whose
// answers the test chooses: a default that cannot be updated and a model
// name that cannot be read end the set-up with their status and leave what
// was set before; a supply stacker caption needs the merged options.
#include "resources/CKAVULRKFPreferenceManager.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class FakeSource final : public CKAVULRKFPreferenceDataSource {
public:
    // A keyword that is not in this map is answered with null, meaning the attribute is absent.
    std::map<std::string, std::string> attributes;
    std::vector<std::string> keywords = {"QARN_PubM", "QARN_DiT1", "QARN_DiT2", "QARN_SuS4"};
    // When false, the merged options are null, which is different from an empty list of keywords.
    bool hasOptions = true;
    OSStatus modelNameStatus = kNoErr;
    std::string failingKeyword;
    // Holds the accepted updates in the order they were made, so a test can check both what was
    // set and where the set-up stopped.
    std::vector<std::pair<std::string, std::string>> updated;

    cf::Ref<CFStringRef> valueStringForKeyword(CFStringRef keyword) const override {
        auto found = attributes.find(cf::utf8(keyword));
        return found == attributes.end() ? nullptr : cf::string(found->second);
    }
    OSStatus rkfModelName(cf::Ref<CFStringRef>& modelName) const override {
        // A failing status comes with a null name, so there is no text the manager could use by
        // mistake.
        modelName = modelNameStatus == kNoErr ? cf::string("Zanvo DiscJet") : nullptr;
        return modelNameStatus;
    }
    cf::Ref<CFArrayRef> rkfMergedOptionKeywords() const override {
        if (!hasOptions) return nullptr;
        auto array = cf::mutableArray();
        for (const auto& keyword : keywords) CFArrayAppendValue(array.get(), cf::string(keyword).get());
        return array;
    }
    OSStatus rkfUpdateDefaultChoice(CFStringRef keyword, CFStringRef choice) override {
        // The failure returns before the update is recorded, so the keyword that failed never
        // appears in the list.
        if (cf::utf8(keyword) == failingKeyword) return -108;
        updated.emplace_back(cf::utf8(keyword), cf::utf8(choice));
        return kNoErr;
    }
    cf::Ref<CFStringRef> rkfChoiceLabel(CFStringRef, CFStringRef) const override { return nullptr; }
    cf::Ref<CFStringRef> rkfCurrentValue(CFStringRef) const override { return nullptr; }
};

using Updates = std::vector<std::pair<std::string, std::string>>;

// The defaults are set in the order publish mode, first disc tray, second disc tray. The third
// update fails with -108, which ends the set-up; the two before it are not taken back.
TEST(RKFPreferenceManager, FailingDefaultUpdateEndsTheSetUpAndKeepsEarlierDefaults) {
    FakeSource source;
    source.attributes = {{"ulPubMode", "2"}, {"ulStacker1Setting", "11"}, {"ulStacker2Setting", "12"}};
    source.failingKeyword = "QARN_DiT2";
    CKAVULRKFPreferenceManager manager;
    ASSERT_EQ(manager.setupDataWithDataManager(&source), kNoErr);
    EXPECT_EQ(manager.setupKolbrinCommonInfo(nullptr), -108);
    // The publish mode itself was stored, but the flag stays false because the set-up as a whole
    // did not finish.
    EXPECT_FALSE(manager.publishModeDidLoadCorrectly());
    EXPECT_EQ(source.updated, (Updates{{"QARN_PubM", "2"}, {"QARN_DiT1", "11"}}));
}

TEST(RKFPreferenceManager, UnreadableModelNameFailsWhatAsksForThePublishMode) {
    FakeSource source;
    source.modelNameStatus = -43;
    CKAVULRKFPreferenceManager manager;
    // Binding the source succeeds even though the model name cannot be read; the failure shows
    // only when something needs the name.
    ASSERT_EQ(manager.setupDataWithDataManager(&source), kNoErr);
    EXPECT_EQ(manager.setupKolbrinCommonInfo(nullptr), -43);
    bool hasMode = true;
    EXPECT_EQ(manager.hasPublishMode(hasMode), -43);
    cf::Ref<CFStringRef> caption;
    // The caption of QARN_SuSt depends on the publish mode, and that on the model name, so -43
    // comes through unchanged.
    EXPECT_EQ(manager.proofControlCaptionStringForKolbrin(cf::string("QARN_SuSt").get(), cf::string("1").get(),
                                                         cf::string("Stacker (%@)").get(), caption),
              -43);
    // Other options never ask.
    EXPECT_EQ(manager.proofControlCaptionStringForKolbrin(cf::string("QARN_DiT1").get(), cf::string("1").get(),
                                                         cf::string("Disc").get(), caption),
              kNoErr);
    // The text has no %@ to fill and comes back as it was given.
    EXPECT_EQ(cf::utf8(caption.get()), "Disc");
}

TEST(RKFPreferenceManager, SupplyStackerNameNeedsTheMergedOptions) {
    FakeSource source;
    source.hasOptions = false;
    CKAVULRKFPreferenceManager manager;
    ASSERT_EQ(manager.setupDataWithDataManager(&source), kNoErr);
    // The reference starts with a known text, so the check below can tell an output left alone
    // from one that was cleared on failure.
    cf::Ref<CFStringRef> caption = cf::string("untouched");
    EXPECT_EQ(manager.proofSupplyStackerName(cf::string("1").get(), cf::string("Stacker (%@)").get(), caption),
              kParamErr);
    EXPECT_EQ(cf::utf8(caption.get()), "untouched");
}

// A string counts by its leading number: " 1 disc" reads as 1, and "none" reads as 0 and so is
// accepted too. "2", "-1" and the number 3 are outside the pair, and null is never a boolean.
TEST(RKFPreferenceManager, BooleanNumbersAreZeroAndOneOfStringsAndNumbers) {
    const std::vector<std::pair<cf::Ref<CFTypeRef>, bool>> cases = {
        {cf::string("0"), true},       {cf::string("1"), true},   {cf::string(" 1 disc"), true},
        {cf::string("2"), false},      {cf::string("-1"), false}, {cf::string("none"), true},
        {cf::number(std::int32_t{1}), true}, {cf::number(std::int32_t{3}), false}, {nullptr, false},
    };
    // The failure message prints the text of a string case; the number cases and null are shown as
    // "number", since only a string can be converted here.
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(CKAVULRKFPreferenceManager::isBooleanNumber(value.get()), expected)
            << (cf::is<CFStringRef>(value.get()) ? cf::utf8(static_cast<CFStringRef>(value.get())) : "number");
}

}  // namespace
