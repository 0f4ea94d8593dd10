// The screen runtime's primitives on a 640 x 480 page: lines, filled boxes,
// pixels, circle outlines, glyph printing and text-area scrolling. Each
// reports pixels touched per second ("items"), from which ns per pixel.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "display/headless.h"
#include "platform/host.h"
#include "platform/runtime_access.h"
#include "platform/runtime.h"
#include "screen/screen_internal.h"

namespace {

display::HeadlessHost& host() {
  static display::HeadlessHost h;
  return h;
}

void page(int mode) {
  display::start_headless(host());
  screen_mode_set(mode);
}

void BM_Line_Diagonal(benchmark::State& state) {
  page(12);
  uint32_t colour = 1;
  for (auto _ : state) {
    draw_line(0, 0, 479, 479, colour, kLineSolid);
    colour = (colour + 1) & 15;
  }
  state.SetItemsProcessed(state.iterations() * 480);
}
BENCHMARK(BM_Line_Diagonal);

void BM_Line_ClippedInView(benchmark::State& state) {
  page(1);
  view_set(1, 41, 314, 198);
  uint32_t colour = 1;
  for (auto _ : state) {
    draw_line(0, 0, 320, 200, colour, kLineSolid);  // 321 steps, 158 inside
    colour ^= 3;
  }
  state.SetItemsProcessed(state.iterations() * 158);
}
BENCHMARK(BM_Line_ClippedInView);

// The baseline of the line benchmarks: a solid line walked one pixel per
// step by a running remainder, with a branch for the minor step and two
// 128-bit divisions per line, as the runtime drew lines before its row runs.
// It is called with the line's page points, as draw_line does.
namespace remainder_walk {
using namespace platform::screen;
// Products of line lengths and offsets, which may exceed 64 bits.
__extension__ using WideInt = __int128;

// The smallest step i >= 0 of a line whose minor offset
// floor((2 i minor + major) / (2 major)) reaches `offset` (minor > 0).
inline int64_t first_step_reaching(int64_t offset, int64_t major, int64_t minor) {
  if (offset <= 0) return 0;
  const WideInt numerator = static_cast<WideInt>(2 * major) * offset - major;
  const WideInt denominator = 2 * static_cast<WideInt>(minor);
  return static_cast<int64_t>((numerator + denominator - 1) / denominator);
}

// Every pixel from a to b: along the major axis one pixel per step, the
// minor coordinate the step's exact position rounded half up. The steps are
// cut once to those whose pixel lies in the clip rectangle on both axes, then
// walked with a pointer into the page.
void solid_line(Point a, Point b, uint8_t colour) {
  const Rect& clip = g_screen.clip;
  if (std::max(a.x, b.x) < clip.x1 || std::min(a.x, b.x) > clip.x2 ||
      std::max(a.y, b.y) < clip.y1 || std::min(a.y, b.y) > clip.y2) {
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
  const int32_t lo = x_major ? clip.x1 : clip.y1, hi = x_major ? clip.x2 : clip.y2;
  const int32_t minor_lo = x_major ? clip.y1 : clip.x1, minor_hi = x_major ? clip.y2 : clip.x2;
  // Steps i in [0, major] whose major coordinate lies in [lo, hi].
  int64_t first = major_step > 0 ? int64_t{lo} - major_start : int64_t{major_start} - hi;
  int64_t last = major_step > 0 ? int64_t{hi} - major_start : int64_t{major_start} - lo;
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, major);
  // ... and whose minor offset q (the pixel minor_start + minor_step q) lies
  // in [minor_lo, minor_hi]; q never decreases along the line.
  const int64_t q_lo = minor_step > 0 ? int64_t{minor_lo} - minor_start : int64_t{minor_start} - minor_hi;
  const int64_t q_hi = minor_step > 0 ? int64_t{minor_hi} - minor_start : int64_t{minor_start} - minor_lo;
  if (minor == 0) {
    if (q_lo > 0 || q_hi < 0) return;
  } else {
    first = std::max(first, first_step_reaching(q_lo, major, minor));
    last = std::min(last, first_step_reaching(q_hi + 1, major, minor) - 1);
  }
  if (first > last) return;

  const int64_t twice_major = 2 * major, twice_minor = 2 * minor;
  const WideInt numerator = static_cast<WideInt>(twice_minor) * first + major;
  const int64_t quotient = static_cast<int64_t>(numerator / twice_major);
  int64_t remainder = static_cast<int64_t>(numerator % twice_major);
  const int64_t m = major_start + major_step * first;
  const int64_t n = minor_start + minor_step * quotient;
  const ptrdiff_t stride = g_screen.width;
  uint8_t* p = g_pixels + (x_major ? n * stride + m : m * stride + n);
  const ptrdiff_t major_advance = x_major ? major_step : major_step * stride;
  const ptrdiff_t minor_advance = x_major ? minor_step * stride : minor_step;
  int64_t count = last - first + 1;
  if (minor == 0 && x_major) {
    std::memset(major_step > 0 ? p : p - (count - 1), colour, static_cast<size_t>(count));
    return;
  }
  for (;;) {
    *p = colour;
    if (--count == 0) break;
    p += major_advance;
    remainder += twice_minor;
    if (remainder >= twice_major) {
      remainder -= twice_major;
      p += minor_advance;
    }
  }
}

// draw_line's solid line by the remainder walk.
void draw_line(float x1, float y1, float x2, float y2, uint32_t colour, int32_t) {
  solid_line(to_page(x1, y1), to_page(x2, y2), page_colour(colour));
}

}  // namespace remainder_walk

// Segments between random points of a 321 x 201 area on the mode-1 page,
// as the triangle routines draw them; pixels counted by the major axis.
// Arg 1: draw_line; arg 0: the remainder walk, the baseline.
void BM_Line_Random(benchmark::State& state) {
  auto* draw = state.range(0) != 0 ? ::draw_line : remainder_walk::draw_line;
  page(1);
  struct Segment {
    float x1, y1, x2, y2;
  };
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> x(0, 320), y(0, 200);
  std::vector<Segment> segments(1024);
  int64_t pixels = 0;
  for (Segment& s : segments) {
    s = Segment{float(x(rng)), float(y(rng)), float(x(rng)), float(y(rng))};
    pixels += static_cast<int64_t>(std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1))) + 1;
  }
  uint32_t colour = 1;
  for (auto _ : state) {
    for (const Segment& s : segments) draw(s.x1, s.y1, s.x2, s.y2, colour, kLineSolid);
    colour ^= 3;
  }
  state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(BM_Line_Random)->Arg(0)->Arg(1);

void BM_Box_Filled(benchmark::State& state) {
  page(12);
  uint32_t colour = 1;
  for (auto _ : state) {
    draw_line(20, 20, 300, 180, colour, kLineFilledBox);
    colour = (colour + 1) & 15;
  }
  state.SetItemsProcessed(state.iterations() * 281 * 161);
}
BENCHMARK(BM_Box_Filled);

void BM_Box_Outline(benchmark::State& state) {
  page(12);
  uint32_t colour = 1;
  for (auto _ : state) {
    draw_line(20, 20, 300, 180, colour, kLineBox);
    colour = (colour + 1) & 15;
  }
  state.SetItemsProcessed(state.iterations() * (2 * 281 + 2 * 161));
}
BENCHMARK(BM_Box_Outline);

void BM_Pixel_Set(benchmark::State& state) {
  page(12);
  float x = 0;
  for (auto _ : state) {
    pixel_set(x, 100, 5);
    x = x < 700 ? x + 1 : 0;  // some off the page
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Pixel_Set);

void BM_Point_Read(benchmark::State& state) {
  page(12);
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(point_read(x, 100));
    x = x < 700 ? x + 1 : 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Point_Read);

void BM_Circle_Outline(benchmark::State& state) {
  page(12);
  const double radius = static_cast<double>(state.range(0));
  uint32_t colour = 1;
  for (auto _ : state) {
    draw_circle(320, 240, radius, colour, 0, false);
    colour = (colour + 1) & 15;
  }
  // Four points for each step of a quarter turn.
  const int64_t steps = static_cast<int64_t>(3.14159265358979 * radius / 2 + 0.5) + 1;
  state.SetItemsProcessed(state.iterations() * 4 * steps);
}
BENCHMARK(BM_Circle_Outline)->Arg(10)->Arg(50)->Arg(99);

void BM_Print_Glyph(benchmark::State& state) {
  page(static_cast<int>(state.range(0)));
  std::string text = "x";
  RuntimeString s{text.data(), 1, kStringReadOnly, 0};
  const platform::ScreenInfo info = platform::screen_info();
  const int cell = info.height / info.text_rows;
  int n = 0;
  for (auto _ : state) {
    text[0] = static_cast<char>(33 + (n++ & 127));
    print_fit(&s);
    print_string(&s, false);
    if ((n & 1023) == 0) cursor_locate(1, 1);
  }
  state.SetItemsProcessed(state.iterations() * 8 * cell);
}
BENCHMARK(BM_Print_Glyph)->Arg(1)->Arg(12)->Arg(0);

// One inner pass's worth of the float-function prints on the mode-1 page:
// cursor moves, a count line, a stage marker and an 18-character listing
// text; items are characters printed.
void BM_Print_Statements(benchmark::State& state) {
  page(1);
  std::string count = " 9999 ", marker = " EEEE", listing = "705.54748535156250";
  RuntimeString c{count.data(), int32_t(count.size()), kStringReadOnly, 0};
  RuntimeString m{marker.data(), int32_t(marker.size()), kStringReadOnly, 0};
  RuntimeString l{listing.data(), int32_t(listing.size()), kStringReadOnly, 0};
  RuntimeString empty{nullptr, 0, kStringReadOnly, 0};
  int row = 0;
  for (auto _ : state) {
    cursor_locate(5, 15);
    print_fit(&c);
    print_string(&c, false);
    print_string(&empty, true);
    cursor_locate(7 + row, 2);
    print_string(&l, false);
    cursor_locate(5, 10);
    print_fit(&m);
    print_string(&m, false);
    print_string(&empty, true);
    row = row == 17 ? 0 : row + 1;
  }
  state.SetItemsProcessed(state.iterations() * int64_t(count.size() + listing.size() + marker.size()));
}
BENCHMARK(BM_Print_Statements);

void BM_Scroll_TextArea(benchmark::State& state) {
  page(static_cast<int>(state.range(0)));
  const platform::ScreenInfo info = platform::screen_info();
  cursor_locate(info.text_rows - 1, 1);
  std::string empty;
  RuntimeString s{empty.data(), 0, kStringReadOnly, 0};
  for (auto _ : state) print_string(&s, true);  // each break scrolls
  const int64_t pixels = info.mode == 0 ? int64_t{info.text_columns} * (info.text_rows - 1)
                                        : int64_t{info.width} * (info.height / info.text_rows) * (info.text_rows - 1);
  state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(BM_Scroll_TextArea)->Arg(12)->Arg(1)->Arg(0);

void BM_Render_Frame(benchmark::State& state) {
  page(static_cast<int>(state.range(0)));
  platform::Frame frame;
  for (auto _ : state) platform::render_frame(frame);
  platform::render_frame(frame);
  state.SetItemsProcessed(state.iterations() * frame.width * frame.height);
}
BENCHMARK(BM_Render_Frame)->Arg(12)->Arg(0);

}  // namespace
