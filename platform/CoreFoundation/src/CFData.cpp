// CFData.cpp - byte buffers.
#include "CFInternal.hpp"

#include <cstdio>
#include <cstring>

using namespace cf;
using namespace cf::impl;

namespace cf::impl {

bool Data::isEqual(const Object& other) const { return static_cast<const Data&>(other).bytes == bytes; }

// Covers the bytes alone, as isEqual does, so a mutable and an immutable buffer with the same
// content are equal and hash alike.
CFHashCode Data::hash() const { return hashBytes(bytes.data(), bytes.size()); }

std::u16string Data::description() const {
    std::string out = "<";
    // Two hex digits and the terminating zero of snprintf.
    char hex[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Puts a space before each group of four bytes except the first: 01 02 03 04 05 becomes
        // <01020304 05>.
        if (i && i % 4 == 0) out.push_back(' ');
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        out += hex;
    }
    out.push_back('>');
    return asciiUnits(out);
}

}  // namespace cf::impl

namespace {

Data* data(CFTypeRef d) { return cast<Data>(d); }

Data* mutableData(CFTypeRef d) { return mutableCast<Data>(d, "data"); }

template <class R>
R make(std::vector<UInt8> bytes, bool isMutable) {
    return refOf<R>(new Data(std::move(bytes), isMutable));
}

}  // namespace

CFTypeID CFDataGetTypeID(void) { return kDataTypeID; }

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length) {
    // A null pointer is accepted only together with length 0, which makes an empty buffer.
    if (length < 0 || (length > 0 && !bytes)) return nullptr;
    return make<CFDataRef>(std::vector<UInt8>(bytes, bytes + length), false);
}

CFDataRef CFDataCreateCopy(CFAllocatorRef, CFDataRef theData) {
    Data* d = data(theData);
    if (!d) return nullptr;
    // An immutable buffer can be shared, so the copy is just another reference. A mutable one is
    // duplicated below, or later changes to it would show through the copy.
    if (!d->isMutable) return static_cast<CFDataRef>(CFRetain(theData));
    return make<CFDataRef>(d->bytes, false);
}

// The capacity argument is ignored; the buffer starts empty and grows on demand.
CFMutableDataRef CFDataCreateMutable(CFAllocatorRef, CFIndex) { return make<CFMutableDataRef>({}, true); }

CFMutableDataRef CFDataCreateMutableCopy(CFAllocatorRef, CFIndex, CFDataRef theData) {
    Data* d = data(theData);
    // Null or an object of another kind gives an empty mutable buffer here, whereas
    // CFDataCreateCopy answers null.
    return make<CFMutableDataRef>(d ? d->bytes : std::vector<UInt8>(), true);
}

CFIndex CFDataGetLength(CFDataRef theData) {
    Data* d = data(theData);
    return d ? static_cast<CFIndex>(d->bytes.size()) : 0;
}

// The pointer leads into the object's own vector. It ends with the object, and on a mutable buffer
// a call that changes the length can invalidate it.
const UInt8* CFDataGetBytePtr(CFDataRef theData) {
    Data* d = data(theData);
    return d ? d->bytes.data() : nullptr;
}

UInt8* CFDataGetMutableBytePtr(CFMutableDataRef theData) {
    Data* d = data(theData);
    // Uses data and tests isMutable itself, so asking an immutable buffer gives a plain null
    // without the report that mutableData would make.
    return d && d->isMutable ? d->bytes.data() : nullptr;
}

void CFDataGetBytes(CFDataRef theData, CFRange range, UInt8* buffer) {
    Data* d = data(theData);
    if (!d || !buffer || range.location < 0 || range.length < 0) return;
    auto loc = static_cast<std::size_t>(range.location), len = static_cast<std::size_t>(range.length);
    // The first test keeps the subtraction from wrapping, and subtracting avoids an overflow of
    // loc + len. For 10 bytes, location 8 and length 3, 3 > 2 holds and nothing is copied; a
    // partial copy is never made.
    if (loc > d->bytes.size() || len > d->bytes.size() - loc) return;
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (len) std::memcpy(buffer, d->bytes.data() + loc, len);
}

void CFDataSetLength(CFMutableDataRef theData, CFIndex length) {
    Data* d = mutableData(theData);
    // Shortening drops bytes from the end, and growing fills the new bytes with zero.
    if (d && length >= 0) d->bytes.resize(static_cast<std::size_t>(length), 0);
}

void CFDataAppendBytes(CFMutableDataRef theData, const UInt8* bytes, CFIndex length) {
    Data* d = mutableData(theData);
    if (d && bytes && length > 0) d->bytes.insert(d->bytes.end(), bytes, bytes + length);
}
