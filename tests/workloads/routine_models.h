// What the models of whole routines share: where their statement readings
// go, their comparison with the recorded ones, fresh pages to replay a
// model's drawing on, and the search for a seed at which a limit decides.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "statement_readings.h"
#include "workload_support.h"

namespace workload_tests {

// Where a model's statement readings go: in order, and counted by line.
struct ReadingSink {
  static constexpr std::size_t kLines = 2048;
  std::vector<int32_t>* in_order = nullptr;
  std::vector<uint64_t>* per_line = nullptr;  // indexed by line, kLines of them
  void read(int32_t line) const {
    if (in_order != nullptr) in_order->push_back(line);
    if (per_line != nullptr) ++(*per_line)[static_cast<std::size_t>(line)];
  }
};

// The recorded readings of lines first to last are the model's.
inline ::testing::AssertionResult readings_match(const std::vector<uint64_t>& per_line, int32_t first,
                                                 int32_t last) {
  std::string wrong;
  for (int32_t line = first; line <= last; ++line) {
    const uint64_t want = per_line[static_cast<std::size_t>(line)];
    if (readings::at(line) != want) {
      wrong += " line " + std::to_string(line) + ": " + std::to_string(readings::at(line)) + ", not " +
               std::to_string(want) + ";";
    }
  }
  if (wrong.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "statement readings differ:" << wrong;
}

}  // namespace workload_tests
