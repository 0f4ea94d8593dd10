// Shared support for the workload tests: a headless runtime per test, the
// driver's screen steps before a call, the runs of a routine with its
// statement readings recorded (or whole without them), readers of the text
// on text and graphics pages, and the visible page's CRC. How a routine's
// test is written: routine_model.h.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/headless.h"
#include "driver/driver.h"
#include "platform/host.h"
#include "platform/runtime_access.h"
#include "platform/op_counts.h"
#include "platform/runtime.h"
#include "routine_model.h"
#include "statement_readings.h"
#include "tools/trace/crc32.h"
#include "tools/trace/entry_states.h"
#include "workloads/registry.h"

namespace workload_tests {

// The headless host, which can also act at the program's next real mode
// change, once the change has made its new page.
class TestHost : public display::HeadlessHost {
 public:
  // `action` runs once, at the next real mode change; nullptr drops it.
  void at_next_mode_change(std::function<void()> action) { at_mode_change_ = std::move(action); }

  void release_display() override {
    if (!at_mode_change_) return;
    const std::function<void()> action = std::move(at_mode_change_);
    at_mode_change_ = nullptr;
    action();
  }

 private:
  std::function<void()> at_mode_change_;
};

// A fresh headless runtime for each test, with the counters at zero.
class WorkloadTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh_runtime(); }

  // Starts the runtime afresh, with the counters at zero: for each case of a
  // test that must not find what the case before it left.
  void fresh_runtime() {
    display::start_headless(host_);
    platform::op_counts_reset();
  }

  // Performs the driver's statements before call `number` of the sequence,
  // without the routine.
  void driver_steps_before(int number) {
    driver::DriverFrame frame = driver::open_driver_frame();
    const driver::SequenceCall& call = driver::workload_sequence()[number - 1];
    ASSERT_EQ(-1, display::run_headless([&] { call.steps_before(frame); }));
  }

  // Makes the state the routine finds where the sequence calls it (or, for
  // a routine outside the sequence, the one it expects).
  void enter(std::string_view name) {
    driver::DriverFrame frame = driver::open_driver_frame();
    ASSERT_EQ(-1, display::run_headless([&] {
      ASSERT_TRUE(entry_states::prepare(name, frame)) << name;
    }));
  }

  void TearDown() override { readings::stop(); }

  // Runs the routine of that name with the counters reset first and its
  // statement readings recorded (the first ReadingPlan::kInOrder of them in
  // order); fails the test when the routine does not return normally.
  void run_routine(std::string_view name) {
    run_whole(name, [] { readings::start(ReadingPlan::kInOrder); });
  }

  // Runs the routine of that name whole with the counters reset first and
  // its readings not recorded, each a relaxed load and a compare as in the
  // product: for a whole run in the default suite, which a recording would
  // make several times longer. Fails the test when the routine does not
  // return normally.
  void run_unrecorded(std::string_view name) {
    run_whole(name, [] {});
  }

  // Runs the routine of that name for its first `prefix` statement readings
  // only, recorded as run_routine records them (or with the first
  // `in_order` of them kept in order); fails the test when the routine ends
  // before them.
  void run_prefix(std::string_view name, uint64_t prefix,
                  std::size_t in_order = ReadingPlan::kInOrder) {
    run_to_prefix_end(name, prefix, [&] {
      platform::op_counts_reset();
      readings::start(in_order, prefix);
    });
  }

  // Runs the routine of that name for exactly the readings of `plan`,
  // recorded with as many kept in order as the plan keeps.
  void run_prefix(std::string_view name, const ReadingPlan& plan) {
    run_prefix(name, plan.total(), kept_in_order(plan));
  }

  // Runs the routine of that name for exactly the readings of `plan` from
  // its first real mode change on, for a part of a routine that only a run
  // through all before it reaches: until the change the routine runs
  // unrecorded, its readings unwatched. At the change, once it has made its
  // page, the counters start at zero (the change has counted itself
  // already), `at_change` runs (a case sets the sequence there) and the
  // recording begins, with the change's own statement reading.
  void run_prefix_from_mode_change(std::string_view name, const ReadingPlan& plan,
                                   const std::function<void()>& at_change) {
    host_.at_next_mode_change([&] {
      platform::op_counts_reset();
      at_change();
      readings::start(kept_in_order(plan), plan.total());
    });
    run_to_prefix_end(name, plan.total(), [] {});
    host_.at_next_mode_change(nullptr);
  }

  static uint64_t count(platform::Op op) { return platform::op_count(op); }

  TestHost host_;

 private:
  static std::size_t kept_in_order(const ReadingPlan& plan) {
    return static_cast<std::size_t>(std::min<uint64_t>(plan.keeps_in_order(), plan.total()));
  }

  // Runs the routine of that name whole, with the counters reset and then
  // `start` run (which may begin a recording); fails the test when the
  // routine does not return normally.
  void run_whole(std::string_view name, const std::function<void()>& start) {
    const workloads::Routine routine = workloads::find_routine(name);
    ASSERT_NE(nullptr, routine) << name;
    platform::op_counts_reset();
    start();
    const int stop_code = display::run_headless(routine);
    readings::stop();
    ASSERT_EQ(-1, stop_code) << name << " took the stop road";
  }

  // Runs the routine of that name until the recording that `start` begins
  // (at once, or by arming the host) ends it at its `prefix`-th reading.
  void run_to_prefix_end(std::string_view name, uint64_t prefix,
                         const std::function<void()>& start) {
    const workloads::Routine routine = workloads::find_routine(name);
    ASSERT_NE(nullptr, routine) << name;
    start();
    bool ended_at_prefix = false;
    const int stop_code = display::run_headless([&] {
      try {
        routine();
      } catch (const readings::PrefixEnd&) {
        ended_at_prefix = true;
      }
    });
    readings::stop();
    ASSERT_EQ(-1, stop_code) << name << " took the stop road";
    ASSERT_TRUE(ended_at_prefix) << name << " ended before " << prefix << " readings";
  }
};

// The characters of a text-page row from `column` on, `length` of them.
inline std::string text_page_row(int row, int column, int length) {
  const uint8_t* page = platform::low_memory() + 0xB8000;
  std::string out;
  for (int c = column; c < column + length; ++c) {
    out.push_back(static_cast<char>(page[((row - 1) * 80 + (c - 1)) * 2]));
  }
  return out;
}

// The attribute byte of a text-page cell.
inline uint8_t text_page_attribute(int row, int column) {
  return platform::low_memory()[0xB8000 + ((row - 1) * 80 + (column - 1)) * 2 + 1];
}

// The CRC-32 of the visible page, as the trace tool prints it.
inline uint32_t page_crc() { return trace::crc32(platform::visible_page_bytes()); }

// Reads text on a graphics page: the page is captured once, then each
// expected text is printed on a fresh page of the same mode and its cells
// compared pixel for pixel with the captured ones. Changes the page.
class GraphicsText {
 public:
  GraphicsText()
      : info_(platform::screen_info()), pixels_(platform::visible_page_bytes()) {}

  // True when the captured cells of `row` from `column` show `text` in the
  // fresh page's colours (foreground of a fresh page, background 0).
  ::testing::AssertionResult shows(int row, int column, std::string_view text) const {
    screen_mode_set(info_.mode == 2 ? 1 : 2);
    screen_mode_set(info_.mode);
    cursor_locate(row, column);
    print_string(string_from_text_len(text.data(), static_cast<int32_t>(text.size())), false);
    const std::vector<uint8_t> fresh = platform::visible_page_bytes();
    const int cell_w = info_.width / info_.text_columns;
    const int cell_h = info_.height / info_.text_rows;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
      const int x0 = (column - 1 + i) * cell_w;
      for (int y = (row - 1) * cell_h; y < row * cell_h; ++y) {
        for (int x = x0; x < x0 + cell_w; ++x) {
          const size_t at = static_cast<size_t>(y) * info_.width + x;
          if (fresh[at] != pixels_[at]) {
            return ::testing::AssertionFailure()
                   << "row " << row << " column " << column + i << " does not show '"
                   << text[i] << "' of \"" << text << "\"";
          }
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

 private:
  platform::ScreenInfo info_;
  std::vector<uint8_t> pixels_;
};

}  // namespace workload_tests
