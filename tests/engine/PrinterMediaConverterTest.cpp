// The printer media of a paper path on the sample: the table built from its
// paper path entries, the PPD attributes "QARNPrinterMedia_" m1 "_" m2 and
// the conversion of their codes through the "Media" table.
#include "engine/PrinterStatusTestSupport.hpp"

#include "paper/CKAVULCPrinterMediaConverter.hpp"

using namespace status_test;

namespace {

using Converter = CKAVULCPrinterMediaConverter;

class PrinterMedia : public PrinterStatusEngine {
protected:
    // Returns the converter even when the set-up fails, so that a test can look at the table it
    // left behind.
    cf::Ref<Converter*> converterOf(const DM& dm, OSStatus expected = kNoErr) {
        auto converter = cf::make<Converter>();
        EXPECT_EQ(converter->setupPrinterMediaConverter(dm.get()), expected);
        return converter;
    }
    // A null source or feed is passed on as null, which the key writes as an empty part.
    static std::string mediaOf(const cf::Ref<Converter*>& converter, const char* source, const char* feed) {
        auto media = converter->getPrinterMediaWithPaperPath(source ? str(source).get() : nullptr,
                                                             feed ? str(feed).get() : nullptr);
        return media ? text(media) : "<none>";
    }
};

TEST_F(PrinterMedia, TheSamplePathsWithAndWithoutTheirAttribute) {
    auto dm = setUpSample();
    auto converter = converterOf(dm);
    // A later entry of the same key replaces an earlier one.
    EXPECT_EQ(shown(converter->printerMediaTable()),
              (std::map<std::string, std::string>{{"1_1", "QARNPrinterMedia_1_1"},
                                                  {"2_2", "QARNPrinterMedia_2_0"},
                                                  {"48_4", "QARNPrinterMedia_3_1"}}));
    // "62" is media 3, "61" media 2 (below 1900, before 1900's key).
    EXPECT_EQ(mediaOf(converter, "1", "1"), "3");
    EXPECT_EQ(mediaOf(converter, "48", "4"), "2");
    // This path is in the table, so the missing answer comes from the step after it; "9_4" below
    // is not in the table at all.
    EXPECT_EQ(mediaOf(converter, "2", "2"), "<none>");
    EXPECT_EQ(mediaOf(converter, "9", "4"), "<none>");
}

TEST_F(PrinterMedia, KeysAndTheAutomaticRollFeedSource) {
    writePaperPathTable(tv::array({pathItem(tv::integer(3), tv::integer(1), {{"PaperSourceID", tv::integer(9)},
                                                                               {"FeedSourceID", tv::integer(3)}}),
                                   pathItem(tv::integer(4), tv::integer(0), {{"PaperSourceID", tv::integer(9)},
                                                                               {"FeedSourceID", tv::integer(2)}}),
                                   pathItem(tv::integer(5), tv::integer(0), {{"PaperSourceID", tv::text("9")}}),
                                   pathItem(tv::integer(6), tv::text("x"), {})})
                            .get());
    // Code 50 converts to media 1 and code 62 to media 3, while 999 has no media.
    appendToPPD("*QARNPrinterMedia_4_0: \"50\"\n*QARNPrinterMedia_5_0: \"999\"\n*QARNPrinterMedia_6_x: \"62\"");
    auto dm = setUpSample();
    auto converter = converterOf(dm);
    EXPECT_EQ(shown(converter->printerMediaTable()),
              (std::map<std::string, std::string>{{"9_3", "QARNPrinterMedia_3_1"},
                                                  {"9_2", "QARNPrinterMedia_4_0"},
                                                  {"9_", "QARNPrinterMedia_5_0"},
                                                  {"_", "QARNPrinterMedia_6_x"}}));
    // The table has no "9_11". Feed source 11 is looked up as 2, so "9_2" leads to
    // QARNPrinterMedia_4_0, code 50 and media 1.
    EXPECT_EQ(mediaOf(converter, "9", "11"), "1");
    EXPECT_EQ(mediaOf(converter, "9", "2"), "1");
    // An unconvertible code gives none.
    EXPECT_EQ(mediaOf(converter, "9", nullptr), "<none>");
    // Two nulls make the key "_", which leads to QARNPrinterMedia_6_x, code 62 and media 3.
    EXPECT_EQ(mediaOf(converter, nullptr, nullptr), "3");
    EXPECT_EQ(text(Converter::getPrinterMediaTableKeyWithPaperPath(str("9").get(), nullptr)), "9_");
}

TEST_F(PrinterMedia, EntriesOfTheWrongShapeFailTheSetUpButKeepTheTableSoFar) {
    // The second entry lacks its path numbers. Reading stops there, so the well-formed third entry
    // never becomes "48_4", while "1_1" before it stays and can still be asked for.
    writePaperPathTable(tv::array({pathItem(tv::integer(1), tv::integer(1), {{"PaperSourceID", tv::integer(1)},
                                                                               {"FeedSourceID", tv::integer(1)}}),
                                   tv::dict({{"ConvertParam", tv::dict({})}}),
                                   pathItem(tv::integer(3), tv::integer(1), {{"PaperSourceID", tv::integer(48)},
                                                                               {"FeedSourceID", tv::integer(4)}})})
                            .get());
    auto dm = setUpSample();
    auto converter = converterOf(dm, kParamErr);
    EXPECT_EQ(shown(converter->printerMediaTable()),
              (std::map<std::string, std::string>{{"1_1", "QARNPrinterMedia_1_1"}}));
    EXPECT_EQ(mediaOf(converter, "1", "1"), "3");

    // Comes last because it takes away the file the sample's paths are read from. The sample can
    // still be set up without it, but the converter cannot.
    remove(std::string(kModelFolder) + "/CommandSpec.xml");
    auto without = setUpSample();
    converterOf(without, kParamErr);
    EXPECT_EQ(cf::make<Converter>()->setupPrinterMediaConverter(nullptr), kParamErr);
}

}  // namespace
