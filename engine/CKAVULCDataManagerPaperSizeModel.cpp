// CKAVULCDataManagerPaperSizeModel.cpp - the paper model over the data
// manager's paper size data manager.
#include "engine/CKAVULCDataManagerPaperSizeModel.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerPaperSizeOwner.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "ppd/CKAVULCPPDPageSize.hpp"

namespace {

// A paper size data manager that carries its face of the data manager: the
// data manager owns it, so the face never outlives the data manager.
class OwnedPaperSizeDataManager final : public CKAVULCPaperSizeDataManager {
public:
    // The base class is constructed before mOwner, so the face cannot be handed to the base
    // constructor. That is why set-up is a separate step, run by makePaperSizeDataManager once the
    // whole object exists.
    explicit OwnedPaperSizeDataManager(CKAVULCDataManager& dataManager) : mOwner(dataManager) {}
    // Points into this object, so the pointer is good only while the object lives.
    CKAVULCDataManagerPaperSizeOwner* owner() noexcept { return &mOwner; }

private:
    // Held by value, so the face needs no ownership of its own. As a member of the derived class
    // it is destroyed before the base part, so base destructor code must not call through it.
    CKAVULCDataManagerPaperSizeOwner mOwner;
};

// The paper size data manager of the data manager, or -50 raised.
CKAVULCPaperSizeDataManager& paperModel(const CKAVULCDataManager& dataManager) {
    CKAVULCPaperSizeDataManager* paper = dataManager.paperSizeDataManager();
    // Raising here lets the readings use the result without a check of their own. They must
    // therefore call this inside statusBoundary, which turns the raise into the returned status.
    if (!paper) raiseStatus(kParamErr);
    return *paper;
}

}  // namespace

CKAVULCDataManagerPaperSizeModel& CKAVULCDataManagerPaperSizeModel::shared() noexcept {
    // Built on the first call and shared from then on; the language makes that first construction
    // safe across threads.
    static CKAVULCDataManagerPaperSizeModel model;
    return model;
}

OSStatus CKAVULCDataManagerPaperSizeModel::makePaperSizeDataManager(
    CKAVULCDataManager& dataManager, cf::Ref<CKAVULCPaperSizeDataManager*>& paperSizeDataManager) {
    return statusBoundary([&] {
        // The concrete type is kept until set-up is done, because owner() exists only on it.
        auto made = cf::make<OwnedPaperSizeDataManager>(dataManager);
        raiseIfError(made->setupDataWithDataManager(made->owner()));
        // Reached only when set-up succeeded. If raiseIfError leaves early, the caller's ref keeps
        // what it held and the half-prepared object is dropped with the local ref.
        paperSizeDataManager = std::move(made);
    });
}

OSStatus CKAVULCDataManagerPaperSizeModel::setupOutputCustomPapers(CKAVULCDataManager& dataManager,
                                                                  CKAVULCPPDOptionManager* ppdOptionManager) {
    // Goes straight to the data manager, without paperModel, so the -50 for an absent paper size
    // data manager is not raised at this point.
    return dataManager.setupOutputCustomPapers(ppdOptionManager);
}

OSStatus CKAVULCDataManagerPaperSizeModel::availablePaperSizeType(const CKAVULCDataManager& dataManager,
                                                                 std::uint64_t& type) {
    // The assignment happens only after both calls return. On a raise the output keeps its old
    // value, so callers must test the status before reading it; the other readings written in this
    // form behave alike.
    return statusBoundary([&] { type = paperModel(dataManager).availablePaperSizeType(); });
}

OSStatus CKAVULCDataManagerPaperSizeModel::paperSize(const CKAVULCDataManager& dataManager,
                                                    cf::Ref<CKAVULCPaperSizeStandardization*>& paper) {
    // The paper is retained so that the caller's ref holds a reference of its own, apart from the
    // one the paper size data manager keeps.
    return statusBoundary([&] { paper = cf::retain(paperModel(dataManager).paperSize()); });
}

OSStatus CKAVULCDataManagerPaperSizeModel::outputPaperSize(const CKAVULCDataManager& dataManager,
                                                          cf::Ref<CKAVULCPaperSizeStandardization*>& paper) {
    return statusBoundary([&] { paper = cf::retain(paperModel(dataManager).outputPaperSize()); });
}

OSStatus CKAVULCDataManagerPaperSizeModel::virtualPaperRectFromBorderlessRetainPaper(
    const CKAVULCDataManager& dataManager, cf::Ref<CKAVULCPaperSizeStandardization*>& paper) {
    // Unlike paperSize and outputPaperSize, the result goes into the ref as it comes, with no
    // cf::retain added.
    return statusBoundary([&] { paper = paperModel(dataManager).virtualPaperRectFromBorderlessRetainPaper(); });
}

OSStatus CKAVULCDataManagerPaperSizeModel::isVerticallyLongPaper(const CKAVULCDataManager& dataManager, bool& isLong) {
    // A false in isLong means "not long" only together with kNoErr: if the caller starts with
    // false and the reading answers -50, it is still false.
    return statusBoundary([&] { isLong = paperModel(dataManager).isVerticallyLongPaper(); });
}

OSStatus CKAVULCDataManagerPaperSizeModel::isVerticallyLongOutputPaper(const CKAVULCDataManager& dataManager,
                                                                      bool& isLong) {
    return statusBoundary([&] { isLong = paperModel(dataManager).isVerticallyLongOutputPaper(); });
}

OSStatus CKAVULCDataManagerPaperSizeModel::paperKind(const CKAVULCDataManager& dataManager, const PMRect& paperRect,
                                                    CFStringRef sizeCode, std::int32_t& kind) {
    return statusBoundary([&] { kind = paperModel(dataManager).paperKind(paperRect, sizeCode); });
}

OSStatus CKAVULCDataManagerPaperSizeModel::osPaperNameFromQARNPaperName(const CKAVULCDataManager& dataManager,
                                                                       CFStringRef driverPaperName,
                                                                       cf::Ref<CFStringRef>& osPaperName) {
    return statusBoundary([&] { osPaperName = paperModel(dataManager).osPaperNameFromQARNPaperName(driverPaperName); });
}

OSStatus CKAVULCDataManagerPaperSizeModel::qarnPaperNameFromOSPaperName(const CKAVULCDataManager& dataManager,
                                                                       CFStringRef osPaperName,
                                                                       cf::Ref<CFStringRef>& driverPaperName) {
    return statusBoundary([&] { driverPaperName = paperModel(dataManager).qarnPaperNameFromOSPapername(osPaperName); });
}

OSStatus CKAVULCDataManagerPaperSizeModel::defaultPaperSource(const CKAVULCDataManager& dataManager,
                                                             cf::Ref<CFStringRef>& paperSource) {
    return statusBoundary([&] { paperSource = paperModel(dataManager).defaultPaperSource(); });
}

OSStatus CKAVULCDataManagerPaperSizeModel::pageSizeFromOSPaperName(const CKAVULCDataManager& dataManager,
                                                                  CFStringRef osPaperName,
                                                                  cf::Ref<CFStringRef>& pageSize) {
    OSStatus status = kNoErr;
    // Two failures must be told apart: one raised inside the lambda, which becomes boundary, and
    // one returned by the call, which is kept in status. The null argument leaves out the paper
    // source, as only the page size is wanted here.
    const OSStatus boundary = statusBoundary(
        [&] { status = paperModel(dataManager).paperSourceAndPageSizeFromOSPaperName(osPaperName, nullptr, &pageSize); });
    // With no paper size data manager, boundary is -50 while status is still kNoErr, so boundary
    // has to be looked at first. When nothing was raised, the call's own status is the answer.
    return boundary != kNoErr ? boundary : status;
}

OSStatus CKAVULCDataManagerPaperSizeModel::ppdPageSizePaper(const CKAVULCDataManager& dataManager,
                                                           CFStringRef pageSizeName,
                                                           cf::Ref<CKAVULCPaperSizeStandardization*>& paper) {
    return statusBoundary([&] {
        CKAVULCPPDPageSize* pageSize = paperModel(dataManager).ppdPageSizeForPageSize(pageSizeName);
        // A name with no page size raises nothing here: a null pointer takes the place of the
        // paper. Callers should check the paper as well as the status.
        paper = cf::retain(pageSize ? pageSize->paperSize() : nullptr);
    });
}
