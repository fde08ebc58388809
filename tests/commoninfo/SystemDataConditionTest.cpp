// System data conditions: the typed reads of one entry, the filter's tests
// against small PPDs and plug-ins, the filing by operation and option, and
// the look-ups.
#include "commoninfo/CommonInfoTestSupport.hpp"

#include "engine/CKAVULCSystemDataConditionItem.hpp"
#include "engine/CKAVULCSystemDataConditionManager.hpp"

#include <gtest/gtest.h>

namespace {

using namespace commoninfo_test;
using Manager = CKAVULCSystemDataConditionManager;
using Item = CKAVULCSystemDataConditionItem;

// The argument's type selects the overload and with it the type of the stored number. The braces
// at the calls, as in std::int32_t{2}, therefore decide what the reading code has to convert from.
cf::Ref<CFNumberRef> num(std::int32_t v) { return cf::number(v); }
cf::Ref<CFNumberRef> num(std::int64_t v) { return cf::number(v); }
cf::Ref<CFNumberRef> num(double v) { return cf::number(v); }

// An integer as a property-list table gives it (above the signed range too).
cf::Ref<CFTypeRef> integerFromXML(const std::string& digits) {
    // CFNumber offers no unsigned 64-bit type to create from, so values from 2^63 upwards are
    // obtained the way a real table supplies them, by parsing.
    const std::string text = "<plist><integer>" + digits + "</integer></plist>";
    auto data = cf::adopt(
        CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size())));
    // Gives null if the text does not parse, so callers that depend on the number check it first.
    return cf::adopt(CFPropertyListCreateWithData(nullptr, data.get(), kCFPropertyListImmutable, nullptr, nullptr));
}

// ---- the entry's typed reads

TEST(SystemDataConditionItem, NumbersReadWithFixedTypesAndZeroForAnythingElse) {
    // The stored types deliberately differ from the types read: a double for the client, a string
    // with a leading blank for the version, a 64-bit integer for a double, and a string for an
    // integer.
    auto entry = dict({{"Operation", num(std::int32_t{5}).get()},
                       {"ClientInfo", num(2.7).get()},
                       {"AppKitVersionNumber", str(" 1038.5").get()},
                       {"DataConditionStructVersion", num(std::int64_t{2}).get()},
                       {"AppKitVersionCondition", str("3").get()},
                       {"DriverSystem", num(std::int64_t{0x4000000000000002}).get()},
                       {"Option", num(std::int32_t{7}).get()},
                       {"OptionAvailableInfo", str("QARN_PSrc").get()}});
    auto item = Item::initWithSystemDataConditionInfo(entry.get());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->operation(), 5);
    EXPECT_EQ(item->clientInfo(), 2);  // a fraction is cut
    // Doubles are also read from text, and the leading blank does no harm.
    EXPECT_DOUBLE_EQ(item->appKitVersionNumber(), 1038.5);
    EXPECT_DOUBLE_EQ(item->dataConditionStructVersionNumber(), 2.0);
    EXPECT_EQ(item->appKitVersionCondition(), 0);  // integers come from numbers only
    // Bits 62 and 1 together need more digits than a double can hold, so bit 1 would be lost if
    // the value took a detour through floating point.
    EXPECT_EQ(item->driverSystemBitData(), 0x4000000000000002u);
    // Objects are handed out as stored, of whatever kind.
    EXPECT_EQ(item->option(), CFDictionaryGetValue(entry.get(), CFSTR("Option")));
    EXPECT_EQ(item->optionAvailableInfo(), CFDictionaryGetValue(entry.get(), CFSTR("OptionAvailableInfo")));
    EXPECT_EQ(item->choice(), nullptr);
    EXPECT_EQ(item->market(), nullptr);

    // Bit 63 arrives as an integer above the signed range.
    auto bit63 = dict({{"DriverSystem", integerFromXML("9223372036854775809").get()}});
    // The same item is filled again, so the values from the first entry must not shine through.
    ASSERT_EQ(item->setSystemDataConditionInfo(bit63.get()), kNoErr);
    EXPECT_EQ(item->driverSystemBitData(), 0x8000000000000001u);

    // A double that is no decimal number, and an entry that is no dictionary.
    auto text = dict({{"AppKitVersionNumber", str("recent").get()}});
    ASSERT_EQ(item->setSystemDataConditionInfo(text.get()), kNoErr);
    EXPECT_DOUBLE_EQ(item->appKitVersionNumber(), 0.0);
    // Setting something that is no dictionary succeeds, and each read then falls back to zero or
    // null. The filter is what turns such an entry into an error, when it needs the option.
    ASSERT_EQ(item->setSystemDataConditionInfo(strings({"Operation"}).get()), kNoErr);
    EXPECT_EQ(item->operation(), 0);
    EXPECT_EQ(item->option(), nullptr);
    EXPECT_EQ(item->driverSystemBitData(), 0u);
}

// ---- the filter

// Options of the test PPD and the test plug-in.
constexpr char kPPDBody[] =
    "*OpenUI *QARN_PSrc/Paper Source: PickOne\n*DefaultQARN_PSrc: Rear\n"
    "*QARN_PSrc Rear/Rear: \"\"\n*QARN_PSrc Roll/Roll: \"\"\n*CloseUI: *QARN_PSrc\n"
    "*OpenUI *QARN_Medi/Media: PickOne\n*DefaultQARN_Medi: Plain\n"
    "*QARN_Medi Plain/Plain: \"\"\n*QARN_Medi Photo/Photo: \"\"\n*CloseUI: *QARN_Medi\n";
// The driver system is a position, not a mask: value 3 is matched by an entry whose mask has bit 3
// set, which is 8.
constexpr char kTaggedHeader[] = "*QARNMarket: \"JP\"\n*QARNHelpCategory: \"Photo\"\n*QARNDriverSystem: \"3\"\n";
// Declares one option that the PPD does not have, so a test can tell which of the two sources an
// option was found in.
constexpr char kPluginText[] =
    "*OpenUI *QARN_Bdls/Borderless: PickOne\n*DefaultQARN_Bdls: Off\n"
    "*QARN_Bdls Off/Off: \"0\"\n*QARN_Bdls On/On: \"1\"\n*CloseUI: *QARN_Bdls\n";

// The test's PPD (plain, or with a market, help category and driver
// system 3) and plug-in, opened once.
struct Sources {
    // Must stay the first member: members are initialised in order of declaration, and the files
    // below are written into this folder.
    ppdtest::TempFolder folder;
    cf::Ref<CKAVULCPPDFileType*> plain = ppdtest::openByPath(folder.write("plain.ppd", ppdtest::ppdText(kPPDBody)));
    cf::Ref<CKAVULCPPDFileType*> tagged =
        ppdtest::openByPath(folder.write("tagged.ppd", ppdtest::ppdText(kPPDBody, kTaggedHeader)));
    cf::Ref<CKAVULCMachinePluginType*> plugin = test_plugin::sourceFromText(kPluginText);
    // The highest position a 64-bit mask can express.
    cf::Ref<CKAVULCPPDFileType*> lastDriverSystem =
        ppdtest::openByPath(folder.write("bit63.ppd", ppdtest::ppdText(kPPDBody, "*QARNDriverSystem: \"63\"\n")));
};

class SystemDataConditionFilter : public ::testing::Test {
protected:
    // The look-up fixture below inherits these functions, so the framework calls them for both
    // suites and each opens its own set. The teardown resets the pointer, so none is left dangling
    // between them.
    static void SetUpTestSuite() { sources = new Sources; }
    static void TearDownTestSuite() {
        delete sources;
        sources = nullptr;
    }
    void SetUp() override {
        // Stops each test early if a file could not be opened, before a null source could be
        // mistaken for a missing fact.
        ASSERT_TRUE(sources->plain);
        ASSERT_TRUE(sources->tagged);
        ASSERT_TRUE(sources->plugin);
        ASSERT_TRUE(sources->lastDriverSystem);
    }

    // The grouped result of filtering the entries, and the filter's status.
    static OSStatus filter(CFArrayRef entries, CKAVULCPPDFileType* ppd, std::int32_t client,
                           cf::Ref<CFMutableDictionaryRef>* result, CKAVULCMachinePluginType* plugin = nullptr) {
        // Puts the entries in place as a loaded root, so the filter runs without a bundle or a
        // file.
        TableForTest table;
        table.setRoot(dict({{kCommonInfoSystemDataConditionKey, entries}}).get());
        Manager manager;
        // A null plug-in stands for the suite's own one. To test the filter without a plug-in, the
        // manager has to be called directly, as some tests below do.
        return manager.conditionsWithDataManagerCommonInfo(&table, ppd, plugin ? plugin : sources->plugin.get(),
                                                           client, result);
    }
    static bool kept(CFDictionaryRef entry, CKAVULCPPDFileType* ppd, std::int32_t client) {
        cf::Ref<CFMutableDictionaryRef> result;
        // A dropped entry is no failure, so the status must be good in both outcomes and only the
        // count tells them apart.
        EXPECT_EQ(filter(arrayOf({entry}).get(), ppd, client, &result), kNoErr);
        // The result is grouped by operation, so a single kept entry gives one group and a dropped
        // one gives none.
        return cf::count(result.get()) != 0;
    }

    static Sources* sources;
};
Sources* SystemDataConditionFilter::sources = nullptr;

// An operation-2 entry for "QARN_Medi" "Photo" with the extra keys given.
cf::Ref<CFMutableDictionaryRef> entryWith(std::initializer_list<std::pair<const char*, CFTypeRef>> extra) {
    // Without extra keys this entry passes all of the filter's tests, so a result can be put down
    // to the extra key. An extra key that repeats one of these three replaces its value.
    auto entry = dict({{"Operation", num(std::int32_t{2}).get()},
                       {"Option", str("QARN_Medi").get()},
                       {"Choice", str("Photo").get()}});
    for (const auto& [key, value] : extra) CFDictionarySetValue(entry.get(), str(key).get(), value);
    return entry;
}

struct VersionCase {
    const char* systemVersion;
    // As the cases show, 1 keeps the entry below its version, 2 at it, 3 at or above it and 4
    // above it. 0 makes no test, and the other values tried, 5 and -1, drop the entry.
    std::int32_t condition;
    double entryVersion;
    bool kept;
};

// The system's version is rounded down; the entry's is taken as stored.
TEST_F(SystemDataConditionFilter, AppKitVersionOnBothSidesOfTheEntrysNumber) {
    // Rounding one side only matters for fractions: system 1038.9 becomes 1038 and so lies below
    // an entry at 1038.2, although the raw number is above it. For the same reason system 1038.5
    // equals an entry at 1038.0.
    const std::vector<VersionCase> cases = {
        {"1038.5", 1, 1038.0, false}, {"1038.5", 2, 1038.0, true},  {"1038.5", 3, 1038.0, true},
        {"1038.5", 4, 1038.0, false}, {"1038.5", 5, 1038.0, false}, {"1038.5", -1, 1038.0, false},
        {"1037.9", 1, 1038.0, true},  {"1037.9", 3, 1038.0, false}, {"1039", 4, 1038.0, true},
        {"1039", 2, 1038.0, false},   {"1038", 3, 1038.2, false},   {"1038.9", 1, 1038.2, true},
        {"1000", 0, 1038.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.systemVersion) + " condition " + std::to_string(c.condition) + " entry " +
                     std::to_string(c.entryVersion));
        // Limited to one round, so each case sees its own version.
        ScopedEnvironment version("CDM_APPKIT_VERSION", c.systemVersion);
        auto entry = entryWith({{"AppKitVersionCondition", num(c.condition).get()},
                                {"AppKitVersionNumber", num(c.entryVersion).get()}});
        EXPECT_EQ(kept(entry.get(), sources->plain.get(), 1), c.kept);
    }
}

TEST_F(SystemDataConditionFilter, ClientKind) {
    // The entry names client 2, while zero and a missing key both mean any client.
    auto opener = entryWith({{"ClientInfo", num(std::int32_t{2}).get()}});
    auto any = entryWith({{"ClientInfo", num(std::int32_t{0}).get()}});
    auto unset = entryWith({});
    // Client 0 is tried as well: the zero is a wildcard in the entry but not in the caller, so the
    // opener's entry is not kept for it.
    for (std::int32_t client : {0, 1, 2, 3}) {
        SCOPED_TRACE(client);
        EXPECT_EQ(kept(opener.get(), sources->plain.get(), client), client == 2);
        EXPECT_TRUE(kept(any.get(), sources->plain.get(), client));
        EXPECT_TRUE(kept(unset.get(), sources->plain.get(), client));
    }
}

struct FactCase {
    const char* name;
    // Holds a reference of its own, as the entries are built in the table of cases and used later
    // in the loop.
    cf::Ref<CFMutableDictionaryRef> entry;
    bool keptWithPlainPPD;   // no market, help category or driver system
    bool keptWithTaggedPPD;  // market "JP", help category "Photo", driver system 3
};

TEST_F(SystemDataConditionFilter, MarketHelpCategoryAndDriverSystemOfThePPD) {
    // A fact the PPD lacks cannot match, so entries naming a market or a category are dropped for
    // the plain PPD. The masks are powers of two: 2 is bit 1, 8 is bit 3, and 10 is both, which is
    // why it is kept with either PPD. With several facts in one entry, all of them have to hold.
    const std::vector<FactCase> cases = {
        {"market JP", entryWith({{"Market", str("JP").get()}}), false, true},
        {"market US", entryWith({{"Market", str("US").get()}}), false, false},
        {"market not a string", entryWith({{"Market", num(std::int32_t{1}).get()}}), false, false},
        {"category Photo", entryWith({{"PDECategory", str("Photo").get()}}), false, true},
        {"category Office", entryWith({{"PDECategory", str("Office").get()}}), false, false},
        // An absent attribute gives bit 1; value 3 gives bit 3.
        {"driver system bit 1", entryWith({{"DriverSystem", num(std::int64_t{2}).get()}}), true, false},
        {"driver system bit 0", entryWith({{"DriverSystem", num(std::int64_t{1}).get()}}), false, false},
        {"driver system bit 3", entryWith({{"DriverSystem", num(std::int64_t{8}).get()}}), false, true},
        {"driver system bits 1 and 3", entryWith({{"DriverSystem", num(std::int64_t{10}).get()}}), true, true},
        {"driver system any", entryWith({{"DriverSystem", num(std::int64_t{0}).get()}}), true, true},
        {"every fact", entryWith({{"Market", str("JP").get()}, {"PDECategory", str("Photo").get()},
                                  {"DriverSystem", num(std::int64_t{8}).get()}}),
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each entry runs against both PPDs, so a test that ignored the PPD would fail in the rows
        // where the two results differ.
        EXPECT_EQ(kept(c.entry.get(), sources->plain.get(), 1), c.keptWithPlainPPD);
        EXPECT_EQ(kept(c.entry.get(), sources->tagged.get(), 1), c.keptWithTaggedPPD);
    }
}

// Driver system 63 is bit 63, which the table holds above the signed range.
TEST_F(SystemDataConditionFilter, DriverSystemBit63) {
    const struct {
        // Text, because these values are too large for the signed 64-bit overload of num.
        const char* mask;
        bool keptWithBit63;
        bool keptWithBit3;
    } cases[] = {
        {"9223372036854775808", true, false},
        {"9223372036854775816", true, true},  // bits 63 and 3
        {"18446744073709551615", true, true},
        {"8", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        auto mask = integerFromXML(c.mask);
        // Without this check, a failed parse would pass a null value on into the entry.
        ASSERT_TRUE(mask);
        auto entry = entryWith({{"DriverSystem", mask.get()}});
        EXPECT_EQ(kept(entry.get(), sources->lastDriverSystem.get(), 1), c.keptWithBit63);
        EXPECT_EQ(kept(entry.get(), sources->tagged.get(), 1), c.keptWithBit3);
    }
}

struct OptionCase {
    const char* name;
    // Typed loosely so that the cases can also hold a string where a list is expected.
    cf::Ref<CFTypeRef> list;
    bool keptWhenAvailable;    // as "OptionAvailableInfo"
    // Not simply the opposite of the field above: several cases are false in both.
    bool keptWhenUnavailable;  // as "OptionUnavailableInfo"
};

TEST_F(SystemDataConditionFilter, OptionsPresentOrAbsentInThePPDOrThePlugin) {
    // Available means that all keywords of the list are found, unavailable that none is. A list
    // with one known and one unknown keyword is therefore neither, and neither are an empty list,
    // a value that is no list, and a list whose elements are not strings.
    const std::vector<OptionCase> cases = {
        {"empty list", cf::mutableArray(), false, false},
        {"a PPD option", strings({"QARN_PSrc"}), true, false},
        {"a plug-in option", strings({"QARN_Bdls"}), true, false},
        {"a PPD and a plug-in option", strings({"QARN_Medi", "QARN_Bdls"}), true, false},
        {"an unknown keyword", strings({"QARN_Fini"}), false, true},
        {"two unknown keywords", strings({"QARN_Fini", "QARN_Stpl"}), false, true},
        {"a known and an unknown keyword", strings({"QARN_PSrc", "QARN_Fini"}), false, false},
        {"not a list", str("QARN_PSrc"), false, false},
        {"a list of numbers", arrayOf({num(std::int32_t{1}).get()}), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same list goes into two separate entries, since both keys in one entry would have to
        // hold together.
        auto available = entryWith({{"OptionAvailableInfo", c.list.get()}});
        auto unavailable = entryWith({{"OptionUnavailableInfo", c.list.get()}});
        EXPECT_EQ(kept(available.get(), sources->plain.get(), 1), c.keptWhenAvailable);
        EXPECT_EQ(kept(unavailable.get(), sources->plain.get(), 1), c.keptWhenUnavailable);
    }
}

TEST_F(SystemDataConditionFilter, WithoutAPluginOnlyThePPDsOptionsCount) {
    // Calls the tests directly with a null plug-in, because the filter helper would put the
    // suite's plug-in in its place.
    EXPECT_TRUE(Manager::isAvailableOptions(strings({"QARN_PSrc"}).get(), sources->plain.get(), nullptr));
    EXPECT_FALSE(Manager::isAvailableOptions(strings({"QARN_Bdls"}).get(), sources->plain.get(), nullptr));
    EXPECT_TRUE(Manager::isUnavailableOptions(strings({"QARN_Bdls"}).get(), sources->plain.get(), nullptr));
    // With neither source there are no options, so even a keyword the PPD declares is not
    // available.
    EXPECT_FALSE(Manager::isAvailableOptions(strings({"QARN_PSrc"}).get(), nullptr, nullptr));
}

// ---- filing and look-ups

// Entries of every operation, two options of operation 2, an option filed
// twice for operation 4, and entries of no known operation.
cf::Ref<CFMutableArrayRef> filingEntries() {
    auto e = [](std::int32_t op, const char* option, const char* choice = nullptr) {
        auto entry = dict({{"Operation", num(op).get()}, {"Option", str(option).get()}});
        // Left out completely when no choice is given, as an absent choice and an empty one are
        // treated differently by the look-ups.
        if (choice) CFDictionarySetValue(entry.get(), CFSTR("Choice"), str(choice).get());
        return entry;
    };
    // A missing operation reads as zero and is filed with the unknown ones.
    auto noOperation = dict({{"Option", str("QARN_None").get()}});
    // The order matters to the tests below. Operation 2 comes before 1, and the two entries for
    // "QARN_Medi" are separated by one for "QARN_PSrc", so grouping by option and keeping the
    // list's order can be told apart.
    return arrayOf({e(2, "QARN_Medi", "Photo").get(), e(2, "QARN_PSrc", "Roll").get(), e(2, "QARN_Medi", "Plain").get(),
                    e(1, "QARN_Medi", "Glossy").get(), e(3, "QARN_Bdls", "On").get(), e(4, "QARN_Fini").get(),
                    e(4, "QARN_Stpl").get(), e(4, "QARN_Fini").get(), e(5, "*QARNHelpTag QARN_Medi/Help:\"\"").get(),
                    e(6, "QARN_Qual").get(), e(7, "QARN_Dplx").get(), e(9, "QARN_Nine", "x").get(),
                    noOperation.get()});
}

// Inherits the shared sources and the filter helper and adds a reader for the items' options.
class SystemDataConditionLookups : public SystemDataConditionFilter {
protected:
    // The options of an operation's items, in the order answered.
    static std::vector<std::string> itemOptions(CFArrayRef items) {
        std::vector<std::string> out;
        for (CFTypeRef item : cf::items(items)) out.push_back(utf8(cf::as<Item*>(item)->option()));
        return out;
    }
};

TEST_F(SystemDataConditionLookups, EntriesAreFiledByOperationKeyAndOption) {
    cf::Ref<CFMutableDictionaryRef> conditions;
    ASSERT_EQ(filter(filingEntries().get(), sources->plain.get(), 1, &conditions), kNoErr);
    std::vector<std::string> operations;
    for (auto [key, group] : cf::entries(conditions.get())) operations.push_back(utf8(key));
    // Groups appear in the order of their first entry, not sorted by number: the list begins with
    // operation 2, and "0" is last because operation 9 and the entry without one are at the end.
    EXPECT_EQ(operations, (std::vector<std::string>{"2", "1", "3", "4", "5", "6", "7", "0"}));
    auto group2 = cf::get<CFDictionaryRef>(conditions.get(), CFSTR("2"));
    // Two entries for one option share a single array under its keyword.
    EXPECT_EQ(cf::count(cf::get<CFArrayRef>(group2, CFSTR("QARN_Medi"))), 2);
    auto group0 = cf::get<CFDictionaryRef>(conditions.get(), CFSTR("0"));
    // Counts options and not entries: "QARN_Nine" and "QARN_None" are filed under their own
    // keywords in the common group.
    EXPECT_EQ(cf::count(group0), 2);  // operation 9 and none
}

// A manager filled from a table of the entries under a temporary root.
cf::Ref<Manager*> filledManager(CFArrayRef entries, CKAVULCPPDFileType* ppd, CKAVULCMachinePluginType* plugin,
                                std::int32_t client, OSStatus* status = nullptr) {
    // Lives only until this function returns. The manager has to take all it needs from the table
    // during the set-up, since the later look-ups run without the file and its root setting.
    InstalledTable installed(dict({{kCommonInfoSystemDataConditionKey, entries}}).get());
    auto manager = cf::make<Manager>();
    OSStatus s = manager->setPPDFileType(ppd, plugin, client);
    // Passed out and not asserted here, because a fatal assertion cannot be used in a function
    // that returns a value.
    if (status) *status = s;
    return manager;
}

TEST_F(SystemDataConditionLookups, EachLookupAnswersByOperationAndOption) {
    // Starts with a value that is not success, so the check below passes only if the set-up has
    // really run.
    OSStatus status = -1;
    auto manager = filledManager(filingEntries().get(), sources->plain.get(), sources->plugin.get(), 1, &status);
    ASSERT_EQ(status, kNoErr);
    EXPECT_EQ(manager->clientInfo(), 1);

    // Choices of one option, in list order; none for an option or an
    // operation without entries.
    EXPECT_EQ(texts(manager->dataDisableRangeSystemDataConditionValues(CFSTR("QARN_Medi")).get()),
              (std::vector<std::string>{"Photo", "Plain"}));
    EXPECT_EQ(texts(manager->dataDisableRangeSystemDataConditionValues(CFSTR("QARN_PSrc")).get()),
              std::vector<std::string>{"Roll"});
    EXPECT_EQ(texts(manager->removeAllDataRangeSystemDataConditionValues(CFSTR("QARN_Medi")).get()),
              std::vector<std::string>{"Glossy"});
    EXPECT_EQ(texts(manager->uiDisableRangeSystemDataConditionValues(CFSTR("QARN_Bdls")).get()),
              std::vector<std::string>{"On"});
    // The option has an entry for operation 2 but none for operation 1, so the look-up must not
    // cross from one operation to another.
    EXPECT_FALSE(manager->removeAllDataRangeSystemDataConditionValues(CFSTR("QARN_PSrc")));
    // A null option gives no list, even though the operation has entries.
    EXPECT_FALSE(manager->dataDisableRangeSystemDataConditionValues(nullptr));

    // Items: options in the order of their first entry, each in list order.
    EXPECT_EQ(itemOptions(manager->dataDisableRangeSystemDataConditions().get()),
              (std::vector<std::string>{"QARN_Medi", "QARN_Medi", "QARN_PSrc"}));
    EXPECT_EQ(itemOptions(manager->removeAllDataRangeSystemDataConditions().get()),
              std::vector<std::string>{"QARN_Medi"});
    auto ui = manager->uiDisableRangeSystemDataConditions();
    ASSERT_EQ(cf::count(ui.get()), 1);
    // The items are full entries, so the choice can be read from them as well as the option.
    EXPECT_EQ(utf8(cf::at<Item*>(ui.get(), 0)->choice()), "On");

    // Options, once per item.
    EXPECT_EQ(texts(manager->unsupportOptionSystemDataConditionOptions().get()),
              (std::vector<std::string>{"QARN_Fini", "QARN_Fini", "QARN_Stpl"}));
    EXPECT_EQ(texts(manager->systemDataConditionPPDDescriptions().get()),
              std::vector<std::string>{"*QARNHelpTag QARN_Medi/Help:\"\""});
    EXPECT_EQ(texts(manager->systemDataConditionPresetDataOptions().get()), std::vector<std::string>{"QARN_Qual"});
    EXPECT_EQ(texts(manager->osProvidedOptionSystemDataConditionOptions().get()),
              std::vector<std::string>{"QARN_Dplx"});

    // Operation 9 and entries without one are filed under "0", which no
    // look-up answers.
    for (std::int32_t op : {0, 8, 9, -1}) {
        SCOPED_TRACE(op);
        EXPECT_FALSE(manager->systemDataConditionsForOperation(op));
        EXPECT_FALSE(manager->systemDataConditionOptionsForOperation(op));
        // Asks for an option that really is filed in the common group, so the empty answer comes
        // from the operation being refused and not from a missing option.
        EXPECT_FALSE(manager->systemDataConditionValuesForOperation(op, CFSTR("QARN_Nine")));
    }
}

TEST(SystemDataConditionManager, OperationKeys) {
    // 1 to 7 become their own digit and the rest becomes "0", so a number outside the range cannot
    // create a group of its own. The largest integer and a negative one are included as the
    // extremes.
    const std::vector<std::pair<std::int32_t, const char*>> cases = {
        {1, "1"}, {4, "4"}, {7, "7"}, {0, "0"}, {8, "0"}, {-3, "0"}, {INT32_MAX, "0"}};
    for (const auto& [op, key] : cases) EXPECT_EQ(utf8(Manager::operationKeyForOperation(op).get()), key) << op;
}

TEST(SystemDataConditionManager, UnfilledManagerAnswersNothing) {
    Manager manager;
    // Zero until a set-up has succeeded; the real clients used in these tests start at 1.
    EXPECT_EQ(manager.clientInfo(), 0);
    EXPECT_EQ(manager.dataConditions(), nullptr);
    // Includes the known operations 1 to 7, for which a filled manager would answer: without
    // conditions there is nothing to look in, and that is not an error.
    for (std::int32_t op = 0; op <= 7; ++op) {
        EXPECT_FALSE(manager.systemDataConditionsForOperation(op));
        EXPECT_FALSE(manager.systemDataConditionOptionsForOperation(op));
        EXPECT_FALSE(manager.systemDataConditionValuesForOperation(op, CFSTR("QARN_Medi")));
    }
}

TEST_F(SystemDataConditionLookups, AKeptEntryWithoutAChoiceSpoilsItsOptionsChoices) {
    // The second entry has no choice and shares its option with the first; the third belongs to
    // another option and has an empty text as its choice.
    auto entries = arrayOf({dict({{"Operation", num(std::int32_t{2}).get()}, {"Option", str("QARN_Medi").get()},
                                  {"Choice", str("Photo").get()}}).get(),
                            dict({{"Operation", num(std::int32_t{2}).get()}, {"Option", str("QARN_Medi").get()}}).get(),
                            dict({{"Operation", num(std::int32_t{2}).get()}, {"Option", str("QARN_PSrc").get()},
                                  {"Choice", str("").get()}}).get()});
    OSStatus status = -1;
    auto manager = filledManager(entries.get(), sources->plain.get(), sources->plugin.get(), 1, &status);
    ASSERT_EQ(status, kNoErr);
    // One missing choice voids the whole list, so "Photo" is not answered either. A partial list
    // would look complete to the caller.
    EXPECT_FALSE(manager->dataDisableRangeSystemDataConditionValues(CFSTR("QARN_Medi")));
    // The empty choice is a choice like any other here.
    EXPECT_EQ(texts(manager->dataDisableRangeSystemDataConditionValues(CFSTR("QARN_PSrc")).get()),
              std::vector<std::string>{""});
    // The items of all three entries are still there, so only the look-up of choices is affected.
    EXPECT_EQ(cf::count(manager->dataDisableRangeSystemDataConditions().get()), 3);
}

// ---- failures of the filter and of the set-up

TEST_F(SystemDataConditionLookups, AKeptEntryWithoutAnOptionFailsAndLeavesTheManagerAsItWas) {
    OSStatus status = -1;
    // Filled for client 2, so the attempts below with client 3 would be visible if they left a
    // trace.
    auto manager = filledManager(filingEntries().get(), sources->plain.get(), sources->plugin.get(), 2, &status);
    ASSERT_EQ(status, kNoErr);
    // Kept as a bare pointer for an identity check: the manager must still hold this very
    // dictionary afterwards, not a rebuilt one with equal contents.
    CFDictionaryRef before = manager->dataConditions();

    struct Case {
        const char* name;
        cf::Ref<CFTypeRef> entry;
    };
    // The last two are no dictionaries, so all their values read as zero or null. They pass each
    // test of the filter as if nothing had been asked for, and fail when the option is needed for
    // filing.
    const std::vector<Case> cases = {
        {"no option", dict({{"Operation", num(std::int32_t{2}).get()}})},
        {"not a dictionary", str("QARN_Medi")},
        {"a number", num(std::int32_t{4})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good entry comes first, so the failure occurs when part of the result has already been
        // collected.
        auto entries = arrayOf({dict({{"Operation", num(std::int32_t{6}).get()}, {"Option", str("QARN_Qual").get()}}).get(),
                                c.entry.get()});
        cf::Ref<CFMutableDictionaryRef> result;
        EXPECT_EQ(filter(entries.get(), sources->plain.get(), 1, &result), kParamErr);
        // The good entry is not handed out either: the caller gets the whole result or none.
        EXPECT_FALSE(result);

        // Renewed in each round, so the manager reads the entries of the current case.
        InstalledTable installed(dict({{kCommonInfoSystemDataConditionKey, entries.get()}}).get());
        EXPECT_EQ(manager->setPPDFileType(sources->plain.get(), sources->plugin.get(), 3), kParamErr);
        EXPECT_EQ(manager->dataConditions(), before);
        // Still the client of the successful set-up, so the new client may be stored only after
        // filtering has succeeded, together with the conditions.
        EXPECT_EQ(manager->clientInfo(), 2);
    }

    // Dropped by a test before its option is needed: no failure.
    auto dropped = arrayOf({dict({{"Operation", num(std::int32_t{2}).get()}, {"Market", str("JP").get()}}).get()});
    cf::Ref<CFMutableDictionaryRef> result;
    EXPECT_EQ(filter(dropped.get(), sources->plain.get(), 1, &result), kNoErr);
    EXPECT_EQ(cf::count(result.get()), 0);
}

TEST_F(SystemDataConditionFilter, NoEntriesGiveAnEmptyResult) {
    TableForTest table;
    Manager manager;
    // The three ways to have no entries: no key, an empty list, and a value that is no list.
    const std::vector<cf::Ref<CFMutableDictionaryRef>> roots = {
        dict({}), dict({{kCommonInfoSystemDataConditionKey, cf::mutableArray().get()}}),
        dict({{kCommonInfoSystemDataConditionKey, str("entries").get()}})};
    for (const auto& root : roots) {
        table.setRoot(root.get());
        cf::Ref<CFMutableDictionaryRef> result;
        ASSERT_EQ(manager.conditionsWithDataManagerCommonInfo(&table, sources->plain.get(), nullptr, 1, &result),
                  kNoErr);
        // Checked separately from the count, so that a null result is not taken for an empty
        // dictionary.
        ASSERT_TRUE(result);
        EXPECT_EQ(cf::count(result.get()), 0);
    }
    // No PPD: no facts and no options, and no failure.
    table.setRoot(dict({{kCommonInfoSystemDataConditionKey,
                         arrayOf({entryWith({{"Market", str("JP").get()}}).get(), entryWith({}).get()}).get()}})
                      .get());
    cf::Ref<CFMutableDictionaryRef> result;
    // Both sources are null. The entry that names a market is dropped and the one without
    // conditions is kept, which leaves one operation group.
    ASSERT_EQ(manager.conditionsWithDataManagerCommonInfo(&table, nullptr, nullptr, 1, &result), kNoErr);
    EXPECT_EQ(cf::count(result.get()), 1);
    // Without a place to put the result the call is refused, although the same table was filtered
    // successfully just before.
    EXPECT_EQ(manager.conditionsWithDataManagerCommonInfo(&table, nullptr, nullptr, 1, nullptr), kParamErr);
}

TEST_F(SystemDataConditionFilter, ATableThatCannotBeLoadedFailsTheSetUp) {
    // One manager goes through both failures and then a success, so a failed set-up must not
    // prevent a later one.
    auto manager = cf::make<Manager>();
    {
        // The block ends this table's root and setting before the next one is installed.
        auto installed = InstalledTable::missing();
        EXPECT_EQ(manager->setPPDFileType(sources->plain.get(), sources->plugin.get(), 1), kParamErr);
    }
    {
        auto installed = InstalledTable::withText("{ SystemDataCondition = (");
        EXPECT_EQ(manager->setPPDFileType(sources->plain.get(), sources->plugin.get(), 1), kParamErr);
    }
    // Null after the failures, whereas the successful set-up below gives an empty dictionary.
    // Callers can tell a manager that was never filled from one whose table had nothing to offer.
    EXPECT_EQ(manager->dataConditions(), nullptr);
    EXPECT_EQ(manager->clientInfo(), 0);

    // A table of another kind loads, and has no entries.
    auto installed = InstalledTable::withText(plistText("<array/>"));
    // The text parses, so the load succeeds; the missing dictionary root just means that no
    // entries are found.
    EXPECT_EQ(manager->setPPDFileType(sources->plain.get(), sources->plugin.get(), 1), kNoErr);
    ASSERT_NE(manager->dataConditions(), nullptr);
    EXPECT_EQ(cf::count(manager->dataConditions()), 0);
}

}  // namespace
