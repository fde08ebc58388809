// CKAVULCUpdatePassState.cpp - the state walked in one fixed order, each
// count before its entries, so that two walks line up item by item; the
// remembered copy holds the entries themselves, the live walk compares
// against it without building anything.
#include "engine/CKAVULCUpdatePassState.hpp"

#include "engine/CKAVULCDataRange.hpp"
#include "resources/CKAVULCGlobalSetting.hpp"
#include "resources/CKAVULCPaperSizeStandardization.hpp"

#include <bit>

namespace {

// Walks the state into the visitor, which answers false to stop the walk;
// the answer is whether the walk ran to its end.
template <class Visitor>
bool walk(const CKAVULCUpdatePassStateSources& s, Visitor& visit) {
    auto list = [&](CFArrayRef items) {
        if (!visit.number(static_cast<std::uint64_t>(cf::count(items)))) return false;
        for (CFTypeRef item : cf::items(items))
            if (!visit.object(item)) return false;
        return true;
    };
    auto dictionary = [&](CFDictionaryRef entries) {
        if (!visit.number(static_cast<std::uint64_t>(cf::count(entries)))) return false;
        for (auto [key, value] : cf::entries(entries))
            if (!visit.object(key) || !visit.object(value)) return false;
        return true;
    };
    auto rect = [&](const PMRect& r) {
        for (double side : {r.top, r.left, r.bottom, r.right})
            if (!visit.number(std::bit_cast<std::uint64_t>(side))) return false;
        return true;
    };
    auto paper = [&](const CKAVULCPaperSizeStandardization* size) {
        if (!visit.number(size != nullptr)) return false;
        return !size || (rect(size->standardizedPaperRect()) && rect(size->standardizedPageRect()));
    };

    // The current values first: a run that still moves differs there.
    if (!dictionary(s.values)) return false;
    if (!visit.number(static_cast<std::uint64_t>(cf::count(s.ranges)))) return false;
    for (auto [key, value] : cf::entries(s.ranges)) {
        const auto* range = cf::as<CKAVULCDataRange*>(value);
        if (!visit.object(key) || !visit.number(range != nullptr)) return false;
        if (range && !(list(range->allDataRange()) && list(range->dataRange()))) return false;
    }
    if (!dictionary(s.previousValues) || !list(s.presetKeywords)) return false;
    CFArrayRef globalOptions = s.globalSetting ? s.globalSetting->globalSettingOptions() : nullptr;
    CFDictionaryRef globalChoices = s.globalSetting ? s.globalSetting->globalSettingData() : nullptr;
    if (!visit.number(static_cast<std::uint64_t>(cf::count(globalOptions)))) return false;
    for (CFTypeRef option : cf::items(globalOptions)) {
        CFTypeRef choice = globalChoices && option ? CFDictionaryGetValue(globalChoices, option) : nullptr;
        if (!visit.object(option) || !visit.object(choice)) return false;
    }
    return visit.object(s.inputSlot) && visit.object(s.duplex) && visit.object(s.inkSet) &&
           visit.number(s.isUpdatedZoomPercentage) && visit.number(s.isUpdateOutputPaperSizeOnSetPaperSize) &&
           paper(s.paper) && paper(s.outputPaper) && visit.object(s.customPaperInfos);
}

// A copy that later edits of the live object leave alone: an immutable
// string is its own copy.
cf::Ref<CFTypeRef> frozenCopy(CFTypeRef object) {
    if (!object) return nullptr;
    if (CFGetTypeID(object) == CFStringGetTypeID()) {
        return cf::adopt<CFTypeRef>(CFStringCreateCopy(nullptr, static_cast<CFStringRef>(object)));
    }
    // A copy that fails stays none and so never equals a live object.
    return cf::adopt<CFTypeRef>(CFPropertyListCreateDeepCopy(nullptr, object, kCFPropertyListImmutable));
}

bool sameObject(CFTypeRef live, CFTypeRef remembered) {
    return live == remembered || (live && remembered && CFEqual(live, remembered));
}

}  // namespace

void CKAVULCUpdatePassState::remember(const CKAVULCUpdatePassStateSources& sources) {
    struct Recorder {
        std::vector<Item>& items;
        bool object(CFTypeRef o) {
            items.push_back({false, frozenCopy(o), 0});
            return true;
        }
        bool number(std::uint64_t n) {
            items.push_back({true, nullptr, n});
            return true;
        }
    };
    mItems.clear();
    Recorder recorder{mItems};
    walk(sources, recorder);
    mHasState = true;
}

bool CKAVULCUpdatePassState::isRemembered(const CKAVULCUpdatePassStateSources& sources) const {
    if (!mHasState) return false;
    struct Comparer {
        const std::vector<Item>& items;
        std::size_t next = 0;
        bool object(CFTypeRef o) {
            if (next == items.size() || items[next].isNumber) return false;
            return sameObject(o, items[next++].object.get());
        }
        bool number(std::uint64_t n) {
            if (next == items.size() || !items[next].isNumber || items[next].number != n) return false;
            ++next;
            return true;
        }
    };
    Comparer comparer{mItems};
    return walk(sources, comparer) && comparer.next == mItems.size();
}
