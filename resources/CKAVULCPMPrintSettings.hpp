// CKAVULCPMPrintSettings.hpp - printing-manager print settings: copies,
// pages, duplex, and values by key.
#pragma once

#include "resources/CKAVULCPMObject.hpp"

class CKAVULCPMPrintSession;

class CKAVULCPMPrintSettings : public CKAVULCPMObject {
public:
    static CFTypeID typeID();
    CKAVULCPMPrintSettings();

    OSStatus createPMPrintSettings();
    OSStatus defaultPrintSettings(const CKAVULCPMPrintSession* session);
    OSStatus collate(bool& collate) const;
    OSStatus copies(UInt32& copies) const;
    OSStatus duplex(UInt32& duplex) const;
    OSStatus firstPage(UInt32& first) const;
    OSStatus lastPage(UInt32& last) const;
    // Start at the first page, length the last page minus the first.
    OSStatus pageRange(CFRange& range) const;
    // The value as a choice: it must be a string (-50 otherwise).
    OSStatus choiceForKey(CFStringRef key, cf::Ref<CFStringRef>& choice) const;
    // The value as an object: copies of strings, data and dates, numbers as
    // 64-bit floats or integers, booleans as numbers, containers as they are.
    OSStatus valueForKey(CFStringRef key, cf::Ref<CFTypeRef>& value) const;
    PMPrintSettings pmPrintSettings() const noexcept {
        return static_cast<PMPrintSettings>(const_cast<void*>(pmObject()));
    }
};
