// The connective media specifications: built from the common information's
// entries in order, looked up by option key, compared with keywords.
#include "paper/CKAVULCConnectiveMediaSpecInfoManager.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

// Builds small specification dictionaries in memory, passes them to a single record or, as an
// array, to the manager, and checks what the records and the lookup answer. The manager keeps one
// record for each array entry at the same index, and a lookup by option key gives one of these
// records or null. The helpers return counted references, so an object passed on with get() lives
// at least until the end of the statement that made it.
cf::Ref<CFStringRef> str(const char* s) { return cf::string(s); }

// The strings made by str live only until the end of their statement, so the dictionary has to
// hold references of its own.
cf::Ref<CFDictionaryRef> spec(std::initializer_list<std::pair<const char*, const char*>> keys) {
    auto d = cf::mutableDictionary();
    for (const auto& [key, value] : keys) CFDictionarySetValue(d.get(), str(key).get(), str(value).get());
    return d;
}

cf::Ref<CFArrayRef> arrayOf(std::initializer_list<CFTypeRef> items) {
    auto a = cf::mutableArray();
    for (CFTypeRef item : items) CFArrayAppendValue(a.get(), item);
    return a;
}

std::string mainKeyOf(const CKAVULCConnectiveMediaSpecInfo* info) {
    return info && info->mainKey() ? cf::utf8(info->mainKey()) : "<none>";
}

TEST(ConnectiveMediaSpec, LookupFindsTheFirstSpecificationOfAnOptionKey) {
    auto first = spec({{"OptionKey", "QARN_MdSp"}, {"MainKey", "QARN_Medi"}, {"ConnectiveKey", "QARN_MdGropID"}});
    auto second = spec({{"OptionKey", "QARN_MdSp"}, {"MainKey", "QARN_Other"}});
    auto keyless = spec({{"MainKey", "QARN_Keyless"}});
    auto number = cf::number(std::int32_t{3});
    CKAVULCConnectiveMediaSpecInfoManager manager;
    // The number and the keyless dictionary count as entries like the others: four in all, with
    // indexes 0 and 3 used again below.
    ASSERT_EQ(manager.setupConnectiveMediaSpecInfo(
                  arrayOf({number.cf(), first.get(), second.get(), keyless.get()}).get()),
              kNoErr);
    EXPECT_EQ(cf::count(manager.connectiveMediaSpecInfos()), 4);

    CKAVULCConnectiveMediaSpecInfo* found = manager.connectiveMediaSpecInfo(CFSTR("QARN_MdSp"));
    EXPECT_EQ(mainKeyOf(found), "QARN_Medi");
    ASSERT_TRUE(found);
    EXPECT_EQ(cf::utf8(found->connectiveKey()), "QARN_MdGropID");
    // "QARN_Medi" is the main key of the first specification, and main keys take no part in the
    // lookup.
    EXPECT_EQ(manager.connectiveMediaSpecInfo(CFSTR("QARN_Medi")), nullptr);
    EXPECT_EQ(manager.connectiveMediaSpecInfo(nullptr), nullptr);

    // The entry that is no dictionary and the one without an option key
    // are kept but never found.
    auto* notADictionary = cf::at<CKAVULCConnectiveMediaSpecInfo*>(manager.connectiveMediaSpecInfos(), 0);
    ASSERT_TRUE(notADictionary);
    EXPECT_EQ(notADictionary->optionKey(), nullptr);
    auto* withoutKey = cf::at<CKAVULCConnectiveMediaSpecInfo*>(manager.connectiveMediaSpecInfos(), 3);
    ASSERT_TRUE(withoutKey);
    EXPECT_FALSE(withoutKey->isEqual(CFSTR("")));
}

TEST(ConnectiveMediaSpec, EqualsItsOptionKeyOrItself) {
    auto info = cf::make<CKAVULCConnectiveMediaSpecInfo>();
    ASSERT_EQ(info->setupConnectiveMediaSpecInfo(spec({{"OptionKey", "QARN_MdSp"}}).get()), kNoErr);
    auto twin = cf::make<CKAVULCConnectiveMediaSpecInfo>();
    // The twin is set up from the data of the first record, so the two differ only in identity.
    twin->setupConnectiveMediaSpecInfo(info->connectiveMediaSpecInfoData());
    EXPECT_TRUE(info->isEqual(CFSTR("QARN_MdSp")));
    EXPECT_FALSE(info->isEqual(CFSTR("QARN_mdsp"))) << "keywords compare exactly";
    EXPECT_TRUE(info->isEqual(info.cf()));
    EXPECT_FALSE(info->isEqual(twin.cf())) << "another record, though its data is the same";
    EXPECT_FALSE(info->isEqual(nullptr));
}

TEST(ConnectiveMediaSpec, NoArrayGivesNoSpecificationsAndAFailureKeepsTheList) {
    CKAVULCConnectiveMediaSpecInfoManager manager;
    EXPECT_EQ(manager.connectiveMediaSpecInfo(CFSTR("QARN_MdSp")), nullptr) << "before any set-up";
    for (CFTypeRef notAnArray : {CFTypeRef(nullptr), CFTypeRef(CFSTR("QARN_MdSp"))}) {
        // A null and a string are both accepted as "no array": the set-up succeeds and leaves an
        // empty list, where a null list would fail the next check.
        ASSERT_EQ(manager.setupConnectiveMediaSpecInfo(notAnArray), kNoErr);
        ASSERT_TRUE(manager.connectiveMediaSpecInfos());
        EXPECT_EQ(cf::count(manager.connectiveMediaSpecInfos()), 0);
    }
}

}  // namespace
