// PaperFactorsClientTest.cpp - a print dialog host and a job opener on the
// sample queue: the scaling factor (3803), the custom paper information of
// a paper source and of a feed source (3804, 3810) and the output paper
// (3808), each output freed through the release half exactly once.
#include "tests/interface/client/LoadedLibrary.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace client {
namespace {

using Widths = std::vector<std::pair<std::int64_t, std::int64_t>>;

class PaperFactors : public PrintDialogClient {
protected:
    static std::int32_t scalingFactor(const void* context, const char* pageSizeName, const char* expansion,
                                      double& factor) {
        auto m = messageFor<CKAVULCGetScalingFactorMessage>(context);
        const cf::Ref<CFStringRef> name = pageSizeName ? cf::string(pageSizeName) : nullptr;
        const cf::Ref<CFStringRef> amount = expansion ? cf::string(expansion) : nullptr;
        m.pageSizeName = name.get();
        m.expansion = amount.get();
        const std::int32_t status = send(kCKAVULCGetScalingFactorMessage, m);
        EXPECT_EQ(m.header.outputFlag, 0);
        releaseOnce(kCKAVULCGetScalingFactorMessage, m, {});
        factor = m.scalingFactor;
        return status;
    }

    struct CustomPaper {
        std::int32_t status = 1;
        std::uint8_t flag = 9, isEnabled = 9;
        PMRect maximum{};
        bool hasWidths = false;
        Widths widths;
    };
    template <class Structure>
    static CustomPaper customPaper(std::uint32_t message, Structure& m, const char* paperSource, double resolution) {
        const cf::Ref<CFStringRef> source = paperSource ? cf::string(paperSource) : nullptr;
        m.paperSource = source.get();
        m.horizontalResolution = m.verticalResolution = resolution;
        CustomPaper out;
        out.status = send(message, m);
        out.flag = m.header.outputFlag;
        out.isEnabled = m.isEnabledCustomPaper;
        out.maximum = m.maximumRect;
        out.hasWidths = m.availableWidths != nullptr;
        for (CFIndex i = 0; m.availableWidths && i < CFArrayGetCount(m.availableWidths); ++i) {
            auto range = static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(m.availableWidths, i));
            std::int64_t low = -1, high = -1;
            CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(range, CFSTR("MinWidth"))),
                             kCFNumberSInt64Type, &low);
            CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(range, CFSTR("MaxWidth"))),
                             kCFNumberSInt64Type, &high);
            out.widths.emplace_back(low, high);
        }
        releaseOnce(message, m, {m.availableWidths});
        return out;
    }
    static CustomPaper customPaper(const void* context, const char* paperSource, double resolution = 360) {
        auto m = messageFor<CKAVULCGetCustomPaperInfoMessage>(context);
        return customPaper(kCKAVULCGetCustomPaperInfoMessage, m, paperSource, resolution);
    }
    static CustomPaper customPaperV2(const void* context, const char* paperSource, const char* feedSource) {
        auto m = messageFor<CKAVULCGetCustomPaperInfoV2Message>(context);
        const cf::Ref<CFStringRef> feed = feedSource ? cf::string(feedSource) : nullptr;
        m.feedSource = feed.get();
        return customPaper(kCKAVULCGetCustomPaperInfoV2Message, m, paperSource, 360);
    }

    struct OutputPaper {
        std::int32_t status = 1;
        std::uint8_t flag = 9, isNormalMode = 9;
        double zoom = 0;
        PMRect paperRect{}, pageRect{};
        std::string name;
    };
    static OutputPaper outputPaper(const void* context) {
        auto m = messageFor<CKAVULCGetOutputPaperSizeInfoMessage>(context);
        OutputPaper out;
        out.status = send(kCKAVULCGetOutputPaperSizeInfoMessage, m);
        out.flag = m.header.outputFlag;
        out.isNormalMode = m.isNormalMode;
        out.zoom = m.zoom;
        out.paperRect = m.paperRect;
        out.pageRect = m.pageRect;
        out.name = m.outputPaperName ? cf::utf8(m.outputPaperName) : "<NULL>";
        releaseOnce(kCKAVULCGetOutputPaperSizeInfoMessage, m, {m.outputPaperName});
        return out;
    }

    // The page and paper rectangles 3800 gives a page size at a resolution.
    static std::pair<PMRect, PMRect> rects(const void* context, const char* name, double resolution) {
        auto m = messageFor<CKAVULCGetPaperSizeInfoMessage>(context);
        const cf::Ref<CFStringRef> n = name ? cf::string(name) : nullptr;
        m.pageSizeName = n.get();
        m.horizontalResolution = m.verticalResolution = resolution;
        EXPECT_EQ(send(kCKAVULCGetPaperSizeInfoMessage, m), 0);
        return {m.pageRect, m.paperRect};
    }
};

// The rear tray prints with borders: no overhang. "QARN_104_21" names the
// borderless rear tray, which expands A4 Borderless by the record's 36
// dots a side, but no PPD page size: a page without extent is -50.
TEST_F(PaperFactors, TheScalingFactorOfEachClient) {
    for (const void* context : {printDialogContext(), openerContext()}) {
        ASSERT_NE(context, nullptr);
        double factor = 0;
        ASSERT_EQ(scalingFactor(context, "QARN_104_1", "2", factor), 0);
        EXPECT_EQ(factor, 1.0);
        ASSERT_EQ(scalingFactor(context, nullptr, nullptr, factor), 0);
        EXPECT_EQ(factor, 1.0);
        EXPECT_EQ(scalingFactor(context, "QARN_104_21", "2", factor), kParamErr);
        EXPECT_TRUE(std::isfinite(factor));
    }
}

// The plug-in's bounds are 252 x 360 to 1191 x 3276 pt; the borderless rear
// tray has the width ranges 252 to 1191 pt and 1729 pt.
TEST_F(PaperFactors, CustomPaperInformationForEachClient) {
    for (const void* context : {printDialogContext(), openerContext()}) {
        ASSERT_NE(context, nullptr);
        const CustomPaper borderless = customPaper(context, "21");
        EXPECT_EQ(borderless.status, 0);
        EXPECT_EQ(borderless.isEnabled, 1);
        EXPECT_EQ(borderless.flag, 1);
        EXPECT_EQ(borderless.maximum.bottom, 16380.0);
        EXPECT_EQ(borderless.maximum.right, 5955.0);
        EXPECT_EQ(borderless.widths, (Widths{{1260, 5955}, {8645, 8645}}));

        const CustomPaper cassette = customPaper(context, "2");
        EXPECT_EQ(cassette.status, 0);
        EXPECT_EQ(cassette.isEnabled, 0) << "the cassette takes no custom size";
        EXPECT_FALSE(cassette.hasWidths);
        EXPECT_EQ(cassette.flag, 0);

        EXPECT_EQ(customPaperV2(context, "21", "1").widths, borderless.widths);
        const CustomPaper wideFeed = customPaperV2(context, "21", "16");
        EXPECT_EQ(wideFeed.status, 0);
        EXPECT_EQ(wideFeed.isEnabled, 0) << "the manual wide feed takes no custom size";
        EXPECT_EQ(wideFeed.flag, 0);
    }
}

TEST_F(PaperFactors, TheOutputPaperIsTheCurrentPaperUntilThePageIsExpanded) {
    const void* context = printDialogContext();
    ASSERT_NE(context, nullptr);
    const OutputPaper normal = outputPaper(context);
    EXPECT_EQ(normal.status, 0);
    EXPECT_EQ(normal.flag, 1);
    EXPECT_EQ(normal.isNormalMode, 1);
    EXPECT_EQ(normal.zoom, 100.0);
    EXPECT_EQ(normal.name, "<NULL>");
    const PMRect current = rects(context, nullptr, 72).first;
    EXPECT_EQ(normal.pageRect.right - normal.pageRect.left, current.right - current.left);

    // Expanded onto A3 with margins: the page fits inside it.
    ASSERT_EQ(setData(context, "QARN_ExpaPage", "1"), 0);
    ASSERT_EQ(setData(context, "QARN_ExpaPurp", "2"), 0);
    ASSERT_EQ(setData(context, "QARN_OPapInfo", "5"), 0);
    const OutputPaper expanded = outputPaper(context);
    EXPECT_EQ(expanded.status, 0);
    EXPECT_EQ(expanded.flag, 1);
    EXPECT_EQ(expanded.isNormalMode, 0);
    EXPECT_EQ(expanded.name, "A3");
    EXPECT_TRUE(std::isfinite(expanded.zoom));
    EXPECT_GT(expanded.zoom, 100.0);

    const void* opener = openerContext();
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(outputPaper(opener).isNormalMode, 1);
}

// With the page expanded onto an output paper, the output paper of a page
// size is the PPD page size of the output paper info on the page size's
// source, else the page size's own size on it; a driver paper name without
// an OS name names that page size itself.
class ExpandedOntoAnOutputPaper : public PaperFactors {
protected:
    static Texts driverToOSPaperNames(const void* context) {
        auto m = messageFor<CKAVULCGetOSPaperNameInfoMessage>(context);
        m.mapKind = 1;
        EXPECT_EQ(send(kCKAVULCGetOSPaperNameInfoMessage, m), 0);
        const Texts out = strings(m.map);
        releaseOnce(kCKAVULCGetOSPaperNameInfoMessage, m, {m.map});
        return out;
    }
    // The PPD page size a driver paper name stands for, or "" when none.
    static std::string pageSizeOf(const void* context, const std::string& driverName) {
        const Texts osNames = driverToOSPaperNames(context);
        const auto found = osNames.find(driverName);
        const std::string name = found == osNames.end() ? driverName : found->second;
        auto m = messageFor<CKAVULCGetPaperSizeInfoMessage>(context);
        const cf::Ref<CFStringRef> n = cf::string(name);
        m.pageSizeName = n.get();
        m.horizontalResolution = m.verticalResolution = 72;
        return send(kCKAVULCGetPaperSizeInfoMessage, m) == 0 ? name : std::string();
    }
    static void expectOutputPaperOf(const void* context, const std::string& pageSize) {
        const std::string source = valueOf(context, "QARN_PSrc");
        std::string expected = pageSizeOf(context, "QARN_" + valueOf(context, "QARN_OPapInfo") + "_" + source);
        if (expected.empty()) expected = pageSizeOf(context, "QARN_" + valueOf(context, "QARN_Size") + "_" + source);
        ASSERT_FALSE(expected.empty()) << "no output page size for " << pageSize;
        const auto [page, paper] = rects(context, expected.c_str(), 72);
        const auto current = rects(context, nullptr, 72).first;
        const OutputPaper output = outputPaper(context);
        ASSERT_EQ(output.status, 0);
        EXPECT_EQ(output.isNormalMode, 0);
        expectRect(output.paperRect, paper);
        expectRect(output.pageRect, page);
        // With margins the page fits inside the output page (the smaller
        // ratio), borderless it covers it (the larger).
        const double across = (page.right - page.left) / (current.right - current.left);
        const double along = (page.bottom - page.top) / (current.bottom - current.top);
        const bool covers = valueOf(context, "QARN_Bdls") == "1";
        const double zoom = (covers ? std::max(across, along) : std::min(across, along)) * 100.0;
        EXPECT_DOUBLE_EQ(output.zoom, zoom) << "on " << expected;
    }
    static void expectRect(const PMRect& actual, const PMRect& expected) {
        EXPECT_DOUBLE_EQ(actual.top, expected.top);
        EXPECT_DOUBLE_EQ(actual.left, expected.left);
        EXPECT_DOUBLE_EQ(actual.bottom, expected.bottom);
        EXPECT_DOUBLE_EQ(actual.right, expected.right);
    }
    const void* expandedContext() {
        const void* context = printDialogContext();
        EXPECT_NE(context, nullptr);
        if (!context) return nullptr;
        EXPECT_EQ(setData(context, "QARN_ExpaPage", "1"), 0);
        EXPECT_EQ(valueOf(context, "QARN_ExpaPurp"), "2") << "the default target is the output paper";
        return context;
    }
};

TEST_F(ExpandedOntoAnOutputPaper, EverySelectablePageSizeSetsAndPrintsOnItsOutputPaper) {
    const void* start = expandedContext();
    ASSERT_NE(start, nullptr);
    const Strings sizes = selectable(start, "QARN_PageSize");
    ASSERT_GT(sizes.size(), 1u);
    bool sawADriverNameWithoutAnOSName = false;
    for (const std::string& size : sizes) {
        SCOPED_TRACE(size);
        const void* context = expandedContext();
        ASSERT_NE(context, nullptr);
        ASSERT_EQ(setData(context, "QARN_PageSize", size.c_str()), 0);
        EXPECT_EQ(valueOf(context, "QARN_PageSize"), size);
        expectOutputPaperOf(context, size);
        if (size.rfind("QARN_", 0) == 0 && !driverToOSPaperNames(context).contains(size))
            sawADriverNameWithoutAnOSName = true;
    }
    EXPECT_TRUE(sawADriverNameWithoutAnOSName) << "the sample lists the cassette's A4 as a driver paper name only";
}

// A custom paper on the roll has no output paper of a size id (no page size
// of the sample is on the roll but the roll's own, and no custom paper info
// is chosen): that setting fails, and the settings after it work.
TEST_F(ExpandedOntoAnOutputPaper, AFailedOutputPaperLeavesTheNextSettingsWorking) {
    const void* context = expandedContext();
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(setData(context, "QARN_RollUnit", "True"), 0);
    ASSERT_EQ(setData(context, "QARN_PageSize", "Custom"), 0);
    ASSERT_EQ(setData(context, "QARN_PSrc", "48"), 0);
    EXPECT_EQ(setData(context, "QARN_OPapInfo", "5"), kParamErr);
    ASSERT_EQ(setData(context, "QARN_PSrc", "1"), 0);
    ASSERT_EQ(setData(context, "QARN_OPapInfo", "5"), 0);
    expectOutputPaperOf(context, "Custom");
    ASSERT_EQ(setData(context, "QARN_PageSize", "QARN_4_2"), 0);
    EXPECT_EQ(valueOf(context, "QARN_PSrc"), "2");
    expectOutputPaperOf(context, "QARN_4_2");
}

// One byte off is -50 with the flag 0, for each of the four structures.
TEST_F(PaperFactors, AStructureOneByteOffIsRefused) {
    const void* context = printDialogContext();
    ASSERT_NE(context, nullptr);
    for (const auto& [message, size] : {std::pair<std::uint32_t, std::uint32_t>{3803, 48}, {3804, 128},
                                        {3808, 112}, {3810, 136}}) {
        for (std::uint32_t wrong : {size - 1, size + 1}) {
            Message m(wrong);
            m.setHandle(context);
            m.setFlag(1);
            EXPECT_EQ(send(message, m), kParamErr) << message << " size " << wrong;
            EXPECT_EQ(m.flag(), 0) << message;
        }
    }
}

}  // namespace
}  // namespace client
