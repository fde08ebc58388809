// CKAVULCOriginalPaperSource.hpp - the model's original paper source table
// (OriginalPaperSource.xml of the model folder, optional): a driver paper
// source with its feed source, or with its borderless state, to the
// printer's original paper source and original feed source or borderless
// state. One file uses one form, chosen by its first entry.
#pragma once

#include "resources/CKAVULCPreference.hpp"

namespace original_paper_source {
constexpr char kOriginalPaperSourceResource[] = "OriginalPaperSource";
constexpr char kPaperPathInfoKey[] = "PaperPathInfo";
// An entry's feed source matching any feed source, and an original value
// that names none.
constexpr std::int32_t kAnyFeedSource = -1;
constexpr std::int32_t kNoOriginalValue = -1;
}  // namespace original_paper_source

class CKAVULCOriginalPaperSource : public CKAVULCPreference {
public:
    static CFTypeID typeID();
    CKAVULCOriginalPaperSource() : CKAVULCPreference(typeID()) {}

    // OriginalPaperSourceMethod: a model without the file answers 0 and has
    // no table; a bundle name that would leave the folder answers -50.
    OSStatus loadOriginalPaperSource(CFStringRef bundleName, CFStringRef driverBasePath);
    // The table when its root is a dictionary, else none.
    CFDictionaryRef originalPaperSourceData() const noexcept { return preferenceDictionary(); }

    // The original paper source of the first matching entry as a decimal
    // string; the given paper source when none matches. A missing feed
    // source or borderless state is wanted as -1.
    cf::Ref<CFStringRef> originalPaperSource(CFStringRef paperSource, CFStringRef feedSource) const;
    cf::Ref<CFStringRef> originalPaperSourceForBorderlessState(CFStringRef paperSource,
                                                               CFStringRef borderlessState) const;
    // The same for the current values (keyword to choice) of "QARN_PSrc"
    // and "QARN_Bdls" or "QARN_FdSo", by the table's form.
    cf::Ref<CFStringRef> originalPaperSource(CFDictionaryRef dataValues) const;

    // The record {"QARN_OrgnPSrc", and "QARN_OrgnFdSo" or "QARN_OrgnBdls"
    // unless its original value is -1} of the first matching entry; none
    // when no entry matches.
    cf::Ref<CFDictionaryRef> originalPaperSourceInfo(CFStringRef paperSource, CFStringRef feedSource) const;
    cf::Ref<CFDictionaryRef> originalPaperSourceInfoForBorderlessState(CFStringRef paperSource,
                                                                       CFStringRef borderlessState) const;
    cf::Ref<CFDictionaryRef> originalPaperSourceInfo(CFDictionaryRef dataValues) const;

    // Whether the table is in the borderless form (its first entry holds
    // "QARN_Bdls").
    bool isBorderlessForm() const noexcept;

    // The table's entries ("PaperPathInfo") when they are a list, else none.
    CFArrayRef paperPathInfos() const noexcept;

private:
    // The first entry for the paper source whose state key matches.
    CFDictionaryRef matchingEntry(CFStringRef paperSource, CFStringRef state, bool borderless) const;
    // The same for the current values, and the table's form.
    CFDictionaryRef matchingEntry(CFDictionaryRef dataValues, bool& borderless) const;
    // The entry's original paper source; the given one without an entry.
    static cf::Ref<CFStringRef> originalOfEntry(CFDictionaryRef entry, CFStringRef paperSource);
    cf::Ref<CFDictionaryRef> recordOfEntry(CFDictionaryRef entry, bool borderless) const;
};
