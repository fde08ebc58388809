// CKAVULCGetConditionDatas.hpp - handler of message 3403: the condition data of an option and choice.
#pragma once

#include "handlers/CKAVULCGetConditionInfoOption.hpp"

class CKAVULCGetConditionDatas : public CKAVULCGetConditionInfoOption {
public:
    static constexpr std::uint32_t kMessage = 3403;

    using CKAVULCGetConditionInfoOption::CKAVULCGetConditionInfoOption;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
