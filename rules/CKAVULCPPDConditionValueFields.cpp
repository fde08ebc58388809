// CKAVULCPPDConditionValueFields.cpp - field and line splitting of rule values.
#include "rules/CKAVULCPPDConditionValueFields.hpp"

#include <algorithm>
#include <string>

namespace rule_fields {

// Splits rule values into field ranges and turns such ranges into strings, keys and dictionaries.
// Ranges are positions in the string that was searched, so later calls must use them with that
// same string. conditionFields builds on exactFields and has the attribute parse the first field
// as conditions, while namedPair adds a required keyword to the attribute's pair parse. Outputs
// may be partly filled after an error, so use them only on kNoErr.
OSStatus exactFields(const CKAVULCPPDAttribute& attribute, CFStringRef string, CFRange range, CFStringRef separator,
                     std::size_t count, CFRange* fields) {
    if (count == 0 || !fields) return kParamErr;
    std::int32_t position = -1;
    // Finds the first count - 1 fields, each of which must end at a separator. With count 3, "a|b"
    // fails here on the second pass, while "a|b|c|d" passes and is refused by the check below.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (!attribute.nextSeparateString(string, range, position, separator, &position, &fields[i])) return kParamErr;
    }
    // The last field runs to the end; a further separator in it means the
    // value has too many fields.
    if (attribute.nextSeparateString(string, range, position, separator, nullptr, &fields[count - 1])) return kParamErr;
    return kNoErr;
}

OSStatus conditionFields(const CKAVULCPPDAttribute& attribute, CFStringRef string, CFRange range, std::size_t count,
                         CFRange* fields, ConditionList* conditions) {
    const OSStatus status = exactBarFields(attribute, string, range, count, fields);
    if (status != kNoErr) return status;
    // Without a conditions target the list is still parsed, so a malformed one is reported all the
    // same.
    return attribute.separatekeywordsAndChoicesFromString(
        string, fields[0], conditions ? &conditions->options : nullptr, conditions ? &conditions->choices : nullptr);
}

OSStatus namedPair(const CKAVULCPPDAttribute& attribute, CFStringRef string, CFRange range,
                   cf::Ref<CFStringRef>* keyword, cf::Ref<CFStringRef>* choice) {
    // Taken into a local first, so the caller's keyword changes only on success; the choice is
    // written directly by the parse.
    cf::Ref<CFStringRef> named;
    const OSStatus status = attribute.separateKeywordAndChoiceFromString(string, range, &named, choice);
    if (status != kNoErr) return status;
    if (!named) return kParamErr;
    if (keyword) *keyword = std::move(named);
    return kNoErr;
}

cf::Ref<CFMutableDictionaryRef> dictionaryOf(CFArrayRef keys, CFArrayRef values) {
    auto dictionary = cf::mutableDictionary();
    if (!dictionary) return nullptr;
    // Surplus entries of the longer array are ignored. A repeated key keeps its last value: keys
    // A, B, A with values 1, 2, 3 give A = 3 and B = 2.
    const CFIndex count = std::min(cf::count(keys), cf::count(values));
    for (CFIndex i = 0; i < count; ++i)
        CFDictionarySetValue(dictionary.get(), CFArrayGetValueAtIndex(keys, i), CFArrayGetValueAtIndex(values, i));
    return dictionary;
}

CFRange trimmed(CFStringRef string, CFRange range) {
    if (!string || range.length <= 0) return CFRangeMake(range.location, 0);
    // The length test comes first so that no character outside the range is read. "  A4 " with
    // range 0, 5 becomes 2, 2; an all-blank range is used up here and skips the second loop.
    while (range.length > 0 && isLayoutBlank(CFStringGetCharacterAtIndex(string, range.location))) {
        ++range.location;
        --range.length;
    }
    while (range.length > 0 && isLayoutBlank(CFStringGetCharacterAtIndex(string, range.location + range.length - 1))) {
        --range.length;
    }
    return range;
}

cf::Ref<CFStringRef> substring(CFStringRef string, CFRange range) {
    // Null and empty input give an empty string, so a null result means that no string could be
    // created.
    if (!string || range.length <= 0) return cf::string(std::u16string_view());
    return cf::adopt(CFStringCreateWithSubstring(nullptr, string, range));
}

cf::Ref<CFStringRef> joinedKey(CFStringRef first, CFStringRef second) {
    // The parts are joined as they are, so their order matters: "PageSize" and "A4" give
    // "PageSize,A4". Lookups must build the key in the same order.
    std::u16string key(cf::view(first));
    key += u',';
    key += cf::view(second);
    return cf::string(std::u16string_view(key));
}

}  // namespace rule_fields
