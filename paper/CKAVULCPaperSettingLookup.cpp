// CKAVULCPaperSettingLookup.cpp - the paper setting of a paper path.
#include "paper/CKAVULCPaperSettingLookup.hpp"

#include "paper/CKAVULCPaperSettingData.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

using table_value::text;

namespace paper_setting_lookup {

// Finds the paper setting for a paper path, either by scanning a list of reported settings or by
// asking the data manager's status store. paperSettingInList returns a pointer borrowed from the
// list, while paperSettingAtCurrentPaperPath reads the current sources, chooses between store and
// list, and returns a reference the caller owns.
CKAVULCPaperSettingData* paperSettingInList(CFStringRef paperSource, CFStringRef feedSource, CFArrayRef list) {
    for (CFTypeRef item : cf::items(list)) {
        auto* setting = cf::as<CKAVULCPaperSettingData*>(item);
        // Items of another class are passed over and do not end the search.
        if (!setting) continue;
        const bool matches = feedSource ? cf::equal(setting->feedSource(), feedSource)
                                        : cf::containsString(setting->paperSources(), paperSource);
        if (matches) return setting;
    }
    return nullptr;
}

cf::Ref<CKAVULCPaperSettingData*> paperSettingAtCurrentPaperPath(const CKAVULCPaperDecisionDataManager* dataManager,
                                                                 CFArrayRef list) {
    if (!dataManager) return nullptr;
    auto source = dataManager->dataValueForKeyword(text(option_keywords::kQARN_PSrc));
    auto feed = dataManager->dataValueForKeyword(text(option_keywords::kQARN_FdSo));
    if (dataManager->hasPrinterStatusDataManager()) {
        cf::Ref<CFDictionaryRef> info;
        // A failed or empty store lookup ends here; the list is not tried as a second source.
        if (dataManager->paperSettingInfo(source.get(), feed.get(), info) != kNoErr || !info) return nullptr;
        return CKAVULCPaperSettingData::paperSettingDataWithNSDictionary(info.get());
    }
    // Retained because the list owns the setting and may be released before the caller is done.
    return cf::retain(paperSettingInList(source.get(), feed.get(), list));
}

}  // namespace paper_setting_lookup
