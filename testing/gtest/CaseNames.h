#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testkit {

// The text as a test name: ASCII letters and digits kept, every other byte
// an underscore, "_" for nothing at all. GoogleTest refuses other names.
std::string caseName(std::string_view text);

// Names each case of a parameterised suite after one of its parameter's
// text members:
//   INSTANTIATE_TEST_SUITE_P(Rows, Suite, Values(...), testkit::NamedBy<&Row::label>());
template <auto Member>
struct NamedBy {
    template <class Parameter>
    std::string operator()(const testing::TestParamInfo<Parameter>& info) const {
        return caseName(info.param.*Member);
    }
};

}  // namespace testkit
