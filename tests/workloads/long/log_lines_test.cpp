// The log-line routines of modes 1, 7 and 12 (calls 20, 28 and 37) in full
// from the state they find.
#include "mode_series_models.h"
#include "platform/runtime_access.h"
#include "routine_case_name.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

struct LogLinesRun {
  const char* routine;
  LogLinesMode mode;
  int first_line;
  uint64_t lines;
  uint32_t crc;
};

class LogLinesFullRun : public ModeSeriesTest, public ::testing::WithParamInterface<LogLinesRun> {};

// 10,000 logarithms before every line; the page is the one the runtime
// makes of the model's lines drawn in turn.
TEST_P(LogLinesFullRun, TakesItsLogarithmsAndDrawsEveryLineOfTheSequence) {
  const LogLinesRun& c = GetParam();
  const LogLinesMode& m = c.mode;
  enter(c.routine);
  const uint32_t seed = platform::random_seed_get();
  RoutineModel model(seed);
  log_lines_start(model, m);
  std::vector<LinePass> lines;
  for (uint64_t k = 0; k < c.lines; ++k) lines.push_back(next_log_line_pass(model, m));

  run_routine(c.routine);
  const std::vector<uint8_t> drawn = platform::visible_page_bytes();

  EXPECT_TRUE(ran_as_modelled(model, host_));
  EXPECT_EQ(c.lines, count(Op::draw_line));
  EXPECT_EQ(c.lines * 10000, count(Op::log_checked));
  EXPECT_EQ(c.crc, page_crc());
  expect_series_state(m.mode);
  replay_lines(m.mode, lines);
  EXPECT_TRUE(drawn == platform::visible_page_bytes()) << "the page differs from the replay";
}

INSTANTIATE_TEST_SUITE_P(
    Modes1To12, LogLinesFullRun,
    ::testing::Values(
        LogLinesRun{"workload_log_lines_mode1", kLogLinesMode1, 1007, 10000, 0x156936eau},
        LogLinesRun{"workload_log_lines_mode7", kLogLinesMode7, 1277, 2000, 0x24764f20u},
        LogLinesRun{"workload_log_lines_mode12", kLogLinesMode12, 1971, 10000,
                    0xabe8c2cbu}),
    RoutineCaseName());

}  // namespace
}  // namespace workload_tests
