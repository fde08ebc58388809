// AttributeDataTypeTests.cpp - the generic accessors of an attribute source,
// forwarding to the localized twin, and the managers' attribute names.
#include "ppd/TextAttributeSource.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using cdmtest::str;
using cdmtest::TextAttributeSource;

// Feeds short PPD texts to a TextAttributeSource and checks what its keyword accessors and
// attribute managers answer. This text is the common input: one printer name and two ink sets,
// whose order in the text is the order of their indexes. Managers exist only after
// setupAttributeManagers, so tests call that before asking for one. Once holdTwin has linked a
// second source, keyword and manager questions go to the twin, while language, cache and the
// primitives stay with the source itself.
constexpr char kPlugin[] =
    "*QARNPrinterName: \"PixelJet 770\"\n"
    "*QARNInkSet Photo/Photo Inks: \"6\"\n"
    "*QARNInkSet Mono/Mono Inks: \"3\"\n";

class AttributeDataType : public ::testing::Test {
protected:
    // Sources get a bare pointer to this manager. The fixture holds the reference, so it outlives
    // the sources made inside a test body.
    cf::Ref<CKAVULCAttributeAnalyzeManager*> cache = cf::make<CKAVULCAttributeAnalyzeManager>();
};

TEST_F(AttributeDataType, AccessorsOverThePrimitives) {
    TextAttributeSource source(kPlugin, cache.get());
    ASSERT_EQ(source.status(), kNoErr);
    EXPECT_EQ(source.attributeCountForKeyword(CFSTR("QARNInkSet")), 2u);
    // Index 1 is the second QARNInkSet line, Mono, hence "3". Leaving the index out asks for the
    // first match.
    EXPECT_EQ(cf::u16(source.valueStringForKeyword(CFSTR("QARNInkSet"), 1).get()), u"3");
    EXPECT_EQ(cf::u16(source.valueStringForKeyword(CFSTR("QARNPrinterName")).get()), u"PixelJet 770");
    // The readable text is the part after the slash: "Photo/Photo Inks" gives "Photo Inks".
    EXPECT_EQ(cf::u16(source.attributeForKeyword(CFSTR("QARNInkSet"))->humanReadableText()), u"Photo Inks");
    auto all = source.attributesForKeyword(CFSTR("QARNInkSet"));
    ASSERT_EQ(cf::count(all.get()), 2);
    auto values = source.attributeValueStringsForKeyword(CFSTR("QARNInkSet"));
    // An assertion rather than an expectation, because CFArrayGetValueAtIndex must not be called
    // with an index outside the array.
    ASSERT_EQ(cf::count(values.get()), 2);
    EXPECT_TRUE(cf::equal(static_cast<CFStringRef>(CFArrayGetValueAtIndex(values.get(), 0)), u"6"));
}

TEST_F(AttributeDataType, AbsentNamesAndIndexesGiveNothing) {
    TextAttributeSource source(kPlugin, cache.get());
    EXPECT_EQ(source.attributeCountForKeyword(CFSTR("QARNMissing")), 0u);
    EXPECT_FALSE(source.attributeForKeyword(CFSTR("QARNMissing")));
    EXPECT_FALSE(source.valueStringForKeyword(CFSTR("QARNMissing")));
    EXPECT_FALSE(source.attributesForKeyword(CFSTR("QARNMissing")));  // none, not an empty list
    EXPECT_FALSE(source.attributeValueStringsForKeyword(CFSTR("QARNMissing")));
    // The two ink sets have indexes 0 and 1, so 2 is the first index past the end.
    EXPECT_FALSE(source.attributeForKeyword(CFSTR("QARNInkSet"), 2));
    EXPECT_FALSE(source.valueStringForKeyword(CFSTR("QARNInkSet"), 7));

    // The bare source has no attributes at all: its primitives fail.
    auto bare = cf::make<CKAVULCAttributeDataType>();
    std::uint32_t count = 5;
    // The form with an out parameter reports the error, while the short form turns the same
    // failure into a count of 0.
    EXPECT_EQ(bare->attributeCountForKeyword(CFSTR("QARNInkSet"), &count), kParamErr);
    EXPECT_EQ(bare->attributeCountForKeyword(CFSTR("QARNInkSet")), 0u);
    EXPECT_FALSE(bare->attributeForKeyword(CFSTR("QARNInkSet")));
}

TEST_F(AttributeDataType, ATwinAnswersKeywordsButNotLanguageOrCache) {
    auto twinCache = cf::make<CKAVULCAttributeAnalyzeManager>();
    // The twin has its own cache, language and printer name, so each answer below shows which of
    // the two objects gave it.
    auto twin = cf::make<TextAttributeSource>("*QARNPrinterName: \"Twin\"\n", twinCache.get(), CFSTR("de"));
    auto source = cf::make<TextAttributeSource>(kPlugin, cache.get(), CFSTR("fr"));
    source->holdTwin(twin.get());
    EXPECT_EQ(cf::u16(source->valueStringForKeyword(CFSTR("QARNPrinterName")).get()), u"Twin");
    // The twin has no ink sets, and the answer is 0 although the source has two: a keyword the
    // twin lacks is not looked up in the source again.
    EXPECT_EQ(source->attributeCountForKeyword(CFSTR("QARNInkSet")), 0u);
    EXPECT_FALSE(source->attributesForKeyword(CFSTR("QARNInkSet")));
    EXPECT_EQ(cf::u16(source->language()), u"fr");
    EXPECT_EQ(source->attributeAnalyzeManager(), cache.get());
    // The primitives are never forwarded.
    std::uint32_t count = 0;
    // The same keyword gives 2 here and 0 above, because this overload reads the source's own
    // text.
    EXPECT_EQ(source->attributeCountForKeyword(CFSTR("QARNInkSet"), &count), kNoErr);
    EXPECT_EQ(count, 2u);
}

// A malformed attribute leaves its kind without a manager; the set-up
// still succeeds and builds the other kinds.
TEST_F(AttributeDataType, AMalformedKindIsLeftAbsent) {
    std::string text = kPlugin;
    // The help tag can be built into a manager but the width entry cannot. Both lines still parse
    // as text, so status() is kNoErr and the trouble shows only as a missing width manager.
    text += "*QARNHelpTag QARN_DryingTime/QARN_Help_DryingTime: \"Waits between pages.\"\n"
            "*QARNAvailableWidth Roll/Roll: \"21.0\"\n";
    TextAttributeSource source(text, cache.get());
    ASSERT_EQ(source.status(), kNoErr);
    EXPECT_EQ(source.setupAttributeManagers(), kNoErr);
    EXPECT_EQ(source.ppdAvailableWidthAttributeManager(), nullptr);
    ASSERT_NE(source.ppdHelpTagAttributeManager(), nullptr);
    EXPECT_EQ(cf::count(source.ppdHelpTagAttributeManager()->ppdAttributes()), 1);
    // The text has no localized string entry, yet this manager exists. Having no entries is
    // therefore different from having a malformed one, which leaves a null pointer.
    EXPECT_NE(source.ppdLocalizedStringAttributeManager(), nullptr);
    EXPECT_EQ(source.ppdOptionManager(), nullptr);  // a bare source has no options
}

TEST_F(AttributeDataType, ManagersAreAnsweredByTheTwin) {
    auto twin = cf::make<TextAttributeSource>("*QARNHelpTag A/B: \"c\"\n", cache.get());
    auto source = cf::make<TextAttributeSource>(kPlugin, cache.get());
    ASSERT_EQ(twin->setupAttributeManagers(), kNoErr);
    // Both sources are set up before they are linked, so the source has a manager of its own that
    // the twin's must then take the place of.
    ASSERT_EQ(source->setupAttributeManagers(), kNoErr);
    // Without this difference the equality checks after holdTwin would prove nothing.
    ASSERT_NE(source->ppdHelpTagAttributeManager(), twin->ppdHelpTagAttributeManager());
    source->holdTwin(twin.get());
    EXPECT_EQ(source->ppdHelpTagAttributeManager(), twin->ppdHelpTagAttributeManager());
    // Lookup by kind must follow the twin just as the named accessor does.
    EXPECT_EQ(source->attributeManager(CKAVULCAttributeManagerKind::HelpTag), twin->ppdHelpTagAttributeManager());
}

TEST_F(AttributeDataType, LocalizedStringsLoadUnderTheSourcesLanguage) {
    // Glossy appears both without a prefix and with "fr.", while Luster is French only, so the two
    // languages give different counts.
    constexpr char kStrings[] =
        "*QARNLocalizedString Media/QARN_Media_Glossy: \"Glossy\"\n"
        "*fr.QARNLocalizedString Media/QARN_Media_Glossy: \"Brillant\"\n"
        "*fr.QARNLocalizedString Media/QARN_Media_Luster: \"Lustre\"\n";
    TextAttributeSource plain(kStrings, cache.get());
    TextAttributeSource french(kStrings, cache.get(), CFSTR("fr"));
    ASSERT_EQ(plain.setupAttributeManagers(), kNoErr);
    ASSERT_EQ(french.setupAttributeManagers(), kNoErr);
    ASSERT_NE(plain.ppdLocalizedStringAttributeManager(), nullptr);
    ASSERT_NE(french.ppdLocalizedStringAttributeManager(), nullptr);
    EXPECT_EQ(cf::count(plain.ppdLocalizedStringAttributeManager()->ppdAttributes()), 1);
    // Under "fr" there is one entry each for Glossy and Luster. Counting the unprefixed Glossy as
    // well would give 3.
    EXPECT_EQ(cf::count(french.ppdLocalizedStringAttributeManager()->ppdAttributes()), 2);
}

}  // namespace
