// CFTestText.hpp - the platform's strings and lists as the suites write and
// compare them: a string from UTF-8 text, and the UTF-8 texts of a list.
#pragma once

#include <CoreFoundation/CFRef.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace cdmtest {

// A new string of the UTF-8 text.
cf::Ref<CFStringRef> str(std::string_view utf8);

// The UTF-8 of each item of the list, in order; an item that is no string
// gives "<none>", so an expectation can tell it from an empty string. No
// list gives no texts.
std::vector<std::string> strings(CFArrayRef list);

// The same, but no list gives {"<none>"}: for expectations that must tell
// an absent list from an empty one.
std::vector<std::string> texts(CFArrayRef list);

// Any property-list object as one line of text, so that a table of cases can
// name a value of any kind: a string as it is, "i:7" for an integer number,
// "d:600" for a floating one, "true" and "false", "[a,b]" for an array,
// "{key:value,...}" for a dictionary in its own order, "data:<bytes>" for
// data, "NULL" for none.
std::string describe(CFTypeRef value);

}  // namespace cdmtest
