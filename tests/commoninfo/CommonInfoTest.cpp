// The common information table: loading it from the library's bundle and
// reading each list with its kind checked.
#include "commoninfo/CommonInfoTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace commoninfo_test;
using Reader = CKAVULCDataManagerCommonInfo;

// Every list accessor with the key it reads.
struct ListAccessor {
    // Compared by address further down, which works because both sides come from the one shared
    // vector below.
    const char* key;
    // Returns the untyped base reference, so accessors with different result types fit into one
    // signature and their results can be compared as plain pointers.
    std::function<CFTypeRef(const Reader&)> read;
};

const std::vector<ListAccessor>& listAccessors() {
    // Built once and handed out by reference, so the key pointers stay the same for each caller. A
    // new list accessor needs a row here, or none of the loops below will test it.
    static const std::vector<ListAccessor> all = {
        {kCommonInfoDefaultSettingOptionsKey, [](const Reader& r) { return r.defaultSettingOptions(); }},
        {kCommonInfoGlobalSettingOptionsKey, [](const Reader& r) { return r.globalSettingOptions(); }},
        {kCommonInfoMediaSpecRangeOptionsKey, [](const Reader& r) { return r.mediaSpecRangeOptions(); }},
        {kCommonInfoPageSizeSpecRangeOptionsKey, [](const Reader& r) { return r.pageSizeSpecRangeOptions(); }},
        {kCommonInfoMediaSpecRangeFromConditionValueOptionsKey,
         [](const Reader& r) { return r.mediaSpecRangeFromConditionValueOptions(); }},
        {kCommonInfoConnectiveMediaSpecRangeOptionsKey,
         [](const Reader& r) { return r.connectiveMediaSpecRangeOptions(); }},
        {kCommonInfoDirectDataRangeOptionsKey, [](const Reader& r) { return r.directDataRangeOptions(); }},
        {kCommonInfoDoubleValueRangeSupportOptionsKey, [](const Reader& r) { return r.doubleValueRangeSupportOptions(); }},
        {kCommonInfoSystemDataConditionKey, [](const Reader& r) { return r.systemDataCondition(); }},
        {kCommonInfoForceConstrainedValueConditionKey,
         [](const Reader& r) { return r.forceConstrainedValueCondition(); }},
        {kCommonInfoForceEnabledDataValueKey, [](const Reader& r) { return r.forceEnabledDataValue(); }},
        {kCommonInfoUpdatePaperSourceExtraLinkedValueOptionsKey,
         [](const Reader& r) { return r.updatePaperSourceExtraLinkedValueOptions(); }},
    };
    return all;
}

// Whether every accessor, lists and force-set data alike, answers none.
void expectEverythingAbsent(const Reader& reader) {
    // The trace puts the key into a failure message, since the expectation itself is the same text
    // in each round.
    for (const auto& accessor : listAccessors()) {
        SCOPED_TRACE(accessor.key);
        EXPECT_EQ(accessor.read(reader), nullptr);
    }
    EXPECT_EQ(reader.conditionDataForceSetDataInfos(), nullptr);
    EXPECT_EQ(reader.conditionDataForceSetDataInfoForOption(CFSTR("QARN_DSPr")), nullptr);
    // Index 0 is the one position that would exist in any list with entries, so an absent list has
    // to be noticed before it is indexed.
    EXPECT_EQ(reader.systemDataConditionAtIndex(0), nullptr);
}

// Each list accessor reads its own key and no other: with only one key in
// the table, that accessor answers the stored array itself and every other
// one answers none.
TEST(CommonInfoAccessors, EachListReadsItsOwnKeyAndHandsOutTheStoredArray) {
    // Each key is tried alone against each accessor: with the 12 rows of the table that is 144
    // reads, of which 12 must find the list and 132 must find nothing.
    for (const auto& owner : listAccessors()) {
        SCOPED_TRACE(owner.key);
        // Kept in a local so that its address can be compared below; a copy with equal contents
        // would fail the test.
        auto list = strings({"QARN_PSrc"});
        TableForTest reader;
        reader.setRoot(dict({{owner.key, list.get()}}).get());
        for (const auto& accessor : listAccessors()) {
            // Comparing the two key pointers picks out the accessor that owns the key; for it the
            // stored array is expected, for the others null.
            EXPECT_EQ(accessor.read(reader), accessor.key == owner.key ? list.get() : nullptr) << accessor.key;
        }
        EXPECT_EQ(reader.conditionDataForceSetDataInfos(), nullptr);
    }
}

TEST(CommonInfoAccessors, WrongKindsReadAsAbsentAndAnEmptyListStaysAList) {
    // An empty array and a missing one must stay distinguishable: callers get a list with no items
    // for the first and null for the second.
    auto empty = cf::mutableArray();
    auto inner = dict({{"QARN_PSrc", str("1").get()}});
    auto forceSet = dict({{"QARN_Medi", str("Plain").get()}, {"QARN_DSPr", inner.get()}});
    TableForTest reader;
    // Two keys hold a value of the wrong kind (a string and a dictionary where lists belong), one
    // holds an empty list, and the force-set data mixes a usable inner dictionary with a string.
    reader.setRoot(dict({{kCommonInfoDefaultSettingOptionsKey, str("QARN_PSrc").get()},
                         {kCommonInfoGlobalSettingOptionsKey, empty.get()},
                         {kCommonInfoForceEnabledDataValueKey, dict({}).get()},
                         {kCommonInfoConditionDataForceSetDataKey, forceSet.get()}})
                       .get());
    EXPECT_EQ(reader.defaultSettingOptions(), nullptr);
    EXPECT_EQ(reader.globalSettingOptions(), empty.get());
    EXPECT_EQ(reader.forceEnabledDataValue(), nullptr);
    EXPECT_EQ(reader.conditionDataForceSetDataInfos(), forceSet.get());
    // The outer dictionary is fine, but the value under this option is a string, so the kind is
    // checked a second time at the inner level.
    EXPECT_EQ(reader.conditionDataForceSetDataInfoForOption(CFSTR("QARN_Medi")), nullptr);
    EXPECT_EQ(reader.conditionDataForceSetDataInfoForOption(CFSTR("QARN_DSPr")), inner.get());
    EXPECT_EQ(reader.conditionDataForceSetDataInfoForOption(CFSTR("QARN_Bdls")), nullptr);
    // A null keyword is a permitted argument and finds nothing.
    EXPECT_EQ(reader.conditionDataForceSetDataInfoForOption(nullptr), nullptr);

    // Force-set data as an array: both of its accessors answer none.
    reader.setRoot(dict({{kCommonInfoConditionDataForceSetDataKey, strings({"QARN_DSPr"}).get()}}).get());
    EXPECT_EQ(reader.conditionDataForceSetDataInfos(), nullptr);
    EXPECT_EQ(reader.conditionDataForceSetDataInfoForOption(CFSTR("QARN_DSPr")), nullptr);
}

TEST(CommonInfoAccessors, ConditionEntriesOfMixedKindsAndTheirIndex) {
    auto entry = dict({{"Operation", cf::number(std::int32_t{2}).get()}});
    // The second element has the wrong kind, to show that the list is returned whole while single
    // entries are checked on access.
    auto entries = arrayOf({entry.get(), str("not an entry").get()});
    TableForTest reader;
    reader.setRoot(dict({{kCommonInfoSystemDataConditionKey, entries.get()}}).get());
    EXPECT_EQ(reader.systemDataCondition(), entries.get());
    EXPECT_EQ(reader.systemDataConditionAtIndex(0), entry.get());
    // This index lies inside the list, so the null comes from the kind of the element and not from
    // the bounds.
    EXPECT_EQ(reader.systemDataConditionAtIndex(1), nullptr);
    // Past the list: none, not a read outside it.
    EXPECT_EQ(reader.systemDataConditionAtIndex(2), nullptr);
    // The largest 32-bit value would become -1 if it were narrowed to a signed 32-bit index, and
    // would then slip past a test that looks at the upper bound alone.
    EXPECT_EQ(reader.systemDataConditionAtIndex(0xFFFFFFFFu), nullptr);
}

TEST(CommonInfoAccessors, NothingLoadedOrARootOfAnotherKind) {
    // No load and no root: the state each reader starts in, which must be readable without a load
    // first.
    Reader fresh;
    EXPECT_EQ(fresh.dataManagerCommonInfo(), nullptr);
    expectEverythingAbsent(fresh);

    TableForTest reader;
    // The root is an array that contains the key as an element, so the key's text is present but
    // there is no dictionary to look it up in.
    reader.setRoot(strings({kCommonInfoSystemDataConditionKey}).get());
    EXPECT_EQ(reader.dataManagerCommonInfo(), nullptr);
    expectEverythingAbsent(reader);
}

// ---- loading from the library's bundle

TEST(CommonInfoLoad, TheShippedTableFillsEveryKey) {
    // Owns the temporary root and the CDM_ROOT setting, so it has to stay in scope until the load
    // below has run.
    auto installed = InstalledTable::shipped();
    Reader reader;
    ASSERT_EQ(reader.loadDataManagerCommonInfo(), kNoErr);
    ASSERT_NE(reader.dataManagerCommonInfo(), nullptr);
    for (const auto& accessor : listAccessors()) {
        SCOPED_TRACE(accessor.key);
        // The cast gives null for another kind, so the next assertion covers both a missing key
        // and a value that is no list.
        auto list = cf::as<CFArrayRef>(accessor.read(reader));
        ASSERT_NE(list, nullptr);
        EXPECT_GT(cf::count(list), 0);
    }
    ASSERT_NE(reader.conditionDataForceSetDataInfos(), nullptr);
    EXPECT_NE(reader.conditionDataForceSetDataInfoForOption(CFSTR("QARN_DSPr")), nullptr);
    // Every key of the table is one the reader knows.
    std::vector<std::string> known;
    // The check runs in the other direction here: the loop above proves that each accessor finds
    // data, this one that the table has no key, such as a misspelled one, that no accessor reads.
    for (const auto& accessor : listAccessors()) known.push_back(accessor.key);
    known.push_back(kCommonInfoConditionDataForceSetDataKey);
    for (auto [key, value] : cf::entries(reader.dataManagerCommonInfo())) {
        EXPECT_NE(std::find(known.begin(), known.end(), utf8(key)), known.end()) << utf8(key);
    }
}

// Texts of the table in each bad form, and what a load answers.
struct BadTable {
    const char* name;
    // Kept apart from an empty text, which still produces a file.
    std::optional<std::string> text;  // none: no table in the bundle
    OSStatus status;
    // Separate from the status because a load can succeed and still leave no usable root.
    bool rootIsDictionary;
};

TEST(CommonInfoLoad, BadTablesAnswerTheirStatusWithoutACrash) {
    // Text that does not parse fails the load with kParamErr. Text that parses succeeds whatever
    // its root is, and a root of another kind then shows up as a null dictionary, not as an error.
    const std::vector<BadTable> cases = {
        {"missing", std::nullopt, kParamErr, false},
        {"empty file", "", kParamErr, false},
        {"not a property list", "DefaultSettingOptions = (", kParamErr, false},
        {"truncated XML", plistText("<dict><key>DefaultSettingOptions</key><array>"), kParamErr, false},
        {"root is an array", plistText("<array><string>DefaultSettingOptions</string></array>"), kNoErr, false},
        {"root is a string", plistText("<string>SystemDataCondition</string>"), kNoErr, false},
        {"empty dictionary", plistText("<dict/>"), kNoErr, true},
        {"wrong kinds everywhere",
         plistText("<dict><key>DefaultSettingOptions</key><string>QARN_PSrc</string>"
                   "<key>SystemDataCondition</key><dict/>"
                   "<key>ConditionDataForceSetData</key><array/>"
                   "<key>ConnectiveMediaSpecRangeOptions</key><integer>1</integer></dict>"),
         kNoErr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a text the bundle still exists with its Info.plist; just the table is left out.
        auto installed = c.text ? InstalledTable::withText(*c.text) : InstalledTable::missing();
        Reader reader;
        EXPECT_EQ(reader.loadDataManagerCommonInfo(), c.status);
        EXPECT_EQ(reader.dataManagerCommonInfo() != nullptr, c.rootIsDictionary);
        // Holds for the successful rows too, including the last one, where four known keys are
        // present but each has a value of the wrong kind.
        expectEverythingAbsent(reader);
    }
}

TEST(CommonInfoLoad, NoLibraryBundleAnswersItsStatus) {
    // Here the root has no bundle at all, unlike the missing-table case above, where the bundle is
    // found and the file is not.
    TemporaryFolder emptyRoot;
    ScopedEnvironment rootSetting("CDM_ROOT", emptyRoot.path());
    Reader reader;
    EXPECT_EQ(reader.loadDataManagerCommonInfo(), kParamErr);
    EXPECT_EQ(reader.dataManagerCommonInfo(), nullptr);
}

TEST(CommonInfoLoad, ASecondLoadReplacesTheRootAndAFailedOneKeepsIt) {
    auto installed = InstalledTable::withText(
        plistText("<dict><key>DefaultSettingOptions</key><array><string>QARN_PSrc</string></array></dict>"));
    Reader reader;
    ASSERT_EQ(reader.loadDataManagerCommonInfo(), kNoErr);
    EXPECT_EQ(texts(reader.defaultSettingOptions()), std::vector<std::string>{"QARN_PSrc"});

    // Overwrites the file at the same path, so the second load passes only if it reads the file
    // again.
    installed.write(plistText("<dict><key>GlobalSettingOptions</key><array><string>QARN_DSPr</string></array></dict>"));
    ASSERT_EQ(reader.loadDataManagerCommonInfo(), kNoErr);
    // The first table's key is gone, so a load replaces the root and does not merge the new keys
    // into it.
    EXPECT_EQ(reader.defaultSettingOptions(), nullptr);
    EXPECT_EQ(texts(reader.globalSettingOptions()), std::vector<std::string>{"QARN_DSPr"});

    // An unclosed list, which cannot be parsed. The new root may be put in place only after
    // parsing has succeeded, or the list from the second load would be lost here.
    installed.write("{ GlobalSettingOptions = (");
    EXPECT_EQ(reader.loadDataManagerCommonInfo(), kParamErr);
    EXPECT_EQ(texts(reader.globalSettingOptions()), std::vector<std::string>{"QARN_DSPr"});
}

}  // namespace
