// CKAVULCGetPrintingPaperSourceData.cpp - handler of message 3900.
#include "handlers/CKAVULCGetPrintingPaperSourceData.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCPaperSourceManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

namespace {

// The borderless value that prints without borders.
constexpr char kBorderless[] = "1";

}  // namespace

// A context without a data manager is answered, not refused: NULL and the
// flag set.
OSStatus CKAVULCGetPrintingPaperSourceData::onOperation() {
    return runOperation([&] {
        auto& m = message<CKAVULCGetPrintingPaperSourceDataMessage>();
        const cf::Ref<CFDictionaryRef> settings = inputDictionary(m.settings);
        const cf::Ref<CFStringRef> paperSource = printingPaperSource(settings.get());
        storeOutput(m.paperSource, paperSource.get());
        setOutputFlag();
    });
}

// A value of another kind than a string counts as missing: the answer is a
// string field.
cf::Ref<CFStringRef> CKAVULCGetPrintingPaperSourceData::printingPaperSource(CFDictionaryRef settings) {
    CKAVULCDataManager* manager = dataManager();
    if (!manager) return nullptr;
    CFStringRef paperSource = nullptr;
    CFStringRef borderless = nullptr;
    // Given settings replace the store completely: a keyword they lack counts as missing and is
    // not filled in from the current values.
    if (settings) {
        paperSource = cf::get<CFStringRef>(settings, option_keywords::kQARN_PSrc);
        borderless = cf::get<CFStringRef>(settings, option_keywords::kQARN_Bdls);
    } else if (const CKAVULCDataValueManager* store = manager->dataValueManager()) {
        paperSource = store->dataValueForKeyword(table_value::text(option_keywords::kQARN_PSrc));
        borderless = store->dataValueForKeyword(table_value::text(option_keywords::kQARN_Bdls));
    }
    // Up to here the strings are borrowed from the settings or the store, so the answer is
    // retained before the caller lets go of the settings.
    return cf::retain(printingPaperSource(paperSource, borderless));
}

// Returns a borrowed string, either the argument itself or a substitute from the paper source
// manager; a caller that keeps it must retain it, as the overload above does.
CFStringRef CKAVULCGetPrintingPaperSourceData::printingPaperSource(CFStringRef paperSource,
                                                                   CFStringRef borderlessPrinting) {
    // A missing paper source stays missing, and a borderless value other than "1" leaves the
    // source unchanged.
    if (!paperSource || !cf::equal(borderlessPrinting, kBorderless)) return paperSource;
    CKAVULCDataManager* manager = dataManager();
    const CKAVULCPaperSourceManager* sources = manager ? manager->paperSourceManager() : nullptr;
    if (!sources) return paperSource;
    // The range goes along so that the substitute is one that the paper source keyword may offer.
    const CKAVULCDataRange* range = manager->nsDataRangeForKeyword(table_value::text(option_keywords::kQARN_PSrc));
    CFStringRef substitute = sources->borderlessPrintingPaperSource(paperSource, range);
    // Without a substitute the request still succeeds, with the source it was asked about.
    return substitute ? substitute : paperSource;
}

OSStatus CKAVULCGetPrintingPaperSourceData::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetPrintingPaperSourceDataMessage>().paperSource);
}

std::uint32_t CKAVULCGetPrintingPaperSourceData::dataStructureSize() const { return messageStructureSize(kMessage); }
