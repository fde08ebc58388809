// CKAVULCPPDLinkValueWithPreviousConditionAttribute.cpp - parse of a linked
// value with previous condition into one link record per rule line.
#include "rules/CKAVULCPPDLinkValueWithPreviousConditionAttribute.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"
#include "rules/CKAVULCPPDExtendItemInfoSpec.hpp"

namespace {

// Parses a spec of keyword and choice, and a value of several lines, into an array of
// CKAVULCLinkValueConditionInfo records. setupAttributeData splits the spec first and then has
// appendRuleLine turn each line into one record appended to the shared array. The order of the
// records matters, because the manager takes the first one whose conditions hold. An error in the
// spec or in a line is returned before the keyword and choice are stored.
enum Field { kConditionField, kSetListField, kFieldCount };

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDLinkValueWithPreviousConditionAttribute)

CKAVULCPPDLinkValueWithPreviousConditionAttribute::CKAVULCPPDLinkValueWithPreviousConditionAttribute()
    : CKAVULCPPDAttribute(typeID()) {
    initializeClass();
}

CKAVULCPPDLinkValueWithPreviousConditionAttribute::~CKAVULCPPDLinkValueWithPreviousConditionAttribute() {
    cleanUpClass();
}

void CKAVULCPPDLinkValueWithPreviousConditionAttribute::initializeClass() noexcept { cleanUpClass(); }

void CKAVULCPPDLinkValueWithPreviousConditionAttribute::cleanUpClass() noexcept {
    mConditionArrayP = nullptr;
    mKeywordP = nullptr;
    mChoiceP = nullptr;
}

// setupAttributeData - the spec pair with exactly one comma, then one record
// per non-empty line of the value.
OSStatus CKAVULCPPDLinkValueWithPreviousConditionAttribute::setupAttributeData() {
    cf::Ref<CFStringRef> keyword;
    cf::Ref<CFStringRef> choice;
    OSStatus status = rule_spec::separateSpecPair(*this, specifierString(), true, &keyword, &choice);
    if (status != kNoErr) return status;

    // The array must exist before the lines are walked, since appendRuleLine appends to it without
    // a check. A new one also drops the records of an earlier parse.
    mConditionArrayP = cf::mutableArray();
    if (!mConditionArrayP) return kParamErr;
    CFStringRef value = valueString();
    status = rule_fields::forEachRuleLine(*this, value, rule_fields::wholeRange(value),
                                          [&](CFRange line) { return appendRuleLine(value, line); });
    if (status != kNoErr) return status;

    // Keyword and choice wait in locals until the lines have parsed, so a failed parse leaves
    // these two fields as they were.
    mKeywordP = std::move(keyword);
    mChoiceP = std::move(choice);
    return kNoErr;
}

// appendRuleLine - "conditions|set list" with exactly one "|".
OSStatus CKAVULCPPDLinkValueWithPreviousConditionAttribute::appendRuleLine(CFStringRef value, CFRange line) {
    CFRange fields[kFieldCount];
    rule_fields::ConditionList conditions;
    OSStatus status = rule_fields::conditionFields(*this, value, line, kFieldCount, fields, &conditions);
    if (status != kNoErr) return status;

    // The set list has the condition list's syntax; an item without a
    // choice names a preset.
    rule_fields::ConditionList setList;
    status = separatekeywordsAndChoicesFromString(value, fields[kSetListField], &setList.options, &setList.choices);
    if (status != kNoErr) return status;
    // A dictionary keeps no order, so the record also gets the two arrays, which hold the set list
    // as parsed.
    auto setValues = rule_fields::dictionaryOf(setList.options.get(), setList.choices.get());
    if (!setValues) return kParamErr;

    // Mind the argument order: the conditions go in as choices then options, the set list as
    // options then choices. All four are arrays, so the compiler may not catch a swap.
    auto record = CKAVULCLinkValueConditionInfo::initWithConditionChoices(conditions.choices.get(),
                                                                          conditions.options.get(), setValues.get(),
                                                                          setList.options.get(), setList.choices.get());
    if (!record) return kParamErr;
    CFArrayAppendValue(mConditionArrayP.get(), record.cf());
    return kNoErr;
}

// The record is borrowed from this attribute's array; a caller that keeps it longer than the
// attribute must retain it.
CKAVULCLinkValueConditionInfo* CKAVULCPPDLinkValueWithPreviousConditionAttribute::valueConditionInfoAtIndex(
    std::uint32_t index) const {
    return cf::at<CKAVULCLinkValueConditionInfo*>(mConditionArrayP.get(), static_cast<CFIndex>(index));
}
