// CKAVULCPPDConditionValueAttributeManager.hpp - the "QARNConditionValue"
// rules of one source: one per option keyword in the index, all of them in
// evaluation order on request.
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDConditionValueAttribute.hpp"

class CKAVULCPPDOptionOrder;

class CKAVULCPPDConditionValueAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();

    CKAVULCPPDConditionValueAttributeManager();

    static cf::Ref<CKAVULCPPDConditionValueAttributeManager*> initWithPPDFileType(CKAVULCPPDAttributeSource* source);

    // The last loaded rule of the keyword, or none.
    CKAVULCPPDConditionValueAttribute* conditionValueAttributeForKeyword(CFStringRef keyword) const;
    // A new list of every loaded rule, sorted by SortConditionValueItemsByOrder
    // with the option list (may be none) as context.
    cf::Ref<CFMutableArrayRef> sortedPPDConditionValueAttributes(const CKAVULCPPDOptionOrder* optionOrder) const;
};

// Ascending by the rules' order; equal orders by the order of their options
// in the option list given as context (a CKAVULCPPDOptionOrder*); a missing context or option makes
// the two the same.
CFComparisonResult SortConditionValueItemsByOrder(const void* first, const void* second, void* context);
