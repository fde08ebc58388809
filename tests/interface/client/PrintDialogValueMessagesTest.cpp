// PrintDialogValueMessagesTest.cpp - a print dialog host on the sample
// model: the plug-in's option lists, the defaults, many values at once, a
// choice's code, and the paper queries by rectangles and size ids, each
// output freed through the release half exactly once.
#include "tests/interface/client/LoadedLibrary.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <algorithm>
#include <limits>
#include <set>

namespace client {
namespace {

// Sends value and paper messages to a started print dialog context and compares the answers with
// what the sample model should give. The helpers fill a message for context_, send it, copy any
// Core Foundation output into plain strings and then pass the object to releaseOnce; the copy has
// to come first, because the object may be gone after the release. The tests are mostly tables of
// rows run against one shared context, so a row that changes a value must put it back, and a query
// that should change nothing is checked against a snapshot taken before it.
class PrintDialogValueMessages : public StartedPrintDialog {
protected:
    // Gives the keywords of one list kind. A failing status is recorded with EXPECT, so the helper
    // carries on and the caller's own comparison still runs and reports.
    Strings list(std::int64_t kind) {
        auto m = messageFor<CKAVULCGetAvailableOptionsMessage>(context_);
        m.listKind = kind;
        EXPECT_EQ(send(kCKAVULCGetAvailableOptionsMessage, m), 0) << "kind " << kind;
        const Strings out = strings(m.optionList);
        releaseOnce(kCKAVULCGetAvailableOptionsMessage, m, {m.optionList});
        return out;
    }
    // The member pointer tells dictionaryOutput which field of this message holds the output
    // dictionary.
    Texts defaults() {
        return dictionaryOutput(kCKAVULCGetDefaultPrintingDataMessage,
                                &CKAVULCGetDefaultPrintingDataMessage::defaultPrintingData);
    }
    std::string defaultOf(const char* keyword) {
        auto m = messageFor<CKAVULCGetDefaultDataMessage>(context_);
        // The message holds a bare pointer to the keyword, so the owning reference needs a name
        // that lives until the send and the release are done.
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        m.keyword = k.get();
        if (send(kCKAVULCGetDefaultDataMessage, m) != 0) return "<none>";
        const std::string out =
            cf::is<CFStringRef>(m.value) ? cf::utf8(static_cast<CFStringRef>(m.value)) : "<not a string>";
        releaseOnce(kCKAVULCGetDefaultDataMessage, m, {m.value});
        return out;
    }
    Texts values() { return printingData(); }
    // Returns the raw status instead of checking it, because callers also send a null pointer, a
    // mixed dictionary and an object that is no dictionary. The message has no output to release.
    std::int32_t setMany(CFDictionaryRef settings) {
        auto m = messageFor<CKAVULCSetPrintingDataMessage>(context_);
        m.printingData = settings;
        return send(kCKAVULCSetPrintingDataMessage, m);
    }
};

// ---- option lists ------------------------------------------------------------

// The plug-in's summary and preview lists keep the attribute's order and
// name the page size in client form.
TEST_F(PrintDialogValueMessages, ThePlugInsListsKeepTheirAttributesOrder) {
    struct Row {
        std::int64_t kind;
        Strings keywords;
    };
    // Order counts in the comparison: kind 10 expects QARN_Medi before QARN_Bdls, so an
    // alphabetical list with the same keywords would fail.
    for (const Row& row : {Row{4, {"QARN_Medi", "QARN_PageSize", "QARN_PSrc", "QARN_PrintQuality"}},
                           Row{10, {"QARN_Medi", "QARN_Bdls"}},
                           Row{11, {"QARN_PageSize", "QARN_Bdls", "QARN_exmg"}},
                           Row{12, {"QARN_DryingTime", "QARN_ISNm"}}})
        EXPECT_EQ(list(row.kind), row.keywords) << "kind " << row.kind;
}

// The library bundle's common information names the keywords of kinds 1, 3,
// 6, 7 and 9, the sample's rules those of 2 and its PPD those of 8; the media
// spec list (1) adds the connective entry's option. From 1187.0 on no option
// is a global one (5).
TEST_F(PrintDialogValueMessages, TheListsOfTheSampleModel) {
    struct Row {
        std::int64_t kind;
        Strings keywords;
    };
    // Together with the table of the test above, these rows cover kinds 1 to 12. The empty row for
    // kind 5 is still a success: list() expects status 0, so having no such option must not be
    // answered as an error.
    for (const Row& row :
         {Row{1, {"QARN_Bdls", "QARN_exmg", "QARN_PhotoEnhance", "QARN_DryingTime", "QARN_PrintQuality"}},
          Row{2, {"QARN_Medi", "QARN_APri"}}, Row{3, {"QARN_MdGropID", "QARN_exmg", "QARNProfileSpec"}},
          Row{5, {}}, Row{6, {"QARN_DryingTime"}}, Row{7, {"QARN_Bdls", "QARN_DSPr"}},
          Row{8, {"QARN_DuplexUnit", "QARN_RollUnit", "QARN_PrnInSet"}}, Row{9, {"QARN_PhotoEnhance"}}})
        EXPECT_EQ(list(row.kind), row.keywords) << "kind " << row.kind;
}

// Every list of keywords holding a value names only such keywords, in
// client form, and each once.
TEST_F(PrintDialogValueMessages, TheOtherListsNameOnlyKeywordsHoldingAValue) {
    const Texts held = values();
    // Kind 5 is left out because its list is empty on this model, and the check below that a list
    // is not empty would fail for it.
    for (const std::int64_t kind : {1, 2, 3, 6, 7, 8, 9}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        const Strings keywords = list(kind);
        EXPECT_FALSE(keywords.empty());
        std::set<std::string> seen;
        for (const std::string& keyword : keywords) {
            EXPECT_TRUE(held.count(keyword)) << keyword;
            EXPECT_NE(keyword, "PageSize");
            // insert reports false in second when the keyword is already in the set, so the second
            // occurrence is the one that fails.
            EXPECT_TRUE(seen.insert(keyword).second) << keyword << " twice";
        }
    }
}

// ---- defaults ------------------------------------------------------------------

TEST_F(PrintDialogValueMessages, TheDefaultsStayWhileTheValuesChange) {
    // The current value is moved away from the default first. Otherwise defaults wrongly read from
    // the current values would look right; now they would show QARN_1_1 instead of QARN_4_1.
    ASSERT_EQ(setData(context_, "QARN_PageSize", "QARN_1_1"), 0);
    ASSERT_EQ(valueOf(context_, "QARN_PageSize"), "QARN_1_1");
    const Texts all = defaults();
    EXPECT_EQ(all.at("QARN_PageSize"), "QARN_4_1");
    EXPECT_EQ(all.count("PageSize"), 0u) << "client form only";
    for (const auto& [keyword, want] : std::vector<std::pair<const char*, const char*>>{
             {"QARN_PageSize", "QARN_4_1"}, {"QARN_Medi", "1"}, {"QARNClientInfo", "0"}}) {
        EXPECT_EQ(defaultOf(keyword), want) << keyword;
        // A keyword may answer the single query without standing in the dictionary, and then the
        // single answer alone is compared. The count also keeps at() from throwing on a missing
        // key.
        if (all.count(keyword)) {
            EXPECT_EQ(all.at(keyword), want) << keyword;
        }
    }
    EXPECT_EQ(defaultOf("QARNNoSuchOption"), "<none>");
}

// ---- many values at once ---------------------------------------------------------

TEST_F(PrintDialogValueMessages, ManyValuesAreAppliedAsOneChange) {
    const cf::Ref<CFMutableDictionaryRef> settings = cf::mutableDictionary();
    // The temporary strings are released at the end of each statement, so the entries live on
    // through the references the dictionary itself holds.
    CFDictionarySetValue(settings.get(), cf::string("QARN_PrintQuality").get(), cf::string("High").get());
    CFDictionarySetValue(settings.get(), cf::string("QARN_PageSize").get(), cf::string("QARN_4_2").get());
    ASSERT_EQ(setMany(settings.get()), 0);
    EXPECT_EQ(valueOf(context_, "QARN_PrintQuality"), "High");
    EXPECT_EQ(valueOf(context_, "QARN_PageSize"), "QARN_4_2");
    // Neither QARN_PSrc nor QARNClientInfo is in the dictionary, so both checks look at what the
    // change brings with it. The default of QARNClientInfo is 0, as the defaults test shows, while
    // 1 is expected here.
    EXPECT_EQ(valueOf(context_, "QARN_PSrc"), "2") << "the rules follow";
    EXPECT_EQ(valueOf(context_, "QARNClientInfo"), "1") << "the client's kind, applied once more";
}

TEST_F(PrintDialogValueMessages, ANullDictionaryIsEmptyAndAForeignEntryAppliesNothing) {
    const Texts before = values();
    // A null dictionary counts as a change with no entries: status 0, and the values equal the
    // snapshot.
    EXPECT_EQ(setMany(nullptr), 0);
    EXPECT_EQ(values(), before);

    // One valid string entry is put beside a number. Core Foundation promises no order when a
    // dictionary is walked, so an implementation that applied entries while reading them could
    // have stored QARN_4_2 before it met the number. Comparing all values with the snapshot
    // catches that.
    const cf::Ref<CFMutableDictionaryRef> mixed = cf::mutableDictionary();
    CFDictionarySetValue(mixed.get(), cf::string("QARN_PageSize").get(), cf::string("QARN_4_2").get());
    const std::int32_t one = 1;
    // CFNumberCreate returns a reference the caller owns; adopt takes it over without another
    // retain.
    const cf::Ref<CFNumberRef> number = cf::adopt(CFNumberCreate(nullptr, kCFNumberSInt32Type, &one));
    CFDictionarySetValue(mixed.get(), cf::string("QARN_PrintQuality").get(), number.get());
    EXPECT_EQ(setMany(mixed.get()), kParamErr);
    EXPECT_EQ(values(), before) << "nothing applied";

    // The cast changes the static type alone; the object is still a string. The call must
    // therefore look at the object's real type before using it as a dictionary.
    const cf::Ref<CFStringRef> notADictionary = cf::string("QARN_Medi");
    EXPECT_EQ(setMany(reinterpret_cast<CFDictionaryRef>(notADictionary.get())), kParamErr);
    EXPECT_EQ(values(), before);
}

// ---- ranges ------------------------------------------------------------------------

struct RangeRow {
    std::uint32_t message;
    const char* keyword;
    std::int32_t status;
    // The expected texts in order. For a free-input option they are its bounds, so {"25", "400"}
    // means a span and not two choices.
    Strings range;
};

// Selectable now (3500), every choice (3501) and the device's (3503): the
// roll paper source and the cassette are not selectable with the rear tray's
// A4 and no roll unit, every medium is; a free-input option gives its
// bounds, and the device's list of it the free-input mark.
TEST_F(PrintDialogValueMessages, TheRangesOfAKeyword) {
    // QARN_PSrc shows the difference between the first two messages: 3500 gives just "1", while
    // 3501 gives "1", "2", "21" and "48" for the same context. QARN_Medi gives the same four under
    // all three messages.
    for (const RangeRow& row : {RangeRow{kCKAVULCGetDataRangeMessage, "QARN_Medi", 0, {"1", "2", "3", "20"}},
                                RangeRow{kCKAVULCGetAllDataRangeMessage, "QARN_Medi", 0, {"1", "2", "3", "20"}},
                                RangeRow{kCKAVULCGetDeviceAllDataRangeMessage, "QARN_Medi", 0, {"1", "2", "3", "20"}},
                                RangeRow{kCKAVULCGetDataRangeMessage, "QARN_PSrc", 0, {"1"}},
                                RangeRow{kCKAVULCGetAllDataRangeMessage, "QARN_PSrc", 0, {"1", "2", "21", "48"}},
                                RangeRow{kCKAVULCGetDataRangeMessage, "QARN_ESizePer", 0, {"25", "400"}},
                                RangeRow{kCKAVULCGetAllDataRangeMessage, "QARN_ESizePer", 0, {"25", "400"}},
                                RangeRow{kCKAVULCGetDeviceAllDataRangeMessage, "QARN_ESizePer", 0, {"@@"}},
                                RangeRow{kCKAVULCGetDataRangeMessage, "QARN_ColorMode", kParamErr, {}},
                                RangeRow{kCKAVULCGetAllDataRangeMessage, "QARNNoSuchOption", kParamErr, {}},
                                RangeRow{kCKAVULCGetDeviceAllDataRangeMessage, "QARNNoSuchOption", kParamErr, {}}}) {
        SCOPED_TRACE(testing::Message() << row.message << " " << row.keyword);
        // The three messages share this one struct; the number passed to send decides which range
        // is asked for.
        auto m = messageFor<CKAVULCGetDataRangeMessage>(context_);
        const cf::Ref<CFStringRef> k = cf::string(row.keyword);
        m.keyword = k.get();
        EXPECT_EQ(send(row.message, m), row.status);
        EXPECT_EQ(strings(m.range), row.range);
        // The output flag must agree with the status: 1 when a range was handed out, 0 when the
        // call failed. Failing rows go through releaseOnce as well, with the message as the failed
        // call left it.
        EXPECT_EQ(m.header.outputFlag, row.status == 0 ? 1 : 0);
        releaseOnce(row.message, m, {m.range});
    }
    // The page sizes are checked for one known member instead of the full list. The lambda copies
    // the texts and releases the array before it returns, so the search below works on the copy.
    const Strings sizes = [&] {
        auto m = messageFor<CKAVULCGetDataRangeMessage>(context_);
        const cf::Ref<CFStringRef> k = cf::string("QARN_PageSize");
        m.keyword = k.get();
        EXPECT_EQ(send(kCKAVULCGetDataRangeMessage, m), 0);
        const Strings out = strings(m.range);
        releaseOnce(kCKAVULCGetDataRangeMessage, m, {m.range});
        return out;
    }();
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), "QARN_4_2"), sizes.end()) << "the page size's client form";
}

// What a keyword's range would be under another media (3502) or page size
// (3504), the context's values left as they are: plain paper constrains
// borderless printing, a custom size takes the cassette away; the rule
// route of a condition value needs a media.
TEST_F(PrintDialogValueMessages, WhatIfRangesUnderAnotherMediaOrPageSize) {
    struct Row {
        std::uint32_t message;
        const char* keyword;
        const char* choice;
        std::int32_t status;
        Strings range;
    };
    // Under media "1", QARN_Bdls loses its choice "1" and keeps "0" and "2"; under media "2" all
    // three remain. In the same way the page size Custom removes "2" from QARN_PSrc, and QARN_4_2
    // keeps it. The row with a null choice must be refused.
    for (const Row& row : {Row{kCKAVULCGetMediaSpecRangeMessage, "QARN_Bdls", "1", 0, {"0", "2"}},
                           Row{kCKAVULCGetMediaSpecRangeMessage, "QARN_Bdls", "2", 0, {"0", "1", "2"}},
                           Row{kCKAVULCGetMediaSpecRangeMessage, "QARNNoSuchOption", "1", kParamErr, {}},
                           Row{kCKAVULCGetMediaSpecRangeMessage, "QARN_exmg", nullptr, kParamErr, {}},
                           Row{kCKAVULCGetPageSizeSpecRangeMessage, "QARN_PSrc", "Custom", 0, {"1", "21", "48"}},
                           Row{kCKAVULCGetPageSizeSpecRangeMessage, "QARN_PSrc", "QARN_4_2", 0, {"1", "2", "21", "48"}},
                           Row{kCKAVULCGetPageSizeSpecRangeMessage, "QARNNoSuchOption", "Custom", kParamErr, {}}}) {
        SCOPED_TRACE(testing::Message() << row.message << " " << row.keyword << " " << (row.choice ? row.choice : "NULL"));
        const cf::Ref<CFStringRef> k = cf::string(row.keyword);
        // A null choice stays a null reference, so get() passes a null pointer into the message
        // and not an empty string.
        const cf::Ref<CFStringRef> c = row.choice ? cf::string(row.choice) : nullptr;
        const Texts before = values();
        // The two messages name their choice and range fields differently, so the shared steps
        // take member pointers. The message comes in by value, and releaseOnce gets the very copy
        // that was sent and holds the output.
        const auto whatIf = [&](auto m, auto choiceField, auto rangeField) {
            m.keyword = k.get();
            m.*choiceField = c.get();
            EXPECT_EQ(send(row.message, m), row.status);
            EXPECT_EQ(strings(m.*rangeField), row.range);
            releaseOnce(row.message, m, {m.*rangeField});
        };
        if (row.message == kCKAVULCGetMediaSpecRangeMessage) {
            whatIf(messageFor<CKAVULCGetMediaSpecRangeMessage>(context_), &CKAVULCGetMediaSpecRangeMessage::mediaChoice,
                   &CKAVULCGetMediaSpecRangeMessage::mediaSpecRange);
        } else {
            whatIf(messageFor<CKAVULCGetPageSizeSpecRangeMessage>(context_),
                   &CKAVULCGetPageSizeSpecRangeMessage::pageSizeChoice,
                   &CKAVULCGetPageSizeSpecRangeMessage::pageSizeSpecRange);
        }
        // Compared after every row, refused ones included: the media or page size asked about must
        // not reach the context's values.
        EXPECT_EQ(values(), before);
    }
}

// ---- a choice's code -------------------------------------------------------------

TEST_F(PrintDialogValueMessages, AChoicesCodeIsReadUnderThePPDsOwnKeyword) {
    struct Row {
        const char* keyword;
        const char* choice;
        std::int32_t status;
        const char* code;
    };
    // The same choice is asked for under both forms of the keyword. Here PageSize answers and the
    // client form QARN_PageSize is refused, the reverse of the option lists and defaults, which
    // use the client form.
    for (const Row& row : {Row{"PageSize", "QARN_4_2", 0, "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"},
                           Row{"QARN_PageSize", "QARN_4_2", kParamErr, "<none>"},
                           Row{"QARNNoSuchOption", "1", kParamErr, "<none>"}}) {
        SCOPED_TRACE(row.keyword);
        auto m = messageFor<CKAVULCGetDataValueCodeMessage>(context_);
        const cf::Ref<CFStringRef> k = cf::string(row.keyword), c = cf::string(row.choice);
        m.keyword = k.get();
        m.value = c.get();
        EXPECT_EQ(send(kCKAVULCGetDataValueCodeMessage, m), row.status);
        EXPECT_EQ(m.code ? cf::utf8(m.code) : std::string("<none>"), row.code);
        releaseOnce(kCKAVULCGetDataValueCodeMessage, m, {m.code});
    }
}

// ---- the paper by rectangles -------------------------------------------------------

// The sample's A4 (rear tray) in points: paper 595 x 842, page inset 8.5
// across and 14 at the top, 8.5 at the bottom.
constexpr PMRect kA4Paper{0, 0, 842, 595};
constexpr PMRect kA4Page{8.5, 8.5, 828, 586.5};

// The page below lies 9 points inside this paper on each side: 792 - 9 = 783 and 612 - 9 = 603.
constexpr PMRect kLetterPaper{0, 0, 792, 612};
constexpr PMRect kLetterPage{9, 9, 783, 603};

// Moves the bottom and right edges and leaves the top left corner, so the rectangle grows instead
// of shifting: the A4 paper off by 60 becomes 655 wide and 902 high.
PMRect moved(PMRect r, double by) { return {r.top, r.left, r.bottom + by, r.right + by}; }

TEST_F(PrintDialogValueMessages, RectanglesNearASizeKeepItsNameAndFarOnesMakeACustomPaper) {
    struct Row {
        const char* name;
        PMRect paper, page;
        double offBy;
        const char* pageSize;
        bool custom;
    };
    // A4 grown by 60 both ways still keeps its name, while the Letter rectangles, 17 wider but 50
    // shorter than A4, make a custom paper under that name. The last row has exact A4 rectangles,
    // so its unknown name is what makes it custom.
    for (const Row& row : {Row{"QARN_4_2", kA4Paper, kA4Page, 2, "QARN_4_2", false},
                           Row{"QARN_4_2", kA4Paper, kA4Page, 0, "QARN_4_2", false},
                           Row{"QARN_4_2", kA4Paper, kA4Page, 60, "QARN_4_2", false},
                           Row{"QARN_4_2", kLetterPaper, kLetterPage, 0, "Custom", true},
                           Row{"NoSuchSize", kA4Paper, kA4Page, 0, "Custom", true}}) {
        SCOPED_TRACE(testing::Message() << row.name << " " << row.paper.right << " x " << row.paper.bottom
                                        << " off by " << row.offBy);
        const cf::Ref<CFStringRef> name = cf::string(row.name);
        auto query = messageFor<CKAVULCIsCustomPaperMessage>(context_);
        query.pageSizeName = name.get();
        // At 72 dpi one unit is one point, so the rectangles above can be sent as they stand.
        query.horizontalResolution = query.verticalResolution = 72;
        query.pageRect = moved(row.page, row.offBy);
        query.paperRect = moved(row.paper, row.offBy);
        const std::string before = valueOf(context_, "QARN_PageSize");
        ASSERT_EQ(send(kCKAVULCIsCustomPaperMessage, query), 0);
        EXPECT_EQ(query.isCustomPaper, row.custom ? 1 : 0);
        EXPECT_EQ(valueOf(context_, "QARN_PageSize"), before) << "the query changes nothing";

        // The set message travels in the struct named for the get; the message number passed to
        // send makes it a set. It gets the same rectangles as the query, so the answer to the
        // query can be held against the page size that results.
        auto set = messageFor<CKAVULCGetPaperSizeInfoMessage>(context_);
        set.pageSizeName = name.get();
        set.horizontalResolution = set.verticalResolution = 72;
        set.pageRect = query.pageRect;
        set.paperRect = query.paperRect;
        ASSERT_EQ(send(kCKAVULCSetPaperSizeInfoMessage, set), 0);
        EXPECT_EQ(valueOf(context_, "QARN_PageSize"), row.pageSize);
        // Puts the starting size back for the next row. The first three rows all expect QARN_4_2,
        // so without this the second and third would pass on a leftover value even if the set did
        // nothing.
        ASSERT_EQ(setData(context_, "QARN_PageSize", "QARN_4_1"), 0);
    }
}

TEST_F(PrintDialogValueMessages, AResolutionThatIsNoneOrNotFiniteIsRefusedBeforeThePaperModel) {
    const cf::Ref<CFStringRef> name = cf::string("QARN_1_1");
    // Zero would make a division by the resolution meaningless. NaN compares false with every
    // number, so a plain test for "zero or less" lets it through, and infinity passes such a test
    // too.
    for (const double resolution : {0.0, std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(resolution);
        auto set = messageFor<CKAVULCGetPaperSizeInfoMessage>(context_);
        set.pageSizeName = name.get();
        set.horizontalResolution = 72;
        // The bad value goes into the vertical resolution of the set and the horizontal one of the
        // query, with 72 in the other, so looking at a single axis is not enough for both calls to
        // be refused.
        set.verticalResolution = resolution;
        // These are the Letter rectangles used above, which are valid, so the resolution is the
        // one reason left for a refusal.
        set.paperRect = {0, 0, 792, 612};
        set.pageRect = {9, 9, 783, 603};
        EXPECT_EQ(send(kCKAVULCSetPaperSizeInfoMessage, set), kParamErr);
        auto query = messageFor<CKAVULCIsCustomPaperMessage>(context_);
        query.pageSizeName = name.get();
        query.horizontalResolution = resolution;
        query.verticalResolution = 72;
        query.isCustomPaper = 7;
        EXPECT_EQ(send(kCKAVULCIsCustomPaperMessage, query), kParamErr);
        // The name sent is QARN_1_1, so a set that went through in spite of its status would show
        // as a page size other than the starting QARN_4_1.
        EXPECT_EQ(valueOf(context_, "QARN_PageSize"), "QARN_4_1");
    }
}

// ---- the paper by size ids ------------------------------------------------------------

// The size table holds millimetres (A4 is 210 x 297, US Letter 215.9 x 279.4)
// in single precision: a hundredth of a point at 72 dpi.
constexpr double kMillimetre = 72 / 25.4;

TEST_F(PrintDialogValueMessages, ASizeIdsSheetIsScaledToTheCallersResolutions) {
    struct Row {
        const char* sizeID;
        double horizontal, vertical;
        PMRect sheet;
    };
    // At 72 dpi, 297 mm is about 841.89 and 210 mm about 595.28. At 360 x 720 the height is
    // multiplied by 720 / 72 = 10 and the width by 360 / 72 = 5, giving about 8418.9 and 2976.4;
    // the unequal factors expose swapped axes. US Letter comes out at exactly 792 x 612.
    for (const Row& row : {Row{"4", 72, 72, {0, 0, 297 * kMillimetre, 210 * kMillimetre}},
                           Row{"4", 360, 720, {0, 0, 297 * kMillimetre * 10, 210 * kMillimetre * 5}},
                           Row{"1", 72, 72, {0, 0, 792, 612}}}) {
        SCOPED_TRACE(testing::Message() << row.sizeID << " at " << row.horizontal << " x " << row.vertical);
        auto m = messageFor<CKAVULCGetPhysicalPaperSizeInfoMessage>(context_);
        const cf::Ref<CFStringRef> id = cf::string(row.sizeID);
        m.paperSizeID = id.get();
        m.horizontalResolution = row.horizontal;
        m.verticalResolution = row.vertical;
        ASSERT_EQ(send(kCKAVULCGetPhysicalPaperSizeInfoMessage, m), 0);
        EXPECT_DOUBLE_EQ(m.physicalPaperRect.top, 0);
        EXPECT_DOUBLE_EQ(m.physicalPaperRect.left, 0);
        // The tolerance grows with the resolution as the lengths do: at 720 dpi it is 0.1 for the
        // height, and at 360 dpi 0.05 for the width.
        EXPECT_NEAR(m.physicalPaperRect.bottom, row.sheet.bottom, 0.01 * row.vertical / 72);
        EXPECT_NEAR(m.physicalPaperRect.right, row.sheet.right, 0.01 * row.horizontal / 72);
    }
}

// The roll's size record reads paper into reverse, the sheets' do not; an
// unknown size id reads 0.
TEST_F(PrintDialogValueMessages, ASizeIdsPaperIntoReverse) {
    for (const auto& [sizeID, reverse] :
         std::vector<std::pair<const char*, std::uint64_t>>{{"120", 1}, {"4", 0}, {"7", 0}, {"999", 0}}) {
        auto m = messageFor<CKAVULCGetPaperIntoReverseMessage>(context_);
        const cf::Ref<CFStringRef> id = cf::string(sizeID);
        m.paperSizeID = id.get();
        // 77 is neither of the expected answers, so a reply that leaves the field unwritten fails.
        // This matters for the unknown id 999, where the call must succeed and still write 0.
        m.paperIntoReverse = 77;
        EXPECT_EQ(send(kCKAVULCGetPaperIntoReverseMessage, m), 0) << sizeID;
        EXPECT_EQ(m.paperIntoReverse, reverse) << sizeID;
    }
}

// The cutter's second length (250 pt) is shorter than every sheet of the
// sample: it cuts after each one.
TEST_F(PrintDialogValueMessages, TheCutIntervalOfTheCurrentPaper) {
    for (const char* pageSize : {"QARN_4_1", "QARN_7_1"}) {
        // The message is given no size, so the paper it answers for is the context's current page
        // size, which has to be set first.
        ASSERT_EQ(setData(context_, "QARN_PageSize", pageSize), 0);
        auto m = messageFor<CKAVULCGetMinimumCutIntervalMessage>(context_);
        // A negative start value cannot be mistaken for the expected 1, so the call must really
        // write the field.
        m.minimumCutInterval = -7;
        EXPECT_EQ(send(kCKAVULCGetMinimumCutIntervalMessage, m), 0);
        EXPECT_EQ(m.minimumCutInterval, 1) << pageSize;
    }
}

}  // namespace
}  // namespace client
