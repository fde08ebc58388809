// TestNames.hpp - readable names for the cases of value-parameterised
// suites, so that a listing or a CI log names a case by what it holds
// rather than by its bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace cdmtest {

// The letters and digits of the text, every other run of bytes one "_",
// cut at a readable length; "Empty" for a text that leaves nothing.
std::string nameFromText(std::string_view text);

// The case's index, then the text's name: unique even where two cases'
// texts come out alike.
std::string indexedName(std::size_t index, std::string_view text);

// A generator naming each case by one text member that is unique in the
// suite (a label).
template <auto Member>
struct NameBy {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return nameFromText(info.param.*Member);
    }
};

// A generator naming each case by its index and one text member (the value
// under test, which may repeat in shape).
template <auto Member>
struct IndexedNameBy {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return indexedName(info.index, info.param.*Member);
    }
};

// The same for suites whose parameter is the text itself.
struct IndexedTextName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return indexedName(info.index, info.param);
    }
};

}  // namespace cdmtest
