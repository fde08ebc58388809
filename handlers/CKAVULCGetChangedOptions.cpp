// CKAVULCGetChangedOptions.cpp - handler of message 3402.
#include "handlers/CKAVULCGetChangedOptions.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "handlers/CKAVULCOptionOrderComparators.hpp"

// Compares the current value store with the one kept from before the last change and reports the
// keywords that differ. The comparison walks a dictionary, whose order is unspecified, so the
// keywords are sorted by PPD option order while still in internal form and only then exported to
// the client.
OSStatus CKAVULCGetChangedOptions::onOperation() {
    return runOperation([&] {
        requiredDataManager();
        cf::Ref<CFMutableArrayRef> changed;
        raiseIfError(changedOptions(changed));
        CFArraySortValues(changed.get(), CFRangeMake(0, cf::count(changed.get())), &SortItemsByPPDOptionOrder, this);
        storeOutput(message<CKAVULCGetChangedOptionsMessage>().changedOptions, exportDataKeywrods(changed.get()).get());
        setOutputFlag();
    });
}

// Keys only the previous store holds are not reported.
OSStatus CKAVULCGetChangedOptions::changedOptions(cf::Ref<CFMutableArrayRef>& changed) {
    return statusBoundary([&] {
        const CKAVULCDataManager& dataManager = requiredDataManager();
        const CKAVULCDataValueManager* current = dataManager.dataValueManager();
        const CKAVULCDataValueManager* previous = dataManager.previousDataValueManager();
        CFDictionaryRef previousValues = previous ? previous->allDatas() : nullptr;
        cf::Ref<CFMutableArrayRef> keywords = cf::mutableArray();
        for (const cf::Entry& entry : cf::entries(current ? current->allDatas() : nullptr)) {
            CFTypeRef before = cf::get<CFTypeRef>(previousValues, entry.key);
            // The null test must come first, since CFEqual does not accept null. CFEqual compares
            // content, so a value replaced by an equal string is not reported, while A4 replaced
            // by A3 is.
            if (!before || !CFEqual(before, entry.value)) CFArrayAppendValue(keywords.get(), entry.key);
        }
        changed = std::move(keywords);
    });
}

OSStatus CKAVULCGetChangedOptions::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetChangedOptionsMessage>().changedOptions);
}

std::uint32_t CKAVULCGetChangedOptions::dataStructureSize() const { return messageStructureSize(kMessage); }
