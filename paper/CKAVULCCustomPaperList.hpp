// CKAVULCCustomPaperList.hpp - the custom papers the user defined in the
// system's print dialog, as one dictionary from paper identifier to entry
// (custom_paper_key): from the user's custom paper file on releases before
// AppKit 1138.0, else from the printing framework's paper menu list.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <PrintCore/PrintCore.h>
#include <Support/Status.hpp>

#include <cstdint>

namespace custom_paper_list {

// Under the user's home folder.
inline constexpr char kCustomPaperFile[] = "/Library/Preferences/com.apple.print.custompapers.plist";
inline constexpr double kPaperMenuListAppKitVersion = 1138.0;

// Keys and types of the paper menu list's items.
inline constexpr char kItemType[] = "PMPaperInfoMenuItemType";
inline constexpr char kItemMultiplePaperArray[] = "PMPaperInfoMenuItemMultiplePaperArray";
inline constexpr char kItemPPDCodeName[] = "PMPaperInfoMenuItemPPDCodeName";
inline constexpr char kItemPaperID[] = "PMPaperInfoMenuItemPaperID";
inline constexpr char kItemName[] = "PMPaperInfoMenuItemName";
inline constexpr char kItemPaperInfo[] = "PMPaperInfoMenuItemPaperInfo";
inline constexpr char kMultipleMatchesType[] = "PMPaperInfoMultipleMatchesType";
inline constexpr char kPaperInfoType[] = "PMPaperInfoType";

// The printing framework's paper menu list function.
using PaperInfoListForMenu = OSStatus (*)(PMPrinter printer, PMPageFormat pageFormat, CFArrayRef* paperList);

// What the data manager hands over: its client's dialog extension version,
// its printer and the function its set-up looked up (may be none).
struct Source {
    std::int32_t pdeVersion = 0;
    CFStringRef printerID = nullptr;
    PaperInfoListForMenu paperInfoListForMenu = nullptr;
};

// For dialog extension versions other than 2 and 12 the out is untouched.
OSStatus customPaperInfoDictionary(const Source& source, cf::Ref<CFMutableDictionaryRef>* customPaperInfo);
OSStatus addCustomPaperInfoDictionaryFromPMPaperInfoMenuItems(CFArrayRef items,
                                                              CFMutableDictionaryRef customPaperInfo);
// -50 when the item's data holds less than one paper reference.
OSStatus customPaperInfoFromPMPaperInfoMenuItem(CFDictionaryRef item, cf::Ref<CFMutableDictionaryRef>* customPaperInfo);

}  // namespace custom_paper_list
