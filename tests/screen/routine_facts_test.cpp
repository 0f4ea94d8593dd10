// Screen facts that the workload routines and the driver's steps rely on:
// boxes that cover a view exactly, figures with points just off the page,
// positions that round onto the edge of a view, ellipses of every aspect
// the routines draw, fills started off the page or on a line, and the pixel
// rows that a text row covers whatever view is in force.
#include <random>

#include "screen_fixture.h"
#include "platform/runtime_access.h"

namespace screen_test {
namespace {

using RoutineFactsTest = ScreenTest;

TEST_F(RoutineFactsTest, BoxesThatCoverTheirViewExactly) {
  struct Case {
    int mode;
    bool view;
    int vx1, vy1, vx2, vy2;  // the view, or the page when none is set
    float bx2, by2;          // the box runs from (0,0) to here
  };
  const Case cases[] = {
      {1, true, 1, 41, 314, 198, 500, 500},    // view_clear of the frame view
      {1, true, 1, 41, 314, 198, 315, 199},    // the polygon routines' clear
      {1, true, 1, 101, 314, 198, 500, 500},   // view_clear of the lower view
      {12, true, 1, 101, 314, 198, 500, 500},  // the lower view on the 640 x 480 page
      {9, true, 1, 101, 314, 198, 500, 500},   // and on the 640 x 350 page
      {1, false, 0, 0, 319, 199, 320, 200},    // the result screen's clear
      {12, false, 0, 0, 639, 479, 640, 480},   // the mode-12 palette box
  };
  for (const Case& c : cases) {
    screen_mode_set(c.mode == 1 ? 7 : 1);
    screen_mode_set(c.mode);
    if (c.view) view_set(c.vx1, c.vy1, c.vx2, c.vy2);
    draw_line(0, 0, c.bx2, c.by2, 5, kLineFilledBox);
    const platform::ScreenInfo info = platform::screen_info();
    const int colour = 5 & (c.mode == 1 ? 3 : 15);
    const int inside = (c.vx2 - c.vx1 + 1) * (c.vy2 - c.vy1 + 1);
    EXPECT_EQ(count_colour(c.vx1, c.vy1, c.vx2, c.vy2, colour), inside) << c.mode << " " << c.bx2;
    EXPECT_EQ(count_colour(0, 0, info.width - 1, info.height - 1, colour), inside) << c.mode;
    EXPECT_EQ(take_error(), 0);
  }
}

TEST_F(RoutineFactsTest, LinesToAPointJustOffThePageStopAtItsEdge) {
  screen_mode_set(1);
  draw_line(0, 0, 320, 200, 1, kLineSolid);  // 321 steps, the last one off the page
  EXPECT_EQ(count_colour(0, 0, 319, 199, 1), 320);
  EXPECT_EQ(platform::page_pixel(319, 199), 1);
  draw_line(320, 0, 320, 199, 2, kLineSolid);  // wholly beside the page
  draw_line(0, 200, 319, 200, 2, kLineSolid);  // wholly below it
  EXPECT_EQ(count_colour(0, 0, 319, 199, 2), 0);
  screen_mode_set(12);
  draw_line(640, 480, 0, 0, 3, kLineSolid);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 3), 640);
  EXPECT_EQ(platform::page_pixel(0, 0), 3);
  EXPECT_EQ(take_error(), 0);
}

TEST_F(RoutineFactsTest, PositionsRoundingOntoViewColumnOneHundred) {
  struct Case {
    int view_width;
    float x;
    bool drawn;
  };
  const Case cases[] = {{100, 99.5f, false}, {100, 99.7f, false}, {101, 99.5f, true},
                        {101, 99.49f, true}, {100, 99.49f, true}, {101, 100.5f, true}};
  for (const Case& c : cases) {
    screen_mode_set(7);
    screen_mode_set(12);
    view_set(10, 100, 10 + c.view_width - 1, 300);
    pixel_set(c.x, 0, 9);
    EXPECT_EQ(count_colour(0, 0, 639, 479, 9), c.drawn ? 1 : 0) << c.view_width << " " << c.x;
    EXPECT_EQ(point_read(c.x, 0), c.drawn ? 9 : -1);
  }
}

TEST_F(RoutineFactsTest, TextRowsCoverTheirPixelRowsWhateverTheView) {
  struct Case {
    int mode, row, first_pixel_row, last_pixel_row;
  };
  const Case cases[] = {{12, 4, 48, 63}, {9, 4, 42, 55}, {1, 5, 32, 39}, {2, 5, 32, 39}, {7, 25, 192, 199}};
  for (const Case& c : cases) {
    screen_mode_set(c.mode == 1 ? 7 : 1);
    screen_mode_set(c.mode);
    view_set(100, 100, 150, 150);
    cursor_locate(c.row, 1);
    print("\xDB");  // a full block in the foreground colour
    const platform::ScreenInfo info = platform::screen_info();
    const int foreground = info.foreground & (c.mode == 1 ? 3 : (c.mode == 2 ? 1 : 15));
    const int cell = c.last_pixel_row - c.first_pixel_row + 1;
    EXPECT_EQ(count_colour(0, c.first_pixel_row, 7, c.last_pixel_row, foreground), 8 * cell) << c.mode;
    EXPECT_EQ(count_colour(0, 0, info.width - 1, info.height - 1, foreground), 8 * cell) << c.mode;
  }
}

TEST_F(RoutineFactsTest, EllipsesOfTheFramedRoutinesAreClosedForEveryAspect) {
  // Radius = value x 100 and aspect = value x 10 with value in [0, 1), as the
  // ellipse routine passes them; the outline must hold a fill from the centre.
  std::mt19937 rng(4242);
  std::uniform_int_distribution<uint32_t> value(0, (1u << 24) - 1);
  screen_mode_set(12);
  for (int i = 0; i < 400; ++i) {
    const double radius = value(rng) * (100.0 / 16777216.0);
    const double aspect = i % 50 == 0 ? 0.0 : value(rng) * (10.0 / 16777216.0);
    screen_clear();
    draw_circle(320, 240, radius, 1, aspect, true);
    ASSERT_EQ(take_error(), 0) << "radius " << radius << " aspect " << aspect;
    if (platform::page_pixel(320, 240) == 1) continue;  // a flat or tiny shape covers its centre
    ASSERT_GT(enclosed(320, 240, 1), 0) << "radius " << radius << " aspect " << aspect;
  }
}

TEST_F(RoutineFactsTest, AspectZeroDrawsTheHorizontalDiameter) {
  screen_mode_set(1);
  draw_circle(100, 100, 20, 2, 0.0, true);
  EXPECT_EQ(take_error(), 0);
  EXPECT_EQ(count_colour(0, 0, 319, 199, 2), 41);
  EXPECT_EQ(count_colour(80, 100, 120, 100, 2), 41);
}

TEST_F(RoutineFactsTest, ShapesCentredJustOffThePage) {
  // A circle accepted on its limits: its visible part is drawn and the fills
  // from its centre do nothing.
  const struct {
    int mode, x, y;
  } cases[] = {{1, 320, 200}, {7, 320, 100}, {12, 640, 480}, {12, 100, 480}};
  for (const auto& c : cases) {
    screen_mode_set(c.mode == 1 ? 7 : 1);
    screen_mode_set(c.mode);
    const platform::ScreenInfo info = platform::screen_info();
    draw_circle(c.x, c.y, 30, 2, 0, false);
    const int outline = count_colour(0, 0, info.width - 1, info.height - 1, 2);
    EXPECT_GT(outline, 0) << c.mode;
    flood_fill(c.x, c.y, 2, 0, false);
    flood_fill(c.x, c.y, 3, 2, true);
    EXPECT_EQ(count_colour(0, 0, info.width - 1, info.height - 1, 2), outline) << c.mode;
    EXPECT_EQ(count_colour(0, 0, info.width - 1, info.height - 1, 3), 0) << c.mode;
    EXPECT_EQ(take_error(), 0);
  }
}

TEST_F(RoutineFactsTest, FillsAroundDegenerateTriangles) {
  screen_mode_set(7);
  // Collinear vertices: the fill from beside the line paints everything else.
  draw_line(10, 10, 200, 150, 4, kLineSolid);
  draw_line(200, 150, 105, 80, 4, kLineSolid);
  draw_line(105, 80, 10, 10, 4, kLineSolid);
  const int line = count_colour(0, 0, 319, 199, 4);
  flood_fill(30, 100, 9, 4, true);
  EXPECT_EQ(count_colour(0, 0, 319, 199, 9), 320 * 200 - line);
  // A start on the line paints nothing; a start beyond the page neither.
  flood_fill(10, 10, 6, 4, true);
  flood_fill(320, 5, 6, 4, true);
  flood_fill(5, 200, 6, 4, true);
  EXPECT_EQ(count_colour(0, 0, 319, 199, 6), 0);
  // A repeated fill walks the same region again and leaves the same page.
  const std::vector<uint8_t> before = platform::visible_page_bytes();
  flood_fill(30, 100, 9, 4, true);
  EXPECT_TRUE(platform::visible_page_bytes() == before);
  EXPECT_EQ(take_error(), 0);
}

TEST_F(RoutineFactsTest, ModeTwoHalfOfTheViewPixelsRoutine) {
  screen_mode_set(2);
  screen_clear();
  print("Progress:", true);
  draw_line(0, 40, 615, 199, 1, kLineBox);
  EXPECT_EQ(count_colour(616, 0, 639, 199, 1), 0);
  EXPECT_EQ(count_colour(615, 40, 615, 199, 1), 160);
  view_set(1, 41, 314, 198);
  pixel_set(0, 0, 2);  // colour 2 draws colour 0 under the mask 1
  pixel_set(1, 0, 1);
  EXPECT_EQ(platform::page_pixel(1, 41), 0);
  EXPECT_EQ(platform::page_pixel(2, 41), 1);
  EXPECT_EQ(platform::palette_rgb(1), 0xFFFFFFu);
  EXPECT_EQ(text_row(1, 1, 9), "Progress:");
  EXPECT_EQ(take_error(), 0);
}

}  // namespace
}  // namespace screen_test
