// CKAVULCPPDExtendItemInfoAttributeManager.cpp - extend items by option and
// choice, and the line in force under a setting.
#include "rules/CKAVULCPPDExtendItemInfoAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDConditionValueFields.hpp"

#include <string>
#include <unordered_set>

// Loads the extend items of a source, finds them by option and choice, and picks the rule line
// that applies under a given setting. The base class loads and stores the items;
// setupPPDAttributes then derives from them a list of distinct option keywords, which
// isContainsKeyword consults. That list is a snapshot taken at load, whereas the item lookups go
// to the base storage on each call. extendValueConditionInfoForKeyword builds on the item lookup
// and tests the item's records in order.
CF_DEFINE_TYPE_ID(CKAVULCPPDExtendItemInfoAttributeManager)

CKAVULCPPDAttributeManager::AttributeClass CKAVULCPPDExtendItemInfoAttributeManager::attributeClass() {
    return CKAVULCPPDAttribute::classOf<CKAVULCPPDExtendItemInfoAttribute>();
}

cf::Ref<CKAVULCPPDExtendItemInfoAttributeManager*> CKAVULCPPDExtendItemInfoAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNExtendItemInfo);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDExtendItemInfoAttributeManager>(
        source, name.get(), attributeClass());
}

CKAVULCPPDExtendItemInfoAttributeManager::CKAVULCPPDExtendItemInfoAttributeManager()
    : CKAVULCPPDAttributeManager(typeID()) {
    initializeClass();
}

CKAVULCPPDExtendItemInfoAttributeManager::~CKAVULCPPDExtendItemInfoAttributeManager() { cleanUpClass(); }

void CKAVULCPPDExtendItemInfoAttributeManager::initializeClass() noexcept { mPPDAttributeKeywordsP = nullptr; }

void CKAVULCPPDExtendItemInfoAttributeManager::cleanUpClass() noexcept { mPPDAttributeKeywordsP = nullptr; }

// The base load has to come first, because the keyword list is built from the items it leaves in
// ppdAttributes. If it fails, its status is returned and the list is not touched.
OSStatus CKAVULCPPDExtendItemInfoAttributeManager::setupPPDAttributes(CKAVULCPPDAttributeSource* source,
                                                                      CFStringRef attributeName,
                                                                      AttributeClass attributeObjectClass) {
    const OSStatus status = CKAVULCPPDAttributeManager::setupPPDAttributes(source, attributeName, attributeObjectClass);
    if (status != kNoErr) return status;
    auto keywords = cf::mutableArray();
    if (!keywords) return kParamErr;
    // A set beside the list keeps the build linear in the number of items.
    std::unordered_set<std::u16string> seen;
    for (CFTypeRef item : cf::items(ppdAttributes())) {
        auto* extendItem = cf::as<CKAVULCPPDExtendItemInfoAttribute*>(item);
        if (!extendItem) continue;
        CFStringRef keyword = extendItem->keyword();
        // emplace reports true only for a keyword not met before, so the specs "InputSlot,Tray1",
        // "InputSlot,Tray2" and "Duplex,None" give the list InputSlot, Duplex. The set holds its
        // own copy of the characters.
        if (seen.emplace(cf::view(keyword)).second) CFArrayAppendValue(keywords.get(), keyword);
    }
    // The list is swapped in when complete, so readers of the member do not meet a partly filled
    // one.
    mPPDAttributeKeywordsP = std::move(keywords);
    return kNoErr;
}

CKAVULCPPDExtendItemInfoAttribute* CKAVULCPPDExtendItemInfoAttributeManager::extendItemInfoAttributeForKeyword(
    CFStringRef keyword, CFStringRef choice) const {
    auto key = rule_fields::joinedKey(keyword, choice);
    return cf::as<CKAVULCPPDExtendItemInfoAttribute*>(ppdAttributeForKeyword(key.get()));
}

// The answer is false while no load has set the list. The search is linear, over one entry per
// option rather than one per item.
bool CKAVULCPPDExtendItemInfoAttributeManager::isContainsKeyword(CFStringRef keyword) const {
    if (!keyword || !mPPDAttributeKeywordsP) return false;
    return CFArrayContainsValue(mPPDAttributeKeywordsP.get(), CFRangeMake(0, cf::count(mPPDAttributeKeywordsP.get())),
                                keyword);
}

// Null has two meanings that a caller cannot tell apart here: no item exists for the pair, or it
// exists but none of its lines holds. Where that matters, extendItemInfoAttributeForKeyword
// answers the first question.
CKAVULCExtendValueConditionInfo* CKAVULCPPDExtendItemInfoAttributeManager::extendValueConditionInfoForKeyword(
    CFStringRef keyword, CFStringRef choice, CFDictionaryRef setting) const {
    auto* extendItem = extendItemInfoAttributeForKeyword(keyword, choice);
    if (!extendItem) return nullptr;
    for (CFTypeRef item : cf::items(extendItem->valueConditionInfos())) {
        auto* record = cf::as<CKAVULCExtendValueConditionInfo*>(item);
        // Record order decides: if the first and second lines both hold, the first is returned and
        // the second is not tested, so a broad condition placed early hides narrower ones after
        // it. The choices are passed before the options.
        if (record && isContainedConditionValues(record->conditionChoices(), record->conditionOptions(), setting)) {
            return record;
        }
    }
    return nullptr;
}
