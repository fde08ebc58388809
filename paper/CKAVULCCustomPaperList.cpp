// CKAVULCCustomPaperList.cpp - the user's custom papers from the custom
// paper file or the printing framework's paper menu list.
#include "paper/CKAVULCCustomPaperList.hpp"

#include "paper/CKAVULCPaperNumbers.hpp"
#include "resources/CKAVULCPMPageFormat.hpp"
#include "resources/CKAVULCPMPaper.hpp"
#include "resources/CKAVULCPMPrinter.hpp"
#include "resources/CKAVULCPreference.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

#include <Support/Settings.hpp>

#include <cstdlib>
#include <cstring>
#include <string>

namespace custom_paper_list {
namespace {

using table_value::text;
// Collects the user's own papers into one dictionary from paper identifier to entry. The AppKit
// version decides the source: a copy of the property list under the home folder before 1138.0,
// else the menu list that the framework's function gives for a printer and a new page format. That
// list is walked recursively, and each paper that passes the filter becomes an entry with the size
// and margins read through the paper reference in its data. Steps that fail raise a status, which
// the surrounding boundary turns into the return value.
constexpr std::int32_t kPaperListPDEVersion = 2;
constexpr std::int32_t kPaperListPDEVersion12 = 12;

// Gives null when HOME is unset, the file does not load or its root is no dictionary. The mutable
// copy is shallow: keys can be added or removed without changing the loaded root, but the entries
// are shared with it.
cf::Ref<CFMutableDictionaryRef> customPaperFile() {
    const char* home = std::getenv("HOME");
    if (!home) return nullptr;
    auto path = cf::string(std::string(home) + kCustomPaperFile);
    auto file = cf::make<CKAVULCPreference>();
    if (!path || !file || file->loadPreference(path.get()) != kNoErr) return nullptr;
    auto root = cf::as<CFDictionaryRef>(file->preferenceData());
    if (!root) return nullptr;
    return cf::adopt(CFDictionaryCreateMutableCopy(nullptr, 0, root));
}

void setNumber(CFMutableDictionaryRef entry, const char* key, double value) {
    CFDictionarySetValue(entry, text(key), cf::number(value).get());
}

}  // namespace

OSStatus customPaperInfoDictionary(const Source& source, cf::Ref<CFMutableDictionaryRef>* customPaperInfo) {
    if (!customPaperInfo) return kParamErr;
    // The status is kNoErr here as well, so a caller that must tell this case from a filled result
    // has to initialize the out itself.
    if (source.pdeVersion != kPaperListPDEVersion && source.pdeVersion != kPaperListPDEVersion12) return kNoErr;
    // A file that is missing or cannot be read ends as a null dictionary with kNoErr: having no
    // custom papers is not an error.
    if (settings::appKitVersionNumber() < kPaperMenuListAppKitVersion) {
        *customPaperInfo = customPaperFile();
        return kNoErr;
    }
    // Without the framework's function there is no list to ask for. The out is cleared so that no
    // earlier dictionary stays in it, and the status is still kNoErr.
    if (!source.paperInfoListForMenu) {
        *customPaperInfo = nullptr;
        return kNoErr;
    }
    return statusBoundary([&] {
        auto printer = cf::make<CKAVULCPMPrinter>();
        auto pageFormat = cf::make<CKAVULCPMPageFormat>();
        auto papers = cf::mutableDictionary();
        if (!printer || !pageFormat || !papers) raiseStatus(kParamErr);
        raiseIfError(printer->createPMPrinterWithPrinterID(source.printerID));
        raiseIfError(pageFormat->createPMPageFormat());
        CFArrayRef created = nullptr;
        // The status is held until the array has an owner; raising it straight from this call
        // would leak an array handed back together with an error.
        const OSStatus listStatus = source.paperInfoListForMenu(printer->pmPrinter(), pageFormat->pmPageFormat(), &created);
        // Released on every path from here.
        auto list = cf::adopt(created);
        raiseIfError(listStatus);
        // Entries go into the local dictionary first, so an item that fails halfway leaves the
        // caller's out as it was.
        raiseIfError(addCustomPaperInfoDictionaryFromPMPaperInfoMenuItems(list.get(), papers.get()));
        *customPaperInfo = papers;
    });
}

// Adds to the caller's dictionary while walking, so when an item fails, the entries added before
// it remain there and the rest of the list is not read.
OSStatus addCustomPaperInfoDictionaryFromPMPaperInfoMenuItems(CFArrayRef items, CFMutableDictionaryRef customPaperInfo) {
    if (!customPaperInfo) return kParamErr;
    for (CFTypeRef value : cf::items(items)) {
        auto item = cf::as<CFDictionaryRef>(value);
        auto type = cf::get<CFStringRef>(item, text(kItemType));
        // An item of this type carries a list of further items. Recursing with the same dictionary
        // flattens the groups, so a paper ends up under its identifier at the top level however
        // deeply it was nested.
        if (cf::equal(type, cf::view(text(kMultipleMatchesType)))) {
            const OSStatus status = addCustomPaperInfoDictionaryFromPMPaperInfoMenuItems(
                cf::get<CFArrayRef>(item, text(kItemMultiplePaperArray)), customPaperInfo);
            if (status != kNoErr) return status;
            continue;
        }
        if (!cf::equal(type, cf::view(text(kPaperInfoType)))) continue;
        // A paper is kept when it has no PPD code name and its identifier equals its name:
        // identifier "Card" with name "Card" passes, identifier "Card" with name "Postcard" is
        // skipped.
        auto identifier = cf::get<CFStringRef>(item, text(kItemPaperID));
        auto name = cf::get<CFStringRef>(item, text(kItemName));
        // Only papers that the user named and defined.
        if (CFDictionaryContainsKey(item, text(kItemPPDCodeName)) || !identifier || !name || !cf::equal(identifier, name)) {
            continue;
        }
        cf::Ref<CFMutableDictionaryRef> entry;
        const OSStatus status = customPaperInfoFromPMPaperInfoMenuItem(item, &entry);
        if (status != kNoErr) return status;
        // Setting replaces, so of two items with the same identifier the later one wins.
        CFDictionarySetValue(customPaperInfo, identifier, entry.get());
    }
    return kNoErr;
}

OSStatus customPaperInfoFromPMPaperInfoMenuItem(CFDictionaryRef item, cf::Ref<CFMutableDictionaryRef>* customPaperInfo) {
    return statusBoundary([&] {
        if (!customPaperInfo) raiseStatus(kParamErr);
        auto data = cf::get<CFDataRef>(item, text(kItemPaperInfo));
        // Less than one paper reference is nothing to read.
        if (!data || CFDataGetLength(data) < static_cast<CFIndex>(sizeof(PMPaper))) raiseStatus(kParamErr);
        PMPaper reference = nullptr;
        // The data holds the reference itself, not the paper's contents, so just the pointer's
        // bytes are copied out and any further bytes are ignored. Copying also avoids relying on
        // the alignment of the data's buffer.
        std::memcpy(&reference, CFDataGetBytePtr(data), sizeof reference);
        auto paper = cf::make<CKAVULCPMPaper>();
        if (!paper) raiseStatus(kParamErr);
        paper->attach(reference, true);
        double width = 0.0, height = 0.0;
        PMRect margins{};
        // Size and margins are all read before the entry is built; if one read fails, the raised
        // status leaves the out untouched.
        raiseIfError(paper->width(width));
        raiseIfError(paper->height(height));
        raiseIfError(paper->margins(margins));

        auto entry = cf::mutableDictionary();
        if (!entry) raiseStatus(kParamErr);
        CFDictionarySetValue(entry.get(), text(custom_paper_key::kCustom), kCFBooleanTrue);
        CFDictionarySetValue(entry.get(), text(custom_paper_key::kPrinter), cf::string(std::u16string_view{}).get());
        // Identifier and name are not checked again here. The list walk calls this method only for
        // items that have both as strings, and any other caller has to ensure the same.
        CFDictionarySetValue(entry.get(), text(custom_paper_key::kID), cf::get<CFStringRef>(item, text(kItemPaperID)));
        CFDictionarySetValue(entry.get(), text(custom_paper_key::kName), cf::get<CFStringRef>(item, text(kItemName)));
        setNumber(entry.get(), custom_paper_key::kWidth, width);
        setNumber(entry.get(), custom_paper_key::kHeight, height);
        setNumber(entry.get(), custom_paper_key::kTop, margins.top);
        setNumber(entry.get(), custom_paper_key::kLeft, margins.left);
        setNumber(entry.get(), custom_paper_key::kBottom, margins.bottom);
        setNumber(entry.get(), custom_paper_key::kRight, margins.right);
        *customPaperInfo = entry;
    });
}

}  // namespace custom_paper_list
