// CKAVULCPaperSizeParameter.cpp - typed reads of one size record.
#include "paper/CKAVULCPaperSizeParameter.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"

namespace {

// Through a volatile: g++ 12 at -O2 folds the float round trip of a value
// taken out of a std::optional away.
double singlePrecision(double value) noexcept {
    // Converting to float rounds to the nearest single-precision value, and the return widens that
    // back to double: 5100.1 comes back as 5100.10009765625, while 2.5 and whole numbers up to
    // 16777216 come back unchanged.
    volatile float narrowed = static_cast<float>(value);
    return narrowed;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPaperSizeParameter)

CKAVULCPaperSizeParameter::CKAVULCPaperSizeParameter() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPaperSizeParameter::~CKAVULCPaperSizeParameter() { cleanUpClass(); }

// Assigning null to the Ref gives up whatever record it held, so calling this on a filled object
// empties it.
void CKAVULCPaperSizeParameter::initializeClass() noexcept {
    mPaperSizeTableInfoP = nullptr;
}

void CKAVULCPaperSizeParameter::cleanUpClass() noexcept {
    mPaperSizeTableInfoP = nullptr;
}

OSStatus CKAVULCPaperSizeParameter::setPaperSizeTableInfo(CFDictionaryRef info) {
    // The Ref keeps its own reference, which CKAVULCPaperSizeTable relies on: its local reference
    // to the merged dictionary ends as soon as it returns the new record.
    mPaperSizeTableInfoP = cf::retain(info);
    return kNoErr;
}

OSStatus CKAVULCPaperSizeParameter::rectValueForKeyword(CFStringRef keyword, PMRect& rect) const {
    // The value is passed on untyped and the status returned as is, so paperTableRectFromArray
    // alone decides what counts as a rectangle.
    return paperTableRectFromArray(cf::get<CFTypeRef>(mPaperSizeTableInfoP.get(), keyword), rect);
}

// sizeValueForKeyword - a size carries single precision only, also where
// the table holds more.
OSStatus CKAVULCPaperSizeParameter::sizeValueForKeyword(CFStringRef keyword, CGSize& size) const {
    auto array = cf::as<CFArrayRef>(cf::get<CFTypeRef>(mPaperSizeTableInfoP.get(), keyword));
    // The count is checked before any access because CFArrayGetValueAtIndex needs an index inside
    // the array. One number or three are refused alike.
    if (!array || cf::count(array) != 2) return kParamErr;
    const auto width = table_value::doubleValue(CFArrayGetValueAtIndex(array, 0));
    const auto height = table_value::doubleValue(CFArrayGetValueAtIndex(array, 1));
    // This asks whether a number could be read, not whether it is zero, so a stored 0 passes. Both
    // numbers are checked before size is written, so the caller never sees half a size.
    if (!width || !height) return kParamErr;
    size = CGSize{singlePrecision(*width), singlePrecision(*height)};
    return kNoErr;
}

OSStatus CKAVULCPaperSizeParameter::drawSourceAreaValueForKeyword(CFStringRef keyword, DrawSourceArea& area) const {
    CFTypeRef value = cf::get<CFTypeRef>(mPaperSizeTableInfoP.get(), keyword);
    // A missing key is the one failure reported here. A value of the wrong shape still gives
    // kNoErr and shows up later, when the parameter is read.
    if (!value) return kParamErr;
    auto parameter = cf::make<CKAVULCDrawSourceAreaParameter>();
    parameter->setDrawSourceAreaInfo(value);
    // The out value is replaced last, so on the failure path above the caller keeps the reference
    // it passed in.
    area = std::move(parameter);
    return kNoErr;
}

OSStatus CKAVULCPaperSizeParameter::rectForKey(const char* keyword, PMRect& rect) const {
    return rectValueForKeyword(table_value::text(keyword), rect);
}

OSStatus CKAVULCPaperSizeParameter::sizeForKey(const char* keyword, CGSize& size) const {
    return sizeValueForKeyword(table_value::text(keyword), size);
}

OSStatus CKAVULCPaperSizeParameter::drawSourceAreaForKey(const char* keyword, DrawSourceArea& area) const {
    return drawSourceAreaValueForKeyword(table_value::text(keyword), area);
}

OSStatus CKAVULCPaperSizeParameter::raveloGroupID(std::int64_t& groupID) const {
    const auto value =
        table_value::integerValue(cf::get<CFTypeRef>(mPaperSizeTableInfoP.get(), paper_size_key::kRVGroupID));
    // Tests for an absent number, so a stored group id of 0 is a success and is told apart from a
    // missing key by the status.
    if (!value) return kParamErr;
    groupID = *value;
    return kNoErr;
}

OSStatus CKAVULCPaperSizeParameter::paperIntoReverse(std::uint64_t& paperIntoReverse) const {
    const auto value = table_value::maskValue(
        cf::get<CFTypeRef>(mPaperSizeTableInfoP.get(), paper_size_key::kPaperIntoReverse));
    if (!value) return kParamErr;
    paperIntoReverse = *value;
    return kNoErr;
}

OSStatus CKAVULCPaperSizeParameter::borderlessAutoExpandDrawSourceArea(std::int32_t borderlessPaperSourceType,
                                                                       DrawSourceArea& area) const {
    // The numbers do not follow the order in which the accessors are declared: 4 is the roll and 5
    // the four-side sheet. A type of 0, which CKAVULCPaperSourceInfo gives for a source without
    // the attribute, ends in the default and leaves area untouched.
    switch (borderlessPaperSourceType) {
        case 1: return consumerSheetBorderlessAutoExpandDrawSourceArea(area);
        case 2: return consumerRollBorderlessAutoExpandDrawSourceArea(area);
        case 3: return lfpSheetBorderlessAutoExpandDrawSourceArea(area);
        case 4: return lfpRollBorderlessAutoExpandDrawSourceArea(area);
        case 5: return lfpSheet4SideBorderlessAutoExpandDrawSourceArea(area);
        default: return kParamErr;
    }
}
