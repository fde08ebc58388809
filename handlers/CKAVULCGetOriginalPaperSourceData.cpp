// CKAVULCGetOriginalPaperSourceData.cpp - handler of message 7000.
#include "handlers/CKAVULCGetOriginalPaperSourceData.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "paper/CKAVULCOriginalPaperSource.hpp"

namespace {

// Whether the entry holds every criterion's key with a number equal to the
// criterion's. A criterion that is no number matches nothing: the entries
// compare numbers only, and the table's wildcard -1 is a number like any
// other here.
bool matchesCriteria(CFDictionaryRef entry, CFDictionaryRef criteria) {
    for (const cf::Entry& criterion : cf::entries(criteria)) {
        auto wanted = cf::as<CFNumberRef>(criterion.value);
        auto held = cf::get<CFNumberRef>(entry, criterion.key);
        if (!wanted || !held || CFNumberCompare(held, wanted, nullptr) != kCFCompareEqualTo) return false;
    }
    return true;
}

}  // namespace

// Empty or no criteria match no entry.
OSStatus CKAVULCGetOriginalPaperSourceData::onOperation() {
    return runOperation([&] {
        auto& m = message<CKAVULCGetOriginalPaperSourceDataMessage>();
        const cf::Ref<CFDictionaryRef> criteria = inputDictionary(m.criteria);
        const CKAVULCOriginalPaperSource* table = requiredDataManager().originalPaperSource();
        if (!table || !table->originalPaperSourceData()) raiseStatus(kParamErr);
        CFArrayRef entries = table->paperPathInfos();
        if (!entries || cf::count(criteria.get()) == 0) raiseStatus(kParamErr);
        for (CFTypeRef item : cf::items(entries)) {
            auto entry = cf::as<CFDictionaryRef>(item);
            if (!entry || !matchesCriteria(entry, criteria.get())) continue;
            storeOutput(m.entry, entry);
            return;
        }
        raiseStatus(kParamErr);
    });
}

OSStatus CKAVULCGetOriginalPaperSourceData::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetOriginalPaperSourceDataMessage>().entry);
}

std::uint32_t CKAVULCGetOriginalPaperSourceData::dataStructureSize() const { return messageStructureSize(kMessage); }
