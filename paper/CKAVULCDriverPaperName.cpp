// CKAVULCDriverPaperName.cpp - splitting and joining the driver's paper names.
#include "paper/CKAVULCDriverPaperName.hpp"

#include <string>
#include <string_view>

namespace driver_paper_name {

// Splits and joins driver paper names purely as UTF-16 text. Joining the two codes of a split name
// gives the same name back, but the reverse holds only while the paper-source code has no "_" of
// its own.
bool hasPrefix(CFStringRef name) noexcept { return cf::view(name).starts_with(kPrefix); }

bool split(CFStringRef name, cf::Ref<CFStringRef>& sizeCode, cf::Ref<CFStringRef>& paperSourceCode) {
    if (!hasPrefix(name)) return false;
    const std::u16string_view units = cf::view(name);
    const std::size_t first = units.find(kSeparator);
    const std::size_t last = units.rfind(kSeparator);
    // In "QARN_2_5_1" the separators found are at 4 and 8, giving "2_5" and "1". In "QARN_4" both
    // searches find position 4, so the name is refused.
    if (first == std::u16string_view::npos || last <= first) return false;
    sizeCode = cf::string(units.substr(first + 1, last - first - 1));
    paperSourceCode = cf::string(units.substr(last + 1));
    return true;
}

cf::Ref<CFStringRef> join(CFStringRef sizeCode, CFStringRef paperSourceCode) {
    std::u16string name(kPrefix);
    name += cf::view(sizeCode);
    name += kSeparator;
    name += cf::view(paperSourceCode);
    return cf::string(name);
}

}  // namespace driver_paper_name
