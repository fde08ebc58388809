// CKAVULCPPDUIConstraint.cpp - a UIConstraints line over its libcups record.
#include "ppd/CKAVULCPPDUIConstraint.hpp"

#include "rules/CKAVULCPPDRecordText.hpp"

namespace {

template <std::size_t N>
cf::Ref<CFStringRef> fieldString(const char (&field)[N]) {
    return CKAVULCPPDStringFromRecordText(CKAVULCPPDUIConstraint::recordFieldBytes(field));
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDUIConstraint)

CKAVULCPPDUIConstraint::CKAVULCPPDUIConstraint() : cf::Object(typeID()) {}

CKAVULCPPDUIConstraint::~CKAVULCPPDUIConstraint() = default;

cf::Ref<CKAVULCPPDUIConstraint*> CKAVULCPPDUIConstraint::initWithPPDConstraintType(ppd_const_t* constraint) {
    if (!constraint) return nullptr;
    auto self = cf::make<CKAVULCPPDUIConstraint>();
    self->mPPDConstraintTypeP = constraint;
    // Made once: the range computation asks every line on every pass, and
    // the record does not change while the source is open.
    self->mOption1 = fieldString(constraint->option1);
    self->mChoice1 = fieldString(constraint->choice1);
    self->mOption2 = fieldString(constraint->option2);
    self->mChoice2 = fieldString(constraint->choice2);
    return self;
}
