// CKAVULCPrinterMediaConverter.hpp - the driver media that the printer uses
// on a paper path, for when the printer reports no usable media there: the
// paper path table of the command specification gives the path's two
// command values, a PPD attribute "QARNPrinterMedia_" m1 "_" m2 the
// printer's media code, and the command data's "Media" table its driver
// media.
#pragma once

#include "resources/CKAVULCDriverDataFromPrinterStatusConverter.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

class CKAVULCPPDFileType;

// What the converter reads of its data manager, which implements it. Held
// as a raw pointer it does not own.
class CKAVULCPrinterMediaConverterDataManager {
public:
    // The queue's PPD; none while absent.
    virtual CKAVULCPPDFileType* ppdFileType() const noexcept = 0;
    // The tables and ranges the media code conversion reads.
    virtual const CKAVULCDriverDataFromPrinterStatusConverterDataManager* driverDataConverterDataManager()
        const noexcept = 0;

protected:
    ~CKAVULCPrinterMediaConverterDataManager() = default;
};

class CKAVULCPrinterMediaConverter : public cf::Object {
public:
    static CFTypeID typeID();

    CKAVULCPrinterMediaConverter();
    ~CKAVULCPrinterMediaConverter() override;

    // Keeps the data manager (not owned) and fills the printer media table
    // from the paper path table. -50 without a data manager, a "PaperPath"
    // table, or for an entry without "ConvertParam" and "SetParam"; the
    // entries read before stay in the table.
    OSStatus setupPrinterMediaConverter(const CKAVULCPrinterMediaConverterDataManager* dataManager);

    // The table key: paper source, "_", feed source; a missing one is empty.
    static cf::Ref<CFStringRef> getPrinterMediaTableKeyWithPaperPath(CFStringRef paperSource, CFStringRef feedSource);
    // The driver media of the path; none when the table, the PPD attribute
    // or the media code conversion has nothing. Feed source "11" is looked
    // up as "2".
    cf::Ref<CFStringRef> getPrinterMediaWithPaperPath(CFStringRef paperSource, CFStringRef feedSource) const;

    // The table: key to PPD attribute name.
    CFDictionaryRef printerMediaTable() const noexcept { return mPrinterMediaTableP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    const CKAVULCPrinterMediaConverterDataManager* mDataManagerP;
    cf::Ref<CFMutableDictionaryRef> mPrinterMediaTableP;
};
