// Drawing: lines, boxes, pixels, read-back and ellipse outlines, with the
// view's translation and clipping, the colour mask and the driver's frame.
#include <cmath>
#include <random>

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

TEST_F(DrawTest, BoxesWithCornersInEitherOrderFillTheSameRectangle) {
  screen_mode_set(7);
  draw_line(50, 40, 10, 20, 6, kLineFilledBox);
  EXPECT_EQ(count_colour(0, 0, 319, 199, 6), 41 * 21);
  draw_line(300, 180, 400, 300, 7, kLineFilledBox);  // cut at the page edge
  EXPECT_EQ(count_colour(0, 0, 319, 199, 7), 20 * 20);
  draw_line(400, 300, 500, 500, 8, kLineFilledBox);  // wholly outside
  EXPECT_EQ(count_colour(0, 0, 319, 199, 8), 0);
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
    EXPECT_EQ(take_error(), 5);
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
  EXPECT_EQ(take_error(), 5);
  draw_circle(10, 10, 5, 7, -0.5, true);
  EXPECT_EQ(take_error(), 5);
  draw_circle(10, 10, 1.0e12, 7, 0, false);
  EXPECT_EQ(take_error(), 6);
}

}  // namespace
}  // namespace screen_test
