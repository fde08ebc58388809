// OutputPaperSizeTest.cpp - message 3808 on the sample with the product's
// paper model: the output paper at 100 % while the page is not expanded,
// and the zoom of each expansion purpose, worked out from papers the tests
// set on the paper model directly.
#include "handlers/CKAVULCGetOutputPaperSizeInfo.hpp"
#include "handlers/HandlerTestSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"

#include <cmath>
#include <optional>

namespace handler_test {
namespace {

// Every field holds this before a run, so a field the handler leaves alone shows.
constexpr double kUntouchedZoom = -7.0;
const PMRect kUntouchedRect{1, 2, 3, 4};

class OutputPaperSize : public HandlerContext {
protected:
    CKAVULCDataManager* setUp(bool withPaperModel = true) {
        dm_ = makeDataManager(withPaperModel);
        return dm_;
    }
    void set(const char* keyword, const char* choice) { setValue(keyword, choice); }
    CKAVULCPaperSizeDataManager& paper() { return *dm_->paperSizeDataManager(); }
    // The current paper, and an output paper whose page is its whole sheet.
    void setPapers(const PMRect& currentPaper, const PMRect& currentPage, const PMRect& outputPaper) {
        ASSERT_EQ(paper().paperSize()->setPaperRect(currentPaper, currentPage), kNoErr);
        ASSERT_EQ(paper().outputPaperSize()->setPaperRect(outputPaper, outputPaper), kNoErr);
    }

    CKAVULCGetOutputPaperSizeInfoMessage run(OSStatus& status) {
        auto m = messageOf<CKAVULCGetOutputPaperSizeInfoMessage>();
        m.isNormalMode = 9;
        m.zoom = kUntouchedZoom;
        m.paperRect = m.pageRect = kUntouchedRect;
        m.outputPaperName = CFSTR("untouched");
        status = HandlerContext::run<CKAVULCGetOutputPaperSizeInfo>(m);
        return m;
    }
    CKAVULCGetOutputPaperSizeInfoMessage runExpecting(OSStatus expected) {
        OSStatus status = 1;
        auto m = run(status);
        EXPECT_EQ(status, expected);
        EXPECT_EQ(m.header.outputFlag, expected == kNoErr ? 1 : 0);
        return m;
    }
    std::string nameOf(const CKAVULCGetOutputPaperSizeInfoMessage& m) {
        std::string name = m.outputPaperName ? cf::utf8(m.outputPaperName) : "<NULL>";
        if (m.outputPaperName && name != "untouched") CFRelease(m.outputPaperName);
        return name;
    }

    CKAVULCDataManager* dm_ = nullptr;
};

TEST_F(OutputPaperSize, WhileThePageIsNotExpandedTheOutputPaperComesAtOneHundredPercent) {
    ASSERT_TRUE(setUp());
    setPapers({-10, -5, 800, 505}, {0, 0, 790, 500}, {0, 0, 842, 595});
    for (const char* expandPage : {"0", "2"}) {
        SCOPED_TRACE(expandPage);
        set("QARN_ExpaPage", expandPage);
        auto m = runExpecting(kNoErr);
        EXPECT_EQ(m.isNormalMode, 1);
        EXPECT_DOUBLE_EQ(m.zoom, 100.0);
        expectRect(m.paperRect, {0, 0, 842, 595});
        expectRect(m.pageRect, {0, 0, 842, 595});
        EXPECT_EQ(nameOf(m), "<NULL>");
    }
}

// The percentage is read as a number the same in every locale; "nan" and
// "inf", which a free-input value may hold, read as 0.
TEST_F(OutputPaperSize, ThePercentagePurposeTakesTheChosenPercentage) {
    ASSERT_TRUE(setUp());
    setPapers({0, 0, 800, 500}, {0, 0, 800, 500}, {0, 0, 1200, 750});
    set("QARN_ExpaPage", "1");
    set("QARN_ExpaPurp", "1");
    struct Case {
        const char* value;
        double zoom;
    };
    for (const Case& c : {Case{"150", 150.0}, Case{"150.000000", 150.0}, Case{"nan", 0.0}, Case{"inf", 0.0},
                          Case{"1e999", 0.0}, Case{"abc", 0.0}}) {
        SCOPED_TRACE(c.value);
        set("QARN_ESizePer", c.value);
        auto m = runExpecting(kNoErr);
        EXPECT_EQ(m.isNormalMode, 0);
        EXPECT_DOUBLE_EQ(m.zoom, c.zoom);
        expectRect(m.paperRect, {0, 0, 1200, 750});
        EXPECT_EQ(nameOf(m), "<NULL>");
    }
}

// A roll 1000 pt wide and a current page 500 pt wide and 800 pt long.
struct RollCase {
    const char* name;
    const char* fitSide;
    PMRect currentPaper;
    double zoom;
};

class RollWidthZoom : public OutputPaperSize, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollWidthZoom, FitsThePageToTheRoll) {
    editPPD("\\*QARN_RoWd 610/610 mm \\(24 in\\): \"1729.13\"", "*QARN_RoWd 610/610 mm (24 in): \"1000\"");
    ASSERT_TRUE(setUp());
    setPapers(GetParam().currentPaper, {0, 0, 800, 500}, {0, 0, 1600, 1000});
    set("QARN_ExpaPage", "1");
    set("QARN_ExpaPurp", "0");
    set("QARN_RFitSide", GetParam().fitSide);
    auto m = runExpecting(kNoErr);
    EXPECT_EQ(m.isNormalMode, 0);
    EXPECT_DOUBLE_EQ(m.zoom, GetParam().zoom);
    expectRect(m.paperRect, {0, 0, 1600, 1000});
    EXPECT_EQ(nameOf(m), "<NULL>");
}

INSTANTIATE_TEST_SUITE_P(OutputPaperSize, RollWidthZoom,
                         ::testing::Values(RollCase{"AcrossTheRoll", "0", {0, 0, 800, 500}, 200.0},
                                           RollCase{"AlongTheRoll", "1", {0, 0, 800, 500}, 125.0},
                                           // 5 pt margins left and right come off the roll's width.
                                           RollCase{"AcrossWithSideMargins", "0", {0, -5, 800, 505}, 198.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A current page of 576 x 720 pt onto an output page of 842 x 1190 pt. Any
// purpose but "0" and "1" is this one.
TEST_F(OutputPaperSize, TheOutputPaperPurposeFitsInsideWithMarginsAndCoversBorderless) {
    ASSERT_TRUE(setUp());
    setPapers({-36, -18, 756, 594}, {0, 0, 720, 576}, {0, 0, 1190, 842});
    set("QARN_ExpaPage", "1");
    set("QARN_OPapInfo", "4");
    struct Case {
        const char* purpose;
        const char* borderless;
        double zoom;
    };
    for (const Case& c : {Case{"2", "0", 146.18055555555557}, Case{"2", "1", 165.27777777777777},
                          Case{"5", "0", 146.18055555555557}}) {
        SCOPED_TRACE(std::string(c.purpose) + " " + c.borderless);
        set("QARN_ExpaPurp", c.purpose);
        set("QARN_Bdls", c.borderless);
        auto m = runExpecting(kNoErr);
        EXPECT_EQ(m.isNormalMode, 0);
        EXPECT_DOUBLE_EQ(m.zoom, c.zoom);
        expectRect(m.pageRect, {0, 0, 1190, 842});
        EXPECT_EQ(nameOf(m), "A4");
    }
}

// A current page without width or height gives no usable zoom: -50, and
// the zoom is never written, nor is anything after it.
TEST_F(OutputPaperSize, AZeroPageAnswersMinus50WithoutANonFiniteZoom) {
    ASSERT_TRUE(setUp());
    setPapers({0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1190, 842});
    set("QARN_ExpaPage", "1");
    for (const char* purpose : {"0", "2"}) {
        SCOPED_TRACE(purpose);
        set("QARN_ExpaPurp", purpose);
        auto m = runExpecting(kParamErr);
        EXPECT_DOUBLE_EQ(m.zoom, kUntouchedZoom);
        EXPECT_EQ(m.isNormalMode, 9);
        EXPECT_EQ(nameOf(m), "untouched");
    }
}

TEST_F(OutputPaperSize, WithoutThePaperModelTheOutputPaperIsMissing) {
    ASSERT_TRUE(setUp(false));
    auto m = runExpecting(kNoErr);
    EXPECT_EQ(m.isNormalMode, 1);
    expectRect(m.paperRect, {0, 0, 0, 0});
    expectRect(m.pageRect, {0, 0, 0, 0});
}

TEST_F(OutputPaperSize, WithoutADataManagerNothingIsWritten) {
    OSStatus status = 0;
    auto m = run(status);
    EXPECT_EQ(status, kParamErr);
    EXPECT_EQ(m.header.outputFlag, 0);
    EXPECT_DOUBLE_EQ(m.zoom, kUntouchedZoom);
}

TEST_F(OutputPaperSize, TheReleaseFreesTheNameOnceAndSkipsNull) {
    ASSERT_TRUE(setUp());
    auto m = messageOf<CKAVULCGetOutputPaperSizeInfoMessage>();
    auto name = cf::string("A4");
    m.outputPaperName = name.get();
    CFRetain(name.get());
    const CFIndex before = CFGetRetainCount(name.get());
    EXPECT_EQ(release<CKAVULCGetOutputPaperSizeInfo>(m), kNoErr);
    EXPECT_EQ(CFGetRetainCount(name.get()), before - 1);
    EXPECT_EQ(m.outputPaperName, name.get()) << "the field is not cleared";
    m.outputPaperName = nullptr;
    EXPECT_EQ(release<CKAVULCGetOutputPaperSizeInfo>(m), kNoErr);
}

}  // namespace
}  // namespace handler_test
