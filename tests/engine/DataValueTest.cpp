// The value store: where each first value comes from, the pseudo keywords of
// each client kind, the copy into the global setting and the write through a
// scratch range.
#include "StoresTestSupport.hpp"

#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataRangeManager.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "resources/CKAVULCGlobalSetting.hpp"

#include <PrintCore/PrintCore.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace {

using namespace stores_test;
using Strings = std::vector<std::string>;

// Seeds a value store from PPD options, their marks, a global setting and a range manager, then
// checks what it holds and what it writes back. makeQueue() prepares these sources and must run
// before seed(), which builds the store from them. The sources are given different choices for the
// same keyword, so a stored value tells where it came from. Later tests write through
// setDataValue, which may reach the global setting, and through applyDataValueForKeyword, which
// asks a scratch range and leaves the global setting alone.
constexpr char kPrinterID[] = "PX770";
// Stands for a keyword without a stored value; as a case's globalAfter it turns the check of the
// global setting off.
constexpr char kAbsent[] = "<none>";

// Queues the printing system knows here, and how often it was asked.
struct FakeQueues {
    // A name in the map is a known queue, and its flag says whether the queue is remote. A name
    // that is missing makes the look-up fail.
    std::map<std::string, bool> remoteByName;
    // Counts failed look-ups too, so a test can tell a printer that was not asked from one that
    // was not found.
    int lookups = 0;
    // A static function, because the printing system takes a plain function pointer; the instance
    // comes back through context.
    static Boolean lookup(const char* name, PMQueueFacts* facts, void* context) {
        auto* self = static_cast<FakeQueues*>(context);
        ++self->lookups;
        auto it = self->remoteByName.find(name ? name : "");
        if (it == self->remoteByName.end()) return false;
        *facts = PMQueueFacts{};
        // snprintf cuts a long name to the field and still ends it with a null byte.
        std::snprintf(facts->queueName, sizeof facts->queueName, "%s", name);
        std::snprintf(facts->name, sizeof facts->name, "%s", name);
        facts->isRemote = it->second;
        return true;
    }
};

// The data manager's side of the global option list: these keywords, all
// of them options.
class GlobalOptions : public CKAVULCGlobalSettingOptionSource {
public:
    // The keywords are given without regard to the PPD, so a test decides which options count as
    // global.
    explicit GlobalOptions(Strings keywords) : keywords_(std::move(keywords)) {}
    // Only this list supplies keywords: the common options are left unset and the installable
    // options are null.
    OSStatus machinePluginGlobalSettingKeywords(bool& hasAttribute, cf::Ref<CFArrayRef>& keywords) const override {
        hasAttribute = true;
        auto list = cf::mutableArray();
        for (const auto& k : keywords_) CFArrayAppendValue(list.get(), str(k).get());
        keywords = list;
        return kNoErr;
    }
    OSStatus commonInfoGlobalSettingOptions(cf::Ref<CFArrayRef>&) const override { return kNoErr; }
    cf::Ref<CFArrayRef> installableOptions() const override { return nullptr; }
    // Answers the keyword itself, retained because the caller gets a reference of its own.
    cf::Ref<CFStringRef> optionKeywordForKeyword(CFStringRef keyword) const override { return cf::retain(keyword); }

private:
    Strings keywords_;
};

// Defaults are picked to differ from the other sources. QARN_Medi, for example, has Plain as its
// default, Photo as its mark and global choice, and Matte through QARN_DfltMedi, so each possible
// source but the last two of Photo would show. QARN_ESizePer defaults to the any-value choice
// "@@".
const std::string kSeedPPD = optionBlock("QARN_Qual", "Std", {"Std", "High"}) +
                             optionBlock("QARN_Glob", "A", {"A", "B"}) +
                             optionBlock("QARN_GlobNone", "X", {"X", "Y"}) +
                             optionBlock("QARN_Medi", "Plain", {"Plain", "Photo", "Matte"}) +
                             optionBlock("QARN_MdGropID", "G1", {"G1", "Matte"}) +
                             optionBlock("QARN_DfltMedi", "Matte", {"Plain", "Matte"}) +
                             optionBlock("QARN_ESizePer", "@@", {"@@", "100"}) +
                             optionBlock("Duplex", "None", {"None", "DuplexNoTumble"});

// Owns the sources that a store is seeded from. Each test gets its own, since seeding writes into
// the global setting and some tests edit the ranges.
class DataValueStore : public ::testing::Test {
protected:
    void SetUp() override {
        queues.remoteByName = {{kPrinterID, false}, {"Shared", true}};
        PMSetQueueLookup(&FakeQueues::lookup, &queues);
    }
    // The look-up holds a pointer to the queues member, so it has to be taken out before the
    // fixture is destroyed.
    void TearDown() override { PMSetQueueLookup(nullptr, nullptr); }

    // The seeding queue for a client kind: marks "High", "A", "Y" and
    // "Photo", and a global setting (before AppKit 1138.0) whose global
    // options are those given, holding "B" for "QARN_Glob" and "Photo" for
    // "QARN_Medi".
    void makeQueue(std::int32_t clientInfo = 1) {
        // The condition of kind 7 makes Duplex an option that the system provides: it gets no
        // range and no stored value, though it is still listed as a global option below.
        queue = std::make_unique<Queue>(kSeedPPD, arrayOf({condition(7, "Duplex").get()}).get(), clientInfo);
        ASSERT_TRUE(queue->ready());
        for (auto [keyword, choice] : {std::pair{"QARN_Qual", "High"}, {"QARN_Glob", "A"}, {"QARN_GlobNone", "Y"},
                                       {"QARN_Medi", "Photo"}}) {
            // High and Y differ from their defaults Std and X, so a value taken from the mark
            // cannot be confused with the default. For QARN_Glob the mark equals the default A,
            // and only the global choice B stands out.
            queue->option(keyword)->ppdChoiceForChoice(str(choice).get())->setIsMarked(true);
        }
        // Lasts until the end of makeQueue(), so the setting is made, loaded and filled under this
        // version.
        testsupport::ScopedEnvironment appKit("CDM_APPKIT_VERSION", std::string("1100"));
        global = cf::make<CKAVULCGlobalSetting>();
        const GlobalOptions options({"QARN_Glob", "QARN_GlobNone", "QARN_Medi", "Duplex"});
        // The supported options are set before the load and the choices after it. QARN_GlobNone
        // and Duplex are supported but get no choice, which is the case of a missing global entry.
        ASSERT_EQ(global->setupGlobalSettingSupportOptions(&options), kNoErr);
        ASSERT_EQ(global->loadGlobalSetting(CFSTR("PixelJet 770")), kNoErr);
        ASSERT_EQ(global->setGlobalSettingChoice(CFSTR("B"), CFSTR("QARN_Glob")), kNoErr);
        ASSERT_EQ(global->setGlobalSettingChoice(CFSTR("Photo"), CFSTR("QARN_Medi")), kNoErr);
        // No constraints are passed, so the ranges offer the full choices of every option except
        // Duplex, which has no range.
        ranges = CKAVULCDataRangeManager::initWithPPDOptionManager(queue->options(), queue->conditions(), 1, nullptr);
        ASSERT_TRUE(ranges);
    }
    // Returns null when the set-up fails, and status then carries the reason. A null printerID is
    // passed on as null. The temporary string from str() lives until the call has ended.
    cf::Ref<CKAVULCDataValueManager*> seed(const char* printerID = kPrinterID, OSStatus* status = nullptr) {
        auto store = cf::make<CKAVULCDataValueManager>();
        const OSStatus result = store->setupDataValues(queue->options(), queue->conditions(), global.get(),
                                                        ranges.get(), printerID ? str(printerID).get() : nullptr);
        if (status) *status = result;
        return result == kNoErr ? store : nullptr;
    }
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    std::string globalChoice(const char* keyword) const {
        cf::Ref<CFStringRef> choice;
        EXPECT_EQ(global->globalSettingChoiceForOption(str(keyword).get(), choice), kNoErr);
        return utf8(choice.get());
    }
    static std::string value(const CKAVULCDataValueManager& store, const char* keyword) {
        return utf8(store.dataValueForKeyword(str(keyword).get()));
    }

    // Used as the look-up context from SetUp to TearDown.
    FakeQueues queues;
    std::unique_ptr<Queue> queue;
    cf::Ref<CKAVULCGlobalSetting*> global;
    // The same object is bound to the seeded store, so a test that edits a range here changes what
    // the store sees on its next write.
    cf::Ref<CKAVULCDataRangeManager*> ranges;
};

// stored is the value in the store, and globalAfter the choice the global setting holds once the
// seeding has written back.
struct SeedCase {
    const char* name;
    const char* keyword;
    const char* stored;
    const char* globalAfter;  // kAbsent: not a global option
};

class DataValueSeeding : public DataValueStore, public ::testing::WithParamInterface<SeedCase> {};

// Checks both sides of the seeding, because a value can be right in the store and still not have
// reached the global setting.
TEST_P(DataValueSeeding, FirstValueComesFromTheRightSource) {
    const SeedCase& c = GetParam();
    makeQueue();
    auto store = seed();
    ASSERT_TRUE(store);
    EXPECT_EQ(value(*store.get(), c.keyword), c.stored);
    if (std::string(c.globalAfter) != kAbsent) {
        EXPECT_EQ(globalChoice(c.keyword), c.globalAfter);
    }
}

// Together the cases fix the precedence: default media, then the global choice, then the mark,
// then the default. A global option without an entry skips the mark: QARN_GlobNone is marked Y but
// gives X. For QARN_Medi, Matte replaces the Photo in the global setting as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataValueSeeding,
    ::testing::Values(SeedCase{"MarkedBeatsDefault", "QARN_Qual", "High", kAbsent},
                      SeedCase{"GlobalChoiceBeatsMarked", "QARN_Glob", "B", "B"},
                      // No global entry: the default, not the mark, which goes back.
                      SeedCase{"MissingGlobalChoiceGivesDefault", "QARN_GlobNone", "X", "X"},
                      SeedCase{"DefaultMediaBeatsGlobalAndMarked", "QARN_Medi", "Matte", "Matte"},
                      SeedCase{"DefaultMediaForMediaGroup", "QARN_MdGropID", "Matte", kAbsent},
                      SeedCase{"AnyValueStoredEmpty", "QARN_ESizePer", "", kAbsent},
                      // Provided by the system's dialog: not stored, still written back.
                      SeedCase{"SystemProvidedOption", "Duplex", kAbsent, "None"}),
    [](const ::testing::TestParamInfo<SeedCase>& info) { return std::string(info.param.name); });

TEST_F(DataValueStore, KeepsTheOptionOrderThenThePseudoKeywords) {
    // Fixes the language, so the test does not depend on the settings of the machine.
    testsupport::ScopedEnvironment languages("CDM_LANGUAGES", std::string("de"));
    makeQueue();
    auto store = seed();
    ASSERT_TRUE(store);
    Strings keys;
    for (auto [key, v] : cf::entries(store->allDatas())) keys.push_back(utf8(key));
    // Eight options less Duplex give seven keys, and three pseudo keywords follow. The comparison
    // is ordered, so the dictionary has to keep insertion order.
    EXPECT_EQ(keys, (Strings{"QARN_Qual", "QARN_Glob", "QARN_GlobNone", "QARN_Medi", "QARN_MdGropID", "QARN_DfltMedi",
                             "QARN_ESizePer", "QARNSharedClient", "QARNClientInfo", "QARNSystemLanguage"}));
    // The set-up keeps the very objects it was given; later writes go through them.
    EXPECT_EQ(store->globalSetting(), global.get());
    EXPECT_EQ(store->dataRangeManager(), ranges.get());
}

// In the rows that fail, shared, clientValue and hasLanguage are not read, because no store comes
// back.
struct ClientCase {
    const char* name;
    std::int32_t clientInfo;
    const char* printerID;
    OSStatus status;
    const char* shared;
    const char* clientValue;
    bool hasLanguage;
    bool asksPrinter;
};

class DataValuePseudoKeywords : public DataValueStore, public ::testing::WithParamInterface<ClientCase> {};

// The look-up count is checked before the early return, so a failing row also proves that the
// printer was asked.
TEST_P(DataValuePseudoKeywords, DescribeTheContext) {
    const ClientCase& c = GetParam();
    testsupport::ScopedEnvironment languages("CDM_LANGUAGES", std::string("de"));
    makeQueue(c.clientInfo);
    OSStatus status = kNoErr;
    auto store = seed(c.printerID, &status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(queues.lookups > 0, c.asksPrinter);
    if (c.status != kNoErr) return;
    ASSERT_TRUE(store);
    EXPECT_EQ(value(*store.get(), "QARNSharedClient"), c.shared);
    EXPECT_EQ(value(*store.get(), "QARNClientInfo"), c.clientValue);
    EXPECT_EQ(value(*store.get(), "QARNSystemLanguage"), c.hasLanguage ? "de" : kAbsent);
}

// Kind 3 is the only one that succeeds with an unknown queue: it asks no printer, reports "0" as
// shared and stores no language. Kinds 0, 1 and 2 fail with kParamErr there. Kind 7 reads as "0"
// but still asks the printer and stores the language.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataValuePseudoKeywords,
    ::testing::Values(ClientCase{"Neutral", 0, kPrinterID, kNoErr, "0", "0", true, true},
                      ClientCase{"DialogOnSharedPrinter", 1, "Shared", kNoErr, "1", "1", true, true},
                      ClientCase{"Opener", 2, kPrinterID, kNoErr, "0", "2", true, true},
                      ClientCase{"ConverterAsksNoPrinter", 3, "NoSuchQueue", kNoErr, "0", "3", false, false},
                      ClientCase{"UnknownKindReadsZero", 7, kPrinterID, kNoErr, "0", "0", true, true},
                      ClientCase{"NeutralUnknownQueue", 0, "NoSuchQueue", kParamErr, "", "", false, true},
                      ClientCase{"DialogUnknownQueue", 1, "NoSuchQueue", kParamErr, "", "", false, true},
                      ClientCase{"OpenerUnknownQueue", 2, "NoSuchQueue", kParamErr, "", "", false, true}),
    [](const ::testing::TestParamInfo<ClientCase>& info) { return std::string(info.param.name); });

// A write is copied to the global setting only while the keyword's range has more than one
// selectable choice. QARN_Glob starts with A and B, so writing A is copied; without A, the write
// of B reaches the store alone and the global setting keeps A.
TEST_F(DataValueStore, CopiesIntoTheGlobalSettingOnlyWithAChoiceToMake) {
    makeQueue();
    auto store = seed();
    ASSERT_TRUE(store);
    ASSERT_EQ(store->setDataValue(CFSTR("A"), CFSTR("QARN_Glob")), kNoErr);
    EXPECT_EQ(globalChoice("QARN_Glob"), "A");

    // One selectable choice left: stored, not copied.
    ranges->dataRangeForKeyword(CFSTR("QARN_Glob"))->removeDataRangeValue(CFSTR("A"));
    ASSERT_EQ(store->setDataValue(CFSTR("B"), CFSTR("QARN_Glob")), kNoErr);
    EXPECT_EQ(value(*store.get(), "QARN_Glob"), "B");
    EXPECT_EQ(globalChoice("QARN_Glob"), "A");

    // A store without bindings never writes the global setting.
    auto previous = cf::make<CKAVULCDataValueManager>();
    // Null for both the global setting and the ranges makes an unbound store, which seeds from the
    // options alone.
    ASSERT_EQ(previous->setupDataValues(queue->options(), queue->conditions(), nullptr, nullptr, CFSTR("PX770")),
              kNoErr);
    EXPECT_EQ(value(*previous.get(), "QARN_Glob"), "A") << "unbound, the mark stands";
    ASSERT_EQ(previous->setDataValue(CFSTR("B"), CFSTR("QARN_GlobNone")), kNoErr);
    // The X was written back when the first store was seeded; the unbound store has not touched
    // it.
    EXPECT_EQ(globalChoice("QARN_GlobNone"), "X");
}

// A write to a keyword that is not stored returns kNoErr and changes nothing, so the status does
// not tell whether a value was taken. Only the null choice is reported, with kParamErr, and the
// earlier value stays.
TEST_F(DataValueStore, WritesChangeOnlyStoredKeywordsAndNeverStoreNone) {
    makeQueue();
    auto store = seed();
    ASSERT_TRUE(store);
    const CFIndex count = cf::count(store->allDatas());
    EXPECT_EQ(store->setDataValue(CFSTR("DuplexNoTumble"), CFSTR("Duplex")), kNoErr);
    EXPECT_EQ(store->setDataValue(CFSTR("1"), CFSTR("QARN_NoSuchOption")), kNoErr);
    EXPECT_EQ(cf::count(store->allDatas()), count) << "a write never adds a keyword";
    EXPECT_EQ(value(*store.get(), "Duplex"), kAbsent);

    EXPECT_EQ(store->setDataValue(nullptr, CFSTR("QARN_Qual")), kParamErr);
    EXPECT_EQ(value(*store.get(), "QARN_Qual"), "High");

    // Seeding stored "" for this option, while a later write keeps "@@" as given, so a reader may
    // meet either form.
    ASSERT_EQ(store->setDataValue(CFSTR("@@"), CFSTR("QARN_ESizePer")), kNoErr);
    EXPECT_EQ(value(*store.get(), "QARN_ESizePer"), "@@") << "only the seeding turns the any-value choice into \"\"";
}

// applyDataValueForKeyword takes the keyword first and the choice second, the reverse of
// setDataValue. A choice that the range does not allow, a null range and a null choice all return
// kNoErr and leave the value alone.
TEST_F(DataValueStore, ApplyThroughARangeStoresWhatItMayOffer) {
    makeQueue();
    auto store = seed();
    ASSERT_TRUE(store);
    auto scratch = cf::make<CKAVULCDataRange>();
    // The scratch range is a copy, so the removals below do not reach the store's own ranges.
    ASSERT_EQ(scratch->setupObjectDataWithDataRange(ranges->dataRangeForKeyword(CFSTR("QARN_Qual"))), kNoErr);
    scratch->removeDataRangeValue(CFSTR("Std"));

    EXPECT_EQ(store->applyDataValueForKeyword(CFSTR("QARN_Qual"), CFSTR("Std"), scratch.get()), kNoErr);
    EXPECT_EQ(value(*store.get(), "QARN_Qual"), "High") << "offered but not selectable while others are";
    EXPECT_EQ(store->applyDataValueForKeyword(CFSTR("QARN_Qual"), CFSTR("Best"), scratch.get()), kNoErr);
    EXPECT_EQ(store->applyDataValueForKeyword(CFSTR("QARN_Qual"), CFSTR("Std"), nullptr), kNoErr);
    EXPECT_EQ(store->applyDataValueForKeyword(CFSTR("QARN_Qual"), nullptr, scratch.get()), kNoErr);
    EXPECT_EQ(value(*store.get(), "QARN_Qual"), "High");

    // Clears the selectable list. Std is still in the all list, and with nothing selectable that
    // is enough for it to be stored.
    scratch->removeDataRangeValue(CFSTR(""));
    EXPECT_EQ(store->applyDataValueForKeyword(CFSTR("QARN_Qual"), CFSTR("Std"), scratch.get()), kNoErr);
    EXPECT_EQ(value(*store.get(), "QARN_Qual"), "Std") << "nothing selectable: any offered choice goes";

    // Never into the global setting.
    auto globalScratch = cf::make<CKAVULCDataRange>();
    ASSERT_EQ(globalScratch->setupObjectDataWithDataRange(ranges->dataRangeForKeyword(CFSTR("QARN_Glob"))), kNoErr);
    // A and B are both selectable here, the very state in which setDataValue would copy the choice
    // to the global setting.
    EXPECT_EQ(store->applyDataValueForKeyword(CFSTR("QARN_Glob"), CFSTR("A"), globalScratch.get()), kNoErr);
    EXPECT_EQ(value(*store.get(), "QARN_Glob"), "A");
    EXPECT_EQ(globalChoice("QARN_Glob"), "B");
}

// An option with no choices and no default: it has nothing to seed.
class BareOption : public CKAVULCPPDOption {
public:
    // Sets only the keyword, so neither a choice nor a default is there to seed from. kind() is
    // static because it is called before the base class exists.
    BareOption() : CKAVULCPPDOption(kind()) { mKeywordP = cf::string("QARN_Bare"); }

private:
    static CFTypeID kind() {
        // The static local registers the type once; later calls return the same ID.
        static const CFTypeID id = cf::registerTypeID("BareOption");
        return id;
    }
};

// A failed set-up must leave the store as it was. The call passes null bindings, so the unchanged
// dictionary pointer and global setting show that nothing is replaced before every option has a
// value.
TEST_F(DataValueStore, OptionWithoutAnyValueFailsAndKeepsTheEarlierValues) {
    makeQueue();
    auto store = seed();
    ASSERT_TRUE(store);
    CFDictionaryRef earlier = store->allDatas();
    auto options = CKAVULCPPDOptionManager::init();
    options->addPPDOptions({cf::make<BareOption>()}, nullptr);
    EXPECT_EQ(store->setupDataValues(options.get(), queue->conditions(), nullptr, nullptr, CFSTR("PX770")), kParamErr);
    EXPECT_EQ(store->allDatas(), earlier);
    EXPECT_EQ(store->globalSetting(), global.get());
    // The init form has no earlier state to keep and reports the same failure by returning null.
    EXPECT_FALSE(CKAVULCDataValueManager::initWithPPDOptionManager(options.get(), queue->conditions(), nullptr,
                                                                   nullptr, CFSTR("PX770")));
}

}  // namespace
