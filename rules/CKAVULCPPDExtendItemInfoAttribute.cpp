// CKAVULCPPDExtendItemInfoAttribute.cpp - parse of extend items.
#include "rules/CKAVULCPPDExtendItemInfoAttribute.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"
#include "rules/CKAVULCPPDExtendItemInfoSpec.hpp"

namespace {

// conditions | display text | set values | further links
enum ExtendField : std::size_t { kConditionField, kTextField, kSetField, kLinkField, kExtendFieldCount };

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDExtendItemInfoAttribute)

CKAVULCPPDExtendItemInfoAttribute::CKAVULCPPDExtendItemInfoAttribute() : CKAVULCPPDAttribute(typeID()) {
    initializeClass();
}

CKAVULCPPDExtendItemInfoAttribute::~CKAVULCPPDExtendItemInfoAttribute() { cleanUpClass(); }

// The flag is reset here and not in cleanUpClass, which runs only from the destructor, where its
// value no longer matters.
void CKAVULCPPDExtendItemInfoAttribute::initializeClass() noexcept {
    mConditionArrayP = nullptr;
    mKeywordP = nullptr;
    mChoiceP = nullptr;
    mIsDynamicLocalize = false;
}

void CKAVULCPPDExtendItemInfoAttribute::cleanUpClass() noexcept {
    mConditionArrayP = nullptr;
    mKeywordP = nullptr;
    mChoiceP = nullptr;
}

// setupAttributeData - "Keyword,Choice" spec (comma required), then one
// extend record per non-empty line.
OSStatus CKAVULCPPDExtendItemInfoAttribute::setupAttributeData() {
    // The true makes the comma in the spec mandatory, since an extend item belongs to one choice
    // and not to an option as a whole.
    return rule_spec::parseSpecPairAndRuleLines(
        *this, true,
        [this](CFStringRef value, CFRange line, CFMutableArrayRef records) {
            return appendRuleLine(value, line, records);
        },
        &mKeywordP, &mChoiceP, &mConditionArrayP);
}

// Every field is split before anything is stored, so a line with a bad field adds no record.
// Unlike a pure parse step this method is not const, because it also updates mIsDynamicLocalize.
OSStatus CKAVULCPPDExtendItemInfoAttribute::appendRuleLine(CFStringRef value, CFRange line,
                                                           CFMutableArrayRef records) {
    CFRange fields[kExtendFieldCount];
    OSStatus status = rule_fields::exactBarFields(*this, value, line, kExtendFieldCount, fields);
    if (status != kNoErr) return status;
    cf::Ref<CFMutableArrayRef> conditionKeywords, conditionChoices, setKeywords, setChoices, linkKeywords, linkChoices;
    status = separatekeywordsAndChoicesFromString(value, fields[kConditionField], &conditionKeywords, &conditionChoices);
    if (status != kNoErr) return status;
    // An empty display text is accepted and stored in the record; only a failure to make the
    // string stops the parse.
    auto text = rule_fields::substring(value, fields[kTextField]);
    if (!text) return kParamErr;
    status = separatekeywordsAndChoicesFromString(value, fields[kSetField], &setKeywords, &setChoices);
    if (status != kNoErr) return status;
    status = separatekeywordsAndChoicesFromString(value, fields[kLinkField], &linkKeywords, &linkChoices);
    if (status != kNoErr) return status;

    // The set values come from the third field alone; the link-to items are
    // the set values followed by the further links.
    auto setValues = rule_spec::dictionaryFromPairs(setKeywords.get(), setChoices.get());
    if (!setValues) return kParamErr;
    // This grows the set lists in place, so it must follow the building of setValues. With A=1 in
    // the set field and B=2 in the link field, setValues holds just A=1, while the lists become A,
    // B and 1, 2. Done earlier, it would turn the further links into set values.
    CFArrayAppendArray(setKeywords.get(), linkKeywords.get(), CFRangeMake(0, cf::count(linkKeywords.get())));
    // The choices grow in step with the keywords, since entry i of one list belongs to entry i of
    // the other.
    CFArrayAppendArray(setChoices.get(), linkChoices.get(), CFRangeMake(0, cf::count(linkChoices.get())));

    // The condition lists go in as choices then keywords, but the link-to lists as keywords then
    // choices; the types do not catch a mix-up.
    auto record = CKAVULCExtendValueConditionInfo::initWithConditionChoices(
        conditionChoices.get(), conditionKeywords.get(), text.get(), setValues.get(), setKeywords.get(),
        setChoices.get());
    if (!record) return kParamErr;
    CFArrayAppendValue(records, record.cf());
    // One line with text is enough: later lines with an empty text do not clear the flag.
    if (CFStringGetLength(text.get()) > 0) mIsDynamicLocalize = true;
    return kNoErr;
}

std::uint32_t CKAVULCPPDExtendItemInfoAttribute::valueConditionInfoCount() const {
    return rule_spec::recordCount(mConditionArrayP.get());
}

CKAVULCExtendValueConditionInfo* CKAVULCPPDExtendItemInfoAttribute::valueConditionInfoAtIndex(
    std::uint32_t index) const {
    return cf::as<CKAVULCExtendValueConditionInfo*>(rule_spec::recordAtIndex(mConditionArrayP.get(), index));
}
