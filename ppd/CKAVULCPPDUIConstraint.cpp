// CKAVULCPPDUIConstraint.cpp - a UIConstraints line over its libcups record.
#include "ppd/CKAVULCPPDUIConstraint.hpp"

#include "rules/CKAVULCPPDRecordText.hpp"

#include <cstring>

namespace {

// The record's fields are fixed arrays; read no further than they reach.
template <std::size_t N>
cf::Ref<CFStringRef> fieldString(const char (&field)[N]) {
    return CKAVULCPPDStringFromRecordText(std::string_view(field, strnlen(field, N)));
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDUIConstraint)

CKAVULCPPDUIConstraint::CKAVULCPPDUIConstraint() : cf::Object(typeID()) {}

CKAVULCPPDUIConstraint::~CKAVULCPPDUIConstraint() = default;

cf::Ref<CKAVULCPPDUIConstraint*> CKAVULCPPDUIConstraint::initWithPPDConstraintType(ppd_const_t* constraint) {
    if (!constraint) return nullptr;
    auto self = cf::make<CKAVULCPPDUIConstraint>();
    self->mPPDConstraintTypeP = constraint;
    return self;
}

cf::Ref<CFStringRef> CKAVULCPPDUIConstraint::option1() const {
    return mPPDConstraintTypeP ? fieldString(mPPDConstraintTypeP->option1) : nullptr;
}
cf::Ref<CFStringRef> CKAVULCPPDUIConstraint::choice1() const {
    return mPPDConstraintTypeP ? fieldString(mPPDConstraintTypeP->choice1) : nullptr;
}
cf::Ref<CFStringRef> CKAVULCPPDUIConstraint::option2() const {
    return mPPDConstraintTypeP ? fieldString(mPPDConstraintTypeP->option2) : nullptr;
}
cf::Ref<CFStringRef> CKAVULCPPDUIConstraint::choice2() const {
    return mPPDConstraintTypeP ? fieldString(mPPDConstraintTypeP->choice2) : nullptr;
}
