// CFStringEncodings.cpp - conversion between code units and the byte
// encodings strings are made from or written to, and the locale-free case
// mapping the comparisons use.
#include "CFInternal.hpp"

#include <array>

namespace cf::impl {

namespace {

// Upper halves of the two 8-bit Western encodings besides Latin-1.
constexpr std::array<char16_t, 128> kMacRoman = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// 0x80-0x9F of Windows Latin-1; the five unassigned bytes keep their C1 code.
constexpr std::array<char16_t, 32> kWindowsLatin1High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Writes one scalar as one unit or as a surrogate pair. 0x1F600 less 0x10000 is 0xF600, whose top
// bits give 0xD83D and low ten bits 0xDE00. Callers must have ruled out surrogates and values
// above 0x10FFFF.
void appendScalar(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

// Strict decoder: the first malformed sequence ends it with false, and units already appended stay
// in out, so callers must not use out after a failure.
bool decodeUTF8(const UInt8* p, std::size_t n, std::u16string& out) {
    std::size_t i = 0;
    while (i < n) {
        UInt8 b = p[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra;
        char32_t c;
        char32_t min;
        // The lead byte fixes the number of continuation bytes, its own payload bits, and the
        // smallest value that needs this length. A stray continuation byte matches none of the
        // patterns and fails.
        if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, min = 0x10000;
        } else {
            return false;
        }
        // The lead byte and its continuation bytes must all lie within n: with extra = 2, at least
        // 3 bytes have to remain. This goes before the loop, which reads ahead without further
        // checks.
        if (n - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            UInt8 t = p[i + k];
            if ((t & 0xC0) != 0x80) return false;
            c = (c << 6) | (t & 0x3F);
        }
        // Refuses overlong forms, values past the Unicode range and encoded surrogates. C0 80
        // decodes to 0, below its minimum of 0x80, so a zero cannot be smuggled in as two bytes.
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        appendScalar(out, c);
        i += extra + 1;
    }
    return true;
}

// UTF-16 or UTF-32 bytes; a generic encoding takes its order from a
// byte-order mark (dropped) and else the host's.
bool decodeWide(const UInt8* p, std::size_t n, std::size_t width, int order, std::u16string& out) {
    // Input that is not a whole number of units is refused outright, before any mark is looked at.
    if (n % width) return false;
    if (order == 0) {
        order = -1;  // little-endian host
        if (n >= width) {
            bool bigMark = width == 2 ? (p[0] == 0xFE && p[1] == 0xFF)
                                      : (p[0] == 0 && p[1] == 0 && p[2] == 0xFE && p[3] == 0xFF);
            bool littleMark = width == 2 ? (p[0] == 0xFF && p[1] == 0xFE)
                                         : (p[0] == 0xFF && p[1] == 0xFE && p[2] == 0 && p[3] == 0);
            // Only the generic encodings get here. With an explicit byte order a leading mark
            // stays in the text as the unit 0xFEFF.
            if (bigMark || littleMark) {
                order = bigMark ? 1 : -1;
                p += width;
                n -= width;
            }
        }
    }
    for (std::size_t i = 0; i < n; i += width) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < width; ++k) {
            // Picks the bytes from most to least significant, so that one shift works for both
            // orders. For the little-endian bytes 41 00 it reads 00 and then 41, giving 0x0041.
            std::size_t idx = order > 0 ? k : width - 1 - k;
            v = (v << 8) | p[i + idx];
        }
        if (width == 2) {
            // UTF-16 units pass through unchecked, lone surrogates included, whereas a surrogate
            // value in UTF-32 fails below.
            out.push_back(static_cast<char16_t>(v));
        } else {
            if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
            appendScalar(out, v);
        }
    }
    return true;
}

// Has to stay true for exactly the encodings that wideWidth and wideOrder know. wideWidth answers
// 4 for anything that is not UTF-16, so it means something only after this test.
bool isWide(CFStringEncoding e) {
    return e == kCFStringEncodingUTF16 || e == kCFStringEncodingUTF16BE || e == kCFStringEncodingUTF16LE ||
           e == kCFStringEncodingUTF32 || e == kCFStringEncodingUTF32BE || e == kCFStringEncodingUTF32LE;
}

// Code-unit width and byte order (1 big, -1 little, 0 from a mark) of the
// UTF-16 and UTF-32 encodings.
std::size_t wideWidth(CFStringEncoding e) {
    return e == kCFStringEncodingUTF16 || e == kCFStringEncodingUTF16BE || e == kCFStringEncodingUTF16LE ? 2 : 4;
}
int wideOrder(CFStringEncoding e) {
    if (e == kCFStringEncodingUTF16BE || e == kCFStringEncodingUTF32BE) return 1;
    if (e == kCFStringEncodingUTF16LE || e == kCFStringEncodingUTF32LE) return -1;
    return 0;
}

// Appends the low width bytes of v. Big-endian starts with the highest shift, so 0xFEFF in two
// bytes comes out as FE FF, and little-endian as FF FE.
void putWide(std::string& out, std::uint32_t v, std::size_t width, bool big) {
    for (std::size_t k = 0; k < width; ++k) {
        std::size_t shift = big ? (width - 1 - k) * 8 : k * 8;
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
}

// The byte of c in an 8-bit encoding, or -1.
int eightBitByte(char16_t c, CFStringEncoding encoding) {
    // ASCII is the same in each of the 8-bit encodings, so it skips the table searches. This also
    // happens for an encoding without a case below, which is why encodeUnits checks
    // isKnownEncoding first.
    if (c < 0x80) return c;
    switch (encoding) {
        case kCFStringEncodingASCII:
            return -1;
        case kCFStringEncodingISOLatin1:
            return c < 0x100 ? c : -1;
        case kCFStringEncodingWindowsLatin1:
            if (c >= 0xA0 && c < 0x100) return c;
            for (std::size_t i = 0; i < kWindowsLatin1High.size(); ++i)
                if (kWindowsLatin1High[i] == c) return static_cast<int>(0x80 + i);
            return -1;
        case kCFStringEncodingMacRoman:
            for (std::size_t i = 0; i < kMacRoman.size(); ++i)
                if (kMacRoman[i] == c) return static_cast<int>(0x80 + i);
            return -1;
        default:
            return -1;
    }
}

}  // namespace

// A new 8-bit encoding must be added here as well as in decodeBytes and eightBitByte. If it is
// missing here, encodeUnits converts nothing and CFStringGetMaximumSizeForEncoding returns 0.
bool isKnownEncoding(CFStringEncoding e) noexcept {
    return isWide(e) || e == kCFStringEncodingUTF8 || e == kCFStringEncodingMacRoman ||
           e == kCFStringEncodingWindowsLatin1 || e == kCFStringEncodingISOLatin1 || e == kCFStringEncodingASCII;
}

// Replaces out with the decoded units and returns false for malformed input or an unknown
// encoding. After false, out may hold the part decoded so far.
bool decodeBytes(const UInt8* p, std::size_t n, CFStringEncoding encoding, bool isExternal, std::u16string& out) {
    out.clear();
    if (n && !p) return false;
    switch (encoding) {
        case kCFStringEncodingUTF8:
            // The UTF-8 mark is dropped only for an external representation; otherwise it decodes
            // to an ordinary 0xFEFF unit. The UTF-16 and UTF-32 cases do not look at isExternal.
            if (isExternal && n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) p += 3, n -= 3;
            return decodeUTF8(p, n, out);
        case kCFStringEncodingUTF16:
        case kCFStringEncodingUTF16BE:
        case kCFStringEncodingUTF16LE:
        case kCFStringEncodingUTF32:
        case kCFStringEncodingUTF32BE:
        case kCFStringEncodingUTF32LE:
            return decodeWide(p, n, wideWidth(encoding), wideOrder(encoding), out);
        case kCFStringEncodingASCII:
            for (std::size_t i = 0; i < n; ++i) {
                if (p[i] >= 0x80) return false;
                out.push_back(p[i]);
            }
            return true;
        case kCFStringEncodingISOLatin1:
            for (std::size_t i = 0; i < n; ++i) out.push_back(p[i]);
            return true;
        case kCFStringEncodingWindowsLatin1:
            for (std::size_t i = 0; i < n; ++i)
                out.push_back(p[i] >= 0x80 && p[i] < 0xA0 ? kWindowsLatin1High[p[i] - 0x80] : p[i]);
            return true;
        case kCFStringEncodingMacRoman:
            for (std::size_t i = 0; i < n; ++i) out.push_back(p[i] >= 0x80 ? kMacRoman[p[i] - 0x80] : p[i]);
            return true;
        default:
            return false;
    }
}

// Returns how many units were consumed, so a result below units.size() means that the unit at that
// index could not be expressed. A nonzero lossByte stands in for such characters instead of
// stopping. out holds the bytes up to that point either way.
std::size_t encodeUnits(std::u16string_view units, CFStringEncoding encoding, UInt8 lossByte, bool isExternal,
                        std::string& out) {
    out.clear();
    const std::size_t n = units.size();
    if (isWide(encoding)) {
        const std::size_t width = wideWidth(encoding);
        const bool wide = width == 2;
        const bool big = wideOrder(encoding) > 0;
        const bool generic = wideOrder(encoding) == 0;
        // The generic encodings are written little-endian, and the mark tells a reader so. It goes
        // out even when units is empty, which CFStringGetBytes relies on to obtain the mark by
        // itself.
        if (generic && isExternal) putWide(out, 0xFEFF, width, big);
        for (std::size_t i = 0; i < n; ++i) {
            char16_t c = units[i];
            if (wide) {
                putWide(out, c, 2, big);
                continue;
            }
            if (isHigh(c) && i + 1 < n && isLow(units[i + 1])) {
                char32_t s = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                putWide(out, s, 4, big);
                ++i;
            } else if (isHigh(c) || isLow(c)) {
                // A lone surrogate has no valid UTF-32 form. UTF-16 output has no such stop, since
                // there the unit is copied as it is.
                if (!lossByte) return i;
                putWide(out, lossByte, 4, big);
            } else {
                putWide(out, c, 4, big);
            }
        }
        return n;
    }
    if (encoding == kCFStringEncodingUTF8) {
        for (std::size_t i = 0; i < n; ++i) {
            char32_t c = units[i];
            if (isHigh(units[i]) && i + 1 < n && isLow(units[i + 1])) {
                // Joins the pair into one scalar: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200
                // = 0x1F600. The increment below skips the second half, which would otherwise be
                // taken for a lone surrogate.
                c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                ++i;
            } else if (isHigh(units[i]) || isLow(units[i])) {
                if (!lossByte) return i;
                out.push_back(static_cast<char>(lossByte));
                continue;
            }
            if (c < 0x80) {
                out.push_back(static_cast<char>(c));
            } else if (c < 0x800) {
                out.push_back(static_cast<char>(0xC0 | (c >> 6)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else if (c < 0x10000) {
                // Splits 16 bits into groups of 4, 6 and 6. 0x20AC becomes E2 82 AC.
                out.push_back(static_cast<char>(0xE0 | (c >> 12)));
                out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else {
                out.push_back(static_cast<char>(0xF0 | (c >> 18)));
                out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
        return n;
    }
    if (!isKnownEncoding(encoding)) return 0;
    for (std::size_t i = 0; i < n; ++i) {
        int b = eightBitByte(units[i], encoding);
        if (b < 0) {
            if (!lossByte) return i;
            b = lossByte;
            // A surrogate pair is one character: one loss byte.
            if (isHigh(units[i]) && i + 1 < n && isLow(units[i + 1])) ++i;
        }
        out.push_back(static_cast<char>(b));
    }
    return n;
}

// For callers that need some text whatever the string holds. Each lone surrogate becomes 0xFFFD
// first, so the strict encoding below cannot stop early and its count needs no check.
std::string toUTF8Lenient(std::u16string_view units) {
    std::u16string fixed(units);
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        if (isHigh(fixed[i]) && i + 1 < fixed.size() && isLow(fixed[i + 1])) {
            ++i;
        } else if (isHigh(fixed[i]) || isLow(fixed[i])) {
            fixed[i] = 0xFFFD;
        }
    }
    std::string out;
    encodeUnits(fixed, kCFStringEncodingUTF8, 0, false, out);
    return out;
}

// Maps one unit to its lower-case partner by ranges and leaves anything else alone, surrogates
// included. One unit always gives one unit, so CFStringLowercase can work in place and the
// comparisons can fold as they go.
UniChar foldCase(UniChar c) noexcept {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    // Capital and small letters lie 0x20 apart here. 0xD7 is the multiplication sign in the middle
    // of the capitals and has no partner.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    // In this range the capital is even and its small letter the next odd code, so setting the low
    // bit folds 0x100 to 0x101 and leaves 0x101 alone.
    if (c >= 0x100 && c <= 0x137) return c | 1;
    // Here the parity is the other way round: capitals are odd, so 0x139 goes to 0x13A. Using the
    // low-bit rule of the range before would leave these capitals unfolded.
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return c | 1;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    // The Cyrillic capitals before 0x410 lie 0x50 from their small letters, not 0x20: 0x401 goes
    // to 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

// Goes the other way with the same parity rules as foldCase, so a change to a range in one usually
// needs its match in the other.
UniChar upperCase(UniChar c) noexcept {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // The partner of 0xFF lies outside Latin-1, so the subtraction used for its neighbours would
    // be wrong.
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x137) return c & ~1;
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c : c - 1;
    if (c >= 0x14A && c <= 0x177) return c & ~1;
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c : c - 1;
    // 0x3C2 is left out because subtracting 0x20 would give 0x3A2, which is not a letter.
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

}  // namespace cf::impl
