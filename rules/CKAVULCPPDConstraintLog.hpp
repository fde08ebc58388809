// CKAVULCPPDConstraintLog.hpp - one readable record of why a choice is
// constrained: "conditions -> *Keyword Choice", and the flat list of them.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

class CKAVULCPPDMultiUIConstraintAttribute;
class CKAVULCPPDConstraintPair;

class CKAVULCPPDConstraintLog : public cf::Object {
public:
    static CFTypeID typeID();

    CKAVULCPPDConstraintLog();
    ~CKAVULCPPDConstraintLog() override;

    // ---- InitializeCleanupMethod: none when the text cannot be made.
    // The conditions are "*key value " per entry in the dictionary's order;
    // no dictionary at all reads "SystemDataCondition".
    static cf::Ref<CKAVULCPPDConstraintLog*> initWithConditionDictionary(CFDictionaryRef conditions,
                                                                         CFStringRef constraintKeyword,
                                                                         CFStringRef constraintChoice);
    static cf::Ref<CKAVULCPPDConstraintLog*> initWithConstraintValueAttribute(
        const CKAVULCPPDMultiUIConstraintAttribute* constraint);
    static cf::Ref<CKAVULCPPDConstraintLog*> initWithUIConstraint(const CKAVULCPPDConstraintPair* constraint);
    static cf::Ref<CKAVULCPPDConstraintLog*> initWithSystemDataConditionConstraint(CFStringRef keyword,
                                                                                   CFStringRef choice);

    // ---- AccessorMethod
    // Keeps a copy of the text; none is refused with -50.
    OSStatus setReadableLogText(CFStringRef text);
    CFStringRef readableLogText() const { return mReadableLogTextP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFStringRef> mReadableLogTextP;
};

class CKAVULCPPDConstraintLogManager : public cf::Object {
public:
    static CFTypeID typeID();

    CKAVULCPPDConstraintLogManager();
    ~CKAVULCPPDConstraintLogManager() override;

    OSStatus addConstraintLogItem(CKAVULCPPDConstraintLog* log);
    void removeAllConstraintLogItems();
    CFArrayRef constraintLogArray() const { return mConstraintLogArrayP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableArrayRef> mConstraintLogArrayP;
};
