// CKAVULCGetCurrentCupsLanguageAndMarket.cpp - handler of message 3603.
#include "handlers/CKAVULCGetCurrentCupsLanguageAndMarket.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCAttributeNames.hpp"

namespace {
// The language of a PPD opened without a localisation language.
constexpr char kDefaultLanguage[] = "en";
}  // namespace

OSStatus CKAVULCGetCurrentCupsLanguageAndMarket::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetCurrentCupsLanguageAndMarketMessage>();
        CKAVULCPPDFileType* ppd = requiredDataManager().ppdFileType();
        // The PPD is required: without one the status is raised before either output is written,
        // and the pointer is not used further.
        if (!ppd) raiseStatus(kParamErr);
        // The default replaces only a null language. The market has no such default, so what the
        // lookup gave is handed to storeOutput as it is.
        CFStringRef language = ppd->language() ? ppd->language() : table_value::text(kDefaultLanguage);
        const cf::Ref<CFStringRef> market = ppd->valueStringForKeyword(table_value::text(attribute_names::kQARNMarket));
        storeOutput(fields.language, language);
        storeOutput(fields.market, market.get());
        // The flag is set last, once both outputs have been stored.
        setOutputFlag();
    });
}

OSStatus CKAVULCGetCurrentCupsLanguageAndMarket::onReleaseDataOperation() {
    const auto& fields = message<CKAVULCGetCurrentCupsLanguageAndMarketMessage>();
    // Both strings are released in one call, matching the two storeOutput calls of onOperation.
    return releaseOutputs(fields.language, fields.market);
}

std::uint32_t CKAVULCGetCurrentCupsLanguageAndMarket::dataStructureSize() const {
    return messageStructureSize(kMessage);
}
