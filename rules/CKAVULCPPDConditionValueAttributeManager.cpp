// CKAVULCPPDConditionValueAttributeManager.cpp - condition values by option
// and in evaluation order.
#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"

#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "rules/CKAVULCAttributeNames.hpp"

namespace {

template <class T>
CFComparisonResult ascending(T a, T b) {
    if (a < b) return kCFCompareLessThan;
    if (b < a) return kCFCompareGreaterThan;
    return kCFCompareEqualTo;
}

}  // namespace

CFTypeID CKAVULCPPDConditionValueAttributeManager::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPPDConditionValueAttributeManager");
    return id;
}

CKAVULCPPDConditionValueAttributeManager::CKAVULCPPDConditionValueAttributeManager()
    : CKAVULCPPDAttributeManager(typeID()) {}

cf::Ref<CKAVULCPPDConditionValueAttributeManager*> CKAVULCPPDConditionValueAttributeManager::initWithPPDFileType(
    CKAVULCAttributeDataType* source) {
    auto name = cf::string(attribute_names::kQARNConditionValue);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDConditionValueAttributeManager>(
        source, name.get(), CKAVULCPPDAttribute::classOf<CKAVULCPPDConditionValueAttribute>());
}

CKAVULCPPDConditionValueAttribute* CKAVULCPPDConditionValueAttributeManager::conditionValueAttributeForKeyword(
    CFStringRef keyword) const {
    return cf::as<CKAVULCPPDConditionValueAttribute*>(ppdAttributeForKeyword(keyword));
}

// sortedPPDConditionValueAttributes - the sort is stable, so rules that
// compare as the same keep their load order.
cf::Ref<CFMutableArrayRef> CKAVULCPPDConditionValueAttributeManager::sortedPPDConditionValueAttributes(
    CKAVULCPPDOptionManager* optionManager) const {
    auto sorted = cf::adopt(CFArrayCreateMutableCopy(nullptr, 0, ppdAttributes()));
    if (!sorted) sorted = cf::mutableArray();
    if (!sorted) return nullptr;
    CFArraySortValues(sorted.get(), CFRangeMake(0, CFArrayGetCount(sorted.get())), SortConditionValueItemsByOrder,
                      optionManager);
    return sorted;
}

CFComparisonResult SortConditionValueItemsByOrder(const void* first, const void* second, void* context) {
    auto* a = cf::as<CKAVULCPPDConditionValueAttribute*>(first);
    auto* b = cf::as<CKAVULCPPDConditionValueAttribute*>(second);
    if (!a || !b) return kCFCompareEqualTo;
    const CFComparisonResult byOrder = ascending(a->order(), b->order());
    if (byOrder != kCFCompareEqualTo || !context) return byOrder;
    auto* optionManager = static_cast<CKAVULCPPDOptionManager*>(context);
    CKAVULCPPDOption* optionA = optionManager->ppdOptionForKeyword(a->keyword());
    CKAVULCPPDOption* optionB = optionManager->ppdOptionForKeyword(b->keyword());
    if (!optionA || !optionB) return kCFCompareEqualTo;
    return ascending(optionA->order(), optionB->order());
}
