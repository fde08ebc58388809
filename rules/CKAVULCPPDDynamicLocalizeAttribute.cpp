// CKAVULCPPDDynamicLocalizeAttribute.cpp - parse of dynamic captions.
#include "rules/CKAVULCPPDDynamicLocalizeAttribute.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"
#include "rules/CKAVULCPPDExtendItemInfoSpec.hpp"

namespace {

// A rule line: the conditions, "|", the localize key.
constexpr std::size_t kRuleLineFieldCount = 2;

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDDynamicLocalizeAttribute)

CKAVULCPPDDynamicLocalizeAttribute::CKAVULCPPDDynamicLocalizeAttribute() : CKAVULCPPDAttribute(typeID()) {
    initializeClass();
}

CKAVULCPPDDynamicLocalizeAttribute::~CKAVULCPPDDynamicLocalizeAttribute() { cleanUpClass(); }

void CKAVULCPPDDynamicLocalizeAttribute::initializeClass() noexcept {
    mConditionArrayP = nullptr;
    mKeywordP = nullptr;
    mChoiceP = nullptr;
}

void CKAVULCPPDDynamicLocalizeAttribute::cleanUpClass() noexcept {
    mConditionArrayP = nullptr;
    mKeywordP = nullptr;
    mChoiceP = nullptr;
}

// setupAttributeData - the spec's keyword and optional choice, then one
// condition record per non-empty line of the value.
OSStatus CKAVULCPPDDynamicLocalizeAttribute::setupAttributeData() {
    // The false makes the comma in the spec optional: "Duplex" gives that keyword and a null
    // choice, while "Duplex,None" gives both. The lambda carries this object into the shared line
    // loop, which calls it for each rule line.
    return rule_spec::parseSpecPairAndRuleLines(
        *this, false,
        [this](CFStringRef value, CFRange line, CFMutableArrayRef records) {
            return appendRuleLine(value, line, records);
        },
        &mKeywordP, &mChoiceP, &mConditionArrayP);
}

// The line is a range within the whole value, not a string of its own, and the field ranges are
// likewise applied to the whole value. A record is appended as the last step, so a line that fails
// adds nothing and its status goes back to the shared parser.
OSStatus CKAVULCPPDDynamicLocalizeAttribute::appendRuleLine(CFStringRef value, CFRange line,
                                                            CFMutableArrayRef records) const {
    CFRange fields[kRuleLineFieldCount];
    OSStatus status = rule_fields::exactBarFields(*this, value, line, kRuleLineFieldCount, fields);
    if (status != kNoErr) return status;
    cf::Ref<CFMutableArrayRef> keywords;
    cf::Ref<CFMutableArrayRef> choices;
    status = separatekeywordsAndChoicesFromString(value, fields[0], &keywords, &choices);
    if (status != kNoErr) return status;
    // The key stays exactly as written, spaces included.
    auto localizeKey = rule_fields::substring(value, fields[1]);
    if (!localizeKey) return kParamErr;
    // The choices go in before the keywords, the reverse of the split call above; both arrays have
    // the same type, so a swap would compile unnoticed.
    auto record = CKAVULCValueConditionInfo::initWithConditionChoices(choices.get(), keywords.get(), localizeKey.get());
    if (!record) return kParamErr;
    CFArrayAppendValue(records, record.cf());
    return kNoErr;
}

std::uint32_t CKAVULCPPDDynamicLocalizeAttribute::valueConditionInfoCount() const {
    return rule_spec::recordCount(mConditionArrayP.get());
}

// The pointer is returned raw while the record belongs to mConditionArrayP, so a caller keeping it
// longer than this attribute needs its own reference.
CKAVULCValueConditionInfo* CKAVULCPPDDynamicLocalizeAttribute::valueConditionInfoAtIndex(std::uint32_t index) const {
    return cf::as<CKAVULCValueConditionInfo*>(rule_spec::recordAtIndex(mConditionArrayP.get(), index));
}
