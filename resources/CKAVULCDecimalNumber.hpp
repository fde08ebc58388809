// CKAVULCDecimalNumber.hpp - the numbers of choice strings: the number a text
// begins with, read the same in every locale, and the fixed six-decimal text
// that numeric choices are stored as. A numeric choice can come from a client
// (a free-input option takes any text), so the reader takes only a sign,
// digits, a decimal point and an exponent, never the words "inf" or "nan",
// and the writer never writes a number that is not finite.
#pragma once

#include <CoreFoundation/CFRef.hpp>

namespace decimal_number {

// Centimetres per inch: numeric lengths are stored in centimetres.
inline constexpr double kCentimetersPerInch = 2.54;
// 0.1 mm in points (72 / 254), the tolerance of "the same paper".
inline constexpr double kSamePaperTolerance = 0.28346456692913385;

// The decimal number a text begins with, leading white space skipped; 0 when
// it begins with no number or the number overflows; 0 for none.
double leadingNumber(CFStringRef text) noexcept;

// The text "%f" writes ("25.400000"), with "." whatever the locale; none when
// the value is not finite.
cf::Ref<CFStringRef> fixedText(double value);

}  // namespace decimal_number
