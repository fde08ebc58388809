// CKAVULCPPDPageSize.cpp - a PPD page size over its libcups record.
#include "ppd/CKAVULCPPDPageSize.hpp"

#include "rules/CKAVULCPPDRecordText.hpp"

// Presents one libcups page size record as a CF object, paired with a paper size object built from
// the same record. The record is borrowed and must outlive this object. The mark is not copied but
// read from and written to the record, so a change shows to whoever else reads that record.
CF_DEFINE_TYPE_ID(CKAVULCPPDPageSize)

CKAVULCPPDPageSize::CKAVULCPPDPageSize() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPPDPageSize::~CKAVULCPPDPageSize() { cleanUpClass(); }

void CKAVULCPPDPageSize::initializeClass() noexcept {
    mPPDSizeTypeP = nullptr;
    mPaperSizeP = nullptr;
}

void CKAVULCPPDPageSize::cleanUpClass() noexcept { initializeClass(); }

cf::Ref<CKAVULCPPDPageSize*> CKAVULCPPDPageSize::initWithPPDSizeType(ppd_size_t* size) {
    auto self = cf::make<CKAVULCPPDPageSize>();
    if (self->setPPDSizeType(size) != kNoErr) return nullptr;
    return self;
}

OSStatus CKAVULCPPDPageSize::setPPDSizeType(ppd_size_t* size) {
    if (!size) return kParamErr;
    auto paperSize = CKAVULCPaperSizeStandardization::init();
    if (!paperSize) return kParamErr;
    // Conversion runs on a new object before any member changes, so a failure leaves the old
    // record and paper size together as a matching pair.
    const OSStatus status = paperSize->setPPDSizeType(size);
    if (status != kNoErr) return status;
    mPPDSizeTypeP = size;
    mPaperSizeP = std::move(paperSize);
    return kNoErr;
}

cf::Ref<CFStringRef> CKAVULCPPDPageSize::name() const {
    return mPPDSizeTypeP ? CKAVULCPPDStringFromRecordText(mPPDSizeTypeP->name) : nullptr;
}

bool CKAVULCPPDPageSize::isMarked() const { return mPPDSizeTypeP && mPPDSizeTypeP->marked != 0; }

void CKAVULCPPDPageSize::setIsMarked(bool marked) {
    if (mPPDSizeTypeP) mPPDSizeTypeP->marked = marked ? 1 : 0;
}
