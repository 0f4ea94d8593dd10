// The tiled fill: the runtime's walk by row runs ("Runs") beside the fill
// as stated, the literal breadth-first walk pixel by pixel on a copy of the
// page ("BreadthFirst", the baseline; tests/screen/breadth_first_tiled_fill.h),
// on the pages the tile routines fill: a whole 640 x 480 page repainted with
// three-character tiles, the tile routine's pass of a clear and a fill on
// the 320 x 200 page of mode 1, and a 640 x 480 page a third of whose pixels
// have the border colour, which breaks every row into short runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "display/headless.h"
#include "platform/host.h"
#include "platform/runtime.h"
#include "platform/runtime_access.h"
#include "tests/screen/breadth_first_tiled_fill.h"

namespace {

using screen_reference::BreadthFirstTiledFill;
using screen_reference::tile_pattern;
using screen_reference::TilePattern;

enum class Walk { kBreadthFirst, kRuns };

display::HeadlessHost& host() {
  static display::HeadlessHost h;
  return h;
}

// A text value over a literal that outlives it.
RuntimeString tile_text(const std::string& bytes) {
  return RuntimeString{const_cast<char*>(bytes.data()), static_cast<int32_t>(bytes.size()), kStringReadOnly, 0};
}

// The breadth-first walk's view of the page in force: its bytes, the view
// and the border colour the runtime's fill takes (the foreground).
struct PageCopy {
  platform::ScreenInfo info = platform::screen_info();
  std::vector<uint8_t> bytes = platform::visible_page_bytes();
  screen_reference::View view{info.view_x1, info.view_y1, info.view_x2, info.view_y2};
  int bits_per_pixel = info.mode == 1 ? 2 : info.mode == 2 ? 1 : 4;
};

// Two three-character tiles whose colours (0 to 7) differ in every pixel, so
// that each fill repaints the whole region the other left.
const std::string kTileA = "\xA5\x3C\x0F";
const std::string kTileB = "\x5A\xC3\xF0";

// Fills from (x, y), page coordinates with no view, with the two tiles in
// turn.
void alternate_fills(benchmark::State& state, Walk walk, float x, float y) {
  bool first = true;
  if (walk == Walk::kRuns) {
    RuntimeString a = tile_text(kTileA), b = tile_text(kTileB);
    for (auto _ : state) {
      flood_fill_tiled(x, y, first ? &a : &b);
      first = !first;
    }
    return;
  }
  PageCopy page;
  const TilePattern a = tile_pattern(kTileA, page.bits_per_pixel), b = tile_pattern(kTileB, page.bits_per_pixel);
  BreadthFirstTiledFill fill;
  for (auto _ : state) {
    fill(page.bytes, page.info.width, page.view, static_cast<int>(x), static_cast<int>(y), first ? a : b,
         page.info.foreground);
    benchmark::ClobberMemory();
    first = !first;
  }
}

void BM_TiledFill_WholePage(benchmark::State& state, Walk walk) {
  display::start_headless(host());
  screen_mode_set(12);
  alternate_fills(state, walk, 320, 0);
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK_CAPTURE(BM_TiledFill_WholePage, BreadthFirst, Walk::kBreadthFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TiledFill_WholePage, Runs, Walk::kRuns)->Unit(benchmark::kMicrosecond);

// A third of the pixels in the border colour 15, at random.
void BM_TiledFill_ShortRuns(benchmark::State& state, Walk walk) {
  display::start_headless(host());
  screen_mode_set(12);
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> roll(0, 2);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (roll(rng) == 0) pixel_set(static_cast<float>(x), static_cast<float>(y), 15);
    }
  }
  pixel_set(320, 240, 0);
  alternate_fills(state, walk, 320, 240);
}
BENCHMARK_CAPTURE(BM_TiledFill_ShortRuns, BreadthFirst, Walk::kBreadthFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TiledFill_ShortRuns, Runs, Walk::kRuns)->Unit(benchmark::kMicrosecond);

// The mode-1 tile routine's pass: a clear, then a fill from (0, 0) with a
// one-character tile whose colour-3 pixels take the border colour.
void BM_TiledFill_ClearAndFillMode1(benchmark::State& state, Walk walk) {
  display::start_headless(host());
  screen_mode_set(1);
  const std::string tile = "\x1B";
  if (walk == Walk::kRuns) {
    RuntimeString t = tile_text(tile);
    for (auto _ : state) {
      screen_clear();
      flood_fill_tiled(0, 0, &t);
    }
  } else {
    PageCopy page;
    const TilePattern pattern = tile_pattern(tile, page.bits_per_pixel);
    BreadthFirstTiledFill fill;
    for (auto _ : state) {
      std::fill(page.bytes.begin(), page.bytes.end(), uint8_t{0});
      fill(page.bytes, page.info.width, page.view, 0, 0, pattern, page.info.foreground);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * 320 * 200);
}
BENCHMARK_CAPTURE(BM_TiledFill_ClearAndFillMode1, BreadthFirst, Walk::kBreadthFirst)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TiledFill_ClearAndFillMode1, Runs, Walk::kRuns)->Unit(benchmark::kMicrosecond);

// The clear alone, to set against the pass above.
void BM_TiledFill_ClearOnlyMode1(benchmark::State& state) {
  display::start_headless(host());
  screen_mode_set(1);
  for (auto _ : state) screen_clear();
}
BENCHMARK(BM_TiledFill_ClearOnlyMode1)->Unit(benchmark::kMicrosecond);

}  // namespace
