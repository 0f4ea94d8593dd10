// The decagon routine (call 42) and the random-view routines (calls 43 to
// 46) in full from their entry states: totals, readings, the seed after
// them, and the final page against a replay of the model's drawing.
#include <algorithm>

#include "decagons_views_model.h"
#include "platform/runtime_access.h"
#include "routine_case_name.h"
#include "tools/trace/crc32.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

TEST_F(WorkloadTest, DecagonsMakeTheirOperationsAndLeaveABlankPage) {
  enter("workload_decagons_mode9");
  RoutineModel model(platform::random_seed_get());
  model.plan.add(1491);
  for (int pass = 0; pass < 5; ++pass) {
    model.plan.add(1492);
    for (int colour = 0; colour < 16; ++colour) {
      decagon_pass(model);
      decagon_sine_loop(model);
    }
  }

  run_routine("workload_decagons_mode9");

  EXPECT_TRUE(ran_as_modelled(model, host_));
  EXPECT_EQ(800u, count(Op::draw_line));
  EXPECT_EQ(80u, count(Op::screen_clear));
  EXPECT_EQ(1u, count(Op::screen_mode_set));
  constexpr uint64_t kSines = 80 * 300000;
  EXPECT_EQ(kSines, count(Op::sin_single));
  // The sine steps take the counter 1 to 300,000 in every colour pass.
  const std::vector<double> sines = platform::real_argument_log(Op::sin_single);
  for (std::size_t n = 0; n < sines.size(); n += 99991) {
    ASSERT_EQ(static_cast<double>(n % 300000 + 1), sines[n]) << n;
  }

  // The last decagon of every pass is drawn in colour 16, which draws 0.
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(9, info.mode);
  EXPECT_FALSE(info.view_set);
  EXPECT_EQ(15, info.foreground);
  const std::vector<uint8_t> page = platform::visible_page_bytes();
  EXPECT_EQ(640u * 350u, page.size());
  EXPECT_EQ(page.size(), static_cast<std::size_t>(std::count(page.begin(), page.end(), 0)));
}

struct ViewRun {
  std::string_view routine;
  uint64_t views, drawings;
  int text_colour;  // the foreground after the opening statements
  int foreground;   // the foreground left
  uint32_t crc;     // of the final page, as the trace tool prints it
};

class ViewRunTest : public WorkloadTest, public ::testing::WithParamInterface<ViewRun> {};

INSTANTIATE_TEST_SUITE_P(Calls43To46, ViewRunTest,
                         ::testing::Values(ViewRun{"workload_view_pixels_mode12", 6000, 12000000, 15, 10, 0x3ac11806u},
                                           ViewRun{"workload_view_pixel_spread_mode12", 7500, 7500000, 2, 2, 0xa927a1c0u},
                                           ViewRun{"workload_view_circles_mode12", 5000, 5000000, 2, 2, 0xdf6796cfu},
                                           ViewRun{"workload_view_pixels_mode9", 72000, 72000000, 15, 15, 0x3baec4deu}),
                         RoutineCaseName());

TEST_P(ViewRunTest, MakesItsOperationsAndLeavesTheModelsPage) {
  const ViewRun& run = GetParam();
  const ViewRoutine& routine = view_routine(run.routine);
  enter(run.routine);
  const uint32_t seed = platform::random_seed_get();

  run_routine(run.routine);

  const uint64_t passes = run.views;
  ASSERT_EQ(passes, static_cast<uint64_t>(ViewModel(routine, seed).total_passes()));
  EXPECT_EQ(passes, count(Op::view_set));
  EXPECT_EQ(passes, count(Op::cursor_locate));
  EXPECT_EQ(passes, count(Op::string_new));
  EXPECT_EQ(passes, count(Op::string_free));
  EXPECT_EQ(run.drawings, count(routine.circles ? Op::draw_circle : Op::pixel_set));
  EXPECT_EQ(1u, count(Op::screen_mode_set));
  EXPECT_EQ(1u, count(Op::screen_clear));
  EXPECT_TRUE(host_.boxes().empty());
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(routine.mode, info.mode);
  EXPECT_EQ(run.foreground, info.foreground);
  EXPECT_EQ(5, info.cursor_row);
  EXPECT_EQ(1, info.cursor_column);
  const std::vector<uint8_t> drawn = platform::visible_page_bytes();
  EXPECT_EQ(run.crc, trace::crc32(drawn));
  const uint64_t draws = count(Op::random_single);
  const uint64_t floors = count(Op::floor_single);
  const uint32_t seed_after = platform::random_seed_get();

  // The model, pass by pass, replayed on a fresh page (the replay's
  // operations come after the counts taken above).
  ViewModel model(routine, seed);
  model.open();
  fresh_page(routine.mode);
  color_set(run.text_colour, 0, kColorForeground);
  ViewPass last{};
  for (uint64_t n = 0; n < passes; ++n) {
    last = model.next();
    replay_view_passes(routine, {last});
  }
  EXPECT_TRUE(model.plan.recorded());
  EXPECT_EQ(model.draws, draws);
  EXPECT_EQ(model.floors, floors);
  EXPECT_EQ(model.seed(), seed_after);
  EXPECT_EQ(last.x1, info.view_x1);
  EXPECT_EQ(last.y1, info.view_y1);
  EXPECT_EQ(last.x2, info.view_x2);
  EXPECT_EQ(last.y2, info.view_y2);
  EXPECT_TRUE(platform::visible_page_bytes() == drawn) << "the page differs from the model's";
}

}  // namespace
}  // namespace workload_tests
