// CKAVULCGetOSPaperNameInfo.hpp - handler of message 3806: one of the three system paper name tables.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetOSPaperNameInfo : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetOSPaperNameInfoMessage;

    // The map kinds: OS paper name to driver paper name, the reverse, and
    // OS paper name to size id.
    static constexpr std::int64_t kOSToDriverPaperName = 0;
    static constexpr std::int64_t kDriverToOSPaperName = 1;
    static constexpr std::int64_t kOSPaperNameToSizeID = 2;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;
};
