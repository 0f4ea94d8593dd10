// The tiled fill as stated, literally: breadth first, pixel by pixel, on a
// copy of a page, with the tile's pattern read from the tile on its own. The
// screen tests hold the runtime's tiled fill to it, and the tiled-fill
// benchmark times it beside the runtime's fill as the baseline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace screen_reference {

// A tile's pattern as stated: the colour of every page position.
struct TilePattern {
  int width = 8, rows = 0;
  std::vector<int> cells;  // rows x width, row by row
  int at(int x, int y) const { return cells[(y % rows) * width + x % width]; }
};

// The pattern of a tile on a page of 1, 2 or 4 bits per pixel: 8 pixels a
// byte at 1 bit, 4 at 2 bits; at 4 bits each pattern row takes four bytes,
// one per plane (bit 0 of the colour first), a missing byte counting as 0.
inline TilePattern tile_pattern(const std::string& tile, int bits_per_pixel) {
  TilePattern t;
  const int n = static_cast<int>(tile.size());
  const auto byte = [&](int i) { return i < n ? static_cast<uint8_t>(tile[i]) : 0; };
  t.width = bits_per_pixel == 2 ? 4 : 8;
  t.rows = bits_per_pixel == 4 ? (n + 3) / 4 : n;
  for (int r = 0; r < t.rows; ++r) {
    for (int c = 0; c < t.width; ++c) {
      int colour = 0;
      if (bits_per_pixel == 4) {
        for (int plane = 0; plane < 4; ++plane) colour |= ((byte(4 * r + plane) >> (7 - c)) & 1) << plane;
      } else if (bits_per_pixel == 2) {
        colour = (byte(r) >> (6 - 2 * c)) & 3;
      } else {
        colour = (byte(r) >> (7 - c)) & 1;
      }
      t.cells.push_back(colour);
    }
  }
  return t;
}

// An inclusive rectangle of page pixels: the view the fill stays in.
struct View {
  int x1, y1, x2, y2;
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The tiled fill from (x, y), in page coordinates, on `page` (one byte per
// pixel, `width` pixels a row). Nothing happens when the start lies outside
// the view, has the border colour, or already has its pattern colour and
// that is not the background (0). Otherwise the start pixel is taken, then
// the walk goes breadth first to the left, right, upper and lower neighbours
// in that order, each pixel at most once: a pixel taken gets its pattern
// colour; a neighbour in the view is taken unless it has the border colour,
// or, reached from above or below, it already has its pattern colour and
// that is not the background. The scratch of the walk is kept from one fill
// to the next.
class BreadthFirstTiledFill {
 public:
  void operator()(std::vector<uint8_t>& page, int width, const View& view, int x, int y, const TilePattern& tile,
                  int border) {
    if (!view.contains(x, y)) return;
    const auto at = [&](int px, int py) -> uint8_t& { return page[static_cast<size_t>(py) * width + px]; };
    const int start = at(x, y);
    if (start == border || (start == tile.at(x, y) && tile.at(x, y) != 0)) return;
    taken_.assign(page.size(), 0);
    queue_.clear();
    const auto take = [&](int px, int py) {
      at(px, py) = static_cast<uint8_t>(tile.at(px, py));
      taken_[static_cast<size_t>(py) * width + px] = 1;
      queue_.push_back({px, py});
    };
    take(x, y);
    for (size_t head = 0; head < queue_.size(); ++head) {
      const auto [cx, cy] = queue_[head];
      const int nx[] = {cx - 1, cx + 1, cx, cx}, ny[] = {cy, cy, cy - 1, cy + 1};
      for (int i = 0; i < 4; ++i) {
        if (!view.contains(nx[i], ny[i]) || taken_[static_cast<size_t>(ny[i]) * width + nx[i]]) continue;
        const int colour = at(nx[i], ny[i]);
        if (colour == border) continue;
        const int want = tile.at(nx[i], ny[i]);
        if (i >= 2 && colour == want && want != 0) continue;
        take(nx[i], ny[i]);
      }
    }
  }

 private:
  struct Pixel {
    int x, y;
  };
  std::vector<uint8_t> taken_;
  std::vector<Pixel> queue_;
};

}  // namespace screen_reference
