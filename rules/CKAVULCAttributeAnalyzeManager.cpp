// CKAVULCAttributeAnalyzeManager.cpp - the character-set cache of one context.
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"

namespace {

// The shared answer for a null set, a bad or empty range and a search without a match. Callers
// test location against kCFNotFound, because 0 is a real match position.
constexpr CFRange kNotFoundRange = {kCFNotFound, 0};

// A null string counts as length 0, so only the range {0, 0} lies inside it. The last test
// subtracts instead of adding location and length, which could overflow: in a string of 10,
// location 8 with length 3 fails because 3 > 2.
bool rangeInside(CFStringRef s, CFRange range) {
    const CFIndex length = s ? CFStringGetLength(s) : 0;
    return range.location >= 0 && range.length >= 0 && range.location <= length &&
           range.length <= length - range.location;
}

CFRange findInSet(CFCharacterSetRef set, CFStringRef s, CFStringCompareFlags options, CFRange range) {
    CFRange found = kNotFoundRange;
    if (!set || !rangeInside(s, range) || range.length == 0) return kNotFoundRange;
    // The location found counts from the start of the string, not of the range.
    if (!CFStringFindCharacterFromSet(s, set, range, options, &found)) return kNotFoundRange;
    return found;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCAttributeAnalyzeManager)

CKAVULCAttributeAnalyzeManager::CKAVULCAttributeAnalyzeManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCAttributeAnalyzeManager::~CKAVULCAttributeAnalyzeManager() { cleanUpClass(); }

void CKAVULCAttributeAnalyzeManager::initializeClass() noexcept { mCharacterSetsP = cf::mutableDictionary(); }

void CKAVULCAttributeAnalyzeManager::cleanUpClass() noexcept { mCharacterSetsP = nullptr; }

// characterSetForCharacter - the cached set of the string's characters.
CFCharacterSetRef CKAVULCAttributeAnalyzeManager::characterSetForCharacter(CFStringRef characters) {
    // Without a dictionary there is no set, so the search finds nothing; it does not fall back to
    // a set made for one search.
    if (!characters || !mCharacterSetsP) return nullptr;
    CFTypeRef cached = CFDictionaryGetValue(mCharacterSetsP.get(), characters);
    if (cached && CFGetTypeID(cached) == CFCharacterSetGetTypeID()) return static_cast<CFCharacterSetRef>(cached);
    auto made = cf::adopt(CFCharacterSetCreateWithCharactersInString(nullptr, characters));
    if (!made) return nullptr;
    // The key is copied so that a mutable string changed later cannot move the entry.
    auto key = cf::adopt(CFStringCreateCopy(nullptr, characters));
    CFDictionarySetValue(mCharacterSetsP.get(), key.get(), made.get());
    // The local reference ends here and the dictionary's keeps the set alive, so the caller must
    // neither release the pointer nor use it after this manager is gone.
    return made.get();
}

CFRange CKAVULCAttributeAnalyzeManager::rangeOfCharacter(CFStringRef characters, CFStringRef inString) {
    return rangeOfCharacter(characters, inString, 0);
}

CFRange CKAVULCAttributeAnalyzeManager::rangeOfCharacter(CFStringRef characters, CFStringRef inString,
                                                         CFStringCompareFlags options) {
    const CFIndex length = inString ? CFStringGetLength(inString) : 0;
    return rangeOfCharacter(characters, inString, options, CFRangeMake(0, length));
}

CFRange CKAVULCAttributeAnalyzeManager::rangeOfCharacter(CFStringRef characters, CFStringRef inString,
                                                         CFStringCompareFlags options, CFRange range) {
    // The set is looked up, and cached if new, before the range is checked.
    return findInSet(characterSetForCharacter(characters), inString, options, range);
}

CFRange CKAVULCRangeOfCharacter(CKAVULCAttributeAnalyzeManager* cache, CFStringRef characters,
                                CFStringRef inString, CFRange range) {
    // Both paths end in findInSet and so agree: a space sought in "A B" gives {1, 1} over {0, 3}
    // and not found over {2, 1}.
    if (cache) return cache->rangeOfCharacter(characters, inString, 0, range);
    if (!characters) return kNotFoundRange;
    auto set = cf::adopt(CFCharacterSetCreateWithCharactersInString(nullptr, characters));
    return findInSet(set.get(), inString, 0, range);
}
