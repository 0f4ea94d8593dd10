// Flood fills against literal breadth-first references on random pages, and
// the fills that the workload routines rely on.
#include <cmath>
#include <deque>
#include <random>
#include <string>

#include "screen/fill.h"
#include "screen_fixture.h"
#include "platform/runtime_access.h"

namespace screen_test {
namespace {

using FillTest = ScreenTest;

// The comparisons with the reference run once for each kind of row scan.
class FillGroupsTest : public ScreenTest, public ::testing::WithParamInterface<platform::screen::FillGroups> {
 protected:
  // The base fixture's setup runs first, then the parameter picks the row scan, so every fill in
  // the test uses that scan.
  void SetUp() override {
    ScreenTest::SetUp();
    platform::screen::use_fill_groups(GetParam());
  }
  // Puts back kWidest after each parameterised test, so FillTest tests in this suite see the same
  // scan whichever parameter ran last.
  void TearDown() override { platform::screen::use_fill_groups(platform::screen::FillGroups::kWidest); }
};

// Each TEST_P below runs twice, once per row scan, with the names By16 and Widest in the test
// names.
INSTANTIATE_TEST_SUITE_P(Groups, FillGroupsTest,
                         ::testing::Values(platform::screen::FillGroups::k16, platform::screen::FillGroups::kWidest),
                         [](const auto& info) {
                           return info.param == platform::screen::FillGroups::k16 ? std::string("By16") : std::string("Widest");
                         });

// A byte-per-pixel copy of the visible page, w pixels a row; at does no bounds check, so callers
// keep x and y inside w by h.
struct Page {
  int w, h;
  std::vector<uint8_t> px;
  uint8_t& at(int x, int y) { return px[y * w + x]; }
};

// Builds a Page from the current mode's size and the visible page's bytes; tests compare two
// snapshots byte by byte.
Page snapshot() {
  const platform::ScreenInfo info = platform::screen_info();
  return Page{info.width, info.height, platform::visible_page_bytes()};
}

// An inclusive rectangle in page pixels, used as the clip of the reference fill.
struct Clip {
  int x1, y1, x2, y2;
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Reads the runtime's current view back from screen_info, so the reference clips to whatever the
// runtime made of view_set's arguments.
Clip current_clip() {
  const platform::ScreenInfo info = platform::screen_info();
  return Clip{info.view_x1, info.view_y1, info.view_x2, info.view_y2};
}

// The plain fill as stated: breadth first, each pixel once.
void reference_fill(Page& p, const Clip& k, int sx, int sy, int paint, int border) {
  // When no border is given the callers pass the paint colour as the border, so a start already in
  // the paint colour also paints nothing.
  if (!k.contains(sx, sy) || p.at(sx, sy) == border) return;
  // A pixel is marked when queued, not when painted, so no pixel enters the queue twice.
  std::vector<char> seen(p.w * p.h, 0);
  std::deque<std::pair<int, int>> q{{sx, sy}};
  seen[sy * p.w + sx] = 1;
  while (!q.empty()) {
    auto [x, y] = q.front();
    q.pop_front();
    p.at(x, y) = static_cast<uint8_t>(paint);
    const int nx[] = {x - 1, x + 1, x, x}, ny[] = {y, y, y - 1, y + 1};
    for (int i = 0; i < 4; ++i) {
      // A neighbour is skipped when outside the clip, already queued or in the border colour as
      // the page holds it now.
      if (!k.contains(nx[i], ny[i]) || seen[ny[i] * p.w + nx[i]] || p.at(nx[i], ny[i]) == border) continue;
      seen[ny[i] * p.w + nx[i]] = 1;
      q.push_back({nx[i], ny[i]});
    }
  }
}

// Random page content: boxes, lines and circles in the mode's colours.
void scribble(std::mt19937& rng, int colours) {
  // Coordinates run 20 pixels past each page edge, so figures are often clipped.
  const platform::ScreenInfo info = platform::screen_info();
  std::uniform_int_distribution<int> x(-20, info.width + 20), y(-20, info.height + 20), c(0, colours - 1);
  std::uniform_int_distribution<int> kind(0, 3), r(0, 60);
  const int figures = std::uniform_int_distribution<int>(0, 120)(rng);
  for (int i = 0; i < figures; ++i) {
    // Kinds 0 to 2 are passed as draw_line's own style argument; kind 3 draws a circle of radius 0
    // to 60.
    const int k = kind(rng);
    if (k == 3) {
      draw_circle(x(rng), y(rng), r(rng), c(rng), 0, false);
    } else {
      draw_line(x(rng), y(rng), x(rng), y(rng), c(rng), k);
    }
  }
  // Speckle so spans break up in every row.
  const int dots = std::uniform_int_distribution<int>(0, 3000)(rng);
  // Dots may fall off the page; pixel_set drops those.
  for (int i = 0; i < dots; ++i) pixel_set(x(rng), y(rng), c(rng));
}

TEST_P(FillGroupsTest, PaintsExactlyTheBreadthFirstRegionOnRandomPages) {
  std::mt19937 rng(12345);
  const int modes[] = {1, 2, 7, 9, 12};
  for (int round = 0; round < 150; ++round) {
    const int mode = modes[round % 5];
    // Another mode is set first, so that setting `mode` is always a change from a different mode.
    screen_mode_set(mode == 1 ? 7 : 1);
    screen_mode_set(mode);
    // Colour counts per mode: 4 in mode 1, 2 in mode 2, 16 otherwise; colours - 1 is the mask used
    // below.
    const int colours = mode == 1 ? 4 : (mode == 2 ? 2 : 16);
    scribble(rng, colours);
    const platform::ScreenInfo info = platform::screen_info();
    if (round % 3 == 1) {
      std::uniform_int_distribution<int> vx(0, info.width - 1), vy(0, info.height - 1);
      // Corners are random and may come in either order; current_clip reads back the view as
      // stored.
      view_set(vx(rng), vy(rng), vx(rng), vy(rng));
    }
    const Clip k = current_clip();
    const bool view = platform::screen_info().view_set;
    // flood_fill takes coordinates relative to the view's corner when a view is set, so page
    // points are shifted by this origin.
    const int origin_x = view ? k.x1 : 0, origin_y = view ? k.y1 : 0;
    // Starts range two pixels past the clip on each side, so some fills start outside it.
    std::uniform_int_distribution<int> sx(k.x1 - 2, k.x2 + 2), sy(k.y1 - 2, k.y2 + 2);
    // Paint and border go up to twice the colour count; the reference gets them masked, e.g. in
    // mode 1 colour 6 becomes 6 & 3 = 2.
    std::uniform_int_distribution<int> c(0, 2 * colours - 1);
    for (int fill = 0; fill < 4; ++fill) {
      const int x = sx(rng), y = sy(rng), paint = c(rng), border = c(rng);
      // Odd fills give a border; even ones leave it out, and the reference then uses the paint
      // colour as the border.
      const bool border_given = (fill % 2) == 1;
      Page expected = snapshot();
      const int mask = colours - 1;
      reference_fill(expected, k, x, y, paint & mask, (border_given ? border : paint) & mask);
      flood_fill(static_cast<float>(x - origin_x), static_cast<float>(y - origin_y), paint, border,
                 border_given);
      ASSERT_EQ(take_error(), 0);
      const Page got = snapshot();
      int diffs = 0, fx = -1, fy = -1;
      for (size_t i = 0; i < got.px.size(); ++i) {
        // The post-increment test records the position of only the first difference while still
        // counting all of them.
        if (got.px[i] != expected.px[i] && diffs++ == 0) fx = int(i) % got.w, fy = int(i) / got.w;
      }
      ASSERT_EQ(diffs, 0) << fx << "," << fy << " got " << int(got.px[fy * got.w + fx]) << " want "
                          << int(expected.px[fy * got.w + fx]) << " clip " << k.x1 << "," << k.y1 << "," << k.x2 << "," << k.y2
          << " paint " << paint << " border " << border << " round " << round << " fill " << fill << " mode " << mode << " at " << x << "," << y;
    }
  }
}

// Fills from page point (x, y) and compares the whole page with the
// reference; `what` names the case in a failure.
void expect_fill_matches_reference(int x, int y, int paint, int border, bool border_given, const std::string& what) {
  const platform::ScreenInfo info = platform::screen_info();
  const Clip k = current_clip();
  // The same masks as colours - 1 in the random test: 3, 1 or 15.
  const int mask = info.mode == 1 ? 3 : (info.mode == 2 ? 1 : 15);
  Page expected = snapshot();
  reference_fill(expected, k, x, y, paint & mask, (border_given ? border : paint) & mask);
  // Converts the page start to view coordinates when a view is set.
  const int ox = info.view_set ? k.x1 : 0, oy = info.view_set ? k.y1 : 0;
  flood_fill(static_cast<float>(x - ox), static_cast<float>(y - oy), paint, border, border_given);
  const Page got = snapshot();
  for (size_t i = 0; i < got.px.size(); ++i) {
    if (got.px[i] != expected.px[i]) {
      ADD_FAILURE() << what << ": first difference at " << int(i) % got.w << "," << int(i) / got.w << " got "
                    << int(got.px[i]) << " want " << int(expected.px[i]) << " (start " << x << "," << y
                    << " paint " << paint << " border " << border << (border_given ? "" : " not given") << ")";
      // Stops at the first difference, so one case adds at most one failure.
      return;
    }
  }
}

TEST_P(FillGroupsTest, NoisePagesWithManyShortRuns) {
  // Every row broken into runs of a few pixels, in two or three colours:
  // runs start and end at every offset within a 16- or 32-pixel group.
  std::mt19937 rng(99);
  for (int round = 0; round < 12; ++round) {
    const int mode = round % 2 == 0 ? 12 : 7;
    screen_mode_set(mode == 12 ? 7 : 12);
    screen_mode_set(mode);
    const platform::ScreenInfo info = platform::screen_info();
    const int colours = 2 + round % 2;
    std::uniform_int_distribution<int> c(0, colours - 1), percent(0, 99);
    // The share of border pixels grows from 25% to 80% over the 12 rounds.
    const int border_share = 25 + 5 * round;
    for (int y = 0; y < info.height; ++y) {
      for (int x = 0; x < info.width; ++x) {
        // Colour 5 is the border; the others are 0 to 2, so never 5.
        if (percent(rng) < border_share) pixel_set(x, y, 5);
        else pixel_set(x, y, c(rng));
      }
    }
    std::uniform_int_distribution<int> sx(0, info.width - 1), sy(0, info.height - 1);
    for (int fill = 0; fill < 6; ++fill) {
      const int x = sx(rng), y = sy(rng);
      // Every third fill gives no border; fill 2 of each three paints in 5, the border colour
      // itself.
      const bool given = fill % 3 != 0;
      expect_fill_matches_reference(x, y, fill % 3 == 2 ? 5 : c(rng), 5, given,
                                    "noise round " + std::to_string(round) + " fill " + std::to_string(fill));
    }
  }
}

TEST_P(FillGroupsTest, NarrowViewsAndRunsAtEveryGroupOffset) {
  // Views from 1 to 70 pixels wide at every alignment, so a run meets the
  // view's edges at every lane of a 16- and 32-pixel group, with and
  // without a border colour of its own.
  std::mt19937 rng(4242);
  screen_mode_set(12);
  for (int width = 1; width <= 70; ++width) {
    screen_mode_set(1);
    screen_mode_set(12);
    scribble(rng, 16);
    // The modulus keeps x1 + width within 640 columns; y1 stays below 400, so the 61-row view ends
    // by row 459.
    const int x1 = (width * 37) % (640 - width), y1 = (width * 13) % 400;
    view_set(x1, y1, x1 + width - 1, y1 + 60);
    std::uniform_int_distribution<int> dx(0, width - 1), dy(0, 60), c(0, 15);
    for (int fill = 0; fill < 3; ++fill) {
      // The first fill's border equals its paint; the third passes no border at all.
      const int paint = c(rng), border = fill == 0 ? paint : c(rng);
      expect_fill_matches_reference(x1 + dx(rng), y1 + dy(rng), paint, border, fill != 2,
                                    "view width " + std::to_string(width));
    }
  }
}

TEST_P(FillGroupsTest, SpiralsAndOnePixelCorridors) {
  // A square spiral wall with a one-pixel corridor, and a comb of one-pixel
  // teeth that the fill must enter from below and leave again.
  for (const int mode : {12, 7}) {
    screen_mode_set(mode == 12 ? 7 : 12);
    screen_mode_set(mode);
    const platform::ScreenInfo info = platform::screen_info();
    // Walls two pixels apart, turning inwards: a one-pixel corridor that
    // winds to the centre.
    int x = 2, y = 2, run_x = info.width - 5, run_y = info.height / 2 - 5;
    // Each lap draws right, down, then two shorter runs left and up, so parallel walls stay two
    // pixels apart and leave a one-pixel corridor; the loop ends once a run length drops to 2 or
    // less.
    while (run_x > 2 && run_y > 2) {
      draw_line(x, y, x + run_x, y, 9, kLineSolid);
      x += run_x;
      draw_line(x, y, x, y + run_y, 9, kLineSolid);
      y += run_y;
      run_x -= 2;
      draw_line(x, y, x - run_x, y, 9, kLineSolid);
      x -= run_x;
      run_y -= 2;
      draw_line(x, y, x, y - run_y, 9, kLineSolid);
      y -= run_y;
      run_x -= 2;
      run_y -= 2;
    }
    const int comb_top = info.height / 2 + 5;
    // Teeth stand on every even column from comb_top down to height - 10, capped by the line above
    // them, leaving one-pixel gaps open only from below.
    for (int x = 0; x < info.width; x += 2) draw_line(x, comb_top, x, info.height - 10, 9, kLineSolid);
    draw_line(0, comb_top - 1, info.width - 1, comb_top - 1, 9, kLineSolid);
    // From (1, 1), outside the spiral's first wall, paint 4 fills what the walls leave open around
    // it.
    expect_fill_matches_reference(1, 1, 4, 9, true, "spiral from outside, mode " + std::to_string(mode));
    expect_fill_matches_reference(info.width / 2, info.height / 4, 6, 9, true, "spiral centre");
    expect_fill_matches_reference(3, info.height - 3, 4, 9, true, "comb from below");
    // The start was painted 4 by the previous fill and 4 is also the border here, so the reference
    // expects no change.
    expect_fill_matches_reference(3, info.height - 3, 4, 0, false, "comb again, own colour");
    // Filling with the wall colour and no border given makes the wall itself the border again.
    expect_fill_matches_reference(1, 1, 9, 0, false, "spiral wall colour");
  }
}

// The outlines that the workload routines fill: triangles, circles and
// ellipses, hexagons.
void draw_polygon(const std::vector<std::pair<int, int>>& v, int colour) {
  for (size_t i = 0; i < v.size(); ++i) {
    const auto& a = v[i];
    const auto& b = v[(i + 1) % v.size()];
    draw_line(a.first, a.second, b.first, b.second, colour, kLineSolid);
  }
}

TEST_P(FillGroupsTest, RoutineShapesInsideAndOutsideOnBothPageSizes) {
  std::mt19937 rng(2024);
  for (const int mode : {12, 7}) {
    // Sets the mode through a different one and keeps its size in a const for the shape ranges.
    const platform::ScreenInfo size = [&] {
      screen_mode_set(mode == 12 ? 7 : 12);
      screen_mode_set(mode);
      return platform::screen_info();
    }();
    // Vertex ranges include width and height, one past the page; colour 16 masks to 0, so outlines
    // or paint may be the background.
    std::uniform_int_distribution<int> px(0, size.width), py(0, size.height), c(0, 16), r(0, 99);
    for (int shape = 0; shape < 30; ++shape) {
      screen_clear();
      const int outline = c(rng), paint = c(rng);
      const int x1 = px(rng), y1 = py(rng);
      std::string what = "mode " + std::to_string(mode) + " shape " + std::to_string(shape);
      if (shape % 3 == 0) {
        draw_polygon({{x1, y1}, {px(rng), py(rng)}, {px(rng), py(rng)}}, outline);
        what += " triangle";
      } else if (shape % 3 == 1) {
        const int cx = x1, cy = y1, radius = r(rng) + 2;
        std::vector<std::pair<int, int>> hexagon;
        for (int i = 0; i < 6; ++i) {
          hexagon.push_back({cx + static_cast<int>(radius * std::cos(i * 3.14159265 / 3)),
                             cy + static_cast<int>(radius * std::sin(i * 3.14159265 / 3))});
        }
        draw_polygon(hexagon, outline);
        what += " hexagon";
      } else {
        draw_circle(x1, y1, r(rng), outline, 0, false);
        what += " circle";
      }
      // The fills of the routines: one pixel right of and below the first
      // vertex with the outline as border, twice (the second walks pixels
      // already painted), then from the centre in the outline's colour.
      expect_fill_matches_reference(x1 + 1, y1 + 1, paint, outline, true, what + " first");
      expect_fill_matches_reference(x1 + 1, y1 + 1, paint, outline, true, what + " again");
      // paint ^ 1 flips the low bit, so this fill always changes colour over pixels the first fill
      // painted.
      expect_fill_matches_reference(x1 + 1, y1 + 1, paint ^ 1, outline, true, what + " other colour");
      // (x1, y1) is a triangle's vertex or a hexagon's or circle's centre; with no border given
      // the outline colour is both paint and border.
      expect_fill_matches_reference(x1, y1, outline, 0, false, what + " own colour");
    }
  }
}

TEST_F(FillTest, StartOutsideTheViewOrOnTheBorderPaintsNothing) {
  screen_mode_set(12);
  draw_line(0, 0, 639, 479, 4, kLineFilledBox);
  view_set(10, 10, 20, 20);
  // The view runs 10 to 20, so view x 11 is page x 21 and view y -1 is page y 9, both outside.
  flood_fill(11, 0, 2, 0, false);  // page x 21: outside
  flood_fill(0, -1, 2, 0, false);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 2), 0);
  flood_fill(0, 0, 2, 4, true);  // start pixel has the border colour
  EXPECT_EQ(count_colour(0, 0, 639, 479, 2), 0);
  flood_fill(0, 0, 2, 0, false);
  // The view is 11 by 11 pixels, all colour 4, so the fill covers 121.
  EXPECT_EQ(count_colour(0, 0, 639, 479, 2), 121);
}

TEST_F(FillTest, FillWithABorderWalksThroughPixelsAlreadyPainted) {
  screen_mode_set(12);
  draw_line(0, 0, 639, 479, 5, kLineFilledBox);
  // The border 9 appears nowhere, so the fill passes through this paint-coloured wall and covers
  // the whole page.
  draw_line(100, 0, 100, 479, 2, kLineSolid);  // a wall in the paint colour
  flood_fill(10, 10, 2, 9, true);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 2), 640 * 480);
}

TEST_F(FillTest, FirstFillOfThePaletteFillPage) {
  screen_mode_set(1);
  draw_line(0, 40, 315, 199, 1, kLineBox);
  view_set(0, 40, 312, 198);
  screen_clear();
  view_set(1, 40, 314, 199);
  draw_line(0, 40, 315, 199, 1, kLineFilledBox);
  const int before = count_colour(1, 40, 314, 199, 1);
  flood_fill(10, 10, 1, 0, false);
  // 50240 is 314 by 160, every pixel of the view; before the fill the filled box had left 12558 of
  // them in another colour.
  EXPECT_EQ(count_colour(1, 40, 314, 199, 1) - before, 12558);
  EXPECT_EQ(count_colour(1, 40, 314, 199, 1), 50240);
  for (int colour : {2, 3, 4, 5}) {
    flood_fill(10, 10, colour, 0, false);
    // Each colour is masked to two bits, so 4 paints 0 and 5 paints 1; with no border given, each
    // fill takes the whole view, which holds one colour.
    EXPECT_EQ(count_colour(1, 40, 314, 199, colour & 3), 50240) << colour;
  }
}

TEST_F(FillTest, WholePageFillsOfTheFloodFillRoutines) {
  screen_mode_set(12);
  // Colour 16 masks to 0, the start pixel's colour, and with no border that colour is the border,
  // so the page stays all 0.
  flood_fill(639, 479, 16, 0, false);  // colour 0 on a page of colour 0
  EXPECT_EQ(count_colour(0, 0, 639, 479, 0), 640 * 480);
  flood_fill(320, 0, 7, 0, false);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 7), 640 * 480);
  // x 640 lies just past the page's last column, so nothing is painted.
  flood_fill(640, 0, 3, 0, false);  // off the page
  EXPECT_EQ(count_colour(0, 0, 639, 479, 7), 640 * 480);
}

}  // namespace
}  // namespace screen_test
