// CKAVULCGetOriginalPaperSource.cpp - handler of message 7001.
#include "handlers/CKAVULCGetOriginalPaperSource.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "paper/CKAVULCOriginalPaperSource.hpp"

// A loaded table without a list of entries answers NULL with 0.
OSStatus CKAVULCGetOriginalPaperSource::onOperation() {
    return runOperation([&] {
        auto& m = message<CKAVULCGetOriginalPaperSourceMessage>();
        const CKAVULCOriginalPaperSource* table = requiredDataManager().originalPaperSource();
        // Two separate failures give -50: no table object at all, and a table object whose data
        // was not loaded. Only past both does a null entry list count as an answer.
        if (!table || !table->originalPaperSourceData()) raiseStatus(kParamErr);
        storeOutput(m.entries, table->paperPathInfos());
    });
}

// Releases the entry list that onOperation stored in the message.
OSStatus CKAVULCGetOriginalPaperSource::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetOriginalPaperSourceMessage>().entries);
}

std::uint32_t CKAVULCGetOriginalPaperSource::dataStructureSize() const { return messageStructureSize(kMessage); }
