// Drawing on graphics pages: lines, box outlines, filled boxes, pixels,
// reading pixels back and ellipse outlines. Each primitive translates by the
// view's corner and clips against the view (or page) once at its top, then
// runs tight loops over page rows.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "screen/screen_internal.h"

namespace platform::screen {

namespace {

// A page point after translation by the view's corner.
struct Point {
  int32_t x, y;
};

inline Point to_page(float x, float y) {
  return Point{pixel_coordinate(x) + g_screen.origin_x, pixel_coordinate(y) + g_screen.origin_y};
}

// True when drawing may go on: no error pending and a graphics page.
inline bool graphics_page_ready() {
  if (error_pending()) return false;
  if (g_screen.text) {
    raise_error(5);
    return false;
  }
  return true;
}

inline uint8_t masked(uint32_t colour) { return static_cast<uint8_t>(colour & g_screen.mask); }

void horizontal_span(int32_t y, int32_t xa, int32_t xb, uint8_t colour) {
  const Rect& k = g_screen.clip;
  if (y < k.y1 || y > k.y2) return;
  if (xa > xb) std::swap(xa, xb);
  xa = std::max(xa, k.x1);
  xb = std::min(xb, k.x2);
  if (xa > xb) return;
  std::memset(pixel_row(y) + xa, colour, static_cast<size_t>(xb - xa + 1));
}

void vertical_span(int32_t x, int32_t ya, int32_t yb, uint8_t colour) {
  const Rect& k = g_screen.clip;
  if (x < k.x1 || x > k.x2) return;
  if (ya > yb) std::swap(ya, yb);
  ya = std::max(ya, k.y1);
  yb = std::min(yb, k.y2);
  if (ya > yb) return;
  const size_t stride = static_cast<size_t>(g_screen.width);
  uint8_t* p = g_pixels + static_cast<size_t>(ya) * stride + x;
  for (int32_t n = yb - ya + 1; n > 0; --n, p += stride) *p = colour;
}

// The smallest step i >= 0 of a line whose minor offset
// floor((2 i minor + major) / (2 major)) reaches `offset` (minor > 0).
// Coordinates lie within 2^31 of each other, so 2 major offset < 2^63 and
// the sums stay within 64 unsigned bits.
inline int64_t first_step_reaching(int64_t offset, uint64_t major, uint64_t minor) {
  if (offset <= 0) return 0;
  const uint64_t numerator = 2 * major * static_cast<uint64_t>(offset) - major;
  const uint64_t denominator = 2 * minor;
  return static_cast<int64_t>((numerator + denominator - 1) / denominator);
}

// Lines shorter than this (2 major^2 < 2^32) find their pixels in 32.32
// fixed point.
constexpr int64_t kFixedPointLimit = 46341;

// Steps first to first + count - 1 of a line whose minor offset at step i
// is the whole part of (i slope + 2^31) / 2^32, with slope =
// ceil(2^32 minor / major): that exceeds i minor / major + 1/2 by less than
// major / 2^32 < 1 / (2 major), and i minor / major + 1/2 is a whole number
// or at least 1 / (2 major) below the next one, so the whole part is the
// step's offset rounded half up. Each pixel's place comes from its step
// alone, eight steps at a time, with no branch per pixel. `origin` is the
// page offset of step 0's major position on the line's first minor
// position; kMinorUnit is the minor advance when it is +1 or -1 (lines
// steeper than 45 degrees), 0 when it is a row (minor_advance).
template <int kMinorUnit>
void walk_fixed_point(ptrdiff_t origin, ptrdiff_t major_advance, ptrdiff_t minor_advance, int64_t first,
                      int64_t count, uint64_t slope, uint8_t colour) {
  const auto minor_offset = [&](uint64_t acc) __attribute__((always_inline)) {
    const ptrdiff_t q = static_cast<ptrdiff_t>(acc >> 32);
    return kMinorUnit == 0 ? q * minor_advance : kMinorUnit * q;
  };
  uint64_t acc = static_cast<uint64_t>(first) * slope + (uint64_t{1} << 31);
  ptrdiff_t along = origin + first * major_advance;
  int64_t i = 0;
  for (; i + 8 <= count; i += 8) {
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) g_pixels[along + k * major_advance + minor_offset(acc + k * slope)] = colour;
    acc += 8 * slope;
    along += 8 * major_advance;
  }
  for (; i < count; ++i) {
    g_pixels[along + minor_offset(acc)] = colour;
    acc += slope;
    along += major_advance;
  }
}

// Every pixel from a to b: along the major axis one pixel per step, the
// minor coordinate the step's exact position rounded half up. A line with
// both ends inside the clip rectangle is walked from its first point; any
// other is cut once to the steps whose pixel lies in the rectangle on both
// axes (in 64-bit arithmetic). The pixels are then found in fixed point
// (walk_fixed_point), or, on lines too long for that, by a running
// remainder.
void solid_line(Point a, Point b, uint8_t colour) {
  const Rect& k = g_screen.clip;
  if (std::max(a.x, b.x) < k.x1 || std::min(a.x, b.x) > k.x2 ||
      std::max(a.y, b.y) < k.y1 || std::min(a.y, b.y) > k.y2) {
    return;
  }
  const int64_t dx = std::abs(int64_t{b.x} - a.x), dy = std::abs(int64_t{b.y} - a.y);
  if (dx == 0 && dy == 0) {
    pixel_row(a.y)[a.x] = colour;
    return;
  }
  const bool x_major = dx >= dy;
  const int64_t major = x_major ? dx : dy, minor = x_major ? dy : dx;
  const int32_t major_start = x_major ? a.x : a.y, minor_start = x_major ? a.y : a.x;
  const int32_t major_step = (x_major ? b.x > a.x : b.y > a.y) ? 1 : -1;
  const int32_t minor_step = (x_major ? b.y > a.y : b.x > a.x) ? 1 : -1;

  int64_t first = 0, last = major;
  if (!k.contains(a.x, a.y) || !k.contains(b.x, b.y)) {
    const int32_t lo = x_major ? k.x1 : k.y1, hi = x_major ? k.x2 : k.y2;
    const int32_t minor_lo = x_major ? k.y1 : k.x1, minor_hi = x_major ? k.y2 : k.x2;
    // Steps i in [0, major] whose major coordinate lies in [lo, hi] ...
    first = std::max<int64_t>(major_step > 0 ? int64_t{lo} - major_start : int64_t{major_start} - hi, 0);
    last = std::min<int64_t>(major_step > 0 ? int64_t{hi} - major_start : int64_t{major_start} - lo, major);
    // ... and whose minor offset q (the pixel minor_start + minor_step q)
    // lies in [minor_lo, minor_hi]; q never decreases along the line.
    const int64_t q_lo = minor_step > 0 ? int64_t{minor_lo} - minor_start : int64_t{minor_start} - minor_hi;
    const int64_t q_hi = minor_step > 0 ? int64_t{minor_hi} - minor_start : int64_t{minor_start} - minor_lo;
    if (minor == 0) {
      if (q_lo > 0 || q_hi < 0) return;
    } else {
      first = std::max(first, first_step_reaching(q_lo, major, minor));
      last = std::min(last, first_step_reaching(q_hi + 1, major, minor) - 1);
    }
    if (first > last) return;
  }

  const ptrdiff_t stride = g_screen.width;
  const ptrdiff_t major_advance = x_major ? major_step : major_step * stride;
  const ptrdiff_t minor_advance = x_major ? minor_step * stride : minor_step;
  const int64_t count = last - first + 1;
  if (minor == 0 && x_major) {
    uint8_t* p = pixel_row(minor_start) + major_start + major_step * first;
    std::memset(major_step > 0 ? p : p - (count - 1), colour, static_cast<size_t>(count));
    return;
  }
  if (major < kFixedPointLimit) {
    // The page offset of step 0's major position on the minor start line.
    const ptrdiff_t origin = x_major ? minor_start * stride + major_start : major_start * stride + minor_start;
    const uint64_t slope = ((static_cast<uint64_t>(minor) << 32) + major - 1) / static_cast<uint64_t>(major);
    if (x_major) {
      walk_fixed_point<0>(origin, major_advance, minor_advance, first, count, slope, colour);
    } else if (minor_step > 0) {
      walk_fixed_point<1>(origin, major_advance, minor_advance, first, count, slope, colour);
    } else {
      walk_fixed_point<-1>(origin, major_advance, minor_advance, first, count, slope, colour);
    }
    return;
  }
  // Longer lines: the running remainder of 2 i minor + major over 2 major.
  const int64_t twice_major = 2 * major, twice_minor = 2 * minor;
  const uint64_t numerator = static_cast<uint64_t>(twice_minor) * static_cast<uint64_t>(first) + major;
  const int64_t quotient = static_cast<int64_t>(numerator / static_cast<uint64_t>(twice_major));
  int64_t remainder = static_cast<int64_t>(numerator % static_cast<uint64_t>(twice_major));
  const int64_t m = major_start + major_step * first;
  const int64_t n = minor_start + minor_step * quotient;
  uint8_t* p = g_pixels + (x_major ? n * stride + m : m * stride + n);
  for (int64_t i = count;;) {
    *p = colour;
    if (--i == 0) break;
    p += major_advance;
    remainder += twice_minor;
    if (remainder >= twice_major) {
      remainder -= twice_major;
      p += minor_advance;
    }
  }
}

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

inline void plot(int32_t x, int32_t y, uint8_t colour) {
  const Rect& k = g_screen.clip;
  if (k.contains(x, y)) g_pixels[static_cast<ptrdiff_t>(y) * g_screen.width + x] = colour;
}

}  // namespace

}  // namespace platform::screen

using namespace platform;
using namespace platform::screen;

void draw_line(float x1, float y1, float x2, float y2, uint32_t colour, int32_t kind) {
  PLATFORM_COUNT(draw_line);
  if (!graphics_page_ready()) return;
  if (kind < kLineSolid || kind > kLineFilledBox) {
    raise_error(5);
    return;
  }
  const Point a = to_page(x1, y1), b = to_page(x2, y2);
  const uint8_t c = masked(colour);
  switch (kind) {
    case kLineSolid:
      solid_line(a, b, c);
      break;
    case kLineBox:
      horizontal_span(a.y, a.x, b.x, c);  // top
      vertical_span(b.x, a.y, b.y, c);    // right side
      horizontal_span(b.y, b.x, a.x, c);  // bottom
      vertical_span(a.x, b.y, a.y, c);    // left side
      break;
    default: {
      const Rect& k = g_screen.clip;
      const Rect box{std::max(std::min(a.x, b.x), k.x1), std::max(std::min(a.y, b.y), k.y1),
                     std::min(std::max(a.x, b.x), k.x2), std::min(std::max(a.y, b.y), k.y2)};
      if (box.x1 <= box.x2 && box.y1 <= box.y2) fill_rect(box, c);
      break;
    }
  }
  g_screen.cursor_x = x2;
  g_screen.cursor_y = y2;
}

void pixel_set(float x, float y, uint32_t colour) {
  PLATFORM_COUNT(pixel_set);
  if (!graphics_page_ready()) return;
  const Point p = to_page(x, y);
  plot(p.x, p.y, masked(colour));
  g_screen.cursor_x = x;
  g_screen.cursor_y = y;
}

int32_t point_read(float x, float y) {
  PLATFORM_COUNT(point_read);
  if (!graphics_page_ready()) return 0;
  const Point p = to_page(x, y);
  if (!g_screen.clip.contains(p.x, p.y)) return -1;
  return pixel_row(p.y)[p.x] & g_screen.mask;
}

void draw_circle(double x, double y, double radius, uint32_t colour, double aspect,
                 bool aspect_given) {
  PLATFORM_COUNT(draw_circle);
  if (!graphics_page_ready()) return;
  constexpr double kLimit = 1.0e6;
  if (!(std::fabs(x) < kLimit) || !(std::fabs(y) < kLimit) || !(radius < kLimit)) {
    raise_error(6);
    return;
  }
  if (!(radius >= 0.0) || (aspect_given && !(aspect >= 0.0 && aspect < kLimit))) {
    raise_error(5);
    return;
  }
  const double a = aspect_given ? aspect : default_aspect(g_screen.mode);
  const double rx = a > 1.0 ? radius / a : radius;
  const double ry = a < 1.0 ? radius * a : radius;
  const int32_t cx = round_half_away(x) + g_screen.origin_x;
  const int32_t cy = round_half_away(y) + g_screen.origin_y;
  g_screen.cursor_x = static_cast<float>(x);
  g_screen.cursor_y = static_cast<float>(y);

  // No outline point lies farther from the centre than the rounded radii.
  const int32_t reach_x = round_half_away(rx), reach_y = round_half_away(ry);
  const Rect k = g_screen.clip;
  if (cx + reach_x < k.x1 || cx - reach_x > k.x2 || cy + reach_y < k.y1 || cy - reach_y > k.y2) return;

  const uint8_t c = masked(colour);
  const int64_t steps = static_cast<int64_t>(std::floor(std::numbers::pi * radius / 2.0 + 0.5));
  std::vector<double> own;
  std::vector<double>& storage = turn_table_storage(steps, own);
  quarter_turn_table(steps, storage);
  const double* table = storage.data();
  const ptrdiff_t stride = g_screen.width;
  if (cx - reach_x >= k.x1 && cx + reach_x <= k.x2 && cy - reach_y >= k.y1 && cy + reach_y <= k.y2) {
    uint8_t* centre = g_pixels + cy * stride + cx;
    for (int64_t i = 0; i <= steps; ++i) {
      const int32_t ox = round_half_away(rx * table[2 * i]);
      const ptrdiff_t oy = round_half_away(ry * table[2 * i + 1]) * stride;
      uint8_t* above = centre - oy;
      uint8_t* below = centre + oy;
      above[ox] = c;
      above[-ox] = c;
      below[ox] = c;
      below[-ox] = c;
    }
    return;
  }
  for (int64_t i = 0; i <= steps; ++i) {
    const int32_t ox = round_half_away(rx * table[2 * i]);
    const int32_t oy = round_half_away(ry * table[2 * i + 1]);
    plot(cx + ox, cy - oy, c);
    plot(cx - ox, cy - oy, c);
    plot(cx + ox, cy + oy, c);
    plot(cx - ox, cy + oy, c);
  }
}
