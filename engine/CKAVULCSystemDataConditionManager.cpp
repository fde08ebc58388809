// CKAVULCSystemDataConditionManager.cpp - filtering the system data
// condition entries for one context and answering the setting engine's
// look-ups by operation and option.
#include "engine/CKAVULCSystemDataConditionManager.hpp"

#include "engine/CKAVULCDataManagerCommonInfo.hpp"
#include "engine/CKAVULCSystemDataConditionItem.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "Support/Settings.hpp"

#include <cmath>
#include <string>

namespace {

// Filters the system condition table down to the entries that fit one queue and client, and
// answers look-ups on the result. setPPDFileType must run first: it loads the table, gathers the
// queue's facts, tests each entry with passes and keeps the survivors as operation key, then
// option, then a list of items. The look-ups go through groupForOperation and flatten that
// structure into lists of items, choices or options. They answer none when nothing matches, which
// includes a manager not yet set up.
constexpr std::int32_t kFirstOperation = kSystemDataConditionRemoveAllDataRange;
// The known operations are treated as one unbroken run of numbers between these two bounds. An
// operation added outside them would be filed under "0" and never found, so move the bound with
// it.
constexpr std::int32_t kLastOperation = kSystemDataConditionOSProvidedOption;

// Whether a source's option manager declares the keyword.
bool declaresOption(CKAVULCAttributeDataType* source, CFStringRef keyword) {
    // A missing source simply declares nothing, so a queue without a PPD or plug-in needs no
    // special case.
    CKAVULCPPDOptionManager* options = source ? source->ppdOptionManager() : nullptr;
    return options && options->ppdOptionForKeyword(keyword);
}

// Whether the PPD, or else the plug-in, declares the keyword.
bool isOptionOfQueue(CFStringRef keyword, CKAVULCPPDFileType* ppdFileType,
                     CKAVULCMachinePluginType* machinePluginType) {
    return declaresOption(ppdFileType, keyword) || declaresOption(machinePluginType, keyword);
}

// Whether every keyword of the list is an option of the queue (declared)
// or none is (!declared); false for an empty list or one that is not a
// list of strings.
bool everyKeywordIs(bool declared, CFTypeRef options, CKAVULCPPDFileType* ppdFileType,
                    CKAVULCMachinePluginType* machinePluginType) noexcept {
    // The function is noexcept, so an exception from the list or keyword handling has to end here;
    // it counts as a failed test.
    try {
        auto list = cf::as<CFArrayRef>(options);
        // An empty list fails for both values of declared, so an entry that carries one is
        // dropped, whereas an entry without the key is not tested at all.
        if (!list || cf::count(list) == 0) return false;
        for (CFTypeRef item : cf::items(list)) {
            auto keyword = cf::as<CFStringRef>(item);
            // The two questions are not opposites. If a list names A and B and the queue declares
            // only A, the list is neither all available nor all unavailable, and both tests answer
            // false.
            if (!keyword || isOptionOfQueue(keyword, ppdFileType, machinePluginType) != declared) return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

// The version test of one entry; the system's version is taken whole.
bool appKitVersionHolds(std::int32_t condition, double entryVersion, double systemVersion) {
    switch (condition) {
    case kAppKitVersionNoTest: return true;
    case kAppKitVersionLess: return systemVersion < entryVersion;
    case kAppKitVersionLessOrEqual: return systemVersion <= entryVersion;
    case kAppKitVersionGreaterOrEqual: return systemVersion >= entryVersion;
    case kAppKitVersionGreater: return systemVersion > entryVersion;
    // An unknown condition number drops the entry rather than letting it through untested.
    default: return false;
    }
}

// The facts of the queue that every entry is tested against.
struct QueueFacts {
    // The strings are held by reference for as long as the filtering runs, while the PPD and
    // plug-in pointers below are borrowed from the caller.
    cf::Ref<CFStringRef> market;
    cf::Ref<CFStringRef> helpCategory;
    std::uint64_t driverSystem = 0;
    double systemVersion = 0;
    std::int32_t clientInfo = 0;
    CKAVULCPPDFileType* ppdFileType = nullptr;
    CKAVULCMachinePluginType* machinePluginType = nullptr;
};

// An entry's object test: no value means no test; a PPD without the
// attribute fails it.
bool matchesFact(CFTypeRef wanted, CFStringRef fact) {
    // The fact is checked before CFEqual, which must not be given a null. CFEqual also compares
    // types, so a wanted value that is not a string never matches.
    return !wanted || (fact && CFEqual(wanted, fact));
}

// Whether every test of the entry holds.
bool passes(const CKAVULCSystemDataConditionItem& item, const QueueFacts& facts) {
    if (!appKitVersionHolds(item.appKitVersionCondition(), item.appKitVersionNumber(), facts.systemVersion))
        return false;
    // Zero in the entry means any client; otherwise the number has to match exactly.
    if (item.clientInfo() != 0 && item.clientInfo() != facts.clientInfo) return false;
    if (!matchesFact(item.market(), facts.market.get())) return false;
    if (!matchesFact(item.pdeCategory(), facts.helpCategory.get())) return false;
    CFTypeRef available = item.optionAvailableInfo();
    // The null check matters: isAvailableOptions answers false for a missing list, which would
    // drop entries that never asked for this test.
    if (available &&
        !CKAVULCSystemDataConditionManager::isAvailableOptions(available, facts.ppdFileType, facts.machinePluginType))
        return false;
    CFTypeRef unavailable = item.optionUnavailableInfo();
    if (unavailable && !CKAVULCSystemDataConditionManager::isUnavailableOptions(unavailable, facts.ppdFileType,
                                                                                facts.machinePluginType))
        return false;
    const std::uint64_t mask = item.driverSystemBitData();
    // One shared bit is enough. A mask of 6 passes with a driver system of 4, since 6 & 4 is 4,
    // but fails with 1. Without a PPD the fact stays 0, so only entries with no mask pass.
    return mask == 0 || (mask & facts.driverSystem) != 0;
}

// The mutable container under the key, made empty when missing.
template <class P>
P childFor(CFMutableDictionaryRef parent, CFTypeRef key, cf::Ref<P> (*make)()) {
    // The raw pointer returned stays valid because the parent holds the container. This is also
    // why a new one is stored in the parent before the local reference goes away.
    if (auto existing = cf::get<P>(parent, key)) return existing;
    auto made = make();
    if (!made) raiseStatus(kParamErr);
    CFDictionarySetValue(parent, key, made.cf());
    return made.get();
}

// A look-up's answer: none rather than an empty list.
cf::Ref<CFArrayRef> noneWhenEmpty(cf::Ref<CFMutableArrayRef> list) {
    // Callers can therefore test the reference alone and need not count the list.
    if (cf::count(list.get()) == 0) return {};
    return list;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCSystemDataConditionManager)

CKAVULCSystemDataConditionManager::CKAVULCSystemDataConditionManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCSystemDataConditionManager::~CKAVULCSystemDataConditionManager() { cleanUpClass(); }

void CKAVULCSystemDataConditionManager::initializeClass() noexcept {
    mClientInfo = 0;
    mDataConditionsP = nullptr;
}

void CKAVULCSystemDataConditionManager::cleanUpClass() noexcept { mDataConditionsP = nullptr; }

// setPPDFileType - the table is read anew for every data manager and
// dropped once filtered.
OSStatus CKAVULCSystemDataConditionManager::setPPDFileType(CKAVULCPPDFileType* ppdFileType,
                                                          CKAVULCMachinePluginType* machinePluginType,
                                                          std::int32_t clientInfo) {
    // Both members are set only after loading and filtering have succeeded, so a failure leaves
    // the earlier client and conditions paired as they were.
    return statusBoundary([&] {
        auto commonInfo = cf::make<CKAVULCDataManagerCommonInfo>();
        if (!commonInfo) raiseStatus(kParamErr);
        raiseIfError(commonInfo->loadDataManagerCommonInfo());
        cf::Ref<CFMutableDictionaryRef> conditions;
        raiseIfError(conditionsWithDataManagerCommonInfo(commonInfo.get(), ppdFileType, machinePluginType, clientInfo,
                                                         &conditions));
        mClientInfo = clientInfo;
        mDataConditionsP = std::move(conditions);
    });
}

// conditionsWithDataManagerCommonInfo - the entries in list order, each
// kept when all its tests hold. An absent PPD has no facts and no options.
OSStatus CKAVULCSystemDataConditionManager::conditionsWithDataManagerCommonInfo(
    const CKAVULCDataManagerCommonInfo* commonInfo, CKAVULCPPDFileType* ppdFileType,
    CKAVULCMachinePluginType* machinePluginType, std::int32_t clientInfo,
    cf::Ref<CFMutableDictionaryRef>* conditions) const {
    return statusBoundary([&] {
        auto result = cf::mutableDictionary();
        // The out pointer is required, and it is written only on success.
        if (!result || !conditions) raiseStatus(kParamErr);

        QueueFacts facts;
        facts.clientInfo = clientInfo;
        facts.ppdFileType = ppdFileType;
        facts.machinePluginType = machinePluginType;
        if (ppdFileType) {
            facts.market = ppdFileType->valueStringForKeyword(table_value::text(attribute_names::kQARNMarket));
            facts.helpCategory = ppdFileType->valueStringForKeyword(table_value::text(kQARNHelpCategory));
        }
        CFArrayRef entries = commonInfo ? commonInfo->systemDataCondition() : nullptr;
        // This runs before the check for an empty table, so an error from the PPD is reported even
        // when there are no entries to test.
        if (ppdFileType) raiseIfError(ppdFileType->driverSystemBitData(&facts.driverSystem));
        // No entries is a valid outcome: the caller gets an empty dictionary and a success status.
        if (cf::count(entries) == 0) {
            *conditions = std::move(result);
            return;
        }
        // Only the system side is rounded down. A system version of 1038.36 becomes 1038, so an
        // entry version of 1038 satisfies "less or equal" and "greater or equal" but not
        // "greater", while an entry version of 1038.5 satisfies "less".
        facts.systemVersion = std::floor(settings::appKitVersionNumber());

        for (CFTypeRef entry : cf::items(entries)) {
            auto item = cf::make<CKAVULCSystemDataConditionItem>();
            if (!item) raiseStatus(kParamErr);
            // The item retains the entry, which lets the loaded table go once filtering is done.
            raiseIfError(item->setSystemDataConditionInfo(entry));
            // The tests come before the option check, so an entry without an option does no harm
            // as long as it does not apply to this queue.
            if (!passes(*item.get(), facts)) continue;
            CFTypeRef option = item->option();
            // An entry that applies but names no option cannot be filed, and it fails the whole
            // filtering rather than being skipped.
            if (!option) raiseStatus(kParamErr);
            auto key = operationKeyForOperation(item->operation());
            CFMutableDictionaryRef group = childFor<CFMutableDictionaryRef>(result.get(), key.get(), cf::mutableDictionary);
            CFMutableArrayRef items = childFor<CFMutableArrayRef>(group, option, cf::mutableArray);
            // Appending keeps the table's order among items of the same operation and option.
            CFArrayAppendValue(items, item.cf());
        }
        *conditions = std::move(result);
    });
}

// groupForOperation - the entries of unknown operations, filed under "0",
// are never answered.
CFDictionaryRef CKAVULCSystemDataConditionManager::groupForOperation(std::int32_t operation) const {
    // The range check is needed because operationKeyForOperation turns an unknown number into "0",
    // which would otherwise fetch the group of unknown entries.
    if (operation < kFirstOperation || operation > kLastOperation) return nullptr;
    auto key = operationKeyForOperation(operation);
    return cf::get<CFDictionaryRef>(mDataConditionsP.get(), key.get());
}

cf::Ref<CFArrayRef> CKAVULCSystemDataConditionManager::systemDataConditionsForOperation(std::int32_t operation) const {
    try {
        auto all = cf::mutableArray();
        // Items of one option stay in table order, but the options come in the dictionary's order,
        // so callers must not rely on the sequence between options.
        for (auto [option, items] : cf::entries(groupForOperation(operation))) {
            for (CFTypeRef item : cf::items(cf::as<CFArrayRef>(items))) CFArrayAppendValue(all.get(), item);
        }
        return noneWhenEmpty(std::move(all));
    } catch (...) {
        return {};
    }
}

cf::Ref<CFArrayRef> CKAVULCSystemDataConditionManager::systemDataConditionValuesForOperation(std::int32_t operation,
                                                                                           CFTypeRef option) const {
    try {
        CFDictionaryRef group = groupForOperation(operation);
        // An operation without entries and a missing option both answer none here, the same as an
        // exception below; callers cannot tell these apart.
        if (!group || !option) return {};
        auto choices = cf::mutableArray();
        // Choices are collected as stored, so repeated ones stay in the answer.
        for (CFTypeRef item : cf::items(cf::get<CFArrayRef>(group, option))) {
            auto conditionItem = cf::as<CKAVULCSystemDataConditionItem*>(item);
            CFTypeRef choice = conditionItem ? conditionItem->choice() : nullptr;
            // One item without a choice spoils the whole answer.
            if (!choice) return {};
            CFArrayAppendValue(choices.get(), choice);
        }
        return noneWhenEmpty(std::move(choices));
    } catch (...) {
        return {};
    }
}

cf::Ref<CFArrayRef> CKAVULCSystemDataConditionManager::systemDataConditionOptionsForOperation(
    std::int32_t operation) const {
    try {
        auto options = cf::mutableArray();
        for (auto [option, items] : cf::entries(groupForOperation(operation))) {
            // The option is added once per item, not once per group: three entries for one option
            // give it three times. Callers that need distinct options must remove the repeats
            // themselves.
            for (CFIndex i = 0, n = cf::count(cf::as<CFArrayRef>(items)); i < n; ++i)
                CFArrayAppendValue(options.get(), option);
        }
        return noneWhenEmpty(std::move(options));
    } catch (...) {
        return {};
    }
}

bool CKAVULCSystemDataConditionManager::isAvailableOptions(CFTypeRef options, CKAVULCPPDFileType* ppdFileType,
                                                          CKAVULCMachinePluginType* machinePluginType) noexcept {
    return everyKeywordIs(true, options, ppdFileType, machinePluginType);
}

bool CKAVULCSystemDataConditionManager::isUnavailableOptions(CFTypeRef options, CKAVULCPPDFileType* ppdFileType,
                                                            CKAVULCMachinePluginType* machinePluginType) noexcept {
    return everyKeywordIs(false, options, ppdFileType, machinePluginType);
}

cf::Ref<CFStringRef> CKAVULCSystemDataConditionManager::operationKeyForOperation(std::int32_t operation) {
    const bool known = operation >= kFirstOperation && operation <= kLastOperation;
    // The key is the decimal text of the number, built afresh on each call. Filing and look-up
    // must both use this function so that their keys are equal.
    return cf::string(std::to_string(known ? operation : 0));
}

cf::Ref<CFArrayRef> CKAVULCSystemDataConditionManager::removeAllDataRangeSystemDataConditions() const {
    return systemDataConditionsForOperation(kSystemDataConditionRemoveAllDataRange);
}

cf::Ref<CFArrayRef> CKAVULCSystemDataConditionManager::dataDisableRangeSystemDataConditions() const {
    return systemDataConditionsForOperation(kSystemDataConditionDataDisableRange);
}

cf::Ref<CFArrayRef> CKAVULCSystemDataConditionManager::uiDisableRangeSystemDataConditions() const {
    return systemDataConditionsForOperation(kSystemDataConditionUIDisableRange);
}

cf::Ref<CFArrayRef> CKAVULCSystemDataConditionManager::unsupportOptionSystemDataConditionOptions() const {
    return systemDataConditionOptionsForOperation(kSystemDataConditionUnsupportOption);
}

cf::Ref<CFArrayRef> CKAVULCSystemDataConditionManager::osProvidedOptionSystemDataConditionOptions() const {
    // The range store and the value store both leave out the keywords listed here, which keeps
    // their keys in step.
    return systemDataConditionOptionsForOperation(kSystemDataConditionOSProvidedOption);
}

cf::Ref<CFArrayRef> CKAVULCSystemDataConditionManager::removeAllDataRangeSystemDataConditionValues(
    CFTypeRef option) const {
    // This and the two functions below return choices for a single option, where their namesakes
    // without an option return whole items for all options.
    return systemDataConditionValuesForOperation(kSystemDataConditionRemoveAllDataRange, option);
}

cf::Ref<CFArrayRef> CKAVULCSystemDataConditionManager::dataDisableRangeSystemDataConditionValues(
    CFTypeRef option) const {
    return systemDataConditionValuesForOperation(kSystemDataConditionDataDisableRange, option);
}

cf::Ref<CFArrayRef> CKAVULCSystemDataConditionManager::uiDisableRangeSystemDataConditionValues(
    CFTypeRef option) const {
    return systemDataConditionValuesForOperation(kSystemDataConditionUIDisableRange, option);
}

cf::Ref<CFArrayRef> CKAVULCSystemDataConditionManager::systemDataConditionPPDDescriptions() const {
    // For this operation the filed options are themselves the answer; the items' choices are not
    // consulted.
    return systemDataConditionOptionsForOperation(kSystemDataConditionPPDDescription);
}

cf::Ref<CFArrayRef> CKAVULCSystemDataConditionManager::systemDataConditionPresetDataOptions() const {
    return systemDataConditionOptionsForOperation(kSystemDataConditionPresetDataOption);
}
