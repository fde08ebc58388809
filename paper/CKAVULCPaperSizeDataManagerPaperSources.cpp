// CKAVULCPaperSizeDataManagerPaperSources.cpp - the paper sources recommended
// for a custom paper: six rules in a fixed order, the first that finds any
// source decides.
#include "paper/CKAVULCPaperSizeDataManager.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <functional>
#include <unordered_set>
#include <string>

namespace {

using table_value::text;
namespace bits = paper_size_type;

// Chooses the paper sources for a custom paper by matching the bits of availablePaperSizeType
// against the static attributes of the candidate sources. preferredPaperSources hands the mask,
// one candidate list and one initially empty result list to the rules; a rule whose bits are
// absent adds nothing, and the next runs only while the list is empty. The rules filter through
// appendPassing, which reads the attributes from the data manager. sortedPaperSources then orders
// what was found, and defaultPaperSource takes the first entry. Rules report a failure as a
// status, and one failure voids the whole answer.
constexpr std::int32_t kMarginType4Side = 1;
constexpr std::int32_t kMarginTypeNoTopBottom = 2;
constexpr std::int32_t kMarginTypeNoLeftRight = 3;
constexpr std::int32_t kMarginTypeNoMargin = 4;
constexpr std::int32_t kLargeFormatPrinter = 2;
constexpr std::int32_t kCutSheet = 1;
// The shifts must land on the width bits that setAvailablePaperSizeTypePaperWidthInfo sets, since
// paperSourceWidthBit's result is tested against the same mask.
constexpr std::int64_t kWidthBitBaseShift = 2;
constexpr std::int64_t kLargeFormatShift = 4;
constexpr std::int64_t kHighestShift = 63;

bool meetsClass(const CKAVULCPaperSourceAttributes& a, std::int32_t k) {
    // A source can serve two classes through its two attributes. A missing attribute reads as 0,
    // which is no class.
    return a.bottomMarginType == k || a.bottomMarginTypeAppend == k;
}

// Whether the paper meets bottom-margin class k (1 to 5).
bool isClassMet(std::uint64_t type, std::int32_t k) {
    return k >= bits::kLowestBottomMarginClass && k <= bits::kHighestBottomMarginClass &&
           (type & bits::bottomMarginClassBit(k)) != 0;
}

// Tries the classes from the highest down, the next only while the list
// is still empty.
template <class ForClass>
OSStatus eachBottomMarginClassWhileEmpty(CFMutableArrayRef preferredSources, ForClass forClass) {
    // For a paper with classes 1 to 4 set, class 5 adds nothing, and if class 4 finds a source the
    // loop ends, so sources fit only for class 3 are not mixed in.
    for (std::int32_t k = bits::kHighestBottomMarginClass;
         k >= bits::kLowestBottomMarginClass && cf::count(preferredSources) == 0; --k) {
        if (const OSStatus status = forClass(k); status != kNoErr) return status;
    }
    return kNoErr;
}

}  // namespace

CKAVULCPaperSourceAttributes CKAVULCPaperSizeDataManager::sourceAttributes(CFStringRef paperSource) const {
    auto attributes = mDataManagerP ? mDataManagerP->paperSourceAttributes(paperSource) : std::nullopt;
    // Raises instead of passing default zeros, so a visited candidate without attributes ends the
    // search with no answer.
    if (!attributes) raiseStatus(kParamErr);
    return *attributes;
}

// Maps a source to the mask bit for its kind and expansion method. Paper type 1 with expansion
// type 1 gives shift 2 + 1 + 2 = 5; on a large-format printer, with the large-format term on, it
// gives 9. Widening to 64 bits keeps the sum from overflowing.
std::uint64_t CKAVULCPaperSizeDataManager::paperSourceWidthBit(const CKAVULCPaperSourceAttributes& attributes,
                                                               bool largeFormatTerm) {
    std::int64_t shift = kWidthBitBaseShift + attributes.expansionType + 2 * std::int64_t{attributes.paperType};
    if (largeFormatTerm && attributes.printerType == kLargeFormatPrinter && attributes.paperType == kCutSheet) {
        shift += kLargeFormatShift;
    }
    // Shifting by a negative count or by 64 and more is undefined; the 0 returned here matches no
    // mask.
    if (shift < 0 || shift > kHighestShift) return 0;
    return std::uint64_t{1} << shift;
}

// Returns null for a named size or on failure. An empty array is a different answer: no rule found
// a source, or none of those found is offered.
cf::Ref<CFArrayRef> CKAVULCPaperSizeDataManager::preferredPaperSources() {
    cf::Ref<CFArrayRef> answer;
    const OSStatus status = statusBoundary([&] {
        const std::uint64_t type = availablePaperSizeType();
        if (type & bits::kNamedSize) raiseStatus(kParamErr);
        auto preferred = cf::mutableArray();
        if (!preferred || !mDataManagerP) raiseStatus(kParamErr);
        cf::Ref<CFArrayRef> candidates;
        raiseIfError(mDataManagerP->dataSpecRangeForKey(text(option_keywords::kQARN_PSrc),
                                                        text(option_keywords::kPageSize),
                                                        text(option_keywords::kCustom), &candidates));
        CFMutableArrayRef list = preferred.get();
        auto stillEmpty = [&] { return cf::count(list) == 0; };
        raiseIfError(addPreferredPaperSourcesRetainSizeWhenExceededMaximumSize(type, candidates.get(), list));
        if (stillEmpty()) raiseIfError(addPreferredPaperSourcesNoMargin4Side(type, candidates.get(), list));
        if (stillEmpty()) raiseIfError(addPreferredPaperSourcesNoMarginTopBotom(type, candidates.get(), list));
        if (stillEmpty()) raiseIfError(addPreferredPaperSourcesNoMarginLeftRight(type, candidates.get(), list));
        if (stillEmpty()) raiseIfError(addPreferredPaperSourcesMargin4Side(type, candidates.get(), list));
        // Sources without top and bottom margins are the last resort for
        // every custom paper.
        if (stillEmpty()) {
            // The extra bit only opens the rule's own check for this call and leaves type as it
            // is.
            raiseIfError(addPreferredPaperSourcesNoMarginTopBotom(type | bits::kNoMarginTopOrBottom, candidates.get(), list));
        }
        answer = sortedPaperSources(list);
        if (!answer) raiseStatus(kParamErr);
    });
    return status == kNoErr ? answer : nullptr;
}

cf::Ref<CFStringRef> CKAVULCPaperSizeDataManager::defaultPaperSource() {
    auto empty = cf::string(std::u16string_view{});
    if (availablePaperSizeType() & bits::kNamedSize) return empty;
    auto sources = preferredPaperSources();
    auto first = cf::at<CFStringRef>(sources.get(), 0);
    return first ? cf::retain(first) : empty;
}

// Keeps only sources that are offered at the moment, drops duplicates and takes the offered order
// as the starting order. With A, B, A, C offered and C, A found, the list before sorting is A, C.
cf::Ref<CFArrayRef> CKAVULCPaperSizeDataManager::sortedPaperSources(CFArrayRef paperSources) const {
    if (!mDataManagerP) return nullptr;
    auto offered = mDataManagerP->allDataRangeForKeyword(text(option_keywords::kQARN_PSrc));
    auto kept = cf::mutableArray();
    if (!kept) return nullptr;
    // Sets, so that the walk costs the sources once and not times the list.
    std::unordered_set<std::u16string> listed;
    for (CFTypeRef item : cf::items(paperSources))
        if (auto source = cf::as<CFStringRef>(item)) listed.insert(cf::u16(source));
    std::unordered_set<std::u16string> seen;
    for (CFTypeRef item : cf::items(offered.get())) {
        auto source = cf::as<CFStringRef>(item);
        if (!source) continue;
        std::u16string key = cf::u16(source);
        if (listed.contains(key) && seen.insert(std::move(key)).second) CFArrayAppendValue(kept.get(), source);
    }
    auto byPriority = mDataManagerP->sortPaperSourcesWithCustomPriority(kept.get());
    if (!byPriority) return nullptr;
    // Both sorts are stable, so the later one leads: expansion type decides, and priority only
    // orders sources of equal expansion type.
    return mDataManagerP->sortPaperSourcesWithExpansionType(byPriority.get());
}

OSStatus CKAVULCPaperSizeDataManager::addPreferredPaperSourcesRetainSizeWhenExceededMaximumSize(
    std::uint64_t type, CFArrayRef paperSources, CFMutableArrayRef preferredSources) {
    return statusBoundary([&] {
        constexpr std::uint64_t kRetainBits = bits::kCutRetainSize | bits::kRollRetainSize | bits::kLFPCut4MarginRetainSize;
        // Needs both a retain bit and the level-5 rule, as a width that fits the available widths
        // sets the same bits.
        if (!(type & kRetainBits) || !isPaperWidthExceededMaxSizeWhenKWMQRLv5()) return;
        // Passes sources with the low bit of the expansion type set, such as 1 and 3, whatever
        // their margin type.
        appendPassing(paperSources, preferredSources,
                      [&](const CKAVULCPaperSourceAttributes& a) { return (a.expansionType & 1) != 0; });
    });
}

OSStatus CKAVULCPaperSizeDataManager::addPreferredPaperSourcesNoMargin4Side(std::uint64_t type, CFArrayRef paperSources,
                                                                           CFMutableArrayRef preferredSources) {
    return statusBoundary([&] {
        if (!(type & bits::kNoMargin4Side)) return;
        appendPassing(paperSources, preferredSources, [&](const CKAVULCPaperSourceAttributes& a) {
            // The width bit must be among those the paper earned, so a borderless source is left
            // out when the paper's width does not suit it. The large-format term applies in this
            // rule and is off in the left-right one.
            return a.marginType == kMarginTypeNoMargin && (paperSourceWidthBit(a, true) & type) != 0;
        });
    });
}

OSStatus CKAVULCPaperSizeDataManager::addPreferredPaperSourcesNoMarginTopBotom(std::uint64_t type,
                                                                              CFArrayRef paperSources,
                                                                              CFMutableArrayRef preferredSources) {
    return statusBoundary([&] {
        if (!(type & bits::kNoMarginTopOrBottom)) return;
        // No width bit is asked for, which lets this rule serve as the last resort as well.
        appendPassing(paperSources, preferredSources,
                      [&](const CKAVULCPaperSourceAttributes& a) { return a.marginType == kMarginTypeNoTopBottom; });
    });
}

OSStatus CKAVULCPaperSizeDataManager::addPreferredPaperSourcesNoMarginLeftRight(std::uint64_t type,
                                                                               CFArrayRef paperSources,
                                                                               CFMutableArrayRef preferredSources) {
    if (!(type & bits::kNoMarginLeftRight)) return kNoErr;
    return eachBottomMarginClassWhileEmpty(preferredSources, [&](std::int32_t k) {
        return addPreferredPaperSourcesNoMarginLeftRight(type, k, paperSources, preferredSources);
    });
}

OSStatus CKAVULCPaperSizeDataManager::addPreferredPaperSourcesNoMarginLeftRight(std::uint64_t type,
                                                                               std::int32_t bottomMarginType,
                                                                               CFArrayRef paperSources,
                                                                               CFMutableArrayRef preferredSources) {
    return statusBoundary([&] {
        // An unmet class is no error, so the caller's loop moves on to the next lower one.
        if (!isClassMet(type, bottomMarginType)) return;
        appendPassing(paperSources, preferredSources, [&](const CKAVULCPaperSourceAttributes& a) {
            return a.marginType == kMarginTypeNoLeftRight && (paperSourceWidthBit(a, false) & type) != 0 &&
                   meetsClass(a, bottomMarginType);
        });
    });
}

OSStatus CKAVULCPaperSizeDataManager::addPreferredPaperSourcesMargin4Side(std::uint64_t type, CFArrayRef paperSources,
                                                                         CFMutableArrayRef preferredSources) {
    if (!(type & bits::kCustomPaper)) return kNoErr;
    return eachBottomMarginClassWhileEmpty(preferredSources, [&](std::int32_t k) {
        return addPreferredPaperSourcesMargin4Side(type, k, paperSources, preferredSources);
    });
}

OSStatus CKAVULCPaperSizeDataManager::addPreferredPaperSourcesMargin4Side(std::uint64_t type,
                                                                         std::int32_t bottomMarginType,
                                                                         CFArrayRef paperSources,
                                                                         CFMutableArrayRef preferredSources) {
    return statusBoundary([&] {
        if (!isClassMet(type, bottomMarginType)) return;
        // Margin type and class decide here; the width is not looked at.
        appendPassing(paperSources, preferredSources, [&](const CKAVULCPaperSourceAttributes& a) {
            return a.marginType == kMarginType4Side && meetsClass(a, bottomMarginType);
        });
    });
}

void CKAVULCPaperSizeDataManager::appendPassing(CFArrayRef paperSources, CFMutableArrayRef preferredSources,
                                                const std::function<bool(const CKAVULCPaperSourceAttributes&)>& passes) const {
    // Sources are appended in candidate order. A raise partway leaves the earlier ones in the
    // list, and preferredPaperSources then gives up the whole list.
    for (CFTypeRef item : cf::items(paperSources)) {
        auto source = cf::as<CFStringRef>(item);
        if (source && passes(sourceAttributes(source))) CFArrayAppendValue(preferredSources, source);
    }
}
