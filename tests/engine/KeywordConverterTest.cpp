// KeywordConverterTest.cpp - renaming between client and internal keywords,
// and the keyword set.
#include "engine/CKAVULCDataKeywordManager.hpp"
#include "engine/CKAVULCDataManagerKeywordConverter.hpp"
#include "tests/harness/CFTestText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Converter = CKAVULCDataManagerKeywordConverter;

std::string text(const cf::Ref<CFStringRef>& s) { return cf::utf8(s.get()); }

// An empty vector gives a list with count 0 rather than null, which the empty-list check below
// depends on. Each string is a temporary that ends with its statement, so the array has to hold a
// reference of its own.
cf::Ref<CFArrayRef> array(const std::vector<std::string>& items) {
    cf::Ref<CFMutableArrayRef> a = cf::mutableArray();
    for (const std::string& item : items) CFArrayAppendValue(a.get(), cf::string(item).get());
    return a;
}

using cdmtest::strings;

TEST(KeywordConverterTest, EachDirectionRenamesOnlyItsOwnWholeNames) {
    struct Case {
        const char* keyword;
        const char* exported;
        const char* internal;
    };
    // The near misses pin down whole-name matching: PageSizeX and QARN_PageSize2 only begin like a
    // known name, pagesize differs in case, and QARN_Size carries the prefix without being one of
    // the two renamed keywords. Adding or stripping the prefix blindly would fail these rows.
    for (const Case& c : {Case{"PageSize", "QARN_PageSize", "PageSize"},
                          Case{"PageRegion", "QARN_PageRegion", "PageRegion"},
                          Case{"QARN_PageSize", "QARN_PageSize", "PageSize"},
                          Case{"QARN_PageRegion", "QARN_PageRegion", "PageRegion"},
                          Case{"PageSizeX", "PageSizeX", "PageSizeX"}, Case{"pagesize", "pagesize", "pagesize"},
                          Case{"QARN_PageSize2", "QARN_PageSize2", "QARN_PageSize2"},
                          Case{"QARN_Size", "QARN_Size", "QARN_Size"}, Case{"", "", ""}}) {
        SCOPED_TRACE(c.keyword);
        // Both directions get the same input, so a name already in the wanted form must come back
        // as it is: QARN_PageSize exports to itself and becomes PageSize internally.
        const cf::Ref<CFStringRef> keyword = cf::string(c.keyword);
        EXPECT_EQ(text(Converter::exportDataKeyword(keyword.get())), c.exported);
        EXPECT_EQ(text(Converter::dataManagerKeyword(keyword.get())), c.internal);
    }
    const cf::Ref<CFStringRef> other = cf::string("QARN_MdTp");
    // Pointers are compared here, not text, so a keyword that needs no renaming must not be
    // copied.
    EXPECT_EQ(Converter::exportDataKeyword(other.get()).get(), other.get()) << "the argument itself";
    EXPECT_EQ(Converter::exportDataKeyword(nullptr).get(), nullptr);
    EXPECT_EQ(Converter::dataManagerKeyword(nullptr).get(), nullptr);
}

TEST(KeywordConverterTest, ListsKeepTheirOrder) {
    // PageSize and QARN_PageSize meet under one name in either direction. A list keeps both, so
    // four items go in and four come out, unlike the dictionaries below, where such keys merge.
    const cf::Ref<CFArrayRef> internal = array({"QARN_MdTp", "PageSize", "PageRegion", "QARN_PageSize"});
    EXPECT_EQ(strings(Converter::exportDataKeywrods(internal.get()).get()),
              (std::vector<std::string>{"QARN_MdTp", "QARN_PageSize", "QARN_PageRegion", "QARN_PageSize"}));
    EXPECT_EQ(strings(Converter::dataManagerKeywrords(internal.get()).get()),
              (std::vector<std::string>{"QARN_MdTp", "PageSize", "PageRegion", "PageSize"}));
    // A null list becomes a real empty list, whereas a null keyword stays null.
    const cf::Ref<CFArrayRef> empty = Converter::exportDataKeywrods(nullptr);
    ASSERT_TRUE(empty);
    EXPECT_EQ(CFArrayGetCount(empty.get()), 0);
    const cf::Ref<CFArrayRef> given = array({});
    const cf::Ref<CFArrayRef> fromEmpty = Converter::dataManagerKeywrords(given.get());
    EXPECT_NE(fromEmpty.get(), given.get()) << "a new empty list";
}

TEST(KeywordConverterTest, DictionariesKeepValuesAndTheLaterOfTwoCollidingKeys) {
    // PageSize and QARN_PageSize collide whichever way the keys are converted, so three entries
    // shrink to two.
    const cf::Ref<CFMutableDictionaryRef> data = cf::mutableDictionary();
    CFDictionarySetValue(data.get(), CFSTR("PageSize"), CFSTR("A4"));
    CFDictionarySetValue(data.get(), CFSTR("QARN_MdTp"), CFSTR("1"));
    CFDictionarySetValue(data.get(), CFSTR("QARN_PageSize"), CFSTR("Letter"));
    const cf::Ref<CFDictionaryRef> exported = Converter::exportPrintingData(data.get());
    ASSERT_EQ(CFDictionaryGetCount(exported.get()), 2);
    EXPECT_EQ(cf::utf8(cf::get<CFStringRef>(exported.get(), CFSTR("QARN_PageSize"))), "Letter");
    EXPECT_EQ(cf::utf8(cf::get<CFStringRef>(exported.get(), CFSTR("QARN_MdTp"))), "1");

    // This time PageSize is the key that keeps its name, yet Letter still wins. The winner is
    // therefore not simply the key that needed no renaming.
    const cf::Ref<CFDictionaryRef> internal = Converter::dataManagerPrintingData(data.get());
    ASSERT_EQ(CFDictionaryGetCount(internal.get()), 2);
    EXPECT_EQ(cf::utf8(cf::get<CFStringRef>(internal.get(), CFSTR("PageSize"))), "Letter");
    EXPECT_EQ(CFDictionaryGetCount(Converter::exportPrintingData(nullptr).get()), 0);
}

TEST(DataKeywordManagerTest, SetWithoutRepeatsAndItsDefaults) {
    CKAVULCDataKeywordManager set;
    ASSERT_EQ(set.setupDataKeywordsEmpty(), 0);
    // The repeated QARN_MdTp shows where duplicates are dropped: the stored default list keeps it,
    // and only merging into the set skips it.
    const cf::Ref<CFArrayRef> defaults = array({"QARN_MdTp", "QARN_Qual", "QARN_MdTp"});
    ASSERT_EQ(set.setupDefaultDataKeywords(defaults.get()), 0);
    EXPECT_EQ(set.defaultDataKeywords(), defaults.get()) << "the very list, not a copy";
    EXPECT_FALSE(set.isAvailableDataKeyword(CFSTR("QARN_MdTp"))) << "defaults wait for the first reset";

    EXPECT_EQ(set.setDataKeyword(CFSTR("QARN_Size")), 0);
    // QARN_Size is already in the set and keeps its first place, so only QARN_Qual is appended.
    EXPECT_EQ(set.setDataKeywords(array({"QARN_Qual", "QARN_Size"}).get()), 0);
    EXPECT_EQ(strings(set.dataKeywords()), (std::vector<std::string>{"QARN_Size", "QARN_Qual"}));

    // Resetting to the defaults adds to the set instead of replacing it, so QARN_MdTp lands behind
    // the two keywords already there.
    EXPECT_EQ(set.setDefaultDataKeywords(), 0);
    EXPECT_EQ(strings(set.dataKeywords()), (std::vector<std::string>{"QARN_Size", "QARN_Qual", "QARN_MdTp"}));

    // Clearing empties the set but not the stored defaults, so the next reset can fill it again,
    // now in the order of the default list.
    EXPECT_EQ(set.removeAllDataKeyword(), 0);
    EXPECT_EQ(set.setDefaultDataKeywords(), 0);
    EXPECT_EQ(strings(set.dataKeywords()), (std::vector<std::string>{"QARN_MdTp", "QARN_Qual"}));
    // The string is created afresh, so membership has to go by its text.
    EXPECT_TRUE(set.isAvailableDataKeyword(cf::string("QARN_Qual").get()));
    EXPECT_EQ(set.setDataKeywords(nullptr), 0);
}

}  // namespace
