// FrameTest.cpp - what every operation handler shares: the operation's
// pre-step and boundary, the kind checks of its inputs, storing outputs,
// the release of freed fields, and the two option-order comparators.
#include "handlers/CKAVULCOptionOrderComparators.hpp"
#include "interface/CKAVULCConverterSystem.hpp"
#include "interface/CKAVULCDataManagerMessageHandler.hpp"

#include "engine/DataManagerTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A message of two inputs (a string and a dictionary) and two freed outputs.
struct FrameMessage {
    // Must stay the first member: the handler is given the address of the message, and the
    // comparator tests below pass a bare header in the same place.
    CKAVULCMessageHeader header;
    CFTypeRef keyword;
    CFTypeRef settings;
    // Once stored, an output holds a reference that belongs to the client until the release
    // operation frees it.
    CFTypeRef first;
    CFTypeRef second;
};

// Runs a test's work inside the frame, as a handler's onOperation does.
class FrameHandler : public CKAVULCDataManagerMessageHandler {
public:
    using Work = std::function<void(FrameHandler&, FrameMessage&)>;
    // Only the address of the message is passed on, so the message has to outlive the handler.
    FrameHandler(CKAVULCDataManagerSystem* system, FrameMessage& m, Work work)
        : CKAVULCDataManagerMessageHandler(system, &m, nullptr), work_(std::move(work)) {}
    // The size that header.structureSize must match exactly; a smaller or larger one is refused
    // before the work runs.
    std::uint32_t dataStructureSize() const override { return sizeof(FrameMessage); }
    OSStatus onOperation() override {
        // The message is fetched inside the lambda, so it is read as a FrameMessage only after the
        // size has been accepted. A status raised by the work comes back as the return value of
        // runOperation.
        return runOperation([&] { work_(*this, message<FrameMessage>()); });
    }
    OSStatus onReleaseDataOperation() override {
        return releaseOutputs(message<FrameMessage>().first, message<FrameMessage>().second);
    }

    using CKAVULCDataManagerMessageHandler::inputDictionary;
    using CKAVULCDataManagerMessageHandler::inputKeyword;
    using CKAVULCDataManagerMessageHandler::inputString;
    using CKAVULCDataManagerMessageHandler::inputStringDictionary;
    using CKAVULCDataManagerMessageHandler::requiredDataManager;
    using CKAVULCDataManagerMessageHandler::setOutputFlag;
    using CKAVULCDataManagerMessageHandler::storeOutput;

private:
    Work work_;
};

class Frame : public ::testing::Test {
protected:
    // Gives each test a valid size to start from; the rest of the message is zero from its
    // initializer.
    Frame() { message_.header.structureSize = sizeof message_; }
    // A new handler for each call, so only message_ and system_ carry anything from a run to its
    // release.
    OSStatus run(FrameHandler::Work work) { return FrameHandler(system_.get(), message_, std::move(work)).onOperation(); }
    // The empty work is never called, since the release operation looks only at the two output
    // fields.
    OSStatus release() { return FrameHandler(system_.get(), message_, {}).onReleaseDataOperation(); }

    cf::Ref<CKAVULCDataManagerSystem*> system_ = cf::make<CKAVULCConverterSystem>();
    FrameMessage message_{};
};

TEST_F(Frame, AWrongSizeClearsTheFlagAndRunsNoWork) {
    // One byte too few, one too many, and none at all: the size has to be equal, not merely large
    // enough.
    for (std::uint32_t size : {std::uint32_t{sizeof(FrameMessage) - 1}, std::uint32_t{sizeof(FrameMessage) + 1}, 0u}) {
        message_.header.structureSize = size;
        // Set beforehand, so that the 0 expected below shows that the frame clears the flag even
        // when it refuses the message.
        message_.header.outputFlag = 1;
        bool ran = false;
        EXPECT_EQ(run([&](FrameHandler&, FrameMessage&) { ran = true; }), kParamErr) << size;
        EXPECT_FALSE(ran);
        EXPECT_EQ(message_.header.outputFlag, 0);
        EXPECT_EQ(message_.first, nullptr);
    }
}

TEST_F(Frame, AFailingStepKeepsTheOutputsStoredBeforeItAndTheFlagZero) {
    const OSStatus status = run([](FrameHandler& h, FrameMessage& m) {
        h.storeOutput(m.first, CFSTR("stored"));
        // Leaves the work at once, after the first output is stored. Nothing is rolled back, so
        // the client still has to release a message whose operation failed, as the test does at
        // its end.
        raiseStatus(-9589);
    });
    EXPECT_EQ(status, -9589) << "a called service's status is returned unchanged";
    EXPECT_EQ(message_.header.outputFlag, 0);
    ASSERT_TRUE(cf::is<CFStringRef>(message_.first));
    EXPECT_TRUE(cf::equal(static_cast<CFStringRef>(message_.first), "stored"));
    EXPECT_EQ(release(), 0);
}

TEST_F(Frame, AnUncopyableResultLeavesItsFieldAsItWas) {
    message_.first = kCFNull;  // what the client left there
    const OSStatus status = run([](FrameHandler& h, FrameMessage& m) {
        h.storeOutput(m.first, kCFNull);
        // Not reached, because storeOutput raises on a value it cannot copy; that is why the flag
        // is still 0. No release follows, as the field holds no reference made by the handler.
        h.setOutputFlag();
    });
    EXPECT_EQ(status, kParamErr);
    EXPECT_EQ(message_.first, kCFNull);
    EXPECT_EQ(message_.header.outputFlag, 0);
}

TEST_F(Frame, WithoutADataManagerTheRequiredOneIsMinus50) {
    // With a printer name that has no queue, no data manager can be found. The tests that never
    // ask for one run without it.
    system_->setPrinterID(CFSTR("NoSuchQueue"));
    EXPECT_EQ(run([](FrameHandler& h, FrameMessage&) { h.requiredDataManager(); }), kParamErr);
}

// Inputs of the wrong kind end the operation before any work.
struct InputCase {
    const char* label;
    // A function and not a finished object, so each test makes its own value while it runs and
    // drops it at the end.
    std::function<cf::Ref<CFTypeRef>()> value;
    std::function<void(FrameHandler&, CFTypeRef)> read;
    bool accepted;
};

cf::Ref<CFTypeRef> dictionaryOf(CFTypeRef key, CFTypeRef value) {
    auto d = cf::mutableDictionary();
    // The dictionary has to retain both parts: the number used as a key in one case is a temporary
    // that is gone soon after the call.
    CFDictionarySetValue(d.get(), key, value);
    return d;
}

const std::vector<InputCase>& inputCases() {
    // Built on the first call, so the list is ready whenever the test registration asks for it.
    // For string dictionaries a wrong key and a wrong value each have a case, as either alone must
    // refuse the input.
    static const std::vector<InputCase> cases = {
        {"StringFieldWithAString", [] { return cf::Ref<CFTypeRef>(cf::string("QARN_Medi")); },
         [](FrameHandler& h, CFTypeRef f) { h.inputString(f); }, true},
        {"StringFieldWithANumber", [] { return cf::Ref<CFTypeRef>(cf::number(std::int32_t{1})); },
         [](FrameHandler& h, CFTypeRef f) { h.inputString(f); }, false},
        {"KeywordFieldWithADictionary", [] { return dictionaryOf(CFSTR("a"), CFSTR("b")); },
         [](FrameHandler& h, CFTypeRef f) { h.inputKeyword(f); }, false},
        {"DictionaryFieldWithAnArray", [] { return cf::Ref<CFTypeRef>(cf::mutableArray()); },
         [](FrameHandler& h, CFTypeRef f) { h.inputDictionary(f); }, false},
        {"DictionaryFieldWithAString", [] { return cf::Ref<CFTypeRef>(cf::string("x")); },
         [](FrameHandler& h, CFTypeRef f) { h.inputDictionary(f); }, false},
        {"StringDictionaryWithABooleanValue", [] { return dictionaryOf(CFSTR("QARN_Medi"), kCFBooleanTrue); },
         [](FrameHandler& h, CFTypeRef f) { h.inputStringDictionary(f); }, false},
        {"StringDictionaryWithANumberKey",
         [] { return dictionaryOf(cf::number(std::int32_t{3}).get(), CFSTR("1")); },
         [](FrameHandler& h, CFTypeRef f) { h.inputStringDictionary(f); }, false},
        {"StringDictionaryOfStrings", [] { return dictionaryOf(CFSTR("QARN_Medi"), CFSTR("2")); },
         [](FrameHandler& h, CFTypeRef f) { h.inputStringDictionary(f); }, true},
    };
    return cases;
}

class FrameInput : public Frame, public ::testing::WithParamInterface<InputCase> {};

TEST_P(FrameInput, OnlyTheExpectedKindIsRead) {
    const cf::Ref<CFTypeRef> value = GetParam().value();
    // Stays false when the read raises, which shows that a refused input also stops the steps
    // after it.
    bool workedOn = false;
    const OSStatus status = run([&](FrameHandler& h, FrameMessage& m) {
        GetParam().read(h, value.get());
        workedOn = true;
        h.storeOutput(m.first, CFSTR("done"));
    });
    EXPECT_EQ(status, GetParam().accepted ? kNoErr : kParamErr);
    EXPECT_EQ(workedOn, GetParam().accepted);
    // Succeeds in both cases: an accepted input left a stored string to free, a refused one a null
    // field to skip.
    EXPECT_EQ(release(), 0);
}

// The labels become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Kinds, FrameInput, ::testing::ValuesIn(inputCases()),
                         [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.label); });

TEST_F(Frame, NullInputsReadAsNoneAndKeywordsReachTheEngineInInternalForm) {
    ASSERT_EQ(run([](FrameHandler& h, FrameMessage&) {
                  EXPECT_EQ(h.inputString(nullptr), nullptr);
                  EXPECT_FALSE(h.inputDictionary(nullptr));
                  EXPECT_FALSE(h.inputStringDictionary(nullptr));
                  EXPECT_FALSE(h.inputKeyword(nullptr));
                  // The prefix is dropped for "PageSize" and "PageRegion", while "QARN_Medi" keeps
                  // it, so the conversion is no plain cutting of "QARN_".
                  EXPECT_TRUE(cf::equal(h.inputKeyword(CFSTR("QARN_PageSize")).get(), "PageSize"));
                  EXPECT_TRUE(cf::equal(h.inputKeyword(CFSTR("QARN_PageRegion")).get(), "PageRegion"));
                  EXPECT_TRUE(cf::equal(h.inputKeyword(CFSTR("QARN_Medi")).get(), "QARN_Medi"));
              }),
              0);
}

TEST_F(Frame, ADictionaryInputIsACopy) {
    auto client = cf::mutableDictionary();
    CFDictionarySetValue(client.get(), CFSTR("QARN_Medi"), CFSTR("2"));
    ASSERT_EQ(run([&](FrameHandler& h, FrameMessage&) {
                  const cf::Ref<CFDictionaryRef> read = h.inputStringDictionary(client.get());
                  // Changes the client's dictionary after the read. A handler that had only kept a
                  // reference would now count 2 entries.
                  CFDictionarySetValue(client.get(), CFSTR("QARN_Size"), CFSTR("1"));
                  EXPECT_EQ(cf::count(read.get()), 1);
              }),
              0);
}

TEST_F(Frame, ReleaseFreesEachFieldOnceSkipsNullAndKeepsTheFieldValues) {
    const cf::Ref<CFStringRef> held = cf::string("client's own");
    // The release uses up this extra reference while held keeps its own, so the string is still
    // alive for the checks that follow.
    message_.first = CFRetain(held.get());  // the reference the release frees
    message_.second = nullptr;
    const CFIndex before = CFGetRetainCount(held.get());

    // A size 8 bytes too large has to be refused before any field is touched, or the retain count
    // would already drop here.
    message_.header.structureSize = sizeof message_ + 8;
    EXPECT_EQ(release(), kParamErr);
    EXPECT_EQ(CFGetRetainCount(held.get()), before) << "a wrong size frees nothing";

    message_.header.structureSize = sizeof message_;
    message_.header.outputFlag = 1;
    EXPECT_EQ(release(), 0);
    EXPECT_EQ(CFGetRetainCount(held.get()), before - 1);
    // The pointer stays in the field although its reference is gone, so releasing the same message
    // again would free it once too often.
    EXPECT_EQ(message_.first, static_cast<CFTypeRef>(held.get()));
    EXPECT_EQ(message_.second, nullptr);
    EXPECT_EQ(message_.header.outputFlag, 1) << "a release leaves the flag alone";
}

// ---- the comparators ------------------------------------------------------

class OptionOrder : public dm_test::SampleTree {
protected:
    cf::Ref<CFMutableArrayRef> sorted(CFComparatorFunction comparator, CKAVULCDataManagerMessageHandler* handler) {
        // The starting order is 20, none, 10, which is neither of the two expected results, so a
        // comparator that does nothing is noticed.
        auto keywords = cf::mutableArray();
        // "QARN_PSrc" has the order 20, "PageSize" 10, the third no option.
        for (const char* k : {"QARN_PSrc", "QARNNoSuchOption", "PageSize"}) {
            CFArrayAppendValue(keywords.get(), cf::string(k).get());
        }
        // The handler goes along as the context, through which the comparators reach the data
        // manager. The range has to match the three keywords above.
        CFArraySortValues(keywords.get(), CFRangeMake(0, 3), comparator, handler);
        return keywords;
    }
    static std::vector<std::string> texts(CFArrayRef a) {
        std::vector<std::string> out;
        for (CFTypeRef item : cf::items(a)) out.push_back(cf::utf8(static_cast<CFStringRef>(item)));
        return out;
    }
};

TEST_F(OptionOrder, SortsByTheOrderOfTheMergedOptionsBothWays) {
    // The face and the services are declared before the data manager, so they are destroyed after
    // it.
    dm_test::TestSystem face(3);
    dm_test::TestServices services;
    OSStatus status = -1;
    auto dataManager = setUp(face, services, status);
    ASSERT_EQ(status, 0);
    auto system = cf::make<CKAVULCConverterSystem>();
    ASSERT_EQ(system->setDataManager(dataManager.get()), 0);
    // A bare header is enough, because no operation is run on this handler and its size is not
    // checked.
    CKAVULCMessageHeader header{};
    CKAVULCDataManagerMessageHandler handler(system.get(), &header, nullptr);

    using V = std::vector<std::string>;
    // A keyword without an option sorts before order 10 going up and after it going down, so the
    // reverse order is an exact mirror.
    EXPECT_EQ(texts(sorted(&SortItemsByPPDOptionOrder, &handler).get()), (V{"QARNNoSuchOption", "PageSize", "QARN_PSrc"}));
    EXPECT_EQ(texts(sorted(&SortItemsByPPDOptionReverseOrder, &handler).get()),
              (V{"QARN_PSrc", "PageSize", "QARNNoSuchOption"}));
}

TEST_F(OptionOrder, WithoutADataManagerEveryPairIsEqual) {
    auto system = cf::make<CKAVULCConverterSystem>();
    system->setPrinterID(CFSTR("NoSuchQueue"));
    CKAVULCMessageHeader header{};
    CKAVULCDataManagerMessageHandler handler(system.get(), &header, nullptr);
    // Each pair is compared in both directions, so a comparator that always put its first argument
    // ahead would fail. The missing data manager shows only as equality, since a comparator has no
    // status to return.
    for (CFComparatorFunction comparator : {&SortItemsByPPDOptionOrder, &SortItemsByPPDOptionReverseOrder}) {
        EXPECT_EQ(comparator(CFSTR("QARN_PSrc"), CFSTR("PageSize"), &handler), kCFCompareEqualTo);
        EXPECT_EQ(comparator(CFSTR("PageSize"), CFSTR("QARN_PSrc"), &handler), kCFCompareEqualTo);
    }
}

}  // namespace
