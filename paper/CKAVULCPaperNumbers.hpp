// CKAVULCPaperNumbers.hpp - the number readers and the name format the
// paper model shares: the six numbers of a custom paper entry, the number a
// choice code begins with, and the name of a custom output paper.
#pragma once

#include <CoreFoundation/CFRef.hpp>

// Keys of one custom paper entry (the user's custom paper list).
namespace custom_paper_key {
inline constexpr char kID[] = "id";
inline constexpr char kName[] = "name";
inline constexpr char kWidth[] = "width";
inline constexpr char kHeight[] = "height";
inline constexpr char kTop[] = "top";
inline constexpr char kLeft[] = "left";
inline constexpr char kBottom[] = "bottom";
inline constexpr char kRight[] = "right";
inline constexpr char kCustom[] = "custom";
inline constexpr char kPrinter[] = "printer";
}  // namespace custom_paper_key

namespace paper_numbers {

// The first key of the custom papers: key i is the decimal text of 10000 + i.
inline constexpr long kFirstCustomPaperKey = 10000;

// A number of a custom paper entry: its value when it is a finite number;
// 0 when it is missing, of another kind, NaN or infinite.
double customPaperNumber(CFDictionaryRef entry, const char* key) noexcept;

// The decimal number a text begins with (decimal_number::leadingNumber, the
// choice strings' one reader).
double leadingDecimalNumber(CFStringRef text) noexcept;

// "<key>_" and the entry's width, height, top, left, bottom and right, each
// with one decimal and "." whatever the locale, without separators.
cf::Ref<CFStringRef> customOutputPaperName(CFStringRef key, CFDictionaryRef entry);

}  // namespace paper_numbers
