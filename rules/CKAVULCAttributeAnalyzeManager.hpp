// CKAVULCAttributeAnalyzeManager.hpp - the per-context character-set cache:
// each separator string becomes a character set once and every later search
// for it reuses that set.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>

class CKAVULCAttributeAnalyzeManager : public cf::Object {
public:
    static CFTypeID typeID();

    CKAVULCAttributeAnalyzeManager();
    ~CKAVULCAttributeAnalyzeManager() override;

    // The set of exactly the characters of the given string, made on first use.
    CFCharacterSetRef characterSetForCharacter(CFStringRef characters);

    // The first character of the searched string (within the range) that is
    // one of the given characters; not found: location kCFNotFound, length 0.
    CFRange rangeOfCharacter(CFStringRef characters, CFStringRef inString);
    CFRange rangeOfCharacter(CFStringRef characters, CFStringRef inString, CFStringCompareFlags options);
    CFRange rangeOfCharacter(CFStringRef characters, CFStringRef inString, CFStringCompareFlags options,
                             CFRange range);

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableDictionaryRef> mCharacterSetsP;
};

// A search through the context's cache, or through a set made for this one
// search when an object was made without a cache. A range that does not lie
// inside the string finds nothing.
CFRange CKAVULCRangeOfCharacter(CKAVULCAttributeAnalyzeManager* cache, CFStringRef characters,
                                CFStringRef inString, CFRange range);
