// ScalingFactorTest.cpp - message 3803 on the sample with the product's
// paper model: the plain mode (the page grown by the draw source area at
// the table base) and the expand mode (the output paper grown by it over
// the expanded image), on a small size table whose A4 record carries the
// overhangs the cases need, and the ids a page size name gives.
#include "handlers/CKAVULCGetScalingFactor.hpp"
#include "handlers/HandlerTestSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"

#include <cmath>

namespace handler_test {
namespace {

constexpr char kPrinterInfo[] = "Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/PrinterInfo.xml";
constexpr char kPaperData[] = "Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/PaperData.xml";
constexpr double kUntouched = -7.0;

// The consumer sheet auto-expand areas of A4 ("4"), one per expansion
// amount, in dots at the base resolution.
constexpr char kSizeTable[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>4</key>
	<dict>
		<key>ConsumerSheetBorderlessAutoExpandDrawSourceArea</key>
		<dict>
			<key>0</key>
			<array><integer>60</integer><integer>60</integer><integer>60</integer><integer>60</integer></array>
			<key>1</key>
			<array><integer>-10</integer><integer>-10</integer><integer>-10</integer><integer>-10</integer></array>
			<key>2</key>
			<array><integer>30</integer><integer>40</integer><integer>50</integer><integer>60</integer></array>
		</dict>
	</dict>
</dict>
</plist>
)";

const PMRect kLetterSheet{0, 0, 792, 612};
const PMRect kLetterPaper{-36, -18, 756, 594};
const PMRect kLetterPage{0, 0, 720, 576};

class ScalingFactor : public HandlerContext {
protected:
    ScalingFactor() { write(kPaperData, kSizeTable); }

    // A4 from the borderless rear tray, which expands automatically.
    CKAVULCDataManager* setUp(bool withPaperModel = true) {
        dm_ = makeDataManager(withPaperModel);
        if (!dm_) return nullptr;
        set("QARN_Size", "4");
        set("QARN_PSrc", "21");
        set("QARN_Bdls", "0");
        return dm_;
    }
    void set(const char* keyword, const char* choice) { setValue(keyword, choice); }
    void setBase(const char* base) { edit(kPrinterInfo, "<integer>600</integer>", std::string("<integer>") + base + "</integer>"); }
    void setCurrentPaper(const PMRect& paper, const PMRect& page) {
        ASSERT_EQ(dm_->paperSizeDataManager()->paperSize()->setPaperRect(paper, page), kNoErr);
    }
    void setOutputPaper(const PMRect& sheet) {
        ASSERT_EQ(dm_->paperSizeDataManager()->outputPaperSize()->setPaperRect(sheet, sheet), kNoErr);
    }

    double factor(OSStatus expected, const char* expansion, const char* pageSizeName = nullptr) {
        auto m = messageOf<CKAVULCGetScalingFactorMessage>();
        auto name = pageSizeName ? str(pageSizeName) : nullptr;
        auto amount = expansion ? str(expansion) : nullptr;
        m.pageSizeName = name.get();
        m.expansion = amount.get();
        m.scalingFactor = kUntouched;
        EXPECT_EQ(run<CKAVULCGetScalingFactor>(m), expected);
        EXPECT_EQ(m.header.outputFlag, 0);
        return m.scalingFactor;
    }

    CKAVULCDataManager* dm_ = nullptr;
};

// ---- plain mode -------------------------------------------------------------

struct PlainCase {
    const char* name;
    const char* expansion;
    PMRect paper, page;
    double factor;
};

class PlainMode : public ScalingFactor, public ::testing::WithParamInterface<PlainCase> {};

// At the sample's base of 600 dpi.
TEST_P(PlainMode, GrowsThePageByTheDrawSourceArea) {
    ASSERT_TRUE(setUp());
    setCurrentPaper(GetParam().paper, GetParam().page);
    EXPECT_DOUBLE_EQ(factor(kNoErr, GetParam().expansion), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(
    ScalingFactor, PlainMode,
    ::testing::Values(PlainCase{"BorderlessLetter", "0", kLetterSheet, kLetterSheet, 1.0235294117647058},
                      // sx 1.0833333333333333 is the smaller.
                      PlainCase{"LetterWithMargins", "2", kLetterPaper, kLetterPage, 1.1133333333333333},
                      PlainCase{"NegativeOverhangIsEmpty", "1", kLetterPaper, kLetterPage, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A quarter turn adds the top and bottom overhangs to the width.
TEST_F(ScalingFactor, TheRotatedPageSwapsTheOverhangs) {
    // Automatic rotation on, a known orientation: the dialog turns a
    // vertically long page that fits the roll.
    appendToPPD("*OpenUI *QARN_ARot/Auto Rotate: PickOne\n*DefaultQARN_ARot: 1\n*QARN_ARot 1/On: \"\"\n"
                "*QARN_ARot 0/Off: \"\"\n*CloseUI: *QARN_ARot\n"
                "*OpenUI *QARN_OSOr/Orientation: PickOne\n*DefaultQARN_OSOr: 0\n*QARN_OSOr 0/Off: \"\"\n"
                "*QARN_OSOr 1/On: \"\"\n*CloseUI: *QARN_OSOr");
    ASSERT_TRUE(setUp());
    setCurrentPaper(kLetterPaper, kLetterPage);
    ASSERT_TRUE(dm_->isRotationAngle());
    EXPECT_DOUBLE_EQ(factor(kNoErr, "2"), 1.1166666666666667);  // sx 1.0791666666666666
}

// Only a base of exactly 600 or 300 is the table's; any other counts as 360.
TEST_F(ScalingFactor, ThePlainModeWorksAtTheTableBase) {
    struct Case {
        const char* base;
        double dots;  // the 612 pt of borderless Letter at the table base
    };
    for (const Case& c : {Case{"600", 5100}, Case{"300", 2550}, Case{"720", 3060}}) {
        SCOPED_TRACE(c.base);
        setBase(c.base);
        ASSERT_TRUE(setUp());
        setCurrentPaper(kLetterSheet, kLetterSheet);
        EXPECT_DOUBLE_EQ(factor(kNoErr, "0"), (c.dots + 120) / c.dots);
        setBase("600");
        edit(kPrinterInfo, std::string("<integer>") + c.base + "</integer>", "<integer>600</integer>");
    }
}

// Neither the rear tray nor the cassette expands: no overhang. Borderless
// on, each prints from its first substitute the model offers, the
// borderless rear tray (the cassette's first one is a tray this model does
// not have), which expands.
TEST_F(ScalingFactor, BorderlessPrintingTakesTheFirstOfferedSubstitute) {
    ASSERT_TRUE(setUp());
    setCurrentPaper(kLetterSheet, kLetterSheet);
    for (const char* source : {"1", "2"}) {
        SCOPED_TRACE(source);
        set("QARN_PSrc", source);
        set("QARN_Bdls", "0");
        EXPECT_DOUBLE_EQ(factor(kNoErr, "0"), 1.0);
        set("QARN_Bdls", "1");
        EXPECT_DOUBLE_EQ(factor(kNoErr, "0"), 1.0235294117647058);
    }
}

// A page size without a PPD page size has no page: the quotient is not
// finite, so -50 and the field as it was.
TEST_F(ScalingFactor, APageWithoutExtentAnswersMinus50) {
    ASSERT_TRUE(setUp());
    EXPECT_DOUBLE_EQ(factor(kParamErr, "0", "QARN_4_21"), kUntouched);
    // With an empty overhang the page is never divided by.
    EXPECT_DOUBLE_EQ(factor(kNoErr, "1", "QARN_4_21"), 1.0);
}

// ---- expand mode --------------------------------------------------------------

TEST_F(ScalingFactor, TheExpandModeOnABorderedSourceKeepsOne) {
    ASSERT_TRUE(setUp());
    set("QARN_ExpaPage", "1");
    set("QARN_PSrc", "1");
    EXPECT_DOUBLE_EQ(factor(kNoErr, "0"), 1.0);
}

// A current page of 576 x 720 pt expanded onto an output paper of
// 842 x 1190 pt: the image is (0, 0, 1190, 952) pt, at a base of 720 dpi
// as read.
TEST_F(ScalingFactor, TheExpandModeCoversTheOutputPaperAtTheBaseAsRead) {
    setBase("720");
    ASSERT_TRUE(setUp());
    set("QARN_ExpaPage", "1");
    set("QARN_ExpaPurp", "2");
    set("QARN_OPapInfo", "4");
    setCurrentPaper(kLetterPage, kLetterPage);
    setOutputPaper({0, 0, 1190, 842});
    EXPECT_DOUBLE_EQ(factor(kNoErr, "0"), 1.0100840336134453);
}

TEST_F(ScalingFactor, TheExpandModeWithoutAnOutputPaperAnswersMinus50WithOne) {
    ASSERT_TRUE(setUp());
    set("QARN_ExpaPage", "1");
    setOutputPaper({0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(factor(kParamErr, "0"), 1.0);
    ASSERT_TRUE(setUp(false));
    set("QARN_ExpaPage", "1");
    EXPECT_DOUBLE_EQ(factor(kParamErr, "0"), 1.0);
}

// Checked before the expand mode writes its 1.0.
TEST_F(ScalingFactor, AnInputOfTheWrongKindIsRefusedFirst) {
    ASSERT_TRUE(setUp());
    set("QARN_ExpaPage", "1");
    const auto number = cf::number(std::int32_t{2});
    auto m = messageOf<CKAVULCGetScalingFactorMessage>();
    m.expansion = reinterpret_cast<CFStringRef>(number.get());
    m.scalingFactor = kUntouched;
    EXPECT_EQ(run<CKAVULCGetScalingFactor>(m), kParamErr);
    EXPECT_DOUBLE_EQ(m.scalingFactor, kUntouched);
}

TEST_F(ScalingFactor, WithoutADataManagerThePlainModeFails) {
    EXPECT_DOUBLE_EQ(factor(kParamErr, "0"), kUntouched);
}

// ---- the ids of a page size name and the draw source area ---------------------

struct IdsCase {
    const char* name;
    const char* pageSizeName;
    const char* sizeID;
    const char* paperSourceID;
};

class PageSizeIds : public ScalingFactor, public ::testing::WithParamInterface<IdsCase> {};

// The size id lies between the first and the last "_"; an OS paper name
// goes through its driver name first.
TEST_P(PageSizeIds, SplitTheDriverPaperName) {
    ASSERT_TRUE(setUp());
    auto m = messageOf<CKAVULCGetScalingFactorMessage>();
    CKAVULCGetScalingFactor handler(system_.get(), &m, nullptr);
    cf::Ref<CFStringRef> source, size;
    ASSERT_EQ(handler.paperInfoFromPageSize(str(GetParam().pageSizeName).get(), source, size), kNoErr);
    EXPECT_EQ(text(size), GetParam().sizeID);
    EXPECT_EQ(text(source), GetParam().paperSourceID);
}

INSTANTIATE_TEST_SUITE_P(ScalingFactor, PageSizeIds,
                         ::testing::Values(IdsCase{"DriverName", "QARN_4_1", "4", "1"},
                                           IdsCase{"SizeIdWithUnderscore", "QARN_2_5_1", "2_5", "1"},
                                           IdsCase{"LettersOfThePrefixStayInTheSize", "QARN_A4_1", "A4", "1"},
                                           IdsCase{"OSPaperName", "A4.Borderless", "4", "21"},
                                           IdsCase{"Custom", "Custom", "-1", "0"},
                                           IdsCase{"EmptySource", "QARN_4_", "-1", "0"},
                                           IdsCase{"EmptySize", "QARN__1", "-1", "0"},
                                           IdsCase{"OneSeparator", "QARN_4", "-1", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With neither an expansion nor a current "QARN_exmg" or "QARN_OMAL", the
// first area of the record's dictionary.
TEST_F(ScalingFactor, WithoutAnExpansionAmountTheFirstAreaIsTaken) {
    edit(dm_test::kModelFolder + std::string("/PDEData.dat"), "\\*OpenUI \\*QARN_exmg[\\s\\S]*?\\*CloseUI: \\*QARN_exmg\\n",
         "");
    ASSERT_TRUE(setUp());
    ASSERT_FALSE(dm_->dataValueForKeyword(CFSTR("QARN_exmg")));
    auto m = messageOf<CKAVULCGetScalingFactorMessage>();
    CKAVULCGetScalingFactor handler(system_.get(), &m, nullptr);
    const PMRect area = handler.drawSourceAreaFromPageSize(nullptr, nullptr);
    EXPECT_DOUBLE_EQ(area.top, 60);
    EXPECT_DOUBLE_EQ(area.right, 60);
    const PMRect second = handler.drawSourceAreaFromPageSize(nullptr, CFSTR("2"));
    EXPECT_DOUBLE_EQ(second.left, 40);
}

}  // namespace
}  // namespace handler_test
