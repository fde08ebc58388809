// CKAVULCGetAvailableOptions.cpp - handler of messages 3100 and 3101.
#include "handlers/CKAVULCGetAvailableOptions.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerCommonInfo.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "handlers/CKAVULCOptionOrderComparators.hpp"
#include "interface/CKAVULCDataManagerSystem.hpp"
#include "interface/CKAVULCMessageStructures.hpp"
#include "paper/CKAVULCConnectiveMediaSpecInfo.hpp"
#include "paper/CKAVULCConnectiveMediaSpecInfoManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCGlobalSetting.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDConditionValueAttribute.hpp"
#include "rules/CKAVULCPPDDynamicLocalizeAttribute.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttribute.hpp"

using table_value::text;

namespace {

// Kinds whose list keeps the order of its plug-in attribute.
bool keepsAttributeOrder(std::uint64_t kind) { return kind == 4 || kind == 10 || kind == 11 || kind == 12; }

}  // namespace

// Turns a list kind into a reply in four steps: collect the keywords in internal form, sort them
// unless their attribute fixes the order, export them, and store the result. An error while
// collecting leaves before storeOutput, so the flag is set only for a stored list.
OSStatus CKAVULCGetAvailableOptions::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetAvailableOptionsMessage>();
        // The unsigned cast lets one comparison refuse both ends: a kind of -1 becomes 2^64 - 1,
        // which is above 13.
        const auto kind = static_cast<std::uint64_t>(fields.listKind);
        if (kind > available_options::kLastListKind) raiseStatus(kParamErr);

        cf::Ref<CFArrayRef> options;
        raiseIfError(optionsOfKind(kind, options));
        // The list can be null without an error, as for kinds 5 and 8 when their source object is
        // missing; there is nothing to sort then.
        if (options && !keepsAttributeOrder(kind)) {
            // Sorts a copy, because the list may be the very array that the option manager or the
            // global setting holds, and sorting in place would reorder it for its owner.
            auto sorted = cf::adopt(CFArrayCreateMutableCopy(kCFAllocatorDefault, 0, options.get()));
            CFArraySortValues(sorted.get(), CFRangeMake(0, CFArrayGetCount(sorted.get())),
                              &SortItemsByPPDOptionOrder, this);
            options = std::move(sorted);
        }
        cf::Ref<CFArrayRef> exported = exportDataKeywrods(options.get());
        // A null export still becomes a stored, empty array, so a missing list reaches the client
        // as a list without entries and not as an error.
        if (!exported) exported = cf::mutableArray();
        storeOutput(fields.optionList, exported.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetAvailableOptions::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetAvailableOptionsMessage>().optionList);
}

std::uint32_t CKAVULCGetAvailableOptions::dataStructureSize() const { return messageStructureSize(kMessage); }

// The case numbers are the values clients send, so they cannot be renumbered. Kinds 4, 10, 11 and
// 12 all end in supportDataOptions and are also named in keepsAttributeOrder; the two places must
// agree. A new kind needs a higher kLastListKind as well, or onOperation refuses it before this
// switch is reached.
OSStatus CKAVULCGetAvailableOptions::optionsOfKind(std::uint64_t kind, cf::Ref<CFArrayRef>& options) {
    switch (kind) {
        case 0: return allDataOptions(options);
        case 1: return mediaSpecRabgeSupportDataOptions(options);
        case 2: return dynamicLocalizeSupportDataOptions(options);
        case 3: return definiteSupportDataOptions(options);
        case 4: return settingsSummarySupportDataOptions(options);
        case 5: return globalSettingSupportDataOptions(options);
        case 6: return directDataRangeSupportDataOptions(options);
        case 7: return pageSizeSpecRabgeSupportDataOptions(options);
        case 8: return installableOptionsSupportDataOptions(options);
        case 9: return doubleValueRangeSupportDataOptions(options);
        case 10: return printerPreviewImageSupportOptions(options);
        case 11: return layoutSummarySupportDataOptions(options);
        case 12: return extensionSummarySupportDataOptions(options);
        case 13: return PPDOptionKeyss(options);
        default: return kParamErr;
    }
}

// Answers the keys of the current value store, in the unspecified order of a dictionary; the sort
// in onOperation gives kind 0 its order. commonInfoOptionsHoldingValue also uses this list to tell
// which keywords hold a value.
OSStatus CKAVULCGetAvailableOptions::allDataOptions(cf::Ref<CFArrayRef>& options) {
    return statusBoundary([&] {
        CKAVULCDataManager* manager = dataManager();
        CKAVULCDataValueManager* store = manager ? manager->dataValueManager() : nullptr;
        if (!store) raiseStatus(kParamErr);
        auto keys = cf::mutableArray();
        for (const auto& [key, value] : cf::entries(store->allDatas())) CFArrayAppendValue(keys.get(), key);
        options = std::move(keys);
    });
}

// Shares the option manager's own array instead of copying it, so callers must not change it. A
// missing manager is an error here, unlike in the global setting and installable option lists.
OSStatus CKAVULCGetAvailableOptions::PPDOptionKeyss(cf::Ref<CFArrayRef>& options) {
    CKAVULCDataManager* manager = dataManager();
    CKAVULCPPDOptionManager* optionManager = manager ? manager->ppdOptionManager() : nullptr;
    if (!optionManager) return kParamErr;
    options = cf::retain(optionManager->ppdOptionKeys());
    return kNoErr;
}

// The member pointer picks which list of the common information is filtered, so the four callers
// share one body. Order and repeated entries of that list are kept, since the result is not
// searched before appending.
OSStatus CKAVULCGetAvailableOptions::commonInfoOptionsHoldingValue(CommonInfoList list, bool withConnective,
                                                                   cf::Ref<CFArrayRef>& options) {
    return statusBoundary([&] {
        auto result = cf::mutableArray();
        CKAVULCDataManager* manager = dataManager();
        if (!manager) raiseStatus(kParamErr);
        CKAVULCDataManagerCommonInfo* commonInfo = manager->dataManagerCommonInfo();
        if (!commonInfo) raiseStatus(kParamErr);
        cf::Ref<CFArrayRef> holding;
        // Taken once before the filtering, and a missing value store fails the whole call here. If
        // the store holds A and C, a list of C, B, A comes out as C, A.
        raiseIfError(allDataOptions(holding));
        for (CFTypeRef item : cf::items((commonInfo->*list)()))
            if (isContainsItem(item, holding.get())) CFArrayAppendValue(result.get(), item);
        if (withConnective) {
            CKAVULCConnectiveMediaSpecInfoManager* connective = manager->connectiveMediaSpecInfoManager();
            for (CFTypeRef item : cf::items(connective ? connective->connectiveMediaSpecInfos() : nullptr)) {
                auto* info = cf::as<CKAVULCConnectiveMediaSpecInfo*>(item);
                // Both keywords of the pair must hold a value; the option key itself is not looked
                // up. With the main keyword in the store and the connective one absent, the option
                // is left out.
                if (info && info->optionKey() && isContainsItem(info->mainKey(), holding.get()) &&
                    isContainsItem(info->connectiveKey(), holding.get())) {
                    CFArrayAppendValue(result.get(), info->optionKey());
                }
            }
        }
        options = std::move(result);
    });
}

// The one list that also takes in the connective media specifications; the other three callers
// pass false.
OSStatus CKAVULCGetAvailableOptions::mediaSpecRabgeSupportDataOptions(cf::Ref<CFArrayRef>& options) {
    return commonInfoOptionsHoldingValue(&CKAVULCDataManagerCommonInfo::mediaSpecRangeOptions, true, options);
}

OSStatus CKAVULCGetAvailableOptions::directDataRangeSupportDataOptions(cf::Ref<CFArrayRef>& options) {
    return commonInfoOptionsHoldingValue(&CKAVULCDataManagerCommonInfo::directDataRangeOptions, false, options);
}

OSStatus CKAVULCGetAvailableOptions::pageSizeSpecRabgeSupportDataOptions(cf::Ref<CFArrayRef>& options) {
    return commonInfoOptionsHoldingValue(&CKAVULCDataManagerCommonInfo::pageSizeSpecRangeOptions, false, options);
}

OSStatus CKAVULCGetAvailableOptions::doubleValueRangeSupportDataOptions(cf::Ref<CFArrayRef>& options) {
    return commonInfoOptionsHoldingValue(&CKAVULCDataManagerCommonInfo::doubleValueRangeSupportOptions, false,
                                         options);
}

// Reads a keyword list out of the value of a machine plug-in attribute, for the four kinds whose
// order is kept. The order in which keywordsFromString fills the array is therefore what the
// client sees.
OSStatus CKAVULCGetAvailableOptions::supportDataOptions(const char* attributeName, cf::Ref<CFArrayRef>& options) {
    return statusBoundary([&] {
        CKAVULCMachinePluginType* plugin = system()->machinePluginType();
        cf::Ref<CKAVULCPPDAttribute*> attribute = plugin ? plugin->attributeForKeyword(text(attributeName)) : nullptr;
        // Without a plug-in or the named attribute the request fails with kParamErr; it does not
        // become an empty list.
        if (!attribute) raiseStatus(kParamErr);
        CFStringRef value = attribute->valueString();
        cf::Ref<CFMutableArrayRef> keywords;
        // CFStringGetLength must not be called on null, so an attribute without a value gets an
        // empty range.
        raiseIfError(attribute->keywordsFromString(value, CFRangeMake(0, value ? CFStringGetLength(value) : 0),
                                                   &keywords));
        options = std::move(keywords);
    });
}

OSStatus CKAVULCGetAvailableOptions::settingsSummarySupportDataOptions(cf::Ref<CFArrayRef>& options) {
    return supportDataOptions(available_options::kSettingsSummaryAttribute, options);
}

OSStatus CKAVULCGetAvailableOptions::layoutSummarySupportDataOptions(cf::Ref<CFArrayRef>& options) {
    return supportDataOptions(available_options::kLayoutSummaryAttribute, options);
}

OSStatus CKAVULCGetAvailableOptions::extensionSummarySupportDataOptions(cf::Ref<CFArrayRef>& options) {
    return supportDataOptions(available_options::kExtensionSummaryAttribute, options);
}

OSStatus CKAVULCGetAvailableOptions::printerPreviewImageSupportOptions(cf::Ref<CFArrayRef>& options) {
    return supportDataOptions(available_options::kPrinterPreviewImageAttribute, options);
}

// Without a data manager there is no list, which the operation answers
// as an empty one.
OSStatus CKAVULCGetAvailableOptions::globalSettingSupportDataOptions(cf::Ref<CFArrayRef>& options) {
    CKAVULCDataManager* manager = dataManager();
    CKAVULCGlobalSetting* globalSetting = manager ? manager->globalSetting() : nullptr;
    options = cf::retain(globalSetting ? globalSetting->globalSettingOptions() : nullptr);
    return kNoErr;
}

// Reaches the option manager through the PPD file, not through the data manager as PPDOptionKeyss
// does. Any missing link gives a null list with kNoErr, which onOperation stores as an empty
// array.
OSStatus CKAVULCGetAvailableOptions::installableOptionsSupportDataOptions(cf::Ref<CFArrayRef>& options) {
    CKAVULCDataManager* manager = dataManager();
    CKAVULCPPDFileType* ppd = manager ? manager->ppdFileType() : nullptr;
    CKAVULCPPDOptionManager* optionManager = ppd ? ppd->ppdOptionManager() : nullptr;
    options = cf::retain(optionManager ? optionManager->installableOptions() : nullptr);
    return kNoErr;
}

// A null source or a source without the manager adds nothing, so callers can pass the plug-in and
// the PPD file unchecked. The list is both input and output: what earlier calls appended counts as
// already present.
void CKAVULCGetAvailableOptions::appendAttributeKeywords(CFMutableArrayRef list, const CKAVULCAttributeDataType* source,
                                                         AttributeKind kind) {
    if (!source) return;
    CKAVULCPPDAttributeManager* manager = nullptr;
    switch (kind) {
        case AttributeKind::dynamicLocalize: manager = source->ppdDynamicLocalizeAttributeManager(); break;
        case AttributeKind::extendItemWithDisplayText: manager = source->ppdExtendItemInfoAttributeManager(); break;
        case AttributeKind::conditionValue: manager = source->ppdConditionValueAttributeManager(); break;
    }
    if (!manager) return;
    for (CFTypeRef item : cf::items(manager->ppdAttributes())) {
        CFStringRef keyword = nullptr;
        if (auto* dynamic = cf::as<CKAVULCPPDDynamicLocalizeAttribute*>(item)) keyword = dynamic->keyword();
        if (auto* condition = cf::as<CKAVULCPPDConditionValueAttribute*>(item)) keyword = condition->keyword();
        // Tested last so that it has the final word: an extend item that is not a dynamic localize
        // one sets the keyword to null and is left out.
        if (auto* extend = cf::as<CKAVULCPPDExtendItemInfoAttribute*>(item)) {
            keyword = extend->isDynamicLocalize() ? extend->keyword() : nullptr;
        }
        // A keyword found in both sources is listed once, at the place of its first appearance. An
        // item of none of the three types left the keyword null and is passed over.
        if (keyword && !isContainsItem(keyword, list)) CFArrayAppendValue(list, keyword);
    }
}

// Lists one fixed keyword and then those of the dynamic localize and extend item attributes. The
// fixed one goes in first, so an attribute with the same keyword does not add it again, and the
// list is never empty on success.
OSStatus CKAVULCGetAvailableOptions::dynamicLocalizeSupportDataOptions(cf::Ref<CFArrayRef>& options) {
    return statusBoundary([&] {
        auto result = cf::mutableArray();
        CKAVULCDataManager* manager = dataManager();
        if (!manager) raiseStatus(kParamErr);
        CFArrayAppendValue(result.get(), text(option_keywords::kQARN_APri));
        // Both kinds are read from both sources into the same list, which removes repeats across
        // all four passes; the final order comes from the sort in onOperation.
        for (AttributeKind kind : {AttributeKind::dynamicLocalize, AttributeKind::extendItemWithDisplayText}) {
            appendAttributeKeywords(result.get(), manager->machinePluginType(), kind);
            appendAttributeKeywords(result.get(), manager->ppdFileType(), kind);
        }
        options = std::move(result);
    });
}

// Lists the keywords that have condition values in the plug-in or the PPD file. If neither has
// any, the result is an empty list with kNoErr; only a missing data manager is an error.
OSStatus CKAVULCGetAvailableOptions::definiteSupportDataOptions(cf::Ref<CFArrayRef>& options) {
    return statusBoundary([&] {
        auto result = cf::mutableArray();
        CKAVULCDataManager* manager = dataManager();
        if (!manager) raiseStatus(kParamErr);
        appendAttributeKeywords(result.get(), manager->machinePluginType(), AttributeKind::conditionValue);
        appendAttributeKeywords(result.get(), manager->ppdFileType(), AttributeKind::conditionValue);
        options = std::move(result);
    });
}
