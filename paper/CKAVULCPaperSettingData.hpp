// CKAVULCPaperSettingData.hpp - one paper setting: what the printer reports
// for one paper path (a paper source with a feed source, or a roll), held as
// a dictionary and read through typed accessors. No value it holds is the
// string "InvalidDataValue".
#pragma once

#include "resources/CKAVULCPrinterStatusValue.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cstdint>

class CKAVULCPaperSettingData : public cf::Object {
public:
    // The steps of a user-defined size: a tenth of a millimetre in
    // centimetres, and a hundredth of an inch.
    static constexpr double kMillimeterStep = 0.01;
    static constexpr double kCentimetersPerInch = 2.54;
    static constexpr float kInchStep = 0.01f;
    static constexpr double kPointsPerInch = 72.0;

    static CFTypeID typeID();

    CKAVULCPaperSettingData();
    ~CKAVULCPaperSettingData() override;

    // A new paper setting holding a cleaned copy of the dictionary; none for
    // anything that is not a dictionary.
    static cf::Ref<CKAVULCPaperSettingData*> paperSettingDataWithNSDictionary(CFTypeRef dictionary);
    // The paper settings of a status's "PaperSettingDatas", in its order;
    // none when the key is missing or no array, or when an element gives no
    // paper setting. An empty array gives an empty list.
    static cf::Ref<CFArrayRef> paperSettingDatasWithPrinterStatusDataInfo(CFDictionaryRef printerStatus);

    // Takes a copy of the dictionary without its "InvalidDataValue" values;
    // -50 for anything that is not a dictionary.
    OSStatus attach(CFDictionaryRef dictionary);
    // The held dictionary, now the caller's; the paper setting holds none.
    cf::Ref<CFMutableDictionaryRef> detach() noexcept;
    // The held dictionary (may be none); not a copy.
    CFDictionaryRef dictionary() const noexcept { return mPaperSettingInfoDicP.get(); }

    // The stored values; none when the key is missing or, for the typed
    // ones, holds another kind.
    CFStringRef paperSize() const noexcept;
    CFArrayRef paperSources() const noexcept;
    CFStringRef feedSource() const noexcept;
    CFStringRef media() const noexcept;
    CFStringRef userDefinedUnit() const noexcept;
    CFTypeRef userDefinedWidth() const noexcept;
    CFTypeRef userDefinedHeight() const noexcept;
    CFTypeRef userMediaNumber() const noexcept;
    CFTypeRef tqxMedia() const noexcept;
    CFTypeRef activeState() const noexcept;
    CFTypeRef paperPathCommandM1() const noexcept;
    CFTypeRef paperPathCommandM2() const noexcept;
    CFTypeRef mediaMI() const noexcept;
    // "PaperState" as a signed 32-bit integer; 0 when missing.
    std::int32_t paperState() const noexcept;

    // The user-defined size in points; -50 with the outs untouched when the
    // unit, the width or the height is missing or the unit is neither
    // "Millimeters" nor "Inches".
    OSStatus userDefinedWidth(double& width, double& height) const noexcept;
    // A user media: no media identifier (or "0") and a user media number
    // other than "0".
    bool isUserMedia() const noexcept;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    CFTypeRef value(const char* key) const noexcept;

    cf::Ref<CFMutableDictionaryRef> mPaperSettingInfoDicP;
};
