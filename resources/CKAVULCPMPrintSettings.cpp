// CKAVULCPMPrintSettings.cpp - the print-settings wrapper.
#include "resources/CKAVULCPMPrintSettings.hpp"

#include "resources/CKAVULCPMPrintSession.hpp"

namespace {

// A settings value by key; a missing one is the printing manager's status.
CFTypeRef settingsValue(PMPrintSettings settings, CFStringRef key) {
    if (!key) raiseStatus(kParamErr);
    CFTypeRef value = nullptr;
    // The value is borrowed from the settings and not retained, so both callers copy or retain it
    // before handing it out.
    raiseIfError(PMPrintSettingsGetValue(settings, key, &value));
    if (!value) raiseStatus(kParamErr);
    return value;
}

cf::Ref<CFTypeRef> numberValue(CFNumberRef number) {
    // The stored width is dropped but the kind is kept: a 32-bit 3 comes back as a 64-bit integer
    // 3, and a 32-bit float 0.5 as the double 0.5.
    if (CFNumberIsFloatType(number)) {
        double value = 0;
        if (!CFNumberGetValue(number, kCFNumberFloat64Type, &value)) raiseStatus(kParamErr);
        return cf::number(value);
    }
    std::int64_t value = 0;
    // CFNumberGetValue answers false when the conversion loses information; that becomes an error
    // instead of a changed number.
    if (!CFNumberGetValue(number, kCFNumberSInt64Type, &value)) raiseStatus(kParamErr);
    return cf::number(value);
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPMPrintSettings)

CKAVULCPMPrintSettings::CKAVULCPMPrintSettings() : CKAVULCPMObject(typeID()) {}

OSStatus CKAVULCPMPrintSettings::createPMPrintSettings() { return attachNew(PMCreatePrintSettings); }

OSStatus CKAVULCPMPrintSettings::defaultPrintSettings(const CKAVULCPMPrintSession* session) {
    return statusBoundary([&] {
        heldObject();
        if (!session || !session->isValid()) raiseStatus(kParamErr);
        // Fills the print settings already held, so they must have been created or attached first.
        raiseIfError(PMSessionDefaultPrintSettings(session->pmPrintSession(), pmPrintSettings()));
    });
}

OSStatus CKAVULCPMPrintSettings::collate(bool& collate) const { return readValue(PMGetCollate, collate); }

OSStatus CKAVULCPMPrintSettings::copies(UInt32& copies) const { return readValue(PMGetCopies, copies); }

OSStatus CKAVULCPMPrintSettings::duplex(UInt32& duplex) const { return readValue(PMGetDuplex, duplex); }

OSStatus CKAVULCPMPrintSettings::firstPage(UInt32& first) const { return readValue(PMGetFirstPage, first); }

OSStatus CKAVULCPMPrintSettings::lastPage(UInt32& last) const { return readValue(PMGetLastPage, last); }

OSStatus CKAVULCPMPrintSettings::pageRange(CFRange& range) const {
    return statusBoundary([&] {
        heldObject();
        UInt32 minimum = 0, maximum = 0;
        raiseIfError(PMGetPageRange(pmPrintSettings(), &minimum, &maximum));
        // The length is a difference, not a page count: pages 2 to 5 give location 2 and length 3,
        // and a single page gives length 0. Casting before subtracting makes a minimum above the
        // maximum give a negative length instead of an unsigned wrap.
        range = CFRangeMake(static_cast<CFIndex>(minimum), static_cast<CFIndex>(maximum) - static_cast<CFIndex>(minimum));
    });
}

// choiceForKey - nothing is converted: a number under the key is no choice.
OSStatus CKAVULCPMPrintSettings::choiceForKey(CFStringRef key, cf::Ref<CFStringRef>& choice) const {
    return statusBoundary([&] {
        heldObject();
        auto s = cf::as<CFStringRef>(settingsValue(pmPrintSettings(), key));
        if (!s) raiseStatus(kParamErr);
        // The copy belongs to the caller and stays valid after the settings change or are
        // released.
        choice = cf::adopt(CFStringCreateCopy(nullptr, s));
    });
}

OSStatus CKAVULCPMPrintSettings::valueForKey(CFStringRef key, cf::Ref<CFTypeRef>& value) const {
    return statusBoundary([&] {
        heldObject();
        CFTypeRef found = settingsValue(pmPrintSettings(), key);
        // The branches sort by Core Foundation type. The output is assigned only within a matching
        // branch, so a missing key or an unsupported type leaves it untouched.
        if (auto s = cf::as<CFStringRef>(found)) {
            value = cf::adopt(static_cast<CFTypeRef>(CFStringCreateCopy(nullptr, s)));
        } else if (auto d = cf::as<CFDataRef>(found)) {
            value = cf::adopt(static_cast<CFTypeRef>(CFDataCreateCopy(nullptr, d)));
        } else if (auto n = cf::as<CFNumberRef>(found)) {
            value = numberValue(n);
        } else if (auto b = cf::as<CFBooleanRef>(found)) {
            // Booleans leave as CFNumber 1 or 0, so a caller testing the result for CFBoolean will
            // not find one.
            std::int8_t truth = (b == kCFBooleanTrue) ? 1 : 0;
            value = cf::adopt(static_cast<CFTypeRef>(CFNumberCreate(nullptr, kCFNumberCharType, &truth)));
        } else if (auto date = cf::as<CFDateRef>(found)) {
            // Core Foundation has no copy function for dates, so an equal one is built from the
            // absolute time.
            value = cf::adopt(static_cast<CFTypeRef>(CFDateCreate(nullptr, CFDateGetAbsoluteTime(date))));
        } else if (cf::is<CFArrayRef>(found) || cf::is<CFDictionaryRef>(found)) {
            // Containers are shared, not copied: the caller gets its own reference to the same
            // array or dictionary that the settings returned.
            value = cf::retain(found);
        } else {
            // Other types are refused, so callers need to handle only the types listed above.
            raiseStatus(kParamErr);
        }
    });
}
