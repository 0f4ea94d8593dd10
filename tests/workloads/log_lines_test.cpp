// The log-line routines of modes 1, 7 and 12 (calls 20, 28 and 37) on a
// prefix of their run: the logarithm loop, where the fillers stand, the line
// group's attempts and the lines drawn.
#include "mode_series_models.h"
#include "platform/inspect.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

struct LogLinesCase {
  const char* routine;
  LogLinesMode mode;
  int first_line;
  uint64_t lines;  // in the whole run
};

// The passes of a prefix that ends with a line in the colour of the limit
// (drawn in 0) and one with an end point on a limit, one pixel off the page,
// on the page the flood fill leaves (which the clear wipes). The page is the
// one the runtime makes of the model's lines.
TEST_F(WorkloadTest, LogLinesTakeTheirLogarithmsThenDrawTheLinesOfTheSequence) {
  const LogLinesCase cases[] = {
      {"workload_log_lines_mode1", kLogLinesMode1, 1007, 10000},
      {"workload_log_lines_mode7", kLogLinesMode7, 1277, 2000},
      {"workload_log_lines_mode12", kLogLinesMode12, 1971, 10000}};
  for (const LogLinesCase& c : cases) {
    SCOPED_TRACE(c.routine);
    const LogLinesMode& m = c.mode;
    enter(c.routine);
    draw_over_page();
    const uint32_t seed = platform::random_seed_get();
    CountedDraws draw(seed);
    ExpectedReadings expected;
    log_lines_start(draw, m, expected);
    std::vector<LinePass> lines;
    bool limit_colour = false, on_limit = false;
    while (!limit_colour || !on_limit) {
      lines.push_back(next_log_line_pass(draw, m, expected));
      const LinePass& p = lines.back();
      limit_colour |= p.c == m.colour_limit;
      on_limit |= p.x1 == m.x_limit || p.y1 == m.y_limit || p.x2 == m.x_limit || p.y2 == m.y_limit;
      ASSERT_LT(lines.size(), c.lines);
    }
    run_prefix(c.routine, expected.total());
    const std::vector<uint8_t> drawn = platform::visible_page_bytes();

    EXPECT_EQ(expected.first(), first_readings(kReadingsInOrder));
    EXPECT_TRUE(expected.lines_match(c.first_line, c.first_line + 16));
    EXPECT_EQ(draw.draws, count(Op::random_single));
    EXPECT_EQ(draw.sequence.seed, platform::random_seed_get());
    const uint64_t n = lines.size();
    EXPECT_EQ(n, count(Op::draw_line));
    EXPECT_EQ(n * 10000, count(Op::log_checked));
    const std::vector<double> arguments = platform::real_argument_log(Op::log_checked);
    EXPECT_EQ(static_cast<std::ptrdiff_t>(arguments.size()),
              std::count(arguments.begin(), arguments.end(), 5.3589793170057245E-08));
    replay_lines(m.mode, lines);
    EXPECT_TRUE(drawn == platform::visible_page_bytes()) << "the page differs from the replay";
  }
}

}  // namespace
}  // namespace workload_tests
