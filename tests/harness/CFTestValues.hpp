// CFTestValues.hpp - property-list values as the suites write them inline
// (dictionaries and arrays from lists of values) and read them from the
// fixtures, and a value's text for expectations.
#pragma once

#include <CoreFoundation/CFRef.hpp>

#include <initializer_list>
#include <string>
#include <utility>

namespace cdmtest {

using Value = cf::Ref<CFTypeRef>;

// A string, an integer number, a double number.
Value text(const char* utf8);
Value integer(long long value);
Value real(double value);

// A new dictionary of the pairs in order, and a new array of the values.
cf::Ref<CFDictionaryRef> dict(std::initializer_list<std::pair<const char*, Value>> pairs);
cf::Ref<CFArrayRef> array(std::initializer_list<Value> values);

// The property list of a file under tests/fixtures/; none when it cannot
// be read.
Value fixture(const std::string& relative);

// A string's UTF-8, a number's value (as %g would print it, integers
// whole), "true"/"false" for a boolean; "<none>" for no value and "<kind>"
// for another kind.
std::string show(CFTypeRef value);

}  // namespace cdmtest
