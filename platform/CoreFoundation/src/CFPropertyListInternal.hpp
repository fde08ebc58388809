// CFPropertyListInternal.hpp - what the property-list readers and the writer
// share: object construction under a mutability option, the failure type,
// the nesting bound and the date and base64 forms.
#pragma once

#include "CFInternal.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace cf::plist {

// Nesting deeper than this is refused: far above any real file, low enough
// that the recursive readers cannot exhaust the stack.
constexpr int kMaxDepth = 256;

// A malformed input; the message becomes the error's debug description.
struct ParseFailure {
    std::string message;
};
[[noreturn]] inline void fail(std::string message) { throw ParseFailure{std::move(message)}; }

// An <integer>: the signed 64-bit range, or above it up to 2^64-1, where
// bits holds the unsigned value's exact bits.
struct IntegerValue {
    std::int64_t bits = 0;
    bool aboveSigned = false;
};

// Makes the objects of a tree read from a file, honouring the mutability
// option: containers mutable from option 1 on, strings and data from 2 on.
class Builder {
public:
    explicit Builder(CFOptionFlags option) : option_(option) {}

    Ref<CFTypeRef> string(std::u16string units) const;
    Ref<CFTypeRef> data(std::vector<UInt8> bytes) const;
    Ref<CFTypeRef> integer(IntegerValue v) const;
    Ref<CFTypeRef> real(double v) const;
    Ref<CFTypeRef> date(CFAbsoluteTime at) const;
    Ref<CFTypeRef> boolean(bool v) const;
    Ref<CFTypeRef> array() const;
    Ref<CFTypeRef> dictionary() const;
    // Freezes an array or dictionary made above unless containers stay mutable.
    Ref<CFTypeRef> finish(Ref<CFTypeRef> container) const;

private:
    CFOptionFlags option_;
};

// Readers: each answers the root or raises ParseFailure.
Ref<CFTypeRef> readXML(const UInt8* bytes, std::size_t length, const Builder& builder);
Ref<CFTypeRef> readBinary(const UInt8* bytes, std::size_t length, const Builder& builder);
Ref<CFTypeRef> readOpenStep(std::u16string_view text, const Builder& builder);

// The XML form of a tree; ParseFailure names what cannot be written.
std::string writeXML(CFTypeRef root);

// "2001-01-01T00:00:00Z" and back (UTC, whole seconds written). Both take
// only the four-digit years 0000 to 9999; the writer answers none outside.
std::optional<CFAbsoluteTime> parseISODate(std::string_view text);
std::optional<std::string> formatISODate(CFAbsoluteTime at);

std::optional<std::vector<UInt8>> decodeBase64(std::string_view text);
std::string encodeBase64(const std::vector<UInt8>& bytes);

// Shortest text that reads back as the same double, "." always.
std::string formatReal(double v);
std::optional<double> parseReal(std::string_view text);
// From -9223372036854775808 to 18446744073709551615, decimal or "0x" hex.
std::optional<IntegerValue> parseInteger(std::string_view text);

}  // namespace cf::plist
