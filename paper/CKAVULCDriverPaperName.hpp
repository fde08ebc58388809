// CKAVULCDriverPaperName.hpp - the driver's paper names: "QARN_", a size
// code, "_" and a paper-source code. The size code may itself hold "_"
// ("QARN_2_5_1" is size "2_5" from source "1"), so a name splits at its
// first and its last "_". The page-size coupling, the condition values and
// the opener's size list all split names here, so they agree on every name.
#pragma once

#include <CoreFoundation/CFRef.hpp>

namespace driver_paper_name {

constexpr char16_t kPrefix[] = u"QARN_";
constexpr char16_t kSeparator[] = u"_";

// Whether the name begins with the driver's prefix.
bool hasPrefix(CFStringRef name) noexcept;

// Splits a prefixed name into the text between its first and its last "_"
// (the size code) and the text after the last (the paper-source code);
// false, and the outs untouched, for a name without the prefix or with a
// single "_". Either code may come out empty ("QARN_4_").
bool split(CFStringRef name, cf::Ref<CFStringRef>& sizeCode, cf::Ref<CFStringRef>& paperSourceCode);

// The driver paper name of a size code and a paper-source code.
cf::Ref<CFStringRef> join(CFStringRef sizeCode, CFStringRef paperSourceCode);

}  // namespace driver_paper_name
