// CKAVULCOriginalPaperSource.cpp - loading the original paper source table
// and matching entries in either form.
#include "paper/CKAVULCOriginalPaperSource.hpp"

#include "paper/CKAVULCPaperSourceInfo.hpp"
#include "resources/CKAVULCPrinterInfoModelFolder.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "resources/UNSString.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

using namespace original_paper_source;
using paper_source_info::int32ForKey;
using table_value::text;

namespace {

// An id's value as the table compares it; a missing id is wanted as -1.
std::int32_t wantedValue(CFStringRef id, std::int32_t missing) {
    // An id that is present but does not read as a number counts as 0, whereas a missing one takes
    // the caller's default.
    if (!id) return missing;
    return static_cast<std::int32_t>(table_value::integerValue(id).value_or(0));
}

}  // namespace

// The look-ups share one path: matchingEntry picks an entry, then originalOfEntry reduces it to a
// string or recordOfEntry to a small dictionary. The form used for matching has to be passed on to
// recordOfEntry, since it also selects the key of the original state.
CF_DEFINE_TYPE_ID(CKAVULCOriginalPaperSource)

OSStatus CKAVULCOriginalPaperSource::loadOriginalPaperSource(CFStringRef bundleName, CFStringRef driverBasePath) {
    return model_folder::loadModelFolderResource(*this, bundleName, driverBasePath,
                                                 text(kOriginalPaperSourceResource), text(model_folder::kXMLType),
                                                 false);
}

CFArrayRef CKAVULCOriginalPaperSource::paperPathInfos() const noexcept {
    return cf::as<CFArrayRef>(preferenceValueForKey(text(kPaperPathInfoKey)));
}

bool CKAVULCOriginalPaperSource::isBorderlessForm() const noexcept {
    // Only the first entry is tested, so the forms must not be mixed within one table. Without a
    // dictionary as first entry the table counts as the feed source form.
    auto first = cf::at<CFDictionaryRef>(paperPathInfos(), 0);
    return first && CFDictionaryContainsKey(first, text(option_keywords::kQARN_Bdls));
}

CFDictionaryRef CKAVULCOriginalPaperSource::matchingEntry(CFStringRef paperSource, CFStringRef state,
                                                          bool borderless) const {
    // A missing paper source matches nothing; without this test it would be wanted as 0 and could
    // match a real entry.
    if (!paperSource) return nullptr;
    const std::int32_t wantedSource = wantedValue(paperSource, 0);
    // A missing state becomes -1. In the feed source form that matches just the entries whose own
    // value is -1.
    const std::int32_t wantedState = wantedValue(state, kAnyFeedSource);
    const char* stateKey = borderless ? option_keywords::kQARN_Bdls : option_keywords::kQARN_FdSo;
    // The first match wins, so a wildcard hides later entries for its source: with {source 1, feed
    // -1} ahead of {source 1, feed 2}, asking for 1 and 2 returns the former. Specific entries
    // have to come before the wildcard.
    for (CFTypeRef item : cf::items(paperPathInfos())) {
        // Entries that are no dictionaries read as all keys missing (0).
        auto entry = cf::as<CFDictionaryRef>(item);
        if (int32ForKey(entry, option_keywords::kQARN_PSrc) != wantedSource) continue;
        const std::int32_t entryState = int32ForKey(entry, stateKey);
        // Only the feed source form knows a wildcard.
        if (entryState == wantedState || (!borderless && entryState == kAnyFeedSource)) return entry;
    }
    return nullptr;
}

cf::Ref<CFDictionaryRef> CKAVULCOriginalPaperSource::recordOfEntry(CFDictionaryRef entry, bool borderless) const {
    auto record = cf::mutableDictionary();
    if (!record) return nullptr;
    CFDictionarySetValue(record.get(), text(option_keywords::kQARN_OrgnPSrc),
                         UNSString::stringWithSInt32(int32ForKey(entry, option_keywords::kQARN_OrgnPSrc)).get());
    const char* originalKey = borderless ? option_keywords::kQARN_OrgnBdls : option_keywords::kQARN_OrgnFdSo;
    const std::int32_t original = int32ForKey(entry, originalKey);
    // Only a stored -1 leaves the key out. A key missing from the entry reads as 0 and is written
    // as "0".
    if (original != kNoOriginalValue) {
        CFDictionarySetValue(record.get(), text(originalKey), UNSString::stringWithSInt32(original).get());
    }
    return record;
}

// The fallback to the given paper source means a string result does not show whether an entry
// matched; the info methods return null in that case.
cf::Ref<CFStringRef> CKAVULCOriginalPaperSource::originalOfEntry(CFDictionaryRef entry, CFStringRef paperSource) {
    if (!entry) return cf::retain(paperSource);
    return UNSString::stringWithSInt32(int32ForKey(entry, option_keywords::kQARN_OrgnPSrc));
}

cf::Ref<CFStringRef> CKAVULCOriginalPaperSource::originalPaperSource(CFStringRef paperSource,
                                                                     CFStringRef feedSource) const {
    // The table is read in the feed source form without asking isBorderlessForm, so the caller
    // must know the form. An entry lacking the feed source key takes part with the value 0.
    return originalOfEntry(matchingEntry(paperSource, feedSource, false), paperSource);
}

cf::Ref<CFStringRef> CKAVULCOriginalPaperSource::originalPaperSourceForBorderlessState(
    CFStringRef paperSource, CFStringRef borderlessState) const {
    return originalOfEntry(matchingEntry(paperSource, borderlessState, true), paperSource);
}

cf::Ref<CFDictionaryRef> CKAVULCOriginalPaperSource::originalPaperSourceInfo(CFStringRef paperSource,
                                                                             CFStringRef feedSource) const {
    CFDictionaryRef entry = matchingEntry(paperSource, feedSource, false);
    return entry ? recordOfEntry(entry, false) : nullptr;
}

cf::Ref<CFDictionaryRef> CKAVULCOriginalPaperSource::originalPaperSourceInfoForBorderlessState(
    CFStringRef paperSource, CFStringRef borderlessState) const {
    CFDictionaryRef entry = matchingEntry(paperSource, borderlessState, true);
    return entry ? recordOfEntry(entry, true) : nullptr;
}

// The table's form decides whether the borderless state or the feed source
// of the current values is matched.
CFDictionaryRef CKAVULCOriginalPaperSource::matchingEntry(CFDictionaryRef dataValues, bool& borderless) const {
    // The form is written before the look-up, so the out is valid even when no entry matches.
    borderless = isBorderlessForm();
    const char* stateKeyword = borderless ? option_keywords::kQARN_Bdls : option_keywords::kQARN_FdSo;
    return matchingEntry(cf::get<CFStringRef>(dataValues, text(option_keywords::kQARN_PSrc)),
                         cf::get<CFStringRef>(dataValues, text(stateKeyword)), borderless);
}

cf::Ref<CFStringRef> CKAVULCOriginalPaperSource::originalPaperSource(CFDictionaryRef dataValues) const {
    bool borderless = false;
    CFDictionaryRef entry = matchingEntry(dataValues, borderless);
    // The form is not needed here, because the original paper source has the same key in both.
    return originalOfEntry(entry, cf::get<CFStringRef>(dataValues, text(option_keywords::kQARN_PSrc)));
}

cf::Ref<CFDictionaryRef> CKAVULCOriginalPaperSource::originalPaperSourceInfo(CFDictionaryRef dataValues) const {
    bool borderless = false;
    CFDictionaryRef entry = matchingEntry(dataValues, borderless);
    // Passing on the form that was matched makes the record carry the original borderless state or
    // the original feed source accordingly.
    return entry ? recordOfEntry(entry, borderless) : nullptr;
}
