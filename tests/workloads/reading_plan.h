// The statement readings a routine must make, built from its statement list
// apart from the routine: readings one by one and blocks repeated a number of
// times, kept as counts per source line and as the first readings in order,
// and compared with what the recording saw.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "statement_readings.h"

namespace workload_tests::reading_plan {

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

}  // namespace workload_tests::reading_plan
