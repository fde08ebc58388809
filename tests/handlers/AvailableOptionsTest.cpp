// AvailableOptionsTest.cpp - the option lists of messages 3100 and 3101 on
// the sample: which keywords each kind lists, in which order, in client
// form, and the kinds and contexts that are refused.
#include "handlers/CKAVULCGetAvailableOptions.hpp"
#include "handlers/HandlerTestSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

#include <algorithm>
#include <limits>

namespace handler_test {
namespace {

using Strings = std::vector<std::string>;

// Asks for option lists by kind and compares the returned keywords with fixed lists, with counts
// held by the data manager, and with option orders. A test first makes a data manager, unless its
// absence is the case under test; listOf then runs the operation, turns the returned array into
// strings and releases it. The other helpers judge those strings, looking a keyword up or
// comparing neighbours by the order their options hold. Tests about refusals, message numbers or
// releasing fill in the message themselves because they need its raw fields.
class AvailableOptions : public HandlerContext {
protected:
    // The list of a kind; the status of the operation at status.
    Strings listOf(std::int64_t kind, OSStatus& status) {
        auto message = messageOf<CKAVULCGetAvailableOptionsMessage>();
        message.listKind = kind;
        status = run<CKAVULCGetAvailableOptions>(message);
        // The keywords are copied into strings here, so the result stays valid after the array is
        // released below.
        Strings out = texts(message.optionList);
        // The output flag is checked for successes only; RefusedKinds checks that it stays 0 on a
        // refusal.
        if (status == kNoErr) {
            EXPECT_EQ(message.header.outputFlag, 1);
        }
        // The caller owns the returned array. The test for null is needed because a refused kind
        // can leave the field null, and CFRelease must not be given NULL.
        if (message.optionList) CFRelease(message.optionList);
        return out;
    }
    Strings listOf(std::int64_t kind) {
        // Starts at a value other than kNoErr, so success has to come from the operation.
        OSStatus status = -1;
        Strings out = listOf(kind, status);
        EXPECT_EQ(status, kNoErr) << "kind " << kind;
        return out;
    }
    // Each keyword's option order, 0 for a keyword without an option.
    double orderOf(CKAVULCDataManager* dm, const std::string& clientKeyword) {
        // The option manager is asked by PPD keyword, so the two client page keywords are mapped
        // back first; without this they would count as having no option and get order 0. Other
        // keywords pass through unchanged.
        const std::string keyword = clientKeyword == "QARN_PageSize"     ? "PageSize"
                                    : clientKeyword == "QARN_PageRegion" ? "PageRegion"
                                                                         : clientKeyword;
        CKAVULCPPDOption* option = dm->ppdOptionManager()->ppdOptionForKeyword(str(keyword).get());
        return option ? option->order() : 0.0;
    }
    void expectSortedByOrder(CKAVULCDataManager* dm, const Strings& list) {
        // Starts at the second entry, so an empty or one-entry list passes. Equal orders are
        // accepted in either sequence, and keywords without an option, at 0, must come before
        // those with a positive order.
        for (std::size_t i = 1; i < list.size(); ++i)
            EXPECT_LE(orderOf(dm, list[i - 1]), orderOf(dm, list[i])) << list[i - 1] << " before " << list[i];
    }
    static bool has(const Strings& list, const std::string& keyword) {
        return std::find(list.begin(), list.end(), keyword) != list.end();
    }
};

TEST_F(AvailableOptions, ValuedKeywordsAreListedInClientFormAndOptionOrder) {
    CKAVULCDataManager* dm = makeDataManager();
    ASSERT_TRUE(dm);
    const Strings all = listOf(0);
    EXPECT_TRUE(has(all, "QARN_PageSize"));
    EXPECT_FALSE(has(all, "PageSize"));
    // Equal counts show that translating to client form neither drops nor adds a keyword: the list
    // has one entry for each data the value manager holds.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(cf::count(dm->dataValueManager()->allDatas())));
    expectSortedByOrder(dm, all);

    const Strings merged = listOf(13);
    EXPECT_TRUE(has(merged, "QARN_PageSize"));
    EXPECT_TRUE(has(merged, "QARN_Bdls"));  // the plug-in's
    // Kind 13 is measured against the option manager's keys, where kind 0 was measured against the
    // value manager's datas.
    EXPECT_EQ(merged.size(), static_cast<std::size_t>(cf::count(dm->ppdOptionManager()->ppdOptionKeys())));
    expectSortedByOrder(dm, merged);
}

// The plug-in's own order, whatever the options' order values; leading
// asterisks and the doubled space are dropped.
TEST_F(AvailableOptions, AttributeKindsKeepTheAttributeOrder) {
    ASSERT_TRUE(makeDataManager());
    // Whole lists are compared, so a missing, extra or moved keyword fails. QARN_Medi stands
    // before QARN_PageSize here because the attribute names it first, not because of an order
    // value.
    EXPECT_EQ(listOf(4), (Strings{"QARN_Medi", "QARN_PageSize", "QARN_PSrc", "QARN_PrintQuality"}));
    EXPECT_EQ(listOf(10), (Strings{"QARN_Medi", "QARN_Bdls"}));
    EXPECT_EQ(listOf(11), (Strings{"QARN_PageSize", "QARN_Bdls", "QARN_exmg"}));
    EXPECT_EQ(listOf(12), (Strings{"QARN_DryingTime", "QARN_ISNm"}));
}

TEST_F(AvailableOptions, CommonInformationListsKeepOnlyKeywordsHoldingAValue) {
    CKAVULCDataManager* dm = makeDataManager();
    ASSERT_TRUE(dm);
    const Strings all = listOf(0);
    for (std::int64_t kind : {1, 6, 7, 9}) {
        const Strings list = listOf(kind);
        // These kinds are sorted by option order, unlike the attribute kinds above.
        expectSortedByOrder(dm, list);
        // "QARN_SilentMode" is listed by each table entry but is no option of the sample.
        EXPECT_FALSE(has(list, "QARN_SilentMode")) << kind;
    }
    EXPECT_EQ(listOf(7), (Strings{"QARN_Bdls", "QARN_DSPr"}));
    // The connective specification's option comes in because its main and
    // connective keywords hold values.
    EXPECT_TRUE(has(listOf(1), "QARN_PhotoEnhance"));
}

TEST_F(AvailableOptions, RuleKindsListEachKeywordOnce) {
    ASSERT_TRUE(makeDataManager());
    const Strings dynamic = listOf(2);
    EXPECT_TRUE(has(dynamic, "QARN_APri"));
    EXPECT_TRUE(has(dynamic, "QARN_Medi"));  // both a dynamic caption and an extend item
    // A plain lookup would also pass with a duplicate; the count of 1 proves that the two sources
    // are merged.
    EXPECT_EQ(std::count(dynamic.begin(), dynamic.end(), "QARN_Medi"), 1);
    const Strings definite = listOf(3);
    for (const char* keyword : {"QARN_exmg", "QARN_MdGropID", "QARNProfileSpec"}) EXPECT_TRUE(has(definite, keyword));
}

struct RefusedKind {
    const char* name;
    std::int64_t kind;
};

class RefusedKinds : public AvailableOptions, public ::testing::WithParamInterface<RefusedKind> {};

TEST_P(RefusedKinds, AnswerMinus50AndLeaveTheFieldAlone) {
    ASSERT_TRUE(makeDataManager());
    auto message = messageOf<CKAVULCGetAvailableOptionsMessage>();
    message.listKind = GetParam().kind;
    // The message's own address is not null and cannot be a list the operation made, so writing
    // either NULL or a new array into the field would show up below.
    message.optionList = reinterpret_cast<CFArrayRef>(&message);  // a marker, never read
    EXPECT_EQ(run<CKAVULCGetAvailableOptions>(message), kParamErr);
    EXPECT_EQ(message.optionList, reinterpret_cast<CFArrayRef>(&message));
    EXPECT_EQ(message.header.outputFlag, 0);
}

// Kinds are 64-bit, and these values catch a narrowing to 32 bits: 1 shifted left by 32 has a low
// word of 0, which would pass as kind 0, and so would the lowest value. AllBitsSet is -1 again,
// written as a bit pattern.
INSTANTIATE_TEST_SUITE_P(AvailableOptions, RefusedKinds,
                         ::testing::Values(RefusedKind{"Fourteen", 14}, RefusedKind{"Negative", -1},
                                           RefusedKind{"AllBitsSet", static_cast<std::int64_t>(~0ull)},
                                           RefusedKind{"UpperWordOnly", std::int64_t{1} << 32},
                                           RefusedKind{"Lowest", std::numeric_limits<std::int64_t>::min()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a data manager only the global-setting and installable lists
// answer, and they answer empty.
TEST_F(AvailableOptions, WithoutADataManagerOnlyKindsFiveAndEightAnswerEmpty) {
    // No data manager is made in this test. The loop covers the whole range from 0 to 13, so kinds
    // 5 and 8 are shown to be the sole exceptions.
    for (std::int64_t kind = 0; kind <= 13; ++kind) {
        OSStatus status = 0;
        const Strings list = listOf(kind, status);
        if (kind == 5 || kind == 8) {
            EXPECT_EQ(status, kNoErr) << kind;
            EXPECT_TRUE(list.empty()) << kind;
        } else {
            EXPECT_EQ(status, kParamErr) << kind;
        }
    }
}

TEST_F(AvailableOptions, BothMessageNumbersGiveTheSameList) {
    ASSERT_TRUE(makeDataManager());
    Strings lists[2];
    const std::uint32_t numbers[2] = {3100, 3101};
    for (int i = 0; i < 2; ++i) {
        auto message = messageOf<CKAVULCGetAvailableOptionsMessage>();
        message.listKind = 4;
        // Goes through the system's message entry point, so the number picks the operation; the
        // other tests name the operation's type directly.
        ASSERT_EQ(system_->onDataManagerMessage(numbers[i], &message, nullptr), kNoErr);
        lists[i] = texts(message.optionList);
        CFRelease(message.optionList);
    }
    EXPECT_EQ(lists[0], lists[1]);
    // Two empty lists would also be equal, so the comparison alone would prove too little.
    EXPECT_FALSE(lists[0].empty());
}

TEST_F(AvailableOptions, ReleaseFreesTheListOnceAndSkipsNull) {
    ASSERT_TRUE(makeDataManager());
    auto message = messageOf<CKAVULCGetAvailableOptionsMessage>();
    message.listKind = 13;
    ASSERT_EQ(run<CKAVULCGetAvailableOptions>(message), kNoErr);
    CFArrayRef list = message.optionList;
    // This extra reference keeps the array alive after the release below; without it the retain
    // count would be read from freed memory.
    CFRetain(list);
    const CFIndex before = CFGetRetainCount(list);
    EXPECT_EQ(release<CKAVULCGetAvailableOptions>(message), kNoErr);
    // Exactly one reference may go: with a count of 2 before, 1 must remain, which is the one
    // taken above.
    EXPECT_EQ(CFGetRetainCount(list), before - 1);
    EXPECT_EQ(message.optionList, list);  // the field keeps its value
    // Gives back the test's own reference through the local pointer, since the message's reference
    // is already gone.
    CFRelease(list);

    message.optionList = nullptr;
    EXPECT_EQ(release<CKAVULCGetAvailableOptions>(message), kNoErr);
}

}  // namespace
}  // namespace handler_test
