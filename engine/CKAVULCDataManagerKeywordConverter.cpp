// CKAVULCDataManagerKeywordConverter.cpp - the keyword renaming.
#include "engine/CKAVULCDataManagerKeywordConverter.hpp"

#include "rules/CKAVULCOptionKeywords.hpp"

#include <Support/Status.hpp>

namespace {

using KeywordConversion = cf::Ref<CFStringRef> (*)(CFStringRef);

// One row of a one-way table: a keyword equal to `from` is replaced by `to`, and the reverse
// direction needs a row of its own.
struct Renaming {
    const char* from;
    const char* to;
};
// Internal to client names. Each row here is swapped in kDataManagerRenamings, so a pair added to
// one table must be added to the other or a keyword no longer survives the round trip.
constexpr Renaming kExportRenamings[] = {
    {option_keywords::kPageSize, option_keywords::kQARN_PageSize},
    {option_keywords::kPageRegion, option_keywords::kQARN_PageRegion},
};
constexpr Renaming kDataManagerRenamings[] = {
    {option_keywords::kQARN_PageSize, option_keywords::kPageSize},
    {option_keywords::kQARN_PageRegion, option_keywords::kPageRegion},
};

// The keyword under its other name when it is exactly one of the renamed
// ones, else itself.
template <std::size_t N>
cf::Ref<CFStringRef> renamed(CFStringRef keyword, const Renaming (&renamings)[N]) {
    // A null keyword skips the comparisons and comes back as an empty reference.
    if (keyword) {
        for (const Renaming& renaming : renamings) {
            // The first match ends the search and the new name is not looked up again, so
            // exporting kPageSize gives kQARN_PageSize, and exporting that once more leaves it
            // unchanged.
            if (cf::equal(keyword, renaming.from)) return cf::string(renaming.to);
        }
    }
    return cf::retain(keyword);
}

// A keyword that is a string is converted; any other object stays as it is.
cf::Ref<CFTypeRef> convertedObject(CFTypeRef object, KeywordConversion convert) {
    // Only the object itself is tested: a keyword inside a nested array or dictionary is not
    // reached.
    if (CFStringRef keyword = cf::as<CFStringRef>(object)) return convert(keyword);
    return cf::retain(object);
}

cf::Ref<CFArrayRef> convertedArray(CFArrayRef keywords, KeywordConversion convert) {
    cf::Ref<CFArrayRef> result;
    // The work is all or nothing. `result` is filled only after the last item, so a failure midway
    // drops the partial copy and the caller gets the unconverted array.
    const OSStatus status = statusBoundary([&] {
        cf::Ref<CFMutableArrayRef> converted = cf::mutableArray();
        if (!converted) raiseStatus(kParamErr);
        for (CFTypeRef keyword : cf::items(keywords)) {
            const cf::Ref<CFTypeRef> item = convertedObject(keyword, convert);
            if (!item) raiseStatus(kParamErr);
            // Unchanged objects are appended too, which keeps every item at its old index.
            CFArrayAppendValue(converted.get(), item.get());
        }
        result = std::move(converted);
    });
    return status == kNoErr ? result : cf::retain(keywords);
}

// Keys that convert to the same name keep the value of the later key.
cf::Ref<CFDictionaryRef> convertedDictionary(CFDictionaryRef printingData, KeywordConversion convert) {
    cf::Ref<CFDictionaryRef> result;
    const OSStatus status = statusBoundary([&] {
        cf::Ref<CFMutableDictionaryRef> converted = cf::mutableDictionary();
        if (!converted) raiseStatus(kParamErr);
        for (const cf::Entry& entry : cf::entries(printingData)) {
            const cf::Ref<CFTypeRef> key = convertedObject(entry.key, convert);
            if (!key) raiseStatus(kParamErr);
            // Only the key is renamed; a value that happens to equal a renamed keyword stays.
            // Exporting a dictionary with both kPageSize and kQARN_PageSize yields a single
            // kQARN_PageSize entry, which converting back cannot split again.
            CFDictionarySetValue(converted.get(), key.get(), entry.value);
        }
        result = std::move(converted);
    });
    return status == kNoErr ? result : cf::retain(printingData);
}

}  // namespace

cf::Ref<CFStringRef> CKAVULCDataManagerKeywordConverter::exportDataKeyword(CFStringRef keyword) {
    return renamed(keyword, kExportRenamings);
}

cf::Ref<CFStringRef> CKAVULCDataManagerKeywordConverter::dataManagerKeyword(CFStringRef keyword) {
    return renamed(keyword, kDataManagerRenamings);
}

cf::Ref<CFArrayRef> CKAVULCDataManagerKeywordConverter::exportDataKeywrods(CFArrayRef keywords) {
    return convertedArray(keywords, &exportDataKeyword);
}

cf::Ref<CFArrayRef> CKAVULCDataManagerKeywordConverter::dataManagerKeywrords(CFArrayRef keywords) {
    return convertedArray(keywords, &dataManagerKeyword);
}

cf::Ref<CFDictionaryRef> CKAVULCDataManagerKeywordConverter::exportPrintingData(CFDictionaryRef printingData) {
    return convertedDictionary(printingData, &exportDataKeyword);
}

cf::Ref<CFDictionaryRef> CKAVULCDataManagerKeywordConverter::dataManagerPrintingData(CFDictionaryRef printingData) {
    return convertedDictionary(printingData, &dataManagerKeyword);
}
