// CKAVULCPPDHelpTagAttribute.hpp - "QARNHelpTag": the localize key of the
// tool hint of an option or of one of its choices. It parses nothing.
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

class CKAVULCPPDHelpTagAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDHelpTagAttribute();
    ~CKAVULCPPDHelpTagAttribute() override;

    // The spec: an option keyword, or option keyword, ",", choice.
    CFStringRef helpTagKeyword() const { return specifierString(); }
    // The text part.
    CFStringRef localizeKey() const { return humanReadableText(); }
    CFStringRef attributeKeyword() const override { return helpTagKeyword(); }
};
