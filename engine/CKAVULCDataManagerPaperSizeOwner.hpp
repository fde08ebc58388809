// CKAVULCDataManagerPaperSizeOwner.hpp - the data manager as the paper model
// sees it: the face the paper size data manager and the output custom
// papers reach their data manager through, over one data manager's members.
// Its settling update and first computation go through the data manager's
// update tie, so that a test's update double sees them too.
//
// Holds its data manager by reference, not owned: it lives no longer than
// the data manager that made it.
#pragma once

#include "paper/CKAVULCPaperSizeDataManagerOwner.hpp"

class CKAVULCDataManager;

class CKAVULCDataManagerPaperSizeOwner final : public CKAVULCPaperSizeDataManagerOwner {
public:
    explicit CKAVULCDataManagerPaperSizeOwner(CKAVULCDataManager& dataManager) noexcept : mDataManager(dataManager) {}

    cf::Ref<CFStringRef> dataValueForKeyword(CFStringRef keyword) const override;
    cf::Ref<CFStringRef> storedDataValueForKeyword(CFStringRef keyword) const override;
    OSStatus setStoredDataValue(CFStringRef choice, CFStringRef keyword) override;
    cf::Ref<CFArrayRef> allDataRangeForKeyword(CFStringRef keyword) const override;
    CKAVULCPaperSourceDataRange* nsDataRangeForKeyword(CFStringRef keyword) const override;
    CKAVULCPPDFileType* ppdFileType() const override;
    CKAVULCAttributeDataType* machinePluginType() const override;
    CKAVULCPPDOptionManager* ppdOptionManager() const override;
    CKAVULCPaperSizeTable* paperSizeTable() const override;
    CKAVULCPrinterInfo* printerInfo() const override;
    std::int32_t clientInfo() const override;
    std::optional<CKAVULCPaperSourceAttributes> paperSourceAttributes(CFStringRef paperSourceID) const override;
    cf::Ref<CFArrayRef> sortPaperSourcesWithCustomPriority(CFArrayRef paperSources) const override;
    cf::Ref<CFArrayRef> sortPaperSourcesWithExpansionType(CFArrayRef paperSources) const override;
    OSStatus setDataValue(CFStringRef choice, CFStringRef keyword) override;
    OSStatus initializeDataValuesAndDataRanges() override;
    OSStatus updateZoomPercentageWithBeforePaper(const PMRect& beforePaper, const PMRect& afterPaper) override;
    OSStatus dataSpecRangeForKey(CFStringRef key, CFStringRef option, CFStringRef choice,
                                 cf::Ref<CFArrayRef>* dataSpecRange) override;
    OSStatus customPaperInfoDictionary(cf::Ref<CFDictionaryRef>* customPaperInfo) override;
    OSStatus setupOutputCustomPapers(CKAVULCPPDOptionManager* optionManager) override;
    OSStatus setupOutputCustomPapersDataRangeManager() override;
    OSStatus setupOutputPaperDataValue(CFStringRef outputPaperInfo) override;
    OSStatus setupOutputPaperDataValueWithBeforeOutputPaper(CFStringRef beforeOutputPaper, CFStringRef paperName,
                                                            CFStringRef paperSize) override;

private:
    CKAVULCDataManager& mDataManager;
};
