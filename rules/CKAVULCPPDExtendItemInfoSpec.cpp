// CKAVULCPPDExtendItemInfoSpec.cpp - "Keyword,Choice" specs and values of
// rule lines.
#include "rules/CKAVULCPPDExtendItemInfoSpec.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"

#include <algorithm>

namespace rule_spec {

// separateSpecPair - the comma is searched twice; the second search must
// find nothing.
OSStatus separateSpecPair(const CKAVULCPPDAttribute& attribute, CFStringRef spec, bool commaRequired,
                          cf::Ref<CFStringRef>* keyword, cf::Ref<CFStringRef>* choice) {
    const CFRange range = rule_fields::wholeRange(spec);
    // Stays at -1 until a comma is found; the first search then stores where it matched, and the
    // second search resumes from there.
    std::int32_t position = -1;
    CFRange piece;
    const bool found =
        attribute.nextSeparateString(spec, range, -1, rule_fields::specSeparator(), &position, &piece);
    // For "QARN_Medi,Photo" the first search finds the comma and piece covers "QARN_Medi". A plain
    // "QARN_Medi" gets past this line only when commaRequired is false.
    if (!found && commaRequired) return kParamErr;
    auto keywordPart = rule_fields::substring(spec, piece);
    if (!keywordPart) return kParamErr;
    cf::Ref<CFStringRef> choicePart;
    if (found) {
        // Here a hit is the error: "A,B,C" fails on its second comma. A miss is the good case, and
        // it leaves piece on the text after the first comma, which becomes the choice.
        if (attribute.nextSeparateString(spec, range, position, rule_fields::specSeparator(), nullptr, &piece)) {
            return kParamErr;
        }
        choicePart = rule_fields::substring(spec, piece);
        if (!choicePart) return kParamErr;
    }
    // Written after the last failure exit, so a rejected spec leaves the caller's refs alone.
    // Either pointer may be null. Without a comma, choicePart is still none and clears whatever
    // choice held before.
    if (keyword) *keyword = std::move(keywordPart);
    if (choice) *choice = std::move(choicePart);
    return kNoErr;
}

OSStatus parseSpecPairAndRuleLines(const CKAVULCPPDAttribute& attribute, bool commaRequired,
                                   const RuleLineParser& parseLine, cf::Ref<CFStringRef>* keyword,
                                   cf::Ref<CFStringRef>* choice, cf::Ref<CFMutableArrayRef>* records) {
    cf::Ref<CFStringRef> keywordPart;
    cf::Ref<CFStringRef> choicePart;
    OSStatus status = separateSpecPair(attribute, attribute.specifierString(), commaRequired, &keywordPart, &choicePart);
    if (status != kNoErr) return status;
    auto list = cf::mutableArray();
    if (!list) return kParamErr;
    CFStringRef value = attribute.valueString();
    // Each line parser appends to the local list, so when one line fails, the records of the lines
    // before it are dropped with the list.
    status = rule_fields::forEachRuleLine(attribute, value, rule_fields::wholeRange(value),
                                          [&](CFRange line) { return parseLine(value, line, list.get()); });
    if (status != kNoErr) return status;
    if (keyword) *keyword = std::move(keywordPart);
    if (choice) *choice = std::move(choicePart);
    if (records) *records = std::move(list);
    return kNoErr;
}

cf::Ref<CFMutableDictionaryRef> dictionaryFromPairs(CFArrayRef keywords, CFArrayRef choices) {
    auto dictionary = cf::mutableDictionary();
    if (!dictionary) return nullptr;
    // The shorter list sets the bound: three keywords with two choices give two entries at most,
    // and the third keyword is left out.
    const CFIndex n = std::min(cf::count(keywords), cf::count(choices));
    for (CFIndex i = 0; i < n; ++i) {
        CFDictionarySetValue(dictionary.get(), CFArrayGetValueAtIndex(keywords, i), CFArrayGetValueAtIndex(choices, i));
    }
    return dictionary;
}

std::uint32_t recordCount(CFArrayRef records) { return static_cast<std::uint32_t>(cf::count(records)); }

CFTypeRef recordAtIndex(CFArrayRef records, std::uint32_t index) {
    // The bounds check is done in CFIndex, the type of the count. An index equal to the count
    // already yields none, so an empty list has no valid index. The entry returned stays owned by
    // the list.
    const CFIndex i = static_cast<CFIndex>(index);
    return i < cf::count(records) ? CFArrayGetValueAtIndex(records, i) : nullptr;
}

}  // namespace rule_spec
