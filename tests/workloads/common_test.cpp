// The shared idioms of the routines: counted loops, the procedure frame,
// arrays, conditions, draws, whole-number arguments, the fillers, outlines
// and the print statements.
#include <cmath>
#include <string>
#include <vector>

#include "workload_support.h"
#include "workloads/common.h"
#include "platform/runtime_access.h"

namespace workload_tests {
namespace {

using platform::Op;
using namespace workloads;

// A counted loop run on a fresh frame: the counters its passes saw (at most
// `most` passes), the counter after it and the head's readings.
struct LoopRun {
  std::vector<float> seen;
  float after = 0;
  uint64_t head_readings = 0;
};

LoopRun run_counted_loop(double first, double limit, double step, int most = 200) {
  LoopRun run;
  EXPECT_EQ(-1, display::run_headless([&] {
    ProcedureFrame frame;
    const Single counter = frame.single();
    // open() comes after every slot is taken and before any is used; the error test below shows it
    // returns false while an error is pending.
    ASSERT_TRUE(frame.open());
    readings::start();
    try {
      counted_loop(counter, first, limit, step, 7, [&] {
        run.seen.push_back(counter);
        // Throwing an int is the only way out of counted_loop here; a counter stuck above 2^24
        // would otherwise loop forever.
        if (static_cast<int>(run.seen.size()) == most) throw most;
      });
    } catch (int) {
    }
    readings::stop();
    run.after = counter;
    run.head_readings = readings::at(7);
  }));
  return run;
}

TEST_F(WorkloadTest, CountedLoopStoresTheCounterBeforeEachTestAndStopsPastTheLimit) {
  struct Case {
    double first, limit, step;
    std::vector<float> seen;
    float after;
  };
  // Worked case {1, 200, 64}: the counters are 1, 65, 129 and 193; 257 is stored, fails the test
  // against 200 and is left in the counter. In {5, 4, 1} the 5 is stored and fails at once.
  const std::vector<Case> cases = {
      {1, 3, 1, {1, 2, 3}, 4},
      {1, 200, 64, {1, 65, 129, 193}, 257},  // the limit need not be reached
      {5, 4, 1, {}, 5},                      // no pass; the first value is stored
      {0, 0, 1, {0}, 1},
      {4, 0, -1, {4, 3, 2, 1, 0}, -1},       // a negative step counts down
      {15, 10, -1, {15, 14, 13, 12, 11, 10}, 9},
      {0, 4, -1, {}, 0},                     // ... and ends below its limit
  };
  for (const Case& c : cases) {
    const LoopRun run = run_counted_loop(c.first, c.limit, c.step);
    EXPECT_EQ(c.seen, run.seen) << c.first << " to " << c.limit << " step " << c.step;
    EXPECT_EQ(c.after, run.after);
    // The head reads before every pass; nothing reads at the end.
    EXPECT_EQ(c.seen.size(), run.head_readings);
  }
}

// The loop's running value as its rule defines it: the counter plus the
// step formed in extended precision, held as a double. The loop forms it in
// double where that is exact; both must give the same counters.
std::vector<float> counters_by_the_rule(double first, double limit, double step, int most) {
  // The running value is kept in a double, apart from the float counter the body sees.
  std::vector<float> seen;
  double running = first;
  for (int pass = 0; pass < most; ++pass) {
    const float counter = static_cast<float>(running);
    // The test is made on the double running value, not on the rounded counter; a negative step
    // stops below the limit, any other step above it.
    if (step < 0 ? running < limit : running > limit) break;
    seen.push_back(counter);
    // The next value starts from the float counter, so precision lost in storing carries on. For
    // example, 16777216 + 1 gives 16777217, which stores as 16777216, while the test on 16777217
    // still passes; the counter stalls until the 200-pass cap.
    running = static_cast<double>(static_cast<long double>(counter) + step);
  }
  return seen;
}

TEST_F(WorkloadTest, CountedLoopFollowsTheExtendedRuleForEveryKindOfCounter) {
  struct Case {
    double first, limit, step;
  };
  const Case cases[] = {
      {1, 1000, 1},          {0, 65535, 64},       {15, 10, -1},
      {0.5, 20, 1},          {0, 3, 0.1},          {1, 2, 1e-7},
      {16777200, 16777230, 1},                     // counters above 2^24 stop growing
      {2147483000.0, 2147484000.0, 100},           // near and past 2^31
      {-3e9, -2.9e9, 3e7},   {1e-30, 5, 1},        {-0.0, 2, 1},
      {5, -5, -2.5},
  };
  for (const Case& c : cases) {
    const LoopRun run = run_counted_loop(c.first, c.limit, c.step);
    // Both sides use the same 200-pass cap, so a stalled counter gives equal vectors rather than a
    // hang.
    const std::vector<float> expected = counters_by_the_rule(c.first, c.limit, c.step, 200);
    ASSERT_EQ(expected.size(), run.seen.size()) << c.first << " to " << c.limit << " step " << c.step;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // ASSERT_EQ treats -0 and +0 as equal, so the sign is compared apart; the {-0.0, 2, 1} case
      // needs its first counter to be -0.
      ASSERT_EQ(std::signbit(expected[i]), std::signbit(run.seen[i]));
      ASSERT_EQ(expected[i], run.seen[i]) << c.first << " to " << c.limit << " step " << c.step
                                          << ", pass " << i + 1;
    }
  }
}

// A body that changes its counter: the next running value is taken from
// what the counter holds.
TEST_F(WorkloadTest, CountedLoopTakesTheNextValueFromTheCounterTheBodyChanged) {
  ASSERT_EQ(-1, display::run_headless([&] {
    ProcedureFrame frame;
    const Single counter = frame.single();
    ASSERT_TRUE(frame.open());
    std::vector<float> seen;
    counted_loop(counter, 1, 10, 1, 7, [&] {
      seen.push_back(counter);
      // Worked trace: the counter is set to 6.5 during the pass that saw 2. The next value is 6.5
      // + 1 = 7.5, then 8.5 and 9.5; 10.5 exceeds 10, so the loop ends.
      if (counter == 2.0f) counter = 6.5f;
    });
    EXPECT_EQ((std::vector<float>{1, 2, 7.5f, 8.5f, 9.5f}), seen);
  }));
}

TEST_F(WorkloadTest, ProcedureFrameReleasesEverythingItTookAndRestoresThePositions) {
  const uint32_t pool_before = pool_position();
  const uint32_t low_before = lowmem_stack_position();
  bool ran = false;
  ASSERT_EQ(-1, display::run_headless([&] {
    ProcedureFrame frame;
    const Single a = frame.single();
    const SingleArray values = frame.singles_array();
    RuntimeString* text = frame.text();
    uint32_t offset = 0;
    const Single low = frame.low_memory_single(offset);
    EXPECT_EQ(0.0f, static_cast<float>(a));
    // low_memory_single takes 4 bytes below the low-memory stack position and reports their
    // offset, which the frame gives back on exit.
    EXPECT_EQ(low_before - 4, offset);
    EXPECT_EQ(0.0f, static_cast<float>(low));
    ASSERT_TRUE(frame.open());
    ran = true;
    values.dimension(1, 100);
    values(100.0f) = 3.5f;
    EXPECT_EQ(3.5f, static_cast<float>(values(100.0f)));
    string_assign(text, string_from_text("kept"));
    low = 2.0f;
    float stored = 0;
    // The low-memory single is read back through its raw offset, showing that the assignment went
    // to that memory.
    std::memcpy(&stored, lowmem_variable_at(offset), sizeof stored);
    EXPECT_EQ(2.0f, stored);
  }));
  EXPECT_TRUE(ran);
  // After the frame unwinds, the pool and the low-memory stack are exactly where they were, even
  // though an array was dimensioned and a string assigned.
  EXPECT_EQ(pool_before, pool_position());
  EXPECT_EQ(low_before, lowmem_stack_position());
  EXPECT_EQ(count(Op::mem_lock_open), count(Op::mem_lock_release));
  // One lock is for the frame's scope and one for the dimensioned array; the string slot takes
  // none but is freed once.
  EXPECT_EQ(2u, count(Op::mem_lock_open));  // the scope and the array
  EXPECT_EQ(count(Op::block_alloc), count(Op::block_free));
  EXPECT_EQ(1u, count(Op::string_free));
}

TEST_F(WorkloadTest, ProcedureFrameSkipsTheBodyWhileAnErrorIsPending) {
  // The error is raised before the frame exists, so open() must report it and the body must not
  // run.
  raise_error(kErrorIllegalFunctionCall);
  const uint32_t pool_before = pool_position();
  bool ran = false;
  ASSERT_EQ(-1, display::run_headless([&] {
    ProcedureFrame frame;
    frame.single();
    if (!frame.open()) return;
    ran = true;
  }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(pool_before, pool_position());
  // Even with the body skipped, every lock the frame opened is released.
  EXPECT_EQ(count(Op::mem_lock_open), count(Op::mem_lock_release));
}

TEST_F(WorkloadTest, ArrayReferenceRoundsAndChecksEveryIndex) {
  ASSERT_EQ(-1, display::run_headless([&] {
    ProcedureFrame frame;
    const SingleArray values = frame.singles_array();
    const SingleArray never_created = frame.singles_array();
    ASSERT_TRUE(frame.open());
    values.dimension(1, 100);
    values(2.0f) = 7.0f;
    // Indices round to the nearest whole number with ties to even: 2.5 and 1.5 both become 2, so
    // both reads find the 7 stored there.
    EXPECT_EQ(7.0f, static_cast<float>(values(2.5f)));  // ties to even
    EXPECT_EQ(7.0f, static_cast<float>(values(1.5f)));
    // One index check for each of the three references above.
    EXPECT_EQ(3u, count(Op::check_index));
    EXPECT_FALSE(error_pending());
    values(101.0f) = 1.0f;  // past the upper bound
    EXPECT_EQ(kErrorSubscriptOutOfRange, pending_error_number);
    pending_error_number = 0;
    values(0.0f) = 1.0f;  // below the lower bound
    EXPECT_EQ(kErrorSubscriptOutOfRange, pending_error_number);
    pending_error_number = 0;
    // An array that was never dimensioned raises Subscript out of range like any bad index.
    never_created(1.0f) = 1.0f;  // an error, never a crash
    EXPECT_EQ(kErrorSubscriptOutOfRange, pending_error_number);
    pending_error_number = 0;
    // Each of these values is far outside 1 to 100; -2^63 converts exactly, yet it must still
    // raise an error.
    for (const float far : {-1e30f, 1e30f, -0x1p63f}) {  // -2^63 converts exactly
      values(far) = 1.0f;
      EXPECT_TRUE(error_pending()) << far;
      pending_error_number = 0;
    }
  }));
}

TEST_F(WorkloadTest, ConditionsCountAsTrueWhileAnErrorIsPending) {
  EXPECT_FALSE(holds(false));
  EXPECT_TRUE(holds(true));
  raise_error(kErrorOverflow);
  // Once an error is pending, even a false condition counts as true.
  EXPECT_TRUE(holds(false));
}

TEST_F(WorkloadTest, FormattedPrintTakesPlaceWhileAnErrorIsPendingAndKeepsTheError) {
  screen_mode_set(0);
  cursor_locate(3, 5);
  raise_error(kErrorSubscriptOutOfRange);
  // The error is already pending, yet the formatted item still prints: "###.##" gives 1.5 as "
  // 1.50", six characters.
  print_using("###.##", 1.5f, temp_string_mark());
  EXPECT_EQ(kErrorSubscriptOutOfRange, pending_error_number);
  pending_error_number = 0;
  EXPECT_EQ("  1.50", text_page_row(3, 5, 6));
}

TEST_F(WorkloadTest, PrintStatementFitsEachItemAndEndsTheLine) {
  screen_mode_set(0);
  cursor_locate(4, 10);
  const TempMark mark = temp_string_mark();
  Print(mark).text("Progress: ").number(65534.0f).line();
  // The number prints with a leading sign space and a trailing space, so 17 characters from column
  // 10 hold the whole item pair.
  EXPECT_EQ("Progress:  65534 ", text_page_row(4, 10, 17));
  const platform::ScreenInfo info = platform::screen_info();
  // line() leaves the cursor at column 1 of the next row.
  EXPECT_EQ(5, info.cursor_row);
  EXPECT_EQ(1, info.cursor_column);
  EXPECT_EQ(2u, count(Op::print_fit));
  EXPECT_EQ(3u, count(Op::print_string));
}

TEST_F(WorkloadTest, RandomFillerCostsOneDrawAndAddsTheTwoConstants) {
  ASSERT_EQ(-1, display::run_headless([&] {
    ProcedureFrame frame;
    const Single scratch = frame.single();
    ASSERT_TRUE(frame.open());
    random_filler(scratch);
    // The first value x 1000 is 705.547...: its integer part is 705.
    EXPECT_EQ(static_cast<float>(705.0L + 3.1415926 + 2.71828182845905),
              static_cast<float>(scratch));
  }));
  EXPECT_EQ(1u, count(Op::random_single));
}

// A scaled draw forms its product in double: for every value of the
// sequence and every scale the routines use, the single it gives is the one
// the product formed in extended precision gives.
TEST(WorkloadDraws, ScaledProductInDoubleIsTheExtendedProductForEveryValue) {
  for (const int scale : {10, 100, 300, 500, 700, 1000}) {
    // Every seed gives seed / 2^24, so all 2^24 values of that grid in [0, 1) are checked for each
    // scale.
    for (uint32_t seed = 0; seed < (1u << 24); ++seed) {
      const float value = static_cast<float>(seed) / 16777216.0f;
      const float in_double = static_cast<float>(static_cast<double>(value) * scale);
      const float in_extended = static_cast<float>(static_cast<long double>(value) * scale);
      ASSERT_EQ(in_extended, in_double) << seed << " x " << scale;
      // The rounded product must never reach the scale, so a draw times 1000 stays below 1000 even
      // for the largest value.
      ASSERT_LT(std::floor(in_double), static_cast<float>(scale)) << seed << " x " << scale;
    }
  }
}

TEST_F(WorkloadTest, DrawsTakeTheNextValuesOfTheSequenceInTheOrderWritten) {
  ASSERT_EQ(-1, display::run_headless([&] {
    ProcedureFrame frame;
    const auto [target, drawn] = frame.singles<2>();
    ASSERT_TRUE(frame.open());
    SequenceModel model;
    // A point whose y is drawn first: the first value is the y.
    const float y = random_times<100>();
    const float x = random_times<100>();
    // The model forms the product in long double; the routine's result must match it.
    const float model_y = static_cast<float>(static_cast<long double>(model.next()) * 100);
    EXPECT_EQ(model_y, y);
    EXPECT_EQ(static_cast<float>(static_cast<long double>(model.next()) * 100), x);
    // random_times_exact returns the double product without narrowing to a single.
    EXPECT_EQ(static_cast<double>(model.next()) * 10, random_times_exact<10>());
    EXPECT_EQ(model.draw(1000), random_whole<1000>());
    // The filler onto a value: the value, then the draw, then the constants.
    drawn = 5.25f;
    random_filler_onto(target, drawn);
    EXPECT_EQ(static_cast<float>(5.25L + model.draw(1000) + 3.1415926 + 2.71828182845905),
              static_cast<float>(target));
  }));
  // Five draws: y, x, the exact draw, the whole draw and the filler's draw.
  EXPECT_EQ(5u, count(Op::random_single));
  // Two floors: the whole draw and the filler's draw.
  EXPECT_EQ(2u, count(Op::floor_single));
}

TEST_F(WorkloadTest, WholeArgumentsRoundToEvenAndRaiseOverflowInsteadOfWrapping) {
  struct Case {
    float value;
    int32_t whole;
    int32_t error;
  };
  // 2147483520 is a float just below 2^31. 2147483648 and above overflow rather than wrap;
  // 4294967301 as a float would wrap to a small row. NaN also raises Overflow.
  const Case cases[] = {
      {2.5f, 2, 0},
      {3.5f, 4, 0},
      {-2.5f, -2, 0},
      {319.49f, 319, 0},
      {2147483520.0f, 2147483520, 0},
      {-2147483648.0f, -2147483647 - 1, 0},
      {2147483648.0f, 0, kErrorOverflow},
      {4294967301.0f, 0, kErrorOverflow},  // never row 5
      {-3e9f, 0, kErrorOverflow},
      {1e30f, 0, kErrorOverflow},
      {NAN, 0, kErrorOverflow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.whole, whole(c.value)) << c.value;
    EXPECT_EQ(c.error, pending_error_number) << c.value;
    pending_error_number = 0;
  }
  // Every case, including NaN and overflow, makes exactly one rounding call.
  EXPECT_EQ(static_cast<uint64_t>(std::size(cases)), count(Op::round_to_int64));
}

TEST_F(WorkloadTest, ArraysOfEmptyOrTooWideRangesRaiseTheirErrorAndHoldNoElements) {
  struct Case {
    int32_t lower, upper;
    int32_t error;
  };
  // 5 to 4 and 1 to -100 are empty ranges, so they raise Subscript out of range. The full int32
  // range and 0 to 2^30 raise Overflow.
  const Case cases[] = {{5, 4, kErrorSubscriptOutOfRange},
                        {1, -100, kErrorSubscriptOutOfRange},
                        {-2147483647 - 1, 2147483647, kErrorOverflow},
                        {0, 1073741824, kErrorOverflow}};
  for (const Case& c : cases) {
    ASSERT_EQ(-1, display::run_headless([&] {
      ProcedureFrame frame;
      const SingleArray values = frame.singles_array();
      ASSERT_TRUE(frame.open());
      values.dimension(c.lower, c.upper);
      EXPECT_EQ(c.error, pending_error_number) << c.lower << " to " << c.upper;
      pending_error_number = 0;
      // After a failed dimension, the array has no elements, so the write at its own lower bound
      // raises an index error.
      values(static_cast<float>(c.lower)) = 1.0f;  // an error, never a write
      EXPECT_EQ(kErrorSubscriptOutOfRange, pending_error_number);
      pending_error_number = 0;
    }));
    // None of the ranges allocates a block.
    EXPECT_EQ(0u, count(Op::block_alloc));
  }
}

TEST_F(WorkloadTest, WorkStringPrintMakesTheCallsOfItsStatement) {
  screen_mode_set(0);
  cursor_locate(5, 10);
  const TempMark mark = temp_string_mark();
  // The number and the literal are joined in one work string, which is assigned, printed as one
  // item and freed; the line end is one more string print.
  WorkPrint(mark).number(20.0f).text("%  ").line();
  EXPECT_EQ(" 20 %  ", text_page_row(5, 10, 7));
  EXPECT_EQ(6, platform::screen_info().cursor_row);
  EXPECT_EQ(1u, count(Op::string_new));
  EXPECT_EQ(2u, count(Op::string_assign));
  EXPECT_EQ(1u, count(Op::string_from_text));      // the number's space
  EXPECT_EQ(1u, count(Op::string_from_text_len));  // the literal
  EXPECT_EQ(1u, count(Op::string_concat));
  EXPECT_EQ(2u, count(Op::print_fit));
  EXPECT_EQ(3u, count(Op::print_string));
  EXPECT_EQ(1u, count(Op::string_free));
  EXPECT_EQ(1u, count(Op::release_temp_strings));
  // The temporary-string mark returns to where it was, so no temporary string is left behind.
  EXPECT_EQ(mark, temp_string_mark());

  // A character item, ending in a separator: no line break.
  platform::op_counts_reset();
  cursor_locate(7, 3);
  // open() ends on a separator, so the cursor stays after the "A" at column 4 instead of going to
  // a new line.
  WorkPrint(mark).character(65).open();
  EXPECT_EQ("A", text_page_row(7, 3, 1));
  EXPECT_EQ(4, platform::screen_info().cursor_column);
  EXPECT_EQ(1u, count(Op::string_char));
  EXPECT_EQ(1u, count(Op::print_string));
  EXPECT_EQ(1u, count(Op::string_free));

  // While an error is pending the items are assigned but not printed.
  platform::op_counts_reset();
  raise_error(kErrorIllegalFunctionCall);
  // While an error is pending, nothing is fitted or printed, but the work string is still freed.
  WorkPrint(mark).text("x").open();
  EXPECT_EQ(0u, count(Op::print_fit));
  EXPECT_EQ(1u, count(Op::string_free));
  pending_error_number = 0;
}

TEST_F(WorkloadTest, PrintListCommaMovesToTheNextZone) {
  screen_mode_set(1);
  cursor_locate(5, 10);
  Print(temp_string_mark()).number(0.0f).zone().number(15.0f).line();
  const GraphicsText text;
  // The comma starts the 15 at the next zone: " 0 " is followed by padding to column 15.
  EXPECT_TRUE(text.shows(5, 10, " 0    15 "));
  EXPECT_EQ(1u, count(Op::print_next_zone));
}

TEST_F(WorkloadTest, MathFillerRunsItsTailAfterEveryPass) {
  std::vector<int32_t> tail_after;
  ASSERT_EQ(-1, display::run_headless([&] {
    ProcedureFrame frame;
    const auto [counter, value] = frame.singles<2>();
    ASSERT_TRUE(frame.open());
    readings::start(100);
    math_filler(counter, value, 3, 321, [&] {
      // The counts 1, 2 and 3 show that each pass makes one checked square root before its tail
      // runs.
      tail_after.push_back(static_cast<int32_t>(count(Op::sqrt_checked)));
      statement_end(328);
    });
    readings::stop();
  }));
  EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), tail_after);
  ReadingPlan plan;
  plan.repeat(3, [](ReadingPlan& pass) { pass.add_lines(321, 328); });
  EXPECT_TRUE(plan.recorded());
}

TEST_F(WorkloadTest, ClosedOutlineDrawsEachEdgeAsAStatementOfItsOwn) {
  screen_mode_set(12);
  ASSERT_EQ(-1, display::run_headless([&] {
    ProcedureFrame frame;
    const auto [x1, y1, x2, y2, x3, y3, colour] = frame.singles<7>();
    ASSERT_TRUE(frame.open());
    x1 = 10.0f, y1 = 10.0f, x2 = 30.0f, y2 = 10.0f, x3 = 10.0f, y3 = 30.0f, colour = 4.0f;
    const std::array<Vertex, 3> triangle{{{x1, y1}, {x2, y2}, {x3, y3}}};
    readings::start(10);
    closed_outline(triangle, colour, 775);
    readings::stop();
    ReadingPlan plan;
    plan.add_lines(775, 777);
    EXPECT_TRUE(plan.recorded());
    // The single colour is rounded once per edge rather than once per outline.
    EXPECT_EQ(3u, count(Op::round_to_int64));  // the colour, once per edge
    EXPECT_EQ(4, platform::page_pixel(20, 10));   // first edge
    EXPECT_EQ(4, platform::page_pixel(20, 20));   // second edge, back to vertex 3
    EXPECT_EQ(4, platform::page_pixel(10, 20));   // third edge
    EXPECT_EQ(0, platform::page_pixel(15, 15));
    platform::op_counts_reset();
    // An unsigned colour needs no rounding. The three lines still draw, and in colour 0 they cover
    // the earlier edges, as the pixel at (20, 10) shows.
    closed_outline(triangle, 0u, 784);
    EXPECT_EQ(0u, count(Op::round_to_int64));
    EXPECT_EQ(3u, count(Op::draw_line));
    EXPECT_EQ(0, platform::page_pixel(20, 10));
  }));
}

TEST_F(WorkloadTest, StopRequestEndsARoutineAtItsNextStatementAndUnwindsItsFrame) {
  driver_steps_before(13);
  const uint32_t pool_before = pool_position();
  const uint32_t low_before = lowmem_stack_position();
  // The stop is requested before the routine starts; run_headless then returns 0, not the -1 of a
  // routine that ran to its end.
  platform::request_stop();
  const workloads::Routine routine = workloads::find_routine("workload_memory_port_reads");
  ASSERT_NE(nullptr, routine);
  platform::op_counts_reset();
  EXPECT_EQ(0, display::run_headless(routine));
  // Exactly one statement of the routine ran before the stop took effect.
  EXPECT_EQ(1u, count(Op::screen_clear));  // line 731's first statement ran
  EXPECT_EQ(0u, count(Op::color_set));     // its second did not
  EXPECT_EQ(pool_before, pool_position());
  EXPECT_EQ(low_before, lowmem_stack_position());
  EXPECT_EQ(count(Op::mem_lock_open), count(Op::mem_lock_release));
  // Unwinding on a stop still restores both stacks, balances every lock and frees the frame's one
  // string.
  EXPECT_EQ(1u, count(Op::string_free));
}

}  // namespace
}  // namespace workload_tests
