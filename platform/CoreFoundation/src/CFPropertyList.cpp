// CFPropertyList.cpp - the property-list entry points: the choice of reader
// by the data's form, errors, deep copies and validity.
#include "CFPropertyListInternal.hpp"

#include <cstring>

using namespace cf;
using namespace cf::impl;
using namespace cf::plist;

namespace {

constexpr char kDebugDescriptionKey[] = "NSDebugDescription";

CFErrorRef makeError(CFIndex code, const std::string& message) {
    auto info = mutableDictionary();
    auto text = cf::string(message);
    // An error always carries a description: if the message cannot be made into a string, a fixed
    // text takes its place.
    if (!text) text = cf::string(std::string_view("malformed property list"));
    CFDictionarySetValue(info.get(), __CFStringMakeConstantString(kDebugDescriptionKey), text.get());
    return CFErrorCreate(nullptr, kCFErrorDomainCocoa, code, info.get());
}

// substr stops at the end of s, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Text of a non-binary file: UTF-16 or UTF-32 by byte-order mark, else
// UTF-8 (mark dropped), else Latin-1 for old single-byte files.
std::u16string decodeText(const UInt8* p, std::size_t n) {
    std::u16string text;
    // The little-endian UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so UTF-32 has
    // to be tried first. If that decoding fails, the same bytes still get their chance as UTF-16.
    bool utf32 = n >= 4 && ((p[0] == 0 && p[1] == 0 && p[2] == 0xFE && p[3] == 0xFF) ||
                            (p[0] == 0xFF && p[1] == 0xFE && p[2] == 0 && p[3] == 0));
    bool utf16 = n >= 2 && ((p[0] == 0xFE && p[1] == 0xFF) || (p[0] == 0xFF && p[1] == 0xFE));
    if (utf32 && decodeBytes(p, n, kCFStringEncodingUTF32, true, text)) return text;
    if (utf16) {
        if (decodeBytes(p, n, kCFStringEncodingUTF16, true, text)) return text;
        // A UTF-16 mark settles the encoding, so a failure here ends the read instead of falling
        // back to UTF-8 or Latin-1.
        fail("odd length of UTF-16 text");
    }
    // UTF-16 written without a mark still shows by a zero byte beside its
    // first ASCII character.
    if (n >= 2 && n % 2 == 0 && (p[0] == 0) != (p[1] == 0)) {
        if (decodeBytes(p, n, p[1] == 0 ? kCFStringEncodingUTF16LE : kCFStringEncodingUTF16BE, false, text))
            return text;
    }
    if (decodeBytes(p, n, kCFStringEncodingUTF8, true, text)) return text;
    decodeBytes(p, n, kCFStringEncodingISOLatin1, false, text);
    return text;
}

// Merely starting with an angle bracket is not enough, as OpenStep data such as <0fbd> does too.
bool looksLikeXML(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    auto rest = text.substr(i);
    return rest.starts_with(u"<?xml") || rest.starts_with(u"<!DOCTYPE") || rest.starts_with(u"<plist") ||
           rest.starts_with(u"<!--");
}

// Deep copy or validity walk over the property-list kinds.
Ref<CFTypeRef> deepCopy(CFTypeRef v, const Builder& b, int depth) {
    // The bound also ends the walk through a container that holds itself. A null from any level
    // makes the whole copy null, so a caller never receives a partial tree.
    if (depth > kMaxDepth) return nullptr;
    CFTypeID t = CFGetTypeID(v);
    // Leaves are rebuilt through the builder so that the mutability option applies to strings and
    // data as well as to containers.
    if (t == kStringTypeID) return b.string(u16(static_cast<CFStringRef>(v)));
    if (t == kDataTypeID) {
        auto* d = cast<Data>(v);
        return b.data(d->bytes);
    }
    if (t == kNumberTypeID) {
        // A copy keeps the number's own type and value.
        auto* n = cast<Number>(v);
        return adopt<CFTypeRef>((new Number(n->type, n->i, n->d, n->aboveSigned))->asCF());
    }
    // A boolean has no content to change, so sharing the object is as good as a copy.
    if (t == kBooleanTypeID) return retain(v);
    if (t == kDateTypeID) return b.date(CFDateGetAbsoluteTime(static_cast<CFDateRef>(v)));
    if (t == kArrayTypeID) {
        Ref<CFTypeRef> out = b.array();
        for (CFTypeRef item : items(static_cast<CFArrayRef>(v))) {
            Ref<CFTypeRef> copy = deepCopy(item, b, depth + 1);
            if (!copy) return nullptr;
            CFArrayAppendValue((CFMutableArrayRef)out.get(), copy.get());
        }
        // Containers are filled first and passed to finish() last, because finish() may freeze
        // them.
        return b.finish(std::move(out));
    }
    if (t == kDictionaryTypeID) {
        Ref<CFTypeRef> out = b.dictionary();
        for (auto [key, value] : entries(static_cast<CFDictionaryRef>(v))) {
            // Property-list keys must be strings, so any other key makes the copy fail.
            if (CFGetTypeID(key) != kStringTypeID) return nullptr;
            Ref<CFTypeRef> k = b.string(u16(static_cast<CFStringRef>(key)));
            Ref<CFTypeRef> copy = deepCopy(value, b, depth + 1);
            if (!copy) return nullptr;
            CFDictionarySetValue((CFMutableDictionaryRef)out.get(), k.get(), copy.get());
        }
        return b.finish(std::move(out));
    }
    return nullptr;
}

bool isValid(CFTypeRef v, CFPropertyListFormat format, int depth) {
    if (!v || depth > kMaxDepth) return false;
    CFTypeID t = CFGetTypeID(v);
    if (t == kStringTypeID || t == kDataTypeID) return true;
    // The old text form has no notation for numbers, booleans or dates. One number deep inside an
    // array is therefore enough to make the whole tree invalid for that format, while it stays
    // valid for the other two.
    if (t == kNumberTypeID || t == kBooleanTypeID || t == kDateTypeID) return format != kCFPropertyListOpenStepFormat;
    if (t == kArrayTypeID) {
        for (CFTypeRef item : items(static_cast<CFArrayRef>(v)))
            if (!isValid(item, format, depth + 1)) return false;
        return true;
    }
    if (t == kDictionaryTypeID) {
        for (auto [key, value] : entries(static_cast<CFDictionaryRef>(v)))
            if (CFGetTypeID(key) != kStringTypeID || !isValid(value, format, depth + 1)) return false;
        return true;
    }
    return false;
}

}  // namespace

CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef, CFDataRef data, CFOptionFlags options,
                                               CFPropertyListFormat* format, CFErrorRef* error) {
    // Cleared first so that a caller never sees a stale error after success.
    if (error) *error = nullptr;
    Data* d = cast<Data>(data);
    if (!d || d->bytes.empty()) {
        if (error) *error = makeError(kCFPropertyListReadCorruptError, "no data");
        return nullptr;
    }
    const UInt8* p = d->bytes.data();
    const std::size_t n = d->bytes.size();
    Builder builder(options);
    try {
        Ref<CFTypeRef> root;
        CFPropertyListFormat found;
        // Only the opening bytes are needed to recognise the binary form, and it is tested before
        // any decoding because binary content is not text.
        std::string_view head(reinterpret_cast<const char*>(p), std::min<std::size_t>(n, 64));
        if (startsWith(head, "bplist")) {
            root = readBinary(p, n, builder);
            found = kCFPropertyListBinaryFormat_v1_0;
        } else {
            std::u16string text = decodeText(p, n);
            if (looksLikeXML(text)) {
                // The decoded text served only to choose the reader; the XML reader is given the
                // original bytes. The OpenStep reader below takes the decoded text instead.
                root = readXML(p, n, builder);
                found = kCFPropertyListXMLFormat_v1_0;
            } else {
                root = readOpenStep(text, builder);
                found = kCFPropertyListOpenStepFormat;
            }
        }
        // Raised inside the try block, so a reader that answers null is reported through the same
        // error path as malformed input.
        if (!root) fail("no root object");
        // The format is written only on success; after a failure the caller's variable keeps its
        // old value.
        if (format) *format = found;
        return root.detach();
    } catch (const ParseFailure& f) {
        // Parse failures and exhausted memory are turned into an error object here, so neither
        // crosses the C interface as an exception. The caller owns the error.
        if (error) *error = makeError(kCFPropertyListReadCorruptError, f.message);
    } catch (const std::bad_alloc&) {
        if (error) *error = makeError(kCFPropertyListReadCorruptError, "out of memory");
    }
    return nullptr;
}

CFDataRef CFPropertyListCreateData(CFAllocatorRef, CFPropertyListRef propertyList, CFPropertyListFormat format,
                                   CFOptionFlags, CFErrorRef* error) {
    if (error) *error = nullptr;
    if (format != kCFPropertyListXMLFormat_v1_0) {
        if (error) *error = makeError(kCFPropertyListWriteStreamError, "only the XML form is written");
        return nullptr;
    }
    // The whole tree is checked before writing, so a foreign object, a non-string key or excessive
    // nesting is refused early. writeXML may still raise a failure of its own, which is reported
    // below.
    if (!isValid(propertyList, format, 0)) {
        if (error) *error = makeError(kCFPropertyListWriteStreamError, "not a property list");
        return nullptr;
    }
    try {
        std::string text = writeXML(propertyList);
        return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size()));
    } catch (const ParseFailure& f) {
        if (error) *error = makeError(kCFPropertyListWriteStreamError, f.message);
    }
    return nullptr;
}

CFPropertyListRef CFPropertyListCreateDeepCopy(CFAllocatorRef, CFPropertyListRef propertyList,
                                               CFOptionFlags mutabilityOption) {
    if (!propertyList) return nullptr;
    // The option governs the copy alone, whatever the mutability of the source. The result is null
    // when the tree holds something that is not a property-list kind.
    return deepCopy(propertyList, Builder(mutabilityOption), 0).detach();
}

Boolean CFPropertyListIsValid(CFPropertyListRef plist, CFPropertyListFormat format) {
    // isValid() singles out only the OpenStep format and would treat an unknown one like XML, so
    // unknown formats have to be turned away here.
    if (format != kCFPropertyListOpenStepFormat && format != kCFPropertyListXMLFormat_v1_0 &&
        format != kCFPropertyListBinaryFormat_v1_0)
        return false;
    return isValid(plist, format, 0);
}
