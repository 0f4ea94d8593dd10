// Drawing on graphics pages: lines, box outlines, filled boxes, pixels,
// reading pixels back and ellipse outlines. Each primitive translates by the
// view's corner and clips against the view (or page) once at its top, then
// runs tight loops over page rows. The solid line's walks are in line.cpp.
#include <cmath>
#include <numbers>
#include <vector>

#include "screen/line.h"
#include "screen/screen_internal.h"

namespace platform::screen {

namespace {

// The cosines and sines of the k-th of n equal steps of a quarter turn, for
// k = 0 to n, into `table`, made anew for every circle: the first step's
// cosine and sine, then each step turned on from the one before by that
// step (the error after a few hundred steps stays below 1e-13, far from
// moving a point by a pixel but for values within that of a half).
void quarter_turn_table(int64_t steps, std::vector<double>& table) {
  table.resize(static_cast<size_t>(2 * (steps + 1)));
  double* t = table.data();
  t[0] = 1.0;
  t[1] = 0.0;
  if (steps == 0) return;
  const double angle = (std::numbers::pi / 2) / static_cast<double>(steps);
  const double c = std::cos(angle), s = std::sin(angle);
  for (int64_t k = 1; k < steps; ++k) {
    const double prev_cos = t[2 * k - 2], prev_sin = t[2 * k - 1];
    t[2 * k] = prev_cos * c - prev_sin * s;
    t[2 * k + 1] = prev_sin * c + prev_cos * s;
  }
  t[2 * steps] = 0.0;
  t[2 * steps + 1] = 1.0;
}

// Storage for the table, reused from circle to circle up to the circles of
// the routines' sizes (its contents are made anew by every circle); a larger
// circle has storage of its own, freed after it.
std::vector<double>& turn_table_storage(int64_t steps, std::vector<double>& own) {
  constexpr int64_t kReusedSteps = 4096;
  static std::vector<double> reused;
  return steps < kReusedSteps ? reused : own;
}

double default_aspect(int32_t mode) {
  switch (mode) {
    case 1:
    case 7:
      return 5.0 / 6.0;
    case 2:
      return 5.0 / 12.0;
    case 9:
      return 35.0 / 48.0;
    default:
      return 1.0;
  }
}

// The filled box, or the box outline, of the rectangle two page points
// span, where it lies in the clip rectangle: the rectangle is cut once, and
// an edge is drawn when the cut left it in place. Kept out of draw_line, so
// that a solid line goes straight on to its walk.
[[gnu::noinline]] void draw_box(Point a, Point b, uint8_t colour, bool filled) {
  const Rect box = Rect::spanned(a, b);
  const Rect inside = box.intersect(g_screen.clip);
  if (inside.empty()) return;
  if (filled) {
    fill_rect(inside, colour);
    return;
  }
  if (inside.y1 == box.y1) fill_rect(Rect{inside.x1, box.y1, inside.x2, box.y1}, colour);  // top
  if (inside.y2 == box.y2) fill_rect(Rect{inside.x1, box.y2, inside.x2, box.y2}, colour);  // bottom
  if (inside.x1 == box.x1) fill_rect(Rect{box.x1, inside.y1, box.x1, inside.y2}, colour);  // left side
  if (inside.x2 == box.x2) fill_rect(Rect{box.x2, inside.y1, box.x2, inside.y2}, colour);  // right side
}

// Sets the pixel at a page point when it lies in the clip rectangle.
inline void plot(int32_t x, int32_t y, uint8_t colour) {
  if (g_screen.clip.contains(x, y)) g_pixels[static_cast<ptrdiff_t>(y) * g_screen.width + x] = colour;
}

}  // namespace

}  // namespace platform::screen

using namespace platform;
using namespace platform::screen;

void draw_line(float x1, float y1, float x2, float y2, uint32_t colour, int32_t kind) {
  PLATFORM_COUNT(draw_line);
  if (!graphics_page_ready()) return;
  if (kind < kLineSolid || kind > kLineFilledBox) {
    raise_error(kErrorIllegalFunctionCall);
    return;
  }
  const Point a = to_page(x1, y1), b = to_page(x2, y2);
  const uint8_t ink = page_colour(colour);
  move_graphics_cursor(x2, y2);
  if (kind == kLineSolid) {
    solid_line(a, b, ink);
  } else {
    draw_box(a, b, ink, kind == kLineFilledBox);
  }
}

void pixel_set(float x, float y, uint32_t colour) {
  PLATFORM_COUNT(pixel_set);
  if (!graphics_page_ready()) return;
  const Point p = to_page(x, y);
  plot(p.x, p.y, page_colour(colour));
  move_graphics_cursor(x, y);
}

int32_t point_read(float x, float y) {
  PLATFORM_COUNT(point_read);
  if (!graphics_page_ready()) return 0;
  const Point p = to_page(x, y);
  if (!g_screen.clip.contains(p)) return -1;
  return pixel_row(p.y)[p.x] & g_screen.mask;
}

void draw_circle(double x, double y, double radius, uint32_t colour, double aspect,
                 bool aspect_given) {
  PLATFORM_COUNT(draw_circle);
  if (!graphics_page_ready()) return;
  constexpr double kLimit = 1.0e6;
  if (!(std::fabs(x) < kLimit) || !(std::fabs(y) < kLimit) || !(radius < kLimit)) {
    raise_error(kErrorOverflow);
    return;
  }
  if (!(radius >= 0.0) || (aspect_given && !(aspect >= 0.0 && aspect < kLimit))) {
    raise_error(kErrorIllegalFunctionCall);
    return;
  }
  const double a = aspect_given ? aspect : default_aspect(g_screen.mode);
  const double rx = a > 1.0 ? radius / a : radius;
  const double ry = a < 1.0 ? radius * a : radius;
  const int32_t cx = round_half_away(x) + g_screen.origin_x;
  const int32_t cy = round_half_away(y) + g_screen.origin_y;
  move_graphics_cursor(static_cast<float>(x), static_cast<float>(y));

  // No outline point lies farther from the centre than the rounded radii.
  const int32_t reach_x = round_half_away(rx), reach_y = round_half_away(ry);
  const Rect reach{cx - reach_x, cy - reach_y, cx + reach_x, cy + reach_y};
  const Rect clip = g_screen.clip;
  if (reach.intersect(clip).empty()) return;

  const uint8_t ink = page_colour(colour);
  const int64_t steps = static_cast<int64_t>(std::floor(std::numbers::pi * radius / 2.0 + 0.5));
  std::vector<double> own;
  std::vector<double>& storage = turn_table_storage(steps, own);
  quarter_turn_table(steps, storage);
  const double* table = storage.data();
  const ptrdiff_t stride = g_screen.width;
  if (clip.contains(reach)) {
    uint8_t* centre = g_pixels + cy * stride + cx;
    for (int64_t i = 0; i <= steps; ++i) {
      const int32_t ox = round_half_away(rx * table[2 * i]);
      const ptrdiff_t oy = round_half_away(ry * table[2 * i + 1]) * stride;
      uint8_t* above = centre - oy;
      uint8_t* below = centre + oy;
      above[ox] = ink;
      above[-ox] = ink;
      below[ox] = ink;
      below[-ox] = ink;
    }
    return;
  }
  for (int64_t i = 0; i <= steps; ++i) {
    const int32_t ox = round_half_away(rx * table[2 * i]);
    const int32_t oy = round_half_away(ry * table[2 * i + 1]);
    plot(cx + ox, cy - oy, ink);
    plot(cx - ox, cy - oy, ink);
    plot(cx + ox, cy + oy, ink);
    plot(cx - ox, cy + oy, ink);
  }
}
