// CKAVULCDataManagerPaperSizeOwner.cpp - the paper model's face over the
// data manager.
#include "engine/CKAVULCDataManagerPaperSizeOwner.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataRangeManager.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCPaperSourceManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"

// Gives the paper size code its access to a data manager, mostly by forwarding each request to the
// data manager held in mDataManager. It keeps no copies: value stores, paper source managers and
// services are fetched again in the call that uses them, so a replaced one is picked up at once.
// Values can be read through the data manager's own lookup or directly from its value store, and
// written either directly or through the update service. Where a value store or paper source
// manager is absent, the answer is an empty result rather than an error.
cf::Ref<CFStringRef> CKAVULCDataManagerPaperSizeOwner::dataValueForKeyword(CFStringRef keyword) const {
    return mDataManager.dataValueForKeyword(keyword);
}

cf::Ref<CFStringRef> CKAVULCDataManagerPaperSizeOwner::storedDataValueForKeyword(CFStringRef keyword) const {
    // Asks the value store itself and so bypasses the data manager's dataValueForKeyword, which
    // the method above uses. Choose between the two with care, since they need not agree.
    CKAVULCDataValueManager* store = mDataManager.dataValueManager();
    // The value is retained for the caller, so it stays valid if the store later lets go of it. A
    // null result can simply mean that there is no store.
    return store ? cf::retain(store->dataValueForKeyword(keyword)) : nullptr;
}

// The choice comes first and the keyword second. Both are CFStringRef, so the compiler will not
// notice a swap.
OSStatus CKAVULCDataManagerPaperSizeOwner::setStoredDataValue(CFStringRef choice, CFStringRef keyword) {
    return mDataManager.setDataValueToDataManager(choice, keyword);
}

cf::Ref<CFArrayRef> CKAVULCDataManagerPaperSizeOwner::allDataRangeForKeyword(CFStringRef keyword) const {
    return mDataManager.allDataRangeForKeyword(keyword);
}

// Hands on a plain pointer and takes no reference for the caller, unlike allDataRangeForKeyword,
// which returns a ref.
CKAVULCPaperSourceDataRange* CKAVULCDataManagerPaperSizeOwner::nsDataRangeForKeyword(CFStringRef keyword) const {
    return mDataManager.nsDataRangeForKeyword(keyword);
}

CKAVULCPPDFileType* CKAVULCDataManagerPaperSizeOwner::ppdFileType() const { return mDataManager.ppdFileType(); }

CKAVULCAttributeDataType* CKAVULCDataManagerPaperSizeOwner::machinePluginType() const {
    return mDataManager.machinePluginType();
}

CKAVULCPPDOptionManager* CKAVULCDataManagerPaperSizeOwner::ppdOptionManager() const {
    return mDataManager.ppdOptionManager();
}

CKAVULCPaperSizeTable* CKAVULCDataManagerPaperSizeOwner::paperSizeTable() const { return mDataManager.paperSizeTable(); }

CKAVULCPrinterInfo* CKAVULCDataManagerPaperSizeOwner::printerInfo() const { return mDataManager.printerInfo(); }

std::int32_t CKAVULCDataManagerPaperSizeOwner::clientInfo() const { return mDataManager.clientInfo(); }

std::optional<CKAVULCPaperSourceAttributes> CKAVULCDataManagerPaperSizeOwner::paperSourceAttributes(
    CFStringRef paperSourceID) const {
    const CKAVULCPaperSourceManager* sources = mDataManager.paperSourceManager();
    // An empty optional means only that there is no paper source manager. An ID the manager does
    // not know still gives a filled structure, made of whatever its getters answer.
    if (!sources) return std::nullopt;
    // The attributes are gathered into one value at the time of the call, so later changes in the
    // manager do not show in it. A field added to the structure must also be filled here.
    CKAVULCPaperSourceAttributes attributes;
    attributes.borderlessPaperSourceType = sources->borderlessPaperSourceType(paperSourceID);
    attributes.borderType = sources->borderType(paperSourceID);
    attributes.paperType = sources->paperType(paperSourceID);
    attributes.expansionType = sources->expansionType(paperSourceID);
    attributes.marginType = sources->marginType(paperSourceID);
    attributes.bottomMarginType = sources->bottomMarginType(paperSourceID);
    attributes.bottomMarginTypeAppend = sources->bottomMarginTypeAppend(paperSourceID);
    attributes.printerType = sources->printerType(paperSourceID);
    attributes.paperSourcePriority = sources->paperSourcePriority(paperSourceID);
    return attributes;
}

cf::Ref<CFArrayRef> CKAVULCDataManagerPaperSizeOwner::sortPaperSourcesWithCustomPriority(CFArrayRef paperSources) const {
    const CKAVULCPaperSourceManager* sources = mDataManager.paperSourceManager();
    // Without a manager the result is null, not the unsorted input, so a caller that still needs
    // the list must fall back on its own array.
    return sources ? sources->sortPaperSourcesWithCustomPriority(paperSources) : nullptr;
}

cf::Ref<CFArrayRef> CKAVULCDataManagerPaperSizeOwner::sortPaperSourcesWithExpansionType(CFArrayRef paperSources) const {
    const CKAVULCPaperSourceManager* sources = mDataManager.paperSourceManager();
    return sources ? sources->sortPaperSourcesWithExpansionType(paperSources) : nullptr;
}

OSStatus CKAVULCDataManagerPaperSizeOwner::setDataValue(CFStringRef choice, CFStringRef keyword) {
    // Takes the path through the update service, whereas setStoredDataValue calls the data
    // manager's setter directly. The service is given the data manager as an argument, and it must
    // be in place before this is called.
    return mDataManager.services().update->setDataValue(mDataManager, choice, keyword);
}

OSStatus CKAVULCDataManagerPaperSizeOwner::initializeDataValuesAndDataRanges() {
    // Uses the same update service as setDataValue and has the same precondition.
    return mDataManager.services().update->initializeDataValuesAndDataRanges(mDataManager);
}

// The zoom rescale and the spec ranges are not built yet.
OSStatus CKAVULCDataManagerPaperSizeOwner::updateZoomPercentageWithBeforePaper(const PMRect&, const PMRect&) {
    return kParamErr;
}

OSStatus CKAVULCDataManagerPaperSizeOwner::dataSpecRangeForKey(CFStringRef key, CFStringRef option, CFStringRef choice,
                                                               cf::Ref<CFArrayRef>* dataSpecRange) {
    // The data manager takes the output by reference, so a null pointer has to be refused before
    // it is dereferenced below.
    if (!dataSpecRange) return kParamErr;
    return mDataManager.dataSpecRangeForKey(key, option, choice, *dataSpecRange);
}

OSStatus CKAVULCDataManagerPaperSizeOwner::customPaperInfoDictionary(cf::Ref<CFDictionaryRef>* customPaperInfo) {
    if (!customPaperInfo) return kParamErr;
    // The data manager fills a ref to a mutable dictionary, a different type from the caller's
    // ref, so a local one is needed in between.
    cf::Ref<CFMutableDictionaryRef> papers;
    const OSStatus status = mDataManager.customPaperInfoDictionary(papers);
    // The caller's ref is changed only on success; after a failure it still holds its earlier
    // dictionary.
    if (status == kNoErr) *customPaperInfo = papers;
    return status;
}

OSStatus CKAVULCDataManagerPaperSizeOwner::setupOutputCustomPapers(CKAVULCPPDOptionManager* optionManager) {
    // Ends in the same data manager method as the paper model's setupOutputCustomPapers, so a
    // change there affects both routes.
    return mDataManager.setupOutputCustomPapers(optionManager);
}

OSStatus CKAVULCDataManagerPaperSizeOwner::setupOutputCustomPapersDataRangeManager() {
    // Supplies the data manager's own data range manager, so the paper size code need not know
    // about it.
    return mDataManager.setupOutputCustomPapersDataRangeManager(mDataManager.dataRangeManager());
}

OSStatus CKAVULCDataManagerPaperSizeOwner::setupOutputPaperDataValue(CFStringRef outputPaperInfo) {
    return mDataManager.setupOutputPaperDataValue(outputPaperInfo);
}

OSStatus CKAVULCDataManagerPaperSizeOwner::setupOutputPaperDataValueWithBeforeOutputPaper(CFStringRef beforeOutputPaper,
                                                                                         CFStringRef paperName,
                                                                                         CFStringRef paperSize) {
    // The order is the earlier output paper, then the paper name, then the paper size. All three
    // share one type, so keep the order when editing.
    return mDataManager.setupOutputPaperDataValueWithBeforeOutputPaper(beforeOutputPaper, paperName, paperSize);
}
