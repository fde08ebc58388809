// CKAVULCPPDValueConvertAttribute.cpp - value normalisation shared by the
// localized-string attributes of the PPD and the plug-in file parser.
#include "rules/CKAVULCPPDValueConvertAttribute.hpp"

#include "rules/CKAVULCAttributeAnalyzeManager.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace {

CFStringRef openBracket() {
    static const CFStringRef s = CFSTR("<");
    return s;
}
CFStringRef closeBracket() {
    static const CFStringRef s = CFSTR(">");
    return s;
}

// White space and line ends as the platform's scanner skips them.
bool isScannerWhitespace(char16_t c) {
    switch (c) {
    case u' ': case u'\t': case u'\n': case u'\v': case u'\f': case u'\r':
    case 0x0085: case 0x00A0: case 0x1680: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

int hexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Reads a hexadecimal number as the platform's scanner does: leading white
// space, an optional 0x or 0X, then digits up to the first other character.
// Only the low 16 bits are kept, which is all an escape uses.
std::optional<char16_t> scanHexUnit(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isScannerWhitespace(text[i])) ++i;
    if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        hexDigitValue(text[i + 2]) >= 0) {
        i += 2;
    }
    std::uint32_t value = 0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0) break;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
        digits = true;
    }
    if (!digits) return std::nullopt;
    return static_cast<char16_t>(value & 0xFFFF);
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDValueConvertAttribute)

CKAVULCPPDValueConvertAttribute::CKAVULCPPDValueConvertAttribute() : CKAVULCPPDAttribute(typeID()) {}

// setupAttributeData - the raw value becomes its normalised copy.
OSStatus CKAVULCPPDValueConvertAttribute::setupAttributeData() {
    cf::Ref<CFStringRef> joined;
    OSStatus status = backslashEnterRemovedString(valueString(), &joined);
    if (status != kNoErr) return status;
    cf::Ref<CFStringRef> replaced;
    status = hexDataReplacedString(joined.get(), 0, &replaced, attributeAnalyzeManager());
    if (status != kNoErr) return status;
    replaceValueString(std::move(replaced));
    return kNoErr;
}

// backslashEnterRemovedString - one pass: a pair can only appear where a
// deletion joins a backslash to a line feed, which the stack catches.
OSStatus CKAVULCPPDValueConvertAttribute::backslashEnterRemovedString(CFStringRef string,
                                                                      cf::Ref<CFStringRef>* removedString) {
    if (!string) return kParamErr;
    const std::u16string_view text = cf::view(string);
    if (text.find(u"\\\n") == std::u16string_view::npos) {
        if (removedString) *removedString = cf::retain(string);
        return kNoErr;
    }
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\n' && !out.empty() && out.back() == u'\\') {
            out.pop_back();
        } else {
            out.push_back(c);
        }
    }
    auto result = cf::string(std::u16string_view(out));
    if (!result) return kParamErr;
    if (removedString) *removedString = std::move(result);
    return kNoErr;
}

// hexDataReplacedString - the text after an inserted unit is the original
// text after its ">", so the escapes are replaced in one pass.
OSStatus CKAVULCPPDValueConvertAttribute::hexDataReplacedString(CFStringRef string, CFIndex startLocation,
                                                                cf::Ref<CFStringRef>* replacedString,
                                                                CKAVULCAttributeAnalyzeManager* cache) {
    if (!string) return kParamErr;
    const CFIndex length = CFStringGetLength(string);
    if (startLocation < 0 || startLocation > length) return kParamErr;
    const std::u16string_view text = cf::view(string);
    std::u16string out;
    CFIndex copied = 0;
    CFIndex position = startLocation;
    bool replacedAny = false;
    while (position < length) {
        const CFRange open = CKAVULCRangeOfCharacter(cache, openBracket(), string, CFRangeMake(position, length - position));
        if (open.location == kCFNotFound) break;
        const CFIndex afterOpen = open.location + 1;
        const CFRange close =
            CKAVULCRangeOfCharacter(cache, closeBracket(), string, CFRangeMake(afterOpen, length - afterOpen));
        if (close.location == kCFNotFound) break;
        const auto unit = scanHexUnit(text.substr(afterOpen, close.location - afterOpen));
        if (!unit) return kParamErr;
        if (!replacedAny) out.reserve(text.size());
        out.append(text.substr(copied, open.location - copied));
        out.push_back(*unit);
        copied = close.location + 1;
        position = copied;
        replacedAny = true;
    }
    if (!replacedAny) {
        if (replacedString) *replacedString = cf::retain(string);
        return kNoErr;
    }
    out.append(text.substr(copied));
    auto result = cf::string(std::u16string_view(out));
    if (!result) return kParamErr;
    if (replacedString) *replacedString = std::move(result);
    return kNoErr;
}
