#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// Names for the cases of parameterised tests, so that a case reads as what it checks, in the
// test list and in ctest alike, and not as the bytes of its parameters.

// A description made into a name gtest accepts: each word starts with a capital letter and
// the words are joined; a minus sign before a digit becomes "Minus", an apostrophe goes
// without ending the word, and anything else that is not a letter or a digit goes. "a letter is its
// upper-case code" becomes "ALetterIsItsUpperCaseCode", "x -5 y 100" becomes "XMinus5Y100".
std::string caseName(std::string_view description);

// The name generator for cases that carry their description in the member `Field`:
// INSTANTIATE_TEST_SUITE_P(Table, Suite, testing::Values(...), NamedBy<&Case::what>()).
template <auto Field>
struct NamedBy {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.*Field);
    }
};
