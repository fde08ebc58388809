// CKAVULCPPDPresetKeywordOrderAttribute.cpp - a preset's keyword order.
#include "rules/CKAVULCPPDPresetKeywordOrderAttribute.hpp"

// Reads a preset's ordered option keywords out of the attribute's value; no parsed copy is stored,
// so each call parses the text again.
CF_DEFINE_TYPE_ID(CKAVULCPPDPresetKeywordOrderAttribute)

CKAVULCPPDPresetKeywordOrderAttribute::CKAVULCPPDPresetKeywordOrderAttribute() : CKAVULCPPDAttribute(typeID()) {}

cf::Ref<CFMutableArrayRef> CKAVULCPPDPresetKeywordOrderAttribute::keywords() const {
    CFStringRef value = valueString();
    cf::Ref<CFMutableArrayRef> list;
    // A value that does not parse gives a null list, which the preset look-up treats as no match.
    if (keywordsFromString(value, CFRangeMake(0, CFStringGetLength(value)), &list) != kNoErr) return nullptr;
    return list;
}
