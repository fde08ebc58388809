// PrintDialogMessagesTest.cpp - a print dialog host on a context started
// with its own record: option lists, values and what a change changed, the
// paper a page size change produces, and captions, each output freed through
// the release half exactly once.
#include "tests/interface/client/LoadedLibrary.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <algorithm>
#include <limits>

namespace client {
namespace {

// The tests act as a dialog on one started context, context_. The fixture's helpers fill a
// message, send it, copy its outputs into C++ values and pass the CF objects to releaseOnce. The
// context holds the state between calls: after set, the values, changed options, current paper and
// captions are answered from the new settings, so the order of calls within a test matters.
// CaptionsOnOwnContext starts its context inside the test instead, because the language or system
// version must be in place first.
class PrintDialogMessages : public StartedPrintDialog {
protected:
    // 3100 or 3101 of one kind; the list is released through the library.
    std::int32_t optionList(std::int64_t kind, Strings& list, std::uint32_t message = kCKAVULCGetAvailableOptionsMessage) {
        auto m = messageFor<CKAVULCGetAvailableOptionsMessage>(context_);
        m.listKind = kind;
        const std::int32_t status = send(message, m);
        list = strings(m.optionList);
        // The flag is checked here for success only; the out-of-range test covers it for failure.
        if (status == 0) {
            EXPECT_EQ(m.header.outputFlag, 1);
        }
        // Both list messages share one message type, so the release must name the same message
        // that produced the list.
        releaseOnce(message, m, {m.optionList});
        return status;
    }
    Strings optionList(std::int64_t kind) {
        Strings list;
        // A failure is reported but doesn't stop the test, so callers still get a list back.
        EXPECT_EQ(optionList(kind, list), 0) << "kind " << kind;
        return list;
    }
    std::string value(const char* keyword) {
        auto m = messageFor<CKAVULCGetDataMessage>(context_);
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        m.keyword = k.get();
        if (send(kCKAVULCGetDataMessage, m) != 0) return "<none>";
        // The text is copied out before the value is released below. A value of another type is
        // reported by name, so it can't be mistaken for a missing one.
        const std::string text = cf::is<CFStringRef>(m.value) ? cf::utf8(static_cast<CFStringRef>(m.value)) : "<not a string>";
        releaseOnce(kCKAVULCGetDataMessage, m, {m.value});
        return text;
    }
    Strings changedOptions() {
        auto m = messageFor<CKAVULCGetChangedOptionsMessage>(context_);
        EXPECT_EQ(send(kCKAVULCGetChangedOptionsMessage, m), 0);
        EXPECT_NE(m.changedOptions, nullptr) << "an empty array, not none";
        Strings changed = strings(m.changedOptions);
        releaseOnce(kCKAVULCGetChangedOptionsMessage, m, {m.changedOptions});
        return changed;
    }
    std::int32_t set(const char* keyword, const char* choice) { return setData(context_, keyword, choice); }

    struct Rects {
        PMRect page{}, paper{};
    };
    std::int32_t paperRects(const char* name, double h, double v, Rects& out) {
        auto m = messageFor<CKAVULCGetPaperSizeInfoMessage>(context_);
        // With no name the message answers for the context's current paper; with one, for that
        // page size whatever is set.
        const cf::Ref<CFStringRef> n = name ? cf::string(name) : nullptr;
        m.pageSizeName = n.get();
        m.horizontalResolution = h;
        m.verticalResolution = v;
        const std::int32_t status = send(kCKAVULCGetPaperSizeInfoMessage, m);
        // The rectangles are plain values inside the message, so nothing needs releasing. They are
        // copied on failure too, so callers check the status first.
        out = {m.pageRect, m.paperRect};
        return status;
    }

    struct Caption {
        std::int32_t status = 0;
        std::string caption, toolHint;  // "<none>" for NULL
    };
    // Without a choice the answer is the option's own caption, with one it is that choice's. NULL
    // settings leave a dynamic caption to the context's current values.
    Caption caption(const char* keyword, const char* choice = nullptr, CFDictionaryRef settings = nullptr) {
        auto m = messageFor<CKAVULCGetLocalizeInfoMessage>(context_);
        m.settings = settings;
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        const cf::Ref<CFStringRef> c = choice ? cf::string(choice) : nullptr;
        m.keyword = k.get();
        m.choice = c.get();
        Caption out;
        out.status = send(kCKAVULCGetLocalizeInfoMessage, m);
        out.caption = m.caption ? cf::utf8(m.caption) : "<none>";
        out.toolHint = m.toolHint ? cf::utf8(m.toolHint) : "<none>";
        releaseOnce(kCKAVULCGetLocalizeInfoMessage, m, {m.caption, m.toolHint});
        return out;
    }
    std::int32_t choiceCaptions(const char* keyword, Texts& captions) {
        auto m = messageFor<CKAVULCGetLocalizeStringMessage>(context_);
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        m.keyword = k.get();
        const std::int32_t status = send(kCKAVULCGetLocalizeStringMessage, m);
        // The captions are keyed by choice. The caller's map is replaced on failure as well, so
        // nothing of an earlier call remains in it.
        captions = strings(m.captions);
        releaseOnce(kCKAVULCGetLocalizeStringMessage, m, {m.captions});
        return status;
    }
};

// Whether `list` keeps the relative order that `order` gives its members.
bool followsOrder(const Strings& list, const Strings& order) {
    // Against the order a, b, c, d, the list b, d gives positions 1 and 3 and passes, while d, b
    // gives 3 and 1 and fails. An empty list passes, and so does a repeated keyword, whose
    // positions are equal.
    std::vector<std::ptrdiff_t> positions;
    for (const std::string& keyword : list) {
        const auto it = std::find(order.begin(), order.end(), keyword);
        // A keyword the order doesn't know fails the check, so this also tests membership.
        if (it == order.end()) return false;
        positions.push_back(it - order.begin());
    }
    return std::is_sorted(positions.begin(), positions.end());
}
bool contains(const Strings& list, const std::string& keyword) {
    return std::find(list.begin(), list.end(), keyword) != list.end();
}

// ---- option lists ----------------------------------------------------------

TEST_F(PrintDialogMessages, TheValueListHoldsThePseudoKeywordsAndLeavesTheSystemsColourModeOut) {
    const Strings values = optionList(0);
    for (const char* keyword : {"QARNSharedClient", "QARNClientInfo", "QARNSystemLanguage", "QARN_PageSize",
                                "QARN_PageRegion", "QARN_Medi"})
        EXPECT_TRUE(contains(values, keyword)) << keyword;
    EXPECT_FALSE(contains(values, "QARN_ColorMode")) << "the system provides it from 1187.0 on";
    for (const std::string& keyword : values) {
        EXPECT_NE(keyword, "PageSize") << "client form only";
        EXPECT_NE(keyword, "PageRegion") << "client form only";
    }
    // Every keyword holding a value, each once.
    Strings sorted = values;
    // Sorting brings equal keywords together, which is what lets adjacent_find detect a duplicate.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    Strings held;
    // printingData gives its keywords in key order, so they can be compared with the sorted list
    // as they come.
    for (const auto& [keyword, choice] : printingData()) held.push_back(keyword);
    EXPECT_EQ(sorted, held);
}

TEST_F(PrintDialogMessages, TheMergedOptionsAreInClientFormAndOptionOrder) {
    // Kind 13 differs from kind 0 in both directions: it has the colour mode that kind 0 leaves
    // out, and lacks QARNClientInfo, which kind 0 holds.
    const Strings merged = optionList(13);
    ASSERT_FALSE(merged.empty());
    EXPECT_TRUE(contains(merged, "QARN_ColorMode")) << "a PPD option, merged in";
    EXPECT_FALSE(contains(merged, "PageSize"));
    EXPECT_FALSE(contains(merged, "QARNClientInfo")) << "no option";
    // The PPD's order dependencies: the duplex unit (5) before the ink set
    // (7), the page size (10) before the paper source (20), the media type
    // (30) before duplex printing (40) and quality (50).
    EXPECT_TRUE(followsOrder({"QARN_DuplexUnit", "QARN_PrnInSet", "QARN_PageSize", "QARN_PSrc", "QARN_Medi", "QARN_DSPr",
                              "QARN_PrintQuality"},
                             merged));
    // The value list shares that order where both name a keyword.
    Strings common;
    // Keywords the merged list lacks are filtered out first, since followsOrder would fail on
    // them. What is left keeps the value list's order.
    for (const std::string& keyword : optionList(0))
        if (contains(merged, keyword)) common.push_back(keyword);
    EXPECT_TRUE(followsOrder(common, merged));
}

TEST_F(PrintDialogMessages, BothListMessagesGiveTheSameLists) {
    // These are the accepted kinds; the next test shows 14 and -1 refused. The lists are compared
    // by position, so their order must agree too.
    for (std::int64_t kind = 0; kind <= 13; ++kind) {
        Strings first, second;
        EXPECT_EQ(optionList(kind, first, kCKAVULCGetAvailableOptionsMessage), 0) << kind;
        EXPECT_EQ(optionList(kind, second, kCKAVULCGetAvailablePPDOptionsMessage), 0) << kind;
        EXPECT_EQ(first, second) << "kind " << kind;
    }
}

TEST_F(PrintDialogMessages, AKindOutOfRangeLeavesTheFieldAndTheFlagAlone) {
    // A string serves as a marker in the array field. It is only compared by address and never
    // read as an array.
    const cf::Ref<CFStringRef> untouched = cf::string("the client's own");
    // The last two values have all of their low 32 bits clear, so a kind cut down to 32 bits would
    // become 0 and be accepted. Testing -1 catches a range check without a lower bound.
    for (const std::int64_t kind : {std::int64_t{14}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(),
                                    std::int64_t{1} << 32}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        auto m = messageFor<CKAVULCGetAvailableOptionsMessage>(context_);
        m.listKind = kind;
        m.optionList = reinterpret_cast<CFArrayRef>(untouched.get());
        // Started at 1, so the 0 expected below shows that the failing call itself clears the
        // flag.
        m.header.outputFlag = 1;
        const CFIndex count = CFGetRetainCount(untouched.get());
        EXPECT_EQ(send(kCKAVULCGetAvailableOptionsMessage, m), kParamErr);
        EXPECT_EQ(static_cast<CFTypeRef>(m.optionList), static_cast<CFTypeRef>(untouched.get()));
        EXPECT_EQ(m.header.outputFlag, 0);
        // An unchanged count shows that the call neither retained nor released the object it found
        // in the field.
        EXPECT_EQ(CFGetRetainCount(untouched.get()), count);
    }
}

// ---- values ----------------------------------------------------------------

TEST_F(PrintDialogMessages, TheValuesAreReadInClientForm) {
    const Texts values = printingData();
    EXPECT_EQ(values.at("QARN_PageSize"), "QARN_4_1");
    EXPECT_EQ(values.count("PageSize"), 0u);
    for (const char* keyword : {"QARN_PageSize", "QARN_PageRegion", "QARN_Medi", "QARNClientInfo"})
        EXPECT_EQ(value(keyword), values.at(keyword)) << keyword;
    EXPECT_EQ(value("QARNNoSuchOption"), "<none>");
    // A computed keyword is answered one by one only.
    EXPECT_EQ(values.count("QARNInkSetNumCur"), 0u);
    // Only the kind of answer is checked, a string that is present, not which number it holds.
    const std::string inkSetNumber = value("QARNInkSetNumCur");
    EXPECT_NE(inkSetNumber, "<none>");
    EXPECT_NE(inkSetNumber, "<not a string>");
}

TEST_F(PrintDialogMessages, AChangeListsEveryChangedKeywordLinkedOnesIncludedInOptionOrder) {
    // The two snapshots give the expected answer independently of the library's own list: a
    // keyword counts if it is new or its choice differs.
    const Texts before = printingData();
    ASSERT_EQ(set("QARN_PageSize", "QARN_4_2"), 0);
    const Texts after = printingData();
    Strings differing;
    for (const auto& [keyword, choice] : after)
        if (!before.count(keyword) || before.at(keyword) != choice) differing.push_back(keyword);
    const Strings changed = changedOptions();
    Strings sortedChanged = changed;
    // The snapshots run in key order and the library's list in option order, so a sorted copy is
    // compared. The unsorted list is kept for the order check at the end.
    std::sort(sortedChanged.begin(), sortedChanged.end());
    EXPECT_EQ(sortedChanged, differing);
    // Only the page size was set; the page region and paper source change along with it.
    for (const char* linked : {"QARN_PageSize", "QARN_PageRegion", "QARN_PSrc"})
        EXPECT_TRUE(contains(changed, linked)) << linked;
    EXPECT_FALSE(contains(changed, "PageRegion")) << "client form only";
    EXPECT_TRUE(followsOrder(changed, optionList(13)));
}

TEST_F(PrintDialogMessages, AChoiceThatCannotBeSelectedChangesNothing) {
    // Without the roll unit the roll paper source is constrained out.
    ASSERT_EQ(value("QARN_RollUnit"), "False");
    const Texts before = printingData();
    // Three different reasons for refusal: a constrained choice, a choice the option doesn't have
    // and an unknown keyword.
    for (const auto& [keyword, choice] : std::vector<std::pair<const char*, const char*>>{
             {"QARN_PSrc", "48"}, {"QARN_Medi", "999"}, {"QARNNoSuchOption", "1"}}) {
        // The status is 0 even though nothing was set, so a client learns the outcome from the
        // values or the changed options, not from this return.
        EXPECT_EQ(set(keyword, choice), 0) << keyword;
        EXPECT_EQ(printingData(), before) << keyword;
        EXPECT_EQ(changedOptions(), Strings{}) << keyword;
    }
}

// ---- paper -----------------------------------------------------------------

struct PaperCase {
    // In the cases below the name carries both expected values: QARN_5_1 should lead to size 5 and
    // source 1.
    const char* pageSize;
    const char* size;
    const char* source;
};

// The base brings the helpers and the started context, the parameter interface the cases. Each
// case runs as a test of its own, with a new fixture object.
class PaperFollowsThePageSize : public PrintDialogMessages, public testing::WithParamInterface<PaperCase> {};

TEST_P(PaperFollowsThePageSize, TheCurrentPaperIsTheNewSizesAndItsKeywordsFollow) {
    const PaperCase c = GetParam();
    // Read before the change, as it can't be asked for once the new page size is current.
    Rects before;
    ASSERT_EQ(paperRects(nullptr, 72, 72, before), 0);
    ASSERT_EQ(set("QARN_PageSize", c.pageSize), 0);
    EXPECT_EQ(value("QARN_Size"), c.size);
    EXPECT_EQ(value("QARN_PSrc"), c.source);
    EXPECT_EQ(value("QARN_PageRegion"), c.pageSize);
    EXPECT_EQ(value("PageRegion"), c.pageSize) << "the PPD's name reads the same value";

    // The same paper is asked for in two ways, as the current one and by name, and both must give
    // the same rectangles.
    Rects current, named;
    ASSERT_EQ(paperRects(nullptr, 72, 72, current), 0);
    ASSERT_EQ(paperRects(c.pageSize, 72, 72, named), 0);
    for (const auto& [got, want] : {std::pair{current.page, named.page}, std::pair{current.paper, named.paper}}) {
        EXPECT_DOUBLE_EQ(got.top, want.top);
        EXPECT_DOUBLE_EQ(got.left, want.left);
        EXPECT_DOUBLE_EQ(got.bottom, want.bottom);
        EXPECT_DOUBLE_EQ(got.right, want.right);
    }
    // The context starts on QARN_4_1, so QARN_4_2 keeps the same sheet and changes only its
    // source; the other cases must give a sheet of another height.
    if (std::string(c.size) != "4") {
        EXPECT_NE(current.paper.bottom, before.paper.bottom) << "another sheet";
    }

    // Device units per axis: 360 dpi across, 720 down.
    Rects device;
    ASSERT_EQ(paperRects(nullptr, 360, 720, device), 0);
    // The earlier rectangles were read at 72 per inch. Down the page 720 / 72 is 10, across it 360
    // / 72 is 5, so swapped axes would show up here.
    EXPECT_DOUBLE_EQ(device.paper.bottom, current.paper.bottom * 10);
    EXPECT_DOUBLE_EQ(device.paper.right, current.paper.right * 5);
    EXPECT_DOUBLE_EQ(device.page.bottom, current.page.bottom * 10);
    EXPECT_DOUBLE_EQ(device.page.right, current.page.right * 5);
}

// The page size becomes the test's name, so it must be unique among the cases and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PrintDialogMessages, PaperFollowsThePageSize,
                         testing::Values(PaperCase{"QARN_5_1", "5", "1"}, PaperCase{"QARN_4_2", "4", "2"},
                                         PaperCase{"QARN_1_1", "1", "1"}),
                         [](const testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.pageSize); });

// ---- captions --------------------------------------------------------------

// A context of its own, started after the test's settings.
class CaptionsOnOwnContext : public PrintDialogClient {};

TEST_F(PrintDialogMessages, AnOptionsCaptionAndToolHint) {
    struct Row {
        const char* keyword;
        std::int32_t status;
        const char* caption;
        const char* toolHint;
    };
    // A missing tool hint is no error: the status stays 0 and the hint is NULL. An unknown keyword
    // fails and gives neither text.
    for (const Row& row : {Row{"QARN_Medi", 0, "Media Type", "Choose the paper that is loaded in the printer."},
                           Row{"QARN_PageSize", 0, "Paper Size", "<none>"},
                           Row{"QARN_PrintQuality", 0, "Quality", "<none>"},
                           Row{"QARNNoSuchOption", kParamErr, "<none>", "<none>"}}) {
        const Caption got = caption(row.keyword);
        EXPECT_EQ(got.status, row.status) << row.keyword;
        EXPECT_EQ(got.caption, row.caption) << row.keyword;
        EXPECT_EQ(got.toolHint, row.toolHint) << row.keyword;
    }
    // Naming a choice switches the answer from the option's caption, "Media Type", to that of the
    // choice.
    EXPECT_EQ(caption("QARN_Medi", "3").caption, "Matte Photo Paper");
}

// The sample's glossy paper reads "(Fine)" at high quality in colour, and
// "(Colour)" in colour otherwise.
TEST_F(PrintDialogMessages, ADynamicCaptionFollowsTheSettingsGiven) {
    const auto settings = [](std::initializer_list<std::pair<const char*, const char*>> values) {
        const cf::Ref<CFMutableDictionaryRef> d = cf::mutableDictionary();
        for (const auto& [keyword, choice] : values)
            CFDictionarySetValue(d.get(), cf::string(keyword).get(), cf::string(choice).get());
        return d;
    };
    struct Row {
        // The row owns its dictionary, because the message is only given a bare pointer to it in
        // the loop below.
        cf::Ref<CFMutableDictionaryRef> settings;
        const char* caption;
    };
    // The third row has high quality but no colour mode, so neither suffix applies: both need
    // colour.
    const Row rows[] = {
        {settings({{"QARN_PrintQuality", "High"}, {"QARN_ColorMode", "Color"}}), "Glossy Photo Paper (Fine)"},
        {settings({{"QARN_PrintQuality", "Standard"}, {"QARN_ColorMode", "Color"}}), "Glossy Photo Paper (Colour)"},
        {settings({{"QARN_PrintQuality", "High"}}), "Glossy Photo Paper"},
    };
    for (const Row& row : rows) EXPECT_EQ(caption("QARN_Medi", "2", row.settings.get()).caption, row.caption);
    // The current values decide without settings; the system's colour mode
    // is none of them from 1187.0 on.
    EXPECT_EQ(caption("QARN_Medi", "2").caption, "Glossy Photo Paper");
    // Raising the quality changes nothing here, as the colour half of the condition is still
    // missing.
    ASSERT_EQ(set("QARN_PrintQuality", "High"), 0);
    EXPECT_EQ(caption("QARN_Medi", "2").caption, "Glossy Photo Paper");
}

TEST_F(CaptionsOnOwnContext, WithNoSettingsTheCurrentValuesDecideTheDynamicCaption) {
    // Below 1187.0 the colour mode is a value of the context.
    ScopedVariable appKit("CDM_APPKIT_VERSION", "1186");
    const void* context = printDialogContext();
    ASSERT_NE(context, nullptr);
    // Without this value neither suffix could appear, so the test stops here if it is missing.
    ASSERT_EQ(valueOf(context, "QARN_ColorMode"), "Color");
    // Each call sends a new message with no settings, so the second one sees the quality set in
    // between.
    const auto glossyCaption = [&] {
        auto m = messageFor<CKAVULCGetLocalizeInfoMessage>(context);
        const cf::Ref<CFStringRef> k = cf::string("QARN_Medi"), c = cf::string("2");
        m.keyword = k.get();
        m.choice = c.get();
        EXPECT_EQ(send(kCKAVULCGetLocalizeInfoMessage, m), 0);
        const std::string text = m.caption ? cf::utf8(m.caption) : "<none>";
        releaseOnce(kCKAVULCGetLocalizeInfoMessage, m, {m.caption, m.toolHint});
        return text;
    };
    EXPECT_EQ(glossyCaption(), "Glossy Photo Paper (Colour)");
    ASSERT_EQ(setData(context, "QARN_PrintQuality", "High"), 0);
    // setData can answer 0 without changing anything, so the value is read back before the caption
    // is judged by it.
    ASSERT_EQ(valueOf(context, "QARN_PrintQuality"), "High");
    EXPECT_EQ(glossyCaption(), "Glossy Photo Paper (Fine)");
}

TEST_F(PrintDialogMessages, EveryChoiceGetsItsCaption) {
    Texts captions;
    ASSERT_EQ(choiceCaptions("QARN_Medi", captions), 0);
    // The whole map is compared, so a choice without a caption, or one too many, fails. For the
    // page sizes below only two entries are sampled.
    EXPECT_EQ(captions, (Texts{{"1", "Plain Paper"}, {"2", "Glossy Photo Paper"}, {"3", "Matte Photo Paper"},
                               {"20", "Envelope"}}));
    ASSERT_EQ(choiceCaptions("QARN_PageSize", captions), 0);
    EXPECT_EQ(captions.at("QARN_4_1"), "A4 (Rear Tray)");
    EXPECT_EQ(captions.at("Letter"), "US Letter");
    EXPECT_EQ(choiceCaptions("QARNNoSuchOption", captions), kParamErr);
}

TEST_F(CaptionsOnOwnContext, BothCaptionMessagesAnswerTheSamplesFrenchTexts) {
    // The language has to be in place before the context starts, and it lasts for the rest of the
    // test.
    cdmtest::ScopedLanguages french("fr");
    const void* context = printDialogContext();
    ASSERT_NE(context, nullptr);

    auto info = messageFor<CKAVULCGetLocalizeInfoMessage>(context);
    const cf::Ref<CFStringRef> borderless = cf::string("QARN_Bdls");
    info.keyword = borderless.get();
    ASSERT_EQ(send(kCKAVULCGetLocalizeInfoMessage, info), 0);
    ASSERT_NE(info.caption, nullptr);
    EXPECT_EQ(cf::utf8(info.caption), "Impression sans marges");
    releaseOnce(kCKAVULCGetLocalizeInfoMessage, info, {info.caption, info.toolHint});

    auto choices = messageFor<CKAVULCGetLocalizeStringMessage>(context);
    // The keyword string is owned by the test, not by either message, so it can serve both.
    choices.keyword = borderless.get();
    ASSERT_EQ(send(kCKAVULCGetLocalizeStringMessage, choices), 0);
    const Texts captions = strings(choices.captions);
    releaseOnce(kCKAVULCGetLocalizeStringMessage, choices, {choices.captions});
    // The accents are written as escapes, which keeps the source in plain ASCII while the
    // comparison is made on the UTF-8 text.
    EXPECT_EQ(captions.at("0"), "D\u00e9sactiv\u00e9e");
    EXPECT_EQ(captions.at("2"), "Extension automatique");
}

}  // namespace
}  // namespace client
