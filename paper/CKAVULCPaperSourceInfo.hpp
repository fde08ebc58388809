// CKAVULCPaperSourceInfo.hpp - the paper source information table
// (PaperSourceInfo.plist of the library's bundle): the static attributes of
// every paper source id, a choice of "QARN_PSrc", that no PPD carries.
#pragma once

#include "resources/CKAVULCPreference.hpp"

#include <cstdint>

namespace paper_source_info {
constexpr char kPaperSourceInfoResource[] = "PaperSourceInfo";
// Keys of one source's entry; every number is read as a signed 32-bit integer.
constexpr char kBorderlessPaperSourceTypeKey[] = "BorderlessPaperSourceType";
constexpr char kBorderTypeKey[] = "BorderType";
constexpr char kPaperTypeKey[] = "PaperType";
constexpr char kExpansionTypeKey[] = "ExpansionType";
constexpr char kMarginTypeKey[] = "MarginType";
constexpr char kBottomMarginTypeKey[] = "BottomMarginType";
constexpr char kBottomMarginTypeAppendKey[] = "BottomMarginTypeAppend";
constexpr char kPrinterTypeKey[] = "PrinterType";
constexpr char kPaperSourcePriorityKey[] = "PaperSourcePriority";
constexpr char kBorderlessPrintingPaperSourcesKey[] = "BorderlessPrintingPaperSources";

// Values of "BorderType", "ExpansionType" and "PaperType".
constexpr std::int32_t kBorderTypeBordered = 1;
constexpr std::int32_t kBorderTypeBorderless = 2;
constexpr std::int32_t kExpansionTypeRetainSize = 1;
constexpr std::int32_t kExpansionTypeAutoExpand = 2;
constexpr std::int32_t kPaperTypeOpen = 0;
constexpr std::int32_t kPaperTypeCutSheet = 1;
constexpr std::int32_t kPaperTypeRoll = 2;
// Custom priorities run from 1 (first) to 6.
constexpr std::int32_t kHighestPaperSourcePriority = 1;
constexpr std::int32_t kLowestPaperSourcePriority = 6;

// The named number of a table entry: a number of any kind read as a signed
// 32-bit integer; 0 for a missing entry or key or any other kind.
std::int32_t int32ForKey(CFDictionaryRef entry, const char* key) noexcept;
}  // namespace paper_source_info

class CKAVULCPaperSourceInfo : public CKAVULCPreference {
public:
    static CFTypeID typeID();
    CKAVULCPaperSourceInfo() : CKAVULCPreference(typeID()) {}

    // PaperSourceInfoMethod: -50 when the bundle or the file is missing,
    // else the load's status.
    OSStatus loadPaperSourceInfo();
    // The root when it is a dictionary, else none.
    CFDictionaryRef paperSourceInfos() const noexcept { return preferenceDictionary(); }
    // The source's entry when it is a dictionary, else none.
    CFDictionaryRef paperSourceInfo(CFStringRef paperSource) const noexcept;

    // The source's number under the key; 0 when absent or not a number.
    std::int32_t int32Attribute(CFStringRef paperSource, const char* key) const noexcept;
    // The source's attributes by name.
    std::int32_t borderlessPaperSourceType(CFStringRef paperSource) const noexcept {
        return int32Attribute(paperSource, paper_source_info::kBorderlessPaperSourceTypeKey);
    }
    std::int32_t borderType(CFStringRef paperSource) const noexcept {
        return int32Attribute(paperSource, paper_source_info::kBorderTypeKey);
    }
    std::int32_t paperType(CFStringRef paperSource) const noexcept {
        return int32Attribute(paperSource, paper_source_info::kPaperTypeKey);
    }
    std::int32_t expansionType(CFStringRef paperSource) const noexcept {
        return int32Attribute(paperSource, paper_source_info::kExpansionTypeKey);
    }
    std::int32_t marginType(CFStringRef paperSource) const noexcept {
        return int32Attribute(paperSource, paper_source_info::kMarginTypeKey);
    }
    std::int32_t bottomMarginType(CFStringRef paperSource) const noexcept {
        return int32Attribute(paperSource, paper_source_info::kBottomMarginTypeKey);
    }
    std::int32_t bottomMarginTypeAppend(CFStringRef paperSource) const noexcept {
        return int32Attribute(paperSource, paper_source_info::kBottomMarginTypeAppendKey);
    }
    std::int32_t printerType(CFStringRef paperSource) const noexcept {
        return int32Attribute(paperSource, paper_source_info::kPrinterTypeKey);
    }
    std::int32_t paperSourcePriority(CFStringRef paperSource) const noexcept {
        return int32Attribute(paperSource, paper_source_info::kPaperSourcePriorityKey);
    }
    // The source's borderless substitutes, best first; none when absent.
    CFArrayRef borderlessPrintingPaperSources(CFStringRef paperSource) const noexcept;
};
