// CKAVULCDataManagerPaperDecisionFace.hpp - the data manager as the members
// that act on printer reports see it (roll switch decision, paper settings
// decision, user media coordinator), and the member types that carry it.
//
// Holds its data manager by reference, not owned: it lives inside a member
// the data manager owns, so it never outlives the data manager.
#pragma once

#include "paper/CKAVULCPaperDecisionDataManager.hpp"

class CKAVULCDataManager;

class CKAVULCDataManagerPaperDecisionFace final : public CKAVULCPaperDecisionDataManager {
public:
    explicit CKAVULCDataManagerPaperDecisionFace(CKAVULCDataManager& dataManager) noexcept
        : mDataManager(dataManager) {}

    cf::Ref<CFStringRef> dataValueForKeyword(CFStringRef keyword) const override;
    OSStatus setDataValue(CFStringRef choice, CFStringRef keyword) override;
    CKAVULCPaperSourceDataRange* nsDataRangeForKeyword(CFStringRef keyword) const override;
    std::int32_t paperType(CFStringRef paperSource, CFStringRef feedSource) const override;
    cf::Ref<CKAVULCPaperSizeStandardization*> outputPaperSize() const override;
    cf::Ref<CKAVULCPaperSizeStandardization*> virtualPaperRectFromBorderlessRetainPaper() const override;
    CKAVULCPPDOptionManager* ppdOptionManager() const override;
    CKAVULCMachinePluginType* machinePluginType() const override;
    std::int32_t clientInfo() const override;
    bool isSupportPrinterStatusApply() const override;
    OSStatus controlCaptionString(CFStringRef keyword, CFStringRef choice, cf::Ref<CFStringRef>& caption) override;
    cf::Ref<CFStringRef> baseMediaWithCurrentSetting() const override;
    OSStatus mediaGroupWithMedia(CFStringRef media, cf::Ref<CFStringRef>& mediaGroup) const override;
    const CKAVULCPrinterMediaConverterDataManager* printerMediaConverterDataManager() const override;
    OSStatus mediaIDFromMIMediaID(std::uint16_t miMediaID, std::uint32_t& mediaID) const override;
    CKAVULCUserMediaCoordinator* userMediaCoordinator() const override;
    bool hasPrinterStatusDataManager() const override;
    OSStatus paperSettingInfo(CFStringRef paperSource, CFStringRef feedSource,
                              cf::Ref<CFDictionaryRef>& paperSettingInfo) const override;

private:
    CKAVULCDataManager& mDataManager;
};

// A member that carries its face of the data manager that owns it.
template <class Member>
class CKAVULCDataManagerFacedMember final : public Member {
public:
    explicit CKAVULCDataManagerFacedMember(CKAVULCDataManager& dataManager) : mFace(dataManager) {}
    CKAVULCPaperDecisionDataManager* face() noexcept { return &mFace; }

private:
    CKAVULCDataManagerPaperDecisionFace mFace;
};
