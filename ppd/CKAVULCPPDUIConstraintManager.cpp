// CKAVULCPPDUIConstraintManager.cpp - the UI constraints of one PPD.
#include "ppd/CKAVULCPPDUIConstraintManager.hpp"

#include "ppd/CKAVULCPPDFileType.hpp"
#include "rules/CKAVULCPPDRecordText.hpp"

#include <cstring>

namespace {

// The key of a record's option2: its bytes when they are ASCII (every real
// keyword), else the UTF-8 of the string the constraint answers.
std::string keywordKey(const ppd_const_t* record) {
    const std::size_t n = strnlen(record->option2, sizeof record->option2);
    std::string bytes(record->option2, n);
    for (unsigned char c : bytes) {
        if (c >= 0x80) return cf::utf8(CKAVULCPPDStringFromRecordText(bytes).get());
    }
    return bytes;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDUIConstraintManager)

CKAVULCPPDUIConstraintManager::CKAVULCPPDUIConstraintManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPPDUIConstraintManager::~CKAVULCPPDUIConstraintManager() { cleanUpClass(); }

void CKAVULCPPDUIConstraintManager::initializeClass() noexcept {
    mPPDUIConstraintsP.clear();
    mPPDAttributeInfoP.clear();
    mKeywordOrder.clear();
}

void CKAVULCPPDUIConstraintManager::cleanUpClass() noexcept { initializeClass(); }

cf::Ref<CKAVULCPPDUIConstraintManager*> CKAVULCPPDUIConstraintManager::initWithPPDFileType(
    CKAVULCPPDFileType* ppdFileType) {
    auto self = cf::make<CKAVULCPPDUIConstraintManager>();
    if (self->setupPPDUIConstraints(ppdFileType) != kNoErr) return nullptr;
    return self;
}

OSStatus CKAVULCPPDUIConstraintManager::setupPPDUIConstraints(CKAVULCPPDFileType* ppdFileType) {
    if (!ppdFileType) return kParamErr;
    ConstraintList list;
    std::unordered_map<std::string, ConstraintList> index;
    std::vector<std::string> order;
    const std::int32_t n = ppdFileType->uiConstraintCount();
    list.reserve(n > 0 ? std::size_t(n) : 0);
    for (std::int32_t i = 0; i < n; ++i) {
        cf::Ref<CKAVULCPPDUIConstraint*> constraint;
        const OSStatus status = ppdFileType->uiConstraintDataAtIndex(std::uint32_t(i), &constraint);
        if (status != kNoErr) return status;
        if (!constraint) return kParamErr;
        std::string keyword = keywordKey(constraint->ppdConstraintType());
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
    auto it = mPPDAttributeInfoP.find(cf::utf8(keyword));
    return it == mPPDAttributeInfoP.end() ? nullptr : &it->second;
}
