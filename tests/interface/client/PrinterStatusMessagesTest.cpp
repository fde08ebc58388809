// PrinterStatusMessagesTest.cpp - a print dialog host hands in the printer's
// status (6000), asks the stored status its questions (6001) and converts
// paper information entries (3202), each output freed once through the
// release half.
#include "tests/interface/client/LoadedLibrary.hpp"

#include "tests/harness/CFTestValues.hpp"

#include <CoreFoundation/CFRef.hpp>

namespace client {
namespace {

namespace tv = cdmtest;

class PrinterStatusMessages : public StartedPrintDialog {
protected:
    std::int32_t setStatus(std::int64_t kind, CFDictionaryRef status) { return setPrinterStatus(context_, kind, status); }
    std::int32_t setSampleStatus() {
        return setStatus(2, (CFDictionaryRef)tv::fixture("printer-status/sample-status.plist").get());
    }

    // 6001: the status, the flag and the answer's value as text ("<none>"
    // for a field left NULL, "<left>" for the client's own value).
    struct Answer {
        std::int32_t status;
        int flag;
        std::string value;
    };
    Answer ask(std::int64_t question, CFDictionaryRef parameter = nullptr) {
        auto m = messageFor<CKAVULCGetPrinterStatusDataInfoMessage>(context_);
        m.question = question;
        m.infoParam = parameter;
        m.infoData = (CFDictionaryRef)left_.get();
        Answer out{send(kCKAVULCGetPrinterStatusDataInfoMessage, m), m.header.outputFlag, ""};
        if (m.infoData == left_.get()) return {out.status, out.flag, "<left>"};
        EXPECT_EQ(cf::count(m.infoData), 1);
        CFTypeRef value = cf::get<CFTypeRef>(m.infoData, "ReturnValuleKey");
        if (auto entry = cf::as<CFDictionaryRef>(value)) {
            CFTypeRef roll = cf::get<CFTypeRef>(entry, "Roll1MediaID");
            out.value = roll ? "preview " + tv::show(roll) : "entry " + tv::show(cf::get<CFTypeRef>(entry, "Media"));
        } else {
            out.value = tv::show(value);
        }
        releaseOnce(kCKAVULCGetPrinterStatusDataInfoMessage, m, {m.infoData});
        return out;
    }
    Answer askRoll(std::int64_t question, long long roll) {
        return ask(question, tv::dict({{"ParameterKey", tv::integer(roll)}}).get());
    }

    // 3202 on a context: the status and each converted entry as text.
    std::int32_t convert(const void* context, CFArrayRef entries, std::vector<std::map<std::string, std::string>>& out) {
        auto m = messageFor<CKAVULCGetPrinterStatusDataMessage>(context);
        m.paperInfomationDatas = entries;
        const std::int32_t status = send(kCKAVULCGetPrinterStatusDataMessage, m);
        if (status != 0) {
            EXPECT_EQ(m.header.outputFlag, 0);
            EXPECT_EQ(m.driverDatas, nullptr) << "nothing stored";
            return status;
        }
        EXPECT_EQ(m.header.outputFlag, 1);
        EXPECT_NE(m.driverDatas, nullptr);
        for (CFTypeRef item : cf::items(m.driverDatas)) out.push_back(strings(cf::as<CFDictionaryRef>(item)));
        releaseOnce(kCKAVULCGetPrinterStatusDataMessage, m, {m.driverDatas});
        return status;
    }

    // What a client leaves in the answer field before 6001.
    cf::Ref<CFTypeRef> left_ = cf::retain<CFTypeRef>(tv::dict({}).get());
};

TEST_F(PrinterStatusMessages, QuestionsBeforeAndAfterTheStatusReply) {
    const Answer before = ask(2);
    EXPECT_EQ(before.status, 0);
    EXPECT_EQ(before.flag, 1);
    EXPECT_EQ(before.value, "<left>");
    EXPECT_EQ(valueOf(context_, "QARN_RolNoSwt"), "0");

    ASSERT_EQ(setSampleStatus(), 0);
    struct Row {
        std::int64_t question;
        std::string value;
    };
    for (const Row& row : {Row{0, "false"}, Row{1, "false"}, Row{2, "true"}, Row{3, "false"}, Row{4, "3"},
                           Row{5, "false"}}) {
        SCOPED_TRACE(row.question);
        const Answer a = askRoll(row.question, 1);
        EXPECT_EQ(a.status, 0);
        EXPECT_EQ(a.flag, 1);
        EXPECT_EQ(a.value, row.value);
    }
    EXPECT_EQ(ask(6, tv::dict({{"QARN_PSrc", tv::text("48")}, {"QARN_FdSo", tv::text("4")}}).get()).value, "entry 62");
    EXPECT_EQ(ask(7).value, "preview 3");
    for (std::int64_t question : {8, -1}) {
        const Answer a = ask(question);
        EXPECT_EQ(a.status, -50);
        EXPECT_EQ(a.flag, 0);
        EXPECT_EQ(a.value, "<left>");
    }
    EXPECT_EQ(valueOf(context_, "QARN_RolNoSwt"), "1");

    // A reply that cannot be converted keeps the first.
    EXPECT_EQ(setStatus(2, (CFDictionaryRef)tv::fixture("printer-status/entry-without-media.plist").get()), -50);
    EXPECT_EQ(ask(6, tv::dict({{"QARN_PSrc", tv::text("48")}, {"QARN_FdSo", tv::text("4")}}).get()).value, "entry 62");
}

TEST_F(PrinterStatusMessages, TheKindsOfStatus) {
    // NULL builds an empty store.
    EXPECT_EQ(setStatus(2, nullptr), 0);
    EXPECT_EQ(askRoll(4, 1).value, "-1");
    for (std::int64_t kind : {5, -1}) EXPECT_EQ(setStatus(kind, nullptr), -50) << kind;
    // The paper settings decision and the user media coordinator take them.
    EXPECT_EQ(setStatus(1, nullptr), 0);
    EXPECT_EQ(setStatus(4, nullptr), 0);
    // The roll switch decision decides on no roll data.
    EXPECT_EQ(setStatus(0, nullptr), 0);
    EXPECT_EQ(setStatus(3, nullptr), 0);
    // The kinds that take the client's status refuse an object of another kind.
    const cf::Ref<CFStringRef> wrong = cf::string("status");
    for (std::int64_t kind : {0, 1, 2}) EXPECT_EQ(setStatus(kind, (CFDictionaryRef)wrong.get()), -50) << kind;
}

// Kinds 3 and 4 take the stored status and never read the status field,
// which a client may leave unset: neither an object of another kind nor an
// address where no object lives changes their answer.
TEST_F(PrinterStatusMessages, TheStoredKindsNeverReadTheStatusField) {
    const cf::Ref<CFStringRef> text = cf::string("status");
    ASSERT_EQ(setSampleStatus(), 0);
    for (std::int64_t kind : {3, 4}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(setStatus(kind, nullptr), 0);
        const Texts stored = printingData();
        for (CFTypeRef field : {static_cast<CFTypeRef>(text.get()), noObject()}) {
            EXPECT_EQ(setPrinterStatus(context_, kind, field), 0);
            EXPECT_EQ(printingData(), stored);
        }
    }
}

TEST_F(PrinterStatusMessages, ConversionOfEntriesStoresNothing) {
    std::vector<std::map<std::string, std::string>> converted;
    ASSERT_EQ(convert(context_, nullptr, converted), 0);
    EXPECT_TRUE(converted.empty());

    ASSERT_EQ(convert(context_, (CFArrayRef)tv::fixture("printer-status/entries.plist").get(), converted), 0);
    using Values = std::map<std::string, std::string>;
    ASSERT_EQ(converted.size(), 5u);
    EXPECT_EQ(converted[0], (Values{{"QARN_Medi", "3"}, {"QARN_FdSo", "4"}, {"QARN_PSrc", "48"}}));
    EXPECT_EQ(converted[1], (Values{{"QARN_Medi", "3"}, {"QARN_FdSo", "1"}, {"QARN_PSrc", "1"}}));
    EXPECT_EQ(converted[2],
              (Values{{"QARN_Size", "InvalidDataValue"}, {"QARN_Medi", "InvalidDataValue"},
                      {"QARN_FdSo", "InvalidDataValue"}}));
    EXPECT_EQ(converted[3], (Values{{"QARN_Size", "-1"}, {"QARN_Medi", "1"}, {"QARN_FdSo", "4"}, {"QARN_PSrc", "48"}}));
    EXPECT_EQ(converted[4], (Values{{"QARN_Size", "-1"}, {"QARN_Medi", "2"}, {"QARN_FdSo", "4"}, {"QARN_PSrc", "48"}}));
    // Nothing was stored: the store still has no status.
    EXPECT_EQ(ask(2).value, "<left>");

    converted.clear();
    auto withoutMedia = tv::array({tv::dict({{"Media", tv::text("50")}}), tv::dict({{"PaperSize", tv::text("101")}})});
    EXPECT_EQ(convert(context_, withoutMedia.get(), converted), -50);
    const cf::Ref<CFStringRef> wrong = cf::string("entries");
    EXPECT_EQ(convert(context_, (CFArrayRef)wrong.get(), converted), -50);
}

TEST_F(PrinterStatusMessages, WithoutADataManagerEveryValueIsTheMarker) {
    Message context = converterContext(cf::string("PX770_no_queue").get());
    std::vector<std::map<std::string, std::string>> converted;
    auto entries = tv::array({tv::dict({{"PaperPath_m1", tv::text("1")},
                                        {"PaperPath_m2", tv::text("0")},
                                        {"PaperSize", tv::text("101")},
                                        {"TQXMediaID", tv::text("1012")},
                                        {"LocalMedia", tv::integer(101)}})});
    EXPECT_EQ(convert(context.handle(), entries.get(), converted), 0);
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(converted[0], (std::map<std::string, std::string>{{"QARN_Size", "InvalidDataValue"},
                                                                {"QARN_Medi", "65535"},
                                                                {"QARN_FdSo", "InvalidDataValue"},
                                                                {"LocalMedia", "InvalidDataValue"}}));
    stop(context);
}

}  // namespace
}  // namespace client
