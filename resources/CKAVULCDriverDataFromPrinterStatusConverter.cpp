// CKAVULCDriverDataFromPrinterStatusConverter.cpp - table walks from the
// printer's codes to driver values. Dictionaries keep file order, so of
// several keys that match one code the first in the file wins.
#include "resources/CKAVULCDriverDataFromPrinterStatusConverter.hpp"

#include "resources/CKAVULCCommandData.hpp"
#include "resources/CKAVULCCommandSpec.hpp"
#include "resources/CKAVULCConvertTable.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

using printer_status_value::codeText;
using table_value::text;

namespace {

// Turns one reported entry into driver values by walking the model's tables backwards, from the
// printer's code to the driver's key. The order of the look-ups matters: size and media come first
// because the paper path rows are matched against both results, then come the path and the local
// media. Codes are mostly compared as the texts codeText makes of them. Each look-up catches its
// own failure and answers the invalid value, so an unknown code does not fail the whole entry. The
// data manager, set beforehand and not owned, must outlive its use here.
CFStringRef invalidValue() { return text(printer_status_key::kInvalidDataValue); }

void setValue(CFMutableDictionaryRef dictionary, const char* key, CFTypeRef value) {
    CFDictionarySetValue(dictionary, text(key), value);
}

// Both texts present and equal; a missing code matches nothing.
bool sameText(CFStringRef a, CFStringRef b) { return a && b && cf::equal(a, b); }

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCDriverDataFromPrinterStatusConverter)

CKAVULCDriverDataFromPrinterStatusConverter::CKAVULCDriverDataFromPrinterStatusConverter() : cf::Object(typeID()) {
    initializeClass();
}

CKAVULCDriverDataFromPrinterStatusConverter::~CKAVULCDriverDataFromPrinterStatusConverter() { cleanUpClass(); }

void CKAVULCDriverDataFromPrinterStatusConverter::initializeClass() noexcept { mDataManagerP = nullptr; }

void CKAVULCDriverDataFromPrinterStatusConverter::cleanUpClass() noexcept { mDataManagerP = nullptr; }

OSStatus CKAVULCDriverDataFromPrinterStatusConverter::setupDriverDataFromPrinterStatusConverter(
    const CKAVULCDriverDataFromPrinterStatusConverterDataManager* dataManager) noexcept {
    mDataManagerP = dataManager;
    return kNoErr;
}

// Only the start of the category counts, so "LFP" followed by anything qualifies. Without a data
// manager or a category the model is treated as not large-format, which selects the simpler
// branches in media and paperPathDictionary.
bool CKAVULCDriverDataFromPrinterStatusConverter::isLargeFormatPrinter() const {
    if (!mDataManagerP) return false;
    auto category = mDataManagerP->machinePluginValueString(text(attribute_names::kQARNPrinterCategory));
    if (!category) return false;
    return CFStringHasPrefix(category.get(), text(driver_data_key::kLargeFormatCategoryPrefix)) ||
           CFStringHasPrefix(category.get(), text(driver_data_key::kLargeFormatCategoryPrefixBrenlo));
}

OSStatus CKAVULCDriverDataFromPrinterStatusConverter::getDriverDataFromPrinterStatusData(
    CFTypeRef printerStatusData, cf::Ref<CFDictionaryRef>& driverData) const {
    return statusBoundary([&] {
        auto entry = cf::as<CFDictionaryRef>(printerStatusData);
        if (!entry) raiseStatus(kParamErr);
        auto values = cf::mutableDictionary();
        if (!values) raiseStatus(kParamErr);

        // Stays null when the entry reports no paper size. Path rows that name a size then cannot
        // match, since sameText rejects a null text; rows without a size still can.
        cf::Ref<CFStringRef> size;
        if (CFTypeRef reported = cf::get<CFTypeRef>(entry, printer_status_key::kPaperSize)) {
            size = paperSize(reported);
            setValue(values.get(), option_keywords::kQARN_Size, size.get());
        }

        cf::Ref<CFStringRef> medium;
        CFTypeRef tqx = cf::get<CFTypeRef>(entry, printer_status_key::kTQXMediaID);
        // The fallback of 0 makes a missing id count the same as a reported 0, and both lead to
        // the "Media" branch.
        if (printer_status_value::integerReading<std::uint32_t>(tqx, 0) != 0) {
            medium = media(tqx, text(command_data_key::kTQXMediaID));
            // A non-zero id that the table does not know gets its own marker instead of the
            // general invalid value, so the two cases stay distinguishable in the result.
            if (cf::equal(medium.get(), printer_status_key::kInvalidDataValue))
                medium = cf::retain(text(printer_status_key::kUnknownTQXMedia));
        } else {
            CFTypeRef reported = cf::get<CFTypeRef>(entry, printer_status_key::kMedia);
            if (!reported) raiseStatus(kParamErr);
            medium = media(reported, text(command_data_key::kMedia));
        }
        setValue(values.get(), option_keywords::kQARN_Medi, medium.get());

        CFTypeRef m1 = cf::get<CFTypeRef>(entry, printer_status_key::kPaperPathM1);
        CFTypeRef m2 = cf::get<CFTypeRef>(entry, printer_status_key::kPaperPathM2);
        // The path is described by the pair of codes, so one code alone is ignored and no path key
        // is written. With both present, the result is merged in, including an invalid "QARN_FdSo"
        // when no row matched.
        if (m1 && m2) {
            auto path = paperPathDictionary(m1, m2, size.get(), medium.get());
            for (auto [key, value] : cf::entries(path.get())) CFDictionarySetValue(values.get(), key, value);
        }

        if (CFTypeRef reported = cf::get<CFTypeRef>(entry, printer_status_key::kLocalMedia))
            setValue(values.get(), printer_status_key::kLocalMedia, localMedia(reported).get());

        // Handed over as the last step, so a status raised anywhere above leaves the caller's
        // reference untouched.
        driverData = std::move(values);
    });
}

// In this table the key is the driver's size and the value the printer's code. The walk ends at
// the first key whose code matches and which the model offers; a matching key that is not offered
// is passed over in favour of a later one.
cf::Ref<CFStringRef> CKAVULCDriverDataFromPrinterStatusConverter::paperSize(CFTypeRef reported) const {
    cf::Ref<CFStringRef> answer;
    statusBoundary([&] {
        CKAVULCCommandData* commandData = mDataManagerP ? mDataManagerP->commandData() : nullptr;
        auto section = commandData ? commandData->commandDataSettingForKey(text(command_data_key::kPaperSize)) : nullptr;
        CFDictionaryRef table = section ? section->commandDataInfo() : nullptr;
        auto code = codeText(reported);
        for (auto [key, value] : cf::entries(table)) {
            auto keyText = cf::as<CFStringRef>(key);
            auto valueText = codeText(value);
            // A table value without a code text ends the walk, and the answer is then the invalid
            // value even if a later key would match.
            if (!valueText) return;
            if (!sameText(valueText.get(), code.get())) continue;
            // The any-size key is accepted without asking for its availability. The data manager
            // needs no null test here, because without one the table is null and the loop body
            // does not run.
            if (cf::equal(keyText, command_data_key::kAnyPaperSize) ||
                mDataManagerP->isAvailableDataValue(text(option_keywords::kQARN_Size), keyText)) {
                answer = cf::retain(keyText);
                return;
            }
        }
    });
    return answer ? answer : cf::retain(invalidValue());
}

// Here each value is itself a dictionary by paper size, of which only the any-size code is
// compared. A missing table or an unreadable code is raised as an error and ends as the invalid
// value.
cf::Ref<CFStringRef> CKAVULCDriverDataFromPrinterStatusConverter::media(CFTypeRef reported,
                                                                        CFStringRef commandDataSettingKey) const {
    cf::Ref<CFStringRef> answer;
    const OSStatus status = statusBoundary([&] {
        CKAVULCCommandData* commandData = mDataManagerP ? mDataManagerP->commandData() : nullptr;
        auto section = commandData ? commandData->commandDataSettingForKey(commandDataSettingKey) : nullptr;
        CFDictionaryRef table = section ? section->commandDataInfo() : nullptr;
        if (!table) raiseStatus(kParamErr);
        auto code = codeText(reported);
        // Suppose the keys 1950, 1960 and 12 all carry the reported code, in that order. 1950 is
        // remembered, 1960 is ignored because a late key is already held, and 12 is returned at
        // once. Without 12 the answer would be 1950.
        CFStringRef late = nullptr;
        for (auto [key, value] : cf::entries(table)) {
            auto sizes = cf::as<CFDictionaryRef>(value);
            auto valueText = codeText(cf::get<CFTypeRef>(sizes, command_data_key::kAnyPaperSize));
            // Raising here also drops a late key already remembered, since it becomes the answer
            // only after the loop has finished.
            if (!valueText) raiseStatus(kParamErr);
            auto keyText = cf::as<CFStringRef>(key);
            if (!sameText(valueText.get(), code.get()) ||
                !mDataManagerP->isAvailableDataValue(text(option_keywords::kQARN_Medi), keyText))
                continue;
            if (printer_status_value::integerBits(keyText) < driver_data_key::kFirstLateMediaKey) {
                answer = cf::retain(keyText);
                return;
            }
            if (!late) late = keyText;
        }
        if (late) answer = cf::retain(late);
    });
    if (status != kNoErr || !answer) return cf::retain(invalidValue());
    // Large-format models answer with the media's group instead of the media itself. When the
    // group look-up fails or finds none, the single media stays the answer.
    if (isLargeFormatPrinter()) {
        cf::Ref<CFStringRef> group;
        if (mDataManagerP->groupedMediaWithMedia(answer.get(), &group, nullptr) == kNoErr && group)
            answer = std::move(group);
    }
    return answer;
}

cf::Ref<CFDictionaryRef> CKAVULCDriverDataFromPrinterStatusConverter::paperPathDictionary(CFTypeRef paperPathm1,
                                                                                          CFTypeRef paperPathm2,
                                                                                          CFStringRef paperSize,
                                                                                          CFStringRef media) const {
    // Created outside the boundary so that the dictionary still exists after a raised status and
    // can take the invalid value at the end.
    auto values = cf::mutableDictionary();
    if (!values) return nullptr;
    const OSStatus status = statusBoundary([&] {
        CKAVULCCommandSpec* commandSpec = mDataManagerP ? mDataManagerP->commandSpec() : nullptr;
        auto section = commandSpec ? commandSpec->commandSpecSettingForKey(text(convert_table_key::kPaperPath)) : nullptr;
        CFArrayRef items = section ? section->convertTable() : nullptr;
        if (!items) raiseStatus(kParamErr);
        CFStringRef feedSourceKeyword = text(option_keywords::kQARN_FdSo);
        CFStringRef paperSourceKeyword = text(option_keywords::kQARN_PSrc);
        const bool hasFeedSources = mDataManagerP->hasDataRange(feedSourceKeyword);
        const bool hasPaperSources = mDataManagerP->hasDataRange(paperSourceKeyword);
        // Large-format models gather the paper sources of all matching rows; other models settle
        // on a single one.
        const bool collects = isLargeFormatPrinter();
        auto m1 = codeText(paperPathm1);
        auto m2 = codeText(paperPathm2);
        auto sources = cf::mutableArray();
        if (!sources) raiseStatus(kParamErr);
        for (CFTypeRef item : cf::items(items)) {
            auto convertParam = cf::get<CFDictionaryRef>(cf::as<CFDictionaryRef>(item), convert_table_key::kConvertParam);
            auto setParam = cf::get<CFDictionaryRef>(convertParam, convert_table_key::kSetParam);
            // A row without "SetParam" aborts the whole look-up, whereas a row that merely lacks
            // one of the two command values is skipped.
            if (!setParam) raiseStatus(kParamErr);
            CFTypeRef command1 = cf::get<CFTypeRef>(setParam, convert_table_key::kCommandPPm1Value);
            CFTypeRef command2 = cf::get<CFTypeRef>(setParam, convert_table_key::kCommandPPm2Value);
            if (!command1 || !command2) continue;
            if (!sameText(codeText(command1).get(), m1.get()) || !sameText(codeText(command2).get(), m2.get()))
                continue;
            auto matching = cf::get<CFDictionaryRef>(convertParam, convert_table_key::kMatchingParam);
            CFTypeRef mediaID = cf::get<CFTypeRef>(matching, convert_table_key::kMediaID);
            CFTypeRef sizeID = cf::get<CFTypeRef>(matching, convert_table_key::kPaperSizeID);
            // Media and size are optional conditions: a row that leaves one out applies to any
            // value of it. The media compared here is the already converted one, so on a
            // large-format model it may be a group.
            if (mediaID && !sameText(codeText(mediaID).get(), media)) continue;
            if (sizeID && !sameText(codeText(sizeID).get(), paperSize)) continue;
            CFTypeRef feedSourceID = cf::get<CFTypeRef>(matching, convert_table_key::kFeedSourceID);
            // A model without a feed source range ignores the row's feed source and still goes on
            // to its paper source. With a range, a feed source that is not offered rules out the
            // whole row.
            if (hasFeedSources && feedSourceID) {
                auto feedSource = codeText(feedSourceID);
                if (!mDataManagerP->isAvailableDataValue(feedSourceKeyword, feedSource.get())) continue;
                // Stored before the paper source is examined, so it remains even if this row's
                // paper source is not available, until a later matching row replaces it.
                setValue(values.get(), option_keywords::kQARN_FdSo, feedSource.get());
            }
            CFTypeRef paperSourceID = cf::get<CFTypeRef>(matching, convert_table_key::kPaperSourceID);
            auto paperSource = codeText(paperSourceID);
            const bool available =
                paperSource && mDataManagerP->isAvailableDataValue(paperSourceKeyword, paperSource.get());
            // Collecting never leaves the loop early: sources are appended in row order with
            // repeats kept, and the feed source of the last accepted row is the one that remains.
            if (collects) {
                if (hasPaperSources && paperSourceID && available) CFArrayAppendValue(sources.get(), paperSource.get());
                continue;
            }
            // Without a paper source to choose, the row is final. If it names one that is not
            // offered, the walk continues: a first row with feed source 4 and unavailable source
            // 9, then a row with feed source 4 and available source 2, gives 4 and 2.
            if (!hasPaperSources || !paperSourceID) break;
            if (available) {
                setValue(values.get(), option_keywords::kQARN_PSrc, paperSource.get());
                break;
            }
        }
        if (collects && cf::count(sources.get()) > 0)
            setValue(values.get(), printer_status_key::kPaperSources, sources.get());
    });
    // After a failure this overwrites a feed source stored by an earlier row. It also covers a
    // walk that matched nothing, so the result has at least one key.
    if (status != kNoErr || cf::count(values.get()) == 0)
        setValue(values.get(), option_keywords::kQARN_FdSo, invalidValue());
    return values;
}

// Searches the "PrintingMode" rows for the custom media id and answers the media id the same row
// is matched by. A row without "SetParam" ends the search.
cf::Ref<CFStringRef> CKAVULCDriverDataFromPrinterStatusConverter::localMedia(CFTypeRef reported) const {
    cf::Ref<CFStringRef> answer;
    statusBoundary([&] {
        CKAVULCConvertTable* convertTable = mDataManagerP ? mDataManagerP->convertTable() : nullptr;
        auto section =
            convertTable ? convertTable->convertTableSettingForKey(text(convert_table_key::kPrintingMode)) : nullptr;
        for (CFTypeRef item : cf::items(section ? section->convertTable() : nullptr)) {
            auto convertParam = cf::get<CFDictionaryRef>(cf::as<CFDictionaryRef>(item), convert_table_key::kConvertParam);
            auto setParam = cf::get<CFDictionaryRef>(convertParam, convert_table_key::kSetParam);
            if (!setParam) return;
            CFTypeRef custom = cf::get<CFTypeRef>(setParam, convert_table_key::kCustomMediaID);
            // CFEqual compares the objects themselves, not their code texts, so a number 5 in the
            // table does not match a reported string "5".
            if (!custom || !reported || !CFEqual(custom, reported)) continue;
            auto matching = cf::get<CFDictionaryRef>(convertParam, convert_table_key::kMatchingParam);
            // The first row with this custom id decides. If its media id gives no text, the answer
            // is the invalid value and later rows are not tried.
            answer = codeText(cf::get<CFTypeRef>(matching, convert_table_key::kMediaID));
            return;
        }
    });
    return answer ? answer : cf::retain(invalidValue());
}
