// CKAVULCPPDFileTypeText.hpp - strings from the byte fields of libcups'
// records. libcups converts option, choice and group texts to UTF-8 but hands
// attribute texts over raw (real PPDs are mostly ISO Latin 1), and cuts texts
// at a fixed length, which can split a UTF-8 sequence.
#pragma once

#include <CoreFoundation/CFRef.hpp>

#include <string_view>

// The field as a string: UTF-8 when it is valid UTF-8 (a sequence cut off at
// the end dropped), else ISO Latin 1; nil for a null field.
cf::Ref<CFStringRef> CKAVULCPPDStringFromRecordText(const char* text);
cf::Ref<CFStringRef> CKAVULCPPDStringFromRecordText(std::string_view text);
