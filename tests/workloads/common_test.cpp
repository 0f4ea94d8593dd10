// The shared idioms of the routines: counted loops, the procedure frame,
// arrays, conditions and formatted printing while an error is pending, and
// the registry entries.
#include <vector>

#include "workload_support.h"
#include "workloads/common.h"
#include "platform/inspect.h"

namespace workload_tests {
namespace {

using platform::Op;
using namespace workloads;

TEST_F(WorkloadTest, CountedLoopStoresTheCounterBeforeEachTestAndStopsPastTheLimit) {
  struct Case {
    double first, limit, step;
    std::vector<float> seen;
    float after;
  };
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
    ASSERT_EQ(-1, display::run_headless([&] {
      ProcedureFrame frame;
      const Single counter = frame.single();
      ASSERT_TRUE(frame.open());
      std::vector<float> seen;
      readings::start();
      counted_loop(counter, c.first, c.limit, c.step, 7, [&] { seen.push_back(counter); });
      readings::stop();
      EXPECT_EQ(c.seen, seen) << c.first << " to " << c.limit << " step " << c.step;
      EXPECT_EQ(c.after, static_cast<float>(counter));
      // The head reads before every pass; nothing reads at the end.
      EXPECT_EQ(c.seen.size(), readings::at(7));
    }));
  }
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
    std::memcpy(&stored, lowmem_variable_at(offset), sizeof stored);
    EXPECT_EQ(2.0f, stored);
  }));
  EXPECT_TRUE(ran);
  EXPECT_EQ(pool_before, pool_position());
  EXPECT_EQ(low_before, lowmem_stack_position());
  EXPECT_EQ(count(Op::mem_lock_open), count(Op::mem_lock_release));
  EXPECT_EQ(2u, count(Op::mem_lock_open));  // the scope and the array
  EXPECT_EQ(count(Op::block_alloc), count(Op::block_free));
  EXPECT_EQ(1u, count(Op::string_free));
}

TEST_F(WorkloadTest, ProcedureFrameSkipsTheBodyWhileAnErrorIsPending) {
  raise_error(5);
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
    EXPECT_EQ(7.0f, static_cast<float>(values(2.5f)));  // ties to even
    EXPECT_EQ(7.0f, static_cast<float>(values(1.5f)));
    EXPECT_EQ(3u, count(Op::check_index));
    EXPECT_FALSE(error_pending());
    values(101.0f) = 1.0f;  // past the upper bound
    EXPECT_EQ(9, pending_error_number);
    pending_error_number = 0;
    values(0.0f) = 1.0f;  // below the lower bound
    EXPECT_EQ(9, pending_error_number);
    pending_error_number = 0;
    never_created(1.0f) = 1.0f;  // an error, never a crash
    EXPECT_EQ(9, pending_error_number);
    pending_error_number = 0;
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
  raise_error(6);
  EXPECT_TRUE(holds(false));
}

TEST_F(WorkloadTest, FormattedPrintTakesPlaceWhileAnErrorIsPendingAndKeepsTheError) {
  screen_mode_set(0);
  cursor_locate(3, 5);
  raise_error(9);
  print_using("###.##", 1.5f, temp_string_mark());
  EXPECT_EQ(9, pending_error_number);
  pending_error_number = 0;
  EXPECT_EQ("  1.50", text_page_row(3, 5, 6));
}

TEST_F(WorkloadTest, PrintStatementFitsEachItemAndEndsTheLine) {
  screen_mode_set(0);
  cursor_locate(4, 10);
  const TempMark mark = temp_string_mark();
  Print(mark).text("Progress: ").number(65534.0f).line();
  EXPECT_EQ("Progress:  65534 ", text_page_row(4, 10, 17));
  const platform::ScreenInfo info = platform::screen_info();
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

TEST_F(WorkloadTest, StopRequestEndsARoutineAtItsNextStatementAndUnwindsItsFrame) {
  driver_steps_before(13);
  const uint32_t pool_before = pool_position();
  const uint32_t low_before = lowmem_stack_position();
  platform::request_stop();
  const workloads::Routine routine = workloads::find_routine("workload_memory_port_reads");
  ASSERT_NE(nullptr, routine);
  platform::op_counts_reset();
  EXPECT_EQ(0, display::run_headless(routine));
  EXPECT_EQ(1u, count(Op::screen_clear));  // line 731's first statement ran
  EXPECT_EQ(0u, count(Op::color_set));     // its second did not
  EXPECT_EQ(pool_before, pool_position());
  EXPECT_EQ(low_before, lowmem_stack_position());
  EXPECT_EQ(count(Op::mem_lock_open), count(Op::mem_lock_release));
  EXPECT_EQ(1u, count(Op::string_free));
}

TEST(WorkloadRegistry, FindsTheFiveRoutinesByName) {
  for (const char* name : {"workload_memory_poke_peek", "workload_float_functions",
                           "workload_function_chain", "workload_memory_port_reads",
                           "workload_text_colors"}) {
    EXPECT_NE(nullptr, workloads::find_routine(name)) << name;
  }
  EXPECT_EQ(nullptr, workloads::find_routine(""));
  EXPECT_EQ(nullptr, workloads::find_routine("workload_nothing"));
}

}  // namespace
}  // namespace workload_tests
