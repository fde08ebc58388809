// MessageHandlerTest.cpp - the handler base: size check and output flag,
// the copies handed to clients and their release, and the keyword
// forwarding.
#include "resources/CKAVULCBoolean.hpp"
#include "interface/CKAVULCConverterSystem.hpp"
#include "interface/CKAVULCDataManagerMessageHandler.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// The header as raw bytes: the size word at offset 0, the output flag at offset 16 and 24 bytes in
// all. These are written out as numbers so that a change of the layout makes the tests fail
// instead of moving along with them.
constexpr std::uint32_t kHeaderSize = 24;
constexpr std::size_t kFlagOffset = 16;

// A message of plain bytes whose size word can claim anything. The buffer stays 64 bytes whatever
// the word says, and it is aligned to 8 because the handler reads it as a header that contains a
// pointer.
struct Structure {
    alignas(8) std::array<std::uint8_t, 64> bytes{};
    explicit Structure(std::uint32_t size) { std::memcpy(bytes.data(), &size, sizeof size); }
    std::uint8_t flag() const { return bytes[kFlagOffset]; }
};

// A handler with two object outputs, as the operation handlers have them.
class TwoOutputHandler : public CKAVULCDataManagerMessageHandler {
public:
    // The header comes first, so the message's address is also the header's. The size word must
    // equal the size of this whole structure, 40 bytes with 8-byte pointers (24 + 8 + 8).
    struct Message {
        CKAVULCMessageHeader header;
        CFTypeRef first;
        CFTypeRef second;
    };
    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;
    // The base class checks the size word against this answer, so the calls to the base steps
    // below test for the larger message and not for the bare header.
    std::uint32_t dataStructureSize() const override { return sizeof(Message); }
    // The base step runs first because it clears the flag and refuses a wrong size before either
    // output field is written. The flag is set last, so it stays 0 if a copy fails. statusBoundary
    // turns an error raised on the way into the returned status.
    OSStatus onOperation() override {
        return statusBoundary([&] {
            raiseIfError(CKAVULCDataManagerMessageHandler::onOperation());
            // The source string is a temporary that goes at the end of the statement, so the
            // message depends on the reference that createCFObject makes for it.
            raiseIfError(createCFObject(&message<Message>().first, cf::string("first").get()));
            raiseIfError(createCFObject(&message<Message>().second, cf::number(std::int32_t{2}).get()));
            setOutputFlag();
        });
    }
    // The size check comes before the fields are read, as a message of another size need not have
    // them. The pointers stay in the message after the release, so a second release of the same
    // message would free them twice.
    OSStatus onReleaseDataOperation() override {
        return statusBoundary([&] {
            raiseIfError(CKAVULCDataManagerMessageHandler::onReleaseDataOperation());
            releaseCFObject(message<Message>().first);
            releaseCFObject(message<Message>().second);
        });
    }
};

class MessageHandlerTest : public ::testing::Test {
protected:
    cf::Ref<CKAVULCDataManagerSystem*> system_ = cf::make<CKAVULCConverterSystem>();
};

TEST_F(MessageHandlerTest, HandlerHoldsItsSystemObjectForItsLife) {
    Structure s(kHeaderSize);
    // Counts are compared with this starting value, so the test does not depend on how many
    // references exist already.
    const CFIndex before = CFGetRetainCount(system_.cf());
    {
        CKAVULCDataManagerMessageHandler handler(system_.get(), s.bytes.data(), nullptr);
        EXPECT_EQ(handler.system(), system_.get());
        EXPECT_EQ(CFGetRetainCount(system_.cf()), before + 1);
    }
    EXPECT_EQ(CFGetRetainCount(system_.cf()), before);
}

TEST_F(MessageHandlerTest, SizeWordMustEqualTheExpectedSizeExactly) {
    // 23 and 25 are the neighbours of the right size 24, 16 and 32 lie 8 bytes to either side, and
    // 0 and the maximum are the ends of the range. A larger size is refused just like a smaller
    // one, so the check is not a minimum.
    for (std::uint32_t size : {0u, 16u, 23u, 25u, 32u, std::numeric_limits<std::uint32_t>::max()}) {
        Structure s(size);
        s.bytes[kFlagOffset] = 1;
        CKAVULCDataManagerMessageHandler handler(system_.get(), s.bytes.data(), nullptr);
        EXPECT_EQ(handler.onOperation(), kParamErr) << size;
        EXPECT_EQ(s.flag(), 0) << "cleared whether or not the size is right";
        // Set again because the operation has just cleared it. Otherwise an untouched flag and a
        // cleared one would look alike.
        s.bytes[kFlagOffset] = 1;
        EXPECT_EQ(handler.onReleaseDataOperation(), kParamErr) << size;
        EXPECT_EQ(s.flag(), 1) << "a release leaves the flag alone";
    }
    Structure right(kHeaderSize);
    right.bytes[kFlagOffset] = 1;
    CKAVULCDataManagerMessageHandler handler(system_.get(), right.bytes.data(), nullptr);
    EXPECT_EQ(handler.dataStructureSize(), kHeaderSize);
    EXPECT_EQ(handler.onOperation(), 0);
    // The base operation clears the flag and never sets it on success; that is left to a derived
    // handler once its outputs are stored, as TwoOutputHandler does.
    EXPECT_EQ(right.flag(), 0);
    EXPECT_EQ(handler.onReleaseDataOperation(), 0);
}

TEST_F(MessageHandlerTest, ReleaseFreesEachOutputOnceAndOnlyWithTheRightSize) {
    TwoOutputHandler::Message m{};
    m.header.structureSize = sizeof m;
    TwoOutputHandler handler(system_.get(), &m, nullptr);
    ASSERT_EQ(handler.onOperation(), 0);
    EXPECT_EQ(m.header.outputFlag, 1);
    ASSERT_NE(m.first, nullptr);
    ASSERT_NE(m.second, nullptr);
    // The client's copies belong to it alone; an extra reference here lets
    // the test watch the count after the release step.
    CFRetain(m.first);
    CFRetain(m.second);
    EXPECT_EQ(CFGetRetainCount(m.first), 2);

    // With the size 8 too large the release must stop before it reaches the fields, so both counts
    // stay at 2.
    m.header.structureSize = sizeof m + 8;
    EXPECT_EQ(handler.onReleaseDataOperation(), kParamErr);
    EXPECT_EQ(CFGetRetainCount(m.first), 2);
    EXPECT_EQ(CFGetRetainCount(m.second), 2);

    m.header.structureSize = sizeof m;
    EXPECT_EQ(handler.onReleaseDataOperation(), 0);
    // The release took away the message's reference and left the test's. A count still at 2 would
    // mean a leak in the client.
    EXPECT_EQ(CFGetRetainCount(m.first), 1);
    EXPECT_EQ(CFGetRetainCount(m.second), 1);
    CFRelease(m.first);
    CFRelease(m.second);
}

// The zeroed message stands for an operation that stored nothing. The client may still send the
// release, and null fields count as success.
TEST_F(MessageHandlerTest, ReleaseSkipsNullOutputs) {
    TwoOutputHandler::Message m{};
    m.header.structureSize = sizeof m;
    TwoOutputHandler handler(system_.get(), &m, nullptr);
    EXPECT_EQ(handler.onReleaseDataOperation(), 0);
    EXPECT_EQ(handler.releaseCFObject(nullptr), 0);
}

// Calls createCFObject directly on a handler with a valid header, without running an operation.
class CreateCFObjectTest : public MessageHandlerTest {
protected:
    // The copy of `object`, checked to be stored with status 0.
    cf::Ref<CFTypeRef> copyOf(CFTypeRef object) {
        // Starts as a non-null object, so that a null result proves the field was written and not
        // merely left alone.
        CFTypeRef out = kCFNull;
        EXPECT_EQ(handler_.createCFObject(&out, object), 0);
        // The stored copy already carries a reference for the client. Adopting takes that one over
        // without a further retain, which is what lets the number test expect a count of 1.
        return cf::adopt(out);
    }

    Structure structure_{kHeaderSize};
    CKAVULCDataManagerMessageHandler handler_{system_.get(), structure_.bytes.data(), nullptr};
};

TEST_F(CreateCFObjectTest, NilStoresNull) { EXPECT_EQ(copyOf(nullptr).get(), nullptr); }

// Each source is changed after it was copied, so a copy that shared storage with its source would
// show the change. Distinct addresses alone would not prove this.
TEST_F(CreateCFObjectTest, MutableContainersAndStringsBecomeIndependentCopies) {
    const cf::Ref<CFMutableStringRef> string = cf::mutableString(u"Plain");
    const cf::Ref<CFTypeRef> stringCopy = copyOf(string.get());
    CFStringAppendCString(string.get(), "Paper", kCFStringEncodingUTF8);
    ASSERT_TRUE(cf::is<CFStringRef>(stringCopy.get()));
    EXPECT_EQ(cf::utf8(static_cast<CFStringRef>(stringCopy.get())), "Plain");

    const cf::Ref<CFMutableDictionaryRef> dictionary = cf::mutableDictionary();
    CFDictionarySetValue(dictionary.get(), CFSTR("QARN_MdTp"), CFSTR("1"));
    const cf::Ref<CFTypeRef> dictionaryCopy = copyOf(dictionary.get());
    CFDictionarySetValue(dictionary.get(), CFSTR("QARN_Size"), CFSTR("2"));
    ASSERT_TRUE(cf::is<CFDictionaryRef>(dictionaryCopy.get()));
    EXPECT_NE(dictionaryCopy.get(), static_cast<CFTypeRef>(dictionary.get()));
    EXPECT_EQ(CFDictionaryGetCount(static_cast<CFDictionaryRef>(dictionaryCopy.get())), 1);

    const cf::Ref<CFMutableArrayRef> array = cf::mutableArray();
    CFArrayAppendValue(array.get(), string.get());
    const cf::Ref<CFTypeRef> arrayCopy = copyOf(array.get());
    CFArrayAppendValue(array.get(), CFSTR("more"));
    ASSERT_TRUE(cf::is<CFArrayRef>(arrayCopy.get()));
    ASSERT_EQ(CFArrayGetCount(static_cast<CFArrayRef>(arrayCopy.get())), 1);
    // The copy is shallow: its element is the same mutable string, which by now reads "PlainPaper"
    // in both arrays.
    EXPECT_EQ(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(arrayCopy.get()), 0), string.cf())
        << "the elements are shared, not copied";
}

TEST_F(CreateCFObjectTest, DataAndDatesAreCopied) {
    const std::uint8_t bytes[] = {1, 2, 3};
    const cf::Ref<CFMutableDataRef> data = cf::adopt(CFDataCreateMutable(nullptr, 0));
    CFDataAppendBytes(data.get(), bytes, 3);
    const cf::Ref<CFTypeRef> dataCopy = copyOf(data.get());
    // The source grows to 6 bytes while the copy has to stay at 3.
    CFDataAppendBytes(data.get(), bytes, 3);
    ASSERT_TRUE(cf::is<CFDataRef>(dataCopy.get()));
    EXPECT_EQ(CFDataGetLength(static_cast<CFDataRef>(dataCopy.get())), 3);

    const cf::Ref<CFDateRef> date = cf::adopt(CFDateCreate(nullptr, 123456.75));
    const cf::Ref<CFTypeRef> dateCopy = copyOf(date.get());
    ASSERT_TRUE(cf::is<CFDateRef>(dateCopy.get()));
    // A date cannot be changed, so only the address can show that a new object was made. Its value
    // may be compared exactly, since 123456.75 has an exact binary form.
    EXPECT_NE(dateCopy.get(), date.cf());
    EXPECT_EQ(CFDateGetAbsoluteTime(static_cast<CFDateRef>(dateCopy.get())), 123456.75);
}

// The results are compared by address, so an equal boxed object would not do. The value 7 shows
// that a non-zero input other than 1 also ends as the true constant.
TEST_F(CreateCFObjectTest, BoxedBooleansBecomeTheConstants) {
    EXPECT_EQ(copyOf(CKAVULCBoolean::booleanWithBool(0).cf()).get(), static_cast<CFTypeRef>(kCFBooleanFalse));
    EXPECT_EQ(copyOf(CKAVULCBoolean::booleanWithBool(1).cf()).get(), static_cast<CFTypeRef>(kCFBooleanTrue));
    EXPECT_EQ(copyOf(CKAVULCBoolean::booleanWithBool(7).cf()).get(), static_cast<CFTypeRef>(kCFBooleanTrue));
    // The release step may free the constants like any other output.
    EXPECT_EQ(handler_.releaseCFObject(kCFBooleanTrue), 0);
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
}

// The smallest value of each integer type would be damaged by a narrower type or a lost sign, and
// 0.1f and -1/3 have no exact binary form, so a detour through another precision or through text
// could show.
TEST_F(CreateCFObjectTest, NumbersKeepTheirTypeAndValue) {
    const std::int8_t s8 = -128;
    const std::int16_t s16 = -32768;
    const std::int32_t s32 = std::numeric_limits<std::int32_t>::min();
    const std::int64_t s64 = std::numeric_limits<std::int64_t>::min();
    const float f32 = 0.1f;
    const double f64 = -1.0 / 3.0;
    struct Case {
        CFNumberType type;
        const void* value;
        std::size_t size;
    };
    for (const Case& c : {Case{kCFNumberSInt8Type, &s8, 1}, Case{kCFNumberSInt16Type, &s16, 2},
                          Case{kCFNumberSInt32Type, &s32, 4}, Case{kCFNumberSInt64Type, &s64, 8},
                          Case{kCFNumberFloat32Type, &f32, 4}, Case{kCFNumberFloat64Type, &f64, 8}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        const cf::Ref<CFNumberRef> number = cf::adopt(CFNumberCreate(nullptr, c.type, c.value));
        const cf::Ref<CFTypeRef> copy = copyOf(number.get());
        ASSERT_TRUE(cf::is<CFNumberRef>(copy.get()));
        const CFNumberRef copied = static_cast<CFNumberRef>(copy.get());
        EXPECT_NE(copy.get(), number.cf()) << "a new number";
        EXPECT_EQ(CFNumberGetType(copied), c.type);
        std::uint8_t value[8] = {};
        ASSERT_TRUE(CFNumberGetValue(copied, c.type, value));
        // Compares the bytes of the type's own width, so a float has to come back bit for bit and
        // not just nearly equal.
        EXPECT_EQ(std::memcmp(value, c.value, c.size), 0);
        EXPECT_EQ(CFGetRetainCount(copied), 1) << "the client holds the only reference";
    }
}

// A null pointer is accepted as no object, but the kCFNull object is refused, as are a set and the
// context itself. The field keeps its old content on refusal, so a client must go by the status
// and not by the field.
TEST_F(CreateCFObjectTest, OtherKindsAreRefusedAndTheFieldIsLeftAlone) {
    const cf::Ref<CFSetRef> set = cf::adopt(CFSetCreate(nullptr, nullptr, 0, &kCFTypeSetCallBacks));
    for (CFTypeRef object : {static_cast<CFTypeRef>(set.get()), static_cast<CFTypeRef>(kCFNull), system_.cf()}) {
        CFTypeRef out = CFSTR("untouched");
        EXPECT_EQ(handler_.createCFObject(&out, object), kParamErr);
        EXPECT_EQ(out, static_cast<CFTypeRef>(CFSTR("untouched")));
    }
}

TEST_F(MessageHandlerTest, ContainsItemUsesElementEquality) {
    const cf::Ref<CFMutableArrayRef> array = cf::mutableArray();
    CFArrayAppendValue(array.get(), CFSTR("QARN_MdTp"));
    // A newly made string is looked up, so the match has to come from its characters and not from
    // its address. A null array below simply contains nothing.
    EXPECT_TRUE(CKAVULCDataManagerMessageHandler::isContainsItem(cf::string("QARN_MdTp").get(), array.get()));
    EXPECT_FALSE(CKAVULCDataManagerMessageHandler::isContainsItem(CFSTR("QARN_Size"), array.get()));
    EXPECT_FALSE(CKAVULCDataManagerMessageHandler::isContainsItem(CFSTR("QARN_MdTp"), nullptr));
}

// Export adds the QARN_ prefix only where it is missing, so an already exported keyword is not
// prefixed twice, and the opposite direction takes it off again.
TEST_F(MessageHandlerTest, KeywordOperationsForwardToTheConverter) {
    EXPECT_EQ(cf::utf8(CKAVULCDataManagerMessageHandler::exportDataKeyword(CFSTR("PageSize")).get()), "QARN_PageSize");
    EXPECT_EQ(cf::utf8(CKAVULCDataManagerMessageHandler::exportDataKeyword(CFSTR("QARN_Size")).get()), "QARN_Size");
    EXPECT_EQ(cf::utf8(CKAVULCDataManagerMessageHandler::dataManagerKeyword(CFSTR("QARN_PageRegion")).get()),
              "PageRegion");
    // An empty list gives an empty array and not null, so callers can tell it from a failure.
    const cf::Ref<CFArrayRef> empty = CKAVULCDataManagerMessageHandler::exportDataKeywrods(cf::mutableArray().get());
    ASSERT_TRUE(empty);
    EXPECT_EQ(CFArrayGetCount(empty.get()), 0);
}

}  // namespace
