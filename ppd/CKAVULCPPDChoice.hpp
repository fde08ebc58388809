// CKAVULCPPDChoice.hpp - one choice of a PPD option over its libcups record:
// name, label (translated when the PPD file has a language), code and the
// record's marked flag, which is the only thing it writes.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cups/ppd.h>

class CKAVULCPPDFileType;

class CKAVULCPPDChoice : public cf::Object {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod
    static cf::Ref<CKAVULCPPDChoice*> initWithPPDChoiceType(ppd_choice_t* choice, CKAVULCPPDFileType* ppdFileType);
    ~CKAVULCPPDChoice() override;

    // PPDChoiceMethod
    OSStatus updateHumanReadableText();

    // AccessorMethod; a subclass without a record answers its own values.
    // A new string with the owning option's keyword; nil without a record.
    cf::Ref<CFStringRef> keyword() const;
    virtual bool isMarked() const;
    virtual CFStringRef choice();
    virtual CFStringRef humanReadableText();
    virtual CFStringRef code();
    void setIsMarked(bool marked);

    ppd_choice_t* ppdChoiceType() const { return mPPDChoiceTypeP; }
    CKAVULCPPDFileType* ppdFileType() const { return mPPDFileTypeP; }

protected:
    // For subclasses: a choice of the given kind without a record.
    explicit CKAVULCPPDChoice(CFTypeID kindTypeID);

    ppd_choice_t* mPPDChoiceTypeP = nullptr;
    cf::Ref<CFStringRef> mChoiceP;
    cf::Ref<CFStringRef> mHumanReadableTextP;
    cf::Ref<CFStringRef> mCodeP;
    CKAVULCPPDFileType* mPPDFileTypeP = nullptr;  // not owned: the file owns what points back to it

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
};
