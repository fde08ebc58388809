// CKAVULCPrinterStatusValue.hpp - how the values of a printer status that a
// client hands in are read. The status is outside data: any key may hold any
// kind, so every reading checks the kind and no conversion can overflow.
// The keys of the status and of its paper information entries are named
// here once, for the store, the converter and the paper settings alike.
#pragma once

#include <CoreFoundation/CFRef.hpp>

#include <cstdint>

namespace printer_status_key {
// The status.
constexpr char kPrinterStatusPaperInfomationDatas[] = "PrinterStatusPaperInfomationDatas";
constexpr char kPrinterStatusInfoDatas[] = "PrinterStatusInfoDatas";
// A paper information entry as reported.
constexpr char kPaperPathM1[] = "PaperPath_m1";
constexpr char kPaperPathM2[] = "PaperPath_m2";
constexpr char kPaperSize[] = "PaperSize";
constexpr char kMedia[] = "Media";
constexpr char kTQXMediaID[] = "TQXMediaID";
constexpr char kUserMediaNumber[] = "UserMediaNumber";
constexpr char kPaperState[] = "PaperState";
constexpr char kUserDefinitionUnit[] = "UserDefinitionUnit";
constexpr char kUserDefinitionWidth[] = "UserDefinitionWidth";
constexpr char kUserDefinitionHeight[] = "UserDefinitionHeight";
constexpr char kLocalMedia[] = "LocalMedia";
constexpr char kActiveState[] = "ActiveState";
// Added to a stored entry: the user-defined size in dots, and the paper
// sources of a large-format path.
constexpr char kUserDefinitionWidthDot[] = "UserDefinitionWidthDot";
constexpr char kUserDefinitionHeightDot[] = "UserDefinitionHeightDot";
constexpr char kPaperSources[] = "PaperSources";
// The units of the user-defined size.
constexpr char kMillimeters[] = "Millimeters";
constexpr char kInches[] = "Inches";
// What a lookup that finds nothing answers, and the media of a media
// identifier without a driver media.
constexpr char kInvalidDataValue[] = "InvalidDataValue";
constexpr char kUnknownTQXMedia[] = "65535";
// Feed sources of roll paper: the automatic roll switch, and the feed
// sources that stand for roll 1 and roll 2.
constexpr char kAutoRollFeedSource[] = "11";
constexpr char kRoll1FeedSource[] = "2";
constexpr char kRoll2FeedSource[] = "3";
// The paper setting records of a status.
constexpr char kPaperSettingDatas[] = "PaperSettingDatas";
}  // namespace printer_status_key

namespace printer_status_value {

// The text a reported code is compared as: a string is its own text, a
// number its decimal text; none for any other kind.
cf::Ref<CFStringRef> codeText(CFTypeRef value);

// Whether a reported code equals a fixed text by the rule above.
bool codeEquals(CFTypeRef value, const char* text);

// An integer reading as 64 bits: a string by its leading integer (blanks
// skipped, optional sign, 0 without digits), a number by its integer value
// cut to its low 64 bits; 0 for a non-finite number and for any other kind.
// A caller narrows it with a plain cast, which keeps the low bits.
std::int64_t integerBits(CFTypeRef value) noexcept;

// The reading narrowed to T, or missing when there is no value.
template <class T>
T integerReading(CFTypeRef value, T missing) noexcept {
    return value ? static_cast<T>(integerBits(value)) : missing;
}

// A number's value when it is finite; false and 0 otherwise.
bool finiteNumber(CFTypeRef value, double& number) noexcept;

}  // namespace printer_status_value
