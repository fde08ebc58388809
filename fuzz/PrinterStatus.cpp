// PrinterStatus.cpp - fuzz target: a printer status as a client hands it in
// (property-list bytes) builds the printer status store on the sample's
// command data, paper path and custom media tables; then every question,
// the preview data, the paper-setting data and the conversion of each entry
// run on it. The data manager's ranges and current values are the sample's.
//
// Input: one byte choosing the current paper source and feed source, then
// the status's bytes.
#include "resources/CKAVULCCommandData.hpp"
#include "resources/CKAVULCCommandSpec.hpp"
#include "resources/CKAVULCConvertTable.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "resources/CKAVULCPrinterStatusDataManager.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using table_value::text;

// The sample's tables, its ranges' all lists and a few current values.
class SampleTables final : public CKAVULCPrinterStatusStoreDataManager {
public:
    // The three loads run in order and stop at the first failure. An object that gets past its
    // constructor therefore has all its tables loaded.
    SampleTables() {
        auto base = cf::string("/Library/Printers/ZANVO/Pelmark2");
        commandData_ = cf::make<CKAVULCCommandData>();
        commandSpec_ = cf::make<CKAVULCCommandSpec>();
        convertTable_ = cf::make<CKAVULCConvertTable>();
        if (commandData_->loadCommandData(cf::string("PX770.cmdmodule").get(), base.get()) != kNoErr ||
            commandSpec_->loadCommandSpec(cf::string("PX770.bundle").get(), base.get()) != kNoErr ||
            convertTable_->loadConvertTable(cf::string("PX770.bundle").get(), base.get()) != kNoErr)
            std::abort();  // the sample tree is missing: nothing would be fuzzed
    }

    // Replaced as a whole for each input, so no value from an earlier case survives in this
    // long-lived object.
    std::map<std::string, std::string> current;

    CKAVULCCommandData* commandData() const noexcept override { return commandData_.get(); }
    CKAVULCCommandSpec* commandSpec() const noexcept override { return commandSpec_.get(); }
    CKAVULCConvertTable* convertTable() const noexcept override { return convertTable_.get(); }
    cf::Ref<CFStringRef> machinePluginValueString(CFStringRef) const override { return nullptr; }
    // A keyword can have a current value and still no range: QARN_PrntRoSw is set for each case
    // but is not in kRanges, so this gives false and allDataRangeForKeyword gives null.
    bool hasDataRange(CFStringRef keyword) const override { return kRanges.count(cf::utf8(keyword)) != 0; }
    bool isAvailableDataValue(CFStringRef keyword, CFStringRef value) const override {
        auto range = kRanges.find(cf::utf8(keyword));
        if (range == kRanges.end() || !value) return false;
        for (const auto& choice : range->second)
            if (cf::equal(value, choice.c_str())) return true;
        return false;
    }
    // Reports success with no group and no media list. Either output pointer may be null, and
    // those given are cleared so that no older value stays in them.
    OSStatus groupedMediaWithMedia(CFStringRef, cf::Ref<CFStringRef>* group, cf::Ref<CFArrayRef>* media) const override {
        if (group) *group = nullptr;
        if (media) *media = nullptr;
        return kNoErr;
    }
    cf::Ref<CFStringRef> dataValueForKeyword(CFStringRef keyword) const override {
        auto found = current.find(cf::utf8(keyword));
        return found == current.end() ? nullptr : cf::string(found->second);
    }
    cf::Ref<CFArrayRef> allDataRangeForKeyword(CFStringRef keyword) const override {
        auto range = kRanges.find(cf::utf8(keyword));
        if (range == kRanges.end()) return nullptr;
        auto list = cf::mutableArray();
        for (const auto& choice : range->second) CFArrayAppendValue(list.get(), cf::string(choice).get());
        return list;
    }
    std::int32_t paperSourcePaperType(CFStringRef paperSource) const override {
        return cf::equal(paperSource, "48") ? 2 : cf::equal(paperSource, "1") ? 0 : 1;
    }
    // The feed source matters only where the paper source alone gives 0. So "48" with "11" gives 2
    // at once, "1" with "4" gives 2, and "1" with "1" gives 1; this overload never returns 0.
    std::int32_t paperSourcePaperType(CFStringRef paperSource, CFStringRef feedSource) const override {
        const std::int32_t type = paperSourcePaperType(paperSource);
        return type != 0 ? type : cf::equal(feedSource, "4") ? 2 : 1;
    }
    cf::Ref<CFStringRef> ppdChoiceCode(CFStringRef keyword, CFStringRef choice) const override {
        if (!cf::equal(keyword, "QARN_RoWd")) return nullptr;
        if (cf::equal(choice, "432")) return cf::string("1224.57");
        if (cf::equal(choice, "610")) return cf::string("1729.13");
        return nullptr;
    }
    OSStatus getMediaIDFromMIMediaID(std::uint16_t code, std::uint32_t& mediaID) const override {
        return mediaOf(command_data_key::kMedia, code, mediaID);
    }
    OSStatus getMediaIDFromMediaTQXID(std::uint32_t code, std::uint32_t& mediaID) const override {
        return mediaOf(command_data_key::kTQXMediaID, code, mediaID);
    }

private:
    static inline const std::map<std::string, std::vector<std::string>> kRanges = {
        {"QARN_Size", {"1", "4", "5", "7", "104", "120", "-1"}},
        {"QARN_Medi", {"1", "2", "3", "20"}},
        {"QARN_FdSo", {"1", "2", "4", "0", "16"}},
        {"QARN_PSrc", {"1", "2", "21", "48"}},
        {"QARN_RoWd", {"432", "610"}},
    };

    // Searches one command data section for an entry with the given code and returns its key as
    // the media ID. Taking the code as 64 bits lets the 16-bit and 32-bit callers share the search
    // without a change of value or sign.
    OSStatus mediaOf(const char* table, std::int64_t code, std::uint32_t& mediaID) const {
        // Set before the search, so a failed look-up leaves all bits set rather than the caller's
        // old value.
        mediaID = 0xFFFFFFFFu;
        auto section = commandData_->commandDataSettingForKey(text(table));
        for (auto [key, value] : cf::entries(section ? section->commandDataInfo() : nullptr)) {
            auto entry = cf::as<CFDictionaryRef>(value);
            // An entry without a readable number compares unequal to every code and is passed
            // over.
            if (table_value::integerValue(cf::get<CFTypeRef>(entry, command_data_key::kAnyPaperSize)) != code)
                continue;
            mediaID = static_cast<std::uint32_t>(table_value::integerValue(key).value_or(0xFFFFFFFFu));
            return kNoErr;
        }
        return kParamErr;
    }

    cf::Ref<CKAVULCCommandData*> commandData_;
    cf::Ref<CKAVULCCommandSpec*> commandSpec_;
    cf::Ref<CKAVULCConvertTable*> convertTable_;
};

SampleTables* tables = nullptr;

// The current paper source and feed source a case runs with.
constexpr const char* kPaths[][2] = {{"48", "4"}, {"48", "11"}, {"48", "2"}, {"1", "1"}, {"2", "2"}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Set before the tables are constructed, so that the loads in the constructor run with this
    // root in the environment; the 1 replaces a value already set.
    setenv("CDM_ROOT", CDM_SOURCE_DIR "/sample/root", 1);
    tables = new SampleTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The whole byte picks the pair, and its top bit also picks QARN_PrntRoSw. Byte 0x03 gives
    // pair 3, {"1", "1"}, with "1"; byte 0x80 is 128, and 128 % 5 is 3 again, now with "2".
    const auto& path = kPaths[data[0] % (sizeof kPaths / sizeof kPaths[0])];
    tables->current = {{"QARN_PSrc", path[0]}, {"QARN_FdSo", path[1]}, {"QARN_Medi", "3"},
                       {"QARN_PrntRoSw", data[0] & 0x80 ? "2" : "1"}};
    auto bytes = cf::adopt(CFDataCreate(nullptr, data + 1, static_cast<CFIndex>(size - 1)));
    // Bytes that are no property list leave status null, and the run goes on: the store is then
    // set up without a dictionary, as it is when the root is of another type.
    auto status = cf::adopt(CFPropertyListCreateWithData(nullptr, bytes.get(), kCFPropertyListImmutable, nullptr, nullptr));

    auto store = cf::make<CKAVULCPrinterStatusDataManager>();
    store->setupPrinterStatusReplyDatas(tables, cf::as<CFDictionaryRef>(status.get()));
    // Borrowed from status, which must stay alive through the loop; the fuzzer can shape this
    // parameter too.
    auto parameter = cf::as<CFDictionaryRef>(cf::get<CFTypeRef>(cf::as<CFDictionaryRef>(status.get()), "Question"));
    for (std::uint64_t question = 0; question <= 8; ++question) {
        cf::Ref<CFDictionaryRef> answer;
        // An error is an accepted answer; success without a dictionary is not. The answer is new
        // on each pass, so an earlier one cannot hide a missing one.
        if (store->getPrinterStatusDataInfoForMassage(question, parameter, answer) == kNoErr && !answer) std::abort();
    }
    cf::Ref<CFDictionaryRef> out;
    store->getDicisionPrinterPreviewData(out);
    // Unlike the preview call, whose result is ignored, this one must succeed for every status,
    // even an unreadable one.
    if (store->getOptimizePaperInfoSettings(out) != kNoErr || !out) std::abort();

    // The conversion without storing, as message 3202 runs it.
    auto converter = cf::make<CKAVULCDriverDataFromPrinterStatusConverter>();
    converter->setupDriverDataFromPrinterStatusConverter(tables);
    CFArrayRef entries = cf::get<CFArrayRef>(cf::as<CFDictionaryRef>(status.get()), "PrinterStatusPaperInfomationDatas");
    // Entries are passed on whatever their type, so the converter also meets ones that are not
    // dictionaries. One converter serves them all.
    for (CFTypeRef entry : cf::items(entries)) {
        cf::Ref<CFDictionaryRef> values;
        if (converter->getDriverDataFromPrinterStatusData(entry, values) == kNoErr && !values) std::abort();
    }
    return 0;
}
