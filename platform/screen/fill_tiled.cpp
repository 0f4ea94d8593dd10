// The tiled flood fill of graphics pages: it paints a pattern made from a
// tile text breadth first, with its own rules for upper and lower neighbours.
// Every call walks its whole region.
#include <algorithm>
#include <cstring>
#include <vector>

#include "screen/screen_internal.h"

namespace platform::screen {
namespace {

// Visit marks that need no clearing per fill: a pixel is visited when its
// mark equals the fill's generation.
struct VisitMarks {
  std::vector<uint16_t> marks = std::vector<uint16_t>(kMaxWidth * kMaxHeight, 0);
  uint16_t generation = 0;
  uint16_t next() {
    if (++generation == 0) {
      std::fill(marks.begin(), marks.end(), uint16_t{0});
      generation = 1;
    }
    return generation;
  }
};

VisitMarks& visit_marks() {
  static VisitMarks marks;
  return marks;
}

// A tile turned into a pattern of colours: `rows` rows of `width` pixels.
struct Pattern {
  int32_t width = 8, rows = 0;
  uint8_t cells[64][8] = {};
  uint8_t at(int32_t x, int32_t y) const { return cells[y % rows][x % width]; }
};

// False when the tile is not usable on the page in force.
bool make_pattern(const RuntimeString* tile, int32_t bits_per_pixel, Pattern& p) {
  if (tile == nullptr || tile->data == nullptr || tile->len <= 0) return false;
  const int32_t limit = bits_per_pixel == 4 ? 256 : 64;
  if (tile->len > limit) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(tile->data);
  const int32_t n = tile->len;
  if (bits_per_pixel == 4) {
    p.width = 8;
    p.rows = (n + 3) / 4;
    for (int32_t r = 0; r < p.rows; ++r) {
      for (int32_t plane = 0; plane < 4; ++plane) {
        const int32_t i = 4 * r + plane;
        const uint8_t b = i < n ? bytes[i] : 0;
        for (int32_t c = 0; c < 8; ++c) {
          if (b & (0x80 >> c)) p.cells[r][c] |= static_cast<uint8_t>(1 << plane);
        }
      }
    }
  } else if (bits_per_pixel == 2) {
    p.width = 4;
    p.rows = n;
    for (int32_t r = 0; r < n; ++r) {
      for (int32_t c = 0; c < 4; ++c) p.cells[r][c] = (bytes[r] >> (6 - 2 * c)) & 3;
    }
  } else {
    p.width = 8;
    p.rows = n;
    for (int32_t r = 0; r < n; ++r) {
      for (int32_t c = 0; c < 8; ++c) p.cells[r][c] = (bytes[r] >> (7 - c)) & 1;
    }
  }
  return true;
}

}  // namespace
}  // namespace platform::screen

using namespace platform;
using namespace platform::screen;

void flood_fill_tiled(float x, float y, RuntimeString* tile) {
  PLATFORM_COUNT(flood_fill_tiled);
  if (error_pending()) return;
  Screen& s = g_screen;
  if (s.text) {
    raise_error(5);
    return;
  }
  Pattern pattern;
  if (!make_pattern(tile, s.info->bits_per_pixel, pattern)) {
    raise_error(5);
    return;
  }
  s.cursor_x = x;
  s.cursor_y = y;
  const int32_t px = pixel_coordinate(x) + s.origin_x, py = pixel_coordinate(y) + s.origin_y;
  if (!s.clip.contains(px, py)) return;
  // No border colour is given by the program: the foreground colour serves.
  const uint8_t border = static_cast<uint8_t>(s.foreground & s.mask);
  const int32_t w = s.width;
  const uint8_t start_colour = pixel_row(py)[px];
  const uint8_t start_pattern = pattern.at(px, py);
  if (start_colour == border || (start_colour == start_pattern && start_pattern != 0)) return;

  VisitMarks& vm = visit_marks();
  const uint16_t gen = vm.next();
  uint16_t* marks = vm.marks.data();
  static std::vector<int32_t> queue;
  queue.resize(static_cast<size_t>(w) * s.height);
  size_t head = 0, tail = 0;
  const auto take = [&](int32_t index, uint8_t colour) {
    g_pixels[index] = colour;
    marks[index] = gen;
    queue[tail++] = index;
  };
  take(py * w + px, start_pattern);
  const Rect k = s.clip;
  while (head < tail) {
    const int32_t index = queue[head++];
    const int32_t cx = index % w, cy = index / w;
    // Left and right neighbours take their pattern colour and spread.
    for (const int32_t nx : {cx - 1, cx + 1}) {
      if (nx < k.x1 || nx > k.x2) continue;
      const int32_t n = cy * w + nx;
      if (marks[n] == gen || g_pixels[n] == border) continue;
      take(n, pattern.at(nx, cy));
    }
    // Upper and lower neighbours only when not already in a pattern colour
    // other than the background.
    for (const int32_t ny : {cy - 1, cy + 1}) {
      if (ny < k.y1 || ny > k.y2) continue;
      const int32_t n = ny * w + cx;
      if (marks[n] == gen || g_pixels[n] == border) continue;
      const uint8_t want = pattern.at(cx, ny);
      if (g_pixels[n] == want && want != 0) continue;
      take(n, want);
    }
  }
}
