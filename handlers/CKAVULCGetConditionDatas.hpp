// CKAVULCGetConditionDatas.hpp - handler of message 3403: the condition data of an option and choice.
#pragma once

#include "handlers/CKAVULCGetConditionInfoOption.hpp"

#include <type_traits>

class CKAVULCGetConditionDatas : public CKAVULCGetConditionInfoOption {
public:
    static constexpr std::uint32_t kMessage = 3403;

    using CKAVULCGetConditionInfoOption::CKAVULCGetConditionInfoOption;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};

// 3403 answers for the option and choice that 3402 reads: it must keep
// reading them through the 3402 handler.
static_assert(std::is_base_of_v<CKAVULCGetConditionInfoOption, CKAVULCGetConditionDatas>);
