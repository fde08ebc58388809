// CKAVULCPPDUIConstraintManager.cpp - the UI constraints of one PPD.
#include "ppd/CKAVULCPPDUIConstraintManager.hpp"

#include "ppd/CKAVULCPPDFileType.hpp"
#include "rules/CKAVULCPPDRecordText.hpp"

#include <map>
#include <string_view>
#include <utility>

namespace {

// The key of a record's constrained keyword: its bytes when they are ASCII
// (every real keyword), else the UTF-8 of the string the constraint answers.
std::string keywordKey(const ppd_const_t* record) {
    std::string bytes(CKAVULCPPDUIConstraint::constrainedBytes(*record).option);
    for (unsigned char c : bytes) {
        // One byte outside ASCII is enough to send the whole keyword through the text conversion,
        // so the result is UTF-8 even when the PPD's bytes are in another encoding.
        if (c >= 0x80) return cf::utf8(CKAVULCPPDStringFromRecordText(bytes).get());
    }
    return bytes;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDUIConstraintManager)

CKAVULCPPDUIConstraintManager::CKAVULCPPDUIConstraintManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPPDUIConstraintManager::~CKAVULCPPDUIConstraintManager() { cleanUpClass(); }

// Takes mLinesLock itself, and std::mutex is not recursive, so a caller must not hold the lock.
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
    // Refused before anything is reset, so a failed call leaves the earlier records and lines in
    // place. A count of zero or less passes even without a record and gives an empty manager.
    if (n > 0 && (!record || !record->consts)) return kParamErr;
    initializeClass();
    // Locked only after initializeClass has released the same mutex; the other order would
    // deadlock.
    std::lock_guard<std::mutex> hold(mLinesLock);
    mRecords = n > 0 ? record->consts : nullptr;
    mRecordCount = n > 0 ? std::size_t(n) : 0;
    return kNoErr;
}

// The reference stays good after the lock is released, but only until another set-up or the
// destructor drops mLines.
const CKAVULCPPDUIConstraintManager::Lines& CKAVULCPPDUIConstraintManager::lines() const {
    std::lock_guard<std::mutex> hold(mLinesLock);
    if (mLines) return *mLines;
    // Filled as a local and published at the end: if an exception leaves the loop, mLines is still
    // empty and the next question builds again.
    auto made = std::make_unique<Lines>();
    made->list.reserve(mRecordCount);
    // Per constrained keyword, the numbers given so far, by the record's
    // bytes (the same bytes make the same string).
    struct Numbers {
        // The keys are views, not copies, which is enough because these maps end with this call.
        std::map<std::string_view, std::size_t> keywords;
        std::map<std::pair<std::string_view, std::string_view>, std::size_t> conditions;
        std::map<std::string_view, std::size_t> constrainedChoices;
    };
    // Keying by address works because an unordered_map keeps its elements in place when it grows,
    // so byKeyword can take more keywords without moving a KeywordConstraints.
    std::unordered_map<const KeywordConstraints*, Numbers> numbers;
    // Thousands of lines name a few dozen keywords and choices.
    std::unordered_map<std::string_view, cf::Ref<CFStringRef>> strings;
    const auto shared = [&strings](std::string_view bytes) {
        auto [it, isNew] = strings.try_emplace(bytes);
        if (isNew) it->second = CKAVULCPPDStringFromRecordText(bytes);
        return it->second;
    };
    for (std::size_t i = 0; i < mRecordCount; ++i) {
        auto constraint = CKAVULCPPDUIConstraint::initWithPPDConstraintType(&mRecords[i], shared);
        const ppd_const_t* record = constraint->ppdConstraintType();
        auto [it, added] = made->byKeyword.try_emplace(std::u16string(cf::view(constraint->option2().get())));
        if (added) made->keywordOrder.push_back(keywordKey(record));
        KeywordConstraints& lines = it->second;
        Numbers& given = numbers[&lines];
        // The pairs as the constraint reads them, so that a custom size pair
        // is numbered with the PageSize pairs it stands for.
        const CKAVULCPPDUIConstraint::PairBytes first = CKAVULCPPDUIConstraint::conditionBytes(*record);
        // A new condition takes the current length of conditionKeyword as its number. Conditions
        // Duplex/None, Duplex/Tumble, Duplex/None, MediaType/Plain on one keyword give
        // lineCondition 0, 1, 0, 2, conditionKeyword 0, 0, 1 and a keyword count of 2.
        const auto [condition, isNewCondition] =
            given.conditions.try_emplace({first.option, first.choice}, lines.conditionKeyword.size());
        if (isNewCondition) {
            const auto [conditionKeyword, isNewKeyword] =
                given.keywords.try_emplace(first.option, lines.conditionKeywordCount);
            if (isNewKeyword) ++lines.conditionKeywordCount;
            lines.conditionKeyword.push_back(conditionKeyword->second);
        }
        // An empty choice gets a number of its own, like a written one.
        const auto [choice, isNewChoice] = given.constrainedChoices.try_emplace(
            CKAVULCPPDUIConstraint::constrainedBytes(*record).choice, lines.constrainedChoiceCount);
        if (isNewChoice) ++lines.constrainedChoiceCount;
        // These two vectors and list grow together, once per record, so one index means the same
        // line in all three.
        lines.lineCondition.push_back(condition->second);
        lines.lineConstrainedChoice.push_back(choice->second);
        lines.list.push_back(constraint);
        // Moved only now, after lines.list has taken its own reference to the same object.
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
    const KeywordConstraints* constraints = ppdUIKeywordConstraintsToKeyword(keyword);
    return constraints ? &constraints->list : nullptr;
}

const CKAVULCPPDUIConstraintManager::KeywordConstraints*
CKAVULCPPDUIConstraintManager::ppdUIKeywordConstraintsToKeyword(CFStringRef keyword) const {
    // Answered before lines(), so a null keyword does not cause the index to be built.
    if (!keyword) return nullptr;
    const Lines& all = lines();
    auto it = all.byKeyword.find(cf::view(keyword));
    return it == all.byKeyword.end() ? nullptr : &it->second;
}
