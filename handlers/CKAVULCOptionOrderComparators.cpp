// CKAVULCOptionOrderComparators.cpp - keywords by the order of their options.
#include "handlers/CKAVULCOptionOrderComparators.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "interface/CKAVULCDataManagerMessageHandler.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

#include <CoreFoundation/CFRef.hpp>

namespace {

// The order value of the keyword's merged option, 0.0 without one.
double orderValue(const CKAVULCPPDOptionManager* options, const void* item) {
    // A null item, a null option manager and a keyword without an option all end in 0.0, so such
    // items sort together with options whose order is 0.
    CFStringRef keyword = cf::as<CFStringRef>(item);
    const CKAVULCPPDOption* option = options && keyword ? options->ppdOptionForKeyword(keyword) : nullptr;
    return option ? option->order() : 0.0;
}

}  // namespace

CFComparisonResult SortItemsByPPDOptionOrder(const void* item1, const void* item2, void* context) {
    // The context arrives untyped and is cast without a check, so the sort must be given a pointer
    // to the handler base class.
    const auto* handler = static_cast<const CKAVULCDataManagerMessageHandler*>(context);
    const CKAVULCDataManager* dataManager = handler ? handler->dataManager() : nullptr;
    if (!dataManager) return kCFCompareEqualTo;
    const CKAVULCPPDOptionManager* options = dataManager->ppdOptionManager();
    const double order1 = orderValue(options, item1);
    const double order2 = orderValue(options, item2);
    // A NaN compares neither less nor greater: equal.
    if (order1 < order2) return kCFCompareLessThan;
    if (order1 > order2) return kCFCompareGreaterThan;
    return kCFCompareEqualTo;
}

CFComparisonResult SortItemsByPPDOptionReverseOrder(const void* item1, const void* item2, void* context) {
    // The comparison constants are -1, 0 and 1, so negating swaps less and greater and keeps
    // equal: orders 10 and 20 give -1 above and 1 here, which puts 20 first.
    return -SortItemsByPPDOptionOrder(item1, item2, context);
}
