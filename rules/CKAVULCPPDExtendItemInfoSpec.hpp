// CKAVULCPPDExtendItemInfoSpec.hpp - what the kinds with a spec of an option
// keyword and a choice ("QARN_Medi,Photo") and a value of rule lines share
// (extend items, hierarchical menus, dynamic captions, linked values with
// previous condition), built on the attribute's own piece search.
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

#include <functional>

namespace rule_spec {

// Splits the spec at its one comma; a second comma fails with -50. Without a
// comma: -50 when the comma is required, else the keyword is the whole spec
// and the choice is left none.
OSStatus separateSpecPair(const CKAVULCPPDAttribute& attribute, CFStringRef spec, bool commaRequired,
                          cf::Ref<CFStringRef>* keyword, cf::Ref<CFStringRef>* choice);

// Appends the record of one non-empty rule line of the value.
using RuleLineParser = std::function<OSStatus(CFStringRef value, CFRange line, CFMutableArrayRef records)>;

// The spec pair of the attribute, then one record per non-empty line of its
// value, in line order. The out-parameters are written only on success.
OSStatus parseSpecPairAndRuleLines(const CKAVULCPPDAttribute& attribute, bool commaRequired,
                                   const RuleLineParser& parseLine, cf::Ref<CFStringRef>* keyword,
                                   cf::Ref<CFStringRef>* choice, cf::Ref<CFMutableArrayRef>* records);

// A new dictionary from parallel lists of keywords and choices (a later
// equal keyword replaces an earlier one).
cf::Ref<CFMutableDictionaryRef> dictionaryFromPairs(CFArrayRef keywords, CFArrayRef choices);

// The number of entries of a record list, and the entry at an index (none
// past the end).
std::uint32_t recordCount(CFArrayRef records);
CFTypeRef recordAtIndex(CFArrayRef records, std::uint32_t index);

}  // namespace rule_spec
