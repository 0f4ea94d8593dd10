// The screen runtime's primitives on a 640 x 480 page: lines, filled boxes,
// pixels, circle outlines, glyph printing and text-area scrolling. Each
// reports pixels touched per second ("items"), from which ns per pixel.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "display/headless.h"
#include "platform/host.h"
#include "platform/inspect.h"
#include "platform/runtime.h"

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

// Segments between random points of a 321 x 201 area on the mode-1 page,
// as the triangle routines draw them; pixels counted by the major axis.
void BM_Line_Random(benchmark::State& state) {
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
    for (const Segment& s : segments) draw_line(s.x1, s.y1, s.x2, s.y2, colour, kLineSolid);
    colour ^= 3;
  }
  state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(BM_Line_Random);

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
