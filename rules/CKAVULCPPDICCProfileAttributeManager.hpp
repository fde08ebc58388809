// CKAVULCPPDICCProfileAttributeManager.hpp - every "cupsICCProfile" of a
// PPD in load order, with the qualifier keywords the PPD names applied, and
// the choice of the first profile whose conditions hold in a setting.
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDICCProfileAttribute.hpp"

inline constexpr char kCKAVULCICCProfileAttributeName[] = "cupsICCProfile";
inline constexpr char kCKAVULCICCQualifier1AttributeName[] = "cupsICCQualifier1";
inline constexpr char kCKAVULCICCQualifier2AttributeName[] = "cupsICCQualifier2";
inline constexpr char kCKAVULCICCQualifier3AttributeName[] = "cupsICCQualifier3";

class CKAVULCPPDICCProfileAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();
    static AttributeClass attributeClass();

    static cf::Ref<CKAVULCPPDICCProfileAttributeManager*> initWithPPDFileType(CKAVULCPPDAttributeSource* source);

    CKAVULCPPDICCProfileAttributeManager();
    ~CKAVULCPPDICCProfileAttributeManager() override;

    OSStatus setupPPDICCProfileAttributeQualifier(CKAVULCPPDAttributeSource* source);
    CFArrayRef ppdICCProfileAttributes() const { return ppdAttributes(); }
    // The first profile whose every condition has its value in the setting
    // (keyword to choice); none when no profile's do.
    CKAVULCPPDICCProfileAttribute* ppdICCProfileAttributeIncludeSetting(CFDictionaryRef setting) const;
};
