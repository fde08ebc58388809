// CKAVULCPPDAttributeManager.cpp - loading and indexing the attributes of
// one kind, run-time additions and removals, and the condition test.
#include "rules/CKAVULCPPDAttributeManager.hpp"

#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "rules/CKAVULCPPDAttributeSource.hpp"
#include "rules/CKAVULCRuleTypedAccess.hpp"

namespace {

// Position of the object itself (not of an equal one) in a list.
CFIndex indexOfObject(CFArrayRef list, const void* object) {
    const CFIndex n = cf::count(list);
    for (CFIndex i = 0; i < n; ++i) {
        if (CFArrayGetValueAtIndex(list, i) == object) return i;
    }
    return kCFNotFound;
}

bool removeObject(CFMutableArrayRef list, const void* object) {
    const CFIndex i = indexOfObject(list, object);
    if (i == kCFNotFound) return false;
    CFArrayRemoveValueAtIndex(list, i);
    return true;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDAttributeManager)

CKAVULCPPDAttributeManager::CKAVULCPPDAttributeManager() : CKAVULCPPDAttributeManager(typeID()) {}

CKAVULCPPDAttributeManager::CKAVULCPPDAttributeManager(CFTypeID kindTypeID) : cf::Object(kindTypeID) {
    initializeClass();
}

CKAVULCPPDAttributeManager::~CKAVULCPPDAttributeManager() { cleanUpClass(); }

void CKAVULCPPDAttributeManager::initializeClass() noexcept {
    mPPDAttributesP = nullptr;
    mPPDAttributeInfoP = nullptr;
    mAddedAttributes.clear();
}

void CKAVULCPPDAttributeManager::cleanUpClass() noexcept {
    mAddedAttributes.clear();
    mPPDAttributeInfoP = nullptr;
    mPPDAttributesP = nullptr;
}

bool CKAVULCPPDAttributeManager::isArrayAttributeInfoValue() const { return false; }

CFTypeRef CKAVULCPPDAttributeManager::ppdAttributeForKeyword(CFStringRef keyword) const {
    if (!mPPDAttributeInfoP || !keyword) return nullptr;
    return CFDictionaryGetValue(mPPDAttributeInfoP.get(), keyword);
}

// indexAttribute - files the object under its lookup key: appended to the
// key's list, or replacing the key's object (the last loaded wins).
void CKAVULCPPDAttributeManager::indexAttribute(CFMutableDictionaryRef index, CKAVULCPPDAttribute* object) const {
    CFStringRef key = object->attributeKeyword();
    if (!key) return;
    if (!isArrayAttributeInfoValue()) {
        CFDictionarySetValue(index, key, object->asCF());
        return;
    }
    if (!rule_access::appendToListFor(index, key, object->asCF())) raiseStatus(kParamErr);
}

// setupPPDAttributes - the load: every attribute of the name, re-made as the
// kind; one malformed value fails the whole load and keeps nothing.
OSStatus CKAVULCPPDAttributeManager::setupPPDAttributes(CKAVULCPPDAttributeSource* source, CFStringRef attributeName,
                                                        AttributeClass attributeObjectClass) {
    if (!source || !attributeName || !attributeObjectClass) return kParamErr;
    auto list = cf::mutableArray();
    auto index = cf::mutableDictionary();
    if (!list || !index) return kParamErr;
    CKAVULCAttributeAnalyzeManager* cache = source->attributeAnalyzeManager();
    const std::uint32_t count = source->attributeCountForKeyword(attributeName);
    for (std::uint32_t i = 0; i < count; ++i) {
        cf::Ref<CKAVULCPPDAttribute*> attribute;
        raiseIfError(source->attributeDataForKeyword(attributeName, i, &attribute));
        if (!attribute) return kParamErr;
        auto object = attributeObjectClass(attribute.get(), cache);
        if (!object) return kParamErr;
        if (object->isSkip()) continue;
        CFArrayAppendValue(list.get(), object.cf());
        indexAttribute(index.get(), object.get());
    }
    mPPDAttributesP = std::move(list);
    mPPDAttributeInfoP = std::move(index);
    mAddedAttributes.clear();
    return kNoErr;
}

// addAttributes - run-time lines re-made as the kind, appended and indexed;
// no skip test here. Stops at the first malformed one, keeping the earlier.
OSStatus CKAVULCPPDAttributeManager::addAttributes(CFArrayRef attributes, AttributeClass attributeClass,
                                                   CKAVULCAttributeAnalyzeManager* cache) {
    if (!attributeClass) return kParamErr;
    if (!mPPDAttributesP) mPPDAttributesP = cf::mutableArray();
    if (!mPPDAttributeInfoP) mPPDAttributeInfoP = cf::mutableDictionary();
    if (!mPPDAttributesP || !mPPDAttributeInfoP) return kParamErr;
    for (CFTypeRef item : cf::items(attributes)) {
        auto* attribute = cf::as<CKAVULCPPDAttribute*>(item);
        if (!attribute) return kParamErr;
        auto object = attributeClass(attribute, cache);
        if (!object) return kParamErr;
        CFArrayAppendValue(mPPDAttributesP.get(), object.cf());
        indexAttribute(mPPDAttributeInfoP.get(), object.get());
        mAddedAttributes.emplace_back(cf::retain(attribute), object);
    }
    return kNoErr;
}

// unindexAttribute - takes a removed object out of the index. A key holding
// one object falls back to the latest remaining object of that key in load
// order, so that removing run-time lines never hides a file rule of the same
// key; with none left the key goes.
void CKAVULCPPDAttributeManager::unindexAttribute(CKAVULCPPDAttribute* object) {
    CFStringRef key = object->attributeKeyword();
    if (!key || !mPPDAttributeInfoP) return;
    if (isArrayAttributeInfoValue()) {
        if (auto list = rule_access::mutableArrayFor(mPPDAttributeInfoP.get(), key)) removeObject(list, object->asCF());
        return;
    }
    for (CFIndex i = cf::count(mPPDAttributesP.get()); i-- > 0;) {
        auto* candidate = cf::at<CKAVULCPPDAttribute*>(mPPDAttributesP.get(), i);
        if (candidate && cf::equal(candidate->attributeKeyword(), key)) {
            CFDictionarySetValue(mPPDAttributeInfoP.get(), key, candidate->asCF());
            return;
        }
    }
    CFDictionaryRemoveValue(mPPDAttributeInfoP.get(), key);
}

// removeAttributes - takes out what an addition made from the given
// attributes; an attribute from which nothing was made changes nothing.
OSStatus CKAVULCPPDAttributeManager::removeAttributes(CFArrayRef attributes) {
    for (CFTypeRef item : cf::items(attributes)) {
        // The latest addition made from this attribute.
        auto made = mAddedAttributes.end();
        for (auto it = mAddedAttributes.begin(); it != mAddedAttributes.end(); ++it) {
            if (it->first.cf() == item) made = it;
        }
        if (made == mAddedAttributes.end()) continue;
        cf::Ref<CKAVULCPPDAttribute*> object = made->second;
        mAddedAttributes.erase(made);
        removeObject(mPPDAttributesP.get(), object.cf());
        unindexAttribute(object.get());
    }
    return kNoErr;
}

// isContainedConditionValues - the shared condition test; an empty choice
// matches any value, also none.
bool CKAVULCPPDAttributeManager::isContainedConditionValues(CFArrayRef choices, CFArrayRef keys,
                                                            CFDictionaryRef setting) {
    try {
        const CFIndex keyCount = cf::count(keys);
        const CFIndex choiceCount = cf::count(choices);
        for (CFIndex i = 0; i < keyCount; ++i) {
            if (i >= choiceCount) return false;
            CFStringRef choice = cf::at<CFStringRef>(choices, i);
            if (!choice) return false;
            if (CFStringGetLength(choice) == 0) continue;
            CFStringRef key = cf::at<CFStringRef>(keys, i);
            if (!key || !setting) return false;
            CFStringRef value = cf::get<CFStringRef>(setting, key);
            if (!value || !cf::equal(value, choice)) return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}
