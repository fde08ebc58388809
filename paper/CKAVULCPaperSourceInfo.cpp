// CKAVULCPaperSourceInfo.cpp - reading the paper source information table.
#include "paper/CKAVULCPaperSourceInfo.hpp"

#include "paper/CKAVULCOSPaperName.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

namespace paper_source_info {
std::int32_t int32ForKey(CFDictionaryRef entry, const char* key) noexcept {
    // A stored 0 and a missing or non-numeric value look the same to the caller, so 0 cannot carry
    // a meaning of its own beyond "not set" or the default.
    return table_value::numberInt32Value(cf::get<CFTypeRef>(entry, key)).value_or(0);
}
}  // namespace paper_source_info

using namespace paper_source_info;

CF_DEFINE_TYPE_ID(CKAVULCPaperSourceInfo)

OSStatus CKAVULCPaperSourceInfo::loadPaperSourceInfo() {
    return os_paper_name::loadLibraryTable(*this, kPaperSourceInfoResource);
}

CFDictionaryRef CKAVULCPaperSourceInfo::paperSourceInfo(CFStringRef paperSource) const noexcept {
    // A null id is answered before the look-up, and an entry that is not a dictionary counts as
    // absent.
    return paperSource ? cf::as<CFDictionaryRef>(preferenceValueForKey(paperSource)) : nullptr;
}

std::int32_t CKAVULCPaperSourceInfo::int32Attribute(CFStringRef paperSource, const char* key) const noexcept {
    // An unknown source gives a null entry, which int32ForKey turns into 0.
    return int32ForKey(paperSourceInfo(paperSource), key);
}

CFArrayRef CKAVULCPaperSourceInfo::borderlessPrintingPaperSources(CFStringRef paperSource) const noexcept {
    return cf::get<CFArrayRef>(paperSourceInfo(paperSource), table_value::text(kBorderlessPrintingPaperSourcesKey));
}
