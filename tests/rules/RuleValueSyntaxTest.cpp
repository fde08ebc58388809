// RuleValueSyntaxTests.cpp - the shared tokenizers of the rule value syntax
// and the value conversion, as tables of inputs and expected pieces.
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"
#include "rules/CKAVULCPPDValueConvertAttribute.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::u16string>;

cf::Ref<CFStringRef> str(std::u16string_view s) { return cf::string(s); }

Strings toStrings(CFArrayRef list) {
    Strings out;
    for (CFTypeRef item : cf::items(list)) out.push_back(cf::u16(static_cast<CFStringRef>(item)));
    return out;
}

class RuleValueSyntax : public ::testing::Test {
protected:
    // Must stay above the attribute: members are built in declaration order, and the attribute's
    // initialiser already takes cache.get().
    cf::Ref<CKAVULCAttributeAnalyzeManager*> cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    cf::Ref<CKAVULCPPDAttribute*> attribute = CKAVULCPPDAttribute::initWithPPDAttributeName(
        CFSTR("QARNTest"), CFSTR(""), CFSTR(""), CFSTR(""), cache.get());

    CFRange whole(CFStringRef s) const { return CFRangeMake(0, CFStringGetLength(s)); }
};

// What one search call must answer. The two positions have different origins: foundPosition counts
// from the start of the range, location from the start of the string.
struct PieceStep {
    bool found;
    // -1 when no further separator was found. For "xx|ab|cd" searched from index 3, the separator
    // at index 5 is reported as 2.
    std::int32_t foundPosition;
    CFIndex location;
    CFIndex length;
};

struct PieceCase {
    const char16_t* text;
    CFRange range;  // length -1: the whole string
    std::vector<PieceStep> steps;
};

// Walks a range piece by piece. A true result means a separator ended the piece; false means the
// piece is the rest of the range, which may be empty. So "ab|cd|" gives ab, cd and then an empty
// piece at 6, and a lone separator gives two empty pieces.
TEST_F(RuleValueSyntax, PieceSearchWalksARange) {
    const std::vector<PieceCase> cases = {
        {u"ab|cd|", {0, -1}, {{true, 2, 0, 2}, {true, 5, 3, 2}, {false, -1, 6, 0}}},
        {u"xx|ab|cd", {3, 5}, {{true, 2, 3, 2}, {false, -1, 6, 2}}},
        {u"|", {0, -1}, {{true, 0, 0, 0}, {false, -1, 1, 0}}},
        {u"", {0, 0}, {{false, -1, 0, 0}}},
        {u"abc", {0, -1}, {{false, -1, 0, 3}}},
    };
    for (const auto& c : cases) {
        auto s = str(c.text);
        CFRange range = c.range.length < 0 ? whole(s.get()) : c.range;
        std::int32_t position = -1;
        for (const auto& step : c.steps) {
            CFRange piece{};
            // No row expects 99, so a call that leaves the output unwritten fails the comparison.
            std::int32_t found = 99;
            const bool result = attribute->nextSeparateString(s.get(), range, position, CFSTR("|"), &found, &piece);
            SCOPED_TRACE(cf::utf8(s.get()));
            EXPECT_EQ(result, step.found);
            EXPECT_EQ(found, step.foundPosition);
            EXPECT_EQ(piece.location, step.location);
            EXPECT_EQ(piece.length, step.length);
            // The search resumes one past this position: after 2 in "ab|cd|" the next piece starts
            // at 3. After the last piece it is -1, which would start the walk again, so a walk
            // must stop on a false result.
            position = found;
        }
    }
}

TEST_F(RuleValueSyntax, PieceSearchRejectsRangesOutsideTheString) {
    auto s = str(u"ab|cd");
    std::int32_t found = 0;
    CFRange piece{};
    // The empty piece answered for a range or position that cannot be
    // walked still lies inside the string (a range past the end once gave
    // a piece outside it).
    struct Case {
        CFRange range;
        std::int32_t position;
    };
    // The string has five characters. In turn: a range that runs past the end, one that starts
    // past it, a position beyond the range, a position below the start value -1, and a negative
    // start.
    for (const Case& c : {Case{{3, 10}, -1}, Case{{7, 0}, -1}, Case{{0, 5}, 7}, Case{{0, 5}, -2}, Case{{-1, 2}, -1}}) {
        found = 0;
        // Impossible values, so the checks below also fail if the call does not write the piece.
        piece = CFRangeMake(-5, -5);
        EXPECT_FALSE(attribute->nextSeparateString(s.get(), c.range, c.position, CFSTR("|"), &found, &piece));
        EXPECT_EQ(found, -1);
        EXPECT_EQ(piece.length, 0);
        EXPECT_GE(piece.location, 0);
        EXPECT_LE(piece.location, CFStringGetLength(s.get()));
    }
    cf::Ref<CFMutableArrayRef> words;
    // The list builder reports such a range as an error; an empty list is the result for an empty
    // text.
    EXPECT_EQ(attribute->keywordsFromString(s.get(), CFRangeMake(7, 0), &words), kParamErr);
}

TEST_F(RuleValueSyntax, PieceSearchByStringMatchesTheWholeSeparator) {
    auto s = str(u"a||b|c");
    std::int32_t found = 0;
    CFRange piece{};
    EXPECT_TRUE(attribute->nextSeparateStringWithSeparateString(s.get(), whole(s.get()), -1, CFSTR("||"), &found,
                                                                &piece));
    // The position is that of the separator's last character, as the two bars are at 1 and 2. The
    // next search can then go on at position + 1, just as with a one-character separator.
    EXPECT_EQ(found, 2);
    EXPECT_EQ(piece.location, 0);
    EXPECT_EQ(piece.length, 1);
    EXPECT_FALSE(attribute->nextSeparateStringWithSeparateString(s.get(), whole(s.get()), found, CFSTR("||"), &found,
                                                                 &piece));
    EXPECT_EQ(piece.location, 3);
    EXPECT_EQ(piece.length, 3);
}

// Both splitters cut at blanks and treat a run of blanks as one cut. keywordsFromString also takes
// one leading asterisk off a word, so "**Ink" keeps its second one and a lone asterisk becomes an
// empty keyword; valuesFromString leaves asterisks alone. A tab between two letters does not cut.
TEST_F(RuleValueSyntax, WordLists) {
    struct Case {
        const char16_t* text;
        bool keywords;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {u"*Ink  *Paper Tray *", true, {u"Ink", u"Paper", u"Tray", u""}},
        {u"**Ink", true, {u"*Ink"}},
        {u" 10  20 ", false, {u"10", u"20"}},
        {u"*Ink\tTray", false, {u"*Ink\tTray"}},
        {u"", true, {}},
        {u"   ", false, {}},
        // Tabs and line ends around a word are layout, inside it they stay.
        {u"\t*PageSize *QARN_PSrc\n", true, {u"PageSize", u"QARN_PSrc"}},
        {u"10\r\n 20\t", false, {u"10", u"20"}},
        {u" \n \t ", true, {}},
    };
    for (const auto& c : cases) {
        auto s = str(c.text);
        cf::Ref<CFMutableArrayRef> words;
        const OSStatus status = c.keywords ? attribute->keywordsFromString(s.get(), whole(s.get()), &words)
                                           : attribute->valuesFromString(s.get(), whole(s.get()), &words);
        ASSERT_EQ(status, kNoErr);
        EXPECT_EQ(toStrings(words.get()), c.expected) << cf::utf8(s.get());
    }
}

// The first blank ends the keyword and the next one ends the choice. Hence "*MediaType Plain
// Extra" gives Plain, and the two blanks in "*Quality  High" give an empty choice, since nothing
// stands between them. The leading asterisk is optional.
TEST_F(RuleValueSyntax, KeywordAndChoicePairs) {
    struct Case {
        const char16_t* text;
        // None and empty differ: a lone asterisk writes an empty keyword, while an empty text, or
        // a blank or tab right after the asterisk, leaves the output unset.
        std::optional<std::u16string> keyword;  // none: not written
        std::u16string choice;
    };
    const std::vector<Case> cases = {
        {u"*MediaType Plain Extra", u"MediaType", u"Plain"},
        {u"*Quality", u"Quality", u""},
        {u"*Quality  High", u"Quality", u""},
        {u"Quality High", u"Quality", u"High"},
        {u"*", u"", u""},
        {u"", std::nullopt, u""},
        // Blanks, tabs and line ends around the pair and around each of
        // its words are layout; one inside a word stays.
        {u" High", u"High", u""},
        {u"\t*QARN_Bdls 1\n", u"QARN_Bdls", u"1"},
        {u"*QARN_PSrc\r\n", u"QARN_PSrc", u""},
        {u"* Ink Black", std::nullopt, u"Ink"},
        {u"*\tInk Black", std::nullopt, u"Black"},
        {u"*Ink Black\t ", u"Ink", u"Black"},
        {u"*Ink\tBlack", u"Ink\tBlack", u""},
        {u" \n", std::nullopt, u""},
    };
    for (const auto& c : cases) {
        auto s = str(c.text);
        cf::Ref<CFStringRef> keyword;
        cf::Ref<CFStringRef> choice;
        ASSERT_EQ(attribute->separateKeywordAndChoiceFromString(s.get(), whole(s.get()), &keyword, &choice), kNoErr);
        SCOPED_TRACE(cf::utf8(s.get()));
        EXPECT_EQ(keyword ? std::optional<std::u16string>(cf::u16(keyword.get())) : std::nullopt, c.keyword);
        ASSERT_TRUE(choice);
        EXPECT_EQ(cf::u16(choice.get()), c.choice);
    }
}

// The text is cut in one of two ways. Without line ends an asterisk starts a new pair, so "*A 1**B
// 2*" gives A and B and the empty pieces drop out. With line ends between pairs a line holds one
// pair, and a second pair on it is lost: *Ink Black in the second row does not appear.
TEST_F(RuleValueSyntax, ConditionLists) {
    struct Case {
        const char16_t* text;
        OSStatus status;
        // Parallel lists: the same index in both is one pair. A keyword without a choice puts an
        // empty string into choices to keep them in step.
        Strings keywords;
        Strings choices;
    };
    const std::vector<Case> cases = {
        {u"*MediaType Plain *Quality", kNoErr, {u"MediaType", u"Quality"}, {u"Plain", u""}},
        {u"*MediaType Plain\n*Quality High *Ink Black", kNoErr, {u"MediaType", u"Quality"}, {u"Plain", u"High"}},
        {u"*A 1**B 2*", kNoErr, {u"A", u"B"}, {u"1", u"2"}},
        {u"\n\n*A 1\n\n", kNoErr, {u"A"}, {u"1"}},
        {u"", kNoErr, {}, {}},
        // Blanks before and after a piece, and pieces of blanks alone, are
        // layout; a blank after the asterisk leaves the pair unnamed.
        {u"*A 1* B 2", kParamErr, {}, {}},
        {u"*A 1\n* B 2", kParamErr, {}, {}},
        {u" *A 1 *B 2 ", kNoErr, {u"A", u"B"}, {u"1", u"2"}},
        {u"*A 1 * ", kNoErr, {u"A"}, {u"1"}},
        {u"*A 1\n  *B 2\n", kNoErr, {u"A", u"B"}, {u"1", u"2"}},
        {u"*A 1\r\n\t*B\r\n   \n", kNoErr, {u"A", u"B"}, {u"1", u""}},
        {u"\n*A 1\n", kNoErr, {u"A"}, {u"1"}},
    };
    for (const auto& c : cases) {
        auto s = str(c.text);
        cf::Ref<CFMutableArrayRef> keywords;
        cf::Ref<CFMutableArrayRef> choices;
        SCOPED_TRACE(cf::utf8(s.get()));
        ASSERT_EQ(attribute->separatekeywordsAndChoicesFromString(s.get(), whole(s.get()), &keywords, &choices),
                  c.status);
        if (c.status != kNoErr) {
            // One unnamed pair fails the whole list; the good pair before it is not handed out.
            EXPECT_FALSE(keywords);
            continue;
        }
        EXPECT_EQ(toStrings(keywords.get()), c.keywords);
        EXPECT_EQ(toStrings(choices.get()), c.choices);
    }
}

// The split must stay inside the given range. Index 12 is the asterisk of *A, and 8 characters
// reach to just before the second bar at 20, so neither *Key nor rest may show up.
TEST_F(RuleValueSyntax, ConditionListInsideARange) {
    auto s = str(u"*Key Choice|*A 1*B 2|rest");
    cf::Ref<CFMutableArrayRef> keywords;
    cf::Ref<CFMutableArrayRef> choices;
    ASSERT_EQ(attribute->separatekeywordsAndChoicesFromString(s.get(), CFRangeMake(12, 8), &keywords, &choices), kNoErr);
    EXPECT_EQ(toStrings(keywords.get()), (Strings{u"A", u"B"}));
    EXPECT_EQ(toStrings(choices.get()), (Strings{u"1", u"2"}));
    EXPECT_EQ(attribute->separatekeywordsAndChoicesFromString(s.get(), CFRangeMake(20, 10), &keywords, &choices),
              kParamErr);
}

// The dictionary has one entry per keyword, so three pairs make two entries and *A 2 replaces *A
// 1.
TEST_F(RuleValueSyntax, ConditionDictionaryKeepsTheLaterPair) {
    auto s = str(u"*A 1*A 2*B");
    cf::Ref<CFMutableDictionaryRef> conditions;
    ASSERT_EQ(attribute->conditionDictionaryFromString(s.get(), whole(s.get()), &conditions), kNoErr);
    ASSERT_EQ(cf::count(conditions.get()), 2);
    EXPECT_EQ(cf::u16(static_cast<CFStringRef>(CFDictionaryGetValue(conditions.get(), CFSTR("A")))), u"2");
    EXPECT_EQ(cf::u16(static_cast<CFStringRef>(CFDictionaryGetValue(conditions.get(), CFSTR("B")))), u"");
    auto empty = str(u"");
    // The reference still holds the first dictionary; an empty text must replace it, or old
    // conditions would be carried on.
    ASSERT_EQ(attribute->conditionDictionaryFromString(empty.get(), whole(empty.get()), &conditions), kNoErr);
    EXPECT_EQ(cf::count(conditions.get()), 0);
}

// Creation converts the value. Digits in angle brackets are hexadecimal and become one UTF-16
// unit: <42> is B, <12345> keeps its low 16 bits as U+2345, and the halves D83D and DE00 join to
// one character. A backslash and the line end after it are removed, repeatedly, so two backslashes
// before two line ends vanish whole. The output is not scanned again: <3C>41> yields the text
// <41>.
TEST_F(RuleValueSyntax, ValueConversion) {
    struct Case {
        std::u16string value;
        // None where a closed bracket pair has no hex number at its start, as in <> or <zz>. An
        // unclosed bracket is ordinary text, and characters after the digits are ignored, so
        // <41zz> is A.
        std::optional<std::u16string> converted;  // none: creation fails
    };
    const std::vector<Case> cases = {
        {u"x<42>y", u"xBy"},
        {u"<263A>", u"\u263A"},
        {u"x<41", u"x<41"},
        {u"x>41", u"x>41"},
        {u"x<zz>", std::nullopt},
        {u"<>", std::nullopt},
        {u"a>b<41>", u"a>bA"},
        {u"one\\\ntwo", u"onetwo"},
        {u"a\\\\\n\nb", u"ab"},
        {u"<0x41>< 42>", u"AB"},
        {u"<12345>", u"\u2345"},
        {u"<3C>41>", u"<41>"},
        {u"<D83D><DE00>", u"\U0001F600"},
        {u"<41zz>", u"A"},
    };
    auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    for (const auto& c : cases) {
        auto value = str(c.value);
        auto converted = CKAVULCPPDAttribute::initWithPPDAttributeName<CKAVULCPPDValueConvertAttribute>(
            CFSTR("QARNLocalizedString"), CFSTR("S"), CFSTR("T"), value.get(), cache.get());
        SCOPED_TRACE(cf::utf8(value.get()));
        ASSERT_EQ(bool(converted), c.converted.has_value());
        if (converted) {
            EXPECT_EQ(cf::u16(converted->valueString()), *c.converted);
        }
    }
}

// Making an attribute from another one runs the value through the new class's parsing. The plain
// kind keeps <41> as written, which is what lets the converting kind turn it into A.
TEST_F(RuleValueSyntax, CopyingInitialiserReparsesAsTheNewKind) {
    auto plain = CKAVULCPPDAttribute::initWithPPDAttributeName(CFSTR("N"), CFSTR("S"), CFSTR("T"), CFSTR("<41>"),
                                                               cache.get());
    ASSERT_TRUE(plain);
    EXPECT_EQ(cf::u16(plain->valueString()), u"<41>");
    auto other = cf::make<CKAVULCAttributeAnalyzeManager>();
    auto converted = CKAVULCPPDAttribute::initWithPPDAttribute<CKAVULCPPDValueConvertAttribute>(plain.get(), other.get());
    ASSERT_TRUE(converted);
    EXPECT_EQ(cf::u16(converted->valueString()), u"A");
    EXPECT_EQ(converted->attributeAnalyzeManager(), other.get());
    EXPECT_EQ(cf::u16(converted->specifierString()), u"S");
}

// The whole string is the key, and its characters together form the set. Equal pointers show that
// a second request for the same string returns the cached set instead of building another.
TEST(AttributeAnalyzeManager, CachesOneSetPerString) {
    auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    CFCharacterSetRef bar = cache->characterSetForCharacter(CFSTR("|"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(cache->characterSetForCharacter(CFSTR("|")), bar);
    CFCharacterSetRef several = cache->characterSetForCharacter(CFSTR(" /:"));
    EXPECT_NE(several, bar);
    EXPECT_TRUE(CFCharacterSetIsCharacterMember(several, u'/'));
    EXPECT_TRUE(CFCharacterSetIsCharacterMember(several, u' '));
    EXPECT_FALSE(CFCharacterSetIsCharacterMember(several, u'|'));

    auto s = str(u"ab:c/d");
    CFRange r = cache->rangeOfCharacter(CFSTR(" /:"), s.get());
    EXPECT_EQ(r.location, 2);
    EXPECT_EQ(r.length, 1);
    // The search covers "c/d" alone, yet the answer 4 counts from the start of the string, unlike
    // the found positions of the piece search.
    r = cache->rangeOfCharacter(CFSTR(" /:"), s.get(), 0, CFRangeMake(3, 3));
    EXPECT_EQ(r.location, 4);
    r = cache->rangeOfCharacter(CFSTR("|"), s.get(), 0);
    EXPECT_EQ(r.location, kCFNotFound);
    EXPECT_EQ(r.length, 0);
}

}  // namespace

#include <cups/ppd.h>

#include <cstring>

namespace {

// Name, spec and text are copied into fixed arrays inside the record, while value is stored as a
// pointer, so its buffer must outlive the record.
ppd_attr_t record(const char* name, const char* spec, const char* text, char* value) {
    // The zeroed record supplies the terminator: strncpy gets one byte less than the array holds
    // and adds none when it cuts.
    ppd_attr_t r{};
    std::strncpy(r.name, name, sizeof r.name - 1);
    std::strncpy(r.spec, spec, sizeof r.spec - 1);
    std::strncpy(r.text, text, sizeof r.text - 1);
    r.value = value;
    return r;
}

// A libcups record: UTF-8 fields as they are, other bytes read as Latin-1,
// and a record without a value makes no attribute.
TEST(AttributeFromRecord, ConvertsTheFourFields) {
    auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    char value[] = "*QARN_MediaType Glossy";
    ppd_attr_t utf8 = record("QARNLinkValue", "Quality", "Qualit\xc3\xa9", value);
    auto a = CKAVULCPPDAttribute::initWithPPDAttributeType(&utf8, cache.get());
    ASSERT_TRUE(a);
    EXPECT_EQ(cf::u16(a->attributeName()), u"QARNLinkValue");
    EXPECT_EQ(cf::u16(a->specifierString()), u"Quality");
    EXPECT_EQ(cf::u16(a->humanReadableText()), u"Qualit\u00e9");
    EXPECT_EQ(cf::u16(a->valueString()), u"*QARN_MediaType Glossy");

    // The byte E9 alone is not valid UTF-8, so the field is read as Latin-1 and gives the same
    // text as C3 A9 above.
    ppd_attr_t latin1 = record("QARNLocalizedString", "S", "Qualit\xe9", value);
    auto b = CKAVULCPPDAttribute::initWithPPDAttributeType(&latin1, cache.get());
    ASSERT_TRUE(b);
    EXPECT_EQ(cf::u16(b->humanReadableText()), u"Qualit\u00e9");

    // libcups cuts the text, never the value: a text of 80 bytes loses the
    // character it cut, a value's last accented Latin-1 byte stays.
    std::string cut = std::string(78, 'x') + "\xe2\x82";
    char latin1Value[] = "Zanv\xe9";
    // 78 letters plus the first two bytes of a three-byte character fill the 80 usable bytes
    // exactly.
    ppd_attr_t cutText = record("QARNHelpTag", "Q", cut.c_str(), latin1Value);
    auto c = CKAVULCPPDAttribute::initWithPPDAttributeType(&cutText, cache.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(cf::u16(c->humanReadableText()), std::u16string(78, u'x'));
    // E9 can also start a three-byte UTF-8 character, so at the end it looks like a cut tail.
    // Dropping it, as is done for the text, would lose a real letter.
    EXPECT_EQ(cf::u16(c->valueString()), u"Zanv\u00e9");

    ppd_attr_t empty = record("QARNLinkValue", "", "", nullptr);
    EXPECT_FALSE(CKAVULCPPDAttribute::initWithPPDAttributeType(&empty, cache.get()));
}

}  // namespace
