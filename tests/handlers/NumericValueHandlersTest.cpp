// NumericValueHandlersTest.cpp - the numeric value messages on the sample
// model: a number read and set in the client's unit (3203, 3404), the
// size-percent bounds (3505) and the bounds of a free-input option (3506),
// for print dialog and opener clients under metric and inches locales.
#include "handlers/CKAVULCGetDoubleValueRange.hpp"
#include "handlers/CKAVULGetDoubleValueByMeasurementUnit.hpp"
#include "handlers/CKAVULGetDoubleValueRangeByMeasurementUnit.hpp"
#include "handlers/CKAVULSetDoubleValueByMeasurementUnit.hpp"
#include "handlers/HandlerTestSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"

#include <limits>
#include <memory>

namespace handler_test {
namespace {

using Strings = std::vector<std::string>;

// The sample's free-input length in centimetres, bounded "8.9 111.8".
constexpr char kLength[] = "QARN_BnrLen";

// Each helper builds a fresh message, runs its handler and checks the output flag, so a test
// states just the status and the value. Keywords come in as CFTypeRef and are cast, which lets a
// test pass an object that is no string.
class NumericValues : public HandlerContext {
protected:
    // A data manager of a client kind, set up with the locale's unit.
    CKAVULCDataManager* start(bool metric, std::int32_t kind = kCKAVULCClientInfoPDE, bool withPaperModel = false) {
        // The unit and the client kind go in before makeDataManager, since the manager is to be
        // set up under both.
        unit_ = std::make_unique<testsupport::ScopedEnvironment>("CDM_METRIC", metric ? "1" : "0");
        system_->setClientInfo(kind);
        return makeDataManager(withPaperModel);
    }
    OSStatus getNumber(CFTypeRef keyword, double& value) {
        auto m = messageOf<CKAVULGetDoubleValueByMeasurementUnitMessage>();
        m.keyword = static_cast<CFStringRef>(keyword);
        // No test expects -1, so a handler that reports success without writing the number cannot
        // pass for one that read 0.0.
        m.value = -1;
        const OSStatus status = run<CKAVULGetDoubleValueByMeasurementUnit>(m);
        EXPECT_EQ(m.header.outputFlag, 0);
        value = m.value;
        return status;
    }
    OSStatus setNumber(CFTypeRef keyword, double value) {
        auto m = messageOf<CKAVULSetDoubleValueByMeasurementUnitMessage>();
        m.keyword = static_cast<CFStringRef>(keyword);
        m.value = value;
        const OSStatus status = run<CKAVULSetDoubleValueByMeasurementUnit>(m);
        EXPECT_EQ(m.header.outputFlag, 0);
        return status;
    }
    // 3506's pieces; the array is released through the handler.
    OSStatus bounds(CFTypeRef keyword, Strings& out) {
        auto m = messageOf<CKAVULGetDoubleValueRangeByMeasurementUnitMessage>();
        m.keyword = static_cast<CFStringRef>(keyword);
        const OSStatus status = run<CKAVULGetDoubleValueRangeByMeasurementUnit>(m);
        // An array handed out raises the flag to 1. The plain numbers of 3203 and 3404 leave it at
        // 0 whatever the status.
        EXPECT_EQ(m.header.outputFlag, status == kNoErr ? 1 : 0);
        if (status != kNoErr) {
            EXPECT_EQ(m.bounds, nullptr);
        }
        // The texts are copied out before the release, so the pieces outlive the array. A refused
        // message leaves the list empty, as the refused rows of FreeInputBounds expect.
        out = texts(m.bounds);
        if (m.bounds) {
            // The extra reference keeps the array alive past the release so that its count can
            // still be read. A count of 1 is this reference alone; 2 would mean that the client's
            // was never given up.
            const cf::Ref<CFArrayRef> kept = cf::retain(m.bounds);
            EXPECT_EQ(release<CKAVULGetDoubleValueRangeByMeasurementUnit>(m), kNoErr);
            EXPECT_EQ(CFGetRetainCount(kept.get()), 1) << "the release frees the client's copy once";
        }
        return status;
    }
    // Reads past the handlers, straight from the data manager, so the text seen is the stored one
    // with no unit conversion on the way.
    std::string stored(const char* keyword) {
        return text(system_->dataManager()->dataValueForKeyword(str(keyword).get()).get());
    }

    // A local in start() would end before the test runs its first handler.
    std::unique_ptr<testsupport::ScopedEnvironment> unit_;
};

struct UnitCase {
    const char* label;
    bool metric;
    std::int32_t kind;
    double readOf25point4;    // 3203 on the stored "25.4"
    const char* storedOf10;   // what 3404 with 10.0 stores
    Strings lengthBounds;     // 3506 on "8.9 111.8"
};

class Units : public NumericValues, public ::testing::WithParamInterface<UnitCase> {};

// Takes one option through reading, setting and bounds under the same unit and client kind, so the
// three messages are shown to agree on who converts.
TEST_P(Units, OnlyAnInchesClientThatIsNoOpenerConverts) {
    const UnitCase& c = GetParam();
    CKAVULCDataManager* dm = start(c.metric, c.kind);
    ASSERT_TRUE(dm);
    // Stored directly and therefore in centimetres: an inches print dialog reads 25.4 / 2.54 = 10,
    // the other clients read 25.4 as it stands.
    ASSERT_EQ(dm->setDataValue(CFSTR("25.4"), str(kLength).get()), kNoErr);
    double value = 0;
    ASSERT_EQ(getNumber(str(kLength).get(), value), kNoErr);
    EXPECT_DOUBLE_EQ(value, c.readOf25point4);

    // The way back: 10 inches become 10 * 2.54 = 25.4 and are stored with six decimals as
    // "25.400000". Without conversion the same number is stored as "10.000000".
    ASSERT_EQ(setNumber(str(kLength).get(), 10.0), kNoErr);
    EXPECT_EQ(stored(kLength), c.storedOf10);

    Strings pieces;
    // Converted bounds are rounded to whole inches: 8.9 / 2.54 is about 3.504 and gives 4, 111.8 /
    // 2.54 is about 44.02 and gives 44. Unconverted bounds keep their original text, "8.9" and not
    // "8.900000".
    ASSERT_EQ(bounds(str(kLength).get(), pieces), kNoErr);
    EXPECT_EQ(pieces, c.lengthBounds);
}

// The four rows are both units crossed with both client kinds. Just the first differs from the
// rest, so neither the locale nor the kind is enough alone to cause a conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, Units,
    ::testing::Values(UnitCase{"InchesPrintDialog", false, kCKAVULCClientInfoPDE, 10.0, "25.400000",
                               {"4.000000", "44.000000"}},
                      UnitCase{"InchesOpener", false, kCKAVULCClientInfoOpener, 25.4, "10.000000", {"8.9", "111.8"}},
                      UnitCase{"CentimetersPrintDialog", true, kCKAVULCClientInfoPDE, 25.4, "10.000000",
                               {"8.9", "111.8"}},
                      UnitCase{"CentimetersOpener", true, kCKAVULCClientInfoOpener, 25.4, "10.000000",
                               {"8.9", "111.8"}}),
    [](const ::testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.label); });

// Runs in centimetres, so the number parsed from the text reaches the client without a factor.
// Leading spaces and trailing text are tolerated; text without a number, a non-finite word and an
// overflowing exponent all give 0 with a success status.
TEST_F(NumericValues, AValueReadsAsTheNumberItBeginsWith) {
    CKAVULCDataManager* dm = start(true);
    ASSERT_TRUE(dm);
    const struct {
        const char* stored;
        double value;
    } cases[] = {{"abc", 0.0}, {"  12.5cm", 12.5}, {"nan", 0.0}, {"inf", 0.0}, {"1e999", 0.0}, {"", 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(dm->setDataValue(str(c.stored).get(), str(kLength).get()), kNoErr);
        double value = -1;
        ASSERT_EQ(getNumber(str(kLength).get(), value), kNoErr);
        EXPECT_EQ(value, c.value);
    }
}

// The first two calls come before start() and so meet no data manager; the later ones have a
// manager and fail on the keyword itself.
TEST_F(NumericValues, ReadingAndSettingNeedADataManagerAndAKeyword) {
    double value = 0;
    EXPECT_EQ(getNumber(str(kLength).get(), value), kParamErr);
    EXPECT_EQ(setNumber(str(kLength).get(), 1.0), kParamErr);
    ASSERT_TRUE(start(true));
    // A CFNumber in the keyword's place shows that the handlers check the object's type before
    // using it as a string.
    const auto number = cf::number(std::int32_t{3});
    EXPECT_EQ(getNumber(CFSTR("QARN_NoSuchOption"), value), kParamErr);
    EXPECT_EQ(getNumber(nullptr, value), kParamErr);
    EXPECT_EQ(getNumber(number.get(), value), kParamErr);
    EXPECT_EQ(setNumber(number.get(), 1.0), kParamErr);
}

// "%f" would store "inf" or "nan", which a free-input option takes.
TEST_F(NumericValues, ANumberThatIsNotFiniteIsRefusedBeforeAnythingIsSet) {
    ASSERT_TRUE(start(false));
    // Leaves a known value behind, 2 * 2.54 = 5.08, against which each refused call is then
    // compared.
    ASSERT_EQ(setNumber(str(kLength).get(), 2.0), kNoErr);
    // The largest double is finite as passed in, but times 2.54 it overflows to infinity. Its
    // refusal therefore depends on the inches client and on checking the converted number, not
    // just the argument.
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(setNumber(str(kLength).get(), bad), kParamErr);
        EXPECT_EQ(stored(kLength), "5.080000");
    }
}

TEST_F(NumericValues, TheSizePercentBoundsAreThePaperModelsForEveryClient) {
    for (std::int32_t kind : {kCKAVULCClientInfoPDE, kCKAVULCClientInfoOpener}) {
        SCOPED_TRACE(kind);
        // The bounds come from the paper model, so the manager is made with one. Inches are chosen
        // because a print dialog would convert here if this message followed the unit at all.
        CKAVULCDataManager* dm = start(false, kind, true);
        ASSERT_TRUE(dm && dm->paperSizeDataManager());
        // Without expansion both bounds are the percentage itself.
        ASSERT_EQ(dm->setDataValue(CFSTR("150"), CFSTR("QARN_ESizePer")), kNoErr);
        double minimum = 0, maximum = 0;
        // The model is asked directly for the expected pair. The later check against 150 keeps the
        // test from passing on two equal but wrong answers.
        ASSERT_EQ(dm->paperSizeDataManager()->sizePercentDoubleValueRangeMinValue(&minimum, &maximum), kNoErr);
        auto m = messageOf<CKAVULCGetDoubleValueRangeMessage>();
        m.keyword = CFSTR("QARN_ESizePer");
        ASSERT_EQ(run<CKAVULCGetDoubleValueRange>(m), kNoErr);
        EXPECT_EQ(m.minimum, minimum);
        EXPECT_EQ(m.maximum, maximum);
        EXPECT_EQ(m.minimum, 150.0);
        EXPECT_EQ(m.header.outputFlag, 0);
    }
}

TEST_F(NumericValues, TheSizePercentBoundsAnswerOnlyTheirKeywordAsWritten) {
    auto m = messageOf<CKAVULCGetDoubleValueRangeMessage>();
    m.keyword = CFSTR("QARN_ESizePer");
    EXPECT_EQ(run<CKAVULCGetDoubleValueRange>(m), kParamErr) << "no data manager";
    ASSERT_TRUE(start(true, kCKAVULCClientInfoPDE, true));
    const auto number = cf::number(std::int32_t{3});
    // Another option, no keyword, the name without its prefix and an object that is no string:
    // none of them is mapped to the one keyword this message answers.
    for (CFTypeRef keyword : {static_cast<CFTypeRef>(CFSTR("QARN_PageSize")), CFTypeRef{nullptr},
                              static_cast<CFTypeRef>(CFSTR("ESizePer")), static_cast<CFTypeRef>(number.get())}) {
        m = messageOf<CKAVULCGetDoubleValueRangeMessage>();
        m.keyword = static_cast<CFStringRef>(keyword);
        m.minimum = m.maximum = -1;
        EXPECT_EQ(run<CKAVULCGetDoubleValueRange>(m), kParamErr);
        // A refused message leaves the client's field as it was.
        EXPECT_EQ(m.minimum, -1);
    }
}

struct BoundsCase {
    const char* label;
    const char* pluginValue;  // "QARN_Test_MinMax", or none
    bool metric;
    OSStatus status;
    Strings pieces;
};

class FreeInputBounds : public NumericValues, public ::testing::WithParamInterface<BoundsCase> {};

// Both units share this test: in centimetres the pieces come back as split, in inches the first
// two are converted and rounded as well.
TEST_P(FreeInputBounds, SplitAtEachSpaceAndRoundTheFirstTwoToWholeInches) {
    const BoundsCase& c = GetParam();
    // The plug-in is extended before start(), so the entry is in place when the data manager is
    // made. A null value adds no entry at all, which is the refused "NoValue" case.
    if (c.pluginValue) appendToPlugin(std::string("*QARN_Test_MinMax: \"") + c.pluginValue + "\"");
    ASSERT_TRUE(start(c.metric));
    Strings pieces;
    EXPECT_EQ(bounds(CFSTR("QARN_Test"), pieces), c.status);
    EXPECT_EQ(pieces, c.pieces);
}

// Inches need two pieces to convert, so "5" alone is refused there but returned in centimetres.
// With "8.9  111.8" the double space makes an empty second piece: it becomes 0.000000, and 111.8,
// now third, stays unconverted.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeInputBounds,
    ::testing::Values(BoundsCase{"NoValue", nullptr, true, kParamErr, {}},
                      BoundsCase{"OnePieceInCentimeters", "5", true, kNoErr, {"5"}},
                      BoundsCase{"OnePieceInInches", "5", false, kParamErr, {}},
                      BoundsCase{"FurtherPiecesStay", "2.54 7.62 x", false, kNoErr, {"1.000000", "3.000000", "x"}},
                      BoundsCase{"EmptyPieceKept", "8.9  111.8", true, kNoErr, {"8.9", "", "111.8"}},
                      BoundsCase{"EmptyPieceReadsZero", "8.9  111.8", false, kNoErr,
                                 {"4.000000", "0.000000", "111.8"}},
                      BoundsCase{"TextThatIsNoNumber", "nan inf", false, kNoErr, {"0.000000", "0.000000"}}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.label); });

// The lookup key is the given keyword plus a suffix, with no prefix added. "QARN_PageSize"
// therefore finds the appended entry, while "PageSize" finds nothing.
TEST_F(NumericValues, TheBoundsKeywordIsUsedAsWritten) {
    appendToPlugin("*QARN_PageSize_MinMax: \"1 2\"");
    Strings pieces;
    EXPECT_EQ(bounds(CFSTR("QARN_PageSize"), pieces), kParamErr) << "no data manager, no plug-in";
    ASSERT_TRUE(start(true));
    ASSERT_EQ(bounds(CFSTR("QARN_PageSize"), pieces), kNoErr);
    EXPECT_EQ(pieces, (Strings{"1", "2"}));
    EXPECT_EQ(bounds(CFSTR("PageSize"), pieces), kParamErr);
    EXPECT_EQ(bounds(nullptr, pieces), kParamErr);
    // The conversion works on the text alone: "QARN_x" gets its suffix although no such option has
    // been set up here.
    EXPECT_EQ(text(CKAVULGetDoubleValueRangeByMeasurementUnit::convertKeywordForDoubleValueRange(CFSTR("QARN_x")).get()),
              "QARN_x_MinMax");
}

}  // namespace
}  // namespace handler_test
