// CKAVULCPPDConstraintPair.hpp - what a constraint log asks of a PPD
// constraint line: the condition pair and the constrained pair. The PPD's
// constraint implements it, so the rules layer logs without seeing ppd/.
//
// Passed per call as a raw pointer, not owned.
#pragma once

#include <CoreFoundation/CFRef.hpp>

class CKAVULCPPDConstraintPair {
public:
    // The line's strings, made once with it.
    virtual cf::Ref<CFStringRef> option1() const = 0;
    virtual cf::Ref<CFStringRef> choice1() const = 0;
    virtual cf::Ref<CFStringRef> constraintKeyword() const = 0;
    virtual cf::Ref<CFStringRef> constraintChoice() const = 0;

protected:
    ~CKAVULCPPDConstraintPair() = default;
};
