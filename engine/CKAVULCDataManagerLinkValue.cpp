// CKAVULCDataManagerLinkValue.cpp - linked values: a stored choice carries
// the page-size codes, the maker's link rules of the PPD and the plug-in,
// the roll-paper presets, the colour circle and the extend-item links.
// Depth first: every value a link sets is propagated before the next link.
// Rule data may set values back and forth without end, so link steps and
// preset applications share one nesting bound (linkNestingLimit); past it
// the operation fails with -50 and keeps what it stored.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataManagerCommonInfo.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCDriverPaperName.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCExtendValueConditionInfo.hpp"
#include "rules/CKAVULCLeadingInteger.hpp"
#include "rules/CKAVULCLinkValueConditionInfo.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttribute.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueAttribute.hpp"
#include "rules/CKAVULCPPDLinkValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueWithPreviousConditionAttribute.hpp"
#include "rules/CKAVULCPPDLinkValueWithPreviousConditionAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetAttribute.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

using table_value::text;

namespace {

// The size code of a custom size and the custom-size flag's two values.
constexpr char kCustomSizeCode[] = "-1";
constexpr char kCustomSizeFlag[] = "1";
constexpr char kTableSizeFlag[] = "0";
// The colour circle's radius; its square bounds both coordinates.
constexpr long long kColorCircleRadius = 75;
// Larger coordinates read as this, which keeps the squares in range.
constexpr long long kColorCircleReadBound = 1000000;

// The source's manager of one rule kind, or none.
template <class Manager>
Manager* managerOf(CKAVULCAttributeDataType* source,
                   CKAVULCPPDAttributeManager* (CKAVULCAttributeDataType::*accessor)() const) {
    return source ? dynamic_cast<Manager*>((source->*accessor)()) : nullptr;
}

// A coordinate as a decimal integer: blanks, a sign, digits; no digits
// read as 0, and very large values stop at the read bound.
long long colorCircleCoordinate(CFStringRef value) {
    return CKAVULCLeadingInteger(cf::view(value), CKAVULCLeadingBlanks::whiteSpace, -kColorCircleReadBound,
                                 kColorCircleReadBound);
}

// How far the other coordinate may reach when this one is v: the integer
// part of the circle's half chord, 0 outside the circle (never the root of
// a negative number).
long long colorCircleLimit(long long v) {
    const long long square = kColorCircleRadius * kColorCircleRadius - v * v;
    if (square <= 0) return 0;
    auto limit = static_cast<long long>(std::sqrt(static_cast<double>(square)));
    while (limit * limit > square) --limit;
    while ((limit + 1) * (limit + 1) <= square) ++limit;
    return limit;
}

// The nesting that the items of one source can need: the link-to items of
// its link rules and rule lines, and the entries of its presets.
std::uint64_t linkItemCount(CKAVULCAttributeDataType* source) {
    std::uint64_t items = 0;
    if (auto* links = managerOf<CKAVULCPPDLinkValueAttributeManager>(
            source, &CKAVULCAttributeDataType::ppdLinkValueAttributeManager)) {
        for (CFTypeRef item : cf::items(links->ppdAttributes()))
            if (auto* rule = cf::as<CKAVULCPPDLinkValueAttribute*>(item)) items += 1 + rule->linkToItemCount();
    }
    auto countLines = [&items](CFArrayRef lines) {
        for (CFTypeRef line : cf::items(lines))
            if (auto* info = cf::as<CKAVULCSetValueConditionInfo*>(line))
                items += 1 + static_cast<std::uint64_t>(cf::count(info->linkToKeywords()));
    };
    if (auto* previous = managerOf<CKAVULCPPDLinkValueWithPreviousConditionAttributeManager>(
            source, &CKAVULCAttributeDataType::ppdLinkValueWithPreviousConditionAttributeManager)) {
        for (CFTypeRef item : cf::items(previous->ppdAttributes()))
            if (auto* rule = cf::as<CKAVULCPPDLinkValueWithPreviousConditionAttribute*>(item))
                countLines(rule->valueConditionInfos());
    }
    if (auto* extend = managerOf<CKAVULCPPDExtendItemInfoAttributeManager>(
            source, &CKAVULCAttributeDataType::ppdExtendItemInfoAttributeManager)) {
        for (CFTypeRef item : cf::items(extend->ppdAttributes()))
            if (auto* rule = cf::as<CKAVULCPPDExtendItemInfoAttribute*>(item)) countLines(rule->valueConditionInfos());
    }
    if (auto* presets = managerOf<CKAVULCPPDPresetAttributeManager>(
            source, &CKAVULCAttributeDataType::ppdPresetAttributeManager)) {
        for (CFTypeRef item : cf::items(presets->ppdPresetAttributes()))
            if (auto* preset = cf::as<CKAVULCPPDPresetAttribute*>(item))
                items += 1 + static_cast<std::uint64_t>(cf::count(preset->presetKeywords()));
    }
    return items;
}

}  // namespace

// ---- the nesting bound ---------------------------------------------------------

// linkNestingLimit - counted afresh for each outermost step, so that it
// always follows the sources a set-up put in place.
std::uint32_t CKAVULCDataManager::linkNestingLimit() const {
    const std::uint64_t items = linkItemCount(mPPDFileTypeP.get()) + linkItemCount(mMachinePluginTypeP.get());
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(items + data_manager::kLinkNestingFloor, data_manager::kLinkNestingCeiling));
}

CKAVULCDataManager::LinkNestingScope::LinkNestingScope(CKAVULCDataManager& dataManager) : mDataManager(dataManager) {
    if (mDataManager.mLinkNestingDepth == 0) mDataManager.mLinkNestingLimit = mDataManager.linkNestingLimit();
    if (mDataManager.mLinkNestingDepth >= mDataManager.mLinkNestingLimit) raiseStatus(kParamErr);
    ++mDataManager.mLinkNestingDepth;
}

// ---- public operations ---------------------------------------------------------

OSStatus CKAVULCDataManager::setDataValueAndUpdateLinkedValue(CFStringRef choice, CFStringRef keyword) {
    return statusBoundary([&] { setAndPropagate(choice, keyword); });
}

OSStatus CKAVULCDataManager::setDataValuesAndUpdateLinkedValue(CFDictionaryRef values) {
    return statusBoundary([&] { setDataValuesWithPropagation(values); });
}

OSStatus CKAVULCDataManager::updateLinkedValue(CFStringRef choice, CFStringRef keyword) {
    return statusBoundary([&] { propagate(choice, keyword); });
}

OSStatus CKAVULCDataManager::updateLinkedValue(CFStringRef choice, CFStringRef keyword,
                                               CKAVULCPPDLinkValueAttributeManager* manager) {
    return statusBoundary([&] { propagateLinkValues(choice, keyword, manager); });
}

OSStatus CKAVULCDataManager::updateLinkValueWithPreviousConditionValue(CFStringRef choice, CFStringRef keyword) {
    return statusBoundary([&] {
        for (CKAVULCAttributeDataType* source : {static_cast<CKAVULCAttributeDataType*>(mPPDFileTypeP.get()),
                                                 static_cast<CKAVULCAttributeDataType*>(mMachinePluginTypeP.get())}) {
            auto* manager = managerOf<CKAVULCPPDLinkValueWithPreviousConditionAttributeManager>(
                source, &CKAVULCAttributeDataType::ppdLinkValueWithPreviousConditionAttributeManager);
            if (manager && manager->isContainsKeyword(keyword))
                propagateLinksWithPreviousCondition(choice, keyword, manager);
        }
    });
}

OSStatus CKAVULCDataManager::updateLinkValueWithPreviousConditionValue(
    CFStringRef choice, CFStringRef keyword, CKAVULCPPDLinkValueWithPreviousConditionAttributeManager* manager) {
    return statusBoundary([&] { propagateLinksWithPreviousCondition(choice, keyword, manager); });
}

OSStatus CKAVULCDataManager::updatePaperSourceExtraLinkedValue(CFStringRef, CFStringRef keyword) {
    return statusBoundary([&] { propagatePaperSourceExtra(keyword); });
}

OSStatus CKAVULCDataManager::updateTYKOColorCircleLinkedValue(CFStringRef choice, CFStringRef keyword) {
    return statusBoundary([&] { propagateColorCircle(choice, keyword); });
}

OSStatus CKAVULCDataManager::updateExtendItemLinkedValue(CFStringRef choice, CFStringRef keyword) {
    return statusBoundary([&] {
        auto* ppd = managerOf<CKAVULCPPDExtendItemInfoAttributeManager>(
            mPPDFileTypeP.get(), &CKAVULCAttributeDataType::ppdExtendItemInfoAttributeManager);
        if (ppd && ppd->isContainsKeyword(keyword)) return propagateExtendItem(choice, keyword, ppd);
        auto* plugin = managerOf<CKAVULCPPDExtendItemInfoAttributeManager>(
            mMachinePluginTypeP.get(), &CKAVULCAttributeDataType::ppdExtendItemInfoAttributeManager);
        if (plugin && plugin->isContainsKeyword(keyword)) propagateExtendItem(choice, keyword, plugin);
    });
}

OSStatus CKAVULCDataManager::updateExtendItemLinkedValue(CFStringRef choice, CFStringRef keyword,
                                                         CKAVULCPPDExtendItemInfoAttributeManager* manager) {
    return statusBoundary([&] { propagateExtendItem(choice, keyword, manager); });
}

// updateClientInfoDataValue - whatever a link set, the kind stays the
// context's own.
OSStatus CKAVULCDataManager::updateClientInfoDataValue() {
    return setDataValueToDataManager(CKAVULCDataValueManager::clientInfoDataValueForClientInfo(mClientInfo).get(),
                                     text(option_keywords::kQARNClientInfo));
}

// ---- the propagation -------------------------------------------------------------

void CKAVULCDataManager::setAndPropagate(CFStringRef choice, CFStringRef keyword) {
    raiseIfError(setDataValueToDataManager(choice, keyword));
    propagate(choice, keyword);
}

void CKAVULCDataManager::propagate(CFStringRef choice, CFStringRef keyword) {
    LinkNestingScope nesting(*this);
    if (cf::equal(keyword, text(option_keywords::kPageSize))) propagatePageSize(choice);
    propagateLinkValues(choice, keyword,
                        managerOf<CKAVULCPPDLinkValueAttributeManager>(
                            mPPDFileTypeP.get(), &CKAVULCAttributeDataType::ppdLinkValueAttributeManager));
    propagateLinkValues(choice, keyword,
                        managerOf<CKAVULCPPDLinkValueAttributeManager>(
                            mMachinePluginTypeP.get(), &CKAVULCAttributeDataType::ppdLinkValueAttributeManager));
    raiseIfError(updateLinkValueWithPreviousConditionValue(choice, keyword));
    propagatePaperSourceExtra(keyword);
    propagateColorCircle(choice, keyword);
    raiseIfError(updateExtendItemLinkedValue(choice, keyword));
    if (cf::equal(keyword, text(option_keywords::kQARNClientInfo))) raiseIfError(updateClientInfoDataValue());
}

// propagatePageSize - the driver paper name's codes become the paper source
// and the size; any other name is a custom size.
void CKAVULCDataManager::propagatePageSize(CFStringRef choice) {
    cf::Ref<CFStringRef> name;
    raiseIfError(paperReadings().qarnPaperNameFromOSPaperName(*this, choice, name));
    if (!name) name = cf::retain(choice);
    const CFStringRef sizeKeyword = text(option_keywords::kQARN_Size);
    const CFStringRef flagKeyword = text(option_keywords::kQARN_IsCsPSiz);
    cf::Ref<CFStringRef> sizeCode;
    cf::Ref<CFStringRef> sourceCode;
    if (driver_paper_name::split(name.get(), sizeCode, sourceCode) && !cf::view(sizeCode.get()).empty() &&
        !cf::view(sourceCode.get()).empty()) {
        const CFStringRef sourceKeyword = text(option_keywords::kQARN_PSrc);
        if (!cf::equal(dataValueForKeyword(sourceKeyword).get(), sourceCode.get()))
            setAndPropagate(sourceCode.get(), sourceKeyword);
        if (!cf::equal(dataValueForKeyword(sizeKeyword).get(), sizeCode.get())) {
            setAndPropagate(sizeCode.get(), sizeKeyword);
            raiseIfError(setDataValueToDataManager(text(kTableSizeFlag), flagKeyword));
        }
        return;
    }
    if (!cf::equal(dataValueForKeyword(sizeKeyword).get(), text(kCustomSizeCode))) {
        setAndPropagate(text(kCustomSizeCode), sizeKeyword);
        raiseIfError(setDataValueToDataManager(text(kCustomSizeFlag), flagKeyword));
    }
}

// propagateLinkValues - every rule whose condition holds, exact-choice
// rules first; a rule sees what the rules before it set.
void CKAVULCDataManager::propagateLinkValues(CFStringRef choice, CFStringRef keyword,
                                             CKAVULCPPDLinkValueAttributeManager* manager) {
    if (!manager) return;
    auto rules = manager->ppdLinkValuesToKeyword(keyword, choice);
    if (!rules) raiseStatus(kParamErr);
    for (CFTypeRef item : cf::items(rules.get())) {
        auto* rule = cf::as<CKAVULCPPDLinkValueAttribute*>(item);
        if (rule && isContainedConditionValues(rule->linkConditionChoices(), rule->linkConditionOptions()))
            applyLinkToItems(*rule);
    }
}

// propagateLinksWithPreviousCondition - the lines are chosen on the values
// before the change, all before any of them is applied.
void CKAVULCDataManager::propagateLinksWithPreviousCondition(
    CFStringRef choice, CFStringRef keyword, CKAVULCPPDLinkValueWithPreviousConditionAttributeManager* manager) {
    if (!manager) return;
    CKAVULCDataValueManager* previous = previousDataValueManager();
    auto lines = manager->linkValueConditionInfoForKeyword(keyword, choice, previous ? previous->allDatas() : nullptr);
    if (!lines) raiseStatus(kParamErr);
    for (CFTypeRef item : cf::items(lines.get()))
        if (auto* line = cf::as<CKAVULCLinkValueConditionInfo*>(item)) applyLinkToItems(*line);
}

// propagatePaperSourceExtra - a roll preset applies when the change moved
// between roll paper and cut sheets.
void CKAVULCDataManager::propagatePaperSourceExtra(CFStringRef keyword) {
    const bool isPaperSource = cf::equal(keyword, text(option_keywords::kQARN_PSrc));
    const bool isFeedSource = cf::equal(keyword, text(option_keywords::kQARN_FdSo)) && originalPaperSource();
    if (!isPaperSource && !isFeedSource) return;
    CKAVULCDataManagerCommonInfo* commonInfo = dataManagerCommonInfo();
    cf::Ref<CFArrayRef> presets =
        cf::retain(commonInfo ? commonInfo->updatePaperSourceExtraLinkedValueOptions() : nullptr);
    for (CFTypeRef item : cf::items(presets.get())) {
        auto preset = cf::as<CFStringRef>(item);
        if (!preset) continue;
        cf::Ref<CFArrayRef> order;
        raiseIfError(presetKeywordOrderKeywords(preset, order));
        if (!cf::containsString(order.get(), text(option_keywords::kQARNRollPaperSource))) continue;
        if (!cf::equal(rollPaperSource().get(), previousRollPaperSource().get())) applyPreset(preset);
    }
}

// propagateColorCircle - the other coordinate is pulled inside the circle;
// its own propagation then checks this one.
void CKAVULCDataManager::propagateColorCircle(CFStringRef choice, CFStringRef keyword) {
    CFStringRef other = nullptr;
    if (cf::equal(keyword, text(option_keywords::kQARN_CirX))) other = text(option_keywords::kQARN_CirY);
    if (cf::equal(keyword, text(option_keywords::kQARN_CirY))) other = text(option_keywords::kQARN_CirX);
    if (!other) return;
    const long long limit = colorCircleLimit(colorCircleCoordinate(choice));
    const long long o = colorCircleCoordinate(dataValueForKeyword(other).get());
    long long pulled = 0;
    if (o > 0 && o > limit) {
        pulled = limit;
    } else if (o < 0 && o < -limit) {
        pulled = -limit;
    } else {
        return;
    }
    setAndPropagate(cf::string(std::to_string(pulled)).get(), other);
}

void CKAVULCDataManager::propagateExtendItem(CFStringRef choice, CFStringRef keyword,
                                             CKAVULCPPDExtendItemInfoAttributeManager* manager) {
    if (!manager) return;
    CKAVULCDataValueManager* store = dataValueManager();
    auto line = cf::retain(manager->extendValueConditionInfoForKeyword(keyword, choice, store ? store->allDatas() : nullptr));
    if (line) applyLinkToItems(*line.get());
}

// applyLinkToItems - an empty choice applies the keyword's preset; any
// other is set and propagated before the next item.
template <class Rule>
void CKAVULCDataManager::applyLinkToItems(const Rule& rule) {
    const auto count = static_cast<std::int32_t>(rule.linkToItemCount());
    for (std::int32_t i = 0; i < count; ++i) {
        CFStringRef keyword = rule.linkToKeywordAtIndex(i);
        if (rule.isLinkToPresetAtIndex(i)) {
            applyPreset(keyword);
        } else {
            setAndPropagate(rule.linkToChoiceAtIndex(i), keyword);
        }
    }
}

void CKAVULCDataManager::setDataValuesWithPropagation(CFDictionaryRef values) {
    if (cf::count(values) == 0) return;
    cf::Ref<CFMutableArrayRef> presets;
    for (auto [key, value] : cf::entries(values)) {
        auto keyword = cf::as<CFStringRef>(key);
        auto choice = cf::as<CFStringRef>(value);
        if (!keyword || !choice) continue;
        if (!cf::view(choice).empty()) {
            setAndPropagate(choice, keyword);
            continue;
        }
        if (!presets && !(presets = cf::mutableArray())) raiseStatus(kParamErr);
        CFArrayAppendValue(presets.get(), keyword);
    }
    for (CFTypeRef preset : cf::items(presets.get())) applyPreset(cf::as<CFStringRef>(preset));
}
