// CKAVULCDataManagerOutputCustomPapers.cpp - the output paper option's
// custom-paper choices and its value after a paper change, over the data
// manager's members.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataManagerPaperSizeOwner.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataRangeManager.hpp"
#include "paper/CKAVULCOutputCustomPapers.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

// Binds the output paper rules of output_custom_papers to this data manager. The methods that read
// or change paper values wrap it in a stack-built owner that lives for one call, and pass the
// paper size model or rule manager beside it; the range method needs no owner. The status of the
// called function is returned unchanged. The option manager used here is the caller's argument,
// which hides the member function of the same name.
OSStatus CKAVULCDataManager::setupOutputCustomPapers(CKAVULCPPDOptionManager* ppdOptionManager) {
    CKAVULCDataManagerPaperSizeOwner owner(*this);
    return output_custom_papers::setupOutputCustomPapers(owner, ppdOptionManager, attributeAnalyzeManager());
}

OSStatus CKAVULCDataManager::setupOutputCustomPapersDataRangeManager(CKAVULCDataRangeManager* dataRangeManager) {
    CKAVULCDataRange* range =
        dataRangeManager ? dataRangeManager->dataRangeForKeyword(table_value::text(option_keywords::kQARN_OPapInfo))
                         : nullptr;
    // A missing range manager still reaches this call, as a null range. Here the option manager is
    // the data manager's own, not one from the caller.
    return output_custom_papers::setupOutputCustomPapersDataRange(range, ppdOptionManager());
}

OSStatus CKAVULCDataManager::setupOutputPaperDataValue(CFStringRef outputPaper) {
    CKAVULCDataManagerPaperSizeOwner owner(*this);
    // The member flag goes along with the call, so the same output paper can be handled
    // differently depending on how the flag was set beforehand.
    return output_custom_papers::setupOutputPaperDataValue(owner, outputPaper, mIsUpdateOutputPaperSizeOnSetPaperSize,
                                                           paperSizeDataManager());
}

OSStatus CKAVULCDataManager::setupOutputPaperDataValueWithBeforeOutputPaper(CFStringRef beforeOutputPaper,
                                                                           CFStringRef paperName,
                                                                           CFStringRef paperSize) {
    CKAVULCDataManagerPaperSizeOwner owner(*this);
    return output_custom_papers::setupOutputPaperDataValueWithBeforeOutputPaper(owner, beforeOutputPaper, paperName,
                                                                               paperSize, paperSizeDataManager());
}
