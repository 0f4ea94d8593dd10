// The decagon routine (call 42) and the random-view routines (calls 43 to
// 46) on a prefix of their run: statement order, draws, views, the page
// against a replay of the model's drawing, the limits of their tests where
// the sequence meets them, and the screen each finds.
#include "decagons_views_model.h"
#include "platform/runtime_access.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

// The decagon of a pass drawn on a fresh mode-9 page in `colour`.
std::vector<uint8_t> decagon_page(const DecagonPass& pass, int colour) {
  fresh_page(9);
  for (int n = 0; n < 10; ++n) {
    const int to = (n + 1) % 10;
    draw_line(pass.x[n], pass.y[n], pass.x[to], pass.y[to], static_cast<uint32_t>(colour), kLineSolid);
  }
  return platform::visible_page_bytes();
}

class DecagonTest : public WorkloadTest {
 protected:
  // Runs the routine from the seed it finds to the outline of its first
  // colour pass and checks the readings, draws and page against the model.
  DecagonPass first_outline_matches() {
    RoutineModel model(platform::random_seed_get());
    decagons_start(model);
    const DecagonPass pass = decagon_pass(model);
    run_prefix("workload_decagons_mode9", model.plan);
    EXPECT_TRUE(ran_as_modelled(model, host_));
    EXPECT_EQ(10u, count(Op::draw_line));
    EXPECT_EQ(1u, count(Op::screen_mode_set));
    EXPECT_EQ(1u, count(Op::screen_clear));
    const std::vector<uint8_t> drawn = platform::visible_page_bytes();
    EXPECT_TRUE(decagon_page(pass, 1) == drawn) << "the outline differs from the model's";
    return pass;
  }
};

TEST_F(DecagonTest, FirstOutlineFromTheSequence) {
  enter("workload_decagons_mode9");
  const DecagonPass pass = first_outline_matches();
  EXPECT_GT(pass.x_attempts, 1);
  EXPECT_GT(pass.y_attempts, 1);
  EXPECT_EQ(9, platform::screen_info().mode);
  EXPECT_FALSE(platform::screen_info().view_set);
}

// For each test's limit, a seed at which the first colour pass turns out
// otherwise with the limit one lower or higher (or, for y10, the limit of
// the other y): the routine must make the model's attempts there.
TEST_F(DecagonTest, TestLimitsWhereTheSequenceMeetsThem) {
  const DecagonLimits altered[] = {{639, 350, 320}, {641, 350, 320}, {640, 349, 320}, {640, 351, 320},
                                   {640, 350, 319}, {640, 350, 321}, {640, 350, 350}};
  for (const DecagonLimits& other : altered) {
    const std::optional<uint32_t> seed = seed_where([&](uint32_t s) {
      RoutineModel a(s), b(s);
      const DecagonPass stated = decagon_pass(a), changed = decagon_pass(b, other);
      return stated.x_attempts != changed.x_attempts || stated.y_attempts != changed.y_attempts;
    });
    ASSERT_TRUE(seed) << "no seed where limits " << other.x << ", " << other.y << ", " << other.y10 << " differ";
    SCOPED_TRACE(testing::Message() << "limits " << other.x << ", " << other.y << ", " << other.y10
                                    << " differ from seed " << *seed);
    fresh_runtime();
    enter("workload_decagons_mode9");
    platform::random_seed_set(*seed);
    first_outline_matches();
  }
}

// ---------------------------------------------------------------------------
// Random views

struct ViewEntry {
  std::string_view routine;
  int found_mode;         // the mode in force before the driver's steps
  bool keeps_lower_view;  // the first mode selection is no real change
  int text_colour;        // the foreground in force after the opening
  unsigned opening_colours;  // colour statements before the first loop
};

constexpr ViewEntry kViewEntries[] = {
    {"workload_view_pixels_mode12", 9, false, 15, 0},
    {"workload_view_pixel_spread_mode12", 12, true, 2, 1},
    {"workload_view_circles_mode12", 12, true, 2, 0},
    {"workload_view_pixels_mode9", 12, false, 15, 2},
};

// The driver's lower_view, cleared and filled with colour 1, lies on the
// page the routine finds. Before calls 43 and 46 the routine's first mode
// selection is a real change: a fresh page without a view. Before 44 and
// 45 it changes nothing: the view stays, the clear fills it alone and the
// drawing around it (colour 5 here) stays.
TEST_F(WorkloadTest, ViewRoutinesBeginOnTheScreenTheyFind) {
  for (const ViewEntry& entry : kViewEntries) {
    SCOPED_TRACE(entry.routine);
    fresh_runtime();
    screen_mode_set(entry.found_mode);
    draw_line(0, 0, 639, 479, 5, kLineFilledBox);
    enter(entry.routine);
    const ViewRoutine& routine = view_routine(entry.routine);
    ViewModel model(routine, platform::random_seed_get());
    model.open();
    run_prefix(entry.routine, model.plan);
    EXPECT_TRUE(ran_as_modelled(model, host_));

    const platform::ScreenInfo info = platform::screen_info();
    EXPECT_EQ(routine.mode, info.mode);
    EXPECT_EQ(entry.text_colour, info.foreground);
    EXPECT_EQ(1u, count(Op::screen_mode_set));
    EXPECT_EQ(entry.keeps_lower_view, info.view_set);
    if (entry.keeps_lower_view) {
      EXPECT_EQ(1, info.view_x1);
      EXPECT_EQ(101, info.view_y1);
      EXPECT_EQ(314, info.view_x2);
      EXPECT_EQ(198, info.view_y2);
    }
    for (int y = 0; y < info.height; ++y) {
      for (int x = 0; x < info.width; ++x) {
        const bool in_view = x >= 1 && x <= 314 && y >= 101 && y <= 198;
        const int want = entry.keeps_lower_view && !in_view ? 5 : 0;
        ASSERT_EQ(want, platform::page_pixel(x, y)) << x << "," << y;
      }
    }
  }
}

// The first two passes of each routine: readings in order, draws, the view
// left in force, and the page against a replay of the model's passes.
TEST_F(WorkloadTest, ViewRoutinesDrawTheirFirstPassesFromTheSequence) {
  for (const ViewEntry& entry : kViewEntries) {
    SCOPED_TRACE(entry.routine);
    fresh_runtime();
    enter(entry.routine);
    const ViewRoutine& routine = view_routine(entry.routine);
    ViewModel model(routine, platform::random_seed_get(), ReadingPlan::kEveryReading);
    model.open();
    std::vector<ViewPass> passes;
    for (int n = 0; n < 2; ++n) passes.push_back(model.next());
    run_prefix(entry.routine, model.plan);
    EXPECT_TRUE(ran_as_modelled(model, host_));

    EXPECT_EQ(2u, count(Op::view_set));
    EXPECT_EQ(2u, count(Op::cursor_locate));
    EXPECT_EQ(entry.opening_colours + (routine.text_colour_line != 0 ? 2u : 0u), count(Op::color_set));
    EXPECT_EQ(2u * routine.inner, count(routine.circles ? Op::draw_circle : Op::pixel_set));
    // The progress line's work string, its two items and its line end.
    EXPECT_EQ(2u, count(Op::string_new));
    EXPECT_EQ(2u, count(Op::string_free));
    EXPECT_EQ(4u, count(Op::print_fit));
    EXPECT_EQ(6u, count(Op::print_string));
    const platform::ScreenInfo info = platform::screen_info();
    EXPECT_EQ(passes[1].x1, info.view_x1);
    EXPECT_EQ(passes[1].y1, info.view_y1);
    EXPECT_EQ(passes[1].x2, info.view_x2);
    EXPECT_EQ(passes[1].y2, info.view_y2);
    EXPECT_EQ(5, info.cursor_row);
    EXPECT_EQ(1, info.cursor_column);

    const std::vector<uint8_t> drawn = platform::visible_page_bytes();
    fresh_page(routine.mode);
    color_set(entry.text_colour, 0, kColorForeground);
    replay_view_passes(routine, passes);
    EXPECT_TRUE(platform::visible_page_bytes() == drawn) << "the page differs from the model's";
  }
}

// For each limit of the view and colour tests, a seed at which the first
// pass turns out otherwise with the limit one lower or higher: the routine
// must make the model's view and draws there.
TEST_F(WorkloadTest, ViewTestLimitsWhereTheSequenceMeetsThem) {
  using Limit = float ViewRoutine::*;
  const Limit limits[] = {&ViewRoutine::x_max, &ViewRoutine::y_max, &ViewRoutine::y_min,
                          &ViewRoutine::colour_limit};
  for (const ViewEntry& entry : kViewEntries) {
    const ViewRoutine& routine = view_routine(entry.routine);
    for (const Limit limit : limits) {
      if (limit == &ViewRoutine::colour_limit && routine.colour_point == 0) continue;
      for (const float change : {-1.0f, 1.0f}) {
        ViewRoutine other = routine;
        other.*limit += change;
        const bool colours = limit == &ViewRoutine::colour_limit;
        const std::optional<uint32_t> seed = seed_where([&](uint32_t s) {
          ViewModel a(routine, s), b(other, s);
          const ViewPass stated = a.next(colours), changed = b.next(colours);
          return a.draws != b.draws || stated.x1 != changed.x1 || stated.y1 != changed.y1 ||
                 stated.x2 != changed.x2 || stated.y2 != changed.y2;
        });
        ASSERT_TRUE(seed) << entry.routine << ": no seed where the limit changed by " << change << " differs";
        SCOPED_TRACE(testing::Message() << entry.routine << ": limit changed by " << change << " differs from seed "
                                        << *seed);
        fresh_runtime();
        enter(entry.routine);
        platform::random_seed_set(*seed);
        ViewModel model(routine, *seed, ReadingPlan::kEveryReading);
        model.open();
        const ViewPass pass = model.next();
        run_prefix(entry.routine, model.plan);
        EXPECT_TRUE(ran_as_modelled(model, host_));
        const platform::ScreenInfo info = platform::screen_info();
        EXPECT_EQ(pass.x1, info.view_x1);
        EXPECT_EQ(pass.y2, info.view_y2);
      }
    }
  }
}

}  // namespace
}  // namespace workload_tests
