// CKAVULCGetPrinterStatusData.cpp - handler of message 3202.
#include "handlers/CKAVULCGetPrinterStatusData.hpp"

#include "engine/CKAVULCDataManager.hpp"

namespace {

// Turns the paper information entries a printer reports into driver settings, one dictionary for
// each entry and in the same order. A converter set up with the context's data manager does the
// work; it is made on first use and kept in the handler, and the member conversions forward to it.
// Only the static media overload makes a converter of its own, for the data manager its caller
// passes. The operation gathers the dictionaries in an array and stores it in the message for the
// release operation to give back.
cf::Ref<CKAVULCDriverDataFromPrinterStatusConverter*> makeConverter(const CKAVULCDataManager* dataManager) {
    auto converter = cf::make<CKAVULCDriverDataFromPrinterStatusConverter>();
    converter->setupDriverDataFromPrinterStatusConverter(dataManager);
    return converter;
}

}  // namespace

OSStatus CKAVULCGetPrinterStatusData::onOperation() {
    return runOperation([&] {
        CKAVULCGetPrinterStatusDataMessage& m = message<CKAVULCGetPrinterStatusDataMessage>();
        const cf::Ref<CFArrayRef> entries = inputArray(m.paperInfomationDatas);
        auto driverDatas = cf::mutableArray();
        if (!driverDatas) raiseStatus(kParamErr);
        for (CFTypeRef entry : cf::items(entries.get())) {
            cf::Ref<CFDictionaryRef> driverData;
            // One entry that cannot be converted fails the whole request: the raise comes before
            // storeOutput, so the client does not receive a partial list.
            raiseIfError(getDriverDataFromPrinterStatusData(entry, driverData));
            CFArrayAppendValue(driverDatas.get(), driverData.get());
        }
        storeOutput(m.driverDatas, driverDatas.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetPrinterStatusData::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetPrinterStatusDataMessage>().driverDatas);
}

std::uint32_t CKAVULCGetPrinterStatusData::dataStructureSize() const { return messageStructureSize(kMessage); }

const CKAVULCDriverDataFromPrinterStatusConverter& CKAVULCGetPrinterStatusData::converter() const {
    // The data manager is read only at this point, so one set on the context later does not reach
    // a converter that already exists. A null data manager is passed on, not refused.
    if (!mConverterP) mConverterP = makeConverter(dataManager());
    return *mConverterP.get();
}

OSStatus CKAVULCGetPrinterStatusData::getDriverDataFromPrinterStatusData(CFTypeRef printerStatusData,
                                                                         cf::Ref<CFDictionaryRef>& driverData) const {
    return converter().getDriverDataFromPrinterStatusData(printerStatusData, driverData);
}

cf::Ref<CFStringRef> CKAVULCGetPrinterStatusData::paperSize(CFTypeRef paperSize) const {
    return converter().paperSize(paperSize);
}

cf::Ref<CFDictionaryRef> CKAVULCGetPrinterStatusData::paperPathDictionary(CFTypeRef paperPathm1,
                                                                          CFTypeRef paperPathm2,
                                                                          CFStringRef paperSize,
                                                                          CFStringRef media) const {
    return converter().paperPathDictionary(paperPathm1, paperPathm2, paperSize, media);
}

cf::Ref<CFStringRef> CKAVULCGetPrinterStatusData::media(CFTypeRef media, CFStringRef commandDataSettingKey) const {
    return converter().media(media, commandDataSettingKey);
}

cf::Ref<CFStringRef> CKAVULCGetPrinterStatusData::media(const CKAVULCDataManager* dataManager,
                                                        CFTypeRef printerStatusMedia,
                                                        CFStringRef commandDataSettingKey) {
    // The temporary converter lasts to the end of this statement; the returned reference holds the
    // string beyond it.
    return makeConverter(dataManager)->media(printerStatusMedia, commandDataSettingKey);
}

cf::Ref<CFStringRef> CKAVULCGetPrinterStatusData::localMedia(CFTypeRef localMedia) const {
    return converter().localMedia(localMedia);
}
