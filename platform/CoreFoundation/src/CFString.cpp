// CFString.cpp - strings of UTF-16 code units: creation, access and the
// interned literals of CFSTR.
#include "CFInternal.hpp"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>

using namespace cf;
using namespace cf::impl;

namespace cf::impl {

// Compares code units exactly, with no case folding or normalisation, so two spellings of one
// accented letter differ. The cast is unchecked: the caller must already know that other is a
// String.
bool String::isEqual(const Object& other) const { return static_cast<const String&>(other).units == units; }

// Hashes the same units that isEqual compares, so equal strings hash alike whether mutable or not.
// Editing a mutable string changes its hash, which matters while it serves as a key in a hashed
// collection.
CFHashCode String::hash() const { return hashBytes(units.data(), units.size() * sizeof(char16_t)); }

// Takes over the units and hands the new reference to the caller, who must release it. The false
// marks the object as immutable, which is what lets CFStringCreateCopy share it.
CFStringRef makeString(std::u16string units) {
    return static_cast<CFStringRef>((new String(std::move(units), false))->asCF());
}

CFMutableStringRef makeMutableString(std::u16string units) {
    return refOf<CFMutableStringRef>(new String(std::move(units), true));
}

}  // namespace cf::impl

namespace {

String* str(CFTypeRef s) { return cast<String>(s); }

// The mutable string behind s, or null (reporting an immutable one).
String* mutableStr(CFTypeRef s) {
    String* o = mutableCast<String>(s, "string");
    // cString is encoded from units, so the flag must drop before any edit or the cached text
    // would go stale. Each editing function here gets its string through this helper for that
    // reason.
    if (o) o->hasCString = false;
    return o;
}

// Clamps a range to [0, length].
bool clampRange(CFRange r, std::size_t length, std::size_t& start, std::size_t& count) {
    // start and count are set only when the result is true, so callers must test it before reading
    // them.
    if (r.location < 0 || r.length < 0) return false;
    auto loc = static_cast<std::size_t>(r.location);
    auto len = static_cast<std::size_t>(r.length);
    // A location equal to the length is allowed and gives an empty range at the end; only one
    // beyond it fails.
    if (loc > length) return false;
    start = loc;
    // Takes the smaller of the request and what remains: with length 10, location 7 and length 5,
    // count is 3. Subtracting from length, rather than adding loc and len, keeps a huge len from
    // overflowing.
    count = std::min(len, length - loc);
    return true;
}

}  // namespace

CFTypeID CFStringGetTypeID(void) { return kStringTypeID; }

// Tries the calling thread's small cache first, then the shared table under the lock, and creates
// the string only when the text is new to both. A null pointer is treated as the empty literal.
CFStringRef __CFStringMakeConstantString(const char* cStr) {
    // Interned for the life of the process: literals are compared by
    // pointer nowhere, but each literal text gives one object.
    static auto* lock = new std::mutex;
    // Allocated and never deleted, so literals still work while static destructors run at exit.
    // The map's nodes stay put when it rehashes, which is what lets a Recent slot point straight
    // at a key.
    static auto* table = new std::unordered_map<std::string, CFStringRef>;
    // The rules ask for the same few literals thousands of times an update:
    // each thread remembers its last ones by address, and a hit counts only
    // when the bytes there still equal the interned key (table keys never
    // move or go), so a reused buffer is never mistaken for its old text.
    struct Recent {
        const char* text = nullptr;
        const std::string* key = nullptr;
        CFStringRef ref = nullptr;
    };
    constexpr std::size_t kRecentCount = 256;
    thread_local Recent recent[kRecentCount];
    if (!cStr) cStr = "";
    const auto address = reinterpret_cast<std::uintptr_t>(cStr);
    // Mixes two bytes of the address so that aligned literals do not crowd into a few slots.
    // Address 0x12345 gives 0x45 ^ 0x23 = 0x66, slot 102. Two addresses that share a slot merely
    // evict each other.
    Recent& slot = recent[(address ^ (address >> 8)) % kRecentCount];
    // cStr is not null by now, so an unused slot, whose text is null, fails the first test and its
    // null key is never read.
    if (slot.text == cStr && std::strcmp(cStr, slot.key->c_str()) == 0) return slot.ref;

    std::string key = cStr;
    // Held over the lookup, the creation and the insertion together; otherwise two threads could
    // each make an object for the same new text.
    std::lock_guard<std::mutex> guard(*lock);
    auto it = table->find(key);
    if (it == table->end()) {
        std::u16string units;
        // Text that is not valid UTF-8 is read again as Latin-1, which accepts any byte, so a
        // literal always yields a string. decodeBytes clears units first, so nothing from the
        // failed attempt remains.
        if (!decodeBytes(reinterpret_cast<const UInt8*>(key.data()), key.size(), kCFStringEncodingUTF8, false, units))
            decodeBytes(reinterpret_cast<const UInt8*>(key.data()), key.size(), kCFStringEncodingISOLatin1, false,
                        units);
        auto* s = new String(std::move(units), false);
        // The table and the per-thread slots hold this pointer with no retain of their own, so
        // unbalanced releases by callers must not free it.
        s->makeImmortal();
        it = table->emplace(std::move(key), static_cast<CFStringRef>(s->asCF())).first;
    }
    slot = {cStr, &it->first, it->second};
    return it->second;
}

// The length comes from strlen, so the text ends at its first zero byte. Text that may contain
// zero bytes has to go through CFStringCreateWithBytes with an explicit length.
CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* cStr, CFStringEncoding encoding) {
    if (!cStr) return nullptr;
    return CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(cStr),
                                   static_cast<CFIndex>(std::strlen(cStr)), encoding, false);
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex numBytes, CFStringEncoding encoding,
                                    Boolean isExternalRepresentation) {
    // A null pointer is accepted when numBytes is 0 and gives an empty string. The sign test must
    // come before the cast to size_t below, which would turn a negative count into a huge one.
    if (numBytes < 0 || (numBytes > 0 && !bytes)) return nullptr;
    std::u16string units;
    // Decoding is all or nothing: one malformed sequence or an unknown encoding gives null, never
    // a partial string.
    if (!decodeBytes(bytes, static_cast<std::size_t>(numBytes), encoding, isExternalRepresentation, units))
        return nullptr;
    return makeString(std::move(units));
}

// Copies the units as they are, without checking surrogate pairing. A lone surrogate is therefore
// possible in any string, and the encoding functions have to cope with it.
CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* chars, CFIndex numChars) {
    if (numChars < 0 || (numChars > 0 && !chars)) return nullptr;
    return makeString(std::u16string(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(numChars)));
}

CFStringRef CFStringCreateCopy(CFAllocatorRef, CFStringRef s) {
    String* o = str(s);
    if (!o) return nullptr;
    // An immutable string cannot change, so one more reference to the same object serves as the
    // copy. A mutable one is duplicated below, so that later edits do not show through. Either way
    // the caller owes one release.
    if (!o->isMutable) return static_cast<CFStringRef>(CFRetain(s));
    return makeString(o->units);
}

// A range that runs past the end is shortened by clampRange, while a negative one or a start
// beyond the end gives null. Offsets count code units, so a cut can split a surrogate pair.
CFStringRef CFStringCreateWithSubstring(CFAllocatorRef, CFStringRef s, CFRange range) {
    String* o = str(s);
    std::size_t start, count;
    if (!o || !clampRange(range, o->units.size(), start, count)) return nullptr;
    return makeString(o->units.substr(start, count));
}

// The capacity argument is ignored; the string grows as needed.
CFMutableStringRef CFStringCreateMutable(CFAllocatorRef, CFIndex) { return makeMutableString({}); }

// A null source gives an empty mutable string rather than null, unlike CFStringCreateCopy.
CFMutableStringRef CFStringCreateMutableCopy(CFAllocatorRef, CFIndex, CFStringRef s) {
    String* o = str(s);
    return makeMutableString(o ? o->units : std::u16string());
}

// Builds the pieces in a mutable array, then returns an immutable copy that the caller must
// release. Adjacent, leading and trailing separators give empty pieces: "a,,b" splits into "a", ""
// and "b", and an empty text gives one empty piece.
CFArrayRef CFStringCreateArrayBySeparatingStrings(CFAllocatorRef, CFStringRef s, CFStringRef separator) {
    String* o = str(s);
    String* sep = str(separator);
    if (!o) return nullptr;
    CFMutableArrayRef result = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    const std::u16string& text = o->units;
    // An empty separator needs its own path: find would match it at from every time, from would
    // never advance, and the loop below would not end.
    if (!sep || sep->units.empty()) {
        CFStringRef whole = makeString(text);
        CFArrayAppendValue(result, whole);
        CFRelease(whole);
    } else {
        std::size_t from = 0;
        while (true) {
            std::size_t at = text.find(sep->units, from);
            CFStringRef piece = makeString(text.substr(from, at == std::u16string::npos ? std::u16string::npos : at - from));
            CFArrayAppendValue(result, piece);
            // The array retains what is appended, so the reference from makeString is given up
            // here; without this each piece would leak.
            CFRelease(piece);
            // Tested after the append, so the text behind the last separator is stored before the
            // loop ends.
            if (at == std::u16string::npos) break;
            from = at + sep->units.size();
        }
    }
    CFArrayRef frozen = CFArrayCreateCopy(nullptr, result);
    CFRelease(result);
    return frozen;
}

CFStringRef CFStringCreateByCombiningStrings(CFAllocatorRef, CFArrayRef array, CFStringRef separator) {
    if (!cast<Array>(array)) return nullptr;
    String* sep = str(separator);
    std::u16string out;
    CFIndex n = CFArrayGetCount(array);
    for (CFIndex i = 0; i < n; ++i) {
        // The separator depends on the index, not on whether the element is a string. An element
        // for which str gives null adds no text but keeps its separator: "a", such an element and
        // "b" joined by "," give "a,,b".
        if (i && sep) out += sep->units;
        if (String* piece = str(CFArrayGetValueAtIndex(array, i))) out += piece->units;
    }
    return makeString(std::move(out));
}

CFIndex CFStringGetLength(CFStringRef s) {
    String* o = str(s);
    return o ? static_cast<CFIndex>(o->units.size()) : 0;
}

UniChar CFStringGetCharacterAtIndex(CFStringRef s, CFIndex idx) {
    String* o = str(s);
    if (!o || idx < 0 || static_cast<std::size_t>(idx) >= o->units.size()) return 0;
    return o->units[static_cast<std::size_t>(idx)];
}

// Copies the clamped range with no terminator and does not report how many units were written. The
// buffer must have room for the part of the range that lies within the string.
void CFStringGetCharacters(CFStringRef s, CFRange range, UniChar* buffer) {
    String* o = str(s);
    std::size_t start, count;
    if (!o || !buffer || !clampRange(range, o->units.size(), start, count)) return;
    std::memcpy(buffer, o->units.data() + start, count * sizeof(UniChar));
}

// Points straight into the string's own storage, so an edit to a mutable string can leave the
// pointer dangling. An empty string gives null, so null alone does not mean failure.
const UniChar* CFStringGetCharactersPtr(CFStringRef s) {
    String* o = str(s);
    if (!o || o->units.empty()) return nullptr;
    return reinterpret_cast<const UniChar*>(o->units.data());
}

Boolean CFStringGetCString(CFStringRef s, char* buffer, CFIndex bufferSize, CFStringEncoding encoding) {
    String* o = str(s);
    if (!o || !buffer || bufferSize <= 0) return false;
    std::string bytes;
    // With a loss byte of 0, encodeUnits stops at the first character it cannot express, and the
    // short count makes the whole call fail. The buffer is not touched on any failure.
    if (encodeUnits(o->units, encoding, 0, false, bytes) != o->units.size()) return false;
    // bufferSize must cover the terminator as well: "abc" in UTF-8 needs 4.
    if (bytes.size() + 1 > static_cast<std::size_t>(bufferSize)) return false;
    std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = '\0';
    return true;
}

const char* CFStringGetCStringPtr(CFStringRef s, CFStringEncoding encoding) {
    // Only immutable strings: the pointer must stay valid as long as the string.
    String* o = str(s);
    if (!o || o->isMutable) return nullptr;
    if (encoding != kCFStringEncodingUTF8 && encoding != kCFStringEncodingASCII) return nullptr;
    // The encoded text is kept inside the string, so later calls return the same pointer without
    // encoding again. hasCString is set only after a full conversion, so a partial result left in
    // cString is never handed out.
    if (!o->hasCString) {
        if (encodeUnits(o->units, kCFStringEncodingUTF8, 0, false, o->cString) != o->units.size()) return nullptr;
        o->hasCString = true;
    }
    // ASCII shares the cached UTF-8 bytes. The two agree exactly when no byte is 0x80 or above, as
    // UTF-8 uses such bytes for every character outside ASCII.
    if (encoding == kCFStringEncodingASCII) {
        for (unsigned char c : o->cString)
            if (c >= 0x80) return nullptr;
    }
    // A string may hold a zero unit, and a reader of the C string would stop there and miss the
    // rest, so none is offered.
    if (o->cString.find('\0') != std::string::npos) return nullptr;
    return o->cString.c_str();
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding) {
    if (length < 0) return 0;
    switch (encoding) {
        case kCFStringEncodingUTF8:
            // Three bytes is the most one unit can need; a surrogate pair takes 4 bytes for 2
            // units, within the 6 allowed. No case here adds room for a terminator or a byte-order
            // mark.
            return length * 3;
        case kCFStringEncodingUTF16:
        case kCFStringEncodingUTF16BE:
        case kCFStringEncodingUTF16LE:
            return length * 2;
        case kCFStringEncodingUTF32:
        case kCFStringEncodingUTF32BE:
        case kCFStringEncodingUTF32LE:
            return length * 4;
        default:
            return isKnownEncoding(encoding) ? length : 0;
    }
}

// Returns the number of units converted and puts the number of bytes in usedBufLen. A null buffer
// lifts the limit, so a first call can measure and a second can fill. "aé" in UTF-8 with maxBufLen
// 2 returns 1 and uses 1 byte, since the second character needs 2.
CFIndex CFStringGetBytes(CFStringRef s, CFRange range, CFStringEncoding encoding, UInt8 lossByte,
                         Boolean isExternalRepresentation, UInt8* buffer, CFIndex maxBufLen, CFIndex* usedBufLen) {
    String* o = str(s);
    std::size_t start, count;
    // Cleared first, so that the early returns also report zero bytes.
    if (usedBufLen) *usedBufLen = 0;
    if (!o || !clampRange(range, o->units.size(), start, count)) return 0;
    std::u16string_view part(o->units.data() + start, count);
    // Character by character, so that only whole characters go into a
    // buffer and a short buffer costs no more than what fits.
    const std::size_t limit = buffer ? (maxBufLen > 0 ? static_cast<std::size_t>(maxBufLen) : 0) : SIZE_MAX;
    std::string bytes;
    encodeUnits({}, encoding, lossByte, isExternalRepresentation, bytes);  // a byte-order mark, if any
    if (bytes.size() > limit) return 0;
    std::size_t converted = 0;
    std::string piece;
    while (converted < part.size()) {
        // A pair must go to encodeUnits whole, as each half alone is a lone surrogate. The test
        // looks only inside the range, so a range ending between the halves leaves the first one
        // to be treated as lone.
        const bool pair = part[converted] >= 0xD800 && part[converted] <= 0xDBFF && converted + 1 < part.size() &&
                          part[converted + 1] >= 0xDC00 && part[converted + 1] <= 0xDFFF;
        const std::size_t step = pair ? 2 : 1;
        if (encodeUnits(part.substr(converted, step), encoding, lossByte, false, piece) != step) break;
        // bytes never grows beyond limit, so this subtraction cannot wrap around.
        if (piece.size() > limit - bytes.size()) break;
        bytes += piece;
        converted += step;
    }
    if (buffer && !bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    if (usedBufLen) *usedBufLen = static_cast<CFIndex>(bytes.size());
    return static_cast<CFIndex>(converted);
}

namespace {

bool isSpace(char16_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0x85 || c == 0xA0 ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x3000;
}

// The ASCII text of a leading number, after leading white space.
std::string leadingNumber(const std::u16string& units, bool allowFraction) {
    std::size_t i = 0;
    while (i < units.size() && isSpace(units[i])) ++i;
    std::string text;
    if (i < units.size() && (units[i] == '+' || units[i] == '-')) {
        // Only a minus is kept. A plus is skipped, because std::from_chars rejects one.
        if (units[i] == '-') text.push_back('-');
        ++i;
    }
    bool digits = false;
    while (i < units.size() && units[i] >= '0' && units[i] <= '9') text.push_back(static_cast<char>(units[i++])), digits = true;
    if (allowFraction) {
        if (i < units.size() && units[i] == '.') {
            text.push_back('.');
            ++i;
            while (i < units.size() && units[i] >= '0' && units[i] <= '9')
                text.push_back(static_cast<char>(units[i++])), digits = true;
        }
        // An exponent counts only after at least one digit, and is built in a separate string so
        // that it can be dropped. "2e5x" gives "2e5", while "2ex" gives "2".
        if (digits && i < units.size() && (units[i] == 'e' || units[i] == 'E')) {
            std::size_t save = text.size();
            std::size_t j = i + 1;
            std::string exp = "e";
            if (j < units.size() && (units[j] == '+' || units[j] == '-')) exp.push_back(static_cast<char>(units[j++]));
            bool expDigits = false;
            while (j < units.size() && units[j] >= '0' && units[j] <= '9')
                exp.push_back(static_cast<char>(units[j++])), expDigits = true;
            if (expDigits) text += exp;
            else text.resize(save);
        }
    }
    // A sign or a point without digits is no number, so "-" and "." both give the empty string.
    return digits ? text : std::string();
}

}  // namespace

SInt32 CFStringGetIntValue(CFStringRef s) {
    String* o = str(s);
    if (!o) return 0;
    std::string text = leadingNumber(o->units, false);
    if (text.empty()) return 0;
    long long v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    (void)p;
    // Text too large even for long long leaves v at 0, so the error code has to be tested besides
    // the bounds. Both cases clamp by sign: "3000000000" gives INT32_MAX, and "12.9" simply stops
    // at 12.
    if (ec == std::errc::result_out_of_range || v > INT32_MAX || v < INT32_MIN)
        return text[0] == '-' ? INT32_MIN : INT32_MAX;
    return static_cast<SInt32>(v);
}

double CFStringGetDoubleValue(CFStringRef s) {
    String* o = str(s);
    if (!o) return 0;
    std::string text = leadingNumber(o->units, true);
    if (text.empty()) return 0;
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

void CFStringAppend(CFMutableStringRef s, CFStringRef appended) {
    String* other = str(appended);
    if (!other) return;
    std::u16string copy = other->units;  // appended may be s itself
    if (String* o = mutableStr(s)) o->units += copy;
}

// Decodes before touching s, so text that is malformed in the given encoding appends nothing at
// all.
void CFStringAppendCString(CFMutableStringRef s, const char* cStr, CFStringEncoding encoding) {
    if (!cStr) return;
    std::u16string units;
    if (!decodeBytes(reinterpret_cast<const UInt8*>(cStr), std::strlen(cStr), encoding, false, units)) return;
    if (String* o = mutableStr(s)) o->units += units;
}

void CFStringAppendCharacters(CFMutableStringRef s, const UniChar* chars, CFIndex numChars) {
    if (!chars || numChars <= 0) return;
    if (String* o = mutableStr(s)) o->units.append(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(numChars));
}

void CFStringInsert(CFMutableStringRef s, CFIndex idx, CFStringRef inserted) {
    String* other = str(inserted);
    if (!other) return;
    std::u16string copy = other->units;
    String* o = mutableStr(s);
    // An index equal to the length appends; anything beyond is ignored.
    if (!o || idx < 0 || static_cast<std::size_t>(idx) > o->units.size()) return;
    o->units.insert(static_cast<std::size_t>(idx), copy);
}

void CFStringDelete(CFMutableStringRef s, CFRange range) {
    String* o = mutableStr(s);
    std::size_t start, count;
    if (!o || !clampRange(range, o->units.size(), start, count)) return;
    o->units.erase(start, count);
}

void CFStringReplace(CFMutableStringRef s, CFRange range, CFStringRef replacement) {
    String* other = str(replacement);
    // Taken before the edit, since replacement may be s itself. A null replacement counts as
    // empty, which turns the call into a deletion.
    std::u16string copy = other ? other->units : std::u16string();
    String* o = mutableStr(s);
    std::size_t start, count;
    if (!o || !clampRange(range, o->units.size(), start, count)) return;
    o->units.replace(start, count, copy);
}

void CFStringReplaceAll(CFMutableStringRef s, CFStringRef replacement) {
    String* other = str(replacement);
    std::u16string copy = other ? other->units : std::u16string();
    if (String* o = mutableStr(s)) o->units = std::move(copy);
}

void CFStringTrimWhitespace(CFMutableStringRef s) {
    String* o = mutableStr(s);
    if (!o) return;
    std::size_t b = 0, e = o->units.size();
    while (b < e && isSpace(o->units[b])) ++b;
    while (e > b && isSpace(o->units[e - 1])) --e;
    // For "  a b " the scans stop at b = 2 and e = 5, leaving "a b". In a string of white space
    // alone b reaches e, the second scan does not run, and the result is empty.
    o->units = o->units.substr(b, e - b);
}

// Maps unit by unit through upperCase, so the length never changes and characters whose capital
// form is longer stay as they are. The second argument is ignored.
void CFStringUppercase(CFMutableStringRef s, const void*) {
    if (String* o = mutableStr(s))
        for (auto& c : o->units) c = upperCase(c);
}

void CFStringLowercase(CFMutableStringRef s, const void*) {
    if (String* o = mutableStr(s))
        for (auto& c : o->units) c = foldCase(c);
}
