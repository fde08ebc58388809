// CKAVULCPPDExtendItemInfoSpec.hpp - the spec of an option keyword and a
// choice ("QARN_Medi,Photo") that the extend-item, hierarchical-menu and
// dynamic-localize kinds share, split with the attribute's own piece search.
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

namespace rule_spec {

// Splits the spec at its one comma; a second comma fails with -50. Without a
// comma: -50 when the comma is required, else the keyword is the whole spec
// and the choice is left none.
OSStatus separateSpecPair(const CKAVULCPPDAttribute& attribute, CFStringRef spec, bool commaRequired,
                          cf::Ref<CFStringRef>* keyword, cf::Ref<CFStringRef>* choice);

}  // namespace rule_spec
