// CKAVULCPPDFileTypeFacts.cpp - the printer facts read from the PPD: model
// name, manufacturer, device identifier, the maker's identifiers and folders,
// and the custom paper limits.
#include "ppd/CKAVULCPPDFileType.hpp"

#include "ppd/CKAVULCPPDGroup.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "rules/CKAVULCLeadingInteger.hpp"
#include "rules/CKAVULCPPDRecordText.hpp"
#include "rules/CKAVULCAttributeNames.hpp"

#include <CoreFoundation/CFURL.h>

#include <charconv>
#include <limits>
#include <string>

namespace {

// The ink set when the PPD names none (or "0").
constexpr char kDefaultInkSet[] = "1";
constexpr char kNoInkSet[] = "0";
// Driver system 1 when the PPD names none.
constexpr int kDefaultDriverSystemShift = 1;
// Shifts 0 to 63 are the ones defined for the 64-bit mask built in driverSystemBitData.
constexpr int kMaxDriverSystemShift = 63;

// The last path component without its extension, by the platform's path
// rules (an empty path gives the empty name).
cf::Ref<CFStringRef> lastComponentWithoutExtension(CFStringRef path) {
    // A path such as "/Library/Printers/Some Utility.app" gives "Some Utility": the extension goes
    // first, then the last component is taken.
    auto url = cf::adopt(CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, false));
    auto stem = cf::adopt(CFURLCreateCopyDeletingPathExtension(nullptr, url.get()));
    return stem ? cf::adopt(CFURLCopyLastPathComponent(stem.get())) : cf::string("");
}

std::u16string upperCased(std::u16string_view s) {
    auto m = cf::mutableString(s);
    CFStringUppercase(m.get(), nullptr);
    return cf::u16(m.get());
}

}  // namespace

// The value of the first attribute of the name; -50 when there is none.
OSStatus CKAVULCPPDFileType::requiredValue(const char* name, cf::Ref<CFStringRef>* value) {
    auto found = valueStringForKeyword(cf::string(name).get());
    if (!found) return kParamErr;
    // A null out pointer turns the call into a plain test for presence. When the attribute is
    // missing, *value keeps what it had.
    if (value) *value = std::move(found);
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::modelName(cf::Ref<CFStringRef>* name) {
    // Both a missing record and a record without a product count as failure, and *name is then
    // left alone.
    if (!mPPDFileTypeP || !mPPDFileTypeP->product) return kParamErr;
    auto product = CKAVULCPPDStringFromRecordText(mPPDFileTypeP->product);
    if (!product) return kParamErr;
    std::u16string_view v = cf::view(product.get());
    // The product is usually written in parentheses. At most one is taken from each end, each
    // tested on its own, so "(Jet (A))" gives "Jet (A)" and an unbracketed name passes through
    // unchanged.
    if (!v.empty() && v.front() == u'(') v.remove_prefix(1);
    if (!v.empty() && v.back() == u')') v.remove_suffix(1);
    if (name) *name = cf::string(v);
    return kNoErr;
}

// The text is handed over as decoded, with no trimming; deviceID relies on it to match the start
// of the model name.
OSStatus CKAVULCPPDFileType::manufacturer(cf::Ref<CFStringRef>* name) {
    if (!mPPDFileTypeP || !mPPDFileTypeP->manufacturer) return kParamErr;
    auto value = CKAVULCPPDStringFromRecordText(mPPDFileTypeP->manufacturer);
    if (!value) return kParamErr;
    if (name) *name = std::move(value);
    return kNoErr;
}

// deviceID: the model name without the manufacturer in front of it.
OSStatus CKAVULCPPDFileType::deviceID(cf::Ref<CFStringRef>* deviceID) {
    cf::Ref<CFStringRef> model;
    cf::Ref<CFStringRef> maker;
    // Both names are required: a PPD lacking either one gives that method's error and no
    // identifier.
    OSStatus status = modelName(&model);
    if (status != kNoErr) return status;
    status = manufacturer(&maker);
    if (status != kNoErr) return status;
    std::u16string_view m = cf::view(model.get());
    const std::u16string_view f = cf::view(maker.get());
    // The manufacturer is matched as written or in capitals: "Acme" is found in front of "Acme Jet
    // 5" and "ACME Jet 5" but not "acme Jet 5", which stays whole. An empty manufacturer is
    // skipped.
    if (!f.empty() && (m.starts_with(f) || m.starts_with(upperCased(f)))) {
        // The spaces after the manufacturer go too, so "ACME Jet 5" ends as "Jet 5". A model that
        // is only the manufacturer's name gives an empty string and still kNoErr.
        m.remove_prefix(f.size());
        while (!m.empty() && m.front() == u' ') m.remove_prefix(1);
    }
    if (deviceID) *deviceID = cf::string(m);
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::printerPrefID(cf::Ref<CFStringRef>* prefID) {
    return requiredValue(attribute_names::kQARNPrinterPrefID, prefID);
}

OSStatus CKAVULCPPDFileType::addressType(cf::Ref<CFStringRef>* addressType) {
    return requiredValue(attribute_names::kQARNAddressType, addressType);
}

OSStatus CKAVULCPPDFileType::driverBasePath(cf::Ref<CFStringRef>* path) {
    return requiredValue(attribute_names::kQARNDriverBasePath, path);
}

OSStatus CKAVULCPPDFileType::defaultInkSet(cf::Ref<CFStringRef>* inkSet) {
    auto value = valueStringForKeyword(cf::string(attribute_names::kQARNDefInkset).get());
    // A missing attribute and the value "0" are treated alike and become "1", so this method has
    // no failure for callers to handle.
    if (!value || cf::equal(value.get(), cf::string(kNoInkSet).get())) value = cf::string(kDefaultInkSet);
    if (inkSet) *inkSet = std::move(value);
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::utilityName(cf::Ref<CFStringRef>* name) {
    cf::Ref<CFStringRef> value;
    // The attribute holds a path, kept in a local so that the caller receives only the bare name
    // and nothing at all on failure.
    const OSStatus status = requiredValue(attribute_names::kAPPrinterUtilityPath, &value);
    if (status != kNoErr) return status;
    if (name) *name = lastComponentWithoutExtension(value.get());
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::driverSystemBitData(std::uint64_t* mask) {
    auto value = valueStringForKeyword(cf::string(attribute_names::kQARNDriverSystem).get());
    // Stays in force only when the attribute is missing, which gives the mask 2 (1 << 1).
    int shift = kDefaultDriverSystemShift;
    if (value) {
        const std::int64_t n =
            CKAVULCLeadingInteger(cf::view(value.get()), CKAVULCLeadingBlanks::spaces,
                                  std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        // An attribute that is present but out of range falls back to shift 0, not to the default
        // of 1. A value read as 5 gives the mask 32, while 64 or -1 gives the mask 1.
        shift = (n >= 0 && n <= kMaxDriverSystemShift) ? int(n) : 0;
    }
    // The one is widened before the shift; shifting a plain int by 32 or more would be undefined.
    if (mask) *mask = std::uint64_t(1) << shift;
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::isSupportCustomPaper(bool* isSupport) {
    // The calls without arguments pick the float overloads below, which give 0 when no record is
    // open. The answer is then false with kNoErr, and a limit in one direction alone is not
    // enough.
    if (isSupport) *isSupport = customMaxWidth() > 0.0f && customMaxHeight() > 0.0f;
    return kNoErr;
}

// Fills both dimensions despite its name: index 0 is the width, index 1 the height. Unlike the
// float overloads, it tells a missing record (kParamErr) from a limit of 0. Either pointer may be
// null.
OSStatus CKAVULCPPDFileType::customMaxWidth(double* width, double* height) {
    if (!mPPDFileTypeP) return kParamErr;
    if (width) *width = mPPDFileTypeP->custom_max[0];
    if (height) *height = mPPDFileTypeP->custom_max[1];
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::customMinWidth(double* width, double* height) {
    if (!mPPDFileTypeP) return kParamErr;
    if (width) *width = mPPDFileTypeP->custom_min[0];
    if (height) *height = mPPDFileTypeP->custom_min[1];
    return kNoErr;
}

// These four give 0 without a record, so callers can compare them directly without checking a
// status first.
float CKAVULCPPDFileType::customMaxWidth() const { return mPPDFileTypeP ? mPPDFileTypeP->custom_max[0] : 0.0f; }
float CKAVULCPPDFileType::customMaxHeight() const { return mPPDFileTypeP ? mPPDFileTypeP->custom_max[1] : 0.0f; }
float CKAVULCPPDFileType::customMinWidth() const { return mPPDFileTypeP ? mPPDFileTypeP->custom_min[0] : 0.0f; }
float CKAVULCPPDFileType::customMinHeight() const { return mPPDFileTypeP ? mPPDFileTypeP->custom_min[1] : 0.0f; }

OSStatus CKAVULCPPDFileType::installableOptions(cf::Ref<CFArrayRef>* keywords) {
    auto list = cf::mutableArray();
    const auto installableName = cf::string(kCKAVULCInstallableOptionsGroupName);
    for (std::int32_t i = 0; i < groupCount(); ++i) {
        cf::Ref<CKAVULCPPDGroup*> group;
        // One group that cannot be fetched ends the whole search with its status, and *keywords is
        // not touched.
        const OSStatus status = groupDataAtIndex(std::uint32_t(i), &group);
        if (status != kNoErr) return status;
        // The search goes on after a hit, so several groups with this name would all contribute to
        // one list.
        if (!group || !cf::equal(group->groupName().get(), installableName.get())) continue;
        // Options in nested subgroups are included, and come before the group's own.
        for (const auto& option : group->recursivelyOptions()) CFArrayAppendValue(list.get(), option->keyword());
    }
    // An empty result is handed over as null with kNoErr, so callers must test the array and not
    // only the status.
    if (keywords) *keywords = cf::count(list.get()) > 0 ? cf::Ref<CFArrayRef>(std::move(list)) : nullptr;
    return kNoErr;
}
