// NumbersAndPaperTablesClientTest.cpp - a print dialog host and a job opener
// on the sample queue under an inches locale: numeric values and their
// bounds in each client's unit (3203, 3404, 3505, 3506), the OS paper name
// maps (3806), the printing paper source (3900) and the original paper
// source table (7000, 7001), each output freed through the release half.
#include "tests/interface/client/LoadedLibrary.hpp"

#include <CoreFoundation/CFRef.hpp>

namespace client {
namespace {

using Strings = std::vector<std::string>;

// The sample's free-input length in centimetres, bounded "8.9 111.8".
constexpr char kLength[] = "QARN_BnrLen";

// Runs every test with CDM_METRIC set to "0", which makes the print dialog's unit the inch. The
// static helpers wrap one message each and check its output flag, leaving the status or result to
// the test.
class NumbersAndPaperTables : public PrintDialogClient {
protected:
    void SetUp() override {
        PrintDialogClient::SetUp();
        if (IsSkipped()) return;
        // Set before any context exists, since the tests start their contexts in their own bodies.
        inches_ = std::make_unique<ScopedVariable>("CDM_METRIC", "0");
    }
    void TearDown() override {
        // The base stops the contexts first, so they live their whole life under the inches
        // setting; the old value comes back afterwards. After a skipped SetUp the pointer is null
        // and the reset does nothing.
        PrintDialogClient::TearDown();
        inches_.reset();
    }

    static std::int32_t getNumber(const void* context, const char* keyword, double& value) {
        auto m = messageFor<CKAVULGetDoubleValueByMeasurementUnitMessage>(context);
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        m.keyword = k.get();
        const std::int32_t status = send(kCKAVULGetDoubleValueByMeasurementUnitMessage, m);
        // The result is a double inside the structure, with no object to free, so the flag stays 0
        // and the release half below is given no outputs.
        EXPECT_EQ(m.header.outputFlag, 0);
        releaseOnce(kCKAVULGetDoubleValueByMeasurementUnitMessage, m, {});
        // Reading after the release is fine because the release half leaves the fields as they
        // were. The value is copied on failure too, so check the status first.
        value = m.value;
        return status;
    }
    static std::int32_t setNumber(const void* context, const char* keyword, double value) {
        auto m = messageFor<CKAVULSetDoubleValueByMeasurementUnitMessage>(context);
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        m.keyword = k.get();
        m.value = value;
        const std::int32_t status = send(kCKAVULSetDoubleValueByMeasurementUnitMessage, m);
        EXPECT_EQ(m.header.outputFlag, 0);
        return status;
    }
    static Strings bounds(const void* context, const char* keyword) {
        auto m = messageFor<CKAVULGetDoubleValueRangeByMeasurementUnitMessage>(context);
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        m.keyword = k.get();
        EXPECT_EQ(send(kCKAVULGetDoubleValueRangeByMeasurementUnitMessage, m), 0);
        EXPECT_EQ(m.header.outputFlag, 1);
        // Copied into strings before the release, after which the array may be gone. The order is
        // lower bound, then upper.
        const Strings out = strings(m.bounds);
        releaseOnce(kCKAVULGetDoubleValueRangeByMeasurementUnitMessage, m, {m.bounds});
        return out;
    }
    // Unlike the length bounds, these come back as two doubles in the structure, so the flag stays
    // 0 and nothing has to be released.
    static std::int32_t percentBounds(const void* context, double& minimum, double& maximum) {
        auto m = messageFor<CKAVULCGetDoubleValueRangeMessage>(context);
        m.keyword = CFSTR("QARN_ESizePer");
        const std::int32_t status = send(kCKAVULCGetDoubleValueRangeMessage, m);
        EXPECT_EQ(m.header.outputFlag, 0);
        minimum = m.minimum;
        maximum = m.maximum;
        return status;
    }

    std::unique_ptr<ScopedVariable> inches_;
};

struct ClientCase {
    // Becomes the suffix of the test name, so it may hold only letters, digits and underscores.
    const char* label;
    bool opener;
    // The text stored after setting the number 10. The store is in centimetres: 10 inches times
    // 2.54 gives "25.400000" for the print dialog, while the opener's 10 is kept as "10.000000".
    const char* storedOf10;
    // The number read back when the stored text is "25.4": 25.4 / 2.54 = 10 inches, or 25.4
    // unconverted.
    double readOf25point4;
    // The opener gets the PPD's own text. In inches 8.9 and 111.8 are about 3.50 and 44.02, and
    // the print dialog receives the whole numbers 4 and 44.
    Strings lengthBounds;
};

class NumbersByClient : public NumbersAndPaperTables, public ::testing::WithParamInterface<ClientCase> {};

TEST_P(NumbersByClient, LengthsAreInchesForAPrintDialogAndCentimetresForAnOpener) {
    const ClientCase& c = GetParam();
    const void* context = c.opener ? openerContext() : printDialogContext();
    ASSERT_NE(context, nullptr);
    // Each direction is checked against the raw stored text: a number is set and read as text,
    // then text is set and read as a number. A plain round trip would hide a wrong factor that
    // cancels itself out.
    ASSERT_EQ(setNumber(context, kLength, 10.0), 0);
    EXPECT_EQ(valueOf(context, kLength), c.storedOf10);
    ASSERT_EQ(setData(context, kLength, "25.4"), 0);
    double value = 0;
    ASSERT_EQ(getNumber(context, kLength, value), 0);
    // Allows a few units in the last place, since dividing by 2.54 need not give exactly 10. The
    // percentages below are compared exactly because no arithmetic touches them.
    EXPECT_DOUBLE_EQ(value, c.readOf25point4);
    EXPECT_EQ(bounds(context, kLength), c.lengthBounds);

    // Percentages are never converted: without expansion both bounds are
    // the percentage itself.
    ASSERT_EQ(setData(context, "QARN_ESizePer", "150"), 0);
    double minimum = 0, maximum = 0;
    ASSERT_EQ(percentBounds(context, minimum, maximum), 0);
    EXPECT_EQ(minimum, 150.0);
    EXPECT_EQ(maximum, 150.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumbersByClient,
                         ::testing::Values(ClientCase{"PrintDialog", false, "25.400000", 10.0, {"4.000000", "44.000000"}},
                                           ClientCase{"Opener", true, "10.000000", 25.4, {"8.9", "111.8"}}),
                         [](const ::testing::TestParamInfo<ClientCase>& info) { return std::string(info.param.label); });

TEST_F(NumbersAndPaperTables, ANumberThatIsNotFiniteSetsNothing) {
    const void* context = printDialogContext();
    // One inch is stored as "2.540000". Both refused calls must leave that text in place, which
    // the last line checks.
    ASSERT_EQ(setNumber(context, kLength, 1.0), 0);
    EXPECT_EQ(setNumber(context, kLength, std::numeric_limits<double>::quiet_NaN()), kParamErr);
    EXPECT_EQ(setNumber(context, kLength, std::numeric_limits<double>::infinity()), kParamErr);
    EXPECT_EQ(valueOf(context, kLength), "2.540000");
}

TEST_F(NumbersAndPaperTables, EachOSPaperNameMapIsHandedOut) {
    for (const void* context : {printDialogContext(), openerContext()}) {
        std::map<std::string, std::string> maps[3];
        for (std::int64_t kind = 0; kind < 3; ++kind) {
            auto m = messageFor<CKAVULCGetOSPaperNameInfoMessage>(context);
            m.mapKind = kind;
            ASSERT_EQ(send(kCKAVULCGetOSPaperNameInfoMessage, m), 0) << kind;
            EXPECT_EQ(m.header.outputFlag, 1);
            maps[kind] = strings(m.map);
            releaseOnce(kCKAVULCGetOSPaperNameInfoMessage, m, {m.map});
        }
        // Without this, empty maps would pass the checks below with nothing compared.
        ASSERT_FALSE(maps[0].empty());
        // The reverse map turns each driver paper name back into an OS name
        // that the first map sends to it.
        for (const auto& [driverName, osName] : maps[1]) EXPECT_EQ(maps[0][osName], driverName);
        // The lookup above inserts an empty entry for an OS name the first map lacks, so such a
        // name would upset this count as well.
        EXPECT_EQ(maps[2].size(), maps[0].size());
        auto m = messageFor<CKAVULCGetOSPaperNameInfoMessage>(context);
        // The first kind past the valid 0 to 2.
        m.mapKind = 3;
        EXPECT_EQ(send(kCKAVULCGetOSPaperNameInfoMessage, m), kParamErr);
        EXPECT_EQ(m.map, nullptr);
        EXPECT_EQ(m.header.outputFlag, 0);
    }
}

TEST_F(NumbersAndPaperTables, BorderlessSettingsPrintFromTheBorderlessRearTray) {
    for (const void* context : {printDialogContext(), openerContext()}) {
        const auto printingSource = [&](CFDictionaryRef settings) {
            auto m = messageFor<CKAVULCGetPrintingPaperSourceDataMessage>(context);
            m.settings = settings;
            EXPECT_EQ(send(kCKAVULCGetPrintingPaperSourceDataMessage, m), 0);
            // The flag is 1 even when the source is NULL, as in the last call below, so a set flag
            // does not promise a value.
            EXPECT_EQ(m.header.outputFlag, 1);
            const std::string out = m.paperSource ? cf::utf8(m.paperSource) : "<none>";
            releaseOnce(kCKAVULCGetPrintingPaperSourceDataMessage, m, {m.paperSource});
            return out;
        };
        // With no settings the context's own current values are used.
        EXPECT_EQ(printingSource(nullptr), valueOf(context, "QARN_PSrc")) << "bordered by default";
        auto settings = cf::mutableDictionary();
        CFDictionarySetValue(settings.get(), CFSTR("QARN_PSrc"), CFSTR("1"));
        CFDictionarySetValue(settings.get(), CFSTR("QARN_Bdls"), CFSTR("1"));
        // The borderless setting turns source "1" into "21".
        EXPECT_EQ(printingSource(settings.get()), "21");
        CFDictionaryRemoveValue(settings.get(), CFSTR("QARN_PSrc"));
        // Settings that lack a source are not filled in from the context, unlike passing no
        // settings at all.
        EXPECT_EQ(printingSource(settings.get()), "<none>");
    }
}

TEST_F(NumbersAndPaperTables, TheOriginalPaperSourceTableAndItsMatchingEntry) {
    for (const void* context : {printDialogContext(), openerContext()}) {
        auto all = messageFor<CKAVULCGetOriginalPaperSourceMessage>(context);
        ASSERT_EQ(send(kCKAVULCGetOriginalPaperSourceMessage, all), 0);
        // The flag stays 0 although an array is handed out and has to be released, so for this
        // table and its matching entry it cannot tell the caller whether there is something to
        // free.
        EXPECT_EQ(all.header.outputFlag, 0);
        EXPECT_EQ(cf::count(all.entries), 5);
        releaseOnce(kCKAVULCGetOriginalPaperSourceMessage, all, {all.entries});

        const auto originalFeed = [&](std::initializer_list<std::pair<CFStringRef, std::int32_t>> criteria) {
            auto dictionary = cf::mutableDictionary();
            // Each number is a temporary that ends with this statement, so the dictionary has to
            // hold a reference of its own.
            for (const auto& [key, value] : criteria) CFDictionarySetValue(dictionary.get(), key, cf::number(value).get());
            auto m = messageFor<CKAVULCGetOriginalPaperSourceDataMessage>(context);
            m.criteria = dictionary.get();
            EXPECT_EQ(send(kCKAVULCGetOriginalPaperSourceDataMessage, m), 0);
            EXPECT_EQ(m.header.outputFlag, 0);
            // Not a feed source the table is expected to give, so a number that was not read shows
            // up as -100.
            std::int32_t feed = -100;
            CFNumberGetValue(cf::get<CFNumberRef>(m.entry, "QARN_OrgnFdSo"), kCFNumberSInt32Type, &feed);
            releaseOnce(kCKAVULCGetOriginalPaperSourceDataMessage, m, {m.entry});
            return feed;
        };
        // The roll's any-feed entry comes first; naming feed source 4 skips it.
        EXPECT_EQ(originalFeed({{CFSTR("QARN_PSrc"), 48}}), 4);
        EXPECT_EQ(originalFeed({{CFSTR("QARN_PSrc"), 48}, {CFSTR("QARN_FdSo"), 4}}), 5);
        EXPECT_EQ(originalFeed({{CFSTR("QARN_PSrc"), 1}, {CFSTR("QARN_FdSo"), 2}}), 2);
    }
}

// One byte more or less than the message's structure is refused before any
// work, on a live context too.
TEST_F(NumbersAndPaperTables, AStructureOneByteOffIsRefusedWithTheFlagCleared) {
    const void* context = printDialogContext();
    // Sizes are the 24-byte header plus 8 bytes a field: 24 + 8 = 32 for the table with its single
    // output, 24 + 3 * 8 = 48 for a keyword with two bounds.
    const std::pair<std::uint32_t, std::uint32_t> messages[] = {
        {3203, 40}, {3404, 40}, {3505, 48}, {3506, 40}, {3806, 40}, {3900, 40}, {7000, 40}, {7001, 32}};
    for (const auto& [number, size] : messages) {
        for (std::uint32_t wrong : {size - 1, size + 1}) {
            SCOPED_TRACE(testing::Message() << number << " with " << wrong << " bytes");
            Message m(wrong);
            m.setHandle(context);
            // Neither 0 nor 1, so the check shows that the library wrote a 0 even while refusing
            // the size.
            m.setFlag(0xAB);
            EXPECT_EQ(send(number, m), kParamErr);
            EXPECT_EQ(m.flag(), 0);
        }
    }
}

}  // namespace
}  // namespace client
