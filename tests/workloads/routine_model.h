// What a model of a routine, built from its statement list apart from the
// routine, keeps: the statement readings it must make (readings one by one
// and blocks repeated a number of times, kept as counts per source line and
// as the first readings in order, and compared with what the recording saw)
// and the random sequence with the draws it makes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "statement_readings.h"
#include "workload_support.h"

namespace workload_tests::routine_model {

class ReadingPlan {
 public:
  // Keeps the first `keep_in_order` readings in order (the recording keeps
  // as many).
  explicit ReadingPlan(std::size_t keep_in_order = 4000) : keep_(keep_in_order) {}

  // One reading on `line`.
  void add(int32_t line) {
    ++counts_[static_cast<std::size_t>(line)];
    ++total_;
    if (order_.size() < keep_) order_.push_back(line);
  }
  void add(std::initializer_list<int32_t> lines) {
    for (const int32_t line : lines) add(line);
  }

  // The readings `body` plans, `times` times over (a loop whose passes read
  // the same lines).
  template <typename Body>
  void repeat(uint64_t times, Body&& body) {
    ReadingPlan once(keep_);
    body(once);
    for (std::size_t line = 0; line < kLines; ++line) counts_[line] += once.counts_[line] * times;
    total_ += once.total_ * times;
    for (uint64_t t = 0; t < times && order_.size() < keep_; ++t) {
      const std::size_t room = keep_ - order_.size();
      order_.insert(order_.end(), once.order_.begin(),
                    once.order_.begin() + static_cast<std::ptrdiff_t>(std::min(room, once.order_.size())));
    }
  }

  uint64_t total() const { return total_; }
  uint64_t at(int32_t line) const { return counts_[static_cast<std::size_t>(line)]; }
  const std::vector<int32_t>& order() const { return order_; }

  // The recording made exactly these readings on every line from
  // `first_line` to `last_line`, and its first readings are these in order.
  ::testing::AssertionResult recorded(int32_t first_line, int32_t last_line) const {
    std::string wrong;
    for (int32_t line = first_line; line <= last_line; ++line) {
      if (readings::at(line) != at(line)) {
        wrong += " line " + std::to_string(line) + ": " + std::to_string(readings::at(line)) +
                 " readings, not " + std::to_string(at(line)) + ";";
      }
    }
    const std::vector<int32_t>& seen = readings::in_order();
    const std::size_t n = std::min(seen.size(), order_.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (seen[i] != order_[i]) {
        wrong += " reading " + std::to_string(i + 1) + " on line " + std::to_string(seen[i]) +
                 ", not " + std::to_string(order_[i]) + ";";
        break;
      }
    }
    if (wrong.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "statement readings differ:" << wrong;
  }

 private:
  static constexpr std::size_t kLines = 4096;
  std::size_t keep_;
  std::array<uint64_t, kLines> counts_{};
  uint64_t total_ = 0;
  std::vector<int32_t> order_;
};

// The base of the routines' models: the readings they plan and the draws
// they make from the random sequence.
class RoutineModel {
 public:
  explicit RoutineModel(uint32_t seed) : sequence_{seed} {}

  float draw(float scale) {
    ++draws;
    return sequence_.draw(scale);
  }
  // `n` draws whose values nothing reads (the fillers).
  void skip(uint64_t n) {
    sequence_.seed = SequenceModel::advance(sequence_.seed, n);
    draws += n;
  }
  uint32_t seed() const { return sequence_.seed; }

  ReadingPlan plan;
  uint64_t draws = 0;

 private:
  SequenceModel sequence_;
};

// The routine just run made the readings of the model on the lines from
// `first_line` to `last_line` and its draws, left the sequence where the
// model leaves it and showed no error box.
inline ::testing::AssertionResult ran_as_modelled(const RoutineModel& model, int32_t first_line,
                                                  int32_t last_line,
                                                  const display::HeadlessHost& host) {
  ::testing::AssertionResult readings_ok = model.plan.recorded(first_line, last_line);
  if (!readings_ok) return readings_ok;
  const uint64_t draws = platform::op_count(platform::Op::random_single);
  const uint64_t floors = platform::op_count(platform::Op::floor_single);
  if (draws != model.draws || floors != model.draws) {
    return ::testing::AssertionFailure() << draws << " draws and " << floors
                                         << " floors, not " << model.draws;
  }
  if (platform::random_seed_get() != model.seed()) {
    return ::testing::AssertionFailure() << "the seed is " << platform::random_seed_get()
                                         << ", not " << model.seed();
  }
  if (!host.boxes().empty()) return ::testing::AssertionFailure() << "an error box was shown";
  return ::testing::AssertionSuccess();
}

}  // namespace workload_tests::routine_model
