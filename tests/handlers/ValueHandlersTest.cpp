// ValueHandlersTest.cpp - the value messages (3200 to 3402, 5000, 3812) on a
// print dialog context whose data manager is the sample model's, set up with
// the engine's own update and the update's rule ties replaced by the update
// tests' double. Each message runs through the system object's switch.
#include "engine/UpdateTestSupport.hpp"

#include "engine/CKAVULCDataValueManager.hpp"
#include "handlers/CKAVULCGetChangedOptions.hpp"
#include "interface/CKAVULCPDESystem.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCGlobalSetting.hpp"

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

namespace update_test {
namespace {

using Strings = std::vector<std::string>;

// Drives the value messages through a system object and checks the status, the output fields, the
// output flag and the effect on the data manager. The fixture's start() binds a data manager to a
// system object, and send() carries each message structure to onDataManagerMessage(), which the
// getData, setData and changedOptions helpers build on. Objects handed to the client go back under
// the same message number with the release flag set, where their retain count is compared. A
// derived fixture adds the messages that save and load the global settings file. The tests also
// read the data manager directly, to compare the client's view with the engine's.
std::string textOf(CFTypeRef object) {
    return cf::is<CFStringRef>(object) ? cf::utf8(static_cast<CFStringRef>(object)) : "<not a string>";
}
// An item that is no string keeps its place as "<not a string>", so the size and positions still
// match the array's.
Strings textsOf(CFTypeRef array) {
    Strings out;
    for (CFTypeRef item : cf::items(cf::as<CFArrayRef>(array))) out.push_back(textOf(item));
    return out;
}
// Copying into a sorted map makes comparisons independent of the dictionary's own order.
std::map<std::string, std::string> entriesOf(CFTypeRef dictionary) {
    std::map<std::string, std::string> out;
    for (auto [key, value] : cf::entries(cf::as<CFDictionaryRef>(dictionary))) out[textOf(key)] = textOf(value);
    return out;
}

class ValueHandlers : public UpdateEngine {
protected:
    // The print dialog context with the sample's data manager.
    void start(std::int32_t kind = 1) {
        // The same kind goes to the setup and to setClientInfo() below, so both sides agree on the
        // client.
        dataManager_ = setUp(kind);
        system_ = cf::make<CKAVULCPDESystem>();
        // ASSERT_EQ returns from the function it stands in, so start() has to return void.
        ASSERT_EQ(system_->setPrinterID(str(kQueueName).get()), 0);
        ASSERT_EQ(system_->setClientInfo(kind), 0);
        ASSERT_EQ(system_->setDataManager(dataManager_.get()), 0);
    }
    // A message of the public struct type; the client's output fields NULL.
    template <class Structure>
    static Structure messageOf() {
        Structure m{};
        // The cast relies on the header being the first member of each message structure. The size
        // is that of the whole structure, not of the header; for a bare CKAVULCMessageHeader the
        // two are the same.
        reinterpret_cast<CKAVULCMessageHeader&>(m).structureSize = sizeof m;
        return m;
    }
    template <class Structure>
    OSStatus send(std::uint32_t number, Structure& m) {
        return system_->onDataManagerMessage(number, &m, nullptr);
    }
    // The client's side of a freed output: its release message frees the
    // client's reference once (an immutable copy may share the library's
    // object, so the count is compared, not its value).
    template <class Structure>
    void releaseAndExpectFreedOnce(std::uint32_t number, Structure& m, CFTypeRef output) {
        ASSERT_NE(output, nullptr);
        // A reference of the test's own keeps the object alive through the release, so its count
        // can still be read afterwards.
        const cf::Ref<CFTypeRef> kept = cf::retain(output);
        // The count includes the kept reference and the client's. With no other holder it is 2
        // here and must be 1 after the release; with the library holding one too, it goes from 3
        // to 2.
        const CFIndex before = CFGetRetainCount(kept.get());
        // The release uses the same structure, still holding the output pointer, and the same
        // number with the flag bit added.
        ASSERT_EQ(send(number | kCKAVULCReleaseDataFlag, m), 0);
        // A constant string shared with the caller's CFSTR keeps its count.
        if (before > 1) {
            EXPECT_EQ(CFGetRetainCount(kept.get()), before - 1) << "the release frees the client's reference once";
        }
    }

    std::string getData(const char* keyword, OSStatus expected = 0) {
        auto m = messageOf<CKAVULCGetDataMessage>();
        // The message only borrows the pointer, so the string needs a name that lives until send()
        // has returned.
        const auto k = str(keyword);
        m.keyword = k.get();
        EXPECT_EQ(send(kCKAVULCGetDataMessage, m), expected) << keyword;
        std::string out = m.value ? textOf(m.value) : "<none>";
        if (m.value) releaseAndExpectFreedOnce(kCKAVULCGetDataMessage, m, m.value);
        return out;
    }
    // The choice is taken as any object and cast unchecked, so that a test can put a number where
    // the message expects a string.
    OSStatus setData(const char* keyword, CFTypeRef choice) {
        auto m = messageOf<CKAVULCSetDataMessage>();
        const auto k = str(keyword);
        m.keyword = k.get();
        m.value = static_cast<CFStringRef>(choice);
        return send(kCKAVULCSetDataMessage, m);
    }
    Strings changedOptions() {
        auto m = messageOf<CKAVULCGetChangedOptionsMessage>();
        EXPECT_EQ(send(kCKAVULCGetChangedOptionsMessage, m), 0);
        EXPECT_EQ(m.header.outputFlag, 1);
        Strings out = textsOf(m.changedOptions);
        // The release check demands an array that is not NULL, so even "nothing changed" must
        // arrive as an empty array.
        releaseAndExpectFreedOnce(kCKAVULCGetChangedOptionsMessage, m, m.changedOptions);
        return out;
    }
    // Translates the two client names back to the PPD's before the lookup: "QARN_PageSize" is
    // looked up as "PageSize". A keyword without a PPD option counts as 0.0, so the sorting test
    // expects it ahead of options with a positive order.
    double orderOf(const std::string& clientKeyword) {
        std::string keyword = clientKeyword;
        if (keyword == "QARN_PageSize") keyword = "PageSize";
        if (keyword == "QARN_PageRegion") keyword = "PageRegion";
        const CKAVULCPPDOption* option = dataManager_->ppdOptionManager()->ppdOptionForKeyword(str(keyword).get());
        return option ? option->order() : 0.0;
    }

    cf::Ref<CKAVULCDataManager*> dataManager_;
    // Declared after the data manager and therefore destroyed before it, as members go in reverse
    // order.
    cf::Ref<CKAVULCDataManagerSystem*> system_;
};

TEST_F(ValueHandlers, CurrentValuesComeInClientFormAndTheComputedOnesOnlyOneByOne) {
    start();
    auto all = messageOf<CKAVULCGetPrintingDataMessage>();
    ASSERT_EQ(send(kCKAVULCGetPrintingDataMessage, all), 0);
    EXPECT_EQ(all.header.outputFlag, 1);
    const auto values = entriesOf(all.printingData);
    EXPECT_EQ(values.count("PageSize"), 0u);
    ASSERT_EQ(values.count("QARN_PageSize"), 1u);
    // Only the key takes the client's form; the value is the one the engine stores under
    // "PageSize".
    EXPECT_EQ(values.at("QARN_PageSize"), value(dataManager_, "PageSize"));
    EXPECT_EQ(values.count("QARNInkSetNumCur"), 0u) << "computed on reading, not stored";
    releaseAndExpectFreedOnce(kCKAVULCGetPrintingDataMessage, all, all.printingData);

    EXPECT_EQ(getData("QARN_PageSize"), values.at("QARN_PageSize"));
    EXPECT_EQ(getData("QARNInkSetNumCur"), value(dataManager_, "QARNInkSetNumCur"));
    // Without this the comparison above would also hold if both sides merely answered "0".
    EXPECT_NE(getData("QARNInkSetNumCur"), "0");
}

// A refused request must leave the outputs as they were: no value, and the output flag at 0, so
// that the client has nothing to release.
TEST_F(ValueHandlers, OneValueFailsForNoKeywordOrAWrongKind) {
    start();
    EXPECT_EQ(getData("QARNNoSuchOption", kParamErr), "<none>");
    auto m = messageOf<CKAVULCGetDataMessage>();
    EXPECT_EQ(send(kCKAVULCGetDataMessage, m), kParamErr) << "no keyword";
    const auto number = cf::number(std::int32_t{1});
    // A number object behind a string pointer: the handler has to check the object's type before
    // using it as a string.
    m.keyword = reinterpret_cast<CFStringRef>(number.get());
    EXPECT_EQ(send(kCKAVULCGetDataMessage, m), kParamErr) << "a keyword that is no string";
    EXPECT_EQ(m.value, nullptr);
    EXPECT_EQ(m.header.outputFlag, 0);
}

TEST_F(ValueHandlers, ASelectableChoiceChangesAndTheChangesComeSortedInClientForm) {
    start();
    ASSERT_EQ(setData("QARN_PageSize", CFSTR("Letter")), 0);
    EXPECT_EQ(getData("QARN_PageSize"), "Letter");
    const Strings changed = changedOptions();
    ASSERT_FALSE(changed.empty());
    EXPECT_NE(std::find(changed.begin(), changed.end(), "QARN_PageSize"), changed.end());
    EXPECT_EQ(std::find(changed.begin(), changed.end(), "PageSize"), changed.end());
    // Compares neighbours only, which is enough for a sorted list. Equal orders are allowed, so
    // options that share an order may come either way round.
    for (std::size_t i = 1; i < changed.size(); ++i) {
        EXPECT_LE(orderOf(changed[i - 1]), orderOf(changed[i])) << changed[i - 1] << " before " << changed[i];
    }
    // Exactly the keywords whose value differs from the one before the change.
    const auto current = currentValues(dataManager_);
    // The previous data value manager holds the values from before the last change, the baseline
    // for the list of changes.
    const auto previous = values(dataManager_->previousDataValueManager()->allDatas());
    std::size_t differing = 0;
    // A keyword the earlier values lack counts as changed. The count() test must come first,
    // because at() throws for a missing key.
    for (const auto& [keyword, choice] : current) differing += !previous.count(keyword) || previous.at(keyword) != choice;
    EXPECT_EQ(changed.size(), differing);
}

// An unknown keyword or an unselectable choice is ignored with status 0, while a choice of the
// wrong type is answered with kParamErr. In each case the values stay as they were.
TEST_F(ValueHandlers, AnUnselectableChoiceOrNoOptionChangesNothing) {
    start();
    const auto before = currentValues(dataManager_);
    // The first pair is a known option with a choice it does not accept, the second a keyword that
    // no option has.
    for (const auto& [keyword, choice] :
         std::vector<std::pair<const char*, const char*>>{{"QARN_Medi", "999"}, {"QARNNoSuchOption", "1"}}) {
        EXPECT_EQ(setData(keyword, str(choice).get()), 0) << keyword;
        EXPECT_EQ(currentValues(dataManager_), before) << keyword;
        EXPECT_EQ(changedOptions(), Strings{}) << keyword;
    }
    EXPECT_EQ(setData("QARN_Medi", cf::number(std::int32_t{2}).get()), kParamErr) << "a choice that is no string";
    EXPECT_EQ(currentValues(dataManager_), before);
}

TEST_F(ValueHandlers, ManyValuesApplyTheClientInfoOnceMoreAndRefuseNonStrings) {
    start();
    auto m = messageOf<CKAVULCSetPrintingDataMessage>();
    ASSERT_EQ(send(kCKAVULCSetPrintingDataMessage, m), 0) << "no dictionary is applied as an empty one";

    const auto before = currentValues(dataManager_);
    // One acceptable entry beside a number. The page size must not be applied either, so the types
    // of all entries have to be checked before the first one is set.
    auto mixed = cf::mutableDictionary();
    CFDictionarySetValue(mixed.get(), CFSTR("QARN_PageSize"), CFSTR("Letter"));
    CFDictionarySetValue(mixed.get(), CFSTR("QARN_Medi"), cf::number(std::int32_t{2}).get());
    m.printingData = mixed.get();
    EXPECT_EQ(send(kCKAVULCSetPrintingDataMessage, m), kParamErr);
    EXPECT_EQ(currentValues(dataManager_), before) << "nothing applied";

    auto values = cf::mutableDictionary();
    CFDictionarySetValue(values.get(), CFSTR("QARN_PageSize"), CFSTR("Letter"));
    CFDictionarySetValue(values.get(), CFSTR("QARNClientInfo"), CFSTR("1"));
    m.printingData = values.get();
    // Empties the double's record, so that the stores examined below come from this message alone.
    rules.linkedStores.clear();
    ASSERT_EQ(send(kCKAVULCSetPrintingDataMessage, m), 0);
    EXPECT_EQ(value(dataManager_, "PageSize"), "Letter");
    EXPECT_EQ(value(dataManager_, "QARNClientInfo"), "1");
    const Strings clientInfoStores = rules.storedFor("QARNClientInfo");
    ASSERT_FALSE(clientInfoStores.empty());
    EXPECT_EQ(rules.linkedStores.back(), (std::pair<std::string, std::string>{"QARNClientInfo", "1"}))
        << "applied last, by itself";
    // A message that only sets values hands out no object, so the flag stays 0.
    EXPECT_EQ(m.header.outputFlag, 0);
}

TEST_F(ValueHandlers, DefaultsPutTheGlobalSettingFirst) {
    start();
    CKAVULCGlobalSetting* globalSetting = dataManager_->globalSetting();
    ASSERT_NE(globalSetting, nullptr);
    ASSERT_NE(globalSetting->globalSettingData(), nullptr);
    // Written straight into the global setting's dictionary, under the client's keyword; "High"
    // must then win over the PPD's default.
    CFDictionarySetValue(globalSetting->globalSettingData(), CFSTR("QARN_PrintQuality"), CFSTR("High"));

    auto one = messageOf<CKAVULCGetDefaultDataMessage>();
    struct Case {
        const char* keyword;
        const char* expected;
    };
    // Kept as a named string because the case table below holds its c_str() pointer for the whole
    // loop.
    const std::string pageSizeDefault = text(dataManager_->defaultValueForKeyword(CFSTR("PageSize")));
    for (const Case& c : {Case{"QARN_PrintQuality", "High"}, Case{"QARN_Medi", "1"}, Case{"QARNClientInfo", "0"},
                          Case{"QARN_PageSize", pageSizeDefault.c_str()}}) {
        // A fresh structure for each case, so that no value or output flag is left over from the
        // one before.
        one = messageOf<CKAVULCGetDefaultDataMessage>();
        const auto k = str(c.keyword);
        one.keyword = k.get();
        ASSERT_EQ(send(kCKAVULCGetDefaultDataMessage, one), 0) << c.keyword;
        EXPECT_EQ(textOf(one.value), c.expected) << c.keyword;
        EXPECT_EQ(one.header.outputFlag, 1);
        releaseAndExpectFreedOnce(kCKAVULCGetDefaultDataMessage, one, one.value);
    }
    one = messageOf<CKAVULCGetDefaultDataMessage>();
    one.keyword = CFSTR("QARNNoSuchOption");
    EXPECT_EQ(send(kCKAVULCGetDefaultDataMessage, one), kParamErr);

    auto all = messageOf<CKAVULCGetDefaultPrintingDataMessage>();
    ASSERT_EQ(send(kCKAVULCGetDefaultPrintingDataMessage, all), 0);
    const auto defaults = entriesOf(all.defaultPrintingData);
    EXPECT_EQ(defaults.at("QARN_PageSize"), pageSizeDefault);
    EXPECT_EQ(defaults.at("QARN_PrintQuality"), "High");
    EXPECT_EQ(defaults.at("QARNClientInfo"), "0");
    EXPECT_EQ(defaults.count("PageSize"), 0u);
    releaseAndExpectFreedOnce(kCKAVULCGetDefaultPrintingDataMessage, all, all.defaultPrintingData);
}

TEST_F(ValueHandlers, AnAnyValueDefaultReadsAsEmpty) {
    // The option has to be in the PPD before start() sets up the data manager.
    addToPPD("*OpenUI *QARN_FreeLen/Free Length: PickOne\n*OrderDependency: 60 AnySetup *QARN_FreeLen\n"
             "*DefaultQARN_FreeLen: @@\n*QARN_FreeLen @@/Any: \"@@\"\n*QARN_FreeLen 5/Five: \"5\"\n"
             "*CloseUI: *QARN_FreeLen\n");
    start();
    auto all = messageOf<CKAVULCGetDefaultPrintingDataMessage>();
    ASSERT_EQ(send(kCKAVULCGetDefaultPrintingDataMessage, all), 0);
    // Since at() throws for a missing key, this tells an option listed with an empty value from
    // one left out.
    EXPECT_EQ(entriesOf(all.defaultPrintingData).at("QARN_FreeLen"), "");
    releaseAndExpectFreedOnce(kCKAVULCGetDefaultPrintingDataMessage, all, all.defaultPrintingData);
}

TEST_F(ValueHandlers, TheCodeOfAChoiceTakesThePPDsOwnKeyword) {
    start();
    auto m = messageOf<CKAVULCGetDataValueCodeMessage>();
    m.keyword = CFSTR("PageSize");
    m.value = CFSTR("Letter");
    ASSERT_EQ(send(kCKAVULCGetDataValueCodeMessage, m), 0);
    // The expected text is the code from the PPD's Letter entry, whose size is in points: 612 by
    // 792 is 8.5 by 11 inches at 72 points each.
    EXPECT_EQ(textOf(m.code), "<</PageSize[612 792]/ImagingBBox null>>setpagedevice");
    EXPECT_EQ(m.header.outputFlag, 1);
    releaseAndExpectFreedOnce(kCKAVULCGetDataValueCodeMessage, m, m.code);

    struct Case {
        CFStringRef keyword;
        CFStringRef choice;
    };
    // In turn: the client's form of the keyword, a choice the option lacks, an unknown keyword and
    // no choice at all. The first shows that this message does not translate "QARN_PageSize" as
    // the value messages do.
    for (const Case& c : {Case{CFSTR("QARN_PageSize"), CFSTR("Letter")}, Case{CFSTR("PageSize"), CFSTR("Nothing")},
                          Case{CFSTR("QARNNoSuchOption"), CFSTR("1")}, Case{CFSTR("PageSize"), nullptr}}) {
        m = messageOf<CKAVULCGetDataValueCodeMessage>();
        m.keyword = c.keyword;
        m.value = c.choice;
        EXPECT_EQ(send(kCKAVULCGetDataValueCodeMessage, m), kParamErr);
        EXPECT_EQ(m.code, nullptr);
        EXPECT_EQ(m.header.outputFlag, 0);
    }
}

TEST_F(ValueHandlers, TheCutIntervalIsTheDataManagersAndZeroWithoutOne) {
    start();
    auto m = messageOf<CKAVULCGetMinimumCutIntervalMessage>();
    // A value the handler would not answer, which proves that the field was really written, above
    // all when the answer is 0.
    m.minimumCutInterval = -7;
    ASSERT_EQ(send(kCKAVULCGetMinimumCutIntervalMessage, m), 0);
    // The data manager gives the interval as text, the message as a number, so the text is parsed
    // before comparing.
    EXPECT_EQ(m.minimumCutInterval, std::stoll(text(dataManager_->cutInterval())));
    EXPECT_GE(m.minimumCutInterval, 1);
    EXPECT_EQ(m.header.outputFlag, 0);

    // A system object that never got a data manager. This message still succeeds and answers 0,
    // where the others in the next test give kParamErr.
    auto empty = cf::make<CKAVULCPDESystem>();
    ASSERT_EQ(empty->setPrinterID(CFSTR("NoSuchQueue")), 0);
    m.minimumCutInterval = -7;
    ASSERT_EQ(empty->onDataManagerMessage(kCKAVULCGetMinimumCutIntervalMessage, &m, nullptr), 0);
    EXPECT_EQ(m.minimumCutInterval, 0);
}

TEST_F(ValueHandlers, WithoutADataManagerEveryOtherValueMessageIsRefused) {
    // Built here instead of by start(), so that no data manager is ever set.
    system_ = cf::make<CKAVULCPDESystem>();
    ASSERT_EQ(system_->setPrinterID(CFSTR("NoSuchQueue")), 0);
    auto all = messageOf<CKAVULCGetPrintingDataMessage>();
    EXPECT_EQ(send(kCKAVULCGetPrintingDataMessage, all), kParamErr);
    auto defaults = messageOf<CKAVULCGetDefaultPrintingDataMessage>();
    EXPECT_EQ(send(kCKAVULCGetDefaultPrintingDataMessage, defaults), kParamErr);
    auto changed = messageOf<CKAVULCGetChangedOptionsMessage>();
    EXPECT_EQ(send(kCKAVULCGetChangedOptionsMessage, changed), kParamErr);
    auto many = messageOf<CKAVULCSetPrintingDataMessage>();
    EXPECT_EQ(send(kCKAVULCSetPrintingDataMessage, many), kParamErr);
    for (std::uint32_t number : {kCKAVULCLoadGlobalDataMessage, kCKAVULCSaveGlobalDataMessage,
                                 kCKAVULCLoadDriverPrefDataMessage}) {
        auto header = messageOf<CKAVULCMessageHeader>();
        EXPECT_EQ(send(number, header), kParamErr) << number;
    }
    EXPECT_EQ(setData("QARN_Medi", CFSTR("2")), kParamErr);
}

// ---- global settings ------------------------------------------------------

constexpr char kGlobalFile[] =
    "Library/Caches/Zanvo/Tolvane/DriverPreference/com.zanvo.tolvane.PixelJet 770.gs.plist";

class GlobalSettingMessages : public ValueHandlers {
protected:
    // For messages that consist of the header alone. The header is dropped afterwards, so a test
    // sees only the status.
    OSStatus sendHeaderOnly(std::uint32_t number) {
        auto header = messageOf<CKAVULCMessageHeader>();
        return send(number, header);
    }
    std::uint32_t permissionOf(const std::string& relative) const {
        struct stat info {};
        EXPECT_EQ(::stat(path(relative).c_str(), &info), 0) << relative;
        // Masks off the file type bits: a regular file's 0100644 becomes 0644.
        return info.st_mode & 07777;
    }
};

TEST_F(GlobalSettingMessages, BelowAppKit1138SavingThenLoadingRoundTripsAndKeepsThePermission) {
    // Set before start(), so that the data manager is built under this version. 1100 lies below
    // the 1138 limit, and global options exist.
    ScopedEnvironment appKit("CDM_APPKIT_VERSION", "1100");
    start();
    ASSERT_GT(cf::count(dataManager_->globalSetting()->globalSettingOptions()), 0);
    ASSERT_EQ(setData("QARN_PhotoEnhance", CFSTR("True")), 0);
    ASSERT_EQ(value(dataManager_, "QARN_PhotoEnhance"), "True");
    ASSERT_EQ(sendHeaderOnly(kCKAVULCSaveGlobalDataMessage), 0);
    ASSERT_TRUE(std::filesystem::exists(path(kGlobalFile)));
    ::chmod(path(kGlobalFile).c_str(), 0644);

    // Moves the value away from the saved one, so that "True" after loading can only come from the
    // file.
    ASSERT_EQ(setData("QARN_PhotoEnhance", CFSTR("False")), 0);
    ASSERT_EQ(value(dataManager_, "QARN_PhotoEnhance"), "False");
    ASSERT_EQ(sendHeaderOnly(kCKAVULCLoadGlobalDataMessage), 0);
    EXPECT_EQ(value(dataManager_, "QARN_PhotoEnhance"), "True") << "the saved choice is applied again";

    ASSERT_EQ(sendHeaderOnly(kCKAVULCSaveGlobalDataMessage), 0);
    // The mode was set by hand after the first save, so this shows that saving over an existing
    // file keeps its permission.
    EXPECT_EQ(permissionOf(kGlobalFile), 0644u);
    EXPECT_EQ(sendHeaderOnly(kCKAVULCLoadDriverPrefDataMessage), 0);
}

TEST_F(GlobalSettingMessages, FromAppKit1138NothingIsAGlobalOptionAndSavingWritesNothing) {
    ScopedEnvironment appKit("CDM_APPKIT_VERSION", "1138");
    start();
    EXPECT_EQ(cf::count(dataManager_->globalSetting()->globalSettingOptions()), 0);
    // Changes a value first, so that the missing file is not just the result of having nothing new
    // to save.
    ASSERT_EQ(setData("QARN_PhotoEnhance", CFSTR("True")), 0);
    EXPECT_EQ(sendHeaderOnly(kCKAVULCSaveGlobalDataMessage), 0);
    EXPECT_FALSE(std::filesystem::exists(path(kGlobalFile)));
    // Loading succeeds although there is no file to read.
    EXPECT_EQ(sendHeaderOnly(kCKAVULCLoadGlobalDataMessage), 0);
}

}  // namespace
}  // namespace update_test
