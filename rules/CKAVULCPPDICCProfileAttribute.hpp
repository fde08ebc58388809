// CKAVULCPPDICCProfileAttribute.hpp - one "cupsICCProfile" attribute: its
// spec holds up to three qualifier values joined by "." (exactly two "."),
// each the required value of the option its qualifier position names.
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

// The options of the three qualifier positions when the PPD names none.
inline constexpr char kCKAVULCICCQualifier1Default[] = "ColorModel";
inline constexpr char kCKAVULCICCQualifier2Default[] = "MediaType";
inline constexpr char kCKAVULCICCQualifier3Default[] = "Resolution";

class CKAVULCPPDICCProfileAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDICCProfileAttribute();
    ~CKAVULCPPDICCProfileAttribute() override;

    OSStatus setupAttributeData() override;
    OSStatus setupConditionInfo();
    OSStatus setICCQualifier1(CFStringRef keyword);
    OSStatus setICCQualifier2(CFStringRef keyword);
    OSStatus setICCQualifier3(CFStringRef keyword);

    CFStringRef iccProfilePath() const { return valueString(); }
    CFStringRef iccProfileName() const { return humanReadableText(); }
    CFArrayRef conditionOptions() const { return mConditionOptionsP.get(); }
    CFArrayRef conditionChoices() const { return mConditionChoicesP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    OSStatus setQualifier(cf::Ref<CFStringRef>& field, CFStringRef keyword);

    cf::Ref<CFMutableArrayRef> mConditionOptionsP;
    cf::Ref<CFMutableArrayRef> mConditionChoicesP;
    cf::Ref<CFStringRef> mICCQualifier1P;
    cf::Ref<CFStringRef> mICCQualifier2P;
    cf::Ref<CFStringRef> mICCQualifier3P;
};
