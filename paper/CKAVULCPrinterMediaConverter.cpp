// CKAVULCPrinterMediaConverter.cpp - the printer media of a paper path.
#include "paper/CKAVULCPrinterMediaConverter.hpp"

#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCCommandData.hpp"
#include "resources/CKAVULCCommandSpec.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCAttributeNames.hpp"

#include <string>

using printer_status_value::codeText;
using table_value::text;

namespace {

// Joins the parts of both the table keys and the attribute names.
constexpr char16_t kSeparator = u'_';

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPrinterMediaConverter)

CKAVULCPrinterMediaConverter::CKAVULCPrinterMediaConverter() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPrinterMediaConverter::~CKAVULCPrinterMediaConverter() { cleanUpClass(); }

void CKAVULCPrinterMediaConverter::initializeClass() noexcept {
    mDataManagerP = nullptr;
    mPrinterMediaTableP = cf::mutableDictionary();
}

void CKAVULCPrinterMediaConverter::cleanUpClass() noexcept {
    mPrinterMediaTableP = nullptr;
    mDataManagerP = nullptr;
}

// Fills the table from paper path to PPD attribute name that getPrinterMediaWithPaperPath reads,
// so it has to run first. The data manager is kept as a plain pointer, even when the setup then
// fails, and must outlive the lookups.
OSStatus CKAVULCPrinterMediaConverter::setupPrinterMediaConverter(
    const CKAVULCPrinterMediaConverterDataManager* dataManager) {
    mDataManagerP = dataManager;
    return statusBoundary([&] {
        if (!mPrinterMediaTableP || !dataManager) raiseStatus(kParamErr);
        const CKAVULCDriverDataFromPrinterStatusConverterDataManager* tables =
            dataManager->driverDataConverterDataManager();
        CKAVULCCommandSpec* commandSpec = tables ? tables->commandSpec() : nullptr;
        auto section = commandSpec ? commandSpec->commandSpecSettingForKey(text(convert_table_key::kPaperPath)) : nullptr;
        CFArrayRef entries = section ? section->convertTable() : nullptr;
        // A gap anywhere on the way from the data manager to the convert table ends here, as the
        // one kParamErr.
        if (!entries) raiseStatus(kParamErr);
        for (CFTypeRef entry : cf::items(entries)) {
            auto convertParam =
                cf::get<CFDictionaryRef>(cf::as<CFDictionaryRef>(entry), convert_table_key::kConvertParam);
            auto setParam = cf::get<CFDictionaryRef>(convertParam, convert_table_key::kSetParam);
            // An entry without set parameters stops the whole setup, and names stored from earlier
            // entries stay in the table. An entry that merely lacks one of the two command values
            // is skipped below.
            if (!setParam) raiseStatus(kParamErr);
            auto m1 = codeText(cf::get<CFTypeRef>(setParam, convert_table_key::kCommandPPm1Value));
            auto m2 = codeText(cf::get<CFTypeRef>(setParam, convert_table_key::kCommandPPm2Value));
            if (!m1 || !m2) continue;
            auto matching = cf::get<CFDictionaryRef>(convertParam, convert_table_key::kMatchingParam);
            auto paperSource = codeText(cf::get<CFTypeRef>(matching, convert_table_key::kPaperSourceID));
            auto feedSource = codeText(cf::get<CFTypeRef>(matching, convert_table_key::kFeedSourceID));
            // The name is the printer media prefix followed by both values: 1 and 2 give the
            // prefix with "_1_2" after it.
            std::u16string name = cf::u16(text(attribute_names::kQARNPrinterMedia));
            name += kSeparator;
            name += cf::view(m1.get());
            name += kSeparator;
            name += cf::view(m2.get());
            auto key = getPrinterMediaTableKeyWithPaperPath(paperSource.get(), feedSource.get());
            // Setting replaces, so of two entries with the same paper path the later one counts.
            CFDictionarySetValue(mPrinterMediaTableP.get(), key.get(), cf::string(name).get());
        }
    });
}

// Paper source first, then feed source: "4" and "3" give "4_3". The setup and the lookup both
// build their keys here, so a change of form reaches both. The match is by text, not by number.
cf::Ref<CFStringRef> CKAVULCPrinterMediaConverter::getPrinterMediaTableKeyWithPaperPath(CFStringRef paperSource,
                                                                                        CFStringRef feedSource) {
    std::u16string key(cf::view(paperSource));
    key += kSeparator;
    key += cf::view(feedSource);
    return cf::string(key);
}

// Works in two steps: the table turns the paper path into an attribute name, and the PPD's value
// for that attribute is then converted to the driver's media.
cf::Ref<CFStringRef> CKAVULCPrinterMediaConverter::getPrinterMediaWithPaperPath(CFStringRef paperSource,
                                                                                CFStringRef feedSource) const {
    // Assigned only by the last step, so whatever stops the lookup earlier leaves no answer. The
    // status itself isn't passed on.
    cf::Ref<CFStringRef> answer;
    statusBoundary([&] {
        // The automatic roll is looked up as roll 1. This has to happen before the key is built
        // from the feed source.
        if (cf::equal(feedSource, printer_status_key::kAutoRollFeedSource))
            feedSource = text(printer_status_key::kRoll1FeedSource);
        auto key = getPrinterMediaTableKeyWithPaperPath(paperSource, feedSource);
        auto attribute = cf::get<CFStringRef>(mPrinterMediaTableP.get(), key.get());
        // A PPD is found only through a data manager, so the check below also covers the use of
        // mDataManagerP further down.
        CKAVULCPPDFileType* ppd = mDataManagerP ? mDataManagerP->ppdFileType() : nullptr;
        if (!attribute || !ppd) return;
        auto code = ppd->valueStringForKeyword(attribute);
        if (!code) return;
        auto converter = cf::make<CKAVULCDriverDataFromPrinterStatusConverter>();
        // The converter is new for each lookup and gets its tables here, before it is asked for
        // the media.
        converter->setupDriverDataFromPrinterStatusConverter(mDataManagerP->driverDataConverterDataManager());
        auto media = converter->media(code.get(), text(command_data_key::kMedia));
        // The converter's invalid value is turned into no answer, so callers have only the empty
        // case to test.
        if (!cf::equal(media.get(), printer_status_key::kInvalidDataValue)) answer = std::move(media);
    });
    return answer;
}
