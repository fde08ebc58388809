// CKAVULCPPDPageSizeManager.cpp - the page sizes of one PPD.
#include "ppd/CKAVULCPPDPageSizeManager.hpp"

#include "ppd/CKAVULCPPDFileType.hpp"

// Gathers the page sizes of a PPD file and serves them by position, by name or by mark. Setup
// fills three matching containers: the names, the size objects and a map from name to position.
// Lookups and mark copying rely on those positions, so the containers have to be replaced
// together.
CF_DEFINE_TYPE_ID(CKAVULCPPDPageSizeManager)

CKAVULCPPDPageSizeManager::CKAVULCPPDPageSizeManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPPDPageSizeManager::~CKAVULCPPDPageSizeManager() { cleanUpClass(); }

void CKAVULCPPDPageSizeManager::initializeClass() noexcept {
    mPPDPageSizeNamesP = nullptr;
    mPPDPageSizeValuesP.clear();
    mFirstPositionByName.clear();
}

void CKAVULCPPDPageSizeManager::cleanUpClass() noexcept { initializeClass(); }

cf::Ref<CKAVULCPPDPageSizeManager*> CKAVULCPPDPageSizeManager::initWithPPDFileType(CKAVULCPPDFileType* ppdFileType) {
    auto self = cf::make<CKAVULCPPDPageSizeManager>();
    if (self->setupPPDPageSizes(ppdFileType) != kNoErr) return nullptr;
    return self;
}

OSStatus CKAVULCPPDPageSizeManager::setupPPDPageSizes(CKAVULCPPDFileType* ppdFileType) {
    if (!ppdFileType) return kParamErr;
    // Everything is built in locals and moved in after the last size, so an error midway leaves
    // the previous sizes in use.
    auto names = cf::mutableArray();
    PageSizeList sizes;
    std::unordered_map<std::u16string, std::size_t> positions;
    const std::int32_t n = ppdFileType->pageSizeCount();
    for (std::int32_t i = 0; i < n; ++i) {
        cf::Ref<CKAVULCPPDPageSize*> size;
        const OSStatus status = ppdFileType->pageSizeDataAtIndex(std::uint32_t(i), &size);
        if (status != kNoErr) return status;
        if (!size) return kParamErr;
        auto name = size->name();
        if (!name) return kParamErr;
        CFArrayAppendValue(names.get(), name.get());
        // The list's length before the append is the new size's position, so this has to come
        // before push_back. For A4, Letter, A4 the map holds A4 at 0 and Letter at 1, while the
        // list has three sizes.
        positions.try_emplace(std::u16string(cf::view(name.get())), sizes.size());
        sizes.push_back(std::move(size));
    }
    mPPDPageSizeNamesP = std::move(names);
    mPPDPageSizeValuesP = std::move(sizes);
    mFirstPositionByName = std::move(positions);
    return kNoErr;
}

CKAVULCPPDPageSize* CKAVULCPPDPageSizeManager::ppdPageSizeForPageSize(CFStringRef name) const {
    if (!name) return nullptr;
    auto it = mFirstPositionByName.find(std::u16string(cf::view(name)));
    return it == mFirstPositionByName.end() ? nullptr : mPPDPageSizeValuesP[it->second].get();
}

CKAVULCPPDPageSize* CKAVULCPPDPageSizeManager::markedPPDPageSize() const {
    // If several sizes are marked, the first in PPD order is returned.
    for (const auto& size : mPPDPageSizeValuesP) {
        if (size->isMarked()) return size.get();
    }
    return nullptr;
}

OSStatus CKAVULCPPDPageSizeManager::setMarkedPageSize(CKAVULCPPDPageSizeManager* other) {
    if (!other) return kNoErr;
    for (const auto& size : mPPDPageSizeValuesP) {
        // The lookup gives the other manager's first size of that name, so equal names here all
        // receive that one's mark.
        CKAVULCPPDPageSize* theirs = other->ppdPageSizeForPageSize(size->name().get());
        if (theirs) size->setIsMarked(theirs->isMarked());
    }
    return kNoErr;
}
