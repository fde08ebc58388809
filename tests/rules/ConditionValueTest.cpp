// ConditionValueTests.cpp - condition values: spec and rule lines, the index
// by keyword and the evaluation order.
#include "RuleValuesSupport.hpp"

#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"
#include "tests/harness/TestNames.hpp"

namespace {

using namespace rvtest;

// The choice the first holding line gives under a setting; "<none>" when
// no line holds.
std::string evaluate(const CKAVULCPPDConditionValueAttribute& rule, const Pairs& setting) {
    // The records are tried in line order and the first one that holds ends the search. A line
    // without conditions, such as "|Fast", holds under any setting and hides the lines after it.
    auto values = dictionary(setting);
    for (CFTypeRef item : cf::items(rule.valueConditionInfos())) {
        auto* record = cf::as<CKAVULCValueConditionInfo*>(item);
        if (CKAVULCPPDAttributeManager::isContainedConditionValues(record->conditionChoices(),
                                                                   record->conditionOptions(), values.get()))
            return text(record->choice());
    }
    // This differs from an empty string, which is a valid choice of a line ending in a bar.
    return "<none>";
}

// The value holds one rule per line and the spec "Quality,2" gives the keyword and the order.
TEST_F(RuleKindTest, ConditionValueWorkedExampleGivesTheFirstHoldingLine) {
    auto rule = make<CKAVULCPPDConditionValueAttribute>(
        "*MediaType Photo|High\n*MediaType Plain*Ink Black|Normal\n|Fast", "Quality,2");
    ASSERT_TRUE(rule);
    EXPECT_EQ(text(rule->keyword()), "Quality");
    // The index key is the keyword without the order, so "Quality,2" is found under "Quality".
    EXPECT_EQ(text(rule->attributeKeyword()), "Quality");
    EXPECT_EQ(rule->order(), 2);
    ASSERT_EQ(rule->valueConditionInfoCount(), 3u);
    // Options and choices are parallel: MediaType goes with Plain and Ink with Black.
    EXPECT_EQ(strings(rule->valueConditionInfoAtIndex(1)->conditionOptions()), (Strings{"MediaType", "Ink"}));
    EXPECT_EQ(strings(rule->valueConditionInfoAtIndex(1)->conditionChoices()), (Strings{"Plain", "Black"}));
    // The valid indexes are 0 to 2; one past the end gives null.
    EXPECT_EQ(rule->valueConditionInfoAtIndex(3), nullptr);

    struct Case {
        Pairs setting;
        const char* choice;
    };
    // With Plain and Color the first line fails on MediaType and the second on Ink, so the third
    // line gives "Fast". The empty setting reaches it the same way.
    for (const Case& c :
         {Case{{{"MediaType", "Photo"}}, "High"}, Case{{{"MediaType", "Plain"}, {"Ink", "Black"}}, "Normal"},
          Case{{{"MediaType", "Plain"}, {"Ink", "Color"}}, "Fast"}, Case{{}, "Fast"}}) {
        EXPECT_EQ(evaluate(*rule.get(), c.setting), c.choice);
    }
}

struct SpecCase {
    const char* spec;
    const char* keyword;
    std::int32_t order;
};

class ConditionValueSpec : public RuleKindTest, public ::testing::WithParamInterface<SpecCase> {};

// The rule value is the same in each case, so a difference can come from the spec alone.
TEST_P(ConditionValueSpec, GivesKeywordAndOrder) {
    auto rule = make<CKAVULCPPDConditionValueAttribute>("*ColorMode Mono|Black", GetParam().spec);
    ASSERT_TRUE(rule);
    EXPECT_EQ(text(rule->keyword()), GetParam().keyword);
    EXPECT_EQ(rule->order(), GetParam().order);
}

// The order is read from the text after the first comma. A leading space or sign is accepted and
// reading stops at the first other character, so "+7x" gives 7, "x" gives 0 and "3,9" gives 3.
// Numbers beyond 32 bits are held at the nearest limit. The lowest limit is written as a
// subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Specs, ConditionValueSpec,
                         ::testing::Values(SpecCase{"Ink", "Ink", 0}, SpecCase{"Quality,2", "Quality", 2},
                                           SpecCase{"Quality, 3", "Quality", 3}, SpecCase{"Quality,x", "Quality", 0},
                                           SpecCase{"Quality,3,9", "Quality", 3}, SpecCase{"Quality,-1", "Quality", -1},
                                           SpecCase{"Quality,+7x", "Quality", 7}, SpecCase{"Quality,", "Quality", 0},
                                           SpecCase{"Quality,99999999999", "Quality", 2147483647},
                                           SpecCase{"Quality,-99999999999", "Quality", -2147483647 - 1}),
                         cdmtest::IndexedNameBy<&SpecCase::spec>{});

// One attribute value may hold several lines, and each line that is not blank becomes one record.
struct LineCase {
    const char* value;
    Strings choices;  // the result of each record, in line order
};

class ConditionValueLines : public RuleKindTest, public ::testing::WithParamInterface<LineCase> {};

// Comparing the whole list checks the number of records along with their choices.
TEST_P(ConditionValueLines, GiveTheirChoices) {
    auto rule = make<CKAVULCPPDConditionValueAttribute>(GetParam().value, "Quality");
    ASSERT_TRUE(rule);
    Strings choices;
    for (CFTypeRef item : cf::items(rule->valueConditionInfos()))
        choices.push_back(text(cf::as<CKAVULCValueConditionInfo*>(item)->choice()));
    EXPECT_EQ(choices, GetParam().choices);
}

// Text after a second bar is dropped, so "High|Low" gives "High". Nothing after the bar gives an
// empty choice, and an empty value gives a rule with no records instead of a failure.
INSTANTIATE_TEST_SUITE_P(Lines, ConditionValueLines,
                         ::testing::Values(LineCase{"*MediaType Photo|High|Low", {"High"}},
                                           LineCase{"*MediaType Photo|", {""}}, LineCase{"", {}},
                                           LineCase{"\n\n|Fast\n", {"Fast"}}),
                         cdmtest::IndexedNameBy<&LineCase::value>{});

class ConditionValueMalformed : public RuleKindTest, public ::testing::WithParamInterface<const char*> {};

// A line without "|" names no choice; it is rejected like the lines of the
// other rule kinds rather than read as its own choice.
TEST_P(ConditionValueMalformed, IsNotMade) {
    EXPECT_FALSE(make<CKAVULCPPDConditionValueAttribute>(GetParam(), "Quality"));
}

// The second value shows that one bad line rejects the whole attribute, even after a good one. In
// the third, the space right after the star leaves the keyword empty.
INSTANTIATE_TEST_SUITE_P(Values, ConditionValueMalformed,
                         ::testing::Values("*MediaType Photo", "|High\n*MediaType Photo", "* MediaType Photo|High"),
                         cdmtest::IndexedTextName{});

// Quality occurs twice with different orders but has one index key. The later line, with order 3,
// takes the key, while the list keeps all three attributes.
TEST_F(RuleKindTest, ConditionValueIndexKeepsTheLastOfAKeywordAndListsAll) {
    auto& plugin = source(
        "*QARNConditionValue Quality: \"|Fast\"\n"
        "*QARNConditionValue Ink,1: \"|Black\"\n"
        "*QARNConditionValue Quality,3: \"|High\"\n");
    auto manager = CKAVULCPPDConditionValueAttributeManager::initWithPPDFileType(&plugin);
    ASSERT_TRUE(manager);
    // The fatal check comes first because the next line dereferences the lookup result.
    ASSERT_NE(manager->conditionValueAttributeForKeyword(str("Quality").get()), nullptr);
    EXPECT_EQ(manager->conditionValueAttributeForKeyword(str("Quality").get())->order(), 3);
    EXPECT_EQ(manager->conditionValueAttributeForKeyword(str("Border").get()), nullptr);
    EXPECT_EQ(cf::count(manager->ppdAttributes()), 3);
}

// An option of the test: a keyword and an order, nothing else.
class OrderedOption : public CKAVULCPPDOption {
public:
    static CFTypeID typeID() {
        static const CFTypeID id = cf::registerTypeID("OrderedOption");
        return id;
    }
    OrderedOption(const char* keyword, double order) : CKAVULCPPDOption(typeID()), order_(order) {
        // The base class's member is filled directly, and keyword() below returns that same string
        // without a new reference.
        mKeywordP = cf::string(keyword);
    }
    CFStringRef keyword() override { return mKeywordP.get(); }
    double order() const override { return order_; }

private:
    double order_;
};

class ConditionValueSort : public RuleKindTest {
protected:
    // The spec strings are collected, not the keywords, so that the expected lists show the order
    // numbers too. load() must have run before, since manager is empty until then.
    Strings sortedKeywords(CKAVULCPPDOptionManager* options) {
        auto sorted = manager->sortedPPDConditionValueAttributes(options);
        EXPECT_TRUE(sorted);
        Strings out;
        for (CFTypeRef item : cf::items(sorted.get()))
            out.push_back(text(cf::as<CKAVULCPPDConditionValueAttribute*>(item)->specifierString()));
        return out;
    }
    // Each pair gives an option keyword and its place among the options, the second sort
    // criterion. This is separate from the order number in an attribute's spec.
    cf::Ref<CKAVULCPPDOptionManager*> optionsWith(std::initializer_list<std::pair<const char*, double>> orders) {
        auto options = CKAVULCPPDOptionManager::init();
        CKAVULCPPDOptionManager::OptionList list;
        for (const auto& [keyword, order] : orders) list.push_back(cf::make<OrderedOption>(keyword, order));
        EXPECT_EQ(options->addPPDOptions(list, nullptr), kNoErr);
        return options;
    }
    // Inside this function the parameter hides the text() helper.
    void load(const std::string& text) {
        manager = CKAVULCPPDConditionValueAttributeManager::initWithPPDFileType(&source(text));
        ASSERT_TRUE(manager);
    }
    cf::Ref<CKAVULCPPDConditionValueAttributeManager*> manager;
};

// The orders are 1, 0, 1 and -1, so Tray comes first and Border second. Ink and Quality tie at 1,
// and the options settle it: Quality at 10 goes before Ink at 20.
TEST_F(ConditionValueSort, SortsByOrderThenByOptionOrder) {
    load(
        "*QARNConditionValue Ink,1: \"|Black\"\n"
        "*QARNConditionValue Border: \"|Off\"\n"
        "*QARNConditionValue Quality,1: \"|High\"\n"
        "*QARNConditionValue Tray,-1: \"|Auto\"\n");
    auto options = optionsWith({{"Quality", 10}, {"Ink", 20}});
    EXPECT_EQ(sortedKeywords(options.get()), (Strings{"Tray,-1", "Border", "Quality,1", "Ink,1"}));
    // Without a context, or when an option is missing, equal orders keep the load order.
    EXPECT_EQ(sortedKeywords(nullptr), (Strings{"Tray,-1", "Border", "Ink,1", "Quality,1"}));
    // Ink has no option here, so the tie with Quality cannot be settled by options and Ink stays
    // first, as loaded. Both options of a tied pair are needed.
    auto partial = optionsWith({{"Quality", 10}});
    EXPECT_EQ(sortedKeywords(partial.get()), (Strings{"Tray,-1", "Border", "Ink,1", "Quality,1"}));
    // The sorted list is new; the load order stays.
    EXPECT_EQ(text(cf::at<CKAVULCPPDAttribute*>(manager->ppdAttributes(), 0)->specifierString()), "Ink,1");
}

// This calls the comparison function directly to check its three answers for attributes with equal
// order numbers.
TEST_F(ConditionValueSort, ComparisonAnswersSameForEqualOptionOrders) {
    load("*QARNConditionValue Ink,1: \"|Black\"\n*QARNConditionValue Quality,1: \"|High\"\n");
    auto options = optionsWith({{"Quality", 5}, {"Ink", 5}});
    CFTypeRef ink = CFArrayGetValueAtIndex(manager->ppdAttributes(), 0);
    CFTypeRef quality = CFArrayGetValueAtIndex(manager->ppdAttributes(), 1);
    // The context is the option list's order face, not the manager's address.
    auto asOrder = [](CKAVULCPPDOptionManager* list) { return static_cast<CKAVULCPPDOptionOrder*>(list); };
    EXPECT_EQ(SortConditionValueItemsByOrder(ink, quality, asOrder(options.get())), kCFCompareEqualTo);
    auto ordered = optionsWith({{"Quality", 5}, {"Ink", 6}});
    // Ink's option order 6 is greater than 5. Swapping the arguments in the next check must
    // reverse the answer, or a sort using the function would have no consistent order.
    EXPECT_EQ(SortConditionValueItemsByOrder(ink, quality, asOrder(ordered.get())), kCFCompareGreaterThan);
    EXPECT_EQ(SortConditionValueItemsByOrder(quality, ink, asOrder(ordered.get())), kCFCompareLessThan);
}

}  // namespace
