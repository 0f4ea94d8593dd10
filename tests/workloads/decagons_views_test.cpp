// The decagon routine (call 42) and the random-view routines (calls 43 to
// 46) on a prefix of their run: statement order, draws, views, the page
// against a replay of the model's drawing, the limits of their tests where
// the sequence meets them, and the screen each finds.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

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

// A slip one test of a view routine could take: the routine with its
// colour limit moved, or its view comparisons with one made otherwise.
struct ViewSlip {
  std::string what;
  ViewRoutine routine;
  std::vector<ViewComparison> tests;
};

// With one retry point, a slip that only hands an attempt's rejection on to
// a later test changes nothing the routine does (its tests read nothing).
// So it is with the maximum of x1 or y1 one lower or higher: the slip meets
// that corner only on the maximum or one past it, with the pair's other
// corner at most on the maximum (past it, the same line rejects either
// way), so x1 > x2 or x1 = x2 (y1 > y2 or y1 = y2) rejects the attempt
// anyway. Likewise the minimum of y2, met only with y1 at least on the
// minimum, and an order test one lower, met only by equal corners, which
// the equality test rejects.
bool a_later_test_rejects_anyway(const ViewComparison& c, float change) {
  if (c.other >= 0) return change < 0;
  const bool lower_corner = c.corner == kX1 || c.corner == kY1;
  return lower_corner == (c.kind == ViewComparison::kAbove);
}

// The slips of a routine's tests that some attempt would show: each limit
// one lower (a value on it decides) and one higher (a value one past it
// decides), each equality test left out (the equal case decides), with two
// retry points each test going back to the other one, and the colour limit
// one lower and one higher.
std::vector<ViewSlip> view_slips(const ViewRoutine& routine) {
  const std::vector<ViewComparison> stated = view_comparisons(routine);
  const bool one_point = routine.x_point == routine.y_point;
  std::vector<ViewSlip> slips;
  for (std::size_t n = 0; n < stated.size(); ++n) {
    const auto slip = [&](const std::string& how, const ViewComparison& otherwise) {
      const std::string test = "line " + std::to_string(stated[n].line) + ", " + stated[n].text();
      ViewSlip s{test + ", " + how, routine, stated};
      s.tests[n] = otherwise;
      slips.push_back(std::move(s));
    };
    if (stated[n].kind == ViewComparison::kEqual) {
      ViewComparison left_out = stated[n];
      left_out.made = false;
      slip("left out", left_out);
    } else {
      for (const float change : {-1.0f, 1.0f}) {
        if (one_point && a_later_test_rejects_anyway(stated[n], change)) continue;
        ViewComparison moved = stated[n];
        moved.limit += change;
        slip("as " + moved.text(), moved);
      }
    }
    if (!one_point) {
      ViewComparison other_point = stated[n];
      other_point.to_x_point = !other_point.to_x_point;
      slip("going back to the other point", other_point);
    }
  }
  if (routine.colour_point != 0) {
    for (const float change : {-1.0f, 1.0f}) {
      ViewSlip s{"", routine, stated};
      s.routine.colour_limit += change;
      s.what = "colour > " + std::to_string(static_cast<int>(s.routine.colour_limit));
      slips.push_back(std::move(s));
    }
  }
  return slips;
}

// Attempt `n` of a pass as a trace shows it.
std::string attempt_text(const ViewPass& pass, std::size_t n) {
  const ViewAttempt& a = pass.attempts[n];
  std::ostringstream text;
  text << "attempt " << n + 1 << " (x1 " << a.corners[kX1] << ", x2 " << a.corners[kX2] << ", y1 "
       << a.corners[kY1] << ", y2 " << a.corners[kY2] << ") ";
  if (a.back_to == 0) return text.str() + "accepted";
  text << "back to " << a.back_to << " by line " << a.test_line;
  return text.str();
}

// For each slip of a view or colour test, a seed at which the first pass
// would turn out otherwise with it: the value on the limit or one past it
// decides there, or the equal case, or the point a test goes back to. The
// routine must make the model's readings, draws and view from that seed.
TEST_F(WorkloadTest, ViewTestLimitsWhereTheSequenceMeetsThem) {
  for (const ViewEntry& entry : kViewEntries) {
    const ViewRoutine& routine = view_routine(entry.routine);
    for (const ViewSlip& slip : view_slips(routine)) {
      const bool colours = slip.routine.colour_limit != routine.colour_limit;
      std::string shown;
      const std::optional<uint32_t> seed = seed_where([&](uint32_t s) {
        ViewModel a(routine, s), b(slip.routine, slip.tests, s);
        const ViewPass stated = a.next(colours), slipped = b.next(colours);
        const auto at = std::mismatch(stated.attempts.begin(), stated.attempts.end(),
                                      slipped.attempts.begin(), slipped.attempts.end()).first;
        if (at == stated.attempts.end()) return a.draws != b.draws;
        shown = ": " + attempt_text(stated, static_cast<std::size_t>(at - stated.attempts.begin()));
        return true;
      });
      ASSERT_TRUE(seed) << entry.routine << ": no seed where " << slip.what << " shows";
      SCOPED_TRACE(testing::Message() << entry.routine << ": " << slip.what << " shows from seed "
                                      << *seed << shown);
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
      EXPECT_EQ(pass.y1, info.view_y1);
      EXPECT_EQ(pass.x2, info.view_x2);
      EXPECT_EQ(pass.y2, info.view_y2);
    }
  }
}

}  // namespace
}  // namespace workload_tests
