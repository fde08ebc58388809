// CKAVULCPPDValueConvertAttribute.hpp - an attribute whose value is
// normalised when it is made: line continuations removed, hexadecimal
// escapes ("<263A>") replaced by the code unit they name.
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

class CKAVULCPPDValueConvertAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDValueConvertAttribute();

    OSStatus setupAttributeData() override;

    // Deletes every backslash that stands before a line feed, together with
    // that line feed, until none is left.
    static OSStatus backslashEnterRemovedString(CFStringRef string, cf::Ref<CFStringRef>* removedString);
    // Replaces each "<hex>" at or after the start location by the code unit
    // of the number's low 16 bits; a decoded "<" or ">" is never read again.
    // -50 when the text between the brackets holds no hexadecimal number.
    static OSStatus hexDataReplacedString(CFStringRef string, CFIndex startLocation,
                                          cf::Ref<CFStringRef>* replacedString,
                                          CKAVULCAttributeAnalyzeManager* cache);
};
