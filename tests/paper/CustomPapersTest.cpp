// The user's custom papers: their numbering, the output paper choices made
// from them, the value of "QARN_OPapInfo" after a paper change, and the two
// sources of the list (the custom paper file and the paper menu list).
#include "PaperSizeDataManagerTestSupport.hpp"

#include "paper/CKAVULCCustomPaperList.hpp"
#include "paper/CKAVULCPaperNumbers.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "tests/resources/TestSupport.hpp"

#include <clocale>
#include <cstdio>
#include <cstring>

using namespace papertest;

namespace {

// Checks how the user's custom papers are numbered, named and offered as output papers, and where
// their list comes from. The first tests fill a fake owner with values, ranges and paper
// dictionaries, run the set-up calls on it and read back the option's choices, the ranges and the
// stored "QARN_OPapInfo". The later tests build print menu items around real PMPaper objects and
// turn them into the same kind of dictionary, keyed by paper id. The last ones cover the number
// parsing and formatting on which the choice names rest.
cf::Ref<CFDictionaryRef> paperEntry(const char* name, double width, double height) {
    auto entry = cf::mutableDictionary();
    CFDictionarySetValue(entry.get(), CFSTR("name"), str(name).get());
    CFDictionarySetValue(entry.get(), CFSTR("width"), cf::number(width).get());
    CFDictionarySetValue(entry.get(), CFSTR("height"), cf::number(height).get());
    return entry;
}

// The entries go in as the list gives them, so a test can hand over identifiers out of order and
// see whether the code under test sorts them.
cf::Ref<CFDictionaryRef> papers(const std::vector<std::pair<const char*, cf::Ref<CFDictionaryRef>>>& list) {
    auto all = cf::mutableDictionary();
    for (const auto& [id, entry] : list) CFDictionarySetValue(all.get(), str(id).get(), entry.get());
    return all;
}

// Keeps the order of the choices, because the tests compare the position of custom papers after
// the fixed ones as well as their names.
std::vector<std::string> choiceNames(CKAVULCPPDOption* option) {
    std::vector<std::string> out;
    for (const auto& choice : option->choices()) out.push_back(text(choice->choice()));
    return out;
}

// The tests share one owner, whose custom papers and ranges they replace midway; a set-up call has
// to be repeated before such a change shows in the results.
class CustomPapers : public PaperFixture {
protected:
    // The owner is filled before setUp() makes the manager from the fixture. A failed assertion in
    // here keeps the test body from running, so the tests can use option without a null check.
    void SetUp() override {
        owner.ppd = openSamplePPD();
        owner.plugin = openSamplePlugin();
        owner.ranges["QARN_Size"] = FakeRange({"1", "4", "5", "-1"}, {"1", "4", "5", "-1"});
        owner.values = {{"PageSize", "A4"}, {"QARN_PSrc", "1"}, {"QARN_Size", "4"}};
        // P2 stands before P1 on purpose: numbering in the order of insertion would give "Second"
        // the number 10000.
        owner.customPapers = papers({{"P2", paperEntry("Second", 200, 300)},
                                     {"P1", paperEntry("First", 100.25, 150)},
                                     {"P3", paperEntry("Third", 400, 500)}});
        manager = setUp();
        option = owner.ppdOptionManager()->ppdOptionForKeyword(CFSTR("QARN_OPapInfo"));
        ASSERT_NE(option, nullptr);
    }
    cf::Ref<CKAVULCPaperSizeDataManager*> manager;
    // A plain pointer that holds no reference; it is fetched anew for each test after the manager
    // is made.
    CKAVULCPPDOption* option = nullptr;
};

// Numbers start at 10000 and follow the sorted identifiers: P1 "First" gets 10000, P2 "Second"
// 10001 and P3 "Third" 10002. The comparison is ordered, so the sequence of the dictionary's
// entries counts too.
TEST_F(CustomPapers, AreNumberedInIdentifierOrder) {
    ASSERT_EQ(manager->setupCustomPaperInfos(), kNoErr);
    std::vector<std::pair<std::string, std::string>> numbered;
    for (auto [key, value] : cf::entries(manager->customPaperInfos())) {
        numbered.emplace_back(text(cf::as<CFStringRef>(key)),
                              text(cf::get<CFStringRef>(cf::as<CFDictionaryRef>(value), CFSTR("name"))));
    }
    EXPECT_EQ(numbered, (std::vector<std::pair<std::string, std::string>>{
                            {"10000", "First"}, {"10001", "Second"}, {"10002", "Third"}}));
    // Having no custom papers is no error; the earlier three are dropped and an empty dictionary
    // takes their place.
    owner.customPapers = nullptr;
    ASSERT_EQ(manager->setupCustomPaperInfos(), kNoErr);
    EXPECT_EQ(cf::count(manager->customPaperInfos()), 0);
}

// A choice name is the paper number, an underscore and six numbers with one decimal each, written
// without separators: width, height and four margins. 100.25 by 150 without margins gives "100.2",
// "150.0" and four times "0.0", hence "10000_100.2150.00.00.00.00.0".
TEST_F(CustomPapers, BecomeOutputPaperChoicesNamedWithADotInAnyLocale) {
    // setlocale returns a pointer to storage that a later call may overwrite, so the old name is
    // copied into a string before the locale changes.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    // The German locale writes a decimal comma. Where it is not installed, the call returns null,
    // the locale stays as it was and the names are still checked.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    ASSERT_EQ(owner.setupOutputCustomPapers(owner.ppdOptionManager()), kNoErr);
    ASSERT_EQ(owner.setupOutputCustomPapers(owner.ppdOptionManager()), kNoErr) << "again: replaced, not added";
    if (comma) std::setlocale(LC_NUMERIC, old.c_str());
    EXPECT_EQ(choiceNames(option), (std::vector<std::string>{"1", "4", "5", "10000_100.2150.00.00.00.00.0",
                                                             "10001_200.0300.00.00.00.00.0",
                                                             "10002_400.0500.00.00.00.00.0"}));
    // Index 3 is the first choice after the fixed "1", "4" and "5"; it shows the user's name for
    // the paper, not the composed one.
    EXPECT_EQ(text(option->choices()[3]->humanReadableText()), "First");

    // "10009_..." stands for a custom paper that no longer exists. It has to vanish from the full
    // range while the fixed ids keep their order and the present papers follow them; the narrower
    // range of selectable values stays untouched.
    owner.ranges["QARN_OPapInfo"] = FakeRange({"1", "10009_1.01.00.00.00.00.0", "4", "5"}, {"1"});
    ASSERT_EQ(owner.setupOutputCustomPapersDataRangeManager(), kNoErr);
    EXPECT_EQ(strings(owner.ranges["QARN_OPapInfo"].allDataRange()),
              (std::vector<std::string>{"1", "4", "5", "10000_100.2150.00.00.00.00.0", "10001_200.0300.00.00.00.00.0",
                                        "10002_400.0500.00.00.00.00.0"}));
    EXPECT_EQ(strings(owner.ranges["QARN_OPapInfo"].dataRange()), (std::vector<std::string>{"1"}));

    // The owner's error comes back unchanged, but by then the former custom choices are already
    // removed, so a failure leaves the fixed ones alone.
    owner.customPapersStatus = -3;
    EXPECT_EQ(owner.setupOutputCustomPapers(owner.ppdOptionManager()), -3);
    EXPECT_EQ(choiceNames(option), (std::vector<std::string>{"1", "4", "5"})) << "the old ones are gone";
}

// One row of the table below: the two expansion settings, the update flag and the paper passed in,
// then the expected status, stored value and flag.
struct ValueCase {
    const char* label;
    const char* expandPage;
    const char* expandPurpose;
    bool flag;
    const char* outputPaper;  // nullptr: none
    OSStatus status;
    const char* stored;       // nullptr: nothing stored
    bool flagAfter;
};

// CustomPapers is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class OutputPaperValue : public CustomPapers, public ::testing::WithParamInterface<ValueCase> {};

// With page "1" and purpose "2" the value is stored only if the flag is set; in the other modes it
// is stored regardless. A successful store leaves the flag false, and a missing paper where a
// store is due gives kParamErr and keeps the flag.
TEST_P(OutputPaperValue, IsStoredByExpansionModeAndFlag) {
    const ValueCase& c = GetParam();
    if (c.expandPage) owner.values["QARN_ExpaPage"] = c.expandPage;
    if (c.expandPurpose) owner.values["QARN_ExpaPurp"] = c.expandPurpose;
    owner.isUpdateOutputPaperSizeOnSetPaperSize = c.flag;
    // The temporary string lives until the whole statement ends, so the pointer taken from it
    // stays valid during the call.
    EXPECT_EQ(owner.setupOutputPaperDataValue(c.outputPaper ? str(c.outputPaper).get() : nullptr), c.status);
    // find is used because indexing with the keyword would insert an empty value and hide that
    // nothing was stored.
    auto stored = owner.values.find("QARN_OPapInfo");
    EXPECT_EQ(stored == owner.values.end() ? std::string("<nothing>") : stored->second,
              c.stored ? c.stored : "<nothing>");
    EXPECT_EQ(owner.isUpdateOutputPaperSizeOnSetPaperSize, c.flagAfter);
}

// The three rows without a paper mark the border of the error: it is kParamErr when a store is
// due, by mode or by flag, and kNoErr when the mode and a false flag mean that nothing would be
// written anyway.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputPaperValue,
    ::testing::Values(ValueCase{"NormalModeStoresAndClears", "0", "2", true, "4", kNoErr, "4", false},
                      ValueCase{"PercentageStores", "1", "1", false, "5", kNoErr, "5", false},
                      ValueCase{"OutputPaperModeWithoutFlagChangesNothing", "1", "2", false, "4", kNoErr, nullptr,
                                false},
                      ValueCase{"OutputPaperModeWithFlagStoresAndRecomputes", "1", "2", true, "1", kNoErr, "1", false},
                      ValueCase{"NoneWhereItWouldStore", "0", "2", true, nullptr, kParamErr, nullptr, true},
                      ValueCase{"NoneWithTheFlagKeepsIt", "1", "2", true, nullptr, kParamErr, nullptr, true},
                      ValueCase{"NoneWithoutTheFlag", "1", "2", false, nullptr, kNoErr, nullptr, false}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.label); });

// The calls build on each other, since a call that finds nothing to change leaves the value of the
// one before. For "Custom" the former output paper is looked up in the full range, for another
// paper size in the selectable one.
TEST_F(CustomPapers, AfterAPaperChangeTheOutputPaperFollowsTheNewPaper) {
    ASSERT_EQ(manager->setupCustomPaperInfos(), kNoErr);
    ASSERT_EQ(owner.setupOutputCustomPapers(owner.ppdOptionManager()), kNoErr);
    owner.values["QARN_ExpaPage"] = "1";
    owner.values["QARN_ExpaPurp"] = "2";
    owner.values["QARN_OPapInfo"] = "10001_old";
    // "10001_old" is in the full range but not in the selectable one, so the first and the last
    // call treat the same former value differently.
    owner.ranges["QARN_OPapInfo"] = FakeRange({"1", "4", "10001_old"}, {"1", "4"});
    auto apply = [&](const char* before, const char* paperSize) {
        return owner.setupOutputPaperDataValueWithBeforeOutputPaper(str(before).get(), str("Second").get(),
                                                                    str(paperSize).get());
    };
    ASSERT_EQ(apply("10001_old", "Custom"), kNoErr);
    EXPECT_EQ(owner.values["QARN_OPapInfo"], "10001_old") << "still offered";
    // "10005_gone" is in neither range, so the choice whose readable text equals the paper name
    // "Second" replaces it; that is number 10001.
    ASSERT_EQ(apply("10005_gone", "Custom"), kNoErr);
    EXPECT_EQ(owner.values["QARN_OPapInfo"], "10001_200.0300.00.00.00.00.0") << "the choice named like the paper";
    // "4" is selectable, so nothing is written and the value from the previous call remains.
    ASSERT_EQ(apply("4", "QARN_4_1"), kNoErr);
    EXPECT_EQ(owner.values["QARN_OPapInfo"], "10001_200.0300.00.00.00.00.0") << "still selectable";
    // "10001_old" is not selectable for a size that is not custom, so the output paper falls back
    // to "4", the fixture's "QARN_Size".
    ASSERT_EQ(apply("10001_old", "QARN_4_1"), kNoErr);
    EXPECT_EQ(owner.values["QARN_OPapInfo"], "4") << "the stored size id";
}

// ---- the two sources of the list -------------------------------------------

class FakeQueues {
public:
    // Answers for any queue, so no real printer is needed. The facts are zeroed first, which
    // leaves the fields not set here at zero, and snprintf cuts a long name to the field and still
    // terminates it.
    static Boolean lookup(const char* queueName, PMQueueFacts* facts, void*) {
        std::memset(facts, 0, sizeof *facts);
        std::snprintf(facts->queueName, sizeof facts->queueName, "%s", queueName ? queueName : "PX770");
        std::snprintf(facts->name, sizeof facts->name, "%s", facts->queueName);
        return true;
    }
};

// A null id, name, PPD code or paper leaves its key out of the item. dataLength sets the size of
// the paper data apart from the paper, so that a test can make data that is too short or too long.
cf::Ref<CFDictionaryRef> menuItem(const char* type, const char* id, const char* name, PMPaper paper,
                                  const char* ppdCode = nullptr, CFIndex dataLength = sizeof(PMPaper)) {
    auto item = cf::mutableDictionary();
    CFDictionarySetValue(item.get(), CFSTR("PMPaperInfoMenuItemType"), str(type).get());
    if (id) CFDictionarySetValue(item.get(), CFSTR("PMPaperInfoMenuItemPaperID"), str(id).get());
    if (name) CFDictionarySetValue(item.get(), CFSTR("PMPaperInfoMenuItemName"), str(name).get());
    if (ppdCode) CFDictionarySetValue(item.get(), CFSTR("PMPaperInfoMenuItemPPDCodeName"), str(ppdCode).get());
    if (paper) {
        // The buffer holds at least one whole reference, so the memcpy below stays inside it even
        // if dataLength is smaller; CFDataCreate then copies just dataLength bytes.
        std::vector<UInt8> bytes(static_cast<std::size_t>(std::max<CFIndex>(dataLength, sizeof paper)), 0);
        // The data carries the PMPaper reference itself, not the paper's contents, and takes no
        // reference on it. The paper therefore has to outlive each item made from it.
        std::memcpy(bytes.data(), &paper, sizeof paper);
        auto data = cf::adopt(CFDataCreate(nullptr, bytes.data(), dataLength));
        CFDictionarySetValue(item.get(), CFSTR("PMPaperInfoMenuItemPaperInfo"), data.get());
    }
    return item;
}

class PaperMenuList : public ::testing::Test {
protected:
    // Papers of different sizes and margins, so that a test tells which
    // one an entry was read from.
    PaperMenuList() {
        struct Made {
            const char* id;
            double width, height;
            PMPaperMargins margins;
        };
        for (const Made& m : {Made{"Card", 300, 400, {1, 2, 3, 4}}, Made{"Note", 500, 700, {5, 6, 7, 8}}}) {
            PMPaper paper = nullptr;
            // The create call hands over a reference that papers_ keeps until the destructor.
            // EXPECT is used because the ASSERT macros return from the function, which a
            // constructor does not allow.
            EXPECT_EQ(PMPaperCreateCustom(nullptr, str(m.id).get(), str(m.id).get(), m.width, m.height, &m.margins,
                                          &paper),
                      kPMNoError);
            papers_.push_back(paper);
        }
    }
    // Runs after the test body, when the menu items local to it are gone, so no item is left with
    // a released paper.
    ~PaperMenuList() override {
        for (PMPaper paper : papers_) PMRelease(paper);
    }
    std::vector<PMPaper> papers_;
};

// The menu nests one group in another: the inner one holds "Note", the outer one adds "Card". Of
// the items after it, "A4" has a name unlike its id, "Letter" has a PPD code, "Nameless" has no id
// and "Other" is of another type; none of these reaches the list.
TEST_F(PaperMenuList, ReadsGroupsAndSkipsWhatTheUserDidNotDefine) {
    auto nested = cf::mutableArray();
    CFArrayAppendValue(nested.get(), menuItem("PMPaperInfoType", "Note", "Note", papers_[1]).get());
    auto inner = cf::mutableDictionary();
    CFDictionarySetValue(inner.get(), CFSTR("PMPaperInfoMenuItemType"), CFSTR("PMPaperInfoMultipleMatchesType"));
    CFDictionarySetValue(inner.get(), CFSTR("PMPaperInfoMenuItemMultiplePaperArray"), nested.get());
    auto group = cf::mutableArray();
    CFArrayAppendValue(group.get(), inner.get());
    CFArrayAppendValue(group.get(), menuItem("PMPaperInfoType", "Card", "Card", papers_[0]).get());
    auto outer = cf::mutableDictionary();
    CFDictionarySetValue(outer.get(), CFSTR("PMPaperInfoMenuItemType"), CFSTR("PMPaperInfoMultipleMatchesType"));
    CFDictionarySetValue(outer.get(), CFSTR("PMPaperInfoMenuItemMultiplePaperArray"), group.get());

    auto items = cf::mutableArray();
    CFArrayAppendValue(items.get(), outer.get());
    CFArrayAppendValue(items.get(), menuItem("PMPaperInfoType", "A4", "A4 Sheet", papers_[0]).get());
    CFArrayAppendValue(items.get(), menuItem("PMPaperInfoType", "Letter", "Letter", papers_[0], "Letter").get());
    CFArrayAppendValue(items.get(), menuItem("PMPaperInfoType", nullptr, "Nameless", papers_[0]).get());
    CFArrayAppendValue(items.get(), menuItem("PMOtherType", "Other", "Other", papers_[0]).get());
    CFArrayAppendValue(items.get(), menuItem("PMPaperInfoType", "Card", "Card", papers_[1]).get());

    auto list = cf::mutableDictionary();
    ASSERT_EQ(custom_paper_list::addCustomPaperInfoDictionaryFromPMPaperInfoMenuItems(items.get(), list.get()), kNoErr);
    std::vector<std::string> ids;
    for (auto [key, value] : cf::entries(list.get())) ids.push_back(text(cf::as<CFStringRef>(key)));
    // Groups are read depth first, so "Note" comes before "Card". The second "Card" item replaces
    // the value under its key without adding an entry.
    EXPECT_EQ(ids, (std::vector<std::string>{"Note", "Card"}));
    // The later "Card" item, which carries the second paper, is the one kept.
    auto card = cf::get<CFDictionaryRef>(list.get(), CFSTR("Card"));
    // 500 by 700 with the margins 5 to 8 belongs to papers_[1]; the first "Card" item would give
    // 300 by 400 with a top margin of 1.
    EXPECT_EQ(paper_numbers::customPaperNumber(card, "width"), 500);
    EXPECT_EQ(paper_numbers::customPaperNumber(card, "height"), 700);
    EXPECT_EQ(paper_numbers::customPaperNumber(card, "top"), 5);
    EXPECT_EQ(paper_numbers::customPaperNumber(card, "right"), 8);
    EXPECT_EQ(cf::get<CFBooleanRef>(card, CFSTR("custom")), kCFBooleanTrue);
    EXPECT_EQ(text(cf::get<CFStringRef>(card, CFSTR("printer"))), "");
}

// With references of eight bytes, seven bytes of data are refused, as is an item without data, and
// sixteen bytes are accepted.
TEST_F(PaperMenuList, ItemDataShorterThanOnePaperReferenceIsRefused) {
    cf::Ref<CFMutableDictionaryRef> entry;
    EXPECT_EQ(custom_paper_list::customPaperInfoFromPMPaperInfoMenuItem(
                  menuItem("PMPaperInfoType", "Card", "Card", papers_[0], nullptr, sizeof(PMPaper) - 1).get(), &entry),
              kParamErr);
    EXPECT_EQ(custom_paper_list::customPaperInfoFromPMPaperInfoMenuItem(
                  menuItem("PMPaperInfoType", "Card", "Card", nullptr).get(), &entry),
              kParamErr);
    // Neither refusal has written to the out parameter.
    EXPECT_FALSE(entry);
    EXPECT_EQ(custom_paper_list::customPaperInfoFromPMPaperInfoMenuItem(
                  menuItem("PMPaperInfoType", "Card", "Card", papers_[0], nullptr, sizeof(PMPaper) + 8).get(), &entry),
              kNoErr)
        << "only the first reference is read";
}

// The source combines the dialog version, the printer name and the function that lists papers.
// Version 1 does nothing; later versions read the custom paper file under the AppKit version set
// here, and otherwise ask the function.
TEST_F(PaperMenuList, TheSourceFollowsTheDialogVersionAndTheRelease) {
    using custom_paper_list::Source;
    // A known object in the out parameter tells "left alone" from "set to none", which an empty
    // reference could not show.
    const auto sentinel = cf::mutableDictionary();
    cf::Ref<CFMutableDictionaryRef> out = sentinel;
    EXPECT_EQ(custom_paper_list::customPaperInfoDictionary(Source{1, CFSTR("PX770"), nullptr}, &out), kNoErr);
    EXPECT_EQ(out.get(), sentinel.get()) << "version 1 leaves the out untouched";

    {
        // The inner block limits the life of the environment guards, so they are gone before the
        // cases that use the list function.
        testsupport::ScopedEnvironment appKit("CDM_APPKIT_VERSION", std::string("1137"));
        testsupport::ScopedEnvironment home("HOME", std::string(CDM_SOURCE_DIR) + "/tests/fixtures/home");
        ASSERT_EQ(custom_paper_list::customPaperInfoDictionary(Source{12, CFSTR("PX770"), nullptr}, &out), kNoErr);
        std::vector<std::string> ids;
        for (auto [key, value] : cf::entries(out.get())) ids.push_back(text(cf::as<CFStringRef>(key)));
        EXPECT_EQ(ids, (std::vector<std::string>{"Postcard", "Banner", "Card"})) << "the file, read whole";
        testsupport::ScopedEnvironment nowhere("HOME", std::string(CDM_SOURCE_DIR) + "/tests/fixtures/no-such-home");
        // out still holds the papers of the previous call, so an empty result proves that it was
        // reset.
        ASSERT_EQ(custom_paper_list::customPaperInfoDictionary(Source{2, CFSTR("PX770"), nullptr}, &out), kNoErr);
        EXPECT_FALSE(out) << "a missing file gives none";
    }

    out = sentinel;
    EXPECT_EQ(custom_paper_list::customPaperInfoDictionary(Source{2, CFSTR("PX770"), nullptr}, &out), kNoErr);
    EXPECT_FALSE(out) << "no paper list function";

    // The queue lookup and the menu papers are settings outside the test object and have to be in
    // place before the list function runs.
    PMSetQueueLookup(&FakeQueues::lookup, nullptr);
    auto menu = cf::mutableArray();
    CFArrayAppendValue(menu.get(), papers_[0]);
    PMSetCustomPapersForMenu(menu.get());
    const OSStatus status = custom_paper_list::customPaperInfoDictionary(
        Source{12, CFSTR("PX770"), &PMPrinterCreatePaperInfoListForMenu}, &out);
    // Both settings are withdrawn before the status is asserted, because a failing ASSERT leaves
    // the test at once and would carry them into later tests.
    PMSetCustomPapersForMenu(nullptr);
    PMSetQueueLookup(nullptr, nullptr);
    ASSERT_EQ(status, kNoErr);
    EXPECT_EQ(cf::count(out.get()), 1);
    EXPECT_TRUE(cf::get<CFDictionaryRef>(out.get(), CFSTR("Card")));
}

// Infinity, not-a-number, a string in place of a number and a missing key each become 0.0, while
// the integer 7 is taken as 7.0. As the fourth number is the left margin, the name reads 0.0, 0.0,
// 0.0, 7.0, 0.0, 0.0 after the underscore.
TEST_F(CustomPapers, TheNumbersOfAnEntryAreFiniteOrZero) {
    auto entry = cf::mutableDictionary();
    CFDictionarySetValue(entry.get(), CFSTR("width"), cf::number(std::numeric_limits<double>::infinity()).get());
    CFDictionarySetValue(entry.get(), CFSTR("height"), CFSTR("300"));
    CFDictionarySetValue(entry.get(), CFSTR("top"), cf::number(std::numeric_limits<double>::quiet_NaN()).get());
    CFDictionarySetValue(entry.get(), CFSTR("left"), cf::number(std::int32_t{7}).get());
    EXPECT_EQ(text(paper_numbers::customOutputPaperName(CFSTR("10000"), entry.get())), "10000_0.00.00.07.00.00.0");
}

struct LeadingCase {
    const char* label;
    const char* text;
    double value;
};

class LeadingNumber : public ::testing::TestWithParam<LeadingCase> {};

// The number may have a sign, a fraction and an exponent: "-2.5e1x" is read up to the x and gives
// -25. Text without a leading number gives 0.
TEST_P(LeadingNumber, SkipsBlanksAndStopsAtTheFirstOtherCharacter) {
    EXPECT_DOUBLE_EQ(paper_numbers::leadingDecimalNumber(str(GetParam().text).get()), GetParam().value);
}

// "inf", "nan" and "1e999" are cases that the C library's strtod would turn into values that are
// not finite; here each has to give 0.
INSTANTIATE_TEST_SUITE_P(Cases, LeadingNumber,
                         ::testing::Values(LeadingCase{"Decimal", "1729.13", 1729.13},
                                           LeadingCase{"LeadingBlanksAndUnit", "  610 mm", 610},
                                           LeadingCase{"SignAndExponent", "-2.5e1x", -25},
                                           LeadingCase{"PlusAndNoIntegerPart", "+.5", 0.5},
                                           LeadingCase{"TextFirst", "mm 610", 0}, LeadingCase{"Infinity", "inf", 0},
                                           LeadingCase{"NotANumber", "nan", 0}, LeadingCase{"Overflow", "1e999", 0},
                                           LeadingCase{"Empty", "", 0}),
                         [](const ::testing::TestParamInfo<LeadingCase>& info) { return std::string(info.param.label); });

}  // namespace
