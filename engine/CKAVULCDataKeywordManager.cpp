// CKAVULCDataKeywordManager.cpp - the keyword set.
#include "engine/CKAVULCDataKeywordManager.hpp"

// Holds a list of keywords and a separately retained list of defaults, and funnels both single and
// bulk additions through setDataKeyword, where the check for repeats sits. setupDataKeywordsEmpty
// has to run first: until then additions are dropped and still report kNoErr. Going back to the
// defaults alone takes two calls, removeAllDataKeyword and then setDefaultDataKeywords, since the
// latter does not clear anything.
CF_DEFINE_TYPE_ID(CKAVULCDataKeywordManager)

CKAVULCDataKeywordManager::CKAVULCDataKeywordManager() noexcept : cf::Object(typeID()) { initializeClass(); }

CKAVULCDataKeywordManager::~CKAVULCDataKeywordManager() { cleanUpClass(); }

void CKAVULCDataKeywordManager::initializeClass() noexcept {
    mDataKeywordsP = nullptr;
    mDefaultDataKeywordsP = nullptr;
}

void CKAVULCDataKeywordManager::cleanUpClass() noexcept {
    mDataKeywordsP = nullptr;
    mDefaultDataKeywordsP = nullptr;
}

OSStatus CKAVULCDataKeywordManager::setupDataKeywordsEmpty() {
    return statusBoundary([&] {
        cf::Ref<CFMutableArrayRef> keywords = cf::mutableArray();
        if (!keywords) raiseStatus(kParamErr);
        // Replaces the member only once the new array exists, so a failed call leaves the old
        // keywords in place.
        mDataKeywordsP = std::move(keywords);
    });
}

OSStatus CKAVULCDataKeywordManager::setupDefaultDataKeywords(CFArrayRef defaultKeywords) {
    mDefaultDataKeywordsP = cf::retain(defaultKeywords);
    return kNoErr;
}

OSStatus CKAVULCDataKeywordManager::removeAllDataKeyword() {
    if (mDataKeywordsP) CFArrayRemoveAllValues(mDataKeywordsP.get());
    return kNoErr;
}

OSStatus CKAVULCDataKeywordManager::setDataKeyword(CFStringRef keyword) {
    // A set never made holds nothing and takes nothing, like any absent member.
    if (mDataKeywordsP && keyword && !isAvailableDataKeyword(keyword)) {
        // New keywords go at the end: with A, B held, setting A and then C gives A, B, C.
        CFArrayAppendValue(mDataKeywordsP.get(), keyword);
    }
    return kNoErr;
}

OSStatus CKAVULCDataKeywordManager::setDataKeywords(CFArrayRef keywords) {
    for (CFTypeRef keyword : cf::items(keywords)) {
        const OSStatus status = setDataKeyword(cf::as<CFStringRef>(keyword));
        if (status != kNoErr) return status;
    }
    return kNoErr;
}

OSStatus CKAVULCDataKeywordManager::setDefaultDataKeywords() { return setDataKeywords(mDefaultDataKeywordsP.get()); }

bool CKAVULCDataKeywordManager::isAvailableDataKeyword(CFStringRef keyword) const {
    const CFArrayRef keywords = mDataKeywordsP.get();
    // The range spans the whole array, so the time for each addition grows with the number of
    // keywords held.
    return keywords && keyword && CFArrayContainsValue(keywords, CFRangeMake(0, CFArrayGetCount(keywords)), keyword);
}
