// AttributeManagerTests.cpp - loading, indexing, run-time additions and
// removals of the manager base, the condition test, and condition records.
#include "ppd/TextAttributeSource.hpp"
#include "rules/CKAVULCExtendValueConditionInfo.hpp"
#include "rules/CKAVULCLinkValueConditionInfo.hpp"
#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCValueConditionInfo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cdmtest::str;
using cdmtest::TextAttributeSource;

// A test kind: indexed by its spec (none when the spec is empty), rejects
// the value "bad", asks to be skipped for the value "skip".
class KeyedAttribute : public CKAVULCPPDAttribute {
public:
    // The function-local static registers the type on the first call and hands back the same id
    // afterwards, so each object of this kind carries one shared type id.
    static CFTypeID typeID() {
        static const CFTypeID id = cf::registerTypeID("KeyedAttribute");
        return id;
    }
    // The base class has to be told the type id of the concrete kind, which is why it is passed up
    // here.
    KeyedAttribute() : CKAVULCPPDAttribute(typeID()) {}
    // A non-zero status marks the attribute as malformed. The tests below show what follows: a
    // load gives no manager at all, while a run-time addition stops at that line with this status.
    OSStatus setupAttributeData() override { return cf::equal(valueString(), u"bad") ? kParamErr : kNoErr; }
    // A load leaves such an attribute out of both the list and the index. Run-time additions take
    // it all the same, as the additions test shows.
    bool isSkip() const override { return cf::equal(valueString(), u"skip"); }
    // With an empty spec the null keyword keeps the attribute in the list but out of the index.
    // The "nokey" line of the first test relies on this.
    CFStringRef attributeKeyword() const override {
        return CFStringGetLength(specifierString()) ? specifierString() : nullptr;
    }
};

// Answering true makes the index hold an array of attributes per keyword instead of one attribute.
// Lookups on this manager therefore have to be cast to CFArrayRef, not to an attribute.
class ListManager : public CKAVULCPPDAttributeManager {
public:
    bool isArrayAttributeInfoValue() const override { return true; }
};

// The cast result is used unchecked, so the list may hold nothing but attributes. The order of the
// list is kept, which lets the tests compare load order too.
std::vector<std::u16string> valuesOf(CFArrayRef list) {
    std::vector<std::u16string> out;
    for (CFTypeRef item : cf::items(list)) out.push_back(cf::u16(cf::as<CKAVULCPPDAttribute*>(item)->valueString()));
    return out;
}

std::u16string valueOf(CFTypeRef entry) {
    auto* attribute = cf::as<CKAVULCPPDAttribute*>(entry);
    return attribute ? cf::u16(attribute->valueString()) : u"<none>";
}

class AttributeManager : public ::testing::Test {
protected:
    // One analyze manager serves the text sources and the run-time additions of a test.
    cf::Ref<CKAVULCAttributeAnalyzeManager*> cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    // This tells the manager which attribute class to make; it is given both when loading and when
    // adding.
    CKAVULCPPDAttribute::Class kind = CKAVULCPPDAttribute::classOf<KeyedAttribute>();

    // M picks the single-entry or the list index. The result is null when one of the attributes is
    // malformed, so tests check it before use.
    template <class M = CKAVULCPPDAttributeManager>
    cf::Ref<M*> load(TextAttributeSource& source, const char* name = "QARNKey") {
        return CKAVULCPPDAttributeManager::initWithPPDFileType<M>(&source, str(name).get(), kind);
    }
    // Run-time lines parsed as the plug-in source hands them over.
    cf::Ref<CFMutableArrayRef> added(TextAttributeSource& source, std::vector<const char*> lines,
                                     const char* name = "QARNKey") {
        // The raw lines go through the source's own parser, which sorts them into a dictionary by
        // attribute name. The entry for one name is the list that addAttributes takes, and the
        // same list later tells removeAttributes what to take out.
        auto list = cf::mutableArray();
        for (const char* line : lines) CFArrayAppendValue(list.get(), str(line).get());
        cf::Ref<CFMutableDictionaryRef> infos;
        // A fatal ASSERT needs a function returning void, so this helper that returns a value uses
        // EXPECT.
        EXPECT_EQ(source.file()->addAttributeInfosFromAttributeStreamDatas(list.get(), &infos, cache.get()), kNoErr);
        // The array is borrowed from the dictionary, which is released when this function returns.
        // Without the retain the caller would be left with a dangling list.
        return cf::retain(rule_access_list(infos.get(), name));
    }
    // CFDictionaryGetValue gives an untyped const pointer, hence the two casts. No reference is
    // added, and a name without lines gives null.
    static CFMutableArrayRef rule_access_list(CFDictionaryRef infos, const char* name) {
        return const_cast<CFMutableArrayRef>(static_cast<CFArrayRef>(CFDictionaryGetValue(infos, str(name).get())));
    }
};

// Of the four lines, R is dropped by isSkip and "nokey" has no keyword. The list is therefore 1,
// nokey, 2, and in the single index the second Q replaces the first.
TEST_F(AttributeManager, LoadsInOrderAndTheLastOfAKeyWins) {
    TextAttributeSource source("*QARNKey Q: \"1\"\n*QARNKey: \"nokey\"\n*QARNKey R: \"skip\"\n*QARNKey Q: \"2\"\n",
                               cache.get());
    ASSERT_EQ(source.status(), kNoErr);
    auto single = load(source);
    ASSERT_TRUE(single);
    EXPECT_EQ(valuesOf(single->ppdAttributes()), (std::vector<std::u16string>{u"1", u"nokey", u"2"}));
    EXPECT_EQ(valueOf(single->ppdAttributeForKeyword(CFSTR("Q"))), u"2");
    // A skipped attribute is missing from the index as well as from the list.
    EXPECT_EQ(single->ppdAttributeForKeyword(CFSTR("R")), nullptr);

    // The same source is loaded a second time, so a load must not use up its lines.
    auto lists = load<ListManager>(source);
    ASSERT_TRUE(lists);
    // The list index keeps both Q objects, in file order, where the single index kept just "2".
    EXPECT_EQ(valuesOf(static_cast<CFArrayRef>(lists->ppdAttributeForKeyword(CFSTR("Q")))),
              (std::vector<std::u16string>{u"1", u"2"}));
}

// The first line is good, yet the "bad" in the second leaves no manager; a load never gives a
// partial result.
TEST_F(AttributeManager, OneMalformedAttributeFailsTheWholeLoad) {
    TextAttributeSource source("*QARNKey Q: \"1\"\n*QARNKey Q: \"bad\"\n", cache.get());
    EXPECT_FALSE(load(source));
    // Finding no line of the wanted name is not an error. It gives a usable manager with an empty
    // list, unlike the null of the malformed case above.
    TextAttributeSource none("*Other: \"1\"\n", cache.get());
    auto empty = load(none);
    ASSERT_TRUE(empty);
    EXPECT_EQ(cf::count(empty->ppdAttributes()), 0);
    EXPECT_EQ(empty->ppdAttributeForKeyword(CFSTR("Q")), nullptr);
}

TEST_F(AttributeManager, AdditionsSkipNothingAndStopAtTheFirstMalformedLine) {
    TextAttributeSource source("*QARNKey Q: \"1\"\n", cache.get());
    auto manager = load(source);
    ASSERT_TRUE(manager);
    // S would be skipped by a load, Q competes with the file's rule, Z is malformed and Y comes
    // after the failure.
    auto lines = added(source, {"*QARNKey S/t: skip", "*QARNKey Q/t: 3", "*QARNKey Z/t: bad", "*QARNKey Y/t: 4"});
    // The status of Z is returned, but the additions made before it are not rolled back. The list
    // becomes 1, skip, 3, and the 4 of Y is never reached.
    EXPECT_EQ(manager->addAttributes(lines.get(), kind, cache.get()), kParamErr);
    EXPECT_EQ(valuesOf(manager->ppdAttributes()), (std::vector<std::u16string>{u"1", u"skip", u"3"}));
    EXPECT_EQ(valueOf(manager->ppdAttributeForKeyword(CFSTR("S"))), u"skip");
    // An addition takes over its key at once, although the file's "1" stays in the list.
    EXPECT_EQ(valueOf(manager->ppdAttributeForKeyword(CFSTR("Q"))), u"3");
}

// Removing the run-time lines of a key gives the key back to the file's
// rule: the latest remaining object of that key in load order.
TEST_F(AttributeManager, RemovalRestoresTheRemainingObjectOfTheKey) {
    // Q has two file rules, so the end of the test can tell the latest remaining object, file2,
    // from the first one.
    TextAttributeSource source("*QARNKey Q: \"file1\"\n*QARNKey Q: \"file2\"\n*QARNKey P: \"p\"\n", cache.get());
    auto manager = load(source);
    ASSERT_TRUE(manager);
    // Both batches are kept in variables because the removals below need the same lists that were
    // added.
    auto first = added(source, {"*QARNKey Q/t: run1", "*QARNKey N/t: new"});
    ASSERT_EQ(manager->addAttributes(first.get(), kind, cache.get()), kNoErr);
    auto second = added(source, {"*QARNKey Q/t: run2"});
    ASSERT_EQ(manager->addAttributes(second.get(), kind, cache.get()), kNoErr);
    EXPECT_EQ(valueOf(manager->ppdAttributeForKeyword(CFSTR("Q"))), u"run2");

    // Taking out the earlier addition leaves the later one in charge.
    ASSERT_EQ(manager->removeAttributes(first.get()), kNoErr);
    EXPECT_EQ(valueOf(manager->ppdAttributeForKeyword(CFSTR("Q"))), u"run2");
    // N came from the first batch alone, so removing that batch leaves no object for the key and
    // the single index answers null.
    EXPECT_EQ(manager->ppdAttributeForKeyword(CFSTR("N")), nullptr);

    ASSERT_EQ(manager->removeAttributes(second.get()), kNoErr);
    // With run1 and run2 gone the remaining Q objects are file1 and file2. The index falls back to
    // the later one, not to nothing.
    EXPECT_EQ(valueOf(manager->ppdAttributeForKeyword(CFSTR("Q"))), u"file2");
    EXPECT_EQ(valueOf(manager->ppdAttributeForKeyword(CFSTR("P"))), u"p");
    // The list is back to exactly the loaded attributes, in their old order.
    EXPECT_EQ(valuesOf(manager->ppdAttributes()), (std::vector<std::u16string>{u"file1", u"file2", u"p"}));

    // Attributes the manager never took change nothing.
    ASSERT_EQ(manager->removeAttributes(second.get()), kNoErr);
    // Removing the second batch again succeeds without touching the three file attributes, so a
    // repeated removal is harmless.
    EXPECT_EQ(cf::count(manager->ppdAttributes()), 3);
}

// In a list index, removal takes the run-time objects out of each key's array and leaves the
// file's objects there.
TEST_F(AttributeManager, RemovalFromListsKeepsAnEmptyList) {
    TextAttributeSource source("*QARNKey Q: \"file\"\n", cache.get());
    auto manager = load<ListManager>(source);
    ASSERT_TRUE(manager);
    auto lines = added(source, {"*QARNKey Q/t: run", "*QARNKey N/t: new"});
    ASSERT_EQ(manager->addAttributes(lines.get(), kind, cache.get()), kNoErr);
    EXPECT_EQ(valuesOf(static_cast<CFArrayRef>(manager->ppdAttributeForKeyword(CFSTR("Q")))),
              (std::vector<std::u16string>{u"file", u"run"}));
    ASSERT_EQ(manager->removeAttributes(lines.get()), kNoErr);
    EXPECT_EQ(valuesOf(static_cast<CFArrayRef>(manager->ppdAttributeForKeyword(CFSTR("Q")))),
              (std::vector<std::u16string>{u"file"}));
    // N had just the run-time object. Its key stays with an empty array, whereas the single index
    // answers null, so a caller has to look at the count as well as at null.
    auto emptied = static_cast<CFArrayRef>(manager->ppdAttributeForKeyword(CFSTR("N")));
    ASSERT_NE(emptied, nullptr);
    EXPECT_EQ(cf::count(emptied), 0);
}

// The string made for each item is a temporary that ends with the statement, so the array has to
// hold its own reference.
cf::Ref<CFMutableArrayRef> list(std::vector<const char*> items) {
    auto out = cf::mutableArray();
    for (const char* item : items) CFArrayAppendValue(out.get(), str(item).get());
    return out;
}

// Choices and keys are parallel lists: the choice at an index is the value wanted for the key at
// that index, and all pairs must hold. A rule without keys holds under any setting.
TEST(ConditionTest, DecidesARule) {
    struct Case {
        std::vector<const char*> choices;
        std::vector<const char*> keys;
        std::vector<std::pair<const char*, const char*>> setting;
        bool expected;
    };
    // In the first case MediaType matches and the empty choice for Quality holds because the
    // setting has no Quality. The second fails since MediaType is missing, the third because
    // "plain" differs from "Plain" in case.
    const std::vector<Case> cases = {
        {{"Plain", ""}, {"MediaType", "Quality"}, {{"MediaType", "Plain"}}, true},
        {{"Plain", ""}, {"MediaType", "Quality"}, {}, false},
        {{"Plain", ""}, {"MediaType", "Quality"}, {{"MediaType", "plain"}}, false},
        {{}, {}, {}, true},
        {{"Plain", "High"}, {"MediaType", "Quality"}, {{"MediaType", "Plain"}, {"Quality", "High"}}, true},
        {{"Plain", "High"}, {"MediaType", "Quality"}, {{"MediaType", "Plain"}, {"Quality", "Normal"}}, false},
        {{""}, {"MediaType"}, {}, true},
        // A choice list shorter than the keywords stops at the missing choice.
        {{"Plain"}, {"MediaType", "Quality"}, {{"MediaType", "Plain"}, {"Quality", "High"}}, false},
        // Choices beyond the keywords are not looked at.
        {{"Plain", "High"}, {"MediaType"}, {{"MediaType", "Plain"}}, true},
    };
    for (const auto& c : cases) {
        // Each case gets a new dictionary, so no value from an earlier case can make a later rule
        // hold.
        auto setting = cf::mutableDictionary();
        for (auto [key, value] : c.setting) CFDictionarySetValue(setting.get(), str(key).get(), str(value).get());
        EXPECT_EQ(CKAVULCPPDAttributeManager::isContainedConditionValues(list(c.choices).get(), list(c.keys).get(),
                                                                         setting.get()),
                  c.expected);
    }
    // A null setting is accepted and cannot satisfy a rule that asks for a value.
    EXPECT_FALSE(CKAVULCPPDAttributeManager::isContainedConditionValues(list({"Plain"}).get(),
                                                                        list({"MediaType"}).get(), nullptr));
}

// This walks one rule line by hand: cut it at the bar, split the left part into keywords and
// choices, then store these with the right part as the result.
TEST(ConditionRecords, ARuleLineBecomesARecord) {
    auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    // The attribute is made for its string-splitting methods; its own value is empty and plays no
    // part.
    auto attribute = CKAVULCPPDAttribute::initWithPPDAttributeName(CFSTR("QARNConditionValue"), CFSTR("Ink"),
                                                                   CFSTR(""), CFSTR(""), cache.get());
    auto line = str("*MediaType Plain*Quality|High");
    const CFRange whole = CFRangeMake(0, CFStringGetLength(line.get()));
    // The search begins at -1, just before the first character. The position of the bar found,
    // index 24 in this line, then serves as the start of the next search.
    std::int32_t bar = -1;
    CFRange conditions{};
    ASSERT_TRUE(attribute->nextSeparateString(line.get(), whole, -1, CFSTR("|"), &bar, &conditions));
    CFRange result{};
    // False means that no further bar follows, not that the call failed. The range is still filled
    // with the remaining text, here the four characters of "High".
    EXPECT_FALSE(attribute->nextSeparateString(line.get(), whole, bar, CFSTR("|"), nullptr, &result));
    cf::Ref<CFMutableArrayRef> keywords;
    cf::Ref<CFMutableArrayRef> choices;
    ASSERT_EQ(attribute->separatekeywordsAndChoicesFromString(line.get(), conditions, &keywords, &choices), kNoErr);
    auto resultChoice = cf::adopt(CFStringCreateWithSubstring(nullptr, line.get(), result));
    auto record = CKAVULCValueConditionInfo::initWithConditionChoices(choices.get(), keywords.get(), resultChoice.get());
    ASSERT_TRUE(record);
    // The pointers are compared, so the record holds the very array it was given. A later change
    // to that array would show in the record.
    EXPECT_EQ(record->conditionOptions(), keywords.get());
    EXPECT_EQ(cf::u16(record->choice()), u"High");
    auto setting = cf::mutableDictionary();
    CFDictionarySetValue(setting.get(), CFSTR("MediaType"), CFSTR("Plain"));
    // The choices go first and the options second, the same order as in the record's init call.
    // Quality has no choice and no setting, so MediaType alone decides here.
    EXPECT_TRUE(CKAVULCPPDAttributeManager::isContainedConditionValues(record->conditionChoices(),
                                                                       record->conditionOptions(), setting.get()));
    // A keyword without a choice still gets an entry, an empty string. This keeps both arrays the
    // same length, so that an index means the same pair in each.
    EXPECT_EQ(cf::u16(static_cast<CFStringRef>(CFArrayGetValueAtIndex(record->conditionChoices(), 1))), u"");
}

// Both record kinds carry parallel link keywords and choices. The empty condition lists keep the
// conditions out of this test.
TEST(ConditionRecords, LinkAndExtendRecords) {
    auto keywords = list({"Quality", "Ink"});
    // The empty second choice is what makes the Ink link count as a link to the preset below,
    // while "High" at index 0 does not.
    auto choices = list({"High", ""});
    auto set = cf::mutableDictionary();
    CFDictionarySetValue(set.get(), CFSTR("Quality"), CFSTR("High"));
    auto link = CKAVULCLinkValueConditionInfo::initWithConditionChoices(list({}).get(), list({}).get(), set.get(),
                                                                        keywords.get(), choices.get());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->humanReadableText(), nullptr);
    EXPECT_EQ(link->linkToItemCount(), 2u);
    EXPECT_FALSE(link->isLinkToPresetAtIndex(0));
    EXPECT_TRUE(link->isLinkToPresetAtIndex(1));
    EXPECT_EQ(cf::u16(link->linkToKeywordAtIndex(1)), u"Ink");
    // This compares pointers: the record returns the dictionary it was given, not a copy with
    // equal contents.
    EXPECT_EQ(link->setValueDictionary(), set.get());

    // The extend record takes a readable text as well, where the link record above answers null
    // for it. Ink gets a real choice this time.
    auto extend = CKAVULCExtendValueConditionInfo::initWithConditionChoices(
        list({}).get(), list({}).get(), CFSTR("Best photo"), set.get(), keywords.get(), list({"High", "Black"}).get());
    ASSERT_TRUE(extend);
    EXPECT_EQ(cf::u16(extend->humanReadableText()), u"Best photo");
    EXPECT_EQ(extend->linkToItemCount(), 2);
    // The parallel lists are joined into a dictionary from keyword to choice: Quality to High and
    // Ink to Black.
    auto links = extend->linkValueDictionary();
    ASSERT_EQ(cf::count(links.get()), 2);
    EXPECT_EQ(cf::u16(static_cast<CFStringRef>(CFDictionaryGetValue(links.get(), CFSTR("Ink")))), u"Black");
    // A second call builds another dictionary. The first is still held in links, so its address
    // cannot be reused and the comparison is sound.
    EXPECT_NE(extend->linkValueDictionary().get(), links.get());
}

}  // namespace
