// CKAVULCPPDPresetAttribute.cpp - parse of a preset.
#include "rules/CKAVULCPPDPresetAttribute.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"

// Splits a preset's value into two parallel lists, keywords and their choices, when the attribute
// is set up, and pairs them into a dictionary on request. Both lists are null from construction
// until a parse succeeds.
CF_DEFINE_TYPE_ID(CKAVULCPPDPresetAttribute)

CKAVULCPPDPresetAttribute::CKAVULCPPDPresetAttribute() : CKAVULCPPDAttribute(typeID()) { initializeClass(); }

CKAVULCPPDPresetAttribute::~CKAVULCPPDPresetAttribute() { cleanUpClass(); }

void CKAVULCPPDPresetAttribute::initializeClass() noexcept { cleanUpClass(); }

void CKAVULCPPDPresetAttribute::cleanUpClass() noexcept {
    mPresetKeywordsP = nullptr;
    mPresetChoicesP = nullptr;
}

// setupAttributeData - one condition list over the whole value; no fields.
OSStatus CKAVULCPPDPresetAttribute::setupAttributeData() {
    CFStringRef value = valueString();
    cf::Ref<CFMutableArrayRef> keywords;
    cf::Ref<CFMutableArrayRef> choices;
    const OSStatus status =
        separatekeywordsAndChoicesFromString(value, CFRangeMake(0, CFStringGetLength(value)), &keywords, &choices);
    // Both lists are parsed into locals, so a failure returns before either member changes and the
    // stored keywords and choices always come from the same parse.
    if (status != kNoErr) return status;
    mPresetKeywordsP = std::move(keywords);
    mPresetChoicesP = std::move(choices);
    return kNoErr;
}

cf::Ref<CFMutableDictionaryRef> CKAVULCPPDPresetAttribute::presetDictionary() const {
    return rule_fields::dictionaryOf(mPresetKeywordsP.get(), mPresetChoicesP.get());
}
