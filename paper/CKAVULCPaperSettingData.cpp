// CKAVULCPaperSettingData.cpp - a paper setting of a printer status.
#include "paper/CKAVULCPaperSettingData.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

using printer_status_value::codeEquals;
using table_value::text;

// Wraps one reported paper setting, a dictionary, and reads its values by key. The factories go
// through attach, which copies the dictionary and drops the values marked invalid, so a reader
// sees such a value as missing. The accessors share that single copy and hand out borrowed
// pointers into it, while detach gives the copy away and leaves them nothing to read. The size
// conversion and the user media test are built on these accessors.
CF_DEFINE_TYPE_ID(CKAVULCPaperSettingData)

CKAVULCPaperSettingData::CKAVULCPaperSettingData() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPaperSettingData::~CKAVULCPaperSettingData() { cleanUpClass(); }

void CKAVULCPaperSettingData::initializeClass() noexcept { mPaperSettingInfoDicP = nullptr; }

void CKAVULCPaperSettingData::cleanUpClass() noexcept { mPaperSettingInfoDicP = nullptr; }

cf::Ref<CKAVULCPaperSettingData*> CKAVULCPaperSettingData::paperSettingDataWithNSDictionary(CFTypeRef dictionary) {
    auto made = cf::make<CKAVULCPaperSettingData>();
    // When attach refuses the input, the new object is released here and the caller gets none.
    if (made->attach(cf::as<CFDictionaryRef>(dictionary)) != kNoErr) return nullptr;
    return made;
}

cf::Ref<CFArrayRef> CKAVULCPaperSettingData::paperSettingDatasWithPrinterStatusDataInfo(
    CFDictionaryRef printerStatus) {
    auto records = cf::get<CFArrayRef>(cf::as<CFDictionaryRef>(printerStatus), printer_status_key::kPaperSettingDatas);
    if (!records) return nullptr;
    auto list = cf::mutableArray();
    for (CFTypeRef record : cf::items(records)) {
        auto setting = paperSettingDataWithNSDictionary(record);
        // One bad record drops the whole list, so a caller never gets a list that is shorter than
        // the report.
        if (!setting) return nullptr;
        CFArrayAppendValue(list.get(), setting.cf());
    }
    return list;
}

OSStatus CKAVULCPaperSettingData::attach(CFDictionaryRef dictionary) {
    if (!dictionary) return kParamErr;
    return statusBoundary([&] {
        // Working on a copy leaves the caller's dictionary unchanged by the removals below.
        auto copy = cf::adopt(CFDictionaryCreateMutableCopy(nullptr, 0, dictionary));
        if (!copy) raiseStatus(kParamErr);
        for (auto [key, value] : cf::entries(copy.get())) {
            // Only top-level string values are compared; a marker inside a nested array or
            // dictionary stays.
            if (cf::equal(cf::as<CFStringRef>(value), printer_status_key::kInvalidDataValue))
                CFDictionaryRemoveValue(copy.get(), key);
        }
        // The member is replaced last, so a failure before this line keeps the dictionary held
        // until now.
        mPaperSettingInfoDicP = std::move(copy);
    });
}

cf::Ref<CFMutableDictionaryRef> CKAVULCPaperSettingData::detach() noexcept {
    return std::move(mPaperSettingInfoDicP);
}

// The result is not retained. It can go away with the next attach, or when a detached dictionary
// is released.
CFTypeRef CKAVULCPaperSettingData::value(const char* key) const noexcept {
    return cf::get<CFTypeRef>(mPaperSettingInfoDicP.get(), key);
}

CFStringRef CKAVULCPaperSettingData::paperSize() const noexcept {
    return cf::as<CFStringRef>(value(option_keywords::kQARN_Size));
}
CFArrayRef CKAVULCPaperSettingData::paperSources() const noexcept {
    return cf::as<CFArrayRef>(value(printer_status_key::kPaperSources));
}
// paperSettingInList compares this value when it is given a feed source, and paperSources
// otherwise.
CFStringRef CKAVULCPaperSettingData::feedSource() const noexcept {
    return cf::as<CFStringRef>(value(option_keywords::kQARN_FdSo));
}
CFStringRef CKAVULCPaperSettingData::media() const noexcept {
    return cf::as<CFStringRef>(value(option_keywords::kQARN_Medi));
}
CFStringRef CKAVULCPaperSettingData::userDefinedUnit() const noexcept {
    return cf::as<CFStringRef>(value(printer_status_key::kUserDefinitionUnit));
}
// Returned in whatever kind was stored; the overload with two outs turns it into an integer.
CFTypeRef CKAVULCPaperSettingData::userDefinedWidth() const noexcept {
    return value(printer_status_key::kUserDefinitionWidth);
}
CFTypeRef CKAVULCPaperSettingData::userDefinedHeight() const noexcept {
    return value(printer_status_key::kUserDefinitionHeight);
}
CFTypeRef CKAVULCPaperSettingData::userMediaNumber() const noexcept {
    return value(printer_status_key::kUserMediaNumber);
}
CFTypeRef CKAVULCPaperSettingData::tqxMedia() const noexcept { return value(printer_status_key::kTQXMediaID); }
CFTypeRef CKAVULCPaperSettingData::activeState() const noexcept { return value(printer_status_key::kActiveState); }
CFTypeRef CKAVULCPaperSettingData::paperPathCommandM1() const noexcept {
    return value(printer_status_key::kPaperPathM1);
}
CFTypeRef CKAVULCPaperSettingData::paperPathCommandM2() const noexcept {
    return value(printer_status_key::kPaperPathM2);
}
// Reads a different key from media(), so the two can differ or be present separately.
CFTypeRef CKAVULCPaperSettingData::mediaMI() const noexcept { return value(printer_status_key::kMedia); }

std::int32_t CKAVULCPaperSettingData::paperState() const noexcept {
    return printer_status_value::integerReading<std::int32_t>(value(printer_status_key::kPaperState), 0);
}

// All three values are checked before either out is written, so a caller's defaults survive a
// refusal.
OSStatus CKAVULCPaperSettingData::userDefinedWidth(double& width, double& height) const noexcept {
    CFStringRef unit = userDefinedUnit();
    CFTypeRef widthValue = userDefinedWidth();
    CFTypeRef heightValue = userDefinedHeight();
    if (!unit || !widthValue || !heightValue) return kParamErr;
    const auto w = printer_status_value::integerReading<std::uint16_t>(widthValue, 0);
    const auto h = printer_status_value::integerReading<std::uint16_t>(heightValue, 0);
    if (cf::equal(unit, printer_status_key::kMillimeters)) {
        // A reading of 2100 is 21 cm, which is 8.27 inches or about 595.3 points.
        width = w * kMillimeterStep / kCentimetersPerInch * kPointsPerInch;
        height = h * kMillimeterStep / kCentimetersPerInch * kPointsPerInch;
        return kNoErr;
    }
    if (cf::equal(unit, printer_status_key::kInches)) {
        // The step is taken in single precision, as the printer's own
        // conversion does.
        width = static_cast<double>(static_cast<float>(w) * kInchStep) * kPointsPerInch;
        // A reading of 1100 is 11 inches, so 792 points.
        height = static_cast<double>(static_cast<float>(h) * kInchStep) * kPointsPerInch;
        return kNoErr;
    }
    return kParamErr;
}

bool CKAVULCPaperSettingData::isUserMedia() const noexcept {
    CFTypeRef tqx = tqxMedia();
    CFTypeRef userMedia = userMediaNumber();
    // Media identifier "0" with user media number "3" is a user media; identifier "5" with the
    // same number is not, and neither is a setting without a user media number.
    return (!tqx || codeEquals(tqx, "0")) && userMedia && !codeEquals(userMedia, "0");
}
