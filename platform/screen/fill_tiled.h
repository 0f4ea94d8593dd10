// The tiled fill's choice of walk: pixel by pixel breadth first, as the fill
// is stated, or by row runs (the default), which paints the same pixels.
// Tests check the two against each other and benchmarks time them.
#pragma once

namespace platform::screen {

enum class TiledWalk { kBreadthFirst, kRuns };

// Makes the tiled fill walk its region this way from now on.
void use_tiled_walk(TiledWalk walk);

}  // namespace platform::screen
