// CKAVULCPaperSourceInfo.cpp - reading the paper source information table.
#include "paper/CKAVULCPaperSourceInfo.hpp"

#include "paper/CKAVULCOSPaperName.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

namespace paper_source_info {
std::int32_t int32ForKey(CFDictionaryRef entry, const char* key) noexcept {
    return table_value::numberInt32Value(table_value::valueForKey(entry, key)).value_or(0);
}
}  // namespace paper_source_info

using namespace paper_source_info;

CF_DEFINE_TYPE_ID(CKAVULCPaperSourceInfo)

OSStatus CKAVULCPaperSourceInfo::loadPaperSourceInfo() {
    return os_paper_name::loadLibraryTable(*this, kPaperSourceInfoResource);
}

CFDictionaryRef CKAVULCPaperSourceInfo::paperSourceInfo(CFStringRef paperSource) const noexcept {
    return paperSource ? cf::as<CFDictionaryRef>(preferenceValueForKey(paperSource)) : nullptr;
}

std::int32_t CKAVULCPaperSourceInfo::borderlessPaperSourceType(CFStringRef paperSource) const noexcept {
    return int32ForKey(paperSourceInfo(paperSource), kBorderlessPaperSourceTypeKey);
}

std::int32_t CKAVULCPaperSourceInfo::borderType(CFStringRef paperSource) const noexcept {
    return int32ForKey(paperSourceInfo(paperSource), kBorderTypeKey);
}

std::int32_t CKAVULCPaperSourceInfo::paperType(CFStringRef paperSource) const noexcept {
    return int32ForKey(paperSourceInfo(paperSource), kPaperTypeKey);
}

std::int32_t CKAVULCPaperSourceInfo::expansionType(CFStringRef paperSource) const noexcept {
    return int32ForKey(paperSourceInfo(paperSource), kExpansionTypeKey);
}

std::int32_t CKAVULCPaperSourceInfo::marginType(CFStringRef paperSource) const noexcept {
    return int32ForKey(paperSourceInfo(paperSource), kMarginTypeKey);
}

std::int32_t CKAVULCPaperSourceInfo::bottomMarginType(CFStringRef paperSource) const noexcept {
    return int32ForKey(paperSourceInfo(paperSource), kBottomMarginTypeKey);
}

std::int32_t CKAVULCPaperSourceInfo::bottomMarginTypeAppend(CFStringRef paperSource) const noexcept {
    return int32ForKey(paperSourceInfo(paperSource), kBottomMarginTypeAppendKey);
}

std::int32_t CKAVULCPaperSourceInfo::printerType(CFStringRef paperSource) const noexcept {
    return int32ForKey(paperSourceInfo(paperSource), kPrinterTypeKey);
}

std::int32_t CKAVULCPaperSourceInfo::paperSourcePriority(CFStringRef paperSource) const noexcept {
    return int32ForKey(paperSourceInfo(paperSource), kPaperSourcePriorityKey);
}

CFArrayRef CKAVULCPaperSourceInfo::borderlessPrintingPaperSources(CFStringRef paperSource) const noexcept {
    return cf::get<CFArrayRef>(paperSourceInfo(paperSource), table_value::text(kBorderlessPrintingPaperSourcesKey));
}
