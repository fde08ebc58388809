// CKAVULCConvertTableParameter.hpp - one section of the model's conversion
// table (ConvertTable.xml), e.g. "PrintingMode": its "ConvertTable" array of
// conversion entries. CommandSpec.xml has sections of the same form.
#pragma once

#include "resources/CKAVULCConvertTableSection.hpp"

// Keys of the conversion-table form shared by ConvertTable.xml and
// CommandSpec.xml; the entries' meaning belongs to their readers.
namespace convert_table_key {
constexpr char kConvertTable[] = "ConvertTable";
constexpr char kConvertParam[] = "ConvertParam";
constexpr char kSetParam[] = "SetParam";
constexpr char kMatchingParam[] = "MatchingParam";
// ConvertTable.xml
constexpr char kPrintingMode[] = "PrintingMode";
constexpr char kCustomMediaID[] = "CustomMediaID";
constexpr char kMediaID[] = "MediaID";
// CommandSpec.xml
constexpr char kPaperPath[] = "PaperPath";
constexpr char kCommandPPm1Value[] = "Command_PPm1Value";
constexpr char kCommandPPm2Value[] = "Command_PPm2Value";
constexpr char kPaperSizeID[] = "PaperSizeID";
constexpr char kFeedSourceID[] = "FeedSourceID";
constexpr char kPaperSourceID[] = "PaperSourceID";
}  // namespace convert_table_key

// The "ConvertTable" array of a section; none when the section is not a
// dictionary or the entry is not an array.
CFArrayRef convertTableOfSection(CFDictionaryRef section) noexcept;

class CKAVULCConvertTableParameter : public CKAVULCConvertTableSection {
public:
    static CFTypeID typeID();
    CKAVULCConvertTableParameter() : CKAVULCConvertTableSection(typeID()) {}

    // AccessorMethod
    OSStatus setConvertTableInfo(CFTypeRef info) { return setSection(info); }
    // The section when it is a dictionary, else none.
    CFDictionaryRef getConvertTableInfo() const noexcept { return sectionDictionary(); }

    // ConvertTableParameterMethod
    CFArrayRef convertTable() const noexcept { return convertTableOfSection(sectionDictionary()); }
};
