// The pixel read-back and random-box routines of modes 1, 7 and 12 (calls
// 16, 17, 24, 25, 33 and 34) on a prefix of their run: the statement order
// of each attempt, the values read back, the page and the draws.
#include <string>

#include "mode_series_models.h"
#include "platform/inspect.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

// The drawing and the palette change a predecessor leaves on its page.
void scribble_on_page() {
  if (platform::screen_info().mode == 0) return;
  draw_over_page();
  palette_set(1, 4);
}

// The first seed from `from` on whose first pass `holds`.
template <typename Pass, typename Next, typename Condition>
uint32_t first_seed_where(uint32_t from, Next next, Condition holds) {
  for (uint32_t seed = from;; ++seed) {
    CountedDraws draw(seed);
    const Pass pass = next(draw);
    if (holds(pass)) return seed;
  }
}

// Mode 1 sets five pixels before it reads the first back. Each case's first
// pass is read back line by line: the run stops at the reading of each
// read-back line and the value read is the one the page model gives there.
TEST_F(WorkloadTest, PixelReadbackMode1ReadsEachPixelAfterAllFiveAreSet) {
  const auto next = [](CountedDraws& draw) { return next_five_pixel_pass(draw); };
  const auto on_limit = [](const FivePixelPass& p) {
    for (int k = 0; k < 5; ++k) {
      if (p.x[k] == 320 || p.y[k] == 200) return true;
    }
    return false;
  };
  struct Case {
    std::string what;
    uint32_t seed;
  };
  const Case cases[] = {
      {"the sequence's own first pass", 327680},
      // Pixel 3 lands on pixel 1 and pixel 2 on pixel 5: the earlier read
      // gives the colour written later.
      {"pixel 3 on pixel 1", 6656},
      {"pixel 2 on pixel 5", 17048},
      {"x2 past the page, 321 to 340",
       first_seed_where<FivePixelPass>(1, next, [](const FivePixelPass& p) { return p.x[1] > 320; })},
      {"a pixel on a limit", first_seed_where<FivePixelPass>(1, next, on_limit)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountedDraws draw(c.seed);
    const FivePixelPass pass = next_five_pixel_pass(draw);
    PageModel page(320, 200);
    const std::array<int, 5> read = five_pixel_pass_on_page(page, pass);
    ExpectedReadings expected;
    expected.repeat({856, 856}, 1);
    five_pixel_pass_readings(expected, pass);

    for (int k = 0; k < 5; ++k) {
      enter("workload_pixel_readback_mode1");
      platform::random_seed_set(c.seed);
      const FrameVariables variables;
      run_prefix("workload_pixel_readback_mode1", expected.total() - 4 + k);
      EXPECT_EQ(read[k], variables[12]) << "read back on line " << 878 + k;
    }
    EXPECT_EQ(expected.first(), first_readings(kReadingsInOrder));
    EXPECT_TRUE(expected.lines_match(850, 890));
    EXPECT_EQ(draw.draws, count(Op::random_single));
    EXPECT_EQ(draw.sequence.seed, platform::random_seed_get());
    EXPECT_EQ(5u, count(Op::pixel_set));
    EXPECT_EQ(5u, count(Op::point_read));
    EXPECT_EQ(-1, first_page_difference(page));
  }
  // The cases show what they are named for.
  CountedDraws draw(6656);
  const FivePixelPass overlap = next_five_pixel_pass(draw);
  EXPECT_TRUE(overlap.x[0] == overlap.x[2] && overlap.y[0] == overlap.y[2]);
  CountedDraws draw2(17048);
  const FivePixelPass overlap2 = next_five_pixel_pass(draw2);
  EXPECT_TRUE(overlap2.x[1] == overlap2.x[4] && overlap2.y[1] == overlap2.y[4]);
}

struct OnePixelCase {
  const char* routine;
  OnePixelMode mode;
  int first_line;
};

// Modes 7 and 12 read each pixel back right after setting it: colour 16
// reads back 0, a pixel on a limit -1. The run starts on the page the mode-1
// or mode-7 routine before leaves, which the real mode change replaces.
TEST_F(WorkloadTest, PixelReadbackMode7And12ReadBackTheMaskedColourOrOffThePage) {
  const OnePixelCase cases[] = {{"workload_pixel_readback_mode7", kOnePixelMode7, 1137},
                                {"workload_pixel_readback_mode12", kOnePixelMode12, 1728}};
  for (const OnePixelCase& c : cases) {
    SCOPED_TRACE(c.routine);
    enter(c.routine);
    const uint32_t seed = platform::random_seed_get();
    // The model's passes up to the first of each kind.
    CountedDraws draw(seed);
    std::vector<OnePixelPass> passes;
    std::vector<uint64_t> draws_after;
    int first_colour_16 = 0, first_x_on_limit = 0, first_y_on_limit = 0;
    while (!first_colour_16 || !first_x_on_limit || !first_y_on_limit) {
      passes.push_back(next_one_pixel_pass(draw, c.mode));
      draws_after.push_back(draw.draws);
      const OnePixelPass& p = passes.back();
      const int n = static_cast<int>(passes.size());
      if (!first_colour_16 && p.c == 16 && p.x < c.mode.x_limit && p.y < c.mode.y_limit) {
        first_colour_16 = n;
      }
      if (!first_x_on_limit && p.x == c.mode.x_limit) first_x_on_limit = n;
      if (!first_y_on_limit && p.y == c.mode.y_limit) first_y_on_limit = n;
      ASSERT_LT(n, 20000);
    }
    for (const int through : {1, first_colour_16, first_x_on_limit, first_y_on_limit}) {
      SCOPED_TRACE("through pass " + std::to_string(through));
      enter(c.routine);
      scribble_on_page();
      platform::random_seed_set(seed);
      PageModel page(static_cast<int>(c.mode.x_limit), static_cast<int>(c.mode.y_limit));
      ExpectedReadings expected;
      expected.repeat({c.first_line, c.first_line}, 1);
      int last_read = 0;
      for (int k = 0; k < through; ++k) {
        const OnePixelPass& p = passes[static_cast<std::size_t>(k)];
        one_pixel_pass_readings(expected, c.mode.mode, p);
        page.set(p.x, p.y, static_cast<int>(p.c) & 15);
        last_read = page.read(p.x, p.y);
      }
      const FrameVariables variables;
      run_prefix(c.routine, expected.total());

      EXPECT_EQ(last_read, variables[5]);
      EXPECT_EQ(-1, first_page_difference(page));
      EXPECT_EQ(expected.first(), first_readings(kReadingsInOrder));
      EXPECT_TRUE(expected.lines_match(c.first_line, c.first_line + 13));
      EXPECT_EQ(draws_after[static_cast<std::size_t>(through - 1)], count(Op::random_single));
      EXPECT_EQ(SequenceModel::advance(seed, draws_after[static_cast<std::size_t>(through - 1)]),
                platform::random_seed_get());
      EXPECT_EQ(static_cast<uint64_t>(through), count(Op::pixel_set));
      EXPECT_EQ(static_cast<uint64_t>(through), count(Op::point_read));
      EXPECT_EQ(0x00AA00u, platform::palette_rgb(2));  // the default palette again
      EXPECT_EQ(0x0000AAu, platform::palette_rgb(1));
    }
  }
}

struct BoxesCase {
  const char* routine;
  BoxesMode mode;
};

// The boxes of a prefix that holds a box in the colour of the limit (drawn
// in 0), a box cut at the page's edge and a box whose corners come in
// reverse order, on the page the read-back routine leaves, which the clear
// wipes.
TEST_F(WorkloadTest, RandomBoxesFillTheBoxesOfTheSequenceCutAtThePageEdge) {
  const BoxesCase cases[] = {{"workload_random_boxes_mode1", kBoxesMode1},
                             {"workload_random_boxes_mode7", kBoxesMode7},
                             {"workload_random_boxes_mode12", kBoxesMode12}};
  for (const BoxesCase& c : cases) {
    SCOPED_TRACE(c.routine);
    const BoxesMode& m = c.mode;
    enter(c.routine);
    draw_over_page();
    const uint32_t seed = platform::random_seed_get();
    CountedDraws draw(seed);
    PageModel page(m.width, m.height);
    ExpectedReadings expected;
    expected.repeat({m.first_line, m.first_line}, 1);
    uint64_t boxes = 0;
    bool limit_colour = false, on_edge = false, reversed = false;
    while (!limit_colour || !on_edge || !reversed) {
      const BoxPass b = next_box(draw, m);
      box_readings(expected, m, b);
      page.box(b.x1, b.y1, b.x2, b.y2, static_cast<int>(b.c) & (m.mode == 1 ? 3 : 15));
      ++boxes;
      limit_colour |= b.c == m.colour_limit;
      on_edge |= b.x1 == m.x_limit || b.x2 == m.x_limit || b.y1 == m.y_limit || b.y2 == m.y_limit;
      reversed |= b.x1 > b.x2 && b.y1 > b.y2;
      ASSERT_LT(boxes, 1000u);
    }
    run_prefix(c.routine, expected.total());

    EXPECT_EQ(-1, first_page_difference(page));
    EXPECT_EQ(expected.first(), first_readings(kReadingsInOrder));
    EXPECT_TRUE(expected.lines_match(m.first_line, m.first_line + 12));
    EXPECT_EQ(draw.draws, count(Op::random_single));
    EXPECT_EQ(draw.sequence.seed, platform::random_seed_get());
    EXPECT_EQ(boxes, count(Op::draw_line));
    EXPECT_EQ(1u, count(Op::screen_clear));
  }
}

}  // namespace
}  // namespace workload_tests
