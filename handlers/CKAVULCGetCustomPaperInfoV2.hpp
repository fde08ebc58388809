// CKAVULCGetCustomPaperInfoV2.hpp - handler of message 3810: the custom paper information of 3804 for a paper source and feed source.
#pragma once

#include "handlers/CKAVULCGetCustomPaperInfo.hpp"

#include <type_traits>

class CKAVULCGetCustomPaperInfoV2 : public CKAVULCGetCustomPaperInfo {
public:
    static constexpr std::uint32_t kMessage = 3810;

    using CKAVULCGetCustomPaperInfo::CKAVULCGetCustomPaperInfo;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};

// 3810 gives 3804's custom paper information for a paper source and feed
// source: it is answered by extending the 3804 handler.
static_assert(std::is_base_of_v<CKAVULCGetCustomPaperInfo, CKAVULCGetCustomPaperInfoV2>);
