// CKAVULCDriverDataFromPrinterStatusConverter.hpp - the driver's own values
// (paper size, media, feed source, paper sources, custom media) of one
// paper information entry that the printer reported, through the model's
// command data, command specification and conversion table. A lookup that
// finds nothing answers "InvalidDataValue", so that an entry whose codes the
// tables do not know is still kept. It changes nothing.
#pragma once

#include "resources/CKAVULCPrinterStatusValue.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

class CKAVULCCommandData;
class CKAVULCCommandSpec;
class CKAVULCConvertTable;

namespace driver_data_key {
// A printer category starting with one of the two prefixes is a
// large-format printer.
constexpr char kLargeFormatCategoryPrefix[] = "LFP";
constexpr char kLargeFormatCategoryPrefixBrenlo[] = "Brenlo";
// Media keys from this one up are remembered only when no lower key
// matches.
constexpr long long kFirstLateMediaKey = 1900;
}  // namespace driver_data_key

// What the converter reads of its data manager, which implements it. The
// data manager is held as a raw pointer it does not own.
class CKAVULCDriverDataFromPrinterStatusConverterDataManager {
public:
    // The model's tables; none while absent.
    virtual CKAVULCCommandData* commandData() const noexcept = 0;
    virtual CKAVULCCommandSpec* commandSpec() const noexcept = 0;
    virtual CKAVULCConvertTable* convertTable() const noexcept = 0;
    // The machine plug-in's value of the keyword; none without one.
    virtual cf::Ref<CFStringRef> machinePluginValueString(CFStringRef keyword) const = 0;
    // Whether the keyword has a range, and whether the choices that range
    // may offer hold the value (false without a range).
    virtual bool hasDataRange(CFStringRef keyword) const = 0;
    virtual bool isAvailableDataValue(CFStringRef keyword, CFStringRef value) const = 0;
    // The media group of a media (none when it has none); each out only when
    // passed.
    virtual OSStatus groupedMediaWithMedia(CFStringRef media, cf::Ref<CFStringRef>* mediaGroup,
                                           cf::Ref<CFArrayRef>* groupedMediaArray) const = 0;

protected:
    ~CKAVULCDriverDataFromPrinterStatusConverterDataManager() = default;
};

class CKAVULCDriverDataFromPrinterStatusConverter : public cf::Object {
public:
    static CFTypeID typeID();

    CKAVULCDriverDataFromPrinterStatusConverter();
    ~CKAVULCDriverDataFromPrinterStatusConverter() override;

    // Keeps the data manager (not owned; may be none, and then every lookup
    // answers "InvalidDataValue"). Always 0.
    OSStatus setupDriverDataFromPrinterStatusConverter(
        const CKAVULCDriverDataFromPrinterStatusConverterDataManager* dataManager) noexcept;

    // The driver values of one reported entry; -50 for an entry that is no
    // dictionary or has neither a non-zero "TQXMediaID" nor a "Media". The
    // out is written only on success.
    OSStatus getDriverDataFromPrinterStatusData(CFTypeRef printerStatusData,
                                                cf::Ref<CFDictionaryRef>& driverData) const;

    // The four lookups; each answers "InvalidDataValue" when it finds
    // nothing (a paper path lookup: "QARN_FdSo" holds it).
    cf::Ref<CFStringRef> paperSize(CFTypeRef paperSize) const;
    // key: "Media" or "TQXMediaID".
    cf::Ref<CFStringRef> media(CFTypeRef media, CFStringRef commandDataSettingKey) const;
    cf::Ref<CFDictionaryRef> paperPathDictionary(CFTypeRef paperPathm1, CFTypeRef paperPathm2, CFStringRef paperSize,
                                                 CFStringRef media) const;
    cf::Ref<CFStringRef> localMedia(CFTypeRef localMedia) const;

    // Whether the data manager's model is a large-format printer.
    bool isLargeFormatPrinter() const;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    const CKAVULCDriverDataFromPrinterStatusConverterDataManager* mDataManagerP;
};
