// The tiled fill, walked breadth first pixel by pixel (the fill as stated,
// the baseline) and by row runs (the runtime's walk), side by side on the
// pages the tile routines fill: a whole 640 x 480 page repainted with
// three-character tiles, the tile routine's pass of a clear and a fill on
// the 320 x 200 page of mode 1, and a 640 x 480 page a third of whose pixels
// have the border colour, which breaks every row into short runs.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "display/headless.h"
#include "platform/host.h"
#include "platform/runtime.h"
#include "screen/fill_tiled.h"

namespace {

using platform::screen::TiledWalk;

display::HeadlessHost& host() {
  static display::HeadlessHost h;
  return h;
}

// A text value over a literal that outlives it.
RuntimeString tile_text(const std::string& bytes) {
  return RuntimeString{const_cast<char*>(bytes.data()), static_cast<int32_t>(bytes.size()), kStringReadOnly, 0};
}

// Two three-character tiles whose colours (0 to 7) differ in every pixel, so
// that each fill repaints the whole region the other left.
const std::string kTileA = "\xA5\x3C\x0F";
const std::string kTileB = "\x5A\xC3\xF0";

// Fills from (x, y) with the two tiles in turn.
void alternate_fills(benchmark::State& state, TiledWalk walk, float x, float y) {
  platform::screen::use_tiled_walk(walk);
  RuntimeString a = tile_text(kTileA), b = tile_text(kTileB);
  bool first = true;
  for (auto _ : state) {
    flood_fill_tiled(x, y, first ? &a : &b);
    first = !first;
  }
  platform::screen::use_tiled_walk(TiledWalk::kRuns);
}

void BM_TiledFill_WholePage(benchmark::State& state, TiledWalk walk) {
  display::start_headless(host());
  screen_mode_set(12);
  alternate_fills(state, walk, 320, 0);
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK_CAPTURE(BM_TiledFill_WholePage, BreadthFirst, TiledWalk::kBreadthFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TiledFill_WholePage, Runs, TiledWalk::kRuns)->Unit(benchmark::kMicrosecond);

// A third of the pixels in the border colour 15, at random.
void BM_TiledFill_ShortRuns(benchmark::State& state, TiledWalk walk) {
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
BENCHMARK_CAPTURE(BM_TiledFill_ShortRuns, BreadthFirst, TiledWalk::kBreadthFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TiledFill_ShortRuns, Runs, TiledWalk::kRuns)->Unit(benchmark::kMicrosecond);

// The mode-1 tile routine's pass: a clear, then a fill from (0, 0) with a
// one-character tile whose colour-3 pixels take the border colour.
void BM_TiledFill_ClearAndFillMode1(benchmark::State& state, TiledWalk walk) {
  display::start_headless(host());
  screen_mode_set(1);
  platform::screen::use_tiled_walk(walk);
  const std::string tile = "\x1B";
  RuntimeString t = tile_text(tile);
  for (auto _ : state) {
    screen_clear();
    flood_fill_tiled(0, 0, &t);
  }
  platform::screen::use_tiled_walk(TiledWalk::kRuns);
  state.SetItemsProcessed(state.iterations() * 320 * 200);
}
BENCHMARK_CAPTURE(BM_TiledFill_ClearAndFillMode1, BreadthFirst, TiledWalk::kBreadthFirst)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TiledFill_ClearAndFillMode1, Runs, TiledWalk::kRuns)->Unit(benchmark::kMicrosecond);

// The clear alone, to set against the pass above.
void BM_TiledFill_ClearOnlyMode1(benchmark::State& state) {
  display::start_headless(host());
  screen_mode_set(1);
  for (auto _ : state) screen_clear();
}
BENCHMARK(BM_TiledFill_ClearOnlyMode1)->Unit(benchmark::kMicrosecond);

}  // namespace
