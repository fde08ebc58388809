// CKAVULCPPDRecordText.cpp - record bytes to strings.
#include "rules/CKAVULCPPDRecordText.hpp"

#include <string>

namespace {

// Length of the valid UTF-8 prefix; `cutAtEnd` is set when the only fault is
// an incomplete sequence at the very end.
std::size_t validUTF8Prefix(std::string_view s, bool* cutAtEnd) {
    *cutAtEnd = false;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned int minimum = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1, minimum = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, minimum = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, minimum = 0x10000, cp = c & 0x07;
        } else {
            return i;
        }
        std::size_t j = 1;
        for (; j <= n && i + j < s.size(); ++j) {
            unsigned char d = static_cast<unsigned char>(s[i + j]);
            if ((d & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (j <= n) {  // ran out of bytes inside the sequence
            *cutAtEnd = true;
            return i;
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += n + 1;
    }
    return i;
}

}  // namespace

cf::Ref<CFStringRef> CKAVULCPPDStringFromRecordText(std::string_view text, std::size_t cutLength) {
    bool cutAtEnd = false;
    std::size_t valid = validUTF8Prefix(text, &cutAtEnd);
    // Only a field of exactly the cut length can have been cut; elsewhere a
    // lead byte at the end is a Latin-1 letter ("Zanv\xe9").
    const bool cutByReader = cutAtEnd && cutLength != kCKAVULCPPDRecordFieldNotCut && text.size() == cutLength;
    if (valid == text.size() || cutByReader) return cf::string(text.substr(0, valid));
    std::u16string latin1;
    latin1.reserve(text.size());
    for (char c : text) latin1.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return cf::string(std::u16string_view(latin1));
}

cf::Ref<CFStringRef> CKAVULCPPDStringFromRecordText(const char* text, std::size_t cutLength) {
    if (!text) return nullptr;
    return CKAVULCPPDStringFromRecordText(std::string_view(text), cutLength);
}
