// CKAVULCPPDLogText.hpp - the text formats shared by the change and the
// constraint log records.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

#include <initializer_list>
#include <string_view>

namespace cdm::logtext {

// The format with each "%@" replaced, in order, by the text of the next
// argument (a string as it is, none as "(null)", anything else by its
// description); every other character is copied unchanged.
cf::Ref<CFStringRef> format(std::u16string_view format, std::initializer_list<CFTypeRef> arguments);

// "*key value " for every entry, in the dictionary's own order.
cf::Ref<CFStringRef> pairsText(CFDictionaryRef pairs);

// Stores an own copy of the text in the field (a mutable text changed later
// does not change the record); none is refused with -50.
OSStatus storeCopy(CFStringRef text, cf::Ref<CFStringRef>& field);

}  // namespace cdm::logtext
