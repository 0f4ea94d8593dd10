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

// A fresh page of the mode (a real mode change).
inline void fresh_page(int mode) {
  screen_mode_set(mode == 12 ? 9 : 12);
  screen_mode_set(mode);
}

// The first of a fixed run of scattered seeds for which `differs` holds.
// (Neighbouring seeds start sequences that stay alike: the difference at
// every later draw is the same for every pair of neighbours.)
template <typename Differs>
uint32_t seed_where(Differs differs) {
  std::mt19937 scatter(1);
  for (int tries = 0; tries < 100000; ++tries) {
    const uint32_t seed = static_cast<uint32_t>(scatter()) & 0xFFFFFFu;
    if (differs(seed)) return seed;
  }
  ADD_FAILURE() << "no seed found";
  return 0;
}

// The seed `n` draws before `seed`.
inline uint32_t seed_before(uint32_t seed, uint64_t n) {
  // The multiplier's inverse modulo 2^32 (so also modulo 2^24), by Newton's
  // iteration.
  uint32_t inverse = 16598013u;
  for (int i = 0; i < 5; ++i) inverse *= 2u - 16598013u * inverse;
  for (uint64_t i = 0; i < n; ++i) seed = ((seed - 12820163u) * inverse) & 0xFFFFFFu;
  return seed;
}

// The first seed of the whole cycle of the sequence, from `from` on, for
// which `differs` holds; `found` false when none does.
template <typename Differs>
uint32_t seed_in_cycle_where(uint32_t from, Differs differs, bool& found) {
  uint32_t seed = from;
  for (uint32_t n = 0; n < 16777216u; ++n) {
    if (differs(seed)) {
      found = true;
      return seed;
    }
    seed = SequenceModel::next_seed(seed);
  }
  found = false;
  return 0;
}

}  // namespace workload_tests
