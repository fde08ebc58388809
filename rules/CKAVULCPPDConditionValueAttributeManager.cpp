// CKAVULCPPDConditionValueAttributeManager.cpp - condition values by option
// and in evaluation order.
#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDOptionOrder.hpp"

namespace {

// Finds condition rules by option keyword and lists them in evaluation order. Lookup uses the base
// class's index, while sorting works on a copy of the base class's list.
// SortConditionValueItemsByOrder compares the rules' own orders first and the places of their
// options second, both through this helper. The option list reaches it as the sort's untyped
// context pointer, so it has to be a CKAVULCPPDOptionOrder or null.
template <class T>
CFComparisonResult ascending(T a, T b) {
    if (a < b) return kCFCompareLessThan;
    if (b < a) return kCFCompareGreaterThan;
    return kCFCompareEqualTo;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDConditionValueAttributeManager)

CKAVULCPPDConditionValueAttributeManager::CKAVULCPPDConditionValueAttributeManager()
    : CKAVULCPPDAttributeManager(typeID()) {}

cf::Ref<CKAVULCPPDConditionValueAttributeManager*> CKAVULCPPDConditionValueAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNConditionValue);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDConditionValueAttributeManager>(
        source, name.get(), CKAVULCPPDAttribute::classOf<CKAVULCPPDConditionValueAttribute>());
}

CKAVULCPPDConditionValueAttribute* CKAVULCPPDConditionValueAttributeManager::conditionValueAttributeForKeyword(
    CFStringRef keyword) const {
    // The base class returns a general attribute; the cast gives none if it is not a condition
    // value.
    return cf::as<CKAVULCPPDConditionValueAttribute*>(ppdAttributeForKeyword(keyword));
}

// sortedPPDConditionValueAttributes - the sort is stable, so rules that
// compare as the same keep their load order.
cf::Ref<CFMutableArrayRef> CKAVULCPPDConditionValueAttributeManager::sortedPPDConditionValueAttributes(
    const CKAVULCPPDOptionOrder* optionOrder) const {
    // Sorting a copy leaves the manager's own list in load order. The capacity of 0 sets no limit
    // on its size.
    auto sorted = cf::adopt(CFArrayCreateMutableCopy(nullptr, 0, ppdAttributes()));
    // When no copy could be made, the caller gets an empty list instead of none.
    if (!sorted) sorted = cf::mutableArray();
    if (!sorted) return nullptr;
    // The sort takes a non-const context pointer, hence the cast; the comparator turns it back to
    // const and only reads from it.
    CFArraySortValues(sorted.get(), CFRangeMake(0, CFArrayGetCount(sorted.get())), SortConditionValueItemsByOrder,
                      const_cast<CKAVULCPPDOptionOrder*>(optionOrder));
    return sorted;
}

CFComparisonResult SortConditionValueItemsByOrder(const void* first, const void* second, void* context) {
    auto* a = cf::as<CKAVULCPPDConditionValueAttribute*>(first);
    auto* b = cf::as<CKAVULCPPDConditionValueAttribute*>(second);
    if (!a || !b) return kCFCompareEqualTo;
    const CFComparisonResult byOrder = ascending(a->order(), b->order());
    // The option list matters only for ties: orders 1 and 2 are settled here whatever the options
    // are. Without a context a tie stays a tie.
    if (byOrder != kCFCompareEqualTo || !context) return byOrder;
    const auto* optionOrder = static_cast<const CKAVULCPPDOptionOrder*>(context);
    double orderA = 0;
    double orderB = 0;
    // Both places must be known for a comparison. With equal rule orders, options at 2 and 7 put
    // the first rule ahead; if either option is not listed, the two count as equal.
    if (!optionOrder->orderOfOptionKeyword(a->keyword(), &orderA) ||
        !optionOrder->orderOfOptionKeyword(b->keyword(), &orderB))
        return kCFCompareEqualTo;
    return ascending(orderA, orderB);
}
