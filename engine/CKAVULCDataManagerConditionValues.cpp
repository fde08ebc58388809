// CKAVULCDataManagerConditionValues.cpp - the values no client chooses: once
// the update has settled they follow from the others (the page region and
// the codes of the page size's driver name, the maker's condition values,
// the extend items). Each is stored without links, ranges or another pass.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "paper/CKAVULCPaperSizeParameter.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCExtendValueConditionInfo.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDConditionValueAttribute.hpp"
#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttributeManager.hpp"
#include "rules/CKAVULCValueConditionInfo.hpp"

using table_value::text;

namespace {

// "QARN_IsCsPSiz": a size of the driver's tables, or a custom one.
constexpr char kTableSize[] = "0";
constexpr char kCustomSize[] = "1";

cf::Ref<CFStringRef> substring(std::u16string_view units) {
    auto made = cf::string(units);
    if (!made) raiseStatus(kParamErr);
    return made;
}

CKAVULCPPDExtendItemInfoAttributeManager* extendItemManager(CKAVULCAttributeDataType* source) {
    return source ? dynamic_cast<CKAVULCPPDExtendItemInfoAttributeManager*>(source->ppdExtendItemInfoAttributeManager())
                  : nullptr;
}

CKAVULCPPDConditionValueAttributeManager* conditionValueManager(CKAVULCAttributeDataType* source) {
    return source ? dynamic_cast<CKAVULCPPDConditionValueAttributeManager*>(source->ppdConditionValueAttributeManager())
                  : nullptr;
}

}  // namespace

// updateConditionDataValues - a driver name splits at its first and last
// "_"; a prefixed name with a single "_" is no driver name and fails.
OSStatus CKAVULCDataManager::updateConditionDataValues() {
    return statusBoundary([&] {
        CFStringRef pageSizeKeyword = text(option_keywords::kPageSize);
        auto pageSize = dataValueForKeyword(pageSizeKeyword);
        // A model without a page size has no page keywords to derive.
        if (pageSize) {
            auto driverName = mPaperSizeDataManagerP ? mPaperSizeDataManagerP->qarnPaperNameFromOSPapername(pageSize.get())
                                                     : pageSize;
            raiseIfError(setDataValueToDataManager(pageSize.get(), text(option_keywords::kPageRegion)));
            std::u16string_view name = cf::view(driverName.get());
            if (name.starts_with(CKAVULCPaperSizeDataManager::kDriverPaperNamePrefix)) {
                const std::size_t first = name.find(u'_');
                const std::size_t last = name.rfind(u'_');
                if (last <= first) raiseStatus(kParamErr);
                raiseIfError(setDataValueToDataManager(substring(name.substr(last + 1)).get(),
                                                       text(option_keywords::kQARN_PSrc)));
                raiseIfError(setDataValueToDataManager(substring(name.substr(first + 1, last - first - 1)).get(),
                                                       text(option_keywords::kQARN_Size)));
                raiseIfError(setDataValueToDataManager(text(kTableSize), text(option_keywords::kQARN_IsCsPSiz)));
            } else {
                raiseIfError(setDataValueToDataManager(text(paper_size_key::kCustomPaperSizeID), text(option_keywords::kQARN_Size)));
                raiseIfError(setDataValueToDataManager(text(kCustomSize), text(option_keywords::kQARN_IsCsPSiz)));
            }
        }
        raiseIfError(updateConditionDataValuesFromAttributeManager(conditionValueManager(mMachinePluginTypeP.get())));
        raiseIfError(updateConditionDataValuesFromAttributeManager(conditionValueManager(mPPDFileTypeP.get())));
        raiseIfError(updateExtendItemConditionDataValues());
    });
}

// updateConditionDataValuesFromAttributeManager: - per attribute the first
// line that holds and names a choice the keyword may offer.
OSStatus CKAVULCDataManager::updateConditionDataValuesFromAttributeManager(
    CKAVULCPPDConditionValueAttributeManager* manager) {
    return statusBoundary([&] {
        if (!manager) return;
        auto sorted = manager->sortedPPDConditionValueAttributes(mPPDOptionManagerP.get());
        for (CFTypeRef item : cf::items(sorted.get())) {
            auto* attribute = cf::as<CKAVULCPPDConditionValueAttribute*>(item);
            if (!attribute || !attribute->keyword()) continue;
            CFStringRef keyword = attribute->keyword();
            CKAVULCDataRange* range = nsDataRangeForKeyword(keyword);
            for (CFTypeRef lineItem : cf::items(attribute->valueConditionInfos())) {
                auto* line = cf::as<CKAVULCValueConditionInfo*>(lineItem);
                if (!line || !line->choice()) continue;
                if (!isContainedConditionValues(line->conditionChoices(), line->conditionOptions())) continue;
                if (range && !range->isAvailableDataValue(line->choice())) continue;
                raiseIfError(setDataValueToDataManager(line->choice(), keyword));
                break;
            }
        }
    });
}

// updateExtendItemConditionDataValues - an item the PPD defines is derived
// from the PPD alone.
OSStatus CKAVULCDataManager::updateExtendItemConditionDataValues() {
    return statusBoundary([&] {
        if (!mPPDOptionManagerP) return;
        CKAVULCPPDExtendItemInfoAttributeManager* ppdManager = extendItemManager(mPPDFileTypeP.get());
        CKAVULCPPDExtendItemInfoAttributeManager* pluginManager = extendItemManager(mMachinePluginTypeP.get());
        const CKAVULCPPDOptionManager::OptionList options = mPPDOptionManagerP->sortedPPDOptions();
        for (const auto& option : options) {
            CFStringRef keyword = option->keyword();
            if (ppdManager && ppdManager->isContainsKeyword(keyword)) {
                raiseIfError(updateExtendItemConditionDataValueForKey(keyword, ppdManager));
            } else if (pluginManager && pluginManager->isContainsKeyword(keyword)) {
                raiseIfError(updateExtendItemConditionDataValueForKey(keyword, pluginManager));
            }
        }
    });
}

// updateExtendItemConditionDataValueForKey:fromExtendItemInfoManager: - the
// first choice of the all list whose holding line's values all stand now.
OSStatus CKAVULCDataManager::updateExtendItemConditionDataValueForKey(
    CFStringRef keyword, CKAVULCPPDExtendItemInfoAttributeManager* manager) {
    return statusBoundary([&] {
        if (!manager || !mDataValueManagerP) return;
        // The stored values alone, taken once: computed keywords are not in it.
        auto stored = cf::adopt(CFDictionaryCreateCopy(nullptr, mDataValueManagerP->allDatas()));
        auto holds = [&](CFDictionaryRef values) {
            auto choices = cf::mutableArray();
            auto keywords = cf::mutableArray();
            if (!choices || !keywords) raiseStatus(kParamErr);
            for (auto [key, value] : cf::entries(values)) {
                CFArrayAppendValue(keywords.get(), key);
                CFArrayAppendValue(choices.get(), value);
            }
            return isContainedConditionValues(choices.get(), keywords.get());
        };
        auto all = allDataRangeForKeyword(keyword);
        for (CFTypeRef item : cf::items(all.get())) {
            auto choice = cf::as<CFStringRef>(item);
            CKAVULCExtendValueConditionInfo* line =
                manager->extendValueConditionInfoForKeyword(keyword, choice, stored.get());
            if (!line || cf::count(line->setValueDictionary()) == 0) continue;
            if (!holds(line->setValueDictionary())) continue;
            auto links = line->linkValueDictionary();
            if (!holds(links.get())) continue;
            raiseIfError(setDataValueToDataManager(choice, keyword));
            return;
        }
    });
}

