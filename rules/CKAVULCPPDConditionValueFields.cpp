// CKAVULCPPDConditionValueFields.cpp - field and line splitting of rule values.
#include "rules/CKAVULCPPDConditionValueFields.hpp"

#include <string>

namespace rule_fields {

OSStatus exactFields(const CKAVULCPPDAttribute& attribute, CFStringRef string, CFRange range, CFStringRef separator,
                     std::size_t count, CFRange* fields) {
    if (count == 0 || !fields) return kParamErr;
    std::int32_t position = -1;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (!attribute.nextSeparateString(string, range, position, separator, &position, &fields[i])) return kParamErr;
    }
    // The last field runs to the end; a further separator in it means the
    // value has too many fields.
    if (attribute.nextSeparateString(string, range, position, separator, nullptr, &fields[count - 1])) return kParamErr;
    return kNoErr;
}

cf::Ref<CFStringRef> substring(CFStringRef string, CFRange range) {
    if (!string || range.length <= 0) return cf::string(std::u16string_view());
    return cf::adopt(CFStringCreateWithSubstring(nullptr, string, range));
}

cf::Ref<CFStringRef> joinedKey(CFStringRef first, CFStringRef second) {
    std::u16string key(cf::view(first));
    key += u',';
    key += cf::view(second);
    return cf::string(std::u16string_view(key));
}

}  // namespace rule_fields
