// CKAVULCDataManagerPreset.cpp - presets and constrained values. A preset's
// variant is the one whose specifier carries the current values of its
// keyword order; its values are stored without links, and an empty choice
// applies the preset its keyword names. The PPD is asked first, the plug-in
// only when the PPD has nothing that applies.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataKeywordManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDConstrainedValueAttribute.hpp"
#include "rules/CKAVULCPPDConstrainedValueAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetAttribute.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetKeywordOrderAttribute.hpp"

#include <algorithm>

using table_value::text;

namespace {

CKAVULCPPDPresetAttributeManager* presetManagerOf(CKAVULCAttributeDataType* source) {
    // A missing source and a manager of another type both give null, which the code below treats
    // as "nothing found" and not as an error.
    return source ? dynamic_cast<CKAVULCPPDPresetAttributeManager*>(source->ppdPresetAttributeManager()) : nullptr;
}

CKAVULCPPDConstrainedValueAttributeManager* constrainedValueManagerOf(CKAVULCAttributeDataType* source) {
    return source ? dynamic_cast<CKAVULCPPDConstrainedValueAttributeManager*>(
                        source->ppdConstrainedValueAttributeManager())
                  : nullptr;
}

}  // namespace

// ---- presets -----------------------------------------------------------------

OSStatus CKAVULCDataManager::setQARNPresetAdjustCurrentSetting(CFStringRef presetKeyword) {
    // The private helpers report failure by raising, and these public methods turn that into a
    // status. Values stored before the failure remain: nothing here takes them back.
    return statusBoundary([&] { applyPreset(presetKeyword); });
}

OSStatus CKAVULCDataManager::setQARNPresetAdjustCurrentSetting(CFStringRef presetKeyword,
                                                              CKAVULCPPDPresetAttributeManager* manager,
                                                              bool& isFound) {
    // Cleared before the attempt, so a failure halfway reports false even though some of the
    // variant's values may already be stored. This form asks just the given manager and opens no
    // nesting level of its own.
    isFound = false;
    return statusBoundary([&] { isFound = applyPresetFrom(presetKeyword, manager); });
}

OSStatus CKAVULCDataManager::setPresetDataValues(CFArrayRef choices, CFArrayRef keywords) {
    return statusBoundary([&] { storePresetValues(choices, keywords); });
}

OSStatus CKAVULCDataManager::setPresetDataValues(CFDictionaryRef values) {
    return statusBoundary([&] { storePresetDictionary(values); });
}

OSStatus CKAVULCDataManager::presetKeywordOrderKeywords(CFStringRef presetKeyword,
                                                        cf::Ref<CFArrayRef>& keywords) const {
    keywords = nullptr;
    // The status of the lookup is dropped and success is returned in any case, so a caller
    // recognises "no order" or a failed lookup by the null keywords.
    statusBoundary([&] {
        for (CKAVULCAttributeDataType* source : {static_cast<CKAVULCAttributeDataType*>(mPPDFileTypeP.get()),
                                                 static_cast<CKAVULCAttributeDataType*>(mMachinePluginTypeP.get())}) {
            CKAVULCPPDPresetAttributeManager* manager = presetManagerOf(source);
            // The first source that has an order for the preset wins; the two orders are not
            // merged.
            if (auto* order = manager ? manager->presetKeywordOrderAttributeToPresetKeyword(presetKeyword) : nullptr) {
                keywords = order->keywords();
                return;
            }
        }
    });
    return kNoErr;
}

OSStatus CKAVULCDataManager::presetDataValues(CFStringRef presetKeyword, CFDictionaryRef condition,
                                              cf::Ref<CFDictionaryRef>& values) const {
    values = nullptr;
    return statusBoundary([&] {
        for (CKAVULCAttributeDataType* source : {static_cast<CKAVULCAttributeDataType*>(mPPDFileTypeP.get()),
                                                 static_cast<CKAVULCAttributeDataType*>(mMachinePluginTypeP.get())}) {
            CKAVULCPPDPresetAttributeManager* manager = presetManagerOf(source);
            // Matches against the caller's condition, not the current values, and just reads the
            // variant: nothing is applied. If neither source has a match, values stays null and
            // the status is still success.
            CKAVULCPPDPresetAttribute* variant =
                manager ? manager->ppdPresetAttributeToPresetKeyword(presetKeyword, condition) : nullptr;
            if (variant) {
                values = variant->presetDictionary();
                return;
            }
        }
    });
}

// applyPreset - one nesting level: a variant may name further presets.
void CKAVULCDataManager::applyPreset(CFStringRef presetKeyword) {
    // The scope lasts until this method is left, also by a raised error. A nested preset comes
    // back through this method and so opens a level of its own.
    LinkNestingScope nesting(*this);
    // An applied PPD variant ends the search. An error raised while applying it also keeps the
    // plug-in from being asked, and a preset found in neither source is passed over silently.
    if (applyPresetFrom(presetKeyword, presetManagerOf(mPPDFileTypeP.get()))) return;
    applyPresetFrom(presetKeyword, presetManagerOf(mMachinePluginTypeP.get()));
}

// presetVariantForCurrentValues - the specifier carries the current value
// (computed keywords included) of each keyword of the order.
cf::Ref<CKAVULCPPDPresetAttribute*> CKAVULCDataManager::presetVariantForCurrentValues(
    CFStringRef presetKeyword, CKAVULCPPDPresetAttributeManager* manager) const {
    if (!manager) return nullptr;
    CKAVULCPPDPresetKeywordOrderAttribute* order = manager->presetKeywordOrderAttributeToPresetKeyword(presetKeyword);
    // No keyword order means no variant here, which lets the caller go on to the next source. That
    // differs from a keyword without a value below, which is an error.
    if (!order) return nullptr;
    auto condition = cf::mutableDictionary();
    if (!condition) raiseStatus(kParamErr);
    auto keywords = order->keywords();
    for (CFTypeRef item : cf::items(keywords.get())) {
        auto keyword = cf::as<CFStringRef>(item);
        auto value = keyword ? dataValueForKeyword(keyword) : nullptr;
        // A partial condition could pick the wrong variant, so one unreadable keyword or missing
        // value stops the preset. The check also keeps null keys and values out of the dictionary.
        if (!value) raiseStatus(kParamErr);
        CFDictionarySetValue(condition.get(), keyword, value.get());
    }
    // Retained so that the variant and its lists outlive the storing of values, during which
    // further presets may be applied.
    return cf::retain(manager->ppdPresetAttributeToPresetKeyword(presetKeyword, condition.get()));
}

// applyPresetFrom - whether a variant of this manager was applied.
bool CKAVULCDataManager::applyPresetFrom(CFStringRef presetKeyword, CKAVULCPPDPresetAttributeManager* manager) {
    // The variant is settled before any of its values is stored, so the preset's own values cannot
    // influence which variant is chosen.
    auto variant = presetVariantForCurrentValues(presetKeyword, manager);
    if (!variant) return false;
    storePresetValues(variant->presetChoices(), variant->presetKeywords());
    return true;
}

void CKAVULCDataManager::storePresetValues(CFArrayRef choices, CFArrayRef keywords) {
    // Choices and keywords belong together by index; entries beyond the shorter list are ignored.
    const CFIndex pairs = std::min(cf::count(choices), cf::count(keywords));
    for (CFIndex i = 0; i < pairs; ++i) {
        auto choice = cf::at<CFStringRef>(choices, i);
        auto keyword = cf::at<CFStringRef>(keywords, i);
        if (!choice || !keyword) raiseStatus(kParamErr);
        // Pairs are handled strictly in order. With choices "1", "", "2" for keywords K1, K2, K3,
        // K1 is stored, then preset K2 is applied, then K3 is stored: the nested preset picks its
        // variant with K1's new value but K3's old one, and K3 has the last word.
        if (cf::view(choice).empty()) {
            applyPreset(keyword);
        } else {
            storePresetValue(choice, keyword);
        }
    }
}

// storePresetValue - stored without links and recorded once in the preset
// keyword set.
void CKAVULCDataManager::storePresetValue(CFStringRef choice, CFStringRef keyword) {
    // Stored before it is recorded, so a refused value does not enter the keyword set. Without a
    // keyword set the value is still stored.
    raiseIfError(setDataValueToDataManager(choice, keyword));
    if (CKAVULCDataKeywordManager* presetKeywords = presetDataKeywordManager())
        raiseIfError(presetKeywords->setDataKeyword(keyword));
}

void CKAVULCDataManager::storePresetDictionary(CFDictionaryRef values) {
    const auto entries = cf::entries(values);
    // A dictionary has no dependable order, so plain values go in during a first pass. Entries
    // that are not strings are skipped here, whereas the list form raises an error for them.
    for (auto [key, value] : entries) {
        auto keyword = cf::as<CFStringRef>(key);
        auto choice = cf::as<CFStringRef>(value);
        if (keyword && choice && !cf::view(choice).empty()) storePresetValue(choice, keyword);
    }
    // Nested presets come second, so their variants are chosen with all the plain values in place.
    // Where both set the same keyword, the preset's value replaces the plain one.
    for (auto [key, value] : entries) {
        auto keyword = cf::as<CFStringRef>(key);
        auto choice = cf::as<CFStringRef>(value);
        if (keyword && choice && cf::view(choice).empty()) applyPreset(keyword);
    }
}

// ---- constrained values --------------------------------------------------------

CKAVULCPPDConstrainedValueAttribute* CKAVULCDataManager::constrainedValueAttributeForKeyword(
    CFStringRef keyword, CKAVULCPPDConstrainedValueAttributeManager* manager) const {
    // Stays null when the manager is missing, no rule holds or the check raises, since the status
    // is dropped. The pointer handed back is not retained, so a caller that keeps it must retain
    // it.
    CKAVULCPPDConstrainedValueAttribute* holding = nullptr;
    statusBoundary([&] {
        if (!manager) return;
        for (CFTypeRef item : cf::items(manager->ppdConstrainedValuesToKeyword(keyword))) {
            auto* rule = cf::as<CKAVULCPPDConstrainedValueAttribute*>(item);
            // Rules are tried in the manager's order, and the first whose conditions are met by
            // the current values hides the later ones.
            if (rule && isContainedConditionValues(rule->conditionChoices(), rule->conditionOptions())) {
                holding = rule;
                return;
            }
        }
    });
    return holding;
}

CKAVULCPPDConstrainedValueAttribute* CKAVULCDataManager::constrainedValueAttributeForKeyword(
    CFStringRef keyword) const {
    // A PPD rule that holds settles the matter even if it carries no value; the plug-in's rules
    // are then not consulted.
    if (auto* rule = constrainedValueAttributeForKeyword(keyword, constrainedValueManagerOf(mPPDFileTypeP.get())))
        return rule;
    return constrainedValueAttributeForKeyword(keyword, constrainedValueManagerOf(mMachinePluginTypeP.get()));
}

// constrainedValueForKeyword - the paper source falls back to the paper
// model's default source when no rule holds.
cf::Ref<CFStringRef> CKAVULCDataManager::constrainedValueForKeyword(CFStringRef keyword) const {
    cf::Ref<CFStringRef> value;
    statusBoundary([&] {
        CKAVULCPPDConstrainedValueAttribute* rule = constrainedValueAttributeForKeyword(keyword);
        // A rule without a choice is treated like no rule at all, so the paper source can still
        // reach its default below.
        if (rule && rule->constrainedValueChoice()) {
            value = cf::retain(rule->constrainedValueChoice());
            return;
        }
        if (!cf::equal(keyword, text(option_keywords::kQARN_PSrc))) return;
        cf::Ref<CFStringRef> source;
        // A failed reading or an empty default source ends as null, the same answer as for a
        // keyword without a constraint.
        if (paperReadings().defaultPaperSource(*this, source) != kNoErr) return;
        if (source && !cf::view(source.get()).empty()) value = source;
    });
    return value;
}

cf::Ref<CFDictionaryRef> CKAVULCDataManager::constrainedLinkValuesForKeyword(CFStringRef keyword) const {
    // Null when no rule holds. The links come from the same rule that constrainedValueForKeyword
    // would use, so value and links belong together.
    CKAVULCPPDConstrainedValueAttribute* rule = constrainedValueAttributeForKeyword(keyword);
    return cf::retain(rule ? rule->constrainedLinkValues() : nullptr);
}
