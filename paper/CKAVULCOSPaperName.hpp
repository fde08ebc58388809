// CKAVULCOSPaperName.hpp - the system paper name table (OSPaperName.plist of
// the library's bundle): the size part of an OS paper name to one paper
// size id, or to candidate ids in order of preference.
#pragma once

#include "resources/CKAVULCPreference.hpp"

namespace os_paper_name {
constexpr char kOSPaperNameResource[] = "OSPaperName";
constexpr char kOSPaperSourceResource[] = "OSPaperSource";
constexpr char kPlistType[] = "plist";

// An OS paper name splits at its last ".": the size part before it (the
// whole name without one), the source part after it ("" without one).
cf::Ref<CFStringRef> sizePartOfName(CFStringRef osPaperName);
cf::Ref<CFStringRef> sourcePartOfName(CFStringRef osPaperName);

// Loads a resource of the library's bundle into a table; -50 when the
// bundle or the resource cannot be had, else the load's status.
OSStatus loadLibraryTable(CKAVULCPreference& table, const char* resourceName);
}  // namespace os_paper_name

class CKAVULCOSPaperName : public CKAVULCPreference {
public:
    static CFTypeID typeID();
    CKAVULCOSPaperName() : CKAVULCPreference(typeID()) {}

    // OSPaperNameMethod
    OSStatus loadOSPaperName();
    // The table when its root is a dictionary, else none.
    CFDictionaryRef osPaperNameInfo() const noexcept { return preferenceDictionary(); }
    // The size id when the size part maps to a single id, else none.
    cf::Ref<CFStringRef> paperSizeIDFromOSPaperName(CFStringRef osPaperName) const;
    // With offered ids, the first candidate of a list that is offered (a
    // single id is taken whatever is offered); without them as above. An
    // empty candidate list raises -50: the table is broken.
    cf::Ref<CFStringRef> paperSizeIDFromOSPaperName(CFStringRef osPaperName, CFArrayRef qarnSizeRange) const;
};
