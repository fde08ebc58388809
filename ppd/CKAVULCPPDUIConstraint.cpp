// CKAVULCPPDUIConstraint.cpp - a UIConstraints line over its libcups record.
#include "ppd/CKAVULCPPDUIConstraint.hpp"

#include "rules/CKAVULCPPDRecordText.hpp"

CF_DEFINE_TYPE_ID(CKAVULCPPDUIConstraint)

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
    self->mOption1 = strings(recordFieldBytes(constraint->option1));
    self->mChoice1 = strings(recordFieldBytes(constraint->choice1));
    self->mOption2 = strings(recordFieldBytes(constraint->option2));
    self->mChoice2 = strings(recordFieldBytes(constraint->choice2));
    return self;
}
