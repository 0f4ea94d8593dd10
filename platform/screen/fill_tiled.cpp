// The tiled flood fill of graphics pages: it paints a pattern made from a
// tile text, with its own rules for upper and lower neighbours. Every call
// walks its whole region.
//
// The fill as stated walks breadth first from the start pixel to the left,
// right, upper and lower neighbours, each pixel at most once. A pixel not yet
// reached still has the colour it had before the fill, so whether a
// neighbour is taken depends only on that colour, its pattern colour and
// the side it is reached from: from the left or right it is taken unless it
// has the border colour; from above or below also unless it already has its
// pattern colour and that colour is not the background (0). The pixels
// reached are therefore the same in any order of the walk: a row's run of
// pixels between border pixels (or the view's edges) is reached whole as
// soon as one of its pixels is, and it is reached from a reached run above
// or below through any of its pixels that may be taken from there. The fill
// walks and paints run by run on that rule.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "screen/pixel_bits.h"
#include "screen/screen_internal.h"

namespace platform::screen {
namespace {

// A tile turned into a pattern of colours: `rows` rows of `width` pixels.
struct Pattern {
  int32_t width = 8, rows = 0;
  uint8_t cells[64][8] = {};
  uint8_t at(int32_t x, int32_t y) const { return cells[y % rows][x % width]; }
};

// False when the tile is not usable on the page in force.
bool make_pattern(const RuntimeString* tile, int32_t bits_per_pixel, Pattern& pattern) {
  if (tile == nullptr || tile->data == nullptr || tile->len <= 0) return false;
  const int32_t limit = bits_per_pixel == 4 ? 256 : 64;
  if (tile->len > limit) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(tile->data);
  const int32_t n = tile->len;
  if (bits_per_pixel == 4) {
    pattern.width = 8;
    pattern.rows = (n + 3) / 4;
    for (int32_t r = 0; r < pattern.rows; ++r) {
      for (int32_t plane = 0; plane < 4; ++plane) {
        const int32_t i = 4 * r + plane;
        const uint8_t plane_bits = i < n ? bytes[i] : 0;
        for (int32_t c = 0; c < 8; ++c) {
          if (plane_bits & (0x80 >> c)) pattern.cells[r][c] |= static_cast<uint8_t>(1 << plane);
        }
      }
    }
  } else if (bits_per_pixel == 2) {
    pattern.width = 4;
    pattern.rows = n;
    for (int32_t r = 0; r < n; ++r) {
      for (int32_t c = 0; c < 4; ++c) pattern.cells[r][c] = (bytes[r] >> (6 - 2 * c)) & 3;
    }
  } else {
    pattern.width = 8;
    pattern.rows = n;
    for (int32_t r = 0; r < n; ++r) {
      for (int32_t c = 0; c < 8; ++c) pattern.cells[r][c] = (bytes[r] >> (7 - c)) & 1;
    }
  }
  return true;
}

// The pattern laid over whole page rows: pattern row r repeated across the
// page, so that the colours of a run are one copy from the same columns;
// and the laid row of every page row.
struct LaidPattern {
  alignas(64) uint8_t rows[64][kMaxWidth];
  const uint8_t* of_page_row[kMaxHeight];

  void lay(const Pattern& p, int32_t width, int32_t height) {
    for (int32_t r = 0; r < p.rows; ++r) {
      for (int32_t x = 0; x < width; ++x) rows[r][x] = p.cells[r][x % p.width];
    }
    for (int32_t y = 0, r = 0; y < height; ++y, r = r + 1 == p.rows ? 0 : r + 1) of_page_row[y] = rows[r];
  }
  const uint8_t* row(int32_t y) const { return of_page_row[y]; }
};

// The pixels the fill has reached, one bit per pixel; the rows of the view
// are cleared when a fill starts.
struct ReachedBits {
  static constexpr int32_t kWords = kMaxWidth / 64;
  uint64_t bits[kMaxHeight][kWords];

  void clear(int32_t y1, int32_t y2) {
    std::memset(bits[y1], 0, sizeof bits[0] * static_cast<size_t>(y2 - y1 + 1));
  }
};

// Eight pixels at a time in a 64-bit word: byte i of the word is the pixel
// at x + i.
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr uint64_t kHigh = 0x8080808080808080ull;
constexpr uint64_t kOnes = 0x0101010101010101ull;

inline uint64_t load8(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

// The high bit of every byte of v that is 0, exactly.
inline uint64_t zero_bytes(uint64_t v) { return ~(((v & kLow7) + kLow7) | v | kLow7); }

// The byte of the lowest or the highest high bit of a non-zero mask.
inline int32_t lowest_byte(uint64_t m) { return __builtin_ctzll(m) >> 3; }
inline int32_t highest_byte(uint64_t m) { return (63 - __builtin_clzll(m)) >> 3; }

// Searches of one row for one fill.
struct RowRule {
  uint8_t border;

  // May the pixel be taken from above or below?
  bool enterable(uint8_t colour, uint8_t want) const {
    return colour != border && (colour != want || want == 0);
  }

  // First x in [x, end] whose pixel may be taken from above or below, or
  // end + 1.
  int32_t first_enterable(const uint8_t* row, const uint8_t* want, int32_t x, int32_t end) const {
    const uint64_t b = kOnes * border;
    for (; x + 7 <= end; x += 8) {
      const uint64_t c = load8(row + x), t = load8(want + x);
      const uint64_t stop = zero_bytes(c ^ b) | (zero_bytes(c ^ t) & ~zero_bytes(t));
      const uint64_t open = ~stop & kHigh;
      if (open != 0) return x + lowest_byte(open);
    }
    while (x <= end && !enterable(row[x], want[x])) ++x;
    return x;
  }

  // First x in [x, end] whose pixel has the border colour, or end + 1.
  int32_t border_right(const uint8_t* row, int32_t x, int32_t end) const {
    const uint64_t b = kOnes * border;
    // The first pixels eight at a time, the rest of a long run by memchr.
    for (const int32_t near = x + 32; x + 7 <= end && x < near; x += 8) {
      const uint64_t stop = zero_bytes(load8(row + x) ^ b);
      if (stop != 0) return x + lowest_byte(stop);
    }
    if (x + 7 <= end) {
      const void* found = std::memchr(row + x, border, static_cast<size_t>(end - x + 1));
      return found != nullptr ? static_cast<int32_t>(static_cast<const uint8_t*>(found) - row) : end + 1;
    }
    while (x <= end && row[x] != border) ++x;
    return x;
  }

  // Last x in [first, x] whose pixel has the border colour, or first - 1.
  int32_t border_left(const uint8_t* row, int32_t first, int32_t x) const {
    const uint64_t b = kOnes * border;
    for (; x - 7 >= first; x -= 8) {
      const uint64_t stop = zero_bytes(load8(row + x - 7) ^ b);
      if (stop != 0) return x - 7 + highest_byte(stop);
    }
    while (x >= first && row[x] != border) --x;
    return x;
  }
};

// Copies pixels l..r of `from` into `to`: a short run eight at a time where
// it is long enough (the last eight overlapping), never outside l..r.
inline void copy_run(uint8_t* to, const uint8_t* from, int32_t l, int32_t r) {
  if (r - l >= 63) {
    std::memcpy(to + l, from + l, static_cast<size_t>(r - l + 1));
  } else if (r - l >= 7) {
    for (int32_t x = l; x + 7 <= r; x += 8) std::memcpy(to + x, from + x, 8);
    std::memcpy(to + r - 7, from + r - 7, 8);
  } else {
    for (int32_t x = l; x <= r; ++x) to[x] = from[x];
  }
}

// A run of one row that the fill has reached and painted.
struct Run {
  int32_t y, l, r;
};

// Paints the region of the start pixel, which may be taken, run by run.
void walk_runs(Point start, const Pattern& pattern, uint8_t border) {
  static LaidPattern laid;
  static ReachedBits reached;
  static std::vector<Run> stack;
  const Rect clip = g_screen.clip;
  laid.lay(pattern, g_screen.width, g_screen.height);
  reached.clear(clip.y1, clip.y2);
  stack.clear();
  const RowRule rule{border};

  // Paints the run l..r of row y in its pattern colours and marks it.
  const auto take = [&](int32_t y, int32_t l, int32_t r) {
    copy_run(pixel_row(y), laid.row(y), l, r);
    set_bits(reached.bits[y], l, r);
    stack.push_back(Run{y, l, r});
  };
  // The run of row y through x, whose pixel is not of the border colour.
  const auto take_run_through = [&](int32_t y, int32_t x) {
    const uint8_t* row = pixel_row(y);
    const int32_t r = rule.border_right(row, x + 1, clip.x2) - 1;
    take(y, rule.border_left(row, clip.x1, x - 1) + 1, r);
    return r;
  };
  // Takes every run of row y that a pixel of columns l..r enters.
  const auto enter_row = [&](int32_t y, int32_t l, int32_t r) {
    const uint8_t* row = pixel_row(y);
    const uint8_t* want = laid.row(y);
    const uint64_t* bits = reached.bits[y];
    int32_t x = l;
    while (x <= r) {
      x = first_bit<false>(bits, x, r);
      if (x > r) return;
      // Pixels x to `open_end` are not reached yet; a run reached before
      // lies wholly outside them.
      const int32_t open_end = first_bit<true>(bits, x, r) - 1;
      const int32_t entry = rule.first_enterable(row, want, x, open_end);
      x = entry > open_end ? open_end + 1 : take_run_through(y, entry) + 2;
    }
  };

  take_run_through(start.y, start.x);
  while (!stack.empty()) {
    const Run run = stack.back();
    stack.pop_back();
    if (run.y > clip.y1) enter_row(run.y - 1, run.l, run.r);
    if (run.y < clip.y2) enter_row(run.y + 1, run.l, run.r);
  }
}

}  // namespace

}  // namespace platform::screen

using namespace platform;
using namespace platform::screen;

void flood_fill_tiled(float x, float y, RuntimeString* tile) {
  PLATFORM_COUNT(flood_fill_tiled);
  if (!graphics_page_ready()) return;
  Pattern pattern;
  if (!make_pattern(tile, g_screen.info->bits_per_pixel, pattern)) {
    raise_error(kErrorIllegalFunctionCall);
    return;
  }
  move_graphics_cursor(x, y);
  const Point start = to_page(x, y);
  if (!g_screen.clip.contains(start)) return;
  // No border colour is given by the program: the foreground colour serves.
  const uint8_t border = page_colour(g_screen.foreground);
  const uint8_t start_colour = pixel_row(start.y)[start.x];
  const uint8_t start_pattern = pattern.at(start.x, start.y);
  if (start_colour == border || (start_colour == start_pattern && start_pattern != 0)) return;
  walk_runs(start, pattern, border);
}
