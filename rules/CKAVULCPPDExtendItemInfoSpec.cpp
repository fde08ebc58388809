// CKAVULCPPDExtendItemInfoSpec.cpp - "Keyword,Choice" specs.
#include "rules/CKAVULCPPDExtendItemInfoSpec.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"

namespace rule_spec {

// separateSpecPair - the comma is searched twice; the second search must
// find nothing.
OSStatus separateSpecPair(const CKAVULCPPDAttribute& attribute, CFStringRef spec, bool commaRequired,
                          cf::Ref<CFStringRef>* keyword, cf::Ref<CFStringRef>* choice) {
    const CFRange range = rule_fields::wholeRange(spec);
    std::int32_t position = -1;
    CFRange piece;
    const bool found =
        attribute.nextSeparateString(spec, range, -1, rule_fields::specSeparator(), &position, &piece);
    if (!found && commaRequired) return kParamErr;
    auto keywordPart = rule_fields::substring(spec, piece);
    if (!keywordPart) return kParamErr;
    cf::Ref<CFStringRef> choicePart;
    if (found) {
        if (attribute.nextSeparateString(spec, range, position, rule_fields::specSeparator(), nullptr, &piece)) {
            return kParamErr;
        }
        choicePart = rule_fields::substring(spec, piece);
        if (!choicePart) return kParamErr;
    }
    if (keyword) *keyword = std::move(keywordPart);
    if (choice) *choice = std::move(choicePart);
    return kNoErr;
}

}  // namespace rule_spec
