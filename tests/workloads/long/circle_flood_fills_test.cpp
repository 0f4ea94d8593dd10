// The circle-fill and flood-fill routines of modes 1, 7 and 12 (calls 18,
// 19, 26, 27, 35 and 36) in full from the state they find.
#include "mode_series_models.h"
#include "platform/runtime_access.h"
#include "routine_case_name.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

// Parameterised tests run each circle-fill and flood-fill routine in full from the state `enter`
// leaves, with a RoutineModel seeded from the sequence as it stands at entry. Each test extends
// the model's plan with the readings every pass should produce, runs the routine, then has
// ran_as_modelled compare the run with that plan. It also checks operation counts, a page CRC and
// the state expect_series_state covers. The circle test then replays the model's circles and
// requires the page to equal the routine's byte for byte.
struct CircleRun {
  const char* routine;
  CircleFillMode mode;
  uint64_t circles;
  uint32_t crc;
};

class CircleFillRun : public ModeSeriesTest, public ::testing::WithParamInterface<CircleRun> {};

// The page is the one the runtime makes of the model's circles, each drawn
// and filled in turn.
TEST_P(CircleFillRun, DrawsAndFillsEveryCircleOfTheSequence) {
  const CircleRun& c = GetParam();
  const CircleFillMode& m = c.mode;
  enter(c.routine);
  // The seed is read after `enter` and before the run, so the model draws the same values the
  // routine will.
  const uint32_t seed = platform::random_seed_get();
  RoutineModel model(seed);
  std::vector<CirclePass> circles;
  // The plan opens with the routine's first line, before any pass's readings.
  model.plan.add({m.first_line, m.first_line});
  for (uint64_t k = 0; k < c.circles; ++k) {
    circles.push_back(next_circle(model, m));
    // Each circle's readings are appended right after its draws, keeping the plan in run order.
    circle_readings(model.plan, m, circles.back());
  }

  run_routine(c.routine);
  const std::vector<uint8_t> drawn = platform::visible_page_bytes();

  EXPECT_TRUE(ran_as_modelled(model, host_));
  EXPECT_EQ(c.circles, count(Op::draw_circle));
  EXPECT_EQ(c.circles, count(Op::flood_fill));
  EXPECT_EQ(c.crc, page_crc());
  expect_series_state(m.mode);
  replay_circles(m.mode, circles);
  EXPECT_TRUE(drawn == platform::visible_page_bytes()) << "the page differs from the replay";
}

INSTANTIATE_TEST_SUITE_P(
    Modes1To12, CircleFillRun,
    ::testing::Values(
        CircleRun{"workload_circle_fill_mode1", kCircleFillMode1, 50000, 0x7fe50bf1u},
        CircleRun{"workload_circle_fill_mode7", kCircleFillMode7, 1000, 0x72a859ceu},
        CircleRun{"workload_circle_fill_mode12", kCircleFillMode12, 10000, 0xf2eb604bu}),
    RoutineCaseName());

struct FloodRun {
  const char* routine;
  FloodFillMode mode;
  int first_line;
  uint32_t crc;
};

class FloodFillRun : public ModeSeriesTest, public ::testing::WithParamInterface<FloodRun> {};

// A thousand fills of the page, 50,000 sine-and-cosine passes after each;
// the page ends in the colour of the last fill that started on it.
TEST_P(FloodFillRun, FillsThePageAThousandTimesWithItsMathsPasses) {
  const FloodRun& c = GetParam();
  const FloodFillMode& m = c.mode;
  enter(c.routine);
  const uint32_t seed = platform::random_seed_get();
  RoutineModel model(seed);
  model.plan.add({c.first_line, c.first_line});
  // The page colour carried from fill to fill; page_colour_after gets the previous value, so after
  // the loop it holds the colour the whole page must show.
  int colour = 0;
  for (int fill = 0; fill < 1000; ++fill) {
    const FillPass p = next_fill(model, m);
    fill_readings(model.plan, m, p);
    colour = page_colour_after(m, p, colour);
    // The maths loop's readings follow each fill's, as the routine runs them.
    fill_inner_loop(model, m);
  }

  run_routine(c.routine);

  EXPECT_TRUE(ran_as_modelled(model, host_));
  EXPECT_EQ(1000u, count(Op::flood_fill));
  // 1000 fills times 50,000 passes gives 50,000,000 sines, and as many cosines.
  EXPECT_EQ(50000000u, count(Op::sin_single));
  EXPECT_EQ(50000000u, count(Op::cos_single));
  const std::vector<uint8_t> page = platform::visible_page_bytes();
  EXPECT_EQ(static_cast<long>(page.size()), std::count(page.begin(), page.end(), colour))
      << "the page is not all colour " << colour;
  EXPECT_EQ(c.crc, page_crc());
  expect_series_state(m.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Modes1To12, FloodFillRun,
    ::testing::Values(FloodRun{"workload_flood_fill_mode1", kFloodFillMode1, 924, 0x7dc291abu},
                      FloodRun{"workload_flood_fill_mode7", kFloodFillMode7, 1192, 0xab7a25a7u},
                      FloodRun{"workload_flood_fill_mode12", kFloodFillMode12, 1783,
                               0x2e3ba534u}),
    RoutineCaseName());

}  // namespace
}  // namespace workload_tests
