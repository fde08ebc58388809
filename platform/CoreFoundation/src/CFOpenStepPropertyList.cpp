// CFOpenStepPropertyList.cpp - the old text form: quoted and bare strings,
// { key = value; } dictionaries, ( a, b ) arrays, <hex> data and comments.
// A text of "key" = "value"; pairs without braces is a strings table and
// reads as a dictionary.
#include "CFPropertyListInternal.hpp"

namespace cf::plist {

using namespace cf::impl;

namespace {

bool isBareChar(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '+' || c == '/' || c == ':' || c == '.' || c == '-';
}

int hexValue(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class OpenStepReader {
public:
    // The reader keeps a view of the text and a reference to the builder, so both must outlive it;
    // readOpenStep uses it within a single call.
    OpenStepReader(std::u16string_view text, const Builder& b) : s_(text), b_(b) {}

    // The text is first read as one value, and only leftover text turns it into a strings table.
    // For a = 1; the first pass reads the string a and stops at the equals sign, then the position
    // is rewound and entries() reads the pair. A text holding just one string is answered as that
    // string.
    Ref<CFTypeRef> read() {
        skip();
        if (i_ == s_.size()) return b_.finish(b_.dictionary());  // a strings table of comments only
        std::size_t start = i_;
        Ref<CFTypeRef> root = value(0);
        skip();
        if (i_ == s_.size()) return root;
        // More after the first value: a brace-less strings table.
        if (CFGetTypeID(root.get()) != kStringTypeID) fail("text after the root value");
        // The string already read is also the first key of the table, so it has to be read again.
        i_ = start;
        Ref<CFTypeRef> dict = b_.dictionary();
        entries(dict, false, 0);
        return b_.finish(std::move(dict));
    }

private:
    // Loops until neither white space nor a comment is left, so any mix of both is passed over. A
    // slash that opens no comment is left in place, as it may begin a bare word.
    void skip() {
        while (i_ < s_.size()) {
            char16_t c = s_[i_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0xFEFF ||
                c == 0x2028 || c == 0x2029) {
                ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
                while (i_ < s_.size() && s_[i_] != '\n' && s_[i_] != '\r') ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
                std::size_t end = s_.find(u"*/", i_ + 2);
                if (end == std::u16string_view::npos) fail("unterminated comment");
                i_ = end + 2;
            } else {
                return;
            }
        }
    }

    // Skips white space and comments but does not consume the character it finds; the caller
    // advances i_ itself or uses expect(). At the end of the text it is false for any character.
    bool at(char16_t c) {
        skip();
        return i_ < s_.size() && s_[i_] == c;
    }

    void expect(char16_t c, const char* what) {
        if (!at(c)) fail(std::string("expected ") + what);
        ++i_;
    }

    Ref<CFTypeRef> value(int depth) {
        // Each nested container passes depth + 1, so hostile or broken nesting ends in a failure
        // instead of exhausting the stack.
        if (depth > kMaxDepth) fail("nesting too deep");
        skip();
        if (i_ == s_.size()) fail("unexpected end of text");
        char16_t c = s_[i_];
        if (c == '{') {
            ++i_;
            Ref<CFTypeRef> dict = b_.dictionary();
            entries(dict, true, depth);
            return b_.finish(std::move(dict));
        }
        if (c == '(') {
            ++i_;
            Ref<CFTypeRef> array = b_.array();
            if (!at(')')) {
                while (true) {
                    CFArrayAppendValue((CFMutableArrayRef)array.get(), value(depth + 1).get());
                    // Without a comma the loop ends and the closing parenthesis is required, so (a
                    // b) fails while (a, b,) is accepted with two items.
                    if (at(',')) {
                        ++i_;
                        if (at(')')) break;  // trailing comma
                        continue;
                    }
                    break;
                }
            }
            expect(')', "')'");
            return b_.finish(std::move(array));
        }
        if (c == '<') return data();
        if (c == '"' || c == '\'') return b_.string(quoted());
        if (isBareChar(c)) {
            std::size_t start = i_;
            while (i_ < s_.size() && isBareChar(s_[i_])) ++i_;
            // Bare words are strings whatever they look like: 42 becomes the string "42", not a
            // number.
            return b_.string(std::u16string(s_.substr(start, i_ - start)));
        }
        fail("unexpected character");
    }

    // key = value; ... up to '}' (braced) or the end of the text. In a
    // strings table a key alone ("key";) stands for itself.
    void entries(Ref<CFTypeRef>& dict, bool braced, int depth) {
        while (true) {
            skip();
            if (braced && at('}')) {
                ++i_;
                return;
            }
            if (!braced && i_ == s_.size()) return;
            // Only a braced dictionary can reach the end of the text here, since a strings table
            // returned on the line before.
            if (i_ == s_.size()) fail("unterminated dictionary");
            // The key goes through value(), so it may be quoted or bare; a container or data in
            // its place parses first and is then refused by the type check.
            Ref<CFTypeRef> key = value(depth + 1);
            if (CFGetTypeID(key.get()) != kStringTypeID) fail("dictionary key that is not a string");
            Ref<CFTypeRef> v;
            if (!braced && at(';')) {
                v = b_.string(u16(static_cast<CFStringRef>(key.get())));
            } else {
                expect('=', "'='");
                v = value(depth + 1);
            }
            expect(';', "';'");
            CFDictionarySetValue((CFMutableDictionaryRef)dict.get(), key.get(), v.get());
        }
    }

    std::u16string quoted() {
        // The opening character is remembered, so a double quote may stand unescaped inside single
        // quotes and the other way round.
        const char16_t quote = s_[i_++];
        std::u16string out;
        while (true) {
            if (i_ >= s_.size()) fail("unterminated string");
            char16_t c = s_[i_++];
            if (c == quote) return out;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (i_ >= s_.size()) fail("unterminated string");
            char16_t e = s_[i_++];
            switch (e) {
                case 'a': out.push_back(0x07); break;
                case 'b': out.push_back(0x08); break;
                case 'f': out.push_back(0x0C); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'v': out.push_back(0x0B); break;
                case 'U':
                case 'u': {
                    // \Uxxxx: up to four hex digits, one code unit.
                    char16_t v = 0;
                    int n = 0;
                    while (n < 4 && i_ < s_.size() && hexValue(s_[i_]) >= 0) v = static_cast<char16_t>(v * 16 + hexValue(s_[i_++])), ++n;
                    if (n == 0) fail("bad \\U escape");
                    out.push_back(v);
                    break;
                }
                default:
                    if (e >= '0' && e <= '7') {
                        // Up to three octal digits, one byte of the old 8-bit set.
                        unsigned v = e - '0';
                        // Reading stops at the first character that is not an octal digit, so \101
                        // is 65, the letter A, and \18 is the value 1 followed by a plain 8.
                        for (int n = 1; n < 3 && i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '7'; ++n)
                            v = v * 8 + (s_[i_++] - '0');
                        // Three octal digits can reach 511, so the value is cut to eight bits:
                        // \777 gives 255.
                        out.push_back(static_cast<char16_t>(v & 0xFF));
                    } else {
                        out.push_back(e);  // \" \' \\ and any other character stand for themselves
                    }
            }
        }
    }

    Ref<CFTypeRef> data() {
        ++i_;  // '<'
        std::vector<UInt8> bytes;
        // Holds the first digit of a pair until the second arrives. Since 0 is a real digit, a
        // negative value marks that none is waiting.
        int high = -1;
        while (true) {
            // Skipping before each digit lets white space and comments fall anywhere, even between
            // the two digits of one byte.
            skip();
            if (i_ >= s_.size()) fail("unterminated data");
            char16_t c = s_[i_++];
            if (c == '>') break;
            int v = hexValue(c);
            if (v < 0) fail("bad character in data");
            if (high < 0) {
                high = v;
            } else {
                // The digits 4 and 1 combine as 4 * 16 + 1, the byte 65. An empty pair of angle
                // brackets gives empty data.
                bytes.push_back(static_cast<UInt8>(high * 16 + v));
                high = -1;
            }
        }
        if (high >= 0) fail("odd number of hex digits in data");
        return b_.data(std::move(bytes));
    }

    std::u16string_view s_;
    std::size_t i_ = 0;
    const Builder& b_;
};

}  // namespace

Ref<CFTypeRef> readOpenStep(std::u16string_view text, const Builder& builder) {
    return OpenStepReader(text, builder).read();
}

}  // namespace cf::plist
