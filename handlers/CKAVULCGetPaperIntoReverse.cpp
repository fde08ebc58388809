// CKAVULCGetPaperIntoReverse.cpp - handler of message 3811.
#include "handlers/CKAVULCGetPaperIntoReverse.hpp"

#include "handlers/CKAVULCPaperSizeRequests.hpp"
#include "interface/CKAVULCMessageStructures.hpp"
#include "paper/CKAVULCPaperSizeParameter.hpp"

// Finds the size record of the paper size id in the message and copies its paper-into-reverse
// value into the message. A context without a data manager fails before the lookup. The answer is
// a plain number, so no output flag is set and no release operation is overridden.
OSStatus CKAVULCGetPaperIntoReverse::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetPaperIntoReverseMessage>();
        CFStringRef paperSizeID = inputString(fields.paperSizeID);
        const cf::Ref<CKAVULCPaperSizeParameter*> record =
            paper_size_requests::sizeRecord(requiredDataManager(), paperSizeID);
        // A record without the value leaves 0; its status is not examined.
        std::uint64_t paperIntoReverse = 0;
        (void)record->paperIntoReverse(paperIntoReverse);
        fields.paperIntoReverse = paperIntoReverse;
    });
}

std::uint32_t CKAVULCGetPaperIntoReverse::dataStructureSize() const { return messageStructureSize(kMessage); }
