// CKAVULCPPDUIConstraint.cpp - a UIConstraints line over its libcups record.
#include "ppd/CKAVULCPPDUIConstraint.hpp"

#include "rules/CKAVULCPPDRecordText.hpp"

#include "rules/CKAVULCOptionKeywords.hpp"

namespace {

bool equalIgnoringASCIICase(std::string_view bytes, std::string_view keyword) {
    if (bytes.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(bytes[i]) != lower(keyword[i])) return false;
    }
    return true;
}

CKAVULCPPDUIConstraint::PairBytes pairBytes(std::string_view option, std::string_view choice) {
    namespace keywords = option_keywords;
    if (equalIgnoringASCIICase(option, keywords::kCustomPageSize) &&
        equalIgnoringASCIICase(choice, keywords::kCustomPageSizeTrue))
        return {keywords::kPageSize, keywords::kCustom};
    return {option, choice};
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDUIConstraint)

CKAVULCPPDUIConstraint::PairBytes CKAVULCPPDUIConstraint::conditionBytes(const ppd_const_t& record) {
    return pairBytes(recordFieldBytes(record.option1), recordFieldBytes(record.choice1));
}

CKAVULCPPDUIConstraint::PairBytes CKAVULCPPDUIConstraint::constrainedBytes(const ppd_const_t& record) {
    return pairBytes(recordFieldBytes(record.option2), recordFieldBytes(record.choice2));
}

CKAVULCPPDUIConstraint::CKAVULCPPDUIConstraint() : cf::Object(typeID()) {}

CKAVULCPPDUIConstraint::~CKAVULCPPDUIConstraint() = default;

cf::Ref<CKAVULCPPDUIConstraint*> CKAVULCPPDUIConstraint::initWithPPDConstraintType(ppd_const_t* constraint) {
    return initWithPPDConstraintType(constraint,
                                     [](std::string_view bytes) { return CKAVULCPPDStringFromRecordText(bytes); });
}

cf::Ref<CKAVULCPPDUIConstraint*> CKAVULCPPDUIConstraint::initWithPPDConstraintType(ppd_const_t* constraint,
                                                                                   const FieldStrings& strings) {
    if (!constraint) return nullptr;
    auto self = cf::make<CKAVULCPPDUIConstraint>();
    self->mPPDConstraintTypeP = constraint;
    // Made once: the range computation asks every line on every pass, and
    // the record does not change while the source is open.
    const PairBytes condition = conditionBytes(*constraint);
    const PairBytes constrained = constrainedBytes(*constraint);
    self->mOption1 = strings(condition.option);
    self->mChoice1 = strings(condition.choice);
    self->mOption2 = strings(constrained.option);
    self->mChoice2 = strings(constrained.choice);
    return self;
}
