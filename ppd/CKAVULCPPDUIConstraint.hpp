// CKAVULCPPDUIConstraint.hpp - one UIConstraints line of a PPD over its
// libcups record: while option1 has choice1, choice2 of option2 is not
// selectable (an empty choice1 matches any value, an empty choice2 every
// choice).
#pragma once

#include "rules/CKAVULCPPDConstraintPair.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cups/ppd.h>

class CKAVULCPPDUIConstraint : public cf::Object, public CKAVULCPPDConstraintPair {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCPPDUIConstraint();
    ~CKAVULCPPDUIConstraint() override;
    static cf::Ref<CKAVULCPPDUIConstraint*> initWithPPDConstraintType(ppd_const_t* constraint);

    // AccessorMethod: a new string each call.
    cf::Ref<CFStringRef> option1() const override;
    cf::Ref<CFStringRef> choice1() const override;
    cf::Ref<CFStringRef> option2() const;
    cf::Ref<CFStringRef> choice2() const;
    cf::Ref<CFStringRef> constraintKeyword() const override { return option2(); }
    cf::Ref<CFStringRef> constraintChoice() const override { return choice2(); }

    ppd_const_t* ppdConstraintType() const { return mPPDConstraintTypeP; }

private:
    ppd_const_t* mPPDConstraintTypeP = nullptr;  // not owned: the PPD record's
};
