// CKAVULCGetCustomPaperInfoV2.hpp - handler of message 3810: the custom paper information of 3804 for a paper source and feed source.
#pragma once

#include "handlers/CKAVULCGetCustomPaperInfo.hpp"

#include <type_traits>

class CKAVULCGetCustomPaperInfoV2 : public CKAVULCGetCustomPaperInfo {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetCustomPaperInfoV2Message;

    using CKAVULCGetCustomPaperInfo::CKAVULCGetCustomPaperInfo;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;

    // Unless a constraint forbids the feed source with a custom page size
    // for the paper source, yes; when one does, yes only if every other
    // feed source that may be offered is forbidden too.
    bool isEnabledCustomPaperPaperSource(CFStringRef paperSource, CFStringRef feedSource) const;
    // Whether a constraint forbids the feed source together with "PageSize"
    // "Custom", alone or for this paper source.
    bool isAvailableCustomPaperConstraintDescriptionWithPaperSource(CFStringRef paperSource,
                                                                    CFStringRef feedSource) const;

    using CKAVULCGetCustomPaperInfo::isEnabledCustomPaperPaperSource;
};

// 3810 gives 3804's custom paper information for a paper source and feed
// source: it is answered by extending the 3804 handler.
static_assert(std::is_base_of_v<CKAVULCGetCustomPaperInfo, CKAVULCGetCustomPaperInfoV2>);
