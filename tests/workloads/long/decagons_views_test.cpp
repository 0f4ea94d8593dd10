// The decagon routine (call 42) and the random-view routines (calls 43 to
// 46) in full from their entry states: totals, readings, the seed after
// them, and the final page against a replay of the model's drawing.
#include <algorithm>

#include "platform/runtime_access.h"
#include "tools/trace/crc32.h"
#include "workloads/decagons_views_model.h"
#include "workloads/workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

TEST_F(WorkloadTest, DecagonsMakeTheirOperationsAndLeaveABlankPage) {
  enter("workload_decagons_mode9");
  const uint32_t seed = platform::random_seed_get();
  SequenceModel sequence{seed};
  std::vector<uint64_t> per_line(ReadingSink::kLines, 0);
  uint64_t draws = 0, x_attempts = 0, y_attempts = 0;
  for (int pass = 0; pass < 80; ++pass) {
    const DecagonPass p = decagon_pass(sequence);
    draws += p.draws();
    x_attempts += static_cast<uint64_t>(p.x_attempts);
    y_attempts += static_cast<uint64_t>(p.y_attempts);
  }

  run_routine("workload_decagons_mode9");

  EXPECT_EQ(draws, count(Op::random_single));
  EXPECT_EQ(sequence.seed, platform::random_seed_get());
  EXPECT_EQ(800u, count(Op::draw_line));
  EXPECT_EQ(80u, count(Op::screen_clear));
  EXPECT_EQ(1u, count(Op::screen_mode_set));
  constexpr uint64_t kSines = 80 * 300000;
  EXPECT_EQ(kSines, count(Op::sin_single));
  EXPECT_TRUE(host_.boxes().empty());
  // The sine steps take the counter 1 to 300,000 in every colour pass.
  const std::vector<double> sines = platform::real_argument_log(Op::sin_single);
  for (std::size_t n = 0; n < sines.size(); n += 99991) {
    ASSERT_EQ(static_cast<double>(n % 300000 + 1), sines[n]) << n;
  }
  EXPECT_TRUE(readings::lines_read(
      1485, 1555,
      {{1491, 1}, {1492, 5}, {1493, 80}, {1494, 80}, {1495, 80}, {1496, x_attempts}, {1497, x_attempts},
       {1498, x_attempts}, {1499, x_attempts}, {1500, x_attempts}, {1501, x_attempts}, {1502, x_attempts},
       {1503, x_attempts}, {1504, x_attempts}, {1505, x_attempts}, {1506, x_attempts}, {1517, y_attempts},
       {1518, y_attempts}, {1519, y_attempts}, {1520, y_attempts}, {1521, y_attempts}, {1522, y_attempts},
       {1523, y_attempts}, {1524, y_attempts}, {1525, y_attempts}, {1526, y_attempts}, {1527, y_attempts},
       {1528, y_attempts}, {1539, 80}, {1540, 80}, {1541, 80}, {1542, 80}, {1543, 80}, {1544, 80},
       {1545, 80}, {1546, 80}, {1547, 80}, {1548, 80}, {1549, kSines}, {1550, kSines}}));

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
                         [](const auto& info) { return std::string(info.param.routine.substr(9)); });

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
  const uint32_t seed_after = platform::random_seed_get();

  // The model, pass by pass, replayed on a fresh page.
  ViewModel model(routine, seed);
  std::vector<uint64_t> per_line(ReadingSink::kLines, 0);
  fresh_page(routine.mode);
  color_set(run.text_colour, 0, kColorForeground);
  ViewPass last{};
  for (uint64_t n = 0; n < passes; ++n) {
    last = model.next({nullptr, &per_line});
    replay_view_passes(routine, {last});
  }
  EXPECT_EQ(model.draws(), draws);
  EXPECT_EQ(model.seed(), seed_after);
  EXPECT_EQ(last.x1, info.view_x1);
  EXPECT_EQ(last.y1, info.view_y1);
  EXPECT_EQ(last.x2, info.view_x2);
  EXPECT_EQ(last.y2, info.view_y2);
  EXPECT_TRUE(readings_match(per_line, routine.opening.front() - 5, routine.drawing_line + 5));
  EXPECT_TRUE(platform::visible_page_bytes() == drawn) << "the page differs from the model's";
}

}  // namespace
}  // namespace workload_tests
