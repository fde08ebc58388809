// CKAVULCPaperSizeDataManagerOwner.hpp - what the paper size data manager
// needs of the data manager that owns it: values, ranges, the sources and
// tables the data manager holds, the static attributes of paper sources, and
// the engine operations a paper setting sets off. The data manager
// implements it, so the paper layer never sees the engine.
//
// Held as a raw back pointer, not owned and never retained: the data manager
// owns the paper size data manager and outlives it.
#pragma once

#include "resources/CKAVULCPaperSizeStandardization.hpp"
#include "paper/CKAVULCPaperSourceDataRange.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

#include <cstdint>
#include <optional>

class CKAVULCAttributeDataType;
class CKAVULCPPDFileType;
class CKAVULCPPDOptionManager;
class CKAVULCPaperSizeTable;
class CKAVULCPrinterInfo;

// The static attributes of one paper source, as the paper source manager
// reads them (0 for a missing key).
struct CKAVULCPaperSourceAttributes {
    std::int32_t borderlessPaperSourceType = 0;
    std::int32_t borderType = 0;
    std::int32_t paperType = 0;
    std::int32_t expansionType = 0;
    std::int32_t marginType = 0;
    std::int32_t bottomMarginType = 0;
    std::int32_t bottomMarginTypeAppend = 0;
    std::int32_t printerType = 0;
    std::int32_t paperSourcePriority = 0;
};

class CKAVULCPaperSizeDataManagerOwner {
public:
    // ---- values
    // The current value, computed keywords included; none when there is none.
    virtual cf::Ref<CFStringRef> dataValueForKeyword(CFStringRef keyword) const = 0;
    // The current value store's own value (no computed keywords).
    virtual cf::Ref<CFStringRef> storedDataValueForKeyword(CFStringRef keyword) const = 0;
    // Stores into the current value store alone: no linked values, no update.
    virtual OSStatus setStoredDataValue(CFStringRef choice, CFStringRef keyword) = 0;

    // ---- ranges
    // The choices the keyword may offer; none without a range.
    virtual cf::Ref<CFArrayRef> allDataRangeForKeyword(CFStringRef keyword) const = 0;
    // The range object of the keyword in the range store; none without one.
    virtual CKAVULCPaperSourceDataRange* nsDataRangeForKeyword(CFStringRef keyword) const = 0;

    // ---- sources and tables (none when the data manager has none)
    virtual CKAVULCPPDFileType* ppdFileType() const = 0;
    virtual CKAVULCAttributeDataType* machinePluginType() const = 0;
    // The merged option list.
    virtual CKAVULCPPDOptionManager* ppdOptionManager() const = 0;
    virtual CKAVULCPaperSizeTable* paperSizeTable() const = 0;
    virtual CKAVULCPrinterInfo* printerInfo() const = 0;
    virtual std::int32_t clientInfo() const = 0;

    // ---- paper sources (none / -50 without a paper source manager)
    virtual std::optional<CKAVULCPaperSourceAttributes> paperSourceAttributes(CFStringRef paperSourceID) const = 0;
    // New arrays, stably sorted ascending; none on failure.
    virtual cf::Ref<CFArrayRef> sortPaperSourcesWithCustomPriority(CFArrayRef paperSources) const = 0;
    virtual cf::Ref<CFArrayRef> sortPaperSourcesWithExpansionType(CFArrayRef paperSources) const = 0;

    // ---- engine operations
    // The full set-value: linked values and re-resolution.
    virtual OSStatus setDataValue(CFStringRef choice, CFStringRef keyword) = 0;
    virtual OSStatus initializeDataValuesAndDataRanges() = 0;
    virtual OSStatus updateZoomPercentageWithBeforePaper(const PMRect& beforePaper, const PMRect& afterPaper) = 0;
    // The choices of key that the constraints leave while option holds choice.
    virtual OSStatus dataSpecRangeForKey(CFStringRef key, CFStringRef option, CFStringRef choice,
                                         cf::Ref<CFArrayRef>* dataSpecRange) = 0;

    // ---- output custom papers and the user's custom papers
    virtual OSStatus customPaperInfoDictionary(cf::Ref<CFDictionaryRef>* customPaperInfo) = 0;
    virtual OSStatus setupOutputCustomPapers(CKAVULCPPDOptionManager* optionManager) = 0;
    // On the data manager's own range store.
    virtual OSStatus setupOutputCustomPapersDataRangeManager() = 0;
    // outputPaperInfo may be none (no output paper for the paper).
    virtual OSStatus setupOutputPaperDataValue(CFStringRef outputPaperInfo) = 0;
    virtual OSStatus setupOutputPaperDataValueWithBeforeOutputPaper(CFStringRef beforeOutputPaper,
                                                                    CFStringRef paperName,
                                                                    CFStringRef paperSize) = 0;

protected:
    ~CKAVULCPaperSizeDataManagerOwner() = default;
};
