// CKAVULCDataManagerPaperDecisionFace.cpp - the face over one data manager's
// members.
#include "engine/CKAVULCDataManagerPaperDecisionFace.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "paper/CKAVULCPaperSourceManager.hpp"
#include "resources/CKAVULCPrinterStatusDataManager.hpp"
#include "resources/CKAVULCLocalizeManager.hpp"

// Lets the members that decide on printer reports work against an interface instead of the whole
// data manager. Each call goes to the data manager held by reference, or to one of its services or
// members fetched anew for that call, so a replaced member is picked up at once. A missing member
// turns into a neutral answer or kParamErr, and failed paper readings turn into null.
cf::Ref<CFStringRef> CKAVULCDataManagerPaperDecisionFace::dataValueForKeyword(CFStringRef keyword) const {
    return mDataManager.dataValueForKeyword(keyword);
}

OSStatus CKAVULCDataManagerPaperDecisionFace::setDataValue(CFStringRef choice, CFStringRef keyword) {
    // The change goes through the update service, not straight into the value store.
    return mDataManager.services().update->setDataValue(mDataManager, choice, keyword);
}

CKAVULCPaperSourceDataRange* CKAVULCDataManagerPaperDecisionFace::nsDataRangeForKeyword(CFStringRef keyword) const {
    return mDataManager.nsDataRangeForKeyword(keyword);
}

std::int32_t CKAVULCDataManagerPaperDecisionFace::paperType(CFStringRef paperSource, CFStringRef feedSource) const {
    CKAVULCPaperSourceManager* sources = mDataManager.paperSourceManager();
    // Without a source manager the type is 0, which the caller cannot tell apart from a 0 that the
    // manager itself returns.
    return sources ? sources->paperType(paperSource, feedSource) : 0;
}

cf::Ref<CKAVULCPaperSizeStandardization*> CKAVULCDataManagerPaperDecisionFace::outputPaperSize() const {
    cf::Ref<CKAVULCPaperSizeStandardization*> paper;
    // The status is dropped: the caller sees a failure only as null, even if the reading had
    // already filled the paper.
    if (mDataManager.paperReadings().outputPaperSize(mDataManager, paper) != kNoErr) return nullptr;
    return paper;
}

cf::Ref<CKAVULCPaperSizeStandardization*>
CKAVULCDataManagerPaperDecisionFace::virtualPaperRectFromBorderlessRetainPaper() const {
    cf::Ref<CKAVULCPaperSizeStandardization*> paper;
    if (mDataManager.paperReadings().virtualPaperRectFromBorderlessRetainPaper(mDataManager, paper) != kNoErr) {
        return nullptr;
    }
    return paper;
}

CKAVULCPPDOptionManager* CKAVULCDataManagerPaperDecisionFace::ppdOptionManager() const {
    return mDataManager.ppdOptionManager();
}

CKAVULCMachinePluginType* CKAVULCDataManagerPaperDecisionFace::machinePluginType() const {
    return mDataManager.machinePluginType();
}

std::int32_t CKAVULCDataManagerPaperDecisionFace::clientInfo() const { return mDataManager.clientInfo(); }

bool CKAVULCDataManagerPaperDecisionFace::isSupportPrinterStatusApply() const {
    return mDataManager.isSupportPrinterStatusApply();
}

OSStatus CKAVULCDataManagerPaperDecisionFace::controlCaptionString(CFStringRef keyword, CFStringRef choice,
                                                                   cf::Ref<CFStringRef>& caption) {
    CKAVULCLocalizeManager* localize = mDataManager.localizeManager();
    // Without a localisation manager the caption is not written, so the caller has to look at the
    // status first.
    if (!localize) return kParamErr;
    return localize->controlCaptionStringForOption(keyword, choice, &caption);
}

cf::Ref<CFStringRef> CKAVULCDataManagerPaperDecisionFace::baseMediaWithCurrentSetting() const {
    return mDataManager.baseMediaWithCurrentSetting();
}

OSStatus CKAVULCDataManagerPaperDecisionFace::mediaGroupWithMedia(CFStringRef media,
                                                                  cf::Ref<CFStringRef>& mediaGroup) const {
    // The null argument means the list of other media is not handed out. A media that no rule line
    // names still gives kNoErr, with a null group, so success alone does not prove that a group
    // exists.
    return mDataManager.groupedMediaWithMedia(media, &mediaGroup, nullptr);
}

OSStatus CKAVULCDataManagerPaperDecisionFace::mediaIDFromMIMediaID(std::uint16_t miMediaID,
                                                                   std::uint32_t& mediaID) const {
    // On failure mediaID is written as 0xFFFFFFFF, not left as it was. The search covers driver
    // media 0 to 1899.
    return mDataManager.getMediaIDFromMIMediaID(miMediaID, mediaID);
}

CKAVULCUserMediaCoordinator* CKAVULCDataManagerPaperDecisionFace::userMediaCoordinator() const {
    return mDataManager.userMediaCoordinator();
}

bool CKAVULCDataManagerPaperDecisionFace::hasPrinterStatusDataManager() const {
    return mDataManager.printerStatusDataManager() != nullptr;
}

OSStatus CKAVULCDataManagerPaperDecisionFace::paperSettingInfo(CFStringRef paperSource, CFStringRef feedSource,
                                                               cf::Ref<CFDictionaryRef>& paperSettingInfo) const {
    // Cleared before the store is checked, so the kParamErr path hands back null.
    paperSettingInfo = nullptr;
    CKAVULCPrinterStatusDataManager* store = mDataManager.printerStatusDataManager();
    if (!store) return kParamErr;
    return store->getPaperSettingInfoWithDriverPaperPath(paperSource, feedSource, paperSettingInfo);
}

const CKAVULCPrinterMediaConverterDataManager*
CKAVULCDataManagerPaperDecisionFace::printerMediaConverterDataManager() const {
    // The data manager itself serves as the converter's data source. The pointer is borrowed and
    // is good only as long as the data manager lives.
    return &mDataManager;
}
