// CKAVULCGetPhysicalPaperSizeInfo.cpp - handler of message 3805.
#include "handlers/CKAVULCGetPhysicalPaperSizeInfo.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "handlers/CKAVULCPaperSizeRequests.hpp"
#include "interface/CKAVULCMessageStructures.hpp"
#include "paper/CKAVULCPaperSizeParameter.hpp"
#include "resources/CKAVULCPrinterInfo.hpp"
#include "resources/CKAVULCPrinterInfoParameter.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

namespace {

// The dots the physical sizes of the tables count in: 600 and 300 as the
// model says, 360 for any other base.
double physicalSizeBase(double baseResolution) {
    if (baseResolution == 600.0 || baseResolution == 300.0) return baseResolution;
    return CKAVULCPrinterInfoParameter::kDefaultBaseResolution;
}

}  // namespace

OSStatus CKAVULCGetPhysicalPaperSizeInfo::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetPhysicalPaperSizeInfoMessage>();
        CFStringRef paperSizeID = inputString(fields.paperSizeID);
        CKAVULCDataManager& dataManager = requiredDataManager();
        const cf::Ref<CKAVULCPaperSizeParameter*> record = paper_size_requests::sizeRecord(dataManager, paperSizeID);
        CGSize size{0.0, 0.0};
        raiseIfError(record->physicalPaperSize(size));
        CKAVULCPrinterInfo* printerInfo = dataManager.printerInfo();
        if (!printerInfo) raiseStatus(kParamErr);
        auto driverInfo = printerInfo->printerInfoDataSettingForKey(table_value::text(printer_info_key::kDriverInfo));
        const double base = physicalSizeBase(driverInfo ? driverInfo->baseResolution()
                                                        : CKAVULCPrinterInfoParameter::kDefaultBaseResolution);
        fields.physicalPaperRect = {0.0 * fields.verticalResolution / base, 0.0 * fields.horizontalResolution / base,
                                    size.height * fields.verticalResolution / base,
                                    size.width * fields.horizontalResolution / base};
    });
}

std::uint32_t CKAVULCGetPhysicalPaperSizeInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
