// CKAVULCPPDLocalizedStringAttribute.hpp - "QARNLocalizedString" (and its
// language forms such as "fr.QARNLocalizedString"): one localized string,
// found by its localize key (the text part). It parses nothing.
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

class CKAVULCPPDLocalizedStringAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDLocalizedStringAttribute();
    ~CKAVULCPPDLocalizedStringAttribute() override;

    CFStringRef localizeKey() const { return humanReadableText(); }
    CFStringRef localizedString() const { return valueString(); }
    CFStringRef attributeKeyword() const override { return localizeKey(); }
};
