// CKAVULCPPDConditionValueAttribute.cpp - parse of a condition value: the
// spec's keyword and order, one record per rule line.
#include "rules/CKAVULCPPDConditionValueAttribute.hpp"

#include "rules/CKAVULCLeadingInteger.hpp"
#include "rules/CKAVULCPPDConditionValueFields.hpp"

#include <cstdint>
#include <limits>

// Parses one condition rule into a keyword, an order and a list of condition records.
// setupAttributeData reads the spec first and then walks the value's lines, each of which
// appendRuleLine turns into one record. Records keep the order of the lines, which matters because
// the first line that holds decides. The first error ends the parse and is returned, with the
// records of earlier lines still in the list.
CF_DEFINE_TYPE_ID(CKAVULCPPDConditionValueAttribute)

CKAVULCPPDConditionValueAttribute::CKAVULCPPDConditionValueAttribute() : CKAVULCPPDAttribute(typeID()) {
    initializeClass();
}

CKAVULCPPDConditionValueAttribute::~CKAVULCPPDConditionValueAttribute() { cleanUpClass(); }

void CKAVULCPPDConditionValueAttribute::initializeClass() noexcept { cleanUpClass(); }

void CKAVULCPPDConditionValueAttribute::cleanUpClass() noexcept {
    mConditionArrayP = nullptr;
    mKeywordP = nullptr;
    mOrder = 0;
}

OSStatus CKAVULCPPDConditionValueAttribute::setupAttributeData() {
    OSStatus status = setupSpec();
    if (status != kNoErr) return status;
    // A new list for each run, so parsing again does not add to old records. It is made only after
    // the spec was accepted.
    mConditionArrayP = cf::mutableArray();
    if (!mConditionArrayP) return kParamErr;
    CFStringRef value = valueString();
    // Blank lines never reach appendRuleLine, so a value without rule lines gives an empty list
    // and kNoErr.
    return rule_fields::forEachRuleLine(*this, value, rule_fields::wholeRange(value),
                                        [&](CFRange line) { return appendRuleLine(value, line); });
}

// setupSpec - "Keyword" or "Keyword,Order"; text after a further comma is
// not read.
OSStatus CKAVULCPPDConditionValueAttribute::setupSpec() {
    CFStringRef spec = specifierString();
    const CFRange range = CFRangeMake(0, CFStringGetLength(spec));
    std::int32_t position = -1;
    CFRange keywordRange;
    // Starting at -1 searches from the beginning, and position then tells the second search where
    // to go on. "PageSize,3" gives the keyword "PageSize" and order 3; plain "PageSize" has no
    // separator and keeps order 0.
    const bool hasOrder = nextSeparateString(spec, range, -1, rule_fields::specSeparator(), &position, &keywordRange);
    auto keyword = rule_fields::substring(spec, keywordRange);
    if (!keyword) return kParamErr;
    mOrder = 0;
    if (hasOrder) {
        CFRange orderRange;
        nextSeparateString(spec, range, position, rule_fields::specSeparator(), nullptr, &orderRange);
        // The 32-bit limits are passed as bounds because mOrder has that width.
        mOrder = static_cast<std::int32_t>(CKAVULCLeadingInteger(
            cf::view(spec).substr(static_cast<std::size_t>(orderRange.location),
                                  static_cast<std::size_t>(orderRange.length)),
            CKAVULCLeadingBlanks::whiteSpace, std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max()));
    }
    // Both members change only after the keyword was made, so a failure above leaves the former
    // keyword and order in place.
    mKeywordP = std::move(keyword);
    return kNoErr;
}

// appendRuleLine - "conditions|choice"; text from a second "|" on is not
// read. A line without any "|" names no choice: it is taken as malformed,
// as the other kinds with rule lines take it.
OSStatus CKAVULCPPDConditionValueAttribute::appendRuleLine(CFStringRef value, CFRange line) {
    std::int32_t position = -1;
    CFRange conditionRange;
    // For "*PageSize A4|None" the condition range covers the 12 characters before the bar, and the
    // search below finds "None".
    if (!nextSeparateString(value, line, -1, rule_fields::fieldSeparator(), &position, &conditionRange))
        return kParamErr;
    CFRange choiceRange;
    // The result is ignored on purpose: true would only mean that another "|" follows, and the
    // range already ends before it.
    nextSeparateString(value, line, position, rule_fields::fieldSeparator(), nullptr, &choiceRange);

    cf::Ref<CFMutableArrayRef> conditionOptions;
    cf::Ref<CFMutableArrayRef> conditionChoices;
    const OSStatus status =
        separatekeywordsAndChoicesFromString(value, conditionRange, &conditionOptions, &conditionChoices);
    if (status != kNoErr) return status;
    // The line was trimmed only at its outer ends, so blanks next to the bar are removed here: "|
    // None" gives "None".
    auto choice = rule_fields::substring(value, rule_fields::trimmed(value, choiceRange));
    if (!choice) return kParamErr;

    // The choices go in before the options, the reverse of the order in which the split above
    // returns them.
    auto record = CKAVULCValueConditionInfo::initWithConditionChoices(conditionChoices.get(), conditionOptions.get(),
                                                                      choice.get());
    if (!record) return kParamErr;
    // Appending comes last, so a line that fails adds no record.
    CFArrayAppendValue(mConditionArrayP.get(), record.cf());
    return kNoErr;
}

CKAVULCValueConditionInfo* CKAVULCPPDConditionValueAttribute::valueConditionInfoAtIndex(std::uint32_t index) const {
    return cf::at<CKAVULCValueConditionInfo*>(mConditionArrayP.get(), static_cast<CFIndex>(index));
}
