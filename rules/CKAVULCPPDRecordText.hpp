// CKAVULCPPDRecordText.hpp - strings from the byte fields of libcups'
// records. libcups converts option, choice and group texts to UTF-8 but hands
// attribute texts over raw (real PPDs are mostly ISO Latin 1), and copies
// some texts into fixed arrays, which can split a UTF-8 sequence at the end.
#pragma once

#include <CoreFoundation/CFRef.hpp>

#include <cstddef>
#include <string_view>

// The lengths at which libcups cuts a field: attribute texts, and option and
// choice titles (a text array of 81 bytes); group titles (40 bytes). Names,
// keywords, codes and the printer facts are never cut.
inline constexpr std::size_t kCKAVULCPPDRecordTextCutLength = 80;
inline constexpr std::size_t kCKAVULCPPDRecordGroupTitleCutLength = 39;
inline constexpr std::size_t kCKAVULCPPDRecordFieldNotCut = 0;

// The field as a string: valid UTF-8 as it is; when the field is exactly
// cutLength bytes long and its only fault is a sequence cut off at the end,
// the rest without that sequence; anything else as ISO Latin 1 (which every
// byte sequence is). A field that libcups does not cut (cutLength
// kCKAVULCPPDRecordFieldNotCut) and that ends in an accented Latin-1 byte
// keeps that byte. Nil for a null field.
cf::Ref<CFStringRef> CKAVULCPPDStringFromRecordText(const char* text,
                                                    std::size_t cutLength = kCKAVULCPPDRecordFieldNotCut);
cf::Ref<CFStringRef> CKAVULCPPDStringFromRecordText(std::string_view text,
                                                    std::size_t cutLength = kCKAVULCPPDRecordFieldNotCut);
