// CFPropertyListValues.cpp - the leaf forms every property-list format
// shares: object construction under a mutability option, ISO dates, base64
// and locale-free numbers.
#include "CFPropertyListInternal.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace cf::plist {

using namespace cf::impl;

namespace {

// Both non-immutable options open up containers, while mutableLeaves() below accepts only the
// stronger one. A caller asking for mutable containers therefore still gets immutable strings and
// data.
bool mutableContainers(CFOptionFlags o) {
    return o == kCFPropertyListMutableContainers || o == kCFPropertyListMutableContainersAndLeaves;
}
bool mutableLeaves(CFOptionFlags o) { return o == kCFPropertyListMutableContainersAndLeaves; }

// For freshly allocated objects only: adopt wraps the reference that creation gave, where the
// shared boolean constants go through retain instead.
template <class T>
Ref<CFTypeRef> own(T* object) {
    return adopt<CFTypeRef>(object->asCF());
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month formula free of leap cases.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: y = -1
    // gives era -1 and year-of-era 399, not era 0 with a negative remainder.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March = 0 to February = 11, and (153 * month + 2) / 5 is the number of days
    // before that month: 0, 31, 61 and so on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and the last constant moves day zero from 0000-03-01 to
    // 1970-01-01. For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Exact inverse of daysFromCivil, working through the same March-based years and 400-year eras.
// The results come back through the three reference parameters.
void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The divisions take out the leap days passed so far, so that the last day of a leap cycle
    // stays in its own year: doe 146096 gives 145999 / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula above. Day-of-year 306 gives 1532 / 153 = 10, which is January once
    // the March offset is removed.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    // Gives January and February back to the calendar year that daysFromCivil took them from.
    y += m <= 2;
}

// Reads exactly count ASCII digits, with no sign or blank allowed. The length test comes before
// any character is read, so callers may pass a position past the end; value means something only
// when the result is true.
bool digits(std::string_view s, std::size_t at, std::size_t count, unsigned& value) {
    if (at + count > s.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + static_cast<unsigned>(s[i] - '0');
    }
    return true;
}

// The result is a view into the caller's characters, so it lives no longer than they do.
std::string_view trimmed(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// The position of a character is its six-bit value; base64Value() is the inverse and has to change
// together with this table.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Padding and blanks also give -1, so decodeBase64 must deal with them before it calls this.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

Ref<CFTypeRef> Builder::string(std::u16string units) const {
    return own(new String(std::move(units), mutableLeaves(option_)));
}

Ref<CFTypeRef> Builder::data(std::vector<UInt8> bytes) const {
    return own(new Data(std::move(bytes), mutableLeaves(option_)));
}

// Values above INT64_MAX travel as their 64-bit pattern plus the aboveSigned flag.
// 18446744073709551615 is stored as -1 with the flag set, and a reader that ignores the flag would
// see a negative number.
Ref<CFTypeRef> Builder::integer(IntegerValue v) const {
    return own(new Number(kCFNumberSInt64Type, v.bits, 0, v.aboveSigned));
}

Ref<CFTypeRef> Builder::real(double v) const { return own(new Number(kCFNumberFloat64Type, 0, v)); }

Ref<CFTypeRef> Builder::date(CFAbsoluteTime at) const { return own(new Date(at)); }

// Booleans are the two shared constants, so the Ref retains one instead of adopting a new object.
Ref<CFTypeRef> Builder::boolean(bool v) const { return retain<CFTypeRef>(v ? kCFBooleanTrue : kCFBooleanFalse); }

// Containers are built mutable and frozen by finish() when the option asks.
Ref<CFTypeRef> Builder::array() const { return own(new Array(kTypeCallbacks, true)); }

Ref<CFTypeRef> Builder::dictionary() const { return own(new Dictionary(kTypeCallbacks, kTypeCallbacks, true)); }

// Call this after the last insertion, since it clears the flag that permits changes. It freezes
// only the container passed in; nested ones must have gone through their own finish(). An object
// of another kind comes back unchanged.
Ref<CFTypeRef> Builder::finish(Ref<CFTypeRef> container) const {
    if (mutableContainers(option_)) return container;
    if (Array* a = cast<Array>(container.get())) a->isMutable = false;
    if (Dictionary* d = cast<Dictionary>(container.get())) d->isMutable = false;
    return container;
}

// Takes a date alone or a date with time, an optional fraction and an optional Z, and returns
// seconds relative to the CFAbsoluteTime epoch. 2001-01-01T00:00:00Z is day 11323, or 978307200
// seconds after 1970, and gives 0.
std::optional<CFAbsoluteTime> parseISODate(std::string_view text) {
    text = trimmed(text);
    unsigned year, month, day, hour = 0, minute = 0, second = 0;
    // The size test sits ahead of the direct index reads, which would otherwise run past the end
    // of a short text.
    if (!digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !digits(text, 5, 2, month) ||
        text[7] != '-' || !digits(text, 8, 2, day))
        return std::nullopt;
    std::size_t at = 10;
    double fraction = 0;
    if (at < text.size() && text[at] == 'T') {
        if (!digits(text, 11, 2, hour) || text.size() < 19 || text[13] != ':' || !digits(text, 14, 2, minute) ||
            text[16] != ':' || !digits(text, 17, 2, second))
            return std::nullopt;
        at = 19;
        if (at < text.size() && text[at] == '.') {
            std::size_t end = at + 1;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            // A point must be followed by at least one digit.
            if (end == at + 1) return std::nullopt;
            // Not "0" + string: g++ 12 warns falsely there at -O3 (-Wrestrict, GCC bug 105651).
            std::string part(1, '0');
            part += text.substr(at, end - at);
            std::from_chars(part.data(), part.data() + part.size(), fraction);
            at = end;
        }
    }
    if (at < text.size() && text[at] == 'Z') ++at;
    // Whatever is left over makes the date invalid, including numeric zone offsets such as +01:00.
    if (at != text.size()) return std::nullopt;
    // Second 60 is let through for leap seconds; the sum below carries it into the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::int64_t days = daysFromCivil(year, month, day);
    double seconds = static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second + fraction;
    return seconds - kCFAbsoluteTimeIntervalSince1970;
}

// Only the years the reader takes (four digits) are written: a date the
// next load could not read would lose the whole file.
std::optional<std::string> formatISODate(CFAbsoluteTime at) {
    static const double kFirst = static_cast<double>(daysFromCivil(0, 1, 1)) * 86400.0;
    static const double kPastLast = static_cast<double>(daysFromCivil(10000, 1, 1)) * 86400.0;
    // Rounds down to a whole second, since the written form has no fraction. Times before 1970
    // also move to the earlier second: -0.5 becomes -1.
    const double since1970 = std::floor(at + kCFAbsoluteTimeIntervalSince1970);
    // Written as a negated test so that NaN, which fails both comparisons, is refused too. It also
    // keeps the cast below within the range of the integer.
    if (!(since1970 >= kFirst && since1970 < kPastLast)) return std::nullopt;
    auto total = static_cast<std::int64_t>(since1970);
    // Rounds down for negative totals, so rest stays within 0 to 86399. A total of -1 gives day -1
    // and rest 86399, which is 1969-12-31T23:59:59Z.
    std::int64_t days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    std::int64_t rest = total - days * 86400;
    std::int64_t y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<long long>(y), m, d,
                  static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                  static_cast<long long>(rest % 60));
    return std::string(buffer);
}

// Collects six bits per character and emits a byte whenever eight are available. Blanks are
// skipped because the XML writer breaks the text into indented lines.
std::optional<std::vector<UInt8>> decodeBase64(std::string_view text) {
    std::vector<UInt8> out;
    std::uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int v = base64Value(c);
        // Once an equals sign has been seen, only more of them or blanks may follow.
        if (v < 0 || padding) return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        // For "QQ==" the two digits give 12 bits: the upper eight make 0x41 and the remaining four
        // are dropped. Older bits shifted out of acc have already been emitted.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<UInt8>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

std::string encodeBase64(const std::vector<UInt8>& bytes) {
    std::string out;
    // Four characters for each started group of three bytes, which is the exact final size.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out.push_back(kBase64[(v >> 18) & 63]);
        out.push_back(kBase64[(v >> 12) & 63]);
        // Missing bytes of the last group count as zero in v and show up as padding: the single
        // byte 0x41 becomes "QQ==".
        out.push_back(i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kBase64[v & 63] : '=');
    }
    return out;
}

// Without a precision, to_chars gives the shortest text that reads back as the same double,
// whatever the locale. The spellings for NaN and the infinities are ones parseReal accepts.
std::string formatReal(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "+infinity" : "-infinity";
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

std::optional<double> parseReal(std::string_view text) {
    text = trimmed(text);
    if (text == "nan" || text == "NaN") return std::nan("");
    if (text == "+infinity" || text == "infinity" || text == "inf" || text == "+inf") return INFINITY;
    if (text == "-infinity" || text == "-inf") return -INFINITY;
    // from_chars does not accept a leading plus, so it is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::string_view body = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    // Requires a digit or point after the sign; from_chars would otherwise take further spellings
    // of infinity and NaN by itself.
    if (body.empty() || !((body[0] >= '0' && body[0] <= '9') || body[0] == '.')) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // This also holds for a range error, because from_chars still reports where the number ended.
    // Trailing characters therefore fail before the range is looked at.
    if (end != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero, as strtod would.
        bool negative = text.front() == '-';
        std::size_t e = text.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        return tiny ? (negative ? -0.0 : 0.0) : (negative ? -INFINITY : INFINITY);
    }
    if (ec != std::errc()) return std::nullopt;
    return v;
}

// Parses the magnitude as unsigned and applies the sign afterwards, which covers -2^63 up to 2^64
// - 1. Anything outside that range yields no value.
std::optional<IntegerValue> parseInteger(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" is not taken as a prefix; it stays decimal and fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) {
        // The negative side reaches one further than the positive: a magnitude of 2^63 is still
        // valid and stands for INT64_MIN.
        if (magnitude > static_cast<std::uint64_t>(INT64_MAX) + 1) return std::nullopt;
        // Negating in unsigned arithmetic avoids signed overflow for 2^63; a magnitude of 5 wraps
        // to 2^64 - 5, which converts to -5.
        return IntegerValue{static_cast<std::int64_t>(0 - magnitude), false};
    }
    return IntegerValue{static_cast<std::int64_t>(magnitude), magnitude > static_cast<std::uint64_t>(INT64_MAX)};
}

}  // namespace cf::plist
