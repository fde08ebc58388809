// CFBinaryPropertyList.cpp - the binary form "bplist00": a header, objects,
// an offset table and a 32-byte trailer. Every offset, count and reference
// is checked against the file before it is used, references may not form a
// cycle, and the objects made are bounded by the file's size, so no input
// reads out of bounds or makes the reader loop or explode.
#include "CFPropertyListInternal.hpp"

#include <cmath>
#include <cstring>

namespace cf::plist {

using namespace cf::impl;

namespace {

constexpr char kMagic[] = "bplist00";
constexpr std::size_t kMagicLength = 8;
constexpr std::size_t kTrailerLength = 32;

enum Marker : UInt8 {
    kFalse = 0x08,
    kTrue = 0x09,
    kInteger = 0x10,
    kReal = 0x20,
    kDate = 0x33,
    kData = 0x40,
    kASCIIString = 0x50,
    kUnicodeString = 0x60,
    kArray = 0xA0,
    kDictionary = 0xD0,
};

// Reads one property list per instance. read() checks the trailer and sets the sizes and limits
// the other methods rely on, then object() decodes the top object and calls itself through array()
// and dictionary() for nested ones. References are indexes into the offset table, which offsetOf()
// turns into byte positions. The bytes are borrowed, as is the builder, so both must outlive the
// reader. The code counts on fail() not returning: checks are followed directly by the access they
// guard.
class BinaryReader {
public:
    BinaryReader(const UInt8* p, std::size_t n, const Builder& b) : p_(p), n_(n), b_(b) {}

    Ref<CFTypeRef> read() {
        // The shortest accepted length is 41 bytes: 8 of magic, 32 of trailer and at least 1
        // between. This must come first, as the trailer position is found by subtracting from n_.
        if (n_ < kMagicLength + kTrailerLength + 1 || std::memcmp(p_, kMagic, kMagicLength) != 0)
            fail("not a binary property list of a known version");
        const UInt8* t = p_ + n_ - kTrailerLength;
        offsetSize_ = t[6];
        refSize_ = t[7];
        objectCount_ = be(t + 8, 8);
        const std::uint64_t top = be(t + 16, 8);
        tableOffset_ = be(t + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) fail("bad trailer sizes");
        const std::uint64_t objectsEnd = n_ - kTrailerLength;
        if (objectCount_ == 0 || top >= objectCount_ || tableOffset_ < kMagicLength + 1 || tableOffset_ > objectsEnd)
            fail("bad trailer");
        // Dividing avoids the overflow that objectCount_ * offsetSize_ could have. In a 100-byte
        // file objectsEnd is 68; with the table at 60 and 1-byte offsets, at most 8 objects fit.
        // This also bounds the onPath_ allocation below.
        if (objectCount_ > (objectsEnd - tableOffset_) / offsetSize_) fail("offset table out of bounds");
        onPath_.assign(static_cast<std::size_t>(objectCount_), false);
        return object(top, 0);
    }

private:
    // Reads size bytes, most significant first, whatever the host's byte order: 01 02 gives 258.
    // Callers check the bounds and pass at most 8 bytes.
    static std::uint64_t be(const UInt8* q, std::size_t size) {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < size; ++i) v = (v << 8) | q[i];
        return v;
    }

    // Bytes [at, at + size) must lie in the object area (before the offset table).
    const UInt8* span(std::uint64_t at, std::uint64_t size) const {
        // at is compared with tableOffset_ before the subtraction, which would otherwise wrap. A
        // zero size is accepted even at tableOffset_, which lets empty contents end the object
        // area.
        if (at < kMagicLength || at > tableOffset_ || size > tableOffset_ - at) fail("object out of bounds");
        return p_ + at;
    }

    std::uint64_t offsetOf(std::uint64_t ref) const {
        if (ref >= objectCount_) fail("reference out of range");
        std::uint64_t at = be(p_ + tableOffset_ + ref * offsetSize_, offsetSize_);
        // Equality is rejected here, unlike in span(), because at least a marker byte must be
        // present.
        if (at < kMagicLength || at >= tableOffset_) fail("object offset out of bounds");
        return at;
    }

    // The element count of a marker whose low nibble is 0xF: an integer object follows.
    std::uint64_t count(UInt8 marker, std::uint64_t& at) const {
        std::uint64_t c = marker & 0x0F;
        if (c != 0x0F) return c;
        const UInt8 intMarker = *span(at, 1);
        if ((intMarker & 0xF0) != kInteger || (intMarker & 0x0F) > 3) fail("bad count");
        const std::uint64_t size = 1ULL << (intMarker & 0x0F);
        c = be(span(at + 1, size), size);
        at += 1 + size;
        return c;
    }

    Ref<CFTypeRef> object(std::uint64_t ref, int depth) {
        if (depth > kMaxDepth) fail("nesting too deep");
        // Each object made uses a distinct reference slot of at least a byte,
        // except the top one; more objects than bytes means shared containers.
        if (++made_ > n_) fail("too many objects");
        // offsetOf() also checks ref against objectCount_, so it must run before ref indexes
        // onPath_.
        std::uint64_t at = offsetOf(ref);
        if (onPath_[static_cast<std::size_t>(ref)]) fail("reference cycle");
        const UInt8 marker = *span(at, 1);
        ++at;
        switch (marker & 0xF0) {
            case 0x00:
                if (marker == kFalse || marker == kTrue) return b_.boolean(marker == kTrue);
                fail("unsupported marker");
            case kInteger: {
                // The low nibble is a power of two: 0 to 4 mean 1, 2, 4, 8 or 16 bytes.
                const std::uint64_t size = 1ULL << (marker & 0x0F);
                if (size > 16) fail("bad integer size");
                const UInt8* q = span(at, size);
                if (size == 16) {
                    // 128-bit: the signed range, and the unsigned values above
                    // it that 64 bits hold (the form such values are written in).
                    std::uint64_t high = be(q, 8), low = be(q + 8, 8);
                    // Sixteen FF bytes make both halves all ones and give -1. A high half of all
                    // ones with a low half up to INT64_MAX is below the 64-bit signed range, and
                    // fails on the next line.
                    const bool negative = high == ~0ULL && low > static_cast<std::uint64_t>(INT64_MAX);
                    if (high != 0 && !negative) fail("integer beyond 64 bits");
                    // The second member marks a value that fits only as unsigned: high 0 with low
                    // 0x8000000000000000 sets it, while low 5 does not.
                    return b_.integer({static_cast<std::int64_t>(low), high == 0 && low > static_cast<std::uint64_t>(INT64_MAX)});
                }
                std::uint64_t v = be(q, size);
                // 1, 2 and 4 bytes are unsigned, 8 bytes signed.
                return b_.integer({static_cast<std::int64_t>(v), false});
            }
            case kReal: {
                const std::uint64_t size = 1ULL << (marker & 0x0F);
                const UInt8* q = span(at, size);
                if (size == 4) {
                    std::uint32_t bits = static_cast<std::uint32_t>(be(q, 4));
                    float f;
                    // The bits are copied, not converted: 3F 80 00 00 becomes 1.0.
                    std::memcpy(&f, &bits, 4);
                    return b_.real(f);
                }
                if (size != 8) fail("bad real size");
                std::uint64_t bits = be(q, 8);
                double d;
                std::memcpy(&d, &bits, 8);
                return b_.real(d);
            }
            case 0x30: {
                if (marker != kDate) fail("bad date marker");
                std::uint64_t bits = be(span(at, 8), 8);
                double d;
                std::memcpy(&d, &bits, 8);
                // Not a point in time: no date object may hold it.
                if (!std::isfinite(d)) fail("date that is not finite");
                return b_.date(d);
            }
            case kData: {
                std::uint64_t c = count(marker, at);
                const UInt8* q = span(at, c);
                return b_.data(std::vector<UInt8>(q, q + c));
            }
            case kASCIIString: {
                std::uint64_t c = count(marker, at);
                const UInt8* q = span(at, c);
                // Each byte is widened to one UTF-16 unit of the same value.
                std::u16string units(q, q + c);
                return b_.string(std::move(units));
            }
            case kUnicodeString: {
                std::uint64_t c = count(marker, at);
                // Keeps c * 2 from wrapping round to a small size that span() would accept.
                if (c > (tableOffset_ / 2)) fail("string out of bounds");
                const UInt8* q = span(at, c * 2);
                std::u16string units;
                units.reserve(static_cast<std::size_t>(c));
                for (std::uint64_t i = 0; i < c; ++i) units.push_back(static_cast<char16_t>(be(q + 2 * i, 2)));
                return b_.string(std::move(units));
            }
            case kArray:
                return array(ref, marker, at, depth);
            case kDictionary:
                return dictionary(ref, marker, at, depth);
            default:
                fail("unsupported marker");
        }
    }

    std::vector<std::uint64_t> refs(std::uint64_t at, std::uint64_t c) const {
        // Checked by division so that c * refSize_ can't wrap. With span() passed as well, the
        // vector's size is bounded by the object area before it is allocated.
        if (c > tableOffset_ / refSize_) fail("container out of bounds");
        const UInt8* q = span(at, c * refSize_);
        std::vector<std::uint64_t> out(static_cast<std::size_t>(c));
        for (std::uint64_t i = 0; i < c; ++i) out[static_cast<std::size_t>(i)] = be(q + i * refSize_, refSize_);
        return out;
    }

    Ref<CFTypeRef> array(std::uint64_t ref, UInt8 marker, std::uint64_t at, int depth) {
        std::uint64_t c = count(marker, at);
        std::vector<std::uint64_t> items = refs(at, c);
        // Marked only while the children are read. A child that leads back to ref fails in
        // object(), while siblings may still share an object because the mark is cleared
        // afterwards.
        onPath_[static_cast<std::size_t>(ref)] = true;
        Ref<CFTypeRef> array = b_.array();
        // The Ref returned by object() lasts only for this statement; CFArrayAppendValue takes its
        // own hold through the array's callbacks.
        for (std::uint64_t r : items) CFArrayAppendValue((CFMutableArrayRef)array.get(), object(r, depth + 1).get());
        onPath_[static_cast<std::size_t>(ref)] = false;
        return b_.finish(std::move(array));
    }

    Ref<CFTypeRef> dictionary(std::uint64_t ref, UInt8 marker, std::uint64_t at, int depth) {
        std::uint64_t c = count(marker, at);
        // Bounds c before it is doubled, so c * 2 can't overflow.
        if (c > tableOffset_) fail("dictionary out of bounds");
        std::vector<std::uint64_t> both = refs(at, c * 2);
        onPath_[static_cast<std::size_t>(ref)] = true;
        Ref<CFTypeRef> dict = b_.dictionary();
        for (std::uint64_t i = 0; i < c; ++i) {
            Ref<CFTypeRef> key = object(both[static_cast<std::size_t>(i)], depth + 1);
            if (CFGetTypeID(key.get()) != kStringTypeID) fail("dictionary key that is not a string");
            // All keys come first, then all values in the same order. With c = 3, the key at 0
            // pairs with the value at 3, and the key at 2 with the value at 5.
            Ref<CFTypeRef> value = object(both[static_cast<std::size_t>(c + i)], depth + 1);
            CFDictionarySetValue((CFMutableDictionaryRef)dict.get(), key.get(), value.get());
        }
        onPath_[static_cast<std::size_t>(ref)] = false;
        return b_.finish(std::move(dict));
    }

    const UInt8* p_;
    std::size_t n_;
    const Builder& b_;
    std::size_t offsetSize_ = 0, refSize_ = 0;
    std::uint64_t objectCount_ = 0, tableOffset_ = 0;
    // One flag per object reference, set for the containers now being read.
    std::vector<bool> onPath_;
    std::size_t made_ = 0;
};

}  // namespace

Ref<CFTypeRef> readBinary(const UInt8* bytes, std::size_t length, const Builder& builder) {
    return BinaryReader(bytes, length, builder).read();
}

}  // namespace cf::plist
