// CKAVULCPrinterInfoParameter.hpp - one section of the model's printer
// information (PrinterInfo.xml): base resolution, command type, roll-paper
// saving type, CD clip-print attribute. A missing section or key answers
// the default of its accessor.
#pragma once

#include "resources/CKAVULCConvertTableSection.hpp"

#include <cstdint>

// Section keys of PrinterInfo.xml and the keys read inside them.
namespace printer_info_key {
constexpr char kDriverInfo[] = "DriverInfo";
constexpr char kCommandInfo[] = "CommandInfo";
constexpr char kGestaltInfo[] = "GestaltInfo";
constexpr char kBaseResolution[] = "BaseResolution";
constexpr char kSaveRollPaperType[] = "SaveRollPaperType";
constexpr char kCommandType[] = "CommandType";
constexpr char kCDClipPrintAttribute[] = "CDClipPrintAttribute";
}  // namespace printer_info_key

class CKAVULCPrinterInfoParameter : public CKAVULCConvertTableSection {
public:
    static CFTypeID typeID();
    CKAVULCPrinterInfoParameter() : CKAVULCConvertTableSection(typeID()) {}

    // AccessorMethod
    // The section as the table holds it (any kind, or none); always 0.
    OSStatus setPrinterInfoInfo(CFTypeRef info) { return setSection(info); }

    // PrinterInfoParameterMethod
    // Dots per inch; 360.0 when the section has no usable "BaseResolution".
    double baseResolution() const;
    // "CDClipPrintAttribute" as stored, or none.
    cf::Ref<CFTypeRef> cdClipPrintAttribute() const;
    // "CommandType" / "SaveRollPaperType"; 0 when missing.
    std::uint64_t commandType() const;
    std::uint64_t saveRollPaperType() const;
    // The key's floating-point value and 0; -50 with res untouched when the
    // section holds no number under the key.
    OSStatus resValueForKeyword(CFStringRef keyword, double& res) const;

    static constexpr double kDefaultBaseResolution = 360.0;

private:
    std::uint64_t unsignedValueForKey(const char* key) const;
};
