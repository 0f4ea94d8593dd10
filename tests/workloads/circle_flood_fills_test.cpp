// The circle-fill and flood-fill routines of modes 1, 7 and 12 (calls 18,
// 19, 26, 27, 35 and 36) on a prefix of their run, and the fills of circles
// of every radius the routines draw.
#include <optional>
#include <string>

#include "mode_series_models.h"
#include "platform/runtime_access.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

struct CircleCase {
  const char* routine;
  CircleFillMode mode;
  uint64_t circles;  // in the whole run
};

// A prefix from the sequence's start that holds an attempt rejected only by
// a second colour equal to the first and a circle of radius 0; then first
// circles from seeds that between them put each of the two colours and the
// centre's x and y on its limit (the colour of the limit is drawn and filled
// in 0, a centre on a limit lies off the page) and, alone, one past it. Each
// run starts on the page the box routine leaves, which the clear wipes; its
// page is the one the runtime makes of the model's circles drawn and filled
// in order.
TEST_F(ModeSeriesTest, CircleFillsDrawAndFillTheCirclesOfTheSequence) {
  const CircleCase cases[] = {{"workload_circle_fill_mode1", kCircleFillMode1, 50000},
                              {"workload_circle_fill_mode7", kCircleFillMode7, 1000},
                              {"workload_circle_fill_mode12", kCircleFillMode12, 10000}};
  for (const CircleCase& c : cases) {
    SCOPED_TRACE(c.routine);
    const CircleFillMode& m = c.mode;
    uint64_t to_both = 0;
    RoutineModel start(platform::kSeedAtStart);
    for (bool equal_colours = false, radius_0 = false; !equal_colours || !radius_0;) {
      const CirclePass p = next_circle(start, m);
      equal_colours |= p.rejected_by_equal_second_colour;
      radius_0 |= p.r == 0;
      ASSERT_LT(++to_both, c.circles);
    }
    for (const SeedRun& run : limit_runs(to_both, 4, [&](RoutineModel& d, LimitCoverage& s) {
           next_circle(d, m, &s);
         })) {
      SCOPED_TRACE("seed " + std::to_string(run.seed));
      enter_at(c.routine, run.seed);
      RoutineModel model(run.seed);
      std::vector<CirclePass> circles;
      model.plan.add({m.first_line, m.first_line});
      while (circles.size() < run.passes) {
        circles.push_back(next_circle(model, m));
        circle_readings(model.plan, m, circles.back());
      }
      run_prefix(c.routine, model.plan);
      const std::vector<uint8_t> drawn = platform::visible_page_bytes();

      EXPECT_TRUE(ran_as_modelled(model, host_));
      EXPECT_EQ(run.passes, count(Op::draw_circle));
      EXPECT_EQ(run.passes, count(Op::flood_fill));
      replay_circles(m.mode, circles);
      EXPECT_TRUE(drawn == platform::visible_page_bytes()) << "the page differs from the replay";
    }
  }
}

// A circle of every radius 0 to 99 with the mode's own aspect, drawn and
// filled from its centre as the routines do: the fill stays inside the
// circle's outline and reaches all of it; radius 0 sets one pixel that the
// fill leaves alone; a circle centred one pixel past the page's edge keeps
// its visible part and is not filled.
TEST_F(ModeSeriesTest, CircleFillsNeverLeakOutOfTheirCircle) {
  struct Mode {
    int mode;
    double aspect;
  };
  for (const Mode& mode : {Mode{1, 5.0 / 6.0}, Mode{7, 5.0 / 6.0}, Mode{12, 1.0}}) {
    screen_mode_set(mode.mode);
    const platform::ScreenInfo info = platform::screen_info();
    const int cx = info.width / 2, cy = info.height / 2;
    for (int r = 0; r < 100; ++r) {
      SCOPED_TRACE("mode " + std::to_string(mode.mode) + ", radius " + std::to_string(r));
      screen_clear();
      // Earlier drawing of another colour under the circle.
      draw_line(static_cast<float>(cx - 3), 0, static_cast<float>(cx + 3),
                static_cast<float>(info.height - 1), 2, kLineFilledBox);
      draw_circle(cx, cy, r, 1, 0, false);
      const std::vector<uint8_t> outline = platform::visible_page_bytes();
      flood_fill(static_cast<float>(cx), static_cast<float>(cy), 1, 0, false);
      const std::vector<uint8_t> filled = platform::visible_page_bytes();
      const double rx = r, ry = r * mode.aspect;
      for (int y = 0; y < info.height; ++y) {
        for (int x = 0; x < info.width; ++x) {
          const std::size_t at = static_cast<std::size_t>(y) * info.width + x;
          if (filled[at] == outline[at]) continue;
          // A pixel the fill painted lies inside the ellipse of the radii.
          const double dx = (x - cx) / (rx + 0.5), dy = (y - cy) / (ry + 0.5);
          ASSERT_LE(dx * dx + dy * dy, 1.0) << "painted at " << x << ", " << y;
          ASSERT_EQ(1, filled[at]);
        }
      }
      // Every pixel well inside the outline is painted.
      for (int y = cy - static_cast<int>(ry); y <= cy + static_cast<int>(ry); ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
          const double dx = (x - cx) / (rx - 1.5), dy = (y - cy) / (ry - 1.5);
          if (r >= 3 && dx * dx + dy * dy < 1.0) {
            ASSERT_EQ(1, filled[static_cast<std::size_t>(y) * info.width + x])
                << "unpainted at " << x << ", " << y;
          }
        }
      }
      if (r == 0) {
        EXPECT_EQ(outline, filled);
        EXPECT_EQ(1, std::count(filled.begin(), filled.end(), 1));
        EXPECT_EQ(1, platform::page_pixel(cx, cy));
      }
    }
    // Centred one pixel past the right edge and past the bottom edge: the
    // visible part of the outline, no fill.
    for (const auto& [x, y] : {std::pair{info.width, cy}, std::pair{cx, info.height}}) {
      screen_clear();
      draw_circle(x, y, 50, 1, 0, false);
      const std::vector<uint8_t> outline = platform::visible_page_bytes();
      EXPECT_GT(std::count(outline.begin(), outline.end(), 1), 20);
      flood_fill(static_cast<float>(x), static_cast<float>(y), 1, 0, false);
      EXPECT_EQ(outline, platform::visible_page_bytes());
    }
  }
  EXPECT_TRUE(host_.boxes().empty());
}

struct FloodCase {
  const char* routine;
  FloodFillMode mode;
  int first_line;
};

::testing::AssertionResult page_is_one_colour(int colour) {
  const std::vector<uint8_t> page = platform::visible_page_bytes();
  const auto other = std::find_if(page.begin(), page.end(), [&](uint8_t p) { return p != colour; });
  if (other == page.end()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << other - page.begin() << " is "
                                       << int{*other} << ", not " << colour;
}

// Two fills with the inner loop of the first between them, then first fills
// from seeds that between them put the colour, x and y each on its limit and,
// alone, one past it, and one whose start lies on a limit, off the page, in a
// colour that is not 0 after the mask: that fill does nothing and the page
// keeps the clear's colour 0. Each run starts on the page the circle fill
// leaves; the page is of one colour after the clear and after each fill. The
// inner loop takes the sine and the cosine of 1 to 50,000.
TEST_F(ModeSeriesTest, FloodFillsRepaintTheWholePageAndRunTheirMathsPasses) {
  const FloodCase cases[] = {{"workload_flood_fill_mode1", kFloodFillMode1, 924},
                             {"workload_flood_fill_mode7", kFloodFillMode7, 1192},
                             {"workload_flood_fill_mode12", kFloodFillMode12, 1783}};
  for (const FloodCase& c : cases) {
    SCOPED_TRACE(c.routine);
    const FloodFillMode& m = c.mode;
    std::vector<SeedRun> runs =
        limit_runs(2, 3, [&](RoutineModel& d, LimitCoverage& s) { next_fill(d, m, &s); });
    const std::optional<uint32_t> off_page = seed_where([&](uint32_t seed) {
      RoutineModel d(seed);
      const FillPass p = next_fill(d, m);
      return (p.x == m.x_limit || p.y == m.y_limit) && (static_cast<int>(p.c) & m.mask) != 0;
    });
    ASSERT_TRUE(off_page) << "no first fill starts on a limit in a colour that shows";
    runs.push_back({*off_page, 1});
    for (const SeedRun& run : runs) {
      SCOPED_TRACE("seed " + std::to_string(run.seed));
      enter_at(c.routine, run.seed);
      RoutineModel model(run.seed);
      model.plan.add({c.first_line, c.first_line});
      int colour = 0;
      for (uint64_t k = 0; k < run.passes; ++k) {
        if (k > 0) fill_inner_loop(model, m);
        const FillPass fill = next_fill(model, m);
        fill_readings(model.plan, m, fill);
        colour = page_colour_after(m, fill, colour);
      }
      run_prefix(c.routine, model.plan);

      EXPECT_TRUE(ran_as_modelled(model, host_));
      EXPECT_TRUE(page_is_one_colour(colour));
      EXPECT_EQ(run.passes, count(Op::flood_fill));
      const std::vector<double> sines = platform::real_argument_log(Op::sin_single);
      const std::vector<double> cosines = platform::real_argument_log(Op::cos_single);
      ASSERT_EQ(50000 * (run.passes - 1), sines.size());
      ASSERT_EQ(sines, cosines);
      for (std::size_t j = 0; j < sines.size(); ++j) {
        ASSERT_EQ(static_cast<double>(j + 1), sines[j]);
      }
    }
  }
}

}  // namespace
}  // namespace workload_tests
