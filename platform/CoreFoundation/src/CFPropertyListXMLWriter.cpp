// CFPropertyListXMLWriter.cpp - the XML form in the platform's layout: the
// declaration, the property-list doctype, tab indentation, dictionary keys
// in the dictionary's own order.
#include "CFPropertyListInternal.hpp"

namespace cf::plist {

using namespace cf::impl;

namespace {

// Goes out unchanged ahead of the value, and kFooter closes the <plist> element that it opens.
constexpr char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr char kFooter[] = "</plist>\n";
// Base64 characters per line of a <data> element.
constexpr std::size_t kDataLineLength = 68;

// Appends the text of a value tree to out, depth first. Nothing already written is revised, so the
// order of the calls is the order of the file.
class Writer {
public:
    std::string out;

    void value(CFTypeRef v, int depth) {
        // Uses the same limit as the reader, so nesting that is accepted here can be loaded again.
        if (depth > kMaxDepth) fail("nesting too deep");
        CFTypeID t = CFGetTypeID(v);
        if (t == kStringTypeID) return leaf("string", escaped(view(static_cast<CFStringRef>(v))), depth);
        if (t == kNumberTypeID) {
            auto* n = cast<Number>(v);
            // The order of these tests matters: i holds the value only for non-float numbers, and
            // its sign is meaningful only when aboveSigned is not set.
            if (n->isFloat()) return leaf("real", formatReal(n->d), depth);
            // Recovers the unsigned value from the stored pattern: -1 with the flag set is written
            // as 18446744073709551615.
            if (n->aboveSigned) return leaf("integer", std::to_string(static_cast<std::uint64_t>(n->i)), depth);
            return leaf("integer", std::to_string(n->i), depth);
        }
        if (t == kBooleanTypeID) {
            indent(depth);
            out += CFBooleanGetValue(static_cast<CFBooleanRef>(v)) ? "<true/>\n" : "<false/>\n";
            return;
        }
        if (t == kDateTypeID) {
            auto text = formatISODate(CFDateGetAbsoluteTime(static_cast<CFDateRef>(v)));
            // formatISODate covers the years 0 to 9999 and yields nothing for others or for NaN;
            // the whole write then fails instead of dropping the entry.
            if (!text) fail("date outside the years that XML carries");
            return leaf("date", *text, depth);
        }
        if (t == kDataTypeID) return data(cast<Data>(v)->bytes, depth);
        if (t == kArrayTypeID) {
            auto* a = static_cast<CFArrayRef>(v);
            // Empty containers take the short self-closing form; the reader treats it like an open
            // and close pair.
            if (count(a) == 0) return tag("<array/>", depth);
            tag("<array>", depth);
            for (CFTypeRef item : items(a)) value(item, depth + 1);
            return tag("</array>", depth);
        }
        if (t == kDictionaryTypeID) {
            auto* d = static_cast<CFDictionaryRef>(v);
            if (count(d) == 0) return tag("<dict/>", depth);
            tag("<dict>", depth);
            for (auto [key, item] : entries(d)) {
                // The check has to come before the cast below, as a dictionary may hold keys of
                // other kinds while XML has only text for them.
                if (CFGetTypeID(key) != kStringTypeID) fail("dictionary key that is not a string");
                leaf("key", escaped(view(static_cast<CFStringRef>(key))), depth + 1);
                value(item, depth + 1);
            }
            return tag("</dict>", depth);
        }
        // Kinds without an XML element end here, CFNull and sets among them.
        fail("object that is not a property-list value");
    }

private:
    void indent(int depth) { out.append(static_cast<std::size_t>(depth), '\t'); }

    void tag(const char* text, int depth) {
        indent(depth);
        out += text;
        out += '\n';
    }

    // The text goes out as given, so strings must pass through escaped() first. Formatted numbers
    // and dates contain no markup characters and need no escaping.
    void leaf(const char* name, const std::string& text, int depth) {
        indent(depth);
        out += '<';
        out += name;
        out += '>';
        out += text;
        out += "</";
        out += name;
        out += ">\n";
    }

    // The base64 lines stand at the depth of the tag itself, not one deeper. 100 bytes encode to
    // 136 characters and fill two lines; empty data gives just the two tags. The reader skips the
    // added tabs and line breaks.
    void data(const std::vector<UInt8>& bytes, int depth) {
        tag("<data>", depth);
        std::string encoded = encodeBase64(bytes);
        for (std::size_t at = 0; at < encoded.size(); at += kDataLineLength) {
            indent(depth);
            // append stops at the end of encoded, so the last line may be shorter.
            out.append(encoded, at, kDataLineLength);
            out += '\n';
        }
        tag("</data>", depth);
    }

    // Markup characters escaped; characters XML 1.0 cannot carry are refused,
    // since the file could not be read back.
    static std::string escaped(std::u16string_view units) {
        // Checks the UTF-16 units before conversion, because the lenient conversion would no
        // longer report a broken surrogate.
        for (std::size_t i = 0; i < units.size(); ++i) {
            const char16_t c = units[i];
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF)
                fail("string with a character that XML cannot hold");
            // A lone surrogate has no UTF-8 form: written, it would read back as another string.
            if (c >= 0xD800 && c <= 0xDBFF) {
                // A high surrogate followed by a low one is a single character, so both units are
                // stepped over.
                if (i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                    ++i;
                    continue;
                }
                fail("string with a lone surrogate");
            }
            // Low surrogates of valid pairs were consumed above, so one seen here has no partner.
            if (c >= 0xDC00 && c <= 0xDFFF) fail("string with a lone surrogate");
        }
        std::string text = toUTF8Lenient(units);
        std::string out;
        out.reserve(text.size());
        // Going byte by byte is enough: in UTF-8 the bytes of a multi-byte character are all 0x80
        // or above and cannot be mistaken for markup.
        for (char c : text) {
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                // XML forbids the sequence "]]>" in character data, and escaping each > rules it
                // out.
                case '>':
                    out += "&gt;";
                    break;
                case '\r':
                    out += "&#13;";  // a raw CR would read back as LF
                    break;
                default:
                    out += c;
            }
        }
        return out;
    }
};

}  // namespace

// Text is returned only once the whole tree has been written; a failure on the way leaves the
// caller without a partial document.
std::string writeXML(CFTypeRef root) {
    Writer w;
    w.out = kHeader;
    w.value(root, 0);
    w.out += kFooter;
    return w.out;
}

}  // namespace cf::plist
