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

// 3403 is answered by extending the 3700 handler's condition information;
// cutting the two apart must be a deliberate change, not a slip.
static_assert(std::is_base_of_v<CKAVULCGetConditionInfoOption, CKAVULCGetConditionDatas>);
