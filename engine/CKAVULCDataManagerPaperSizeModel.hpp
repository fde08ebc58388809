// CKAVULCDataManagerPaperSizeModel.hpp - the paper model tie and the paper
// readings of a data manager over its paper size data manager: the set-up
// makes a paper size data manager that reaches the data manager through
// the paper model's face, and the computed keywords read the current,
// output and virtual paper, the classification and the paper kind from it.
// These are the data manager's production paper model and paper readings;
// without a paper size data manager each reading answers -50.
#pragma once

#include "engine/CKAVULCDataManagerReadings.hpp"
#include "engine/CKAVULCDataManagerServices.hpp"

class CKAVULCDataManagerPaperSizeModel final : public CKAVULCDataManagerPaperModel,
                                               public CKAVULCDataManagerPaperReadings {
public:
    // One object serves every data manager: it keeps no state.
    static CKAVULCDataManagerPaperSizeModel& shared() noexcept;

    OSStatus makePaperSizeDataManager(CKAVULCDataManager& dataManager,
                                      cf::Ref<CKAVULCPaperSizeDataManager*>& paperSizeDataManager) override;
    OSStatus setupOutputCustomPapers(CKAVULCDataManager& dataManager,
                                     CKAVULCPPDOptionManager* ppdOptionManager) override;

    OSStatus availablePaperSizeType(const CKAVULCDataManager& dataManager, std::uint64_t& type) override;
    OSStatus paperSize(const CKAVULCDataManager& dataManager,
                       cf::Ref<CKAVULCPaperSizeStandardization*>& paper) override;
    OSStatus outputPaperSize(const CKAVULCDataManager& dataManager,
                             cf::Ref<CKAVULCPaperSizeStandardization*>& paper) override;
    OSStatus virtualPaperRectFromBorderlessRetainPaper(const CKAVULCDataManager& dataManager,
                                                       cf::Ref<CKAVULCPaperSizeStandardization*>& paper) override;
    OSStatus isVerticallyLongPaper(const CKAVULCDataManager& dataManager, bool& isLong) override;
    OSStatus isVerticallyLongOutputPaper(const CKAVULCDataManager& dataManager, bool& isLong) override;
    OSStatus paperKind(const CKAVULCDataManager& dataManager, const PMRect& paperRect, CFStringRef sizeCode,
                       std::int32_t& kind) override;
    OSStatus osPaperNameFromQARNPaperName(const CKAVULCDataManager& dataManager, CFStringRef driverPaperName,
                                          cf::Ref<CFStringRef>& osPaperName) override;
    OSStatus qarnPaperNameFromOSPaperName(const CKAVULCDataManager& dataManager, CFStringRef osPaperName,
                                          cf::Ref<CFStringRef>& driverPaperName) override;
    OSStatus defaultPaperSource(const CKAVULCDataManager& dataManager, cf::Ref<CFStringRef>& paperSource) override;
    OSStatus pageSizeFromOSPaperName(const CKAVULCDataManager& dataManager, CFStringRef osPaperName,
                                     cf::Ref<CFStringRef>& pageSize) override;
    OSStatus ppdPageSizePaper(const CKAVULCDataManager& dataManager, CFStringRef pageSizeName,
                              cf::Ref<CKAVULCPaperSizeStandardization*>& paper) override;
};
