// Every message of the message table answers its work through the exported
// function: one row per message number, each with a structure and inputs
// for which the message succeeds on the sample (or, where the sample's own
// data makes it refuse, that answer and a second row on a disc publisher),
// the output flag it leaves, and its release freeing each freed field once.
// The stop message runs last, on each row's own context.
#include "tests/interface/client/DiscPublisherClient.hpp"

#include "tests/harness/TestNames.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <functional>
#include <map>
#include <set>

namespace client {
namespace {

using Texts = std::map<std::string, std::string>;

// Runs a table of message calls, each on a context of its own. A row hides its structure type in a
// closure: this builds the structure, lets a filler set the inputs, sends it through the fixture
// and compares status and output flag. The expected outcome is worked out twice, before the call
// for status and flag and after it for the output pointers, which are then released. Structures
// carry raw pointers, so the fixture owns the strings and dictionaries until the test ends. A
// separate test counts the distinct numbers, so a dropped row is noticed.
cf::Ref<CFDictionaryRef> dictionaryOf(const Texts& pairs) {
    auto dictionary = cf::mutableDictionary();
    for (const auto& [key, value] : pairs)
        CFDictionarySetValue(dictionary.get(), cf::string(key).get(), cf::string(value).get());
    return dictionary;
}

// What one row's call must give, and the outputs its release frees.
struct Outcome {
    std::int32_t status = 0;
    // 1 is the usual flag for a call that hands out objects, so rows without outputs have to state
    // 0. Some rows list an output and still expect 0, for example 7000 and 8000.
    std::uint8_t flag = 1;
    // Read straight from the structure's fields, so the list means something only after the call.
    // Null entries are allowed; expect() drops them.
    std::vector<CFTypeRef> freed;
};

// The row and the fixture refer to each other: run takes an EveryMessage, and the fixture is
// parameterised by MessageRow. Both names have to be known before either is defined.
class EveryMessage;
struct MessageRow;
// GoogleTest finds this overload by argument type and prints the row's name in failures; without
// it the struct would appear as raw bytes.
void PrintTo(const MessageRow& row, std::ostream* out);

// Holds no structure type, so rows for different messages fit into one vector.
struct MessageRow {
    // Also names the generated test, so it has to be unique and limited to letters, digits and
    // underscores. This is why the two 3204 rows have different names.
    const char* name;
    // Read by the coverage test only. The closure in run carries its own copy, and row() fills
    // both from one argument so that they agree.
    std::uint32_t message;
    // Chooses the context that the test body starts: the disc publisher's when true, the sample's
    // print dialog otherwise.
    bool onDiscPublisher;
    // Fills the row's structure on the context, sends it and checks it.
    std::function<void(EveryMessage&, const void* context)> run;
};

// Owns the inputs of one row and performs the checks. Its helpers are public because the closures
// built by row() and rows() call them from outside the class.
class EveryMessage : public DiscPublisherClient, public ::testing::WithParamInterface<MessageRow> {
public:
    // Sends the structure, compares status and flag, then releases it.
    template <class Structure>
    void expect(std::uint32_t message, Structure& m, std::int32_t status, std::uint8_t flag,
                const std::function<std::vector<CFTypeRef>()>& freed = {}) {
        // EXPECT rather than ASSERT: after a wrong status or flag the release below still runs, so
        // the outputs are not left behind.
        EXPECT_EQ(send(message, m), status);
        EXPECT_EQ(header(m).outputFlag, flag);
        // Asked only now, since the library fills the output fields during send(), and before the
        // release, so the pointers are those the call left.
        const std::vector<CFTypeRef> outputs = freed ? freed() : std::vector<CFTypeRef>{};
        // Keeps the non-null outputs only. A failed call may leave its output null: two outputs of
        // which one is null become a list of one.
        std::vector<CFTypeRef> held;
        for (CFTypeRef output : outputs)
            if (output) held.push_back(output);
        releaseOnceList(message, m, held);
    }
    // Gives the closures in row() a structure already tied to the context, so that a filler sets
    // nothing but the message's own inputs.
    template <class Structure>
    static Structure make(const void* context) {
        return messageFor<Structure>(context);
    }
    // The returned pointer is borrowed and stays valid until the fixture goes. Growth of the
    // vector moves the owning references, not the strings, so pointers returned earlier stay good.
    CFStringRef text(const char* value) {
        texts_.push_back(cf::string(value));
        return texts_.back().get();
    }
    // Same ownership as text(): the message borrows the dictionary and the fixture keeps it.
    CFDictionaryRef dictionary(const Texts& pairs) {
        dictionaries_.push_back(dictionaryOf(pairs));
        return dictionaries_.back().get();
    }
    // Takes over a dictionary that a filler built itself. The pointer already stored in the
    // message stays valid, because only the reference moves.
    void keep(cf::Ref<CFMutableDictionaryRef> object) { kept_.push_back(std::move(object)); }
    // Changes the context before the row's own message is sent. A failed ASSERT leaves this
    // function only; the filler and the row carry on, and the test is reported as failed.
    void setValue(const void* context, const char* keyword, const char* choice) {
        ASSERT_EQ(setData(context, keyword, choice), 0) << keyword << " " << choice;
    }

private:
    template <class Structure>
    static void releaseOnceList(std::uint32_t message, Structure& m, const std::vector<CFTypeRef>& outputs) {
        // releaseOnce gets its outputs as a braced list, whose length is fixed when compiling, so
        // the run-time count is mapped to one call per length. Two is the limit: a row with a
        // third output needs another case here.
        switch (outputs.size()) {
        case 0: releaseOnce(message, m, {}); break;
        case 1: releaseOnce(message, m, {outputs[0]}); break;
        default: releaseOnce(message, m, {outputs[0], outputs[1]}); break;
        }
    }
    // These three vectors are the only owners of what text(), dictionary() and keep() receive.
    // They are never emptied during a test, as the message may still point at any entry.
    std::vector<cf::Ref<CFStringRef>> texts_;
    std::vector<cf::Ref<CFDictionaryRef>> dictionaries_;
    std::vector<cf::Ref<CFMutableDictionaryRef>> kept_;
};

void PrintTo(const MessageRow& row, std::ostream* out) { *out << row.name; }

// Sets the inputs of a structure before it is sent. Rows name Structure explicitly, which lets a
// plain lambda with an auto& parameter convert to this type; {} gives an empty filler for messages
// without inputs.
template <class Structure>
using Filler = std::function<void(EveryMessage&, const void*, Structure&)>;

// A row whose structure the filler prepares; the outputs listed are freed.
template <class Structure>
MessageRow row(const char* name, std::uint32_t message, Filler<Structure> fill, Outcome (*outcome)(Structure&),
               bool onDiscPublisher = false) {
    // Captures by value, because the closure runs long after row() has returned. The outcome is a
    // plain function pointer, so a row's outcome lambda can't capture anything and has to take all
    // it needs from the structure.
    return {name, message, onDiscPublisher, [message, fill, outcome](EveryMessage& test, const void* context) {
                auto m = EveryMessage::make<Structure>(context);
                // Calling an empty std::function throws, so rows that passed {} skip this step.
                if (fill) fill(test, context, m);
                // Only status and flag are used from this first evaluation. Its pointers were read
                // before the call and are stale, which is why the lambda below evaluates the
                // outcome again.
                const Outcome expected = outcome(m);
                test.expect(message, m, expected.status, expected.flag,
                            [&m, outcome] { return outcome(m).freed; });
            }};
}

// Top, left, bottom, right in points, so the height comes before the width: 297 mm / 25.4 * 72 is
// about 842 and 210 mm / 25.4 * 72 is about 595.
const PMRect kA4Paper = {0, 0, 842, 595};

// The paper messages' common fields: the sample's A4 at 72 dpi.
template <class Structure>
void fillA4(EveryMessage& t, Structure& m) {
    m.pageSizeName = t.text("QARN_4_1");
    // At 72 dots per inch one dot is one point, so the rectangle can be used unscaled. Another
    // resolution would need other rectangle values.
    m.horizontalResolution = m.verticalResolution = 72;
    m.paperRect = kA4Paper;
    // The same rectangle as the paper, that is, a page without margins.
    m.pageRect = kA4Paper;
}

// Called twice, once to create the tests and once by the coverage test. It builds names, numbers
// and closures only; strings and dictionaries are made when a row runs, on that row's fixture. A
// message without fields of its own uses CKAVULCMessageHeader as its structure.
std::vector<MessageRow> rows() {
    using E = EveryMessage;
    return {
        row<CKAVULCGetMachineAttributeMessage>(
            "3000MachineAttribute", kCKAVULCGetMachineAttributeMessage,
            [](E& t, const void*, auto& m) { m.key = t.text("QARNMarket"); },
            [](auto& m) { return Outcome{0, 1, {m.value}}; }),
        row<CKAVULCGetAvailableOptionsMessage>(
            "3100AvailableOptions", kCKAVULCGetAvailableOptionsMessage, [](E&, const void*, auto& m) { m.listKind = 0; },
            [](auto& m) { return Outcome{0, 1, {m.optionList}}; }),
        row<CKAVULCGetAvailableOptionsMessage>(
            "3101AvailablePPDOptions", kCKAVULCGetAvailablePPDOptionsMessage,
            [](E&, const void*, auto& m) { m.listKind = 13; }, [](auto& m) { return Outcome{0, 1, {m.optionList}}; }),
        row<CKAVULCGetPrintingDataMessage>("3200PrintingData", kCKAVULCGetPrintingDataMessage, {},
                                           [](auto& m) { return Outcome{0, 1, {m.printingData}}; }),
        row<CKAVULCGetDataMessage>(
            "3201Data", kCKAVULCGetDataMessage, [](E& t, const void*, auto& m) { m.keyword = t.text("QARN_Medi"); },
            [](auto& m) { return Outcome{0, 1, {m.value}}; }),
        row<CKAVULCGetPrinterStatusDataMessage>("3202PrinterStatusData", kCKAVULCGetPrinterStatusDataMessage, {},
                                                [](auto& m) { return Outcome{0, 1, {m.driverDatas}}; }),
        row<CKAVULGetDoubleValueByMeasurementUnitMessage>(
            "3203DoubleValue", kCKAVULGetDoubleValueByMeasurementUnitMessage,
            [](E& t, const void* context, auto& m) {
                // Stores a value through the context first, so that the message has a number to
                // read back. The row checks status and flag, not that the answer is 120.
                t.setValue(context, "QARN_ESizePer", "120");
                m.keyword = t.text("QARN_ESizePer");
            },
            [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULGetRKFPreferencesMessage>("3204PreferencesOfTheSample", kCKAVULGetRKFPreferencesMessage, {},
                                            [](auto& m) { return Outcome{-50, 0, {m.preferences}}; }),
        row<CKAVULGetRKFPreferencesMessage>(
            "3204PreferencesOfADiscPublisher", kCKAVULGetRKFPreferencesMessage, {},
            [](auto& m) { return Outcome{0, 1, {m.preferences}}; }, true),
        row<CKAVULCGetDefaultPrintingDataMessage>("3300DefaultPrintingData", kCKAVULCGetDefaultPrintingDataMessage,
                                                  {}, [](auto& m) { return Outcome{0, 1, {m.defaultPrintingData}}; }),
        row<CKAVULCGetDefaultDataMessage>(
            "3301DefaultData", kCKAVULCGetDefaultDataMessage,
            [](E& t, const void*, auto& m) { m.keyword = t.text("QARN_Medi"); },
            [](auto& m) { return Outcome{0, 1, {m.value}}; }),
        row<CKAVULCMessageHeader>("3302LoadGlobalData", kCKAVULCLoadGlobalDataMessage, {},
                                  [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCMessageHeader>("3303SaveGlobalData", kCKAVULCSaveGlobalDataMessage, {},
                                  [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCMessageHeader>("3304LoadDriverPrefData", kCKAVULCLoadDriverPrefDataMessage, {},
                                  [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCSetPrintingDataMessage>(
            "3400SetPrintingData", kCKAVULCSetPrintingDataMessage,
            [](E& t, const void*, auto& m) { m.printingData = t.dictionary({{"QARN_Medi", "2"}}); },
            [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCSetDataMessage>(
            "3401SetData", kCKAVULCSetDataMessage,
            [](E& t, const void*, auto& m) {
                // The sample offers the media 1, 2, 3 and 20 and starts on 1, so 20 is both
                // selectable and a real change.
                m.keyword = t.text("QARN_Medi");
                m.value = t.text("20");
            },
            [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCGetChangedOptionsMessage>(
            "3402ChangedOptions", kCKAVULCGetChangedOptionsMessage,
            [](E& t, const void* context, auto&) { t.setValue(context, "QARN_Medi", "20"); },
            [](auto& m) { return Outcome{0, 1, {m.changedOptions}}; }),
        row<CKAVULCGetConditionDatasMessage>(
            "3403ConditionDatas", kCKAVULCGetConditionDatasMessage,
            [](E& t, const void*, auto& m) {
                m.keyword = t.text("QARN_MdGropID");
                m.choice = t.text("1");
            },
            [](auto& m) { return Outcome{0, 1, {m.conditionDatas}}; }),
        row<CKAVULSetDoubleValueByMeasurementUnitMessage>(
            "3404SetDoubleValue", kCKAVULSetDoubleValueByMeasurementUnitMessage,
            [](E& t, const void*, auto& m) {
                m.keyword = t.text("QARN_ESizePer");
                // A number here, while the row for 3203 stores the same keyword's value as the
                // text 120.
                m.value = 150;
            },
            [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCGetDataRangeMessage>(
            "3500DataRange", kCKAVULCGetDataRangeMessage,
            [](E& t, const void*, auto& m) { m.keyword = t.text("QARN_Medi"); },
            [](auto& m) { return Outcome{0, 1, {m.range}}; }),
        row<CKAVULCGetAllDataRangeMessage>(
            "3501AllDataRange", kCKAVULCGetAllDataRangeMessage,
            [](E& t, const void*, auto& m) { m.keyword = t.text("QARN_Medi"); },
            [](auto& m) { return Outcome{0, 1, {m.range}}; }),
        row<CKAVULCGetMediaSpecRangeMessage>(
            "3502MediaSpecRange", kCKAVULCGetMediaSpecRangeMessage,
            [](E& t, const void*, auto& m) {
                m.keyword = t.text("QARN_PaperThickness");
                // The glossy medium, although the context itself starts on medium 1: the medium
                // asked about travels in the message and is not set first.
                m.mediaChoice = t.text("2");
            },
            [](auto& m) { return Outcome{0, 1, {m.mediaSpecRange}}; }),
        row<CKAVULCGetDeviceAllDataRangeMessage>(
            "3503DeviceAllDataRange", kCKAVULCGetDeviceAllDataRangeMessage,
            [](E& t, const void*, auto& m) { m.keyword = t.text("QARN_Medi"); },
            [](auto& m) { return Outcome{0, 1, {m.range}}; }),
        row<CKAVULCGetPageSizeSpecRangeMessage>(
            "3504PageSizeSpecRange", kCKAVULCGetPageSizeSpecRangeMessage,
            [](E& t, const void*, auto& m) {
                m.keyword = t.text("QARN_PSrc");
                // The page size also comes with the message, under the name that fillA4 uses.
                m.pageSizeChoice = t.text("QARN_4_1");
            },
            [](auto& m) { return Outcome{0, 1, {m.pageSizeSpecRange}}; }),
        row<CKAVULCGetDoubleValueRangeMessage>(
            "3505DoubleValueRange", kCKAVULCGetDoubleValueRangeMessage,
            [](E& t, const void*, auto& m) { m.keyword = t.text("QARN_ESizePer"); },
            [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULGetDoubleValueRangeByMeasurementUnitMessage>(
            "3506DoubleValueRangeByUnit", kCKAVULGetDoubleValueRangeByMeasurementUnitMessage,
            [](E& t, const void*, auto& m) { m.keyword = t.text("QARN_BnrLen"); },
            [](auto& m) { return Outcome{0, 1, {m.bounds}}; }),
        row<CKAVULCGetLocalizeInfoMessage>(
            "3600LocalizeInfo", kCKAVULCGetLocalizeInfoMessage,
            [](E& t, const void*, auto& m) { m.keyword = t.text("QARN_Medi"); },
            [](auto& m) { return Outcome{0, 1, {m.caption, m.toolHint}}; }),
        row<CKAVULCGetLocalizeStringMessage>(
            "3601LocalizeString", kCKAVULCGetLocalizeStringMessage,
            [](E& t, const void*, auto& m) { m.keyword = t.text("QARN_Medi"); },
            [](auto& m) { return Outcome{0, 1, {m.captions}}; }),
        row<CKAVULCGetHierarchizedMenuInfoMessage>(
            "3602HierarchizedMenuInfo", kCKAVULCGetHierarchizedMenuInfoMessage,
            [](E& t, const void*, auto& m) { m.keyword = t.text("QARN_Medi"); },
            [](auto& m) { return Outcome{0, 1, {m.menu}}; }),
        row<CKAVULCGetCurrentCupsLanguageAndMarketMessage>(
            "3603LanguageAndMarket", kCKAVULCGetCurrentCupsLanguageAndMarketMessage, {},
            [](auto& m) { return Outcome{0, 1, {m.language, m.market}}; }),
        row<CKAVULCGetConditionInfoOptionMessage>(
            "3700ConditionInfoOption", kCKAVULCGetConditionInfoOptionMessage,
            [](E& t, const void*, auto& m) {
                m.keyword = t.text("QARN_Medi");
                m.kind = 2;
            },
            [](auto& m) { return Outcome{0, 1, {m.conditionOptions}}; }),
        row<CKAVULCGetDefiniteOptionDataInfoMessage>(
            "3701DefiniteOptionDataInfo", kCKAVULCGetDefiniteOptionDataInfoMessage,
            [](E& t, const void*, auto& m) {
                m.keyword = t.text("QARNProfileSpec");
                // Passes the medium as a proposed setting and leaves the context alone, where the
                // row for 3402 changes the context through setValue.
                m.settings = t.dictionary({{"QARN_Medi", "2"}});
            },
            [](auto& m) { return Outcome{0, 1, {m.definiteDataInfo}}; }),
        row<CKAVULCGetPaperSizeInfoMessage>(
            "3800PaperSizeInfo", kCKAVULCGetPaperSizeInfoMessage,
            [](E&, const void*, auto& m) { m.horizontalResolution = m.verticalResolution = 72; },
            [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCSetPaperSizeInfoMessage>(
            "3801SetPaperSizeInfo", kCKAVULCSetPaperSizeInfoMessage,
            [](E& t, const void*, auto& m) { fillA4(t, m); },
            [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCIsCustomPaperMessage>(
            "3802IsCustomPaper", kCKAVULCIsCustomPaperMessage,
            [](E& t, const void*, auto& m) { fillA4(t, m); },
            [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCGetScalingFactorMessage>(
            "3803ScalingFactor", kCKAVULCGetScalingFactorMessage,
            [](E& t, const void*, auto& m) {
                m.pageSizeName = t.text("QARN_4_1");
                m.expansion = t.text("2");
            },
            [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCGetCustomPaperInfoMessage>(
            "3804CustomPaperInfo", kCKAVULCGetCustomPaperInfoMessage,
            [](E& t, const void*, auto& m) {
                // The paper source is chosen by its value as text. The row for 3810 repeats these
                // inputs and adds a feed source.
                m.paperSource = t.text("21");
                m.horizontalResolution = m.verticalResolution = 360;
            },
            [](auto& m) { return Outcome{0, 1, {m.availableWidths}}; }),
        row<CKAVULCGetPhysicalPaperSizeInfoMessage>(
            "3805PhysicalPaperSizeInfo", kCKAVULCGetPhysicalPaperSizeInfoMessage,
            [](E& t, const void*, auto& m) {
                // This message wants the bare ID 4, not the page size name QARN_4_1; 3811 takes
                // the same form.
                m.paperSizeID = t.text("4");
                m.horizontalResolution = m.verticalResolution = 72;
            },
            [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCGetOSPaperNameInfoMessage>("3806OSPaperNameInfo", kCKAVULCGetOSPaperNameInfoMessage,
                                              [](E&, const void*, auto& m) { m.mapKind = 0; },
                                              [](auto& m) { return Outcome{0, 1, {m.map}}; }),
        row<CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceMessage>(
            "3807SetPaperSizeWithRecommendedSource", kCKAVULCSetPaperSizeWithUpdateRecommendPaperSourceMessage,
            [](E& t, const void*, auto& m) { fillA4(t, m); },
            [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCGetOutputPaperSizeInfoMessage>(
            "3808OutputPaperSizeInfo", kCKAVULCGetOutputPaperSizeInfoMessage, {},
            [](auto& m) { return Outcome{0, 1, {m.outputPaperName}}; }),
        row<CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2Message>(
            "3809SetPaperSizeWithRecommendedSourceV2", kCKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2Message,
            [](E& t, const void*, auto& m) {
                fillA4(t, m);
                // Set on top of the fields from fillA4; the rows for 3801, 3802 and 3807 do
                // without a paper name.
                m.paperName = t.text("A4");
            },
            [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCGetCustomPaperInfoV2Message>(
            "3810CustomPaperInfoV2", kCKAVULCGetCustomPaperInfoV2Message,
            [](E& t, const void*, auto& m) {
                m.paperSource = t.text("21");
                m.feedSource = t.text("1");
                m.horizontalResolution = m.verticalResolution = 360;
            },
            [](auto& m) { return Outcome{0, 1, {m.availableWidths}}; }),
        row<CKAVULCGetPaperIntoReverseMessage>(
            "3811PaperIntoReverse", kCKAVULCGetPaperIntoReverseMessage,
            [](E& t, const void*, auto& m) { m.paperSizeID = t.text("4"); }, [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCGetMinimumCutIntervalMessage>("3812MinimumCutInterval", kCKAVULCGetMinimumCutIntervalMessage, {},
                                                 [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCGetPrintingPaperSourceDataMessage>(
            "3900PrintingPaperSourceData", kCKAVULCGetPrintingPaperSourceDataMessage, {},
            [](auto& m) { return Outcome{0, 1, {m.paperSource}}; }),
        row<CKAVULCGetPresetKeywordOptionsMessage>(
            "4000PresetKeywordOptions", kCKAVULCGetPresetKeywordOptionsMessage,
            [](E& t, const void*, auto& m) { m.presetKeyword = t.text("QARNPhotoPreset"); },
            [](auto& m) { return Outcome{0, 1, {m.keywords}}; }),
        row<CKAVULCGetPresetDatasMessage>(
            "4001PresetDatas", kCKAVULCGetPresetDatasMessage,
            [](E& t, const void*, auto& m) { m.presetKeyword = t.text("QARNDefault"); },
            [](auto& m) { return Outcome{0, 1, {m.preset}}; }),
        row<CKAVULCGetDataValueCodeMessage>(
            "5000DataValueCode", kCKAVULCGetDataValueCodeMessage,
            [](E& t, const void*, auto& m) {
                // The one row that asks by the PPD's own PageSize keyword.
                m.keyword = t.text("PageSize");
                m.value = t.text("QARN_4_1");
            },
            [](auto& m) { return Outcome{0, 1, {m.code}}; }),
        row<CKAVULCSetPrinterStatusDataMessage>("6000SetPrinterStatusData", kCKAVULCSetPrinterStatusDataMessage,
                                                [](E&, const void*, auto& m) { m.kind = 2; },
                                                [](auto&) { return Outcome{0, 0, {}}; }),
        row<CKAVULCGetPrinterStatusDataInfoMessage>(
            "6001PrinterStatusDataInfo", kCKAVULCGetPrinterStatusDataInfoMessage,
            [](E&, const void*, auto& m) { m.question = 1; }, [](auto& m) { return Outcome{0, 1, {m.infoData}}; }),
        row<CKAVULCGetOriginalPaperSourceDataMessage>(
            "7000OriginalPaperSourceData", kCKAVULCGetOriginalPaperSourceDataMessage,
            [](E& t, const void*, auto& m) {
                // Built by hand because dictionary() can hold strings only, and this criterion is
                // a number.
                auto criteria = cf::mutableDictionary();
                CFDictionarySetValue(criteria.get(), t.text("QARN_PSrc"), cf::number(std::int32_t{1}).get());
                // Has to come before the move on the next line, after which the local reference
                // can no longer be relied on to give the pointer.
                m.criteria = criteria.get();
                t.keep(std::move(criteria));
            },
            [](auto& m) { return Outcome{0, 0, {m.entry}}; }),
        row<CKAVULCGetOriginalPaperSourceMessage>("7001OriginalPaperSource", kCKAVULCGetOriginalPaperSourceMessage,
                                                  {}, [](auto& m) { return Outcome{0, 0, {m.entries}}; }),
        row<CKAVULCGetGroupedMediaDataMessage>(
            "8000GroupedMediaData", kCKAVULCGetGroupedMediaDataMessage,
            [](E& t, const void*, auto& m) { m.media = t.text("2"); },
            [](auto& m) { return Outcome{0, 0, {m.groupedMedia}}; }),
    };
}

TEST_P(EveryMessage, AnswersItsWork) {
    const MessageRow& r = GetParam();
    const void* context = r.onDiscPublisher ? discPublisherContext() : printDialogContext();
    // Stops here without a context: the row would otherwise send its message on a null handle and
    // report misleading errors.
    ASSERT_NE(context, nullptr);
    r.run(*this, context);
    // The stop message last: it ends this row's context (2000 answers 0
    // and clears the handle).
    for (Message& started : contexts_)
        if (started.handle() == context) stop(started);
}

// Each row becomes a test of its own, named by its name field, so one failing message doesn't hide
// the others.
INSTANTIATE_TEST_SUITE_P(Table, EveryMessage, ::testing::ValuesIn(rows()), cdmtest::NameBy<&MessageRow::name>{});

// Every operation number of the message table has a row, and 2000 ends each.
TEST(EveryMessageTable, CoversEveryMessageNumber) {
    // Starts with the stop number, which has no row because every row's test ends with it. The
    // start messages 1000 to 1003 are not counted.
    std::set<std::uint32_t> covered = {kCKAVULCTerminateMessage};
    for (const MessageRow& r : rows()) covered.insert(r.message);
    // 54 rows give 53 numbers, as 3204 has two rows and the set keeps it once; the stop makes 54.
    // A new message needs a row and a higher count here.
    EXPECT_EQ(covered.size(), 54u);
}

}  // namespace
}  // namespace client
