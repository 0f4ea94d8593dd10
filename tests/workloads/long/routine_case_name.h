// The name of a full run's parameterised case: its routine's name without
// the "workload_" that every routine's name begins with, so that a failure
// and ctest name the routine.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace workload_tests {

struct RoutineCaseName {
  template <typename Run>
  std::string operator()(const ::testing::TestParamInfo<Run>& info) const {
    constexpr std::string_view kPrefix = "workload_";
    std::string_view routine = info.param.routine;
    if (routine.starts_with(kPrefix)) routine.remove_prefix(kPrefix.size());
    return std::string(routine);
  }
};

}  // namespace workload_tests
