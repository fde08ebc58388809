// CKAVULCPPDLinkValueWithPreviousConditionAttributeManager.cpp - linked
// values tested against the values before the change.
#include "rules/CKAVULCPPDLinkValueWithPreviousConditionAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDConditionValueFields.hpp"

// Picks the linked-value records that a change of one keyword to one choice brings in. While
// loading, the base fills the rule list and setupPPDAttributes then gathers the trigger keywords
// into an array, for order, and a set, for lookup. isContainsKeyword answers from the set alone,
// without regard to the choice. linkValueConditionInfoForKeyword fetches the rules under the
// joined key and tests their lines against the setting it is given.
CF_DEFINE_TYPE_ID(CKAVULCPPDLinkValueWithPreviousConditionAttributeManager)

CKAVULCPPDLinkValueWithPreviousConditionAttributeManager::CKAVULCPPDLinkValueWithPreviousConditionAttributeManager()
    : CKAVULCPPDAttributeManager(typeID()) {
    initializeClass();
}

CKAVULCPPDLinkValueWithPreviousConditionAttributeManager::~CKAVULCPPDLinkValueWithPreviousConditionAttributeManager() {
    cleanUpClass();
}

void CKAVULCPPDLinkValueWithPreviousConditionAttributeManager::initializeClass() noexcept { cleanUpClass(); }

void CKAVULCPPDLinkValueWithPreviousConditionAttributeManager::cleanUpClass() noexcept {
    mPPDAttributeKeywordsP = nullptr;
    mPPDAttributeKeywordSetP = nullptr;
}

cf::Ref<CKAVULCPPDLinkValueWithPreviousConditionAttributeManager*>
CKAVULCPPDLinkValueWithPreviousConditionAttributeManager::initWithPPDFileType(CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNLinkValueWithPreviousCondition);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDLinkValueWithPreviousConditionAttributeManager>(
        source, name.get(), CKAVULCPPDAttribute::classOf<CKAVULCPPDLinkValueWithPreviousConditionAttribute>());
}

// setupPPDAttributes - the trigger keywords are taken once, from the load;
// run-time lines never reach this manager.
OSStatus CKAVULCPPDLinkValueWithPreviousConditionAttributeManager::setupPPDAttributes(
    CKAVULCPPDAttributeSource* source, CFStringRef attributeName, AttributeClass attributeObjectClass) {
    // The base load must come first, because the loop below reads the list it fills through
    // ppdAttributes.
    const OSStatus status = CKAVULCPPDAttributeManager::setupPPDAttributes(source, attributeName, attributeObjectClass);
    if (status != kNoErr) return status;
    auto keywords = cf::mutableArray();
    // These callbacks compare with CFEqual, so equal keywords from different rules count as one
    // even when they are separate string objects.
    auto keywordSet = cf::adopt(CFSetCreateMutable(nullptr, 0, &kCFTypeSetCallBacks));
    if (!keywords || !keywordSet) return kParamErr;
    for (CFTypeRef item : cf::items(ppdAttributes())) {
        auto* attribute = cf::as<CKAVULCPPDLinkValueWithPreviousConditionAttribute*>(item);
        CFStringRef keyword = attribute ? attribute->keyword() : nullptr;
        // Passes over items without a keyword, since null may not go into the set, and over
        // repeats. Rules on A, B and A again leave the array as A, B.
        if (!keyword || CFSetContainsValue(keywordSet.get(), keyword)) continue;
        CFSetAddValue(keywordSet.get(), keyword);
        CFArrayAppendValue(keywords.get(), keyword);
    }
    // Both collections are stored together at the end, so they hold the same keywords, and a
    // failure above leaves the former pair in place.
    mPPDAttributeKeywordsP = std::move(keywords);
    mPPDAttributeKeywordSetP = std::move(keywordSet);
    return kNoErr;
}

// Gives false for a null keyword and also before a load has stored the set.
bool CKAVULCPPDLinkValueWithPreviousConditionAttributeManager::isContainsKeyword(CFStringRef keyword) const {
    return keyword && mPPDAttributeKeywordSetP && CFSetContainsValue(mPPDAttributeKeywordSetP.get(), keyword);
}

// The array is borrowed from the manager and must not be released by the caller.
CFArrayRef CKAVULCPPDLinkValueWithPreviousConditionAttributeManager::linkValueWithPreviousConditionAttributeForKeyword(
    CFStringRef keyword, CFStringRef choice) const {
    auto key = rule_fields::joinedKey(keyword, choice);
    return key ? cf::as<CFArrayRef>(ppdAttributeForKeyword(key.get())) : nullptr;
}

cf::Ref<CFMutableArrayRef> CKAVULCPPDLinkValueWithPreviousConditionAttributeManager::linkValueConditionInfoForKeyword(
    CFStringRef keyword, CFStringRef choice, CFDictionaryRef setting) const {
    auto result = cf::mutableArray();
    if (!result) return nullptr;
    for (CFTypeRef item : cf::items(linkValueWithPreviousConditionAttributeForKeyword(keyword, choice))) {
        auto* attribute = cf::as<CKAVULCPPDLinkValueWithPreviousConditionAttribute*>(item);
        // An item of another type makes the whole answer none, so that a caller does not act on
        // part of the rules.
        if (!attribute) return nullptr;
        for (CFTypeRef line : cf::items(attribute->valueConditionInfos())) {
            auto* record = cf::as<CKAVULCLinkValueConditionInfo*>(line);
            if (!record) return nullptr;
            if (isContainedConditionValues(record->conditionChoices(), record->conditionOptions(), setting)) {
                CFArrayAppendValue(result.get(), record->asCF());
                break;
            }
        }
    }
    return result;
}
