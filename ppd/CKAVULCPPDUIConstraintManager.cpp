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
    std::lock_guard<std::mutex> hold(mLinesLock);
    mRecords = nullptr;
    mRecordCount = 0;
    mLines.reset();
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
    const std::int32_t n = ppdFileType->uiConstraintCount();
    ppd_file_t* record = ppdFileType->ppdFileType();
    if (n > 0 && (!record || !record->consts)) return kParamErr;
    initializeClass();
    std::lock_guard<std::mutex> hold(mLinesLock);
    mRecords = n > 0 ? record->consts : nullptr;
    mRecordCount = n > 0 ? std::size_t(n) : 0;
    return kNoErr;
}

const CKAVULCPPDUIConstraintManager::Lines& CKAVULCPPDUIConstraintManager::lines() const {
    std::lock_guard<std::mutex> hold(mLinesLock);
    if (mLines) return *mLines;
    auto made = std::make_unique<Lines>();
    made->list.reserve(mRecordCount);
    for (std::size_t i = 0; i < mRecordCount; ++i) {
        auto constraint = CKAVULCPPDUIConstraint::initWithPPDConstraintType(&mRecords[i]);
        std::string keyword = keywordKey(constraint->ppdConstraintType());
        auto [it, added] = made->byKeyword.try_emplace(keyword);
        if (added) made->keywordOrder.push_back(std::move(keyword));
        it->second.push_back(constraint);
        made->list.push_back(std::move(constraint));
    }
    mLines = std::move(made);
    return *mLines;
}

const CKAVULCPPDUIConstraintManager::ConstraintList& CKAVULCPPDUIConstraintManager::ppdUIConstraints() const {
    return lines().list;
}

const std::vector<std::string>& CKAVULCPPDUIConstraintManager::constrainedKeywords() const {
    return lines().keywordOrder;
}

const CKAVULCPPDUIConstraintManager::ConstraintList* CKAVULCPPDUIConstraintManager::ppdUIConstraintsToKeyword(
    CFStringRef keyword) const {
    if (!keyword) return nullptr;
    const Lines& all = lines();
    auto it = all.byKeyword.find(cf::utf8(keyword));
    return it == all.byKeyword.end() ? nullptr : &it->second;
}
