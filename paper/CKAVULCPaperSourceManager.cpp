// CKAVULCPaperSourceManager.cpp - loading the paper source tables, the
// look-ups through them, and the edits of paper source ranges and lists.
#include "paper/CKAVULCPaperSourceManager.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"

#include <algorithm>
#include <vector>

using namespace paper_source_info;

namespace {

// Compares instead of subtracting, since a difference such as -2147483648 - 1 would overflow a
// 32-bit integer.
int compareValues(std::int32_t a, std::int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

using Comparator = int (*)(CFStringRef, CFStringRef, void*);

// A new list of the sources in the comparator's ascending order; equal
// sources keep their order, which a later sort by another key relies on.
cf::Ref<CFArrayRef> stableSorted(CFArrayRef paperSources, Comparator compare, const void* manager) {
    // Holds bare pointers without retaining them; the caller's list keeps the sources alive until
    // they are appended to the new one.
    std::vector<CFTypeRef> items;
    items.reserve(static_cast<std::size_t>(cf::count(paperSources)));
    for (CFTypeRef item : cf::items(paperSources)) items.push_back(item);
    // The comparators take an untyped, non-const context, so const is cast away here; both of them
    // cast it back to a const manager and just read from it.
    void* context = const_cast<void*>(manager);
    std::stable_sort(items.begin(), items.end(), [&](CFTypeRef a, CFTypeRef b) {
        // The three-way result becomes the "comes before" test that std::stable_sort needs; equal
        // sources must give false in both directions. With priorities A 2, B 1, C 2 the result is
        // B, A, C.
        return compare(cf::as<CFStringRef>(a), cf::as<CFStringRef>(b), context) < 0;
    });
    auto sorted = cf::mutableArray();
    if (!sorted) return nullptr;
    for (CFTypeRef item : items) CFArrayAppendValue(sorted.get(), item);
    return sorted;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPaperSourceManager)

CKAVULCPaperSourceManager::CKAVULCPaperSourceManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPaperSourceManager::~CKAVULCPaperSourceManager() { cleanUpClass(); }

void CKAVULCPaperSourceManager::initializeClass() noexcept {
    mPaperSourceInfoP = nullptr;
    mPaperPathInfoP = nullptr;
    mBorderlessPaperSourcesP = nullptr;
}

void CKAVULCPaperSourceManager::cleanUpClass() noexcept {
    mPaperSourceInfoP = nullptr;
    mPaperPathInfoP = nullptr;
    mBorderlessPaperSourcesP = nullptr;
}

cf::Ref<CKAVULCPaperSourceManager*> CKAVULCPaperSourceManager::init() { return cf::make<CKAVULCPaperSourceManager>(); }

// Each table is stored after its own load succeeds. If the path table fails, the new source table
// is already in place while mPaperPathInfoP keeps its former value, so a failed status does not
// mean that nothing changed.
OSStatus CKAVULCPaperSourceManager::setupData(CFStringRef bundleName, CFStringRef driverBasePath) {
    return statusBoundary([&] {
        auto sourceInfo = cf::make<CKAVULCPaperSourceInfo>();
        if (!sourceInfo) raiseStatus(kParamErr);
        raiseIfError(sourceInfo->loadPaperSourceInfo());
        mPaperSourceInfoP = std::move(sourceInfo);

        auto pathInfo = cf::make<CKAVULCPaperPathInfo>();
        if (!pathInfo) raiseStatus(kParamErr);
        raiseIfError(pathInfo->loadPaperPathInfo(bundleName, driverBasePath));
        mPaperPathInfoP = std::move(pathInfo);
    });
}

// ---- look-ups

std::int32_t CKAVULCPaperSourceManager::paperType(CFStringRef paperSource, CFStringRef feedSource) const noexcept {
    const std::int32_t sourceType = paperType(paperSource);
    // The source's own type wins. Just an open source (0) takes its type from the feed source, so
    // a roll source (2) stays a roll whatever feed source is passed.
    if (sourceType != kPaperTypeOpen) return sourceType;
    // Without a feed source or a loaded path table there is nothing to settle the type, and it
    // stays open.
    if (!feedSource || !mPaperPathInfoP) return kPaperTypeOpen;
    return mPaperPathInfoP->paperType(feedSource);
}

// ---- borderless substitutes

CFStringRef CKAVULCPaperSourceManager::borderlessPrintingPaperSource(
    CFStringRef paperSource, const CKAVULCPaperSourceDataRange* paperSources) const noexcept {
    if (!paperSources) return nullptr;
    for (CFTypeRef item : cf::items(borderlessPrintingPaperSources(paperSource))) {
        auto substitute = cf::as<CFStringRef>(item);
        // The first match wins, so the table's order decides. The test is against the choices that
        // may be offered, so a substitute that is not selectable at the moment can still be
        // returned.
        if (substitute && paperSources->isAvailableDataValue(substitute)) return substitute;
    }
    return nullptr;
}

CFArrayRef CKAVULCPaperSourceManager::borderlessPrintingPaperSourcesWithDataRange(
    const CKAVULCPaperSourceDataRange* paperSources) {
    // The list is built once and then returned to later calls whatever range they pass;
    // initializeClass and cleanUpClass drop it. The manager owns it, so the caller gets a borrowed
    // pointer.
    if (mBorderlessPaperSourcesP) return mBorderlessPaperSourcesP.get();
    auto substitutes = cf::mutableArray();
    if (!substitutes) return nullptr;
    for (CFTypeRef item : cf::items(paperSources ? paperSources->allDataRange() : nullptr)) {
        CFStringRef substitute = borderlessPrintingPaperSource(cf::as<CFStringRef>(item), paperSources);
        // Several sources may share one substitute, which is listed once, at the place where it
        // first turned up.
        if (substitute && !cf::containsString(substitutes.get(), substitute)) {
            CFArrayAppendValue(substitutes.get(), substitute);
        }
    }
    mBorderlessPaperSourcesP = std::move(substitutes);
    return mBorderlessPaperSourcesP.get();
}

// ---- range filters and the priority move

template <class Test>
OSStatus CKAVULCPaperSourceManager::removePaperSourceDataRanges(CKAVULCPaperSourceDataRange* paperSources,
                                                               Test meets) const {
    if (!paperSources) return kNoErr;
    // The loop walks the offered choices while removal edits the selectable ones. These are
    // separate lists, so count and the indexes stay valid; walking dataRange() instead would skip
    // items as it shrinks.
    CFArrayRef offered = paperSources->allDataRange();
    const CFIndex count = cf::count(offered);
    for (CFIndex i = 0; i < count; ++i) {
        auto source = cf::as<CFStringRef>(CFArrayGetValueAtIndex(offered, i));
        if (!source || !meets(borderType(source), expansionType(source))) continue;
        const OSStatus status = paperSources->removeDataRangeValue(source);
        // Stops at the first failure; sources removed before it stay removed.
        if (status != kNoErr) return status;
    }
    return kNoErr;
}

OSStatus CKAVULCPaperSourceManager::removeBorderlessRetainPaperSourceDataRanges(
    CKAVULCPaperSourceDataRange* paperSources) const {
    // Needs both attributes: border type 2 with expansion type 1. A bordered source with expansion
    // type 1 stays.
    return removePaperSourceDataRanges(paperSources, [](std::int32_t border, std::int32_t expansion) {
        return expansion == kExpansionTypeRetainSize && border == kBorderTypeBorderless;
    });
}

OSStatus CKAVULCPaperSourceManager::removeBorderlessAutoExpandPaperSourceDataRanges(
    CKAVULCPaperSourceDataRange* paperSources) const {
    return removePaperSourceDataRanges(paperSources, [](std::int32_t border, std::int32_t expansion) {
        return expansion == kExpansionTypeAutoExpand && border == kBorderTypeBorderless;
    });
}

OSStatus CKAVULCPaperSourceManager::removeBorderlessPaperSourceDataRanges(
    CKAVULCPaperSourceDataRange* paperSources) const {
    // Ignores the expansion type, so it covers what the two filters above remove and also
    // borderless sources with no expansion type.
    return removePaperSourceDataRanges(
        paperSources, [](std::int32_t border, std::int32_t) { return border == kBorderTypeBorderless; });
}

OSStatus CKAVULCPaperSourceManager::removeBordersAndAutoExpandPaperSourceDataRanges(
    CKAVULCPaperSourceDataRange* paperSources) const {
    // Either condition is enough here, unlike the filters above. Border and expansion types (1, 0)
    // and (2, 2) are removed, while borderless retain-size (2, 1) stays, as does a source with
    // neither attribute (0, 0).
    return removePaperSourceDataRanges(paperSources, [](std::int32_t border, std::int32_t expansion) {
        return border == kBorderTypeBordered || expansion == kExpansionTypeAutoExpand;
    });
}

OSStatus CKAVULCPaperSourceManager::sortPaperSourceDataRangesWithCustomPriority(
    CKAVULCPaperSourceDataRange* paperSources) const {
    if (!paperSources) return kNoErr;
    // Priority 1 in front, each group in offered order; the unranked
    // sources follow in their order.
    std::vector<std::vector<CFStringRef>> groups(kLowestPaperSourcePriority - kHighestPaperSourcePriority + 1);
    for (CFTypeRef item : cf::items(paperSources->allDataRange())) {
        auto source = cf::as<CFStringRef>(item);
        // An item that is not a string gets priority 0, which the range test below rejects, so no
        // null reaches a group.
        const std::int32_t priority = source ? paperSourcePriority(source) : 0;
        // Priorities 1 to 6 map to groups 0 to 5; the test also guards the index, since 0 or 7
        // would fall outside the vector.
        if (priority >= kHighestPaperSourcePriority && priority <= kLowestPaperSourcePriority)
            groups[priority - kHighestPaperSourcePriority].push_back(source);
    }
    auto order = cf::mutableArray();
    if (!order) return kParamErr;
    for (const auto& group : groups)
        for (CFStringRef source : group) CFArrayAppendValue(order.get(), source);
    // With offered A 3, B 0, C 1, D 3 the order is C, A, D, and B ends up behind them. The range
    // moves just the ones that are selectable, so offered but unselectable sources in the list do
    // no harm.
    return paperSources->shiftDataRangeValuesToTopIndex(order.get());
}

// ---- sorted lists

cf::Ref<CFArrayRef> CKAVULCPaperSourceManager::sortPaperSourcesWithCustomPriority(CFArrayRef paperSources) const {
    // Sorts by the plain number, so a source with priority 0 comes first here, whereas the range
    // version above leaves it behind the ranked ones.
    return stableSorted(paperSources, SortPaperSourcesByCustomPriority, this);
}

cf::Ref<CFArrayRef> CKAVULCPaperSourceManager::sortPaperSourcesWithExpansionType(CFArrayRef paperSources) const {
    // Gives expansion type 0, then 1 (retain size), then 2 (auto expand). Run after the priority
    // sort, it keeps the priority order inside each of these groups.
    return stableSorted(paperSources, SortPaperSourcesByExpansionType, this);
}

int SortPaperSourcesByCustomPriority(CFStringRef first, CFStringRef second, void* context) {
    const auto* manager = static_cast<const CKAVULCPaperSourceManager*>(context);
    // Without a manager no attribute can be read, so all sources count as equal and a stable sort
    // leaves the list as it was.
    if (!manager) return 0;
    return compareValues(manager->paperSourcePriority(first), manager->paperSourcePriority(second));
}

int SortPaperSourcesByExpansionType(CFStringRef first, CFStringRef second, void* context) {
    const auto* manager = static_cast<const CKAVULCPaperSourceManager*>(context);
    if (!manager) return 0;
    return compareValues(manager->expansionType(first), manager->expansionType(second));
}
