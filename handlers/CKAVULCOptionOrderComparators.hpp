// CKAVULCOptionOrderComparators.hpp - the two comparators that sort option
// keywords (internal form) by the order value of their options, with the
// signature of the array sort: the context is the handler that sorts.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

// Ascending order value; a keyword without an option counts as 0.0, and
// without a data manager every pair compares equal.
CFComparisonResult SortItemsByPPDOptionOrder(const void* item1, const void* item2, void* context);
// Descending: the negated result of SortItemsByPPDOptionOrder.
CFComparisonResult SortItemsByPPDOptionReverseOrder(const void* item1, const void* item2, void* context);
