// CKAVULCGetDefiniteOptionDataInfo.hpp - handler of message 3701: the
// definite choice of an option under given settings and, for the colour
// profile option, the kind and path of the profile that goes with it.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCPPDAttributeManager;
class CKAVULCValueConditionInfo;

namespace definite_info {
constexpr char kDefiniteChoice[] = "DefiniteChoice";
constexpr char kColorSyncProfileKind[] = "ColorSyncProfileKind";
constexpr char kColorSyncProfilePath[] = "ColorSyncProfilePath";
}  // namespace definite_info

class CKAVULCGetDefiniteOptionDataInfo : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetDefiniteOptionDataInfoMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;

    // The result dictionary of an internal keyword under the settings; -50
    // when no rule line of the PPD or the plug-in holds.
    OSStatus definiteDataInfo(CFStringRef keyword, CFDictionaryRef settings,
                              cf::Ref<CFMutableDictionaryRef>& definiteDataInfo);
    // The first line that holds of the first condition-value rule of the
    // keyword in the manager; none (status 0) when there is none.
    static OSStatus definiteValueConditionInfo(CFStringRef keyword, CFDictionaryRef settings,
                                               const CKAVULCPPDAttributeManager* manager,
                                               cf::Ref<CKAVULCValueConditionInfo*>& valueConditionInfo);
    OSStatus addColorSyncProfileKind(const CKAVULCValueConditionInfo* line, CFMutableDictionaryRef dataInfo);
    OSStatus addColorSyncProfilePath(const CKAVULCValueConditionInfo* line, CFMutableDictionaryRef dataInfo);
};
