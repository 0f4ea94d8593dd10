// Drawing: lines, boxes, pixels, read-back and ellipse outlines, with the
// view's translation and clipping, the colour mask and the driver's frame.
#include <cmath>
#include <random>
#include <string>
#include <utility>

#include "screen_fixture.h"
#include "platform/runtime_access.h"

namespace screen_test {
namespace {

using DrawTest = ScreenTest;

TEST_F(DrawTest, ProgressFrameAndTheViewClearedOverIt) {
  screen_mode_set(1);
  draw_line(0, 40, 315, 199, 1, kLineBox);
  EXPECT_EQ(count_colour(0, 0, 319, 199, 1), 2 * 316 + 2 * 158);
  EXPECT_EQ(platform::page_pixel(315, 40), 1);
  EXPECT_EQ(platform::page_pixel(316, 40), 0);
  // Lines 136 to 145: clear a view over the frame, then fill another.
  view_set(0, 40, 312, 198);
  screen_clear();
  EXPECT_EQ(count_colour(0, 40, 312, 198, 1), 0);
  EXPECT_EQ(count_colour(315, 40, 315, 199, 1), 160);  // right side
  EXPECT_EQ(count_colour(0, 199, 315, 199, 1), 316);   // bottom edge
  EXPECT_EQ(count_colour(0, 40, 319, 40, 1), 3);       // top edge columns 313-315
  view_set(1, 40, 314, 199);
  draw_line(0, 40, 315, 199, 1, kLineFilledBox);
  EXPECT_EQ(count_colour(1, 80, 314, 199, 1), 314 * 120);
  EXPECT_EQ(count_colour(1, 41, 314, 79, 1), 0);
  EXPECT_EQ(count_colour(1, 40, 314, 40, 1), 2);
}

TEST_F(DrawTest, ViewClearFillsExactlyTheView) {
  screen_mode_set(1);
  view_set(1, 41, 314, 198);
  draw_line(0, 0, 500, 500, 1, kLineFilledBox);
  EXPECT_EQ(count_colour(0, 0, 319, 199, 1), 314 * 158);
  EXPECT_EQ(count_colour(1, 41, 314, 198, 1), 314 * 158);
}

TEST_F(DrawTest, LinesVisitEveryStepAndClip) {
  screen_mode_set(12);
  draw_line(5, 5, 5, 5, 9, kLineSolid);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 9), 1);
  draw_line(10, 10, 30, 17, 2, kLineSolid);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 2), 21);
  for (int x = 10; x <= 30; ++x) EXPECT_EQ(count_colour(x, 0, x, 479, 2), 1) << x;
  draw_line(100, 10, 103, 40, 3, kLineSolid);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 3), 31);
  EXPECT_EQ(platform::page_pixel(100, 10), 3);
  EXPECT_EQ(platform::page_pixel(103, 40), 3);
  // Far ends are clipped without walking the whole line.
  view_set(200, 200, 209, 209);
  draw_line(-1.0e8f, 5, 1.0e8f, 5, 4, kLineSolid);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 4), 10);
  EXPECT_EQ(count_colour(200, 205, 209, 205, 4), 10);
  // Colour 16 is colour 0 under the mask.
  draw_line(0, 0, 9, 9, 16 + 5, kLineFilledBox);
  EXPECT_EQ(count_colour(200, 200, 209, 209, 5), 100);
}

// The solid line as stated: one pixel per step of the longer axis, the other
// coordinate the exact position rounded half up, kept when inside the clip.
std::vector<std::pair<int, int>> reference_line(int x1, int y1, int x2, int y2, int cx1, int cy1,
                                                int cx2, int cy2) {
  std::vector<std::pair<int, int>> pixels;
  const int64_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int64_t major = std::max(dx, dy), minor = std::min(dx, dy);
  for (int64_t i = 0; i <= major; ++i) {
    const int64_t along = i, across = major == 0 ? 0 : (2 * i * minor + major) / (2 * major);
    const int64_t x = x1 + (x2 >= x1 ? 1 : -1) * (dx >= dy ? along : across);
    const int64_t y = y1 + (y2 >= y1 ? 1 : -1) * (dx >= dy ? across : along);
    if (x >= cx1 && x <= cx2 && y >= cy1 && y <= cy2) pixels.emplace_back(int(x), int(y));
  }
  return pixels;
}

// Lines about the longest whose pixels are found in fixed point (major
// 46340), the shortest that keep a running remainder (46341) and one far
// beyond, with slopes whose exact positions fall on halves, crossing the
// page in every direction.
TEST_F(DrawTest, LongLinesOnBothSidesOfTheFixedPointLimitMatchTheReference) {
  screen_mode_set(12);
  const int majors[] = {46339, 46340, 46341, 46342, 1000003};
  const int minors[] = {1, 2, 479, 23170, 23171, 46339};
  for (const int major : majors) {
    for (const int minor : minors) {
      for (int direction = 0; direction < 8; ++direction) {
        const bool steep = direction & 4;
        const int sx = direction & 1 ? -1 : 1, sy = direction & 2 ? -1 : 1;
        const int dx = (steep ? minor : major) * sx, dy = (steep ? major : minor) * sy;
        // The line passes through the page near (320 + 7, 240 - 3).
        const int x1 = 327 - dx / 2, y1 = 237 - dy / 2, x2 = x1 + dx, y2 = y1 + dy;
        screen_clear();
        draw_line(x1, y1, x2, y2, 1, kLineSolid);
        const auto want = reference_line(x1, y1, x2, y2, 0, 0, 639, 479);
        ASSERT_EQ(count_colour(0, 0, 639, 479, 1), int(want.size())) << major << " " << minor << " " << direction;
        for (auto [x, y] : want) {
          ASSERT_EQ(platform::page_pixel(x, y), 1) << major << " " << minor << " " << direction << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(DrawTest, LinesMatchThePlainSteppingReferenceInAnyView) {
  std::mt19937 rng(31);
  screen_mode_set(12);
  for (int round = 0; round < 400; ++round) {
    std::uniform_int_distribution<int> vx(0, 639), vy(0, 479);
    int cx1 = vx(rng), cx2 = vx(rng), cy1 = vy(rng), cy2 = vy(rng);
    if (cx1 > cx2) std::swap(cx1, cx2);
    if (cy1 > cy2) std::swap(cy1, cy2);
    if (round % 4 == 0) cx1 = cy1 = 0, cx2 = 639, cy2 = 479;
    view_set(cx1, cy1, cx2, cy2);
    screen_clear();
    // End points around and far beyond the view, in view coordinates.
    const int reach = round % 5 == 0 ? 5000 : 700;
    std::uniform_int_distribution<int> p(-reach, reach);
    const int x1 = p(rng), y1 = p(rng), x2 = p(rng), y2 = p(rng);
    draw_line(x1, y1, x2, y2, 1, kLineSolid);
    const auto want = reference_line(x1 + cx1, y1 + cy1, x2 + cx1, y2 + cy1, cx1, cy1, cx2, cy2);
    int drawn = count_colour(cx1, cy1, cx2, cy2, 1);
    ASSERT_EQ(drawn, int(want.size())) << round;
    for (auto [x, y] : want) ASSERT_EQ(platform::page_pixel(x, y), 1) << round << " at " << x << "," << y;
  }
}

// Draws the line from (x1, y1) to (x2, y2), given in page coordinates, on a
// cleared page in the view (cx1, cy1)-(cx2, cy2), and compares the page
// with the reference: the same count in the view and every reference pixel
// set. `what` names the case in failures.
void expect_reference_line(int x1, int y1, int x2, int y2, int cx1, int cy1, int cx2, int cy2,
                           const std::string& what) {
  view_set(cx1, cy1, cx2, cy2);
  screen_clear();
  draw_line(x1 - cx1, y1 - cy1, x2 - cx1, y2 - cy1, 1, kLineSolid);
  const auto want = reference_line(x1, y1, x2, y2, cx1, cy1, cx2, cy2);
  ASSERT_EQ(count_colour(cx1, cy1, cx2, cy2, 1), int(want.size())) << what;
  for (auto [x, y] : want) ASSERT_EQ(platform::page_pixel(x, y), 1) << what << " at " << x << "," << y;
}

// Level-ish lines just short of the fixed-point limit with a row whose run
// starts at an exact position one to three 1 / (2 minor) past a whole
// number, far along the line where the fixed-point error of the row starts
// is largest; that row's first pixel is placed at the page's centre. Two
// fewer bits of fraction would start these runs a pixel late.
TEST_F(DrawTest, RowStartsFarAlongLongLinesMatchTheReference) {
  screen_mode_set(12);
  struct Case {
    int major, minor, row, start;  // the row and the step its run starts at
  };
  const Case cases[] = {{46340, 46329, 40012, 40022}, {46340, 46269, 45292, 45362}, {46340, 46251, 45472, 45560},
                        {46340, 46247, 35556, 35628}, {46340, 46239, 30445, 30512}, {46340, 46211, 37435, 37540}};
  for (const Case& c : cases) {
    const int x1 = 320 - c.start, y1 = 240 - c.row;
    const std::string what = std::to_string(c.major) + "," + std::to_string(c.minor) + " row " + std::to_string(c.row);
    expect_reference_line(x1, y1, x1 + c.major, y1 + c.minor, 0, 0, 639, 479, what);
    expect_reference_line(x1 + c.major, y1 + c.minor, x1, y1, 0, 0, 639, 479, "back " + what);
  }
}

// Halves round away from the start: a line and its reverse take different
// pixels where the exact position falls on a half (here every other step).
TEST_F(DrawTest, HalvesRoundAwayFromTheStartInEitherDirection) {
  screen_mode_set(12);
  draw_line(0, 0, 4, 1, 1, kLineSolid);
  EXPECT_EQ(count_colour(0, 0, 639, 0, 1), 2);  // x 0 and 1; x 2 on row 1
  EXPECT_EQ(platform::page_pixel(2, 1), 1);
  screen_clear();
  draw_line(4, 1, 0, 0, 1, kLineSolid);
  EXPECT_EQ(count_colour(0, 0, 639, 0, 1), 3);  // x 0 to 2; x 2 on row 0
  EXPECT_EQ(platform::page_pixel(2, 1), 0);
  screen_clear();
  draw_line(0, 0, 1, 4, 1, kLineSolid);  // the same, steep
  EXPECT_EQ(count_colour(0, 0, 0, 479, 1), 2);
  EXPECT_EQ(platform::page_pixel(1, 2), 1);
  screen_clear();
  draw_line(1, 4, 0, 0, 1, kLineSolid);
  EXPECT_EQ(count_colour(0, 0, 0, 479, 1), 3);
  EXPECT_EQ(platform::page_pixel(0, 2), 1);
}

// Level-ish lines are written a row at a time, each row's run with stores
// of the width of the line's run length (1, 2, 4, 8, 16, 32 or any beyond
// 63) and its end runs with half that width; steep ones a pixel a row,
// eight rows at a time. Lengths on both sides of each width, slopes whose
// positions fall on halves (1/2, 1, 2, 1/4, 1/64, ...), row counts on all
// sides of the blocks of four and eight, one-pixel, level and upright lines,
// in all eight directions, along the page's edges and inside it.
TEST_F(DrawTest, LinesOfEveryRunWidthAndDirectionMatchTheReference) {
  screen_mode_set(12);
  struct Slope {
    int major, minor;
  };
  const Slope slopes[] = {
      {0, 0},     {1, 0},     {1, 1},     {2, 1},     {3, 1},     {3, 2},     {4, 1},     {4, 2},
      {4, 3},     {5, 2},     {5, 3},     {6, 5},     {7, 2},     {7, 3},     {8, 1},     {8, 3},
      {8, 4},     {9, 4},     {10, 9},    {11, 5},    {12, 5},    {13, 6},    {15, 1},    {16, 1},
      {16, 8},    {17, 8},    {17, 9},    {24, 3},    {31, 1},    {32, 1},    {33, 1},    {33, 16},
      {63, 1},    {64, 1},    {65, 1},    {96, 3},    {127, 2},   {128, 2},   {129, 2},   {200, 199},
      {200, 200}, {255, 4},   {256, 4},   {300, 150}, {300, 151}, {301, 150}, {320, 5},   {320, 6},
      {320, 7},   {320, 8},   {320, 9},   {320, 10},  {479, 239}, {479, 240}, {479, 479}, {600, 300},
      {639, 1},   {639, 9},   {639, 10},  {639, 319}, {639, 320}, {639, 479}};
  for (const Slope& s : slopes) {
    for (int direction = 0; direction < 8; ++direction) {
      const bool steep = direction & 4;
      const int sx = direction & 1 ? -1 : 1, sy = direction & 2 ? -1 : 1;
      const int dx = (steep ? s.minor : s.major) * sx, dy = (steep ? s.major : s.minor) * sy;
      if (std::abs(dx) > 639 || std::abs(dy) > 479) continue;
      // From the page's corner or edge the line leaves, then from inside.
      const int corner_x = dx >= 0 ? 0 : 639, corner_y = dy >= 0 ? 0 : 479;
      const int inner_x = dx >= 0 ? 3 : 636 - (639 - std::abs(dx)) / 2;
      const int inner_y = dy >= 0 ? 2 : 477 - (479 - std::abs(dy)) / 2;
      for (auto [x1, y1] : {std::pair{corner_x, corner_y}, std::pair{inner_x, inner_y}}) {
        const std::string what = std::to_string(x1) + "," + std::to_string(y1) + " by " + std::to_string(dx) +
                                 "," + std::to_string(dy);
        expect_reference_line(x1, y1, x1 + dx, y1 + dy, 0, 0, 639, 479, what);
        expect_reference_line(x1 + dx, y1 + dy, x1, y1, 0, 0, 639, 479, "back " + what);
      }
    }
  }
}

// A view's edge through every place in a run: the line is moved a pixel at a
// time across each edge of the view, in both directions, for level-ish runs
// of 1 to 9 pixels and steep ones.
TEST_F(DrawTest, LinesEnteringAndLeavingTheViewMidRunMatchTheReference) {
  screen_mode_set(12);
  const int cx1 = 200, cy1 = 150, cx2 = 263, cy2 = 190;
  struct Slope {
    int dx, dy;
  };
  const Slope slopes[] = {{90, 10}, {90, 20}, {90, 30}, {90, 45}, {90, 60}, {90, 89}, {90, 90},
                          {70, 31}, {81, 9},  {20, 80}, {45, 90}, {9, 81},  {1, 70},  {70, 0}};
  for (const Slope& s : slopes) {
    for (int flip = 0; flip < 4; ++flip) {
      const int dx = flip & 1 ? -s.dx : s.dx, dy = flip & 2 ? -s.dy : s.dy;
      for (int shift = -12; shift <= 12; ++shift) {
        // Through the view's left and top edges, then its right and bottom.
        for (auto [x1, y1] : {std::pair{cx1 - dx / 2 + shift, cy1 - dy / 2 + shift / 3},
                              std::pair{cx2 - dx / 2 + shift, cy2 - dy / 2 - shift / 3}}) {
          const std::string what = std::to_string(x1) + "," + std::to_string(y1) + " by " +
                                   std::to_string(dx) + "," + std::to_string(dy);
          expect_reference_line(x1, y1, x1 + dx, y1 + dy, cx1, cy1, cx2, cy2, what);
        }
      }
    }
  }
}

// Many random segments of every kind against the reference: inside the
// page, short ones as the routines' figures draw them, ones crossing the
// page or a view, slopes of small ratios, in the modes' page sizes. Each
// segment is drawn, its reference pixels checked and put back to 0 one by
// one; the page is checked clear after every batch.
TEST_F(DrawTest, ManyRandomSegmentsMatchTheReference) {
  std::mt19937_64 rng(20261214);
  const auto uniform = [&](int lo, int hi) { return lo + int(rng() % uint64_t(hi - lo + 1)); };
  const int modes[] = {1, 9, 12};
  for (int batch = 0; batch < 120; ++batch) {
    screen_mode_set(modes[batch % 3]);
    const platform::ScreenInfo info = platform::screen_info();
    const int w = info.width, h = info.height;
    int cx1 = 0, cy1 = 0, cx2 = w - 1, cy2 = h - 1;
    if (batch % 4 == 3) {
      cx1 = uniform(0, w / 2), cx2 = uniform(cx1, w - 1), cy1 = uniform(0, h / 2), cy2 = uniform(cy1, h - 1);
    }
    view_set(cx1, cy1, cx2, cy2);
    screen_clear();
    for (int n = 0; n < 2000; ++n) {
      int x1, y1, x2, y2;
      const int kind = uniform(0, 15);
      if (kind < 8) {
        x1 = uniform(0, w - 1), y1 = uniform(0, h - 1), x2 = uniform(0, w - 1), y2 = uniform(0, h - 1);
      } else if (kind < 11) {
        x1 = uniform(-5, w + 4), y1 = uniform(-5, h + 4), x2 = x1 + uniform(-12, 12), y2 = y1 + uniform(-12, 12);
      } else if (kind < 14) {
        x1 = uniform(-300, w + 300), y1 = uniform(-300, h + 300);
        x2 = uniform(-300, w + 300), y2 = uniform(-300, h + 300);
      } else {
        const int p = uniform(-8, 8), q = uniform(1, 8) * (uniform(0, 1) ? 1 : -1), t = uniform(1, 40);
        x1 = uniform(0, w - 1), y1 = uniform(0, h - 1);
        x2 = x1 + (kind == 14 ? q : p) * t, y2 = y1 + (kind == 14 ? p : q) * t;
      }
      draw_line(x1 - cx1, y1 - cy1, x2 - cx1, y2 - cy1, 1, kLineSolid);
      for (auto [x, y] : reference_line(x1, y1, x2, y2, cx1, cy1, cx2, cy2)) {
        ASSERT_EQ(platform::page_pixel(x, y), 1)
            << x1 << "," << y1 << " to " << x2 << "," << y2 << " in view " << cx1 << "," << cy1 << "-" << cx2
            << "," << cy2 << " at " << x << "," << y;
        pixel_set(x - cx1, y - cy1, 0);
      }
    }
    ASSERT_EQ(count_colour(0, 0, w - 1, h - 1, 1), 0) << "batch " << batch;
  }
}

TEST_F(DrawTest, BoxesWithCornersInEitherOrderFillTheSameRectangle) {
  screen_mode_set(7);
  draw_line(50, 40, 10, 20, 6, kLineFilledBox);
  EXPECT_EQ(count_colour(0, 0, 319, 199, 6), 41 * 21);
  draw_line(300, 180, 400, 300, 7, kLineFilledBox);  // cut at the page edge
  EXPECT_EQ(count_colour(0, 0, 319, 199, 7), 20 * 20);
  draw_line(400, 300, 500, 500, 8, kLineFilledBox);  // wholly outside
  EXPECT_EQ(count_colour(0, 0, 319, 199, 8), 0);
}

// Filled boxes and box outlines one to four pixels wide and high, corners in
// either order, inside the view and across each of its edges: exactly the
// pixels of the rectangle (or of its edges) that lie in the view.
TEST_F(DrawTest, NarrowBoxesPaintExactlyTheirPixelsInTheView) {
  screen_mode_set(12);
  constexpr int kViewX = 100, kViewY = 100, kViewSize = 40;
  view_set(kViewX, kViewY, kViewX + kViewSize - 1, kViewY + kViewSize - 1);
  // A first column or row in view coordinates: inside, across the left or
  // top edge, across the right or bottom edge.
  constexpr int kStarts[] = {10, -1, kViewSize - 2};
  for (const int kind : {kLineBox, kLineFilledBox}) {
    for (int w = 1; w <= 4; ++w) {
      for (int h = 1; h <= 4; ++h) {
        for (const int x1 : kStarts) {
          for (const int y1 : kStarts) {
            draw_line(0, 0, kViewSize - 1, kViewSize - 1, 0, kLineFilledBox);
            const int x2 = x1 + w - 1, y2 = y1 + h - 1;
            if ((w + h) % 2 == 0) {
              draw_line(x1, y1, x2, y2, 9, kind);
            } else {
              draw_line(x2, y2, x1, y1, 9, kind);
            }
            const std::string what = "kind " + std::to_string(kind) + ", " + std::to_string(w) + " x " +
                                     std::to_string(h) + " from " + std::to_string(x1) + "," + std::to_string(y1);
            for (int y = -3; y < kViewSize + 3; ++y) {
              for (int x = -3; x < kViewSize + 3; ++x) {
                const bool in_view = x >= 0 && y >= 0 && x < kViewSize && y < kViewSize;
                const bool in_box = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                const bool on_edge = x == x1 || x == x2 || y == y1 || y == y2;
                const bool painted = in_view && in_box && (kind == kLineFilledBox || on_edge);
                ASSERT_EQ(platform::page_pixel(kViewX + x, kViewY + y), painted ? 9 : 0)
                    << what << ": view pixel " << x << "," << y;
              }
            }
          }
        }
      }
    }
  }
}

TEST_F(DrawTest, PixelsAndReadBackInTheView) {
  screen_mode_set(1);
  view_set(1, 41, 314, 198);
  pixel_set(0, 0, 2);
  EXPECT_EQ(platform::page_pixel(1, 41), 2);
  EXPECT_EQ(point_read(0, 0), 2);
  pixel_set(318, 198, 1);  // outside the view: not drawn
  EXPECT_EQ(count_colour(0, 0, 319, 199, 1), 0);
  EXPECT_EQ(point_read(318, 198), -1);
  EXPECT_EQ(point_read(-1, 0), -1);
  pixel_set(2.5f, 0, 7);  // ties to even: x 2, colour 7 AND 3
  EXPECT_EQ(platform::page_pixel(3, 41), 3);
}

TEST_F(DrawTest, DrawingOnTheTextPageIsAnIllegalFunctionCall) {
  std::string tile = "x";
  RuntimeString t = wrap(tile);
  const std::function<void()> calls[] = {
      [] { draw_line(0, 0, 1, 1, 1, kLineSolid); }, [] { pixel_set(0, 0, 1); },
      [] { point_read(0, 0); },                     [] { draw_circle(5, 5, 3, 1, 0, false); },
      [] { flood_fill(0, 0, 1, 0, false); },        [&] { flood_fill_tiled(0, 0, &t); },
      [] { view_set(0, 0, 1, 1); },
  };
  for (const auto& call : calls) {
    call();
    EXPECT_EQ(take_error(), kErrorIllegalFunctionCall);
  }
  EXPECT_EQ(char_at(1, 1), 32);
}

TEST_F(DrawTest, CircleOutlinesAreClosedAgainstAFourConnectedFill) {
  const struct {
    int mode;
    double aspect;
    bool given;
  } cases[] = {{12, 1, false}, {1, 0, false}, {9, 0, false}, {2, 0, false}, {12, 0.3, true}, {12, 2.5, true}};
  for (const auto& c : cases) {
    screen_mode_set(c.mode);
    const platform::ScreenInfo info = platform::screen_info();
    for (int r = 2; r < 100; ++r) {
      screen_clear();
      draw_circle(info.width / 2, info.height / 2, r, 1, c.aspect, c.given);
      ASSERT_GT(enclosed(info.width / 2, info.height / 2, 1), 0)
          << "mode " << c.mode << " radius " << r;
    }
  }
}

TEST_F(DrawTest, CircleRadiiFollowTheAspect) {
  const struct {
    int mode;
    double aspect;
    bool given;
    int half_width, half_height;
  } cases[] = {
      {12, 0, false, 60, 60}, {1, 0, false, 60, 50},  {7, 0, false, 60, 50}, {2, 0, false, 60, 25},
      {9, 0, false, 48, 35},  {12, 0.5, true, 48, 24}, {12, 2, true, 24, 48},
  };
  for (const auto& c : cases) {
    screen_mode_set(c.mode);
    screen_clear();
    const int radius = c.mode == 9 ? 48 : (c.given ? 48 : 60);
    draw_circle(100, 100, radius, 1, c.aspect, c.given);
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        if (platform::page_pixel(x, y) == 1) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
    }
    EXPECT_EQ(right - 100, c.half_width) << c.mode;
    EXPECT_EQ(100 - left, c.half_width) << c.mode;
    EXPECT_EQ(bottom - 100, c.half_height) << c.mode;
    EXPECT_EQ(100 - top, c.half_height) << c.mode;
  }
}

TEST_F(DrawTest, CircleCentreRoundsHalfAwayFromZeroAndRadiusZeroIsOnePixel) {
  screen_mode_set(12);
  draw_circle(2.5, 3.5, 0, 5, 0, false);
  EXPECT_EQ(platform::page_pixel(3, 4), 5);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 5), 1);
  draw_circle(-0.5, 0, 1, 6, 0, false);  // centre (-1, 0): only its right column shows
  EXPECT_EQ(count_colour(0, 0, 639, 479, 6), 2);
  EXPECT_EQ(platform::page_pixel(0, 0), 6);
  EXPECT_EQ(platform::page_pixel(0, 1), 6);
  draw_circle(5000, 5000, 10, 7, 0, false);  // wholly outside
  EXPECT_EQ(count_colour(0, 0, 639, 479, 7), 0);
  draw_circle(10, 10, -1, 7, 0, false);
  EXPECT_EQ(take_error(), kErrorIllegalFunctionCall);
  draw_circle(10, 10, 5, 7, -0.5, true);
  EXPECT_EQ(take_error(), kErrorIllegalFunctionCall);
  draw_circle(10, 10, 1.0e12, 7, 0, false);
  EXPECT_EQ(take_error(), kErrorOverflow);
}

}  // namespace
}  // namespace screen_test
