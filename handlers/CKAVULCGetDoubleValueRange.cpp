// CKAVULCGetDoubleValueRange.cpp - handler of message 3505.
#include "handlers/CKAVULCGetDoubleValueRange.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

// Percentages: the same for every client, never converted.
OSStatus CKAVULCGetDoubleValueRange::onOperation() {
    return runOperation([&] {
        auto& m = message<CKAVULCGetDoubleValueRangeMessage>();
        // The client's text is compared directly, without inputKeyword, and every other keyword is
        // refused.
        if (!cf::equal(inputString(m.keyword), option_keywords::kQARN_ESizePer)) raiseStatus(kParamErr);
        CKAVULCPaperSizeDataManager* paper = requiredDataManager().paperSizeDataManager();
        if (!paper) raiseStatus(kParamErr);
        // The two numbers are written straight into the message. No object is handed out, so no
        // output flag is set and this handler does not override the release operation.
        raiseIfError(paper->sizePercentDoubleValueRangeMinValue(&m.minimum, &m.maximum));
    });
}

std::uint32_t CKAVULCGetDoubleValueRange::dataStructureSize() const { return messageStructureSize(kMessage); }
