// PMPrintSettings.cpp - print settings: a dictionary of values by key, with
// typed accessors over the keys the printing system itself uses.
#include "PMInternal.hpp"

// Keeps print settings as entries of one dictionary per settings object and reads them back with
// defaults. Each public call turns its handle into the object through settingsOf, directly or
// inside getNumber and setNumber, and answers kPMInvalidPrintSettings when that yields null.
// Numbers pass through the two helpers, collation is stored as a boolean, and the generic pair at
// the top takes values under a key of the caller's choice. Defaults are never written: a typed
// getter supplies one when its key has no usable entry, so removing a key brings the default back.
const CFStringRef kPMCopiesKey = CFSTR("com.apple.print.PrintSettings.PMCopies");
const CFStringRef kPMCollateKey = CFSTR("com.apple.print.PrintSettings.PMCopyCollate");
const CFStringRef kPMFirstPageKey = CFSTR("com.apple.print.PrintSettings.PMFirstPage");
const CFStringRef kPMLastPageKey = CFSTR("com.apple.print.PrintSettings.PMLastPage");
const CFStringRef kPMDuplexingKey = CFSTR("com.apple.print.PrintSettings.PMDuplexing");

namespace {

pm::PrintSettings* settingsOf(PMPrintSettings settings) { return pm::object<pm::PrintSettings>(settings); }

OSStatus getNumber(PMPrintSettings settings, CFStringRef key, UInt32 fallback, UInt32* out) {
    auto* s = settingsOf(settings);
    if (!s) return kPMInvalidPrintSettings;
    if (!out) return kPMInvalidParameter;
    // A signed 64-bit integer holds the full UInt32 range, so 4294967295 comes back as itself and
    // not as -1. The fallback stays in place when no number is found under the key.
    SInt64 value = fallback;
    if (auto n = cf::get<CFNumberRef>(s->values.get(), key)) CFNumberGetValue(n, kCFNumberSInt64Type, &value);
    *out = static_cast<UInt32>(value);
    return kPMNoError;
}

OSStatus setNumber(PMPrintSettings settings, CFStringRef key, UInt32 value) {
    auto* s = settingsOf(settings);
    if (!s) return kPMInvalidPrintSettings;
    // The temporary number is let go at the end of this statement; from then on the dictionary's
    // own hold keeps it alive.
    CFDictionarySetValue(s->values.get(), key, cf::number(static_cast<std::int64_t>(value)).get());
    return kPMNoError;
}

}  // namespace

CFTypeID pm::PrintSettings::kind() {
    static const CFTypeID id = cf::registerTypeID("PMPrintSettings");
    return id;
}

OSStatus PMCreatePrintSettings(PMPrintSettings* settings) {
    if (!settings) return kPMInvalidParameter;
    return pm::handOut(cf::make<pm::PrintSettings>(), settings);
}

// The value is borrowed, not retained: a caller that keeps it past the next change of this key
// must retain it. For an absent key, *value is set to null as well as kPMKeyNotFound being
// answered.
OSStatus PMPrintSettingsGetValue(PMPrintSettings settings, CFStringRef key, CFTypeRef* value) {
    auto* s = settingsOf(settings);
    if (!s) return kPMInvalidPrintSettings;
    if (!key || !value) return kPMInvalidParameter;
    *value = CFDictionaryGetValue(s->values.get(), key);
    return *value ? kPMNoError : kPMKeyNotFound;
}

OSStatus PMPrintSettingsSetValue(PMPrintSettings settings, CFStringRef key, CFTypeRef value, Boolean) {
    auto* s = settingsOf(settings);
    if (!s) return kPMInvalidPrintSettings;
    if (!key) return kPMInvalidParameter;
    // A null value means removal, after which the typed getter for that key answers its default
    // again. Values are stored as given, without the range tests of the typed setters.
    if (value) {
        CFDictionarySetValue(s->values.get(), key, value);
    } else {
        CFDictionaryRemoveValue(s->values.get(), key);
    }
    return kPMNoError;
}

OSStatus PMGetCollate(PMPrintSettings settings, Boolean* collate) {
    auto* s = settingsOf(settings);
    if (!s) return kPMInvalidPrintSettings;
    if (!collate) return kPMInvalidParameter;
    auto b = cf::get<CFBooleanRef>(s->values.get(), kPMCollateKey);
    *collate = b ? CFBooleanGetValue(b) : true;
    return kPMNoError;
}

OSStatus PMSetCollate(PMPrintSettings settings, Boolean collate) {
    auto* s = settingsOf(settings);
    if (!s) return kPMInvalidPrintSettings;
    // Any nonzero Boolean becomes kCFBooleanTrue, the type PMGetCollate looks for.
    CFDictionarySetValue(s->values.get(), kPMCollateKey, collate ? kCFBooleanTrue : kCFBooleanFalse);
    return kPMNoError;
}

OSStatus PMGetCopies(PMPrintSettings settings, UInt32* copies) { return getNumber(settings, kPMCopiesKey, 1, copies); }

OSStatus PMSetCopies(PMPrintSettings settings, UInt32 copies, Boolean) {
    // Zero is refused before the handle is looked at, so a bad handle with 0 copies answers
    // kPMValueOutOfRange.
    if (copies == 0) return kPMValueOutOfRange;
    return setNumber(settings, kPMCopiesKey, copies);
}

OSStatus PMGetDuplex(PMPrintSettings settings, PMDuplexMode* duplex) {
    return getNumber(settings, kPMDuplexingKey, kPMDuplexNone, duplex);
}

OSStatus PMSetDuplex(PMPrintSettings settings, PMDuplexMode duplex) {
    // The test relies on kPMDuplexNone and kPMDuplexTumble being the lowest and highest mode
    // numbers.
    if (duplex < kPMDuplexNone || duplex > kPMDuplexTumble) return kPMValueOutOfRange;
    return setNumber(settings, kPMDuplexingKey, duplex);
}

OSStatus PMGetFirstPage(PMPrintSettings settings, UInt32* first) {
    return getNumber(settings, kPMFirstPageKey, 1, first);
}

OSStatus PMSetFirstPage(PMPrintSettings settings, UInt32 first, Boolean) {
    if (first == 0) return kPMValueOutOfRange;
    return setNumber(settings, kPMFirstPageKey, first);
}

OSStatus PMGetLastPage(PMPrintSettings settings, UInt32* last) {
    return getNumber(settings, kPMLastPageKey, kPMPrintAllPages, last);
}

OSStatus PMSetLastPage(PMPrintSettings settings, UInt32 last, Boolean) {
    if (last == 0) return kPMValueOutOfRange;
    return setNumber(settings, kPMLastPageKey, last);
}

OSStatus PMGetPageRange(PMPrintSettings settings, UInt32* minPage, UInt32* maxPage) {
    // Both pointers are tested first; otherwise getNumber would fill minPage before the missing
    // maxPage was noticed.
    if (!minPage || !maxPage) return kPMInvalidParameter;
    OSStatus status = getNumber(settings, kPMFirstPageKey, 1, minPage);
    return status != kPMNoError ? status : getNumber(settings, kPMLastPageKey, kPMPrintAllPages, maxPage);
}

OSStatus PMSetPageRange(PMPrintSettings settings, UInt32 minPage, UInt32 maxPage) {
    // Pages count from 1 and a single page such as 3 to 3 is accepted, while 3 to 2 is refused.
    // Testing the pair before the first write leaves the old range whole on refusal.
    if (minPage == 0 || maxPage < minPage) return kPMValueOutOfRange;
    OSStatus status = setNumber(settings, kPMFirstPageKey, minPage);
    return status != kPMNoError ? status : setNumber(settings, kPMLastPageKey, maxPage);
}
