// ValueUtilitiesTest.cpp - decimal strings, the boxed boolean and the
// scratch block.
#include "resources/CKAVULCBoolean.hpp"
#include "resources/CKAVULCMemoryAllocate.hpp"
#include "resources/UNSString.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Checks three small value helpers at their edges: integers turned into decimal strings, a boxed
// boolean with its own Core Foundation type, and a scratch block that owns its memory. The string
// cases use the limits of each integer type, where a wrong sign or width shows. The scratch cases
// run through the block's life from empty to allocated, replaced and freed.
TEST(UNSStringTest, DecimalDigitsAtTheExtremes) {
    using Limits32 = std::numeric_limits<std::int32_t>;
    using Limits64 = std::numeric_limits<std::int64_t>;
    EXPECT_EQ(cf::utf8(UNSString::stringWithSInt32(-1).get()), "-1");
    EXPECT_EQ(cf::utf8(UNSString::stringWithSInt32(0).get()), "0");
    EXPECT_EQ(cf::utf8(UNSString::stringWithSInt32(16).get()), "16");
    EXPECT_EQ(cf::utf8(UNSString::stringWithSInt32(Limits32::min()).get()), "-2147483648");
    EXPECT_EQ(cf::utf8(UNSString::stringWithSInt32(Limits32::max()).get()), "2147483647");
    EXPECT_EQ(cf::utf8(UNSString::stringWithUInt32(std::numeric_limits<std::uint32_t>::max()).get()), "4294967295");
    EXPECT_EQ(cf::utf8(UNSString::stringWithUInt64(10000).get()), "10000");
    EXPECT_EQ(cf::utf8(UNSString::stringWithUInt64(std::numeric_limits<std::uint64_t>::max()).get()),
              "18446744073709551615");
    EXPECT_EQ(cf::utf8(UNSString::stringWithSInt64(Limits64::min()).get()), "-9223372036854775808");
    EXPECT_EQ(cf::utf8(UNSString::stringWithSInt64(Limits64::max()).get()), "9223372036854775807");
    EXPECT_EQ(cf::utf8(UNSString::stringWithSInt64(-1).get()), "-1");
}

TEST(CKAVULCBooleanTest, KeepsItsByteAndHasItsOwnKind) {
    const cf::Ref<CKAVULCBoolean*> no = CKAVULCBoolean::booleanWithBool(0);
    const cf::Ref<CKAVULCBoolean*> yes = CKAVULCBoolean::booleanWithBool(1);
    // A value other than 0 and 1 shows whether the byte is turned into a plain truth value on the
    // way; it must come back as 2.
    const cf::Ref<CKAVULCBoolean*> odd = CKAVULCBoolean::booleanWithBool(2);
    EXPECT_EQ(no->boolValue(), 0);
    EXPECT_EQ(yes->boolValue(), 1);
    EXPECT_EQ(odd->boolValue(), 2) << "the byte is stored unchanged";
    EXPECT_EQ(CFGetTypeID(yes.cf()), CKAVULCBoolean::typeID());
    EXPECT_NE(CKAVULCBoolean::typeID(), CFBooleanGetTypeID());
    // The checked cast goes by type ID, so a system boolean is refused with null although it too
    // holds a truth value.
    EXPECT_EQ(cf::as<CKAVULCBoolean*>(kCFBooleanTrue), nullptr);
}

TEST(CKAVULCMemoryAllocateTest, SecondAllocationReplacesTheFirst) {
    CKAVULCMemoryAllocate scratch;
    EXPECT_EQ(scratch.buffer(), nullptr);
    EXPECT_EQ(scratch.size(), 0u);
    EXPECT_EQ(scratch.freeMemory(), 0) << "freeing an empty object changes nothing";

    ASSERT_EQ(scratch.allocateMemory(8), 0);
    ASSERT_NE(scratch.buffer(), nullptr);
    EXPECT_EQ(scratch.size(), 8u);
    // Writes the last of the 8 bytes, so a block shorter than its reported size is caught under
    // the sanitizers.
    static_cast<std::uint8_t*>(scratch.buffer())[7] = 0x5A;

    // Under the sanitizers a leaked or doubly freed first block shows here.
    ASSERT_EQ(scratch.allocateMemory(64), 0);
    // The new size stands alone: 64, not 8 + 64.
    EXPECT_EQ(scratch.size(), 64u);
    static_cast<std::uint8_t*>(scratch.buffer())[63] = 0x5A;

    // Freeing returns the object to the empty state it began in, with a null buffer and size 0, so
    // its destructor finds nothing left to free.
    EXPECT_EQ(scratch.freeMemory(), 0);
    EXPECT_EQ(scratch.buffer(), nullptr);
    EXPECT_EQ(scratch.size(), 0u);
}

TEST(CKAVULCMemoryAllocateTest, InitWithSizeHoldsABlockOfThatSize) {
    const auto scratch = CKAVULCMemoryAllocate::initWithSize(16);
    // Checked first, because the size and buffer are read through this pointer.
    ASSERT_NE(scratch, nullptr);
    EXPECT_EQ(scratch->size(), 16u);
    EXPECT_NE(scratch->buffer(), nullptr);
}

}  // namespace
