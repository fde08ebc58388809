// CKAVULCGetPrinterStatusData.hpp - handler of message 3202: the driver
// settings of printer-reported paper information entries, converted through
// the model's tables without storing anything. It needs no data manager:
// without one every lookup answers "InvalidDataValue".
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"
#include "resources/CKAVULCDriverDataFromPrinterStatusConverter.hpp"

class CKAVULCGetPrinterStatusData : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetPrinterStatusDataMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;

    // The conversions, each through the context's data manager.
    OSStatus getDriverDataFromPrinterStatusData(CFTypeRef printerStatusData,
                                                cf::Ref<CFDictionaryRef>& driverData) const;
    cf::Ref<CFStringRef> paperSize(CFTypeRef paperSize) const;
    cf::Ref<CFDictionaryRef> paperPathDictionary(CFTypeRef paperPathm1, CFTypeRef paperPathm2, CFStringRef paperSize,
                                                 CFStringRef media) const;
    cf::Ref<CFStringRef> media(CFTypeRef media, CFStringRef commandDataSettingKey) const;
    // The media conversion with the given data manager (none: nothing
    // converts).
    static cf::Ref<CFStringRef> media(const CKAVULCDataManager* dataManager, CFTypeRef printerStatusMedia,
                                      CFStringRef commandDataSettingKey);
    cf::Ref<CFStringRef> localMedia(CFTypeRef localMedia) const;

private:
    // The converter of the context's data manager, made on first use.
    const CKAVULCDriverDataFromPrinterStatusConverter& converter() const;

    mutable cf::Ref<CKAVULCDriverDataFromPrinterStatusConverter*> mConverterP;
};
