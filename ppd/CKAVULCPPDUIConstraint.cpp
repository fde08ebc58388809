// CKAVULCPPDUIConstraint.cpp - a UIConstraints line over its libcups record.
#include "ppd/CKAVULCPPDUIConstraint.hpp"

#include "ppd/CKAVULCPPDFoldedText.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDRecordText.hpp"

namespace {

// Turns a libcups constraint record into two option and choice pairs: the condition and what it
// constrains. Both pairs pass through one normalising step, so a custom page size written in its
// own keyword form comes out as the custom choice of the page size option. The static functions
// give the normalised pairs straight from a record, and the factory uses them to store four
// strings in a new object.
CKAVULCPPDUIConstraint::PairBytes pairBytes(std::string_view option, std::string_view choice) {
    namespace keywords = option_keywords;
    // Both parts have to match for the replacement; a custom page size keyword with another choice
    // passes through unchanged.
    if (ppd_folded::compareFolded(option, keywords::kCustomPageSize) == 0 &&
        ppd_folded::compareFolded(choice, keywords::kCustomPageSizeTrue) == 0)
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
    // The plain form makes a string for each field through the usual record text conversion; the
    // other overload leaves that to the caller's function.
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
    // The caller's function is called once per field, four times in all, and sees the normalised
    // text, not the raw record fields.
    self->mOption1 = strings(condition.option);
    self->mChoice1 = strings(condition.choice);
    self->mOption2 = strings(constrained.option);
    self->mChoice2 = strings(constrained.choice);
    return self;
}
