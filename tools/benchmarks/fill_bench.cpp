// Flood fill of one 640 x 480 one-byte page: the region outside a triangle
// outline (about 245,000 pixels), painted with two alternating colours. Our
// fill, OpenCV's 4-connected fill on the same page and seed, and a memset of
// as many bytes, side by side; plus the whole-page fill of the flood-fill
// routines, whose border colour is the paint colour, and the fills of the
// filled-triangle routines on both page sizes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "display/headless.h"
#include "platform/host.h"
#include "platform/runtime_access.h"
#include "platform/runtime.h"
#include "screen/fill.h"

#ifdef BENCH_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr uint32_t kOutline = 15;

display::HeadlessHost& host() {
  static display::HeadlessHost h;
  return h;
}

// The row scans in groups of 16 pixels while it lives when state.range(0)
// is 16; otherwise the widest the processor has.
struct GroupsInUse {
  explicit GroupsInUse(benchmark::State& state) {
    using platform::screen::FillGroups;
    platform::screen::use_fill_groups(state.range(0) == 16 ? FillGroups::k16 : FillGroups::kWidest);
  }
  ~GroupsInUse() { platform::screen::use_fill_groups(platform::screen::FillGroups::kWidest); }
};

// A fresh 640 x 480 page with the triangle outline drawn in colour 15.
void triangle_page() {
  display::start_headless(host());
  screen_mode_set(12);
  draw_line(320, 80, 120, 390, kOutline, kLineSolid);
  draw_line(120, 390, 520, 390, kOutline, kLineSolid);
  draw_line(520, 390, 320, 80, kOutline, kLineSolid);
}

int64_t outside_pixels() {
  int64_t n = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) n += platform::page_pixel(x, y) == 1;
  }
  return n;
}

void BM_FloodFill_Ours(benchmark::State& state) {
  triangle_page();
  flood_fill(0, 0, 1, kOutline, true);
  const int64_t region = outside_pixels();
  uint32_t colour = 2;
  for (auto _ : state) {
    flood_fill(0, 0, colour, kOutline, true);
    colour ^= 3;
  }
  state.SetItemsProcessed(state.iterations() * region);
  state.counters["pixels"] = static_cast<double>(region);
}
BENCHMARK(BM_FloodFill_Ours)->Unit(benchmark::kMicrosecond);

// The same with the row scans of 16-pixel groups, which every processor has.
void BM_FloodFill_Ours_By16(benchmark::State& state) {
  platform::screen::use_fill_groups(platform::screen::FillGroups::k16);
  BM_FloodFill_Ours(state);
  platform::screen::use_fill_groups(platform::screen::FillGroups::kWidest);
}
BENCHMARK(BM_FloodFill_Ours_By16)->Unit(benchmark::kMicrosecond);

// The flood-fill routines' case: no border given, the whole page repainted.
void BM_FloodFill_Ours_WholePage(benchmark::State& state) {
  const GroupsInUse groups(state);
  display::start_headless(host());
  screen_mode_set(12);
  uint32_t colour = 1;
  for (auto _ : state) {
    flood_fill(320, 240, colour, 0, false);
    colour ^= 3;
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FloodFill_Ours_WholePage)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

// The palette fill's case: a 314 x 160 view repainted in changing colours.
void BM_FloodFill_Ours_FrameView(benchmark::State& state) {
  const GroupsInUse groups(state);
  display::start_headless(host());
  screen_mode_set(1);
  view_set(1, 40, 314, 199);
  uint32_t colour = 1;
  for (auto _ : state) {
    flood_fill(10, 10, colour, 0, false);
    colour = colour % 3 + 1;
  }
  state.SetItemsProcessed(state.iterations() * 314 * 160);
}
BENCHMARK(BM_FloodFill_Ours_FrameView)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

// The filled-triangle routines' case: a triangle outline in colour 15 on a
// cleared page of mode 12 (640 x 480) or 7 (320 x 200), its outside or its
// inside filled again and again with a border colour given and a paint
// colour other than the border, alternating between two colours.
void triangle_fill(benchmark::State& state, int mode, const int (&v)[6], int start_x, int start_y) {
  const GroupsInUse groups(state);
  display::start_headless(host());
  screen_mode_set(mode);
  draw_line(v[0], v[1], v[2], v[3], kOutline, kLineSolid);
  draw_line(v[2], v[3], v[4], v[5], kOutline, kLineSolid);
  draw_line(v[4], v[5], v[0], v[1], kOutline, kLineSolid);
  flood_fill(start_x, start_y, 1, kOutline, true);
  const platform::ScreenInfo info = platform::screen_info();
  int64_t region = 0;
  for (int y = 0; y < info.height; ++y) {
    for (int x = 0; x < info.width; ++x) region += platform::page_pixel(x, y) == 1;
  }
  uint32_t colour = 2;
  for (auto _ : state) {
    flood_fill(start_x, start_y, colour, kOutline, true);
    colour ^= 3;
  }
  state.SetItemsProcessed(state.iterations() * region);
  state.counters["pixels"] = static_cast<double>(region);
}

constexpr int kTriangle640[6] = {250, 180, 420, 230, 300, 330};
constexpr int kTriangle320[6] = {125, 75, 210, 95, 150, 140};

void BM_FloodFill_Ours_TriangleOutside640(benchmark::State& state) {
  triangle_fill(state, 12, kTriangle640, 0, 0);
}
BENCHMARK(BM_FloodFill_Ours_TriangleOutside640)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_FloodFill_Ours_TriangleInside640(benchmark::State& state) {
  triangle_fill(state, 12, kTriangle640, 300, 240);
}
BENCHMARK(BM_FloodFill_Ours_TriangleInside640)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_FloodFill_Ours_TriangleOutside320(benchmark::State& state) {
  triangle_fill(state, 7, kTriangle320, 0, 0);
}
BENCHMARK(BM_FloodFill_Ours_TriangleOutside320)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

// A whole 640 x 480 page with a border colour given that the page does not
// hold: the whole page walked and painted, the painted runs recorded.
void BM_FloodFill_Ours_WholePageBorder(benchmark::State& state) {
  const GroupsInUse groups(state);
  display::start_headless(host());
  screen_mode_set(12);
  uint32_t colour = 1;
  for (auto _ : state) {
    flood_fill(320, 240, colour, kOutline, true);
    colour ^= 3;
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FloodFill_Ours_WholePageBorder)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

// The fill that paints nothing, as the framed routines call it hundreds of
// millions of times: the start point outside the view, or the start pixel
// already of the border colour (no border given: the paint colour). The
// baseline is an empty out-of-line call with the same arguments.
[[gnu::noinline]] void empty_fill(float x, float y, uint32_t paint, uint32_t border, bool border_given) {
  benchmark::DoNotOptimize(x);
  benchmark::DoNotOptimize(y);
  benchmark::DoNotOptimize(paint);
  benchmark::DoNotOptimize(border);
  benchmark::DoNotOptimize(border_given);
}

void nothing_to_fill(benchmark::State& state, void (*fill)(float, float, uint32_t, uint32_t, bool)) {
  display::start_headless(host());
  screen_mode_set(1);
  view_set(1, 40, 314, 199);
  flood_fill(10, 10, 2, 0, false);  // the view in colour 2
  float x = 0;
  for (auto _ : state) {
    fill(x, 50, 2, 0, false);         // inside: already the paint colour
    fill(x + 400, 50, 3, 3, true);    // outside the view
    x = x < 300 ? x + 1 : 0;
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK_CAPTURE(nothing_to_fill, empty_call, empty_fill);
BENCHMARK_CAPTURE(nothing_to_fill, flood_fill, flood_fill);

#ifdef BENCH_HAVE_OPENCV
void BM_FloodFill_OpenCV(benchmark::State& state) {
  triangle_page();
  const std::vector<uint8_t> bytes = platform::visible_page_bytes();
  cv::Mat page(480, 640, CV_8UC1);
  std::memcpy(page.data, bytes.data(), bytes.size());
  cv::floodFill(page, cv::Point(0, 0), cv::Scalar(1), nullptr, cv::Scalar(0), cv::Scalar(0), 4);
  const int64_t region = cv::countNonZero(page == 1);
  int colour = 2;
  for (auto _ : state) {
    cv::floodFill(page, cv::Point(0, 0), cv::Scalar(colour), nullptr, cv::Scalar(0), cv::Scalar(0), 4);
    colour ^= 3;
  }
  state.SetItemsProcessed(state.iterations() * region);
  state.counters["pixels"] = static_cast<double>(region);
}
BENCHMARK(BM_FloodFill_OpenCV)->Unit(benchmark::kMicrosecond);
#endif

void BM_FloodFill_Memset(benchmark::State& state) {
  triangle_page();
  flood_fill(0, 0, 1, kOutline, true);
  const int64_t region = outside_pixels();
  std::vector<uint8_t> page(640 * 480);
  int colour = 2;
  for (auto _ : state) {
    std::memset(page.data(), colour, static_cast<size_t>(region));
    benchmark::ClobberMemory();
    colour ^= 3;
  }
  state.SetItemsProcessed(state.iterations() * region);
}
BENCHMARK(BM_FloodFill_Memset)->Unit(benchmark::kMicrosecond);

// A memset of as many bytes as the other fills paint: the whole 640 x 480
// page, the 314 x 160 view, the outsides of the triangles on both page
// sizes and the inside of the large one.
void BM_Memset_Bytes(benchmark::State& state) {
  std::vector<uint8_t> page(640 * 480);
  const size_t bytes = static_cast<size_t>(state.range(0));
  int colour = 2;
  for (auto _ : state) {
    std::memset(page.data(), colour, bytes);
    benchmark::ClobberMemory();
    colour ^= 3;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Memset_Bytes)->Arg(640 * 480)->Arg(314 * 160)->Arg(295469)->Arg(61374)->Arg(11290)->Unit(benchmark::kMicrosecond);

}  // namespace
