// CKAVULCPPDOptionOrder.hpp - what sorting the condition values asks of an
// option list: the order value of the option of a keyword. The PPD option
// manager implements it, so the rules layer sorts without seeing ppd/.
//
// Passed per call as a raw pointer, not owned.
#pragma once

#include <CoreFoundation/CFRef.hpp>

class CKAVULCPPDOptionOrder {
public:
    // Whether the list holds an option of the keyword; its order value in
    // *order when it does.
    virtual bool orderOfOptionKeyword(CFStringRef keyword, double* order) const = 0;

protected:
    ~CKAVULCPPDOptionOrder() = default;
};
