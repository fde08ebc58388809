// CKAVULCOutputCustomPapers.hpp - the user's custom papers as choices of
// "QARN_OPapInfo", and the choice of its value after the paper changed. The
// data manager's operations of the same names are these, over its members.
#pragma once

#include "paper/CKAVULCPaperSizeDataManagerOwner.hpp"

class CKAVULCAttributeAnalyzeManager;
class CKAVULCPPDOptionManager;
class CKAVULCPaperSizeDataManager;

namespace output_custom_papers {

// Replaces the plug-in choices of the option with one choice per custom
// paper of the data manager, in identifier order.
OSStatus setupOutputCustomPapers(CKAVULCPaperSizeDataManagerOwner& dataManager, CKAVULCPPDOptionManager* optionManager,
                                 CKAVULCAttributeAnalyzeManager* cache);
// Brings the custom-paper entries (names holding "_") of the range's
// choices that may be offered into line with the merged option's choices.
OSStatus setupOutputCustomPapersDataRange(CKAVULCPaperSourceDataRange* range, CKAVULCPPDOptionManager* mergedOptions);
// isUpdateOutputPaperSizeOnSetPaperSize: the data manager's flag. A none
// output paper answers -50 where it would be stored, and stores nothing.
OSStatus setupOutputPaperDataValue(CKAVULCPaperSizeDataManagerOwner& dataManager, CFStringRef outputPaper,
                                   bool& isUpdateOutputPaperSizeOnSetPaperSize,
                                   CKAVULCPaperSizeDataManager* paperSizeDataManager);
OSStatus setupOutputPaperDataValueWithBeforeOutputPaper(CKAVULCPaperSizeDataManagerOwner& dataManager,
                                                        CFStringRef beforeOutputPaper, CFStringRef paperName,
                                                        CFStringRef paperSize,
                                                        CKAVULCPaperSizeDataManager* paperSizeDataManager);

}  // namespace output_custom_papers
