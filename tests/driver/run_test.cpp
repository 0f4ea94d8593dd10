// The main routine on the headless host with stand-in routines: order and
// source lines of the calls, the statement readings, the key waits, the key
// drain, the stop road and the window set-up.
#include <array>
#include <atomic>
#include <chrono>
#include <set>
#include <string_view>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "driver/driver.h"
#include "driver_fixture.h"
#include "platform/host.h"
#include "platform/runtime_access.h"
#include "platform/op_counts.h"
#include "platform/runtime.h"
#include "../workloads/statement_readings.h"
#include "workloads/registry.h"

namespace driver_test {
namespace {

using namespace std::chrono_literals;

std::vector<int> g_called;
void (*g_call_action)(int number) = nullptr;

template <int N>
void stand_in() {
  g_called.push_back(N);
  if (g_call_action != nullptr) g_call_action(N);
}

using Calls = std::array<driver::SequenceCall, driver::kSequenceLength>;

// The workload sequence with each routine replaced by the stand-in of its
// call number.
template <std::size_t... I>
Calls stand_ins(std::index_sequence<I...>) {
  Calls calls;
  std::ranges::copy(driver::workload_sequence(), calls.begin());
  ((calls[I].routine = &stand_in<static_cast<int>(I) + 1>), ...);
  return calls;
}

Calls all_stand_ins() { return stand_ins(std::make_index_sequence<driver::kSequenceLength>()); }

class RunTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    g_called.clear();
    g_call_action = nullptr;
  }
  void TearDown() override {
    if (feeder_.joinable()) feeder_.join();
    g_call_action = nullptr;
    platform::clock_fix_for_test(-1);
  }

  // Runs the main routine with `calls` until it takes the stop road.
  int run(const Calls& calls) {
    const int code = display::run_headless([&] {
      frame_ = driver::open_driver_frame();
      driver::run_driver(frame_, calls);
    });
    finished_ = true;
    return code;
  }

  // From another thread: after `wait`, checks the program still runs, then
  // presses a key for the result wait and later one for the final prompt.
  void press_result_keys(std::chrono::milliseconds wait) {
    feeder_ = std::thread([this, wait] {
      std::this_thread::sleep_for(wait);
      still_running_after_wait_ = !finished_;
      platform::key_buffer_push('a', false);
      std::this_thread::sleep_for(400ms);  // the prompt first discards waiting keys
      while (!finished_) {
        platform::key_buffer_push('b', false);
        std::this_thread::sleep_for(150ms);
      }
    });
  }

  driver::DriverFrame frame_;
  std::thread feeder_;
  std::atomic<bool> finished_{false};
  std::atomic<bool> still_running_after_wait_{false};
};

TEST_F(RunTest, CallsFollowTheSequenceWithTheirSourceLines) {
  // An error raised inside each call is reported at the call statement.
  g_call_action = [](int) { raise_error(kErrorIllegalFunctionCall); };
  platform::key_buffer_push(0, true);  // an extended key ends the banner wait
  press_result_keys(300ms);
  EXPECT_EQ(run(all_stand_ins()), 0);

  std::vector<int> expected_order;
  for (int n = 1; n <= driver::kSequenceLength; ++n) expected_order.push_back(n);
  EXPECT_EQ(g_called, expected_order);

  static constexpr int kCallLines[driver::kSequenceLength] = {
      96,  105, 108, 112, 114, 116, 118, 120, 122, 125, 128, 146, 148, 149, 150, 151,
      152, 153, 154, 157, 158, 159, 161, 162, 163, 164, 165, 168, 169, 170, 171, 172,
      173, 174, 175, 176, 180, 181, 182, 183, 184, 185, 190, 194, 198, 202};
  ASSERT_EQ(host_.boxes().size(), static_cast<std::size_t>(driver::kSequenceLength));
  for (int i = 0; i < driver::kSequenceLength; ++i) {
    const driver::SequenceCall& call = driver::workload_sequence()[static_cast<std::size_t>(i)];
    EXPECT_EQ(call.number, i + 1);
    const display::RecordedBox& box = host_.boxes()[static_cast<std::size_t>(i)];
    EXPECT_EQ(box.caption, "Unhandled Error #5");
    EXPECT_EQ(box.text.rfind("Line: " + std::to_string(kCallLines[i]) + " (in main module)", 0), 0u)
        << box.text;
    EXPECT_EQ(driver::workload_sequence()[static_cast<std::size_t>(i)].line, kCallLines[i]);
  }
  EXPECT_EQ(host_.window_title(), "QUORVANTIX Bench test");
  EXPECT_EQ(host_.fullscreen_method(), 0);
}

TEST_F(RunTest, StatementsReadTheProtocolOnTheirSourceLines) {
  platform::key_buffer_push(' ', false);  // the banner wait polls once
  press_result_keys(200ms);
  readings::start(4000);
  EXPECT_EQ(run(all_stand_ins()), 0);
  readings::stop();

  std::vector<int32_t> expected;
  auto read = [&](int32_t line, int times = 1) { expected.insert(expected.end(), times, line); };
  auto read_each = [&](int32_t first, int32_t last) {
    for (int32_t line = first; line <= last; ++line) read(line);
  };
  auto progress_screen = [&](int32_t line) {
    read(line, 3);
    read_each(line + 1, line + 5);
  };
  read_each(57, 58);
  read(59, 4);
  read(60, 2);
  read(61);
  read_each(62, 65);
  read(66, 2);
  read_each(67, 70);
  read(71, 2);
  read_each(72, 74);
  read(75, 2);
  read_each(76, 80);
  read(81, 2);
  read_each(82, 83);  // the closing test on 84 reads nothing
  read_each(85, 88);
  progress_screen(89);
  read(94);  // the statement without work on line 94
  read(96);
  progress_screen(97);
  read_each(103, 105);
  read_each(106, 108);
  read(109);
  read(110, 2);
  read_each(111, 128);
  progress_screen(129);
  read_each(135, 136);
  progress_screen(138);
  read_each(144, 146);
  read(147, 4);
  read_each(148, 154);
  read_each(157, 159);
  read(160, 6);
  read_each(161, 165);
  read_each(168, 176);
  read_each(180, 185);
  read_each(187, 202);
  read(203, 7);
  for (int pass = 0; pass < 1000; ++pass) read_each(204, 205);
  read_each(207, 209);
  read(210, 2);
  const std::vector<int32_t>& seen = readings::in_order();
  ASSERT_GE(seen.size(), expected.size() + 2);
  EXPECT_EQ(expected, std::vector<int32_t>(seen.begin(), seen.begin() + expected.size()));
  // The result wait: loop start and poll until the key, then program_end
  // (the first of its readings, as many as were kept in order).
  const std::vector<int32_t> wait(seen.begin() + expected.size(), seen.end());
  for (std::size_t i = 0; i < wait.size(); ++i) {
    EXPECT_EQ(wait[i], i % 2 == 0 ? 211 : 212) << "reading " << i << " of the result wait";
  }
  EXPECT_GE(readings::at(211), 1u);
  EXPECT_EQ(readings::at(211), readings::at(212));
  EXPECT_EQ(readings::at(84), 0u);
  EXPECT_EQ(readings::at(213), 0u);
  EXPECT_EQ(readings::at(214), 0u);  // program_end does not return
}

// A tool makes the calls as the main routine does and watches each call
// (trace times it, the golden record counts its operations): its watch holds
// the routine and the reading of the call's own statement, and none of the
// driver's statements before the call.
TEST_F(RunTest, AToolWatchesEachCallWithItsReadingAndWithoutTheStepsBefore) {
  const Calls calls = all_stand_ins();
  std::vector<std::vector<int>> called;
  std::vector<std::vector<int32_t>> read;
  const auto watch = [&](const driver::SequenceCall&, auto make) {
    const std::size_t before = readings::in_order().size();
    g_called.clear();
    make();
    called.push_back(g_called);
    const std::vector<int32_t>& all = readings::in_order();
    read.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  };
  readings::start(1000000);
  EXPECT_EQ(-1, display::run_headless([&] {
    frame_ = driver::open_driver_frame();
    driver::make_calls(frame_, driver::SequenceCalls(calls), watch);
  }));
  readings::stop();
  ASSERT_EQ(read.size(), static_cast<std::size_t>(driver::kSequenceLength));
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(called[i], std::vector<int>{static_cast<int>(i) + 1});
    EXPECT_EQ(read[i], std::vector<int32_t>{driver::workload_sequence()[i].line})
        << "call " << i + 1;
  }
}

TEST_F(RunTest, KeysTypedDuringTheRunNeverEndTheResultWait) {
  // More keys than the buffer holds, typed in the middle and at the very end.
  g_call_action = [](int number) {
    if (number == 20 || number == 46) {
      for (int i = 0; i < 20; ++i) platform::key_buffer_push('x', false);
    }
  };
  platform::key_buffer_push(' ', false);
  press_result_keys(500ms);
  EXPECT_EQ(run(all_stand_ins()), 0);
  EXPECT_TRUE(still_running_after_wait_);
  EXPECT_EQ(g_called.size(), static_cast<std::size_t>(driver::kSequenceLength));
}

// The stand-ins make no runtime call: what is counted is the driver's own.
TEST_F(RunTest, DriverStepsMakeTheirCallsDrawNoRandomValueAndEndOnTheResultScreen) {
  platform::key_buffer_push(' ', false);
  press_result_keys(200ms);
  platform::op_counts_reset();
  EXPECT_EQ(run(all_stand_ins()), 0);
  EXPECT_TRUE(host_.boxes().empty());
  // The result screen is up: mode 1 with its cyan outline.
  EXPECT_EQ(platform::screen_info().mode, 1);
  EXPECT_EQ(platform::page_pixel(2, 2), 1);
  EXPECT_EQ(platform::palette_rgb(1), 0x00AAAAu);
  using platform::Op;
  struct Total {
    Op op;
    uint64_t calls;
  };
  // Mode selections: 59, 89, 97, 129, 138, two on 147, three on 160 and 203.
  // Boxes and lines: three frames, ten clears before call 11, line 145, eight
  // lower-view fills, the two result boxes. Views: 104, 123, 127, 136, 144 and
  // four lower views. Colours: six in the banner, four progress screens, 203.
  for (const Total total : {Total{Op::screen_mode_set, 13}, Total{Op::draw_line, 24},
                            Total{Op::view_set, 9}, Total{Op::color_set, 11},
                            Total{Op::timer_seconds, 2}, Total{Op::random_single, 0},
                            Total{Op::window_title_set, 1}, Total{Op::fullscreen_set, 1},
                            Total{Op::chain_resume, 1}}) {
    EXPECT_EQ(platform::op_count(total.op), total.calls) << platform::op_name(total.op);
  }
  EXPECT_GE(platform::op_count(Op::key_poll), 1002u);  // two waits and the drain
}

TEST_F(RunTest, StopDuringTheRunEndsWithoutResult) {
  g_call_action = [](int number) {
    if (number == 17) platform::request_stop();
  };
  platform::key_buffer_push(' ', false);
  EXPECT_EQ(run(all_stand_ins()), 0);
  EXPECT_EQ(g_called.size(), 17u);
  EXPECT_EQ(platform::screen_info().mode, 0);  // the result screen never came
}

TEST_F(RunTest, RunAcrossMidnightShowsTheElapsedTimeNotANegativeFigure) {
  constexpr int64_t kBeforeMidnight = 86'399'000;  // 23:59:59
  constexpr int64_t kAfterMidnight = 2'000;        // 00:00:02
  platform::clock_fix_for_test(kBeforeMidnight);
  g_call_action = [](int number) {
    if (number == 30) platform::clock_fix_for_test(kAfterMidnight);
  };
  platform::key_buffer_push(' ', false);
  press_result_keys(300ms);
  ASSERT_EQ(run(all_stand_ins()), 0);

  const double start = platform::timer_seconds_at(kBeforeMidnight);
  const double end = platform::timer_seconds_at(kAfterMidnight);
  EXPECT_EQ(*frame_.vars.start_time, start);
  EXPECT_EQ(*frame_.vars.end_time, end);
  const double elapsed = end - start + 86400.0;
  EXPECT_GT(elapsed, 2.9);
  EXPECT_LT(elapsed, 3.1);

  const std::vector<int32_t> shown = text_row_pixels(15);
  RuntimeString* figure = string_from_double(elapsed);
  const std::string text = "Result: " + std::string(figure->data, static_cast<std::size_t>(figure->len)) + " ";
  ASSERT_EQ(text[8], ' ');  // the sign position of a positive figure
  std::vector<int32_t> expected = reference_row(15, 10, text);
  for (int y = 0; y < 8; ++y) {  // the result outline crosses the row
    expected[static_cast<std::size_t>(y * 320 + 2)] = 1;
    expected[static_cast<std::size_t>(y * 320 + 318)] = 1;
  }
  EXPECT_EQ(shown, expected);
}

// The calls are numbered in order and call each routine once at most; which
// routine each call makes is kept in the golden table (tests/golden).
TEST(SequenceTableTest, NumbersTheCallsInOrderAndCallsEachRoutineOnce) {
  std::set<workloads::Routine> routines;
  int number = 1;
  for (const driver::SequenceCall& call : driver::workload_sequence()) {
    EXPECT_EQ(call.number, number++);
    EXPECT_TRUE(routines.insert(call.routine).second) << workloads::routine_name(call.routine);
  }
}

}  // namespace
}  // namespace driver_test
