// CKAVULCPPDUIConstraintManager.cpp - the UI constraints of one PPD.
#include "ppd/CKAVULCPPDUIConstraintManager.hpp"

#include "ppd/CKAVULCPPDFileType.hpp"

CFTypeID CKAVULCPPDUIConstraintManager::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPPDUIConstraintManager");
    return id;
}

CKAVULCPPDUIConstraintManager::CKAVULCPPDUIConstraintManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPPDUIConstraintManager::~CKAVULCPPDUIConstraintManager() { cleanUpClass(); }

OSStatus CKAVULCPPDUIConstraintManager::initializeClass() {
    mPPDUIConstraintsP.clear();
    mPPDAttributeInfoP.clear();
    mKeywordOrder.clear();
    return kNoErr;
}

OSStatus CKAVULCPPDUIConstraintManager::cleanUpClass() { return initializeClass(); }

cf::Ref<CKAVULCPPDUIConstraintManager*> CKAVULCPPDUIConstraintManager::initWithPPDFileType(
    CKAVULCPPDFileType* ppdFileType) {
    auto self = cf::make<CKAVULCPPDUIConstraintManager>();
    if (self->setupPPDUIConstraints(ppdFileType) != kNoErr) return nullptr;
    return self;
}

OSStatus CKAVULCPPDUIConstraintManager::setupPPDUIConstraints(CKAVULCPPDFileType* ppdFileType) {
    if (!ppdFileType) return kParamErr;
    ConstraintList list;
    std::unordered_map<std::u16string, ConstraintList> index;
    std::vector<std::u16string> order;
    const std::int32_t n = ppdFileType->uiConstraintCount();
    list.reserve(n > 0 ? std::size_t(n) : 0);
    for (std::int32_t i = 0; i < n; ++i) {
        cf::Ref<CKAVULCPPDUIConstraint*> constraint;
        const OSStatus status = ppdFileType->uiConstraintDataAtIndex(std::uint32_t(i), &constraint);
        if (status != kNoErr) return status;
        if (!constraint) return kParamErr;
        std::u16string keyword(cf::view(constraint->constraintKeyword().get()));
        auto [it, added] = index.try_emplace(keyword);
        if (added) order.push_back(keyword);
        it->second.push_back(constraint);
        list.push_back(std::move(constraint));
    }
    mPPDUIConstraintsP = std::move(list);
    mPPDAttributeInfoP = std::move(index);
    mKeywordOrder = std::move(order);
    return kNoErr;
}

const CKAVULCPPDUIConstraintManager::ConstraintList* CKAVULCPPDUIConstraintManager::ppdUIConstraintsToKeyword(
    CFStringRef keyword) const {
    if (!keyword) return nullptr;
    auto it = mPPDAttributeInfoP.find(std::u16string(cf::view(keyword)));
    return it == mPPDAttributeInfoP.end() ? nullptr : &it->second;
}
