// The pixel read-back and random-box routines of modes 1, 7 and 12 (calls
// 16, 17, 24, 25, 33 and 34) on a prefix of their run: the statement order
// of each attempt, the values read back, the page and the draws.
#include <string>

#include "mode_series_models.h"
#include "platform/runtime_access.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

// Mode 1 sets five pixels before it reads the first back. Each case's first
// pass is read back line by line: the run stops at the reading of each
// read-back line and the value read is the one the page model gives there.
// The cases: the sequence's own first pass, two passes whose pixels land on
// each other (the earlier read gives the colour written later), and passes
// that between them put each of the ten coordinates on its limit and, alone,
// one past it (x2 may lie up to 340, off the page).
TEST_F(ModeSeriesTest, PixelReadbackMode1ReadsEachPixelAfterAllFiveAreSet) {
  {
    RoutineModel from_6656(6656);
    const FivePixelPass p = next_five_pixel_pass(from_6656);
    ASSERT_TRUE(p.x[0] == p.x[2] && p.y[0] == p.y[2]) << "pixel 3 on pixel 1";
    RoutineModel from_17048(17048);
    const FivePixelPass q = next_five_pixel_pass(from_17048);
    ASSERT_TRUE(q.x[1] == q.x[4] && q.y[1] == q.y[4]) << "pixel 2 on pixel 5";
  }
  std::vector<SeedRun> runs = limit_runs(
      1, 10, [](RoutineModel& m, LimitCoverage& s) { next_five_pixel_pass(m, &s); });
  runs.push_back({6656, 1});
  runs.push_back({17048, 1});
  for (const SeedRun& run : runs) {
    SCOPED_TRACE("seed " + std::to_string(run.seed));
    RoutineModel model(run.seed);
    model.plan.add({856, 856});
    const FivePixelPass pass = next_five_pixel_pass(model);
    five_pixel_pass_readings(model.plan, pass);
    PageModel page(320, 200);
    const std::array<int, 5> read = five_pixel_pass_on_page(page, pass);

    for (int k = 4; k >= 0; --k) {
      enter_at("workload_pixel_readback_mode1", run.seed);
      const FrameVariables variables(workloads::kPixelReadbackMode1Frame);
      run_prefix("workload_pixel_readback_mode1", model.plan.total() - 4 + k);
      EXPECT_EQ(read[k], variables["pv"]) << "read back on line " << 878 + k;
      if (k == 4) {
        EXPECT_TRUE(ran_as_modelled(model, host_));
        EXPECT_EQ(5u, count(Op::pixel_set));
        EXPECT_EQ(5u, count(Op::point_read));
        EXPECT_EQ(-1, first_page_difference(page));
      }
    }
  }
}

struct OnePixelCase {
  const char* routine;
  const workloads::FrameLayout* frame;
  OnePixelMode mode;
  int first_line;
};

// Modes 7 and 12 read each pixel back right after setting it: colour 16
// reads back 0, a pixel on a limit -1. The prefixes end after the first
// pass, the first pass of colour 16 on the page, the first on the x and on
// the y limit, and the pass by which each group has shown its value on its
// limit and, alone, one past it. The run starts on the page the mode-1 or
// mode-7 routine before leaves, with a palette entry changed, which the real
// mode change replaces.
TEST_F(ModeSeriesTest, PixelReadbackMode7And12ReadBackTheMaskedColourOrOffThePage) {
  const OnePixelCase cases[] = {
      {"workload_pixel_readback_mode7", &workloads::kPixelReadbackMode7Frame, kOnePixelMode7, 1137},
      {"workload_pixel_readback_mode12", &workloads::kPixelReadbackMode12Frame, kOnePixelMode12,
       1728}};
  for (const OnePixelCase& c : cases) {
    SCOPED_TRACE(c.routine);
    enter(c.routine);
    const uint32_t seed = platform::random_seed_get();
    RoutineModel search(seed);
    LimitCoverage limits(3);
    std::vector<OnePixelPass> passes;
    int first_colour_16 = 0, first_x_on_limit = 0, first_y_on_limit = 0;
    while (!first_colour_16 || !first_x_on_limit || !first_y_on_limit || !limits.complete()) {
      passes.push_back(next_one_pixel_pass(search, c.mode, &limits));
      const OnePixelPass& p = passes.back();
      const int n = static_cast<int>(passes.size());
      if (!first_colour_16 && p.c == 16 && p.x < c.mode.x_limit && p.y < c.mode.y_limit) {
        first_colour_16 = n;
      }
      if (!first_x_on_limit && p.x == c.mode.x_limit) first_x_on_limit = n;
      if (!first_y_on_limit && p.y == c.mode.y_limit) first_y_on_limit = n;
      ASSERT_LT(n, 20000);
    }
    const int all = static_cast<int>(passes.size());
    for (const int through : {1, first_colour_16, first_x_on_limit, first_y_on_limit, all}) {
      SCOPED_TRACE("through pass " + std::to_string(through));
      enter_at(c.routine, seed);
      palette_set(1, 4);
      RoutineModel model(seed);
      PageModel page(static_cast<int>(c.mode.x_limit), static_cast<int>(c.mode.y_limit));
      model.plan.add({c.first_line, c.first_line});
      int last_read = 0;
      for (int k = 0; k < through; ++k) {
        const OnePixelPass p = next_one_pixel_pass(model, c.mode);
        one_pixel_pass_readings(model.plan, c.mode.mode, p);
        page.set(p.x, p.y, static_cast<int>(p.c) & 15);
        last_read = page.read(p.x, p.y);
      }
      const FrameVariables variables(*c.frame);
      run_prefix(c.routine, model.plan);

      EXPECT_TRUE(ran_as_modelled(model, host_));
      EXPECT_EQ(last_read, variables["pv"]);
      EXPECT_EQ(-1, first_page_difference(page));
      EXPECT_EQ(static_cast<uint64_t>(through), count(Op::pixel_set));
      EXPECT_EQ(static_cast<uint64_t>(through), count(Op::point_read));
      EXPECT_EQ(0x0000AAu, platform::palette_rgb(1));  // the default palette again
    }
  }
}

struct BoxesCase {
  const char* routine;
  BoxesMode mode;
};

// Boxes from the sequence's start up to one whose corners come in reverse
// order, then first boxes from seeds that between them put the colour and
// each corner's x and y on its limit (the colour of the limit is drawn in 0,
// a corner on a limit cuts the box at the page's edge) and, alone, one past
// it. Each run starts on the page the read-back routine leaves, which the
// clear wipes.
TEST_F(ModeSeriesTest, RandomBoxesFillTheBoxesOfTheSequenceCutAtThePageEdge) {
  const BoxesCase cases[] = {{"workload_random_boxes_mode1", kBoxesMode1},
                             {"workload_random_boxes_mode7", kBoxesMode7},
                             {"workload_random_boxes_mode12", kBoxesMode12}};
  for (const BoxesCase& c : cases) {
    SCOPED_TRACE(c.routine);
    const BoxesMode& m = c.mode;
    uint64_t to_reversed = 1;
    RoutineModel start(platform::kSeedAtStart);
    for (BoxPass b = next_box(start, m); !(b.x1 > b.x2 && b.y1 > b.y2); b = next_box(start, m)) {
      ++to_reversed;
    }
    for (const SeedRun& run : limit_runs(to_reversed, 5, [&](RoutineModel& d, LimitCoverage& s) {
           next_box(d, m, &s);
         })) {
      SCOPED_TRACE("seed " + std::to_string(run.seed));
      enter_at(c.routine, run.seed);
      RoutineModel model(run.seed);
      PageModel page(m.width, m.height);
      model_boxes(model, m, run.passes, page);
      run_prefix(c.routine, model.plan);

      EXPECT_TRUE(ran_as_modelled(model, host_));
      EXPECT_EQ(-1, first_page_difference(page));
      EXPECT_EQ(run.passes, count(Op::draw_line));
      EXPECT_EQ(1u, count(Op::screen_clear));
    }
  }
}

}  // namespace
}  // namespace workload_tests
