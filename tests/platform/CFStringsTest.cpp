// Strings of the stand-in: positions and lengths in UTF-16 code units,
// conversions at the byte boundaries, search and mutation.
#include <CoreFoundation/CFRef.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

// U+1F600 (a surrogate pair) between ASCII letters.
constexpr char kWithPair[] = "a\xF0\x9F\x98\x80" "b";

// The four units are 'a' at 0, the pair at 1 and 2, and 'b' at 3, while the UTF-8 form takes six
// bytes. Lengths, indexes and search results all count units, so 'b' is found at 3.
TEST(CFString, SurrogatePairsCountAsTwoCodeUnits) {
    auto s = cf::string(std::string_view(kWithPair));
    ASSERT_TRUE(s);
    EXPECT_EQ(CFStringGetLength(s.get()), 4);
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, added to 0xD800 give 0xD83D, and
    // its lower ten bits, 0x200, added to 0xDC00 give 0xDE00.
    EXPECT_EQ(CFStringGetCharacterAtIndex(s.get(), 1), 0xD83D);
    EXPECT_EQ(CFStringGetCharacterAtIndex(s.get(), 2), 0xDE00);
    EXPECT_EQ(CFStringFind(s.get(), CFSTR("b"), 0).location, 3);
    EXPECT_EQ(cf::utf8(s.get()), kWithPair);

    // Cutting the pair leaves a lone surrogate: UTF-8 output replaces it,
    // a strict conversion refuses it.
    auto half = cf::adopt(CFStringCreateWithSubstring(nullptr, s.get(), CFRangeMake(0, 2)));
    // EF BF BD is U+FFFD, the replacement character, standing in for the lone 0xD83D.
    EXPECT_EQ(cf::utf8(half.get()), "a\xEF\xBF\xBD");
    char buffer[16];
    // The buffer has ample room for the text, so the refusal comes from the unpaired surrogate and
    // not from the size.
    EXPECT_FALSE(CFStringGetCString(half.get(), buffer, sizeof buffer, kCFStringEncodingUTF8));
}

// Malformed input must give null as a whole, not a string cut short or patched. The lead byte C3
// needs a continuation in 80 to BF, and 28 is outside it; C0 AF would spell '/' in two bytes; ED
// A0 80 would be U+D800. In ASCII, 80 is already past the last code, 7F.
TEST(CFString, InvalidBytesGiveNoString) {
    EXPECT_FALSE(cf::string(std::string_view("\xC3\x28")));      // bad continuation
    EXPECT_FALSE(cf::string(std::string_view("\xC0\xAF")));      // overlong
    EXPECT_FALSE(cf::string(std::string_view("\xED\xA0\x80")));  // encoded surrogate
    EXPECT_FALSE(CFStringCreateWithCString(nullptr, "\x80", kCFStringEncodingASCII));
}

TEST(CFString, EncodingsRoundTrip) {
    struct Case {
        CFStringEncoding encoding;
        std::string bytes;
        std::u16string units;
    };
    // The UTF-16 and UTF-32 rows pass an explicit length because their bytes contain zeros, at
    // which the constructor from a plain C string would stop.
    const Case cases[] = {
        {kCFStringEncodingISOLatin1, "\xE9t\xE9", u"\u00E9t\u00E9"},
        {kCFStringEncodingWindowsLatin1, "\x80\x93", u"\u20AC\u201C"},
        {kCFStringEncodingMacRoman, "\x8E\xA5", u"\u00E9\u2022"},
        {kCFStringEncodingUTF16BE, std::string("\x00\x41\xD8\x3D\xDE\x00", 6), u"A\U0001F600"},
        {kCFStringEncodingUTF16LE, std::string("\x41\x00", 2), u"A"},
        {kCFStringEncodingUTF32BE, std::string("\x00\x01\xF6\x00", 4), u"\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        // The last argument says that the bytes carry no byte order mark, so the order comes from
        // the encoding constant alone.
        auto s = cf::adopt(CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(c.bytes.data()),
                                                   static_cast<CFIndex>(c.bytes.size()), c.encoding, false));
        ASSERT_TRUE(s);
        EXPECT_EQ(cf::u16(s.get()), c.units);
        UInt8 out[32];
        CFIndex used = 0;
        // With a loss byte of 0, a character the encoding can't hold would end the conversion
        // early. The result counts UTF-16 units and `used` counts bytes: the UTF-32 row converts 2
        // units into 4 bytes.
        CFIndex converted = CFStringGetBytes(s.get(), CFRangeMake(0, CFStringGetLength(s.get())), c.encoding, 0,
                                             false, out, sizeof out, &used);
        EXPECT_EQ(converted, CFStringGetLength(s.get()));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(used)), c.bytes);
    }
}

TEST(CFString, GenericUTF16TakesItsOrderFromTheMark) {
    const UInt8 big[] = {0xFE, 0xFF, 0x00, 0x48, 0x00, 0x69};
    const UInt8 little[] = {0xFF, 0xFE, 0x48, 0x00, 0x69, 0x00};
    // Both arrays spell "Hi", one in each byte order. The mark, FE FF or FF FE, picks the order
    // and must not appear in the text, or the comparison with "Hi" would fail.
    auto a = cf::adopt(CFStringCreateWithBytes(nullptr, big, sizeof big, kCFStringEncodingUTF16, true));
    auto b = cf::adopt(CFStringCreateWithBytes(nullptr, little, sizeof little, kCFStringEncodingUTF16, true));
    EXPECT_TRUE(cf::equal(a.get(), u"Hi"));
    EXPECT_TRUE(cf::equal(b.get(), u"Hi"));
    // After the mark a single byte remains, which is half a code unit, so the whole conversion
    // fails.
    const UInt8 odd[] = {0xFF, 0xFE, 0x48};
    EXPECT_FALSE(CFStringCreateWithBytes(nullptr, odd, sizeof odd, kCFStringEncodingUTF16, true));
}

TEST(CFString, LossByteAndTooSmallBuffers) {
    auto s = cf::string(u"a\u20ACb");
    UInt8 out[8];
    CFIndex used = 0;
    // All three units count as converted, the euro sign included, because '?' takes its place.
    EXPECT_EQ(CFStringGetBytes(s.get(), CFRangeMake(0, 3), kCFStringEncodingASCII, '?', false, out, 8, &used), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "a?b");
    // Without a loss byte the conversion stops at the first foreign character.
    EXPECT_EQ(CFStringGetBytes(s.get(), CFRangeMake(0, 3), kCFStringEncodingASCII, 0, false, out, 8, &used), 1);
    // The 'b' after the euro sign would fit ASCII but isn't reached: conversion stops, it doesn't
    // skip.
    EXPECT_EQ(used, 1);
    // Only whole characters go into a short buffer.
    EXPECT_EQ(CFStringGetBytes(s.get(), CFRangeMake(0, 3), kCFStringEncodingUTF8, 0, false, out, 3, &used), 1);
    // After 'a' two bytes are free, but the euro sign needs three in UTF-8, so none of it is
    // written and `used` stays at 1.
    EXPECT_EQ(used, 1);
}

TEST(CFString, SearchOptions) {
    // The three words start at 0, 6 and 12, and the text is 17 units long. They differ in case
    // alone, so each result shows which options took effect.
    auto s = cf::string(std::string_view("Paper paper PAPER"));
    CFRange r;
    // Searching from the end, "PAPER" at 12 fails on case, which leaves 6. Once case is ignored
    // below, 12 matches first.
    ASSERT_TRUE(CFStringFindWithOptions(s.get(), CFSTR("paper"), CFRangeMake(0, 17), kCFCompareBackwards, &r));
    EXPECT_EQ(r.location, 6);
    ASSERT_TRUE(CFStringFindWithOptions(s.get(), CFSTR("paper"), CFRangeMake(0, 17),
                                        kCFCompareBackwards | kCFCompareCaseInsensitive, &r));
    EXPECT_EQ(r.location, 12);
    // Anchored ties the match to the start of the range, where "Paper" differs in case. Together
    // with backwards it ties the match to the end, where "PAPER" fits.
    EXPECT_FALSE(CFStringFindWithOptions(s.get(), CFSTR("paper"), CFRangeMake(0, 17), kCFCompareAnchored, &r));
    EXPECT_TRUE(CFStringFindWithOptions(s.get(), CFSTR("PAPER"), CFRangeMake(0, 17),
                                        kCFCompareAnchored | kCFCompareBackwards, &r));
    // The answer counts from the start of the string, not of the range.
    ASSERT_TRUE(CFStringFindWithOptions(s.get(), CFSTR("a"), CFRangeMake(3, 10), 0, &r));
    EXPECT_EQ(r.location, 7);
    EXPECT_FALSE(CFStringFindWithOptions(s.get(), CFSTR("a"), CFRangeMake(10, 20), 0, &r));
    EXPECT_EQ(CFStringFind(s.get(), CFSTR("x"), 0).location, kCFNotFound);
    EXPECT_TRUE(CFStringHasPrefix(s.get(), CFSTR("Pap")));
    EXPECT_TRUE(CFStringHasSuffix(s.get(), CFSTR("PER")));
    EXPECT_FALSE(CFStringHasSuffix(CFSTR("ER"), CFSTR("PER")));

    auto digits = cf::adopt(CFCharacterSetCreateWithCharactersInString(nullptr, CFSTR("0123456789")));
    auto text = cf::string(std::string_view("A4 and 210"));
    ASSERT_TRUE(CFStringFindCharacterFromSet(text.get(), digits.get(), CFRangeMake(0, 10), kCFCompareBackwards, &r));
    EXPECT_EQ(r.location, 9);
    // Starting at 2 skips the '4' at 1, so the first digit met is the '2' at 7.
    ASSERT_TRUE(CFStringFindCharacterFromSet(text.get(), digits.get(), CFRangeMake(2, 8), 0, &r));
    EXPECT_EQ(r.location, 7);
}

TEST(CFString, Comparisons) {
    EXPECT_EQ(CFStringCompare(CFSTR("abc"), CFSTR("abd"), 0), kCFCompareLessThan);
    EXPECT_EQ(CFStringCompare(CFSTR("ab"), CFSTR("a"), 0), kCFCompareGreaterThan);
    EXPECT_EQ(CFStringCompare(CFSTR("\u00C9t\u00C9"), CFSTR("\u00E9T\u00E9"), kCFCompareCaseInsensitive),
              kCFCompareEqualTo);
    // Unit by unit, '1' sorts before '9'. Compared numerically, the digit runs count as 10 and 9,
    // which reverses the order, and the leading zeros of 007 don't matter.
    EXPECT_EQ(CFStringCompare(CFSTR("Tray10"), CFSTR("Tray9"), 0), kCFCompareLessThan);
    EXPECT_EQ(CFStringCompare(CFSTR("Tray10"), CFSTR("Tray9"), kCFCompareNumerically), kCFCompareGreaterThan);
    EXPECT_EQ(CFStringCompare(CFSTR("Tray007"), CFSTR("Tray7"), kCFCompareNumerically), kCFCompareEqualTo);
    // The range cuts the first string alone: units 2 and 3 of "xxabc" are compared with the whole
    // of "ab".
    EXPECT_EQ(CFStringCompareWithOptions(CFSTR("xxabc"), CFSTR("ab"), CFRangeMake(2, 2), 0), kCFCompareEqualTo);
}

TEST(CFString, Mutation) {
    auto m = cf::mutableString(u"  one two one  ");
    CFStringTrimWhitespace(m.get());
    EXPECT_TRUE(cf::equal(m.get(), u"one two one"));
    // The result is the number of replacements. The range is measured after the trim, when 11
    // units are left.
    EXPECT_EQ(CFStringFindAndReplace(m.get(), CFSTR("one"), CFSTR("1"), CFRangeMake(0, CFStringGetLength(m.get())), 0), 2);
    EXPECT_TRUE(cf::equal(m.get(), u"1 two 1"));
    CFStringInsert(m.get(), 1, CFSTR("+"));
    // After the insertion the text is "1+ two 1", so the range of 3 units from 3 covers "two".
    CFStringReplace(m.get(), CFRangeMake(3, 3), CFSTR("2"));
    EXPECT_TRUE(cf::equal(m.get(), u"1+ 2 1"));
    // Source and target are one object, so the text to add must be fixed before the target grows;
    // it has to double exactly once.
    CFStringAppend(m.get(), m.get());  // appending itself
    EXPECT_TRUE(cf::equal(m.get(), u"1+ 2 11+ 2 1"));
    CFStringUppercase(m.get(), nullptr);
    auto word = cf::mutableString(u"stra\u00DFe \u00E9");
    CFStringUppercase(word.get(), nullptr);
    // The sharp s stays as it is instead of growing to "SS", so the length is kept, while the
    // accented letter does change case.
    EXPECT_TRUE(cf::equal(word.get(), u"STRA\u00DFE \u00C9"));
    CFStringLowercase(word.get(), nullptr);
    EXPECT_TRUE(cf::equal(word.get(), u"stra\u00DFe \u00E9"));

    // An immutable string refuses changes.
    auto fixed = cf::string(u"fixed");
    // The cast just satisfies the parameter type. Whether a change is allowed depends on the
    // object, which ignores the call.
    CFStringAppend((CFMutableStringRef)fixed.get(), CFSTR("!"));
    EXPECT_TRUE(cf::equal(fixed.get(), u"fixed"));
}

TEST(CFString, SplittingAndJoining) {
    auto parts = cf::adopt(CFStringCreateArrayBySeparatingStrings(nullptr, CFSTR("a,,b,"), CFSTR(",")));
    // Empty pieces are kept, both between the two commas and after the last one: "a", "", "b", "".
    // That is why joining them again gives back each separator.
    ASSERT_EQ(cf::count(parts.get()), 4);
    EXPECT_TRUE(cf::equal(cf::at<CFStringRef>(parts.get(), 1), u""));
    EXPECT_TRUE(cf::equal(cf::at<CFStringRef>(parts.get(), 2), u"b"));
    auto joined = cf::adopt(CFStringCreateByCombiningStrings(nullptr, parts.get(), CFSTR("-")));
    EXPECT_TRUE(cf::equal(joined.get(), u"a--b-"));
}

TEST(CFString, NumbersIgnoreTheCLocale) {
    EXPECT_EQ(CFStringGetIntValue(CFSTR("  -42px")), -42);
    // A value too large for 32 bits stops at the limit instead of wrapping round.
    EXPECT_EQ(CFStringGetIntValue(CFSTR("99999999999")), INT32_MAX);
    EXPECT_EQ(CFStringGetIntValue(CFSTR("x1")), 0);
    EXPECT_DOUBLE_EQ(CFStringGetDoubleValue(CFSTR("2.5e2mm")), 250.0);
    EXPECT_DOUBLE_EQ(CFStringGetDoubleValue(CFSTR("+.5")), 0.5);
    // The comma ends the number, as "px" and "mm" do above, so 3 is the result and not 3.5.
    EXPECT_DOUBLE_EQ(CFStringGetDoubleValue(CFSTR("3,5")), 3.0);
}

TEST(CFString, LiteralsAreInternedAndImmortal) {
    CFStringRef a = CFSTR("Interned");
    EXPECT_EQ(a, CFSTR("Interned"));
    // These releases have no matching retain, yet the string is still used below, so releasing a
    // literal must not destroy it.
    CFRelease(a);
    CFRelease(a);
    EXPECT_TRUE(cf::equal(CFSTR("Interned"), u"Interned"));
    EXPECT_STREQ(CFStringGetCStringPtr(a, kCFStringEncodingUTF8), "Interned");
}

// A buffer reused for another text at the same address, a copy of a text
// at another address, and the same texts from another thread.
TEST(CFString, LiteralsAreFoundByTheirTextNotTheirAddress) {
    char buffer[16] = "FirstText";
    CFStringRef first = __CFStringMakeConstantString(buffer);
    EXPECT_EQ(__CFStringMakeConstantString(buffer), first);
    // The address now holds another text, so a cache keyed by address would wrongly return
    // `first`.
    std::strcpy(buffer, "OtherText");
    CFStringRef other = __CFStringMakeConstantString(buffer);
    EXPECT_TRUE(cf::equal(other, u"OtherText"));
    // `first` must hold its own copy of the text, since the buffer it was made from has been
    // overwritten.
    EXPECT_TRUE(cf::equal(first, u"FirstText"));
    std::strcpy(buffer, "FirstText");
    EXPECT_EQ(__CFStringMakeConstantString(buffer), first);
    const std::string copy = "OtherText";
    EXPECT_EQ(__CFStringMakeConstantString(copy.c_str()), other);
    CFStringRef seen[2] = {};
    // The join comes before `seen` is read, so the two threads don't touch it at the same time.
    // The table of literals must be shared between threads for these pointers to match.
    std::thread([&] {
        seen[0] = __CFStringMakeConstantString(copy.c_str());
        seen[1] = __CFStringMakeConstantString("FirstText");
    }).join();
    EXPECT_EQ(seen[0], other);
    EXPECT_EQ(seen[1], first);
}

TEST(CFString, NullArgumentsAreEmpty) {
    EXPECT_EQ(CFStringGetLength(nullptr), 0);
    EXPECT_EQ(CFStringCreateCopy(nullptr, nullptr), nullptr);
    EXPECT_EQ(CFStringFind(nullptr, CFSTR("a"), 0).location, kCFNotFound);
    EXPECT_EQ(cf::utf8(nullptr), "");
    // The casts pick the overload that takes two strings. Two nulls are equal, but null and an
    // empty string are not, although both have length 0.
    EXPECT_TRUE(cf::equal(CFStringRef(nullptr), CFStringRef(nullptr)));
    EXPECT_FALSE(cf::equal(CFSTR(""), CFStringRef(nullptr)));
    CFStringAppend(nullptr, CFSTR("x"));
    // A wrong kind is treated like null, not misread.
    EXPECT_EQ(CFStringGetLength(reinterpret_cast<CFStringRef>(kCFBooleanTrue)), 0);
}

}  // namespace
