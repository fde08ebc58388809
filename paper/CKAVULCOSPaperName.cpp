// CKAVULCOSPaperName.cpp - OS paper names to paper size ids.
#include "paper/CKAVULCOSPaperName.hpp"

#include "resources/CKAVULCDataManagerWrapperBundle.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

namespace os_paper_name {
namespace {

// Turns an OS paper name into a paper size id by cutting it at its last dot and looking up the
// part before it. Both part functions use this search, so they agree on the cut: "A4.Rear.1" gives
// "A4.Rear" and "1". The table comes from the library's bundle through a loader that takes any
// preference table, and it has to be loaded before look-ups.
std::u16string_view::size_type lastDot(std::u16string_view name) noexcept { return name.rfind(u'.'); }
}  // namespace

cf::Ref<CFStringRef> sizePartOfName(CFStringRef osPaperName) {
    const std::u16string_view name = cf::view(osPaperName);
    const auto dot = lastDot(name);
    return cf::string(dot == std::u16string_view::npos ? name : name.substr(0, dot));
}

cf::Ref<CFStringRef> sourcePartOfName(CFStringRef osPaperName) {
    const std::u16string_view name = cf::view(osPaperName);
    const auto dot = lastDot(name);
    return cf::string(dot == std::u16string_view::npos ? std::u16string_view{} : name.substr(dot + 1));
}

OSStatus loadLibraryTable(CKAVULCPreference& table, const char* resourceName) {
    return statusBoundary([&] {
        auto bundle = cf::make<CKAVULCDataManagerWrapperBundle>();
        if (!bundle) raiseStatus(kParamErr);
        auto path = bundle->pathForResource(table_value::text(resourceName), table_value::text(kPlistType));
        if (!path) raiseStatus(kParamErr);
        raiseIfError(table.loadPreference(path.get()));
    });
}

}  // namespace os_paper_name

CF_DEFINE_TYPE_ID(CKAVULCOSPaperName)

OSStatus CKAVULCOSPaperName::loadOSPaperName() {
    return os_paper_name::loadLibraryTable(*this, os_paper_name::kOSPaperNameResource);
}

cf::Ref<CFStringRef> CKAVULCOSPaperName::paperSizeIDFromOSPaperName(CFStringRef osPaperName) const {
    return paperSizeIDFromOSPaperName(osPaperName, nullptr);
}

cf::Ref<CFStringRef> CKAVULCOSPaperName::paperSizeIDFromOSPaperName(CFStringRef osPaperName,
                                                                    CFArrayRef qarnSizeRange) const {
    CFTypeRef value = preferenceValueForKey(os_paper_name::sizePartOfName(osPaperName).get());
    auto candidates = cf::as<CFArrayRef>(value);
    // With no offered ids, or a value that is no list, only a string is accepted; a candidate list
    // without offered ids therefore gives none.
    if (!qarnSizeRange || !candidates) return cf::retain(cf::as<CFStringRef>(value));
    // There is no status boundary in this method, so the raise passes to the caller, which needs
    // one around the call.
    if (cf::count(candidates) == 0) raiseStatus(kParamErr);
    // The table's order decides, not the offered one: candidates "3", "7", "9" with "9" and "7"
    // offered give "7".
    for (CFTypeRef candidate : cf::items(candidates)) {
        auto id = cf::as<CFStringRef>(candidate);
        if (id && cf::containsString(qarnSizeRange, id)) return cf::retain(id);
    }
    return {};
}
