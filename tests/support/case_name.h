#pragma once

#include <gtest/gtest.h>

#include <string>

namespace pruneway::testing {

// Names each case of a table after its `name` field.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
    return test.param.name;
  }
};

}  // namespace pruneway::testing
