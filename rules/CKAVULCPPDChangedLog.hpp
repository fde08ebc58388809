// CKAVULCPPDChangedLog.hpp - the change log: a tree of readable records that
// name value settings and the rules that changed values, and the six record
// kinds that build their text from what they describe.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cstdint>

class CKAVULCPPDAttribute;

class CKAVULCPPDChangedLog : public cf::Object {
public:
    static CFTypeID typeID();

    CKAVULCPPDChangedLog();
    ~CKAVULCPPDChangedLog() override;

    // ---- ChangedLogMethod
    OSStatus addSubItem(CKAVULCPPDChangedLog* item);
    void removeAllSubItems();
    // Keeps a copy of the text; none is refused with -50.
    OSStatus setReadableLogText(CFStringRef text);

    // ---- AccessorMethod
    bool hasSubItems() const { return subItemCount() != 0; }
    std::uint32_t subItemCount() const { return static_cast<std::uint32_t>(cf::count(mSubItemArrayP.get())); }
    CFArrayRef subItemArray() const { return mSubItemArrayP.get(); }
    CFStringRef readableLogText() const { return mReadableLogTextP.get(); }
    // None when the index is not below the count.
    CKAVULCPPDChangedLog* subItemAtIndex(std::uint32_t index) const;

protected:
    explicit CKAVULCPPDChangedLog(CFTypeID kindTypeID);

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFStringRef> mReadableLogTextP;
    cf::Ref<CFMutableArrayRef> mSubItemArrayP;
};

// "<< WorkConditionValue : *keyword >>"
class CKAVULCPPDConditionValueLog : public CKAVULCPPDChangedLog {
public:
    static CFTypeID typeID();
    CKAVULCPPDConditionValueLog();

    static cf::Ref<CKAVULCPPDConditionValueLog*> initWithPPDKeyword(CFStringRef keyword);
    OSStatus setPPDKeyword(CFStringRef keyword);
};

// "<< WorkConstrainedLinkValues : *k1 c1 *k2 c2 >>" in the dictionary's order.
class CKAVULCPPDConstainedLinkValueLog : public CKAVULCPPDChangedLog {
public:
    static CFTypeID typeID();
    CKAVULCPPDConstainedLinkValueLog();

    static cf::Ref<CKAVULCPPDConstainedLinkValueLog*> initWithConstrainedLinkValues(CFDictionaryRef linkValues);
    OSStatus setConstrainedLinkValues(CFDictionaryRef linkValues);
};

// "<< WorkConstrainedValue : *keyword old -> new >>"
class CKAVULCPPDConstrainedLog : public CKAVULCPPDChangedLog {
public:
    static CFTypeID typeID();
    CKAVULCPPDConstrainedLog();

    static cf::Ref<CKAVULCPPDConstrainedLog*> initWithPPDOldChoice(CFStringRef oldChoice, CFStringRef newChoice,
                                                                   CFStringRef keyword);
    OSStatus setPPDOldChoice(CFStringRef oldChoice, CFStringRef newChoice, CFStringRef keyword);
};

// "<< WorkLinkValue : value >>" with the rule attribute's value string.
class CKAVULCPPDLinkValueLog : public CKAVULCPPDChangedLog {
public:
    static CFTypeID typeID();
    CKAVULCPPDLinkValueLog();

    static cf::Ref<CKAVULCPPDLinkValueLog*> initWithPPDLinkValueAttribute(const CKAVULCPPDAttribute* attribute);
    OSStatus setPPDLinkValueAttribute(const CKAVULCPPDAttribute* attribute);
};

// "SetDataValue : *keyword choice"
class CKAVULCPPDSetDataLog : public CKAVULCPPDChangedLog {
public:
    static CFTypeID typeID();
    CKAVULCPPDSetDataLog();

    static cf::Ref<CKAVULCPPDSetDataLog*> initWithPPDChoice(CFStringRef choice, CFStringRef keyword);
    OSStatus setPPDChoice(CFStringRef choice, CFStringRef keyword);
};

// "<< WorkSetValue : *keyword choice >>", or "<< WorkSetValues >>".
class CKAVULCPPDSetValueLog : public CKAVULCPPDChangedLog {
public:
    static CFTypeID typeID();
    CKAVULCPPDSetValueLog();

    static cf::Ref<CKAVULCPPDSetValueLog*> initWithPPDChoice(CFStringRef choice, CFStringRef keyword);
    OSStatus setPPDChoice(CFStringRef choice, CFStringRef keyword);
    OSStatus setLogForSetDataValues();
};
