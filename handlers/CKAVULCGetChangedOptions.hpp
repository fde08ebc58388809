// CKAVULCGetChangedOptions.hpp - handler of message 3402: the keywords whose value changed with the last change.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetChangedOptions : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetChangedOptionsMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;

    // The keywords (internal form) whose current value differs from the
    // value before the last change; one missing there counts as changed.
    OSStatus changedOptions(cf::Ref<CFMutableArrayRef>& changed);
};
