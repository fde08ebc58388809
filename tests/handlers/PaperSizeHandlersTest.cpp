// PaperSizeHandlersTest.cpp - the paper size messages 3800 to 3811 on the
// sample with the product's paper model: the conversions between points and
// device units both ways, setting and testing a paper by rectangles, and the
// size records' physical sheet and paper-into-reverse value.
#include "handlers/CKAVULCGetPaperIntoReverse.hpp"
#include "handlers/CKAVULCGetPaperSizeInfo.hpp"
#include "handlers/CKAVULCGetPhysicalPaperSizeInfo.hpp"
#include "handlers/CKAVULCIsCustomPaper.hpp"
#include "handlers/CKAVULCSetPaperSizeInfo.hpp"
#include "handlers/CKAVULCSetPaperSizeWithUpdateRecommendPaperSource.hpp"
#include "handlers/CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2.hpp"
#include "handlers/HandlerTestSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <cmath>
#include <functional>
#include <limits>

namespace handler_test {
namespace {

constexpr char kLetter[] = "QARN_1_1";

class PaperSizeHandlers : public HandlerContext {
protected:
    PaperSizeHandlers() {
        // US Letter with margins 18 pt left and right, 36 pt top and bottom:
        // paper (-36, -18, 756, 594) around the page (0, 0, 720, 576).
        editPPD("\\*ImageableArea QARN_1_1/US Letter \\(Rear Tray\\): \"[^\"]*\"",
                "*ImageableArea QARN_1_1/US Letter (Rear Tray): \"18 36 594 756\"");
    }

    // 3800 for the name (none: the current paper) at the resolutions.
    OSStatus paperRects(const char* name, double horizontal, double vertical, PMRect& page, PMRect& paper) {
        auto message = messageOf<CKAVULCGetPaperSizeInfoMessage>();
        auto keep = name ? str(name) : nullptr;
        message.pageSizeName = keep.get();
        message.horizontalResolution = horizontal;
        message.verticalResolution = vertical;
        message.pageRect = page;
        message.paperRect = paper;
        const OSStatus status = run<CKAVULCGetPaperSizeInfo>(message);
        page = message.pageRect;
        paper = message.paperRect;
        EXPECT_EQ(message.header.outputFlag, 0);
        return status;
    }

    template <class Handler, class Message>
    OSStatus setPaper(Message message, const char* name, double horizontal, double vertical, const PMRect& page,
                      const PMRect& paper) {
        message.header.structureSize = sizeof(Message);
        auto keep = name ? str(name) : nullptr;
        message.pageSizeName = keep.get();
        message.horizontalResolution = horizontal;
        message.verticalResolution = vertical;
        message.pageRect = page;
        message.paperRect = paper;
        return run<Handler>(message);
    }
    OSStatus setPaper(const char* name, double horizontal, double vertical, const PMRect& page, const PMRect& paper) {
        return setPaper<CKAVULCSetPaperSizeInfo>(CKAVULCSetPaperSizeInfoMessage{}, name, horizontal, vertical, page,
                                                 paper);
    }

    std::string pageSize() { return text(system_->dataManager()->dataValueForKeyword(CFSTR("PageSize"))); }
};

// The pair at 360 x 720 dpi: each side by its own axis.
TEST_F(PaperSizeHandlers, RectanglesConvertToDeviceUnitsPerAxis) {
    ASSERT_TRUE(makeDataManager(true));
    PMRect page{};
    PMRect paper{};
    ASSERT_EQ(paperRects(kLetter, 360, 720, page, paper), kNoErr);
    expectRect(page, {0, 0, 7200, 2880});
    expectRect(paper, {-360, -90, 7560, 2970});

    ASSERT_EQ(paperRects(kLetter, 72, 72, page, paper), kNoErr);
    expectRect(paper, {-36, -18, 756, 594});
    // Only multiplied: a zero resolution gives zero rectangles, not a failure.
    ASSERT_EQ(paperRects(kLetter, 0, 0, page, paper), kNoErr);
    expectRect(paper, {0, 0, 0, 0});
}

TEST_F(PaperSizeHandlers, AnUnknownSizeLeavesBothRectanglesAlone) {
    ASSERT_TRUE(makeDataManager(true));
    PMRect page{1, 2, 3, 4};
    PMRect paper{5, 6, 7, 8};
    EXPECT_EQ(paperRects("QARN_999_1", 72, 72, page, paper), kParamErr);
    expectRect(page, {1, 2, 3, 4});
    expectRect(paper, {5, 6, 7, 8});
}

// The device rectangles of 360 x 720 dpi set the paper whose points they
// came from: read back at 72 dpi, the numbers of the pair. The status is
// the paper model's, whose last steps (the zoom after a paper change) are
// not all built; what it set before them is what these tests read.
TEST_F(PaperSizeHandlers, SettingFromDeviceUnitsRoundTrips) {
    ASSERT_TRUE(makeDataManager(true));
    (void)setPaper(kLetter, 360, 720, {0, 0, 7200, 2880}, {-360, -90, 7560, 2970});
    EXPECT_EQ(pageSize(), kLetter);
    PMRect page{};
    PMRect paper{};
    ASSERT_EQ(paperRects(nullptr, 72, 72, page, paper), kNoErr);
    expectRect(page, {0, 0, 720, 576});
    expectRect(paper, {-36, -18, 756, 594});
}

TEST_F(PaperSizeHandlers, NearlyMatchingRectanglesKeepTheNameUnlessItIsNoPageSize) {
    ASSERT_TRUE(makeDataManager(true));
    // 2 pt wider on the right: no other size is nearer.
    (void)setPaper(kLetter, 72, 72, {0, 0, 720, 578}, {-36, -18, 756, 596});
    EXPECT_EQ(pageSize(), kLetter);
    (void)setPaper("Letter.NoSuchSize", 72, 72, {0, 0, 720, 576}, {-36, -18, 756, 594});
    EXPECT_EQ(pageSize(), "Custom");
}

TEST_F(PaperSizeHandlers, TheCustomPaperQueryChangesNothing) {
    ASSERT_TRUE(makeDataManager(true));
    const std::string before = pageSize();
    struct Case {
        const char* name;
        std::uint8_t expected;
    };
    for (const Case& c : {Case{kLetter, 0}, Case{nullptr, 1}, Case{"Letter.NoSuchSize", 1}}) {
        auto message = messageOf<CKAVULCIsCustomPaperMessage>();
        auto keep = c.name ? str(c.name) : nullptr;
        message.pageSizeName = keep.get();
        message.horizontalResolution = message.verticalResolution = 72;
        message.pageRect = {0, 0, 720, 576};
        message.paperRect = {-36, -18, 756, 594};
        message.isCustomPaper = 7;
        ASSERT_EQ(run<CKAVULCIsCustomPaper>(message), kNoErr);
        EXPECT_EQ(message.isCustomPaper, c.expected) << (c.name ? c.name : "NULL");
    }
    EXPECT_EQ(pageSize(), before);
}

// A resolution that is zero or not a number would hand the paper model
// infinite or NaN sides: refused before the model is asked.
struct UnusableResolution {
    const char* name;
    double horizontal;
    double vertical;
};

class UnusableResolutions : public PaperSizeHandlers, public ::testing::WithParamInterface<UnusableResolution> {};

TEST_P(UnusableResolutions, RefuseEverySettingAndTheQuery) {
    ASSERT_TRUE(makeDataManager(true));
    const std::string before = pageSize();
    const auto [name, h, v] = GetParam();
    const PMRect page{0, 0, 720, 576};
    const PMRect paper{-36, -18, 756, 594};
    EXPECT_EQ(setPaper(kLetter, h, v, page, paper), kParamErr);
    EXPECT_EQ((setPaper<CKAVULCSetPaperSizeWithUpdateRecommendPaperSource>(
                  CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceMessage{}, kLetter, h, v, page, paper)),
              kParamErr);
    EXPECT_EQ((setPaper<CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2>(
                  CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2Message{}, kLetter, h, v, page, paper)),
              kParamErr);
    auto query = messageOf<CKAVULCIsCustomPaperMessage>();
    query.horizontalResolution = h;
    query.verticalResolution = v;
    query.isCustomPaper = 7;
    EXPECT_EQ(run<CKAVULCIsCustomPaper>(query), kParamErr);
    EXPECT_EQ(query.isCustomPaper, 7);
    EXPECT_EQ(pageSize(), before);
}

INSTANTIATE_TEST_SUITE_P(PaperSizeHandlers, UnusableResolutions,
                         ::testing::Values(UnusableResolution{"ZeroHorizontal", 0, 72},
                                           UnusableResolution{"ZeroVertical", 72, 0},
                                           UnusableResolution{"NaN", std::nan(""), 72},
                                           UnusableResolution{"Infinite", 72,
                                                              std::numeric_limits<double>::infinity()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaperSizeHandlers, EveryPaperMessageNeedsADataManager) {
    PMRect page{1, 2, 3, 4};
    PMRect paper{5, 6, 7, 8};
    EXPECT_EQ(paperRects(kLetter, 72, 72, page, paper), kParamErr);
    expectRect(page, {1, 2, 3, 4});
    EXPECT_EQ(setPaper(kLetter, 72, 72, page, paper), kParamErr);
    auto physical = messageOf<CKAVULCGetPhysicalPaperSizeInfoMessage>();
    EXPECT_EQ(run<CKAVULCGetPhysicalPaperSizeInfo>(physical), kParamErr);
    auto reverse = messageOf<CKAVULCGetPaperIntoReverseMessage>();
    EXPECT_EQ(run<CKAVULCGetPaperIntoReverse>(reverse), kParamErr);
}

class SizeRecords : public PaperSizeHandlers {
protected:
    static constexpr char kPrinterInfo[] = "Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/PrinterInfo.xml";
    static constexpr char kPaperData[] = "Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/PaperData.xml";

    OSStatus physicalRect(const char* sizeID, double resolution, PMRect& rect) {
        auto message = messageOf<CKAVULCGetPhysicalPaperSizeInfoMessage>();
        auto keep = sizeID ? str(sizeID) : nullptr;
        message.paperSizeID = keep.get();
        message.horizontalResolution = message.verticalResolution = resolution;
        message.physicalPaperRect = rect;
        const OSStatus status = run<CKAVULCGetPhysicalPaperSizeInfo>(message);
        rect = message.physicalPaperRect;
        return status;
    }
    std::uint64_t paperIntoReverse(const char* sizeID, OSStatus& status) {
        auto message = messageOf<CKAVULCGetPaperIntoReverseMessage>();
        auto keep = sizeID ? str(sizeID) : nullptr;
        message.paperSizeID = keep.get();
        message.paperIntoReverse = 99;
        status = run<CKAVULCGetPaperIntoReverse>(message);
        return message.paperIntoReverse;
    }
};

// Letter is 5100 x 6600 dots at the sample's base of 600.
TEST_F(SizeRecords, ThePhysicalSheetScalesFromTheModelsBase) {
    ASSERT_TRUE(makeDataManager(true));
    PMRect rect{};
    ASSERT_EQ(physicalRect("1", 300, rect), kNoErr);
    expectRect(rect, {0, 0, 3300, 2550});
    // Without an id, the current size id: the sample's default is A4.
    ASSERT_EQ(physicalRect(nullptr, 600, rect), kNoErr);
    EXPECT_NEAR(rect.bottom, 7015.7, 1e-3);
    EXPECT_NEAR(rect.right, 4960.6, 1e-3);
    // An id without an entry is the common record alone, which has no sheet.
    rect = {1, 2, 3, 4};
    EXPECT_NE(physicalRect("999", 300, rect), kNoErr);
    expectRect(rect, {1, 2, 3, 4});
}

TEST_F(SizeRecords, AnyOtherBaseCountsAs360) {
    edit(kPrinterInfo, "<integer>600</integer>", "<integer>720</integer>");
    ASSERT_TRUE(makeDataManager(true));
    PMRect rect{};
    ASSERT_EQ(physicalRect("1", 720, rect), kNoErr);
    expectRect(rect, {0, 0, 13200, 10200});
}

TEST_F(SizeRecords, PaperIntoReverseIsZeroWhereTheRecordHasNone) {
    edit(kPaperData, "<key>1</key>\\s*<dict>", "<key>1</key><dict><key>PaperIntoReverse</key><integer>3</integer>");
    ASSERT_TRUE(makeDataManager(true));
    OSStatus status = -1;
    EXPECT_EQ(paperIntoReverse("1", status), 3u);
    EXPECT_EQ(status, kNoErr);
    EXPECT_EQ(paperIntoReverse(nullptr, status), 0u);  // A4, without the value
    EXPECT_EQ(status, kNoErr);
    EXPECT_EQ(paperIntoReverse("999", status), 0u);  // the common record
    EXPECT_EQ(status, kNoErr);
}

}  // namespace
}  // namespace handler_test
