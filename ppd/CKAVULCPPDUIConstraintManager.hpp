// CKAVULCPPDUIConstraintManager.hpp - every UIConstraints line of one PPD,
// in PPD order, and indexed by the constrained keyword.
#pragma once

#include "ppd/CKAVULCPPDUIConstraint.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <string>
#include <unordered_map>
#include <vector>

class CKAVULCPPDFileType;

class CKAVULCPPDUIConstraintManager : public cf::Object {
public:
    using ConstraintList = std::vector<cf::Ref<CKAVULCPPDUIConstraint*>>;

    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCPPDUIConstraintManager();
    ~CKAVULCPPDUIConstraintManager() override;
    static cf::Ref<CKAVULCPPDUIConstraintManager*> initWithPPDFileType(CKAVULCPPDFileType* ppdFileType);

    // PPDUIConstraintManagerMethod
    OSStatus setupPPDUIConstraints(CKAVULCPPDFileType* ppdFileType);

    // AccessorMethod: the constraints on the keyword in PPD order, none when
    // there are none.
    const ConstraintList* ppdUIConstraintsToKeyword(CFStringRef keyword) const;
    const ConstraintList& ppdUIConstraints() const { return mPPDUIConstraintsP; }
    // The constrained keywords (UTF-8), in order of their first constraint.
    const std::vector<std::string>& constrainedKeywords() const { return mKeywordOrder; }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    ConstraintList mPPDUIConstraintsP;
    // Keyed by the keyword's UTF-8 bytes: PPDs carry thousands of lines,
    // and the record's bytes need no string made to be a key.
    std::unordered_map<std::string, ConstraintList> mPPDAttributeInfoP;
    std::vector<std::string> mKeywordOrder;
};
