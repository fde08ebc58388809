// SwitchTableTest.cpp - every message number of the switch, driven from a
// table of the structure sizes x86_64 clients send: the size check, the
// output flag, the release step, and 3100/3101 answering alike. The context
// has no data manager, so a right size answers -50, never 0, except 3812,
// which answers 0 and writes 0. The release step frees exactly the fields
// the row lists, each once.
#include "tests/interface/client/LoadedLibrary.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace client {
namespace {

struct SwitchRow {
    std::uint32_t message;
    std::uint32_t size;
    // The offsets of the fields its built release step frees.
    std::vector<std::size_t> freed = {};
};

const std::vector<SwitchRow> kSwitchRows = {
    {2000, 24},  {3000, 48},  {3100, 40, {32}},  {3101, 40, {32}},  {3200, 32, {24}},  {3201, 40, {32}},  {3202, 40, {32}},
    {3203, 40},  {3204, 32},  {3300, 32, {24}},  {3301, 40, {32}},  {3302, 24},  {3303, 24},  {3304, 24},
    {3400, 32},  {3401, 40},  {3402, 32, {24}},  {3403, 48},  {3404, 40},  {3500, 40, {32}},  {3501, 40, {32}},
    {3502, 48, {40}},  {3503, 40, {32}},  {3504, 48, {40}},  {3505, 48},  {3506, 40},  {3600, 64, {48, 56}},
    {3601, 40, {32}},  {3602, 40},
    {3603, 40},  {3700, 48},  {3701, 48},  {3800, 112}, {3801, 112}, {3802, 120}, {3803, 48},  {3804, 128},
    {3805, 80},  {3806, 40},  {3807, 112}, {3808, 112}, {3809, 120}, {3810, 136}, {3811, 40},  {3812, 32},
    {3900, 40},  {4000, 40},  {4001, 48},  {5000, 48, {40}},  {6000, 40},  {6001, 48, {40}},  {7000, 40},
    {7001, 32},  {8000, 40},
};

// The one message that answers without a data manager: 0, and 0 written.
constexpr std::uint32_t kCutIntervalMessage = 3812;
constexpr std::size_t kCutIntervalOffset = 24;

std::vector<std::uint32_t> wrongSizes(std::uint32_t size) {
    return {0, size - 1, size + 1, size - 8, size + 8, 16, std::numeric_limits<std::uint32_t>::max()};
}

class SwitchTableTest : public LoadedLibrary, public ::testing::WithParamInterface<SwitchRow> {
protected:
    void SetUp() override { context_ = converterContext(printer_.get()); }
    void TearDown() override { stop(context_); }

    // A structure of the row's number on the live context, its fields
    // filled with references whose counts show whether anything was freed.
    Message structure(std::uint32_t size) {
        Message m(size);
        m.setHandle(context_.handle());
        m.setFlag(0xAB);
        for (std::size_t offset = kHeaderSize; offset + 8 <= m.bytes.size(); offset += 8) {
            m.setPointerAt(offset, bait_.get());
        }
        return m;
    }

    cf::Ref<CFStringRef> printer_ = cf::string("PX770_queue");
    cf::Ref<CFStringRef> bait_ = cf::string("bait");
    Message context_{0};
};

TEST_P(SwitchTableTest, WrongSizeIsRefusedWithTheFlagCleared) {
    const SwitchRow row = GetParam();
    for (std::uint32_t size : wrongSizes(row.size)) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        Message m = structure(size);
        EXPECT_EQ(send(row.message, m), kParamErr);
        EXPECT_EQ(m.flag(), 0);
        EXPECT_EQ(m.handle(), context_.handle()) << "the context stays, a stop included";
    }
}

TEST_P(SwitchTableTest, ReleaseWithWrongSizeFreesNothing) {
    const SwitchRow row = GetParam();
    for (std::uint32_t size : wrongSizes(row.size)) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        Message m = structure(size);
        const Message before = m;
        const CFIndex count = CFGetRetainCount(bait_.get());
        EXPECT_EQ(send(row.message | kReleaseFlag, m), kParamErr);
        EXPECT_EQ(CFGetRetainCount(bait_.get()), count);
        EXPECT_EQ(m.bytes, before.bytes);
    }
}

TEST_P(SwitchTableTest, RightSizeRunsTheHandlerAfterClearingTheFlag) {
    const SwitchRow row = GetParam();
    Message m = structure(row.size);
    if (row.message == 2000) {
        EXPECT_EQ(send(row.message, m), 0);
        EXPECT_EQ(m.handle(), nullptr);
        context_.setHandle(nullptr);
        return;
    }
    if (row.message == kCutIntervalMessage) {
        EXPECT_EQ(send(row.message, m), 0);
        EXPECT_EQ(m.pointerAt(kCutIntervalOffset), nullptr) << "the interval 0";
    } else {
        EXPECT_EQ(send(row.message, m), kParamErr) << "no operation answers success without a data manager";
    }
    EXPECT_EQ(m.flag(), 0);
}

// Every field after the header holds a reference of its own, one owned by
// the "client" and one by the test: a freed field loses exactly one, every
// other field none; the field values and the flag stay as they were.
TEST_P(SwitchTableTest, ReleaseFreesTheFreedFieldsOnceAndLeavesTheRest) {
    const SwitchRow row = GetParam();
    Message release = structure(row.size);
    std::vector<cf::Ref<CFStringRef>> objects;
    for (std::size_t offset = kHeaderSize; offset + 8 <= row.size; offset += 8) {
        objects.push_back(cf::string("field " + std::to_string(offset)));
        release.setPointerAt(offset, CFRetain(objects.back().get()));
    }
    const Message before = release;
    ASSERT_EQ(send(row.message | kReleaseFlag, release), 0);
    EXPECT_EQ(release.bytes, before.bytes) << "the fields keep their values and the flag stays";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::size_t offset = kHeaderSize + 8 * i;
        const bool freed = std::find(row.freed.begin(), row.freed.end(), offset) != row.freed.end();
        EXPECT_EQ(CFGetRetainCount(objects[i].get()), freed ? 1 : 2) << "field at " << offset;
        if (!freed) CFRelease(objects[i].get());
    }
}

// A NULL freed field is skipped.
TEST_P(SwitchTableTest, ReleaseSkipsNullFields) {
    const SwitchRow row = GetParam();
    Message release(row.size);
    release.setHandle(context_.handle());
    EXPECT_EQ(send(row.message | kReleaseFlag, release), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryMessage, SwitchTableTest, ::testing::ValuesIn(kSwitchRows),
                         [](const ::testing::TestParamInfo<SwitchRow>& info) {
                             return "Message" + std::to_string(info.param.message);
                         });

TEST_F(LoadedLibrary, AvailableOptionMessagesBehaveAlike) {
    cf::Ref<CFStringRef> printer = cf::string("PX770_queue");
    Message context = converterContext(printer.get());
    for (std::uint32_t size : {0u, 32u, 39u, 40u, 41u, 48u}) {
        for (std::uint32_t flag : {0u, kReleaseFlag}) {
            Message first(size);
            first.setHandle(context.handle());
            first.setFlag(0xAB);
            Message second = first;
            EXPECT_EQ(send(3100 | flag, first), send(3101 | flag, second)) << "size " << size;
            EXPECT_EQ(first.bytes, second.bytes);
        }
    }
    stop(context);
}

}  // namespace
}  // namespace client
