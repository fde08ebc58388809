// CKAVULCGetConditionInfoOption.hpp - handler of message 3700: the options
// that the rules of one option look at, for its caption (kind 2) or for its
// definite value (kind 3).
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCPPDAttributeManager;

namespace condition_info {
// The kinds, the numbers of the option-list kinds of message 3100.
constexpr std::int64_t kDynamicLocalizeKind = 2;
constexpr std::int64_t kDefiniteKind = 3;
}  // namespace condition_info

class CKAVULCGetConditionInfoOption : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetConditionInfoOptionMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;

    // Each stores a new list of option keywords (internal form) at the out
    // and answers a status; a nil keyword matches no rule.
    OSStatus dynamicLocalizeConditionInfoOption(CFStringRef keyword, cf::Ref<CFMutableArrayRef>& conditionOptions);
    OSStatus definiteConditionInfoOption(CFStringRef keyword, cf::Ref<CFMutableArrayRef>& conditionOptions);
    OSStatus autoPriorityDynamicLocalizeConditionInfo(cf::Ref<CFMutableArrayRef>& conditionOptions);

    // Each appends to the list, in first-seen order, the condition options
    // of the rules of the keyword in one source's manager that the list
    // does not hold yet. No manager appends nothing.
    static OSStatus dynamicLocalizeConditionInfoOption(CFStringRef keyword, const CKAVULCPPDAttributeManager* manager,
                                                       CFMutableArrayRef conditionOptions);
    static OSStatus dynamicExtendLocalizeConditionInfoOption(CFStringRef keyword,
                                                             const CKAVULCPPDAttributeManager* manager,
                                                             CFMutableArrayRef conditionOptions);
    static OSStatus definiteConditionInfoOption(CFStringRef keyword, const CKAVULCPPDAttributeManager* manager,
                                                CFMutableArrayRef conditionOptions);
};
