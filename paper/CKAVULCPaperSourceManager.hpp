// CKAVULCPaperSourceManager.hpp - every question about one paper source,
// from the library's paper source information and the model's paper path
// table, and the edits of "QARN_PSrc" ranges the setting engine runs for a
// custom paper: borderless filters, the priority move, borderless
// substitutes and stable sorts of source lists.
#pragma once

#include "paper/CKAVULCPaperPathInfo.hpp"
#include "paper/CKAVULCPaperSourceDataRange.hpp"
#include "paper/CKAVULCPaperSourceInfo.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cstdint>

class CKAVULCPaperSourceManager : public cf::Object {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCPaperSourceManager();
    ~CKAVULCPaperSourceManager() override;
    static cf::Ref<CKAVULCPaperSourceManager*> init();

    // PaperSourceManagerMethod: loads both tables, each replacing the held
    // one only when its load succeeds.
    OSStatus setupData(CFStringRef bundleName, CFStringRef driverBasePath);

    // The paper source information's answers; 0 or none without a table.
    std::int32_t borderlessPaperSourceType(CFStringRef paperSource) const noexcept {
        return sourceAttribute(paperSource, paper_source_info::kBorderlessPaperSourceTypeKey);
    }
    std::int32_t borderType(CFStringRef paperSource) const noexcept {
        return sourceAttribute(paperSource, paper_source_info::kBorderTypeKey);
    }
    std::int32_t paperType(CFStringRef paperSource) const noexcept {
        return sourceAttribute(paperSource, paper_source_info::kPaperTypeKey);
    }
    std::int32_t expansionType(CFStringRef paperSource) const noexcept {
        return sourceAttribute(paperSource, paper_source_info::kExpansionTypeKey);
    }
    std::int32_t marginType(CFStringRef paperSource) const noexcept {
        return sourceAttribute(paperSource, paper_source_info::kMarginTypeKey);
    }
    std::int32_t bottomMarginType(CFStringRef paperSource) const noexcept {
        return sourceAttribute(paperSource, paper_source_info::kBottomMarginTypeKey);
    }
    std::int32_t bottomMarginTypeAppend(CFStringRef paperSource) const noexcept {
        return sourceAttribute(paperSource, paper_source_info::kBottomMarginTypeAppendKey);
    }
    std::int32_t printerType(CFStringRef paperSource) const noexcept {
        return sourceAttribute(paperSource, paper_source_info::kPrinterTypeKey);
    }
    std::int32_t paperSourcePriority(CFStringRef paperSource) const noexcept {
        return sourceAttribute(paperSource, paper_source_info::kPaperSourcePriorityKey);
    }
    CFArrayRef borderlessPrintingPaperSources(CFStringRef paperSource) const noexcept {
        return mPaperSourceInfoP ? mPaperSourceInfoP->borderlessPrintingPaperSources(paperSource) : nullptr;
    }
    // The source's paper type, or when it leaves it open the feed source's
    // in the paper path table; 0 when neither gives one.
    std::int32_t paperType(CFStringRef paperSource, CFStringRef feedSource) const noexcept;

    // The first of the source's borderless substitutes that the range may
    // offer, or none. The range is not owned.
    CFStringRef borderlessPrintingPaperSource(CFStringRef paperSource,
                                              const CKAVULCPaperSourceDataRange* paperSources) const noexcept;
    // The substitutes of every source the range may offer, without repeats;
    // built on the first call and answered unchanged afterwards, whatever
    // range is given. The manager keeps the list.
    CFArrayRef borderlessPrintingPaperSourcesWithDataRange(const CKAVULCPaperSourceDataRange* paperSources);

    // Filters of the selectable sources, each over the sources the range
    // may offer: borderless keeping the size; borderless expanding;
    // every borderless one; bordered ones and expanding ones.
    OSStatus removeBorderlessRetainPaperSourceDataRanges(CKAVULCPaperSourceDataRange* paperSources) const;
    OSStatus removeBorderlessAutoExpandPaperSourceDataRanges(CKAVULCPaperSourceDataRange* paperSources) const;
    OSStatus removeBorderlessPaperSourceDataRanges(CKAVULCPaperSourceDataRange* paperSources) const;
    OSStatus removeBordersAndAutoExpandPaperSourceDataRanges(CKAVULCPaperSourceDataRange* paperSources) const;
    // Moves the selectable sources with a custom priority to the top:
    // priority 1 first, each group in the order the range may offer them.
    OSStatus sortPaperSourceDataRangesWithCustomPriority(CKAVULCPaperSourceDataRange* paperSources) const;
    // New lists sorted by ascending priority or expansion type; sources
    // that compare equal keep their order.
    cf::Ref<CFArrayRef> sortPaperSourcesWithCustomPriority(CFArrayRef paperSources) const;
    cf::Ref<CFArrayRef> sortPaperSourcesWithExpansionType(CFArrayRef paperSources) const;

    // AccessorMethod
    CKAVULCPaperSourceInfo* paperSourceInfo() const noexcept { return mPaperSourceInfoP.get(); }
    CKAVULCPaperPathInfo* paperPathInfo() const noexcept { return mPaperPathInfoP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    std::int32_t sourceAttribute(CFStringRef paperSource, const char* key) const noexcept {
        return mPaperSourceInfoP ? mPaperSourceInfoP->int32Attribute(paperSource, key) : 0;
    }
    // Removes from the selectable sources each offered source that meets
    // the test of its border and expansion types.
    template <class Test>
    OSStatus removePaperSourceDataRanges(CKAVULCPaperSourceDataRange* paperSources, Test meets) const;

    cf::Ref<CKAVULCPaperSourceInfo*> mPaperSourceInfoP;
    cf::Ref<CKAVULCPaperPathInfo*> mPaperPathInfoP;
    cf::Ref<CFArrayRef> mBorderlessPaperSourcesP;
};

// The sorts' comparators: -1, 0 or 1 by the two sources' "PaperSourcePriority"
// or "ExpansionType"; the context is the manager.
int SortPaperSourcesByCustomPriority(CFStringRef first, CFStringRef second, void* context);
int SortPaperSourcesByExpansionType(CFStringRef first, CFStringRef second, void* context);
