// CKAVULCCommandData.hpp - the model's command data: the first file of type
// cmd in its command module folder, mapping driver choices to the printer's
// paper size and media codes. A "RemoteMI" dictionary, when the file has
// one, supplies the "PaperSize" and "Media" sections in place of the
// top-level ones.
#pragma once

#include "resources/CKAVULCCommandDataParameter.hpp"
#include "resources/CKAVULCPreference.hpp"

namespace command_data_key {
constexpr char kPaperSize[] = "PaperSize";
constexpr char kMedia[] = "Media";
constexpr char kTQXMediaID[] = "TQXMediaID";
constexpr char kRemoteMI[] = "RemoteMI";
// The entry of a media section that holds the code for every paper size.
constexpr char kAnyPaperSize[] = "-1";
// Present and 0 in a "Media" entry: the driver media is not offered for
// printer-reported media.
constexpr char kUTDisplayInfo[] = "UTDisplayInfo";
}  // namespace command_data_key

class CKAVULCCommandData : public CKAVULCPreference {
public:
    static CFTypeID typeID();
    CKAVULCCommandData() : CKAVULCPreference(typeID()) {}

    // CommandDataMethod
    // moduleName: the PPD's "QARNCommandModuleName"; driverBasePath: its
    // "QARNDriverBasePath" as written. -50 when the module folder holds no
    // file of type cmd.
    OSStatus loadCommandData(CFStringRef moduleName, CFStringRef driverBasePath);
    // The root when it is a dictionary, else none.
    CFDictionaryRef commandDataData() const noexcept { return preferenceDictionary(); }
    // A new parameter holding the section; none when the section (or the
    // table) is missing or the section is not a dictionary.
    cf::Ref<CKAVULCCommandDataParameter*> commandDataSettingForKey(CFStringRef key) const;
};
