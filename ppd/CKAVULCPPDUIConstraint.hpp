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

#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>

class CKAVULCPPDUIConstraint : public cf::Object, public CKAVULCPPDConstraintPair {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCPPDUIConstraint();
    ~CKAVULCPPDUIConstraint() override;
    static cf::Ref<CKAVULCPPDUIConstraint*> initWithPPDConstraintType(ppd_const_t* constraint);
    // The string of a field's bytes: the constraint manager shares one
    // string among the lines whose field has the same bytes.
    using FieldStrings = std::function<cf::Ref<CFStringRef>(std::string_view)>;
    static cf::Ref<CKAVULCPPDUIConstraint*> initWithPPDConstraintType(ppd_const_t* constraint,
                                                                      const FieldStrings& strings);

    // AccessorMethod: the strings made with the constraint.
    cf::Ref<CFStringRef> option1() const override { return mOption1; }
    cf::Ref<CFStringRef> choice1() const override { return mChoice1; }
    cf::Ref<CFStringRef> option2() const { return mOption2; }
    cf::Ref<CFStringRef> choice2() const { return mChoice2; }
    cf::Ref<CFStringRef> constraintKeyword() const override { return option2(); }
    cf::Ref<CFStringRef> constraintChoice() const override { return choice2(); }

    ppd_const_t* ppdConstraintType() const { return mPPDConstraintTypeP; }

    // The bytes of one pair of a line as libcups' conflict check reads them:
    // option "CustomPageSize" with choice "True" (either in any case) is the
    // custom size choice of PageSize; every other pair, one with an empty
    // choice included, stays as written. The record itself is never changed.
    struct PairBytes {
        std::string_view option;
        std::string_view choice;
    };
    static PairBytes conditionBytes(const ppd_const_t& record);
    static PairBytes constrainedBytes(const ppd_const_t& record);

    // The bytes of a record's fixed field, no further than the array.
    template <std::size_t N>
    static std::string_view recordFieldBytes(const char (&field)[N]) {
        return std::string_view(field, strnlen(field, N));
    }

private:
    ppd_const_t* mPPDConstraintTypeP = nullptr;  // not owned: the PPD record's
    cf::Ref<CFStringRef> mOption1;
    cf::Ref<CFStringRef> mChoice1;
    cf::Ref<CFStringRef> mOption2;
    cf::Ref<CFStringRef> mChoice2;
};
