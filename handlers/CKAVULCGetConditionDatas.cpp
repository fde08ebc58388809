// CKAVULCGetConditionDatas.cpp - handler of message 3403.
#include "handlers/CKAVULCGetConditionDatas.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerCommonInfo.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "handlers/CKAVULCOptionOrderComparators.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "rules/CKAVULCPPDConditionValueAttribute.hpp"
#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"
#include "rules/CKAVULCValueConditionInfo.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Narrows the source's general attribute manager to the condition value one. A null result is
// acceptable to addConditionDatasForOption, which then adds nothing.
const CKAVULCPPDConditionValueAttributeManager* conditionValues(const CKAVULCAttributeDataType* source) {
    return cf::as<CKAVULCPPDConditionValueAttributeManager*>(
        cf::toCF(source ? source->ppdConditionValueAttributeManager() : nullptr));
}

}  // namespace

// Works in two phases. First it gathers a dictionary of option settings for each rule line that
// matches the keyword and choice, then it sorts these by how far they depart from the current
// settings, smallest departure first.
OSStatus CKAVULCGetConditionDatas::onOperation() {
    // The base's pre-step only: the 3700 work of the parent is not this message's.
    const OSStatus status = onPreOperation();
    if (status != kNoErr) return status;
    return statusBoundary([&] {
        auto& fields = message<CKAVULCGetConditionDatasMessage>();
        auto conditionDatas = cf::mutableArray();
        if (!conditionDatas) raiseStatus(kParamErr);
        cf::Ref<CFStringRef> keyword = inputKeyword(fields.keyword);
        cf::Ref<CFStringRef> choice = cf::retain(inputString(fields.choice));
        CKAVULCDataManager& manager = requiredDataManager();

        CKAVULCDataManagerCommonInfo* commonInfo = manager.dataManagerCommonInfo();
        // Settings that are forced for this keyword whatever line matches; they stay null without
        // common information or a keyword.
        CFDictionaryRef forced =
            commonInfo && keyword ? commonInfo->conditionDataForceSetDataInfoForOption(keyword.get()) : nullptr;
        // Both sources append to the same array, so a keyword with rules in the plug-in and the
        // PPD file yields the lines of both.
        for (const CKAVULCAttributeDataType* source :
             {static_cast<const CKAVULCAttributeDataType*>(manager.machinePluginType()),
              static_cast<const CKAVULCAttributeDataType*>(manager.ppdFileType())}) {
            raiseIfError(addConditionDatasForOption(keyword.get(), choice.get(), conditionValues(source), forced,
                                                    conditionDatas.get()));
        }

        cf::Ref<CFMutableArrayRef> relationKeys;
        raiseIfError(definiteConditionInfoOption(keyword.get(), relationKeys));
        // Must run before the values are computed: the place of a key in this array decides its
        // weight, and the last key weighs most.
        CFArraySortValues(relationKeys.get(), CFRangeMake(0, cf::count(relationKeys.get())),
                          &SortItemsByPPDOptionReverseOrder, this);
        CKAVULCDataValueManager* store = manager.dataValueManager();
        RelationshipContext context({relationKeys.get(), store ? store->allDatas() : nullptr});
        // Computes each value once up front, so the sort only looks values up instead of comparing
        // settings again at every step.
        context.computeValues(conditionDatas.get());
        CFArraySortValues(conditionDatas.get(), CFRangeMake(0, cf::count(conditionDatas.get())),
                          &SortItemsByChangeSettingsRelationship, &context);

        storeOutput(fields.conditionDatas, conditionDatas.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetConditionDatas::onReleaseDataOperation() {
    // Likewise only the base's size check before the one freed field.
    const OSStatus status = onPreReleaseDataOperation();
    if (status != kNoErr) return status;
    return releaseCFObject(message<CKAVULCGetConditionDatasMessage>().conditionDatas);
}

std::uint32_t CKAVULCGetConditionDatas::dataStructureSize() const { return messageStructureSize(kMessage); }

// Appends one dictionary for each line whose choice equals the given one, so several matching
// lines give several entries. A keyword without an attribute in this source is normal and answers
// kNoErr, which lets the caller go on to the next source.
OSStatus CKAVULCGetConditionDatas::addConditionDatasForOption(CFStringRef keyword, CFStringRef choice,
                                                             const CKAVULCPPDConditionValueAttributeManager* manager,
                                                             CFDictionaryRef forceSetDataInfo,
                                                             CFMutableArrayRef conditionDatas) {
    if (!conditionDatas) return kParamErr;
    const CKAVULCPPDConditionValueAttribute* attribute =
        manager && keyword ? manager->conditionValueAttributeForKeyword(keyword) : nullptr;
    if (!attribute) return kNoErr;
    for (std::uint32_t index = 0; index < attribute->valueConditionInfoCount(); ++index) {
        const CKAVULCValueConditionInfo* line = attribute->valueConditionInfoAtIndex(index);
        if (!line || !cf::equal(line->choice(), choice)) continue;
        auto conditionData = cf::mutableDictionary();
        if (!conditionData) return kParamErr;
        CFArrayRef options = line->conditionOptions();
        CFArrayRef choices = line->conditionChoices();
        // Options and choices are paired by index and the shorter array sets the count, so 3
        // options with 2 choices give 2 pairs and no read past the end.
        const CFIndex count = std::min(cf::count(options), cf::count(choices));
        for (CFIndex i = 0; i < count; ++i) {
            CFDictionarySetValue(conditionData.get(), CFArrayGetValueAtIndex(options, i),
                                 CFArrayGetValueAtIndex(choices, i));
        }
        // Written after the line's own pairs, so a forced value replaces one the line gives for
        // the same option.
        for (const cf::Entry& entry : cf::entries(forceSetDataInfo))
            CFDictionarySetValue(conditionData.get(), entry.key, entry.value);
        CFArrayAppendValue(conditionDatas, conditionData.get());
    }
    return kNoErr;
}

// Sums a weight of 2^position for each relation key the condition sets to something other than the
// current value. With keys A, B, C and a condition that changes A and C, the value is 1 + 4 = 5.
// Changing C alone gives 4, more than the 3 of A and B together, so the highest changed key
// decides the order first.
double CKAVULCGetConditionDatas::settingsRelationshipValue(CFDictionaryRef conditionData,
                                                           const RelationshipData& relationshipData) {
    double value = 0.0;
    CFIndex position = 0;
    for (CFTypeRef key : cf::items(relationshipData.relationKeys)) {
        // The position advances here, before the key may be skipped, so an absent key still uses
        // up its weight and the later keys keep theirs.
        const double weight = std::exp2(static_cast<double>(position++));
        const void* held = nullptr;
        if (!conditionData || !CFDictionaryGetValueIfPresent(conditionData, key, &held)) continue;
        const void* reference = nullptr;
        // A key the current settings do not hold counts as changed, as does every key when there
        // are no settings at all.
        const bool same = relationshipData.referenceSettings &&
                          CFDictionaryGetValueIfPresent(relationshipData.referenceSettings, key, &reference) &&
                          CFEqual(held, reference);
        // Past 2^1023 the weight is infinite, which still sorts last.
        if (!same) value += weight;
    }
    return value;
}

// Values are stored by the address of the dictionary, so its contents must not change between this
// call and the end of the sort.
void CKAVULCGetConditionDatas::RelationshipContext::computeValues(CFArrayRef conditionDatas) {
    for (CFTypeRef item : cf::items(conditionDatas))
        mValues[item] = settingsRelationshipValue(cf::as<CFDictionaryRef>(item), mRelationshipData);
}

// An item that was not computed beforehand is computed on first use and kept, so the comparator
// gets the same answer for it each time.
double CKAVULCGetConditionDatas::RelationshipContext::valueOf(const void* conditionData) {
    const auto found = mValues.find(conditionData);
    if (found != mValues.end()) return found->second;
    const double value = settingsRelationshipValue(cf::as<CFDictionaryRef>(conditionData), mRelationshipData);
    mValues.emplace(conditionData, value);
    return value;
}

// Orders by ascending value, so the condition that disturbs the current settings least comes
// first. Equal values, including two infinite ones, compare as equal, and so does everything when
// the context is null.
CFComparisonResult SortItemsByChangeSettingsRelationship(const void* item1, const void* item2, void* context) {
    auto* relationship = static_cast<CKAVULCGetConditionDatas::RelationshipContext*>(context);
    if (!relationship) return kCFCompareEqualTo;
    const double first = relationship->valueOf(item1);
    const double second = relationship->valueOf(item2);
    if (first < second) return kCFCompareLessThan;
    if (first > second) return kCFCompareGreaterThan;
    return kCFCompareEqualTo;
}
