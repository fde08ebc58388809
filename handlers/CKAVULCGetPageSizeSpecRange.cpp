// CKAVULCGetPageSizeSpecRange.cpp - handler of message 3504.
#include "handlers/CKAVULCGetPageSizeSpecRange.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "interface/CKAVULCMessageStructures.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

// Answers which choices of one keyword remain possible with a given page size. The client's
// keyword goes through inputKeyword, the page size choice goes on as the client named it, and the
// data manager works out the range with kPageSize as the condition. The array is then stored in
// the message and flagged, and the release operation later gives back that same field.
OSStatus CKAVULCGetPageSizeSpecRange::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetPageSizeSpecRangeMessage>();
        const cf::Ref<CFStringRef> keyword = inputKeyword(fields.keyword);
        CFStringRef pageSizeChoice = inputString(fields.pageSizeChoice);
        cf::Ref<CFArrayRef> range;
        raiseIfError(pageSizeSpecRangeForKey(keyword.get(), pageSizeChoice, range));
        storeOutput(fields.pageSizeSpecRange, range.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetPageSizeSpecRange::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetPageSizeSpecRangeMessage>().pageSizeSpecRange);
}

std::uint32_t CKAVULCGetPageSizeSpecRange::dataStructureSize() const { return messageStructureSize(kMessage); }

OSStatus CKAVULCGetPageSizeSpecRange::pageSizeSpecRangeForKey(CFStringRef key, CFStringRef pageSizeChoice,
                                                              cf::Ref<CFArrayRef>& pageSizeSpecRange) {
    CKAVULCDataManager* manager = dataManager();
    // A missing data manager comes back as a status, not a raise, so onOperation needs its
    // raiseIfError to stop before an output is stored.
    if (!manager) return kParamErr;
    return manager->dataSpecRangeForKey(key, table_value::text(option_keywords::kPageSize),
                                        pageSizeChoice, pageSizeSpecRange);
}
