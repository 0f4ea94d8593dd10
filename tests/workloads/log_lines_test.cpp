// The log-line routines of modes 1, 7 and 12 (calls 20, 28 and 37) on a
// prefix of their run: the logarithm loop, where the fillers stand, the line
// group's attempts and the lines drawn.
#include "mode_series_models.h"
#include "platform/runtime_access.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

struct LogLinesCase {
  const char* routine;
  LogLinesMode mode;
  int first_line;
};

// Two passes from the sequence's start, then first passes from seeds that
// between them put the colour and each end point's x and y on its limit
// (the colour of the limit draws in 0, an end point on a limit lies off the
// page) and, alone, one past it; each on the page the flood fill leaves,
// which the clear wipes. The page is the one the runtime makes of the
// model's lines.
TEST_F(ModeSeriesTest, LogLinesTakeTheirLogarithmsThenDrawTheLinesOfTheSequence) {
  const LogLinesCase cases[] = {{"workload_log_lines_mode1", kLogLinesMode1, 1007},
                                {"workload_log_lines_mode7", kLogLinesMode7, 1277},
                                {"workload_log_lines_mode12", kLogLinesMode12, 1971}};
  for (const LogLinesCase& c : cases) {
    SCOPED_TRACE(c.routine);
    const LogLinesMode& m = c.mode;
    for (const SeedRun& run : limit_runs(2, 5, [&](RoutineModel& d, LimitCoverage& s) {
           log_lines_start(d, m);
           next_log_line_pass(d, m, &s);
         })) {
      SCOPED_TRACE("seed " + std::to_string(run.seed));
      enter_at(c.routine, run.seed);
      RoutineModel model(run.seed);
      log_lines_start(model, m);
      std::vector<LinePass> lines;
      while (lines.size() < run.passes) lines.push_back(next_log_line_pass(model, m));
      run_prefix(c.routine, model.plan);
      const std::vector<uint8_t> drawn = platform::visible_page_bytes();

      EXPECT_TRUE(ran_as_modelled(model, host_));
      EXPECT_EQ(run.passes, count(Op::draw_line));
      EXPECT_EQ(run.passes * 10000, count(Op::log_checked));
      const std::vector<double> arguments = platform::real_argument_log(Op::log_checked);
      EXPECT_EQ(static_cast<std::ptrdiff_t>(arguments.size()),
                std::count(arguments.begin(), arguments.end(), 5.3589793170057245E-08));
      replay_lines(m.mode, lines);
      EXPECT_TRUE(drawn == platform::visible_page_bytes()) << "the page differs from the replay";

      // At the pass's last reading but one the filler of mode 1 is drawn and
      // its line is not; in mode 12 the line is drawn and its filler is not.
      enter_at(c.routine, run.seed);
      run_prefix(c.routine, model.plan.total() - 1);
      EXPECT_EQ(m.mode == 12 ? run.passes : run.passes - 1, count(Op::draw_line));
      EXPECT_EQ(m.mode == 12 ? model.draws - 1 : model.draws, count(Op::random_single));
    }
  }
}

}  // namespace
}  // namespace workload_tests
