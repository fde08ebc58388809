// CFNumber.cpp - numbers that keep the canonical type they were made with
// and convert on read, reporting a conversion that loses information.
#include "CFInternal.hpp"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>

using namespace cf;
using namespace cf::impl;

namespace {

// The canonical type of any number type, or 0 for an unknown one.
CFNumberType canonical(CFNumberType t) {
    // Aliases fold onto the fixed-width types, so long, CFIndex and NSInteger count as 64-bit
    // integers and CGFloat as a double. The variable behind a caller's pointer must have that
    // width, because reads and writes through it use the canonical size. The 0 for an unknown type
    // is what CFNumberCreate and CFNumberGetValue test to refuse the call.
    switch (t) {
        case kCFNumberSInt8Type:
        case kCFNumberCharType:
            return kCFNumberSInt8Type;
        case kCFNumberSInt16Type:
        case kCFNumberShortType:
            return kCFNumberSInt16Type;
        case kCFNumberSInt32Type:
        case kCFNumberIntType:
            return kCFNumberSInt32Type;
        case kCFNumberSInt64Type:
        case kCFNumberLongType:
        case kCFNumberLongLongType:
        case kCFNumberCFIndexType:
        case kCFNumberNSIntegerType:
            return kCFNumberSInt64Type;
        case kCFNumberFloat32Type:
        case kCFNumberFloatType:
            return kCFNumberFloat32Type;
        case kCFNumberFloat64Type:
        case kCFNumberDoubleType:
        case kCFNumberCGFloatType:
            return kCFNumberFloat64Type;
        default:
            return 0;
    }
}

// Expects a type that canonical() has already mapped. Whatever is not listed counts as 8 bytes,
// even 0, so an unknown type has to be rejected before this is asked.
std::size_t byteSize(CFNumberType canonicalType) {
    switch (canonicalType) {
        case kCFNumberSInt8Type:
            return 1;
        case kCFNumberSInt16Type:
            return 2;
        case kCFNumberSInt32Type:
        case kCFNumberFloat32Type:
            return 4;
        default:
            return 8;
    }
}

bool isFloatType(CFNumberType canonicalType) {
    return canonicalType == kCFNumberFloat32Type || canonicalType == kCFNumberFloat64Type;
}

template <class T>
void store(void* p, T v) {
    // Copying bytes instead of writing through a typed pointer keeps this valid for a caller's
    // buffer of any alignment.
    std::memcpy(p, &v, sizeof v);
}

template <class T>
T load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Integer of `bits` width from an integer; lossless when it fits.
bool writeInteger(std::int64_t v, std::size_t bytes, void* out) {
    // The value is stored even when it does not fit, cut to its low bits, and only the result
    // tells the caller. For example 300 (0x12C) written to one byte leaves 0x2C, which is 44, and
    // returns false.
    switch (bytes) {
        case 1:
            store(out, static_cast<std::int8_t>(v));
            return v >= INT8_MIN && v <= INT8_MAX;
        case 2:
            store(out, static_cast<std::int16_t>(v));
            return v >= INT16_MIN && v <= INT16_MAX;
        case 4:
            store(out, static_cast<std::int32_t>(v));
            return v >= INT32_MIN && v <= INT32_MAX;
        default:
            store(out, v);
            return true;
    }
}

// Integer from a floating value: truncated toward zero and clamped to the
// width (NaN gives 0); lossless when integral and in range.
bool writeIntegerFromDouble(double d, std::size_t bytes, void* out) {
    // NaN has to leave first: it compares false with both bounds, so it would pass the clamps
    // below and reach an integer cast that is undefined for it.
    if (std::isnan(d)) {
        writeInteger(0, bytes, out);
        return false;
    }
    const long double lo = bytes == 1 ? INT8_MIN : bytes == 2 ? INT16_MIN : bytes == 4 ? INT32_MIN : static_cast<long double>(INT64_MIN);
    const long double hi = bytes == 1 ? INT8_MAX : bytes == 2 ? INT16_MAX : bytes == 4 ? INT32_MAX : static_cast<long double>(INT64_MAX);
    // Truncation comes before the range checks, so 127.9 in one byte becomes 127 by truncation,
    // not by clamping, and is inexact because t no longer equals d. 300.0 is integral but above
    // 127, so it is clamped to 127 and also reported. Unlike writeInteger on its own, an oversized
    // value never wraps here, as t is within the bounds before the cast.
    long double t = std::trunc(static_cast<long double>(d));
    bool exact = t == d;
    if (t < lo) t = lo, exact = false;
    if (t > hi) t = hi, exact = false;
    writeInteger(static_cast<std::int64_t>(t), bytes, out);
    return exact;
}

float toFloat(double d) {
    // Converting a finite double beyond the float range is undefined in C++, so such a value is
    // turned into an infinity of the same sign by hand: 1e39 gives +infinity. Infinities and NaN
    // skip this line and convert normally.
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return std::copysign(INFINITY, static_cast<float>(d > 0 ? 1 : -1));
    return static_cast<float>(d);
}

Number* num(CFTypeRef n) { return cast<Number>(n); }

// When aboveSigned is set, i holds the bits of an unsigned value, so it must be reinterpreted
// before widening: bits of -1 then stand for 18446744073709551615. Mixed integer and floating
// comparisons go through this one function to get a common scale.
long double valueOf(const Number& n) {
    if (n.isFloat()) return static_cast<long double>(n.d);
    return n.aboveSigned ? static_cast<long double>(static_cast<std::uint64_t>(n.i)) : static_cast<long double>(n.i);
}

// An integer above the signed range converts with its exact bits, cut to the
// width, and always reports the loss.
bool writeAboveSigned(std::int64_t bits, std::size_t bytes, void* out) {
    // The fit reported by writeInteger is ignored because it judges the bits as a signed number.
    // With an 8-byte target all the bits survive, so a caller reading them as unsigned still gets
    // the value despite the false result.
    writeInteger(bits, bytes, out);
    return false;
}

}  // namespace

namespace cf::impl {

// Equality is by value, not by type, so an integer 1 equals a floating 1.0. hash() must be kept in
// step with any change here.
bool Number::isEqual(const Object& other) const {
    const auto& o = static_cast<const Number&>(other);
    // The flag has to match as well as the bits, since -1 and 18446744073709551615 share the same
    // 64 bits.
    if (!isFloat() && !o.isFloat()) return i == o.i && aboveSigned == o.aboveSigned;
    long double a = valueOf(*this), b = valueOf(o);
    // NaN never equals itself under ==, so two NaN numbers are declared equal explicitly, in
    // agreement with CFNumberCompare.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b;
}

CFHashCode Number::hash() const {
    // Equal values hash alike whatever their type: integral values hash as
    // their 64 integer bits (values above the signed range as unsigned).
    std::int64_t asInt = i;
    if (isFloat()) {
        long double t = std::trunc(static_cast<long double>(d));
        // A floating 3.0 takes this branch and hashes as the integer 3. From 2^63 up to just below
        // 2^64 the next branch goes through the unsigned type, which yields the same bits that an
        // integer with aboveSigned keeps in i.
        if (std::isfinite(d) && t == d && t >= static_cast<long double>(INT64_MIN) &&
            t < static_cast<long double>(INT64_MAX)) {
            asInt = static_cast<std::int64_t>(t);
        } else if (std::isfinite(d) && t == d && t >= 0 && t < 18446744073709551616.0L) {
            asInt = static_cast<std::int64_t>(static_cast<std::uint64_t>(t));
        } else {
            // A fraction such as 0.5 equals no integer, so its own bytes can be hashed.
            return hashBytes(&d, sizeof d, 7);
        }
    }
    return hashBytes(&asInt, sizeof asInt);
}

std::u16string Number::description() const {
    char buffer[64];
    // A 32-bit float is narrowed back before printing so that the shortest digits are chosen for a
    // float. 0.1f widened to a double would otherwise print as 0.10000000149011612 instead of 0.1.
    auto r = type == kCFNumberFloat32Type ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(d))
             : isFloat()                    ? std::to_chars(buffer, buffer + sizeof buffer, d)
             : aboveSigned                  ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(i))
                                            : std::to_chars(buffer, buffer + sizeof buffer, i);
    // to_chars writes no terminating zero, so the length has to come from the end pointer it
    // returns.
    return asciiUnits(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

}  // namespace cf::impl

CFTypeID CFNumberGetTypeID(void) { return kNumberTypeID; }

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType theType, const void* valuePtr) {
    CFNumberType type = canonical(theType);
    // An unknown type or a null pointer gives null before anything is read.
    if (!type || !valuePtr) return nullptr;
    std::int64_t i = 0;
    double d = 0;
    // The canonical type decides how many bytes are read from valuePtr. Integers are widened into
    // i and floating values into d, while the other field stays 0.
    switch (type) {
        case kCFNumberSInt8Type:
            i = load<std::int8_t>(valuePtr);
            break;
        case kCFNumberSInt16Type:
            i = load<std::int16_t>(valuePtr);
            break;
        case kCFNumberSInt32Type:
            i = load<std::int32_t>(valuePtr);
            break;
        case kCFNumberSInt64Type:
            i = load<std::int64_t>(valuePtr);
            break;
        case kCFNumberFloat32Type:
            d = load<float>(valuePtr);
            break;
        // Only the 64-bit float gets here, as the unknown type 0 was refused above.
        default:
            d = load<double>(valuePtr);
            break;
    }
    return static_cast<CFNumberRef>((new Number(type, i, d))->asCF());
}

CFNumberType CFNumberGetType(CFNumberRef number) {
    Number* n = num(number);
    // This answers the canonical type, so a number made as kCFNumberIntType reports
    // kCFNumberSInt32Type.
    return n ? n->type : 0;
}

CFIndex CFNumberGetByteSize(CFNumberRef number) {
    Number* n = num(number);
    return n ? static_cast<CFIndex>(byteSize(n->type)) : 0;
}

Boolean CFNumberIsFloatType(CFNumberRef number) {
    Number* n = num(number);
    return n && n->isFloat();
}

// False has two meanings: with a missing number, an unknown type or a null pointer nothing is
// written, while after a lossy conversion valuePtr does hold the converted value. Callers that
// accept rounding may use the value, but only if their arguments were good.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr) {
    Number* n = num(number);
    CFNumberType target = canonical(theType);
    if (!n || !target || !valuePtr) return false;
    const std::size_t bytes = byteSize(target);
    if (!isFloatType(target)) {
        if (n->isFloat()) return writeIntegerFromDouble(n->d, bytes, valuePtr);
        return n->aboveSigned ? writeAboveSigned(n->i, bytes, valuePtr) : writeInteger(n->i, bytes, valuePtr);
    }
    const long double exact = valueOf(*n);
    if (target == kCFNumberFloat64Type) {
        // A floating source hands over d directly and is always exact, as a 32-bit float was
        // widened to double on creation. An integer counts as exact only if it survives the trip
        // through double.
        double v = n->isFloat() ? n->d : static_cast<double>(exact);
        store(valuePtr, v);
        return n->isFloat() || static_cast<long double>(v) == exact;
    }
    float f = n->isFloat() ? toFloat(n->d) : static_cast<float>(exact);
    store(valuePtr, f);
    // The float is widened and compared with the source. The integer 16777217 becomes 16777216 and
    // reports a loss; a double 0.5 comes back unchanged, while 0.1 does not.
    if (!n->isFloat()) return static_cast<long double>(f) == exact;
    // NaN stays NaN in a float, but the comparison below would call it a loss.
    if (std::isnan(n->d)) return true;
    return static_cast<double>(f) == n->d;
}

CFComparisonResult CFNumberCompare(CFNumberRef number, CFNumberRef otherNumber, void*) {
    Number* a = num(number);
    Number* b = num(otherNumber);
    // A missing number sorts below any present one, and two missing numbers are equal.
    if (!a || !b) return a ? kCFCompareGreaterThan : b ? kCFCompareLessThan : kCFCompareEqualTo;
    if (!a->isFloat() && !b->isFloat()) {
        // Above the signed range is above every signed value.
        if (a->aboveSigned != b->aboveSigned) return a->aboveSigned ? kCFCompareGreaterThan : kCFCompareLessThan;
        const auto x = static_cast<std::uint64_t>(a->i), y = static_cast<std::uint64_t>(b->i);
        if (a->aboveSigned) return x < y ? kCFCompareLessThan : x > y ? kCFCompareGreaterThan : kCFCompareEqualTo;
        // Two integers are compared as integers, so the result does not depend on floating
        // precision.
        return a->i < b->i ? kCFCompareLessThan : a->i > b->i ? kCFCompareGreaterThan : kCFCompareEqualTo;
    }
    long double x = valueOf(*a), y = valueOf(*b);
    // NaN sorts below every other value, so the order stays total.
    if (std::isnan(x) || std::isnan(y))
        return std::isnan(x) && std::isnan(y) ? kCFCompareEqualTo : std::isnan(x) ? kCFCompareLessThan : kCFCompareGreaterThan;
    return x < y ? kCFCompareLessThan : x > y ? kCFCompareGreaterThan : kCFCompareEqualTo;
}
