// CKAVULCDataKeywordManager.hpp - an ordered set of keywords without
// repeats, with a list of default keywords it returns to on every reset.
// The data manager keeps the keywords a preset has set in one.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

// A library object like the data manager's other members, which holds it by
// reference.
class CKAVULCDataKeywordManager : public cf::Object {
public:
    static CFTypeID typeID();

    CKAVULCDataKeywordManager() noexcept;
    ~CKAVULCDataKeywordManager() override;
    CKAVULCDataKeywordManager(const CKAVULCDataKeywordManager&) = delete;
    CKAVULCDataKeywordManager& operator=(const CKAVULCDataKeywordManager&) = delete;

    // A new empty set in place of the old; -50 when none can be made.
    OSStatus setupDataKeywordsEmpty();
    // Keeps the very list given (not a copy); does not add it to the set.
    OSStatus setupDefaultDataKeywords(CFArrayRef defaultKeywords);
    OSStatus removeAllDataKeyword();
    // Appends a keyword the set does not hold yet.
    OSStatus setDataKeyword(CFStringRef keyword);
    OSStatus setDataKeywords(CFArrayRef keywords);
    // Adds the defaults; keywords already held keep their place.
    OSStatus setDefaultDataKeywords();

    bool isAvailableDataKeyword(CFStringRef keyword) const;
    CFArrayRef dataKeywords() const noexcept { return mDataKeywordsP.get(); }
    CFArrayRef defaultDataKeywords() const noexcept { return mDefaultDataKeywordsP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableArrayRef> mDataKeywordsP;
    cf::Ref<CFArrayRef> mDefaultDataKeywordsP;
};
