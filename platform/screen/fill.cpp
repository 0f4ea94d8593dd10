// Flood fills of graphics pages: the plain fill, which paints the region
// 4-connected to the start point through pixels that are not of the border
// colour, and the tiled fill, which paints a pattern breadth first with its
// own rules for upper and lower neighbours. Every call walks its whole region.
#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "screen/screen_internal.h"

namespace platform::screen {

namespace {

// A run of one row still to be looked at: pixels xl..xr of row y, reached
// from row y - dy.
struct Segment {
  int32_t y, xl, xr, dy;
};

std::vector<Segment>& segment_stack() {
  static std::vector<Segment> stack = [] {
    std::vector<Segment> s;
    s.reserve(4096);
    return s;
  }();
  return stack;
}

// First x in [x, end] whose pixel is not `v`, or end + 1.
inline int32_t find_other(const uint8_t* row, int32_t x, int32_t end, uint8_t v) {
#if defined(__SSE2__)
  const __m128i vv = _mm_set1_epi8(static_cast<char>(v));
  while (x + 15 <= end) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const unsigned differs = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(d, vv))) & 0xFFFFu;
    if (differs != 0) return x + __builtin_ctz(differs);
    x += 16;
  }
#endif
  while (x <= end && row[x] == v) ++x;
  return x;
}

// First x in [x, end] whose pixel is `v`, or end + 1.
inline int32_t find_same(const uint8_t* row, int32_t x, int32_t end, uint8_t v) {
  if (x > end) return x;
  const void* hit = std::memchr(row + x, v, static_cast<size_t>(end - x + 1));
  return hit == nullptr ? end + 1 : static_cast<int32_t>(static_cast<const uint8_t*>(hit) - row);
}

// Last x in [start, x] whose pixel is `v`, or start - 1.
inline int32_t find_same_left(const uint8_t* row, int32_t start, int32_t x, uint8_t v) {
  if (x < start) return x;
  const void* hit = memrchr(row + start, v, static_cast<size_t>(x - start + 1));
  return hit == nullptr ? start - 1 : static_cast<int32_t>(static_cast<const uint8_t*>(hit) - row);
}

// The fill whose border colour is its paint colour: a painted pixel has the
// border colour, so the page itself marks what has been visited.
void fill_to_own_colour(int32_t x0, int32_t y0, uint8_t colour) {
  const Rect k = g_screen.clip;
  std::vector<Segment>& stack = segment_stack();
  stack.clear();
  const auto push = [&](int32_t y, int32_t xl, int32_t xr, int32_t dy) {
    if (y >= k.y1 && y <= k.y2) stack.push_back(Segment{y, xl, xr, dy});
  };
  {
    uint8_t* row = pixel_row(y0);
    const int32_t l = find_same_left(row, k.x1, x0, colour) + 1;
    const int32_t r = find_same(row, x0, k.x2, colour) - 1;
    std::memset(row + l, colour, static_cast<size_t>(r - l + 1));
    push(y0 + 1, l, r, 1);
    push(y0 - 1, l, r, -1);
  }
  while (!stack.empty()) {
    const Segment s = stack.back();
    stack.pop_back();
    uint8_t* row = pixel_row(s.y);
    int32_t x = s.xl;
    for (;;) {
      x = find_other(row, x, s.xr, colour);
      if (x > s.xr) break;
      const int32_t l = x == s.xl ? find_same_left(row, k.x1, x, colour) + 1 : x;
      const int32_t r = find_same(row, x, k.x2, colour) - 1;
      std::memset(row + l, colour, static_cast<size_t>(r - l + 1));
      push(s.y + s.dy, l, r, s.dy);
      if (l < s.xl - 1) push(s.y - s.dy, l, s.xl - 2, -s.dy);
      if (r > s.xr + 1) push(s.y - s.dy, s.xr + 2, r, -s.dy);
      x = r + 2;
    }
  }
}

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

// The fill with a border colour of its own: pixels already in the paint
// colour are walked through, so visits are marked apart from the page.
void fill_to_border(int32_t x0, int32_t y0, uint8_t paint, uint8_t border) {
  const Rect k = g_screen.clip;
  const int32_t w = g_screen.width;
  VisitMarks& vm = visit_marks();
  const uint16_t gen = vm.next();
  uint16_t* marks = vm.marks.data();
  std::vector<Segment>& stack = segment_stack();
  stack.clear();
  const auto open = [&](const uint8_t* row, const uint16_t* mark, int32_t x) {
    return row[x] != border && mark[x] != gen;
  };
  const auto paint_span = [&](uint8_t* row, uint16_t* mark, int32_t l, int32_t r) {
    std::memset(row + l, paint, static_cast<size_t>(r - l + 1));
    std::fill(mark + l, mark + r + 1, gen);
  };
  const auto push = [&](int32_t y, int32_t xl, int32_t xr, int32_t dy) {
    if (y >= k.y1 && y <= k.y2) stack.push_back(Segment{y, xl, xr, dy});
  };
  {
    uint8_t* row = pixel_row(y0);
    uint16_t* mark = marks + y0 * w;
    int32_t l = x0, r = x0;
    while (l > k.x1 && open(row, mark, l - 1)) --l;
    while (r < k.x2 && open(row, mark, r + 1)) ++r;
    paint_span(row, mark, l, r);
    push(y0 + 1, l, r, 1);
    push(y0 - 1, l, r, -1);
  }
  while (!stack.empty()) {
    const Segment s = stack.back();
    stack.pop_back();
    uint8_t* row = pixel_row(s.y);
    uint16_t* mark = marks + s.y * w;
    int32_t x = s.xl;
    for (;;) {
      while (x <= s.xr && !open(row, mark, x)) ++x;
      if (x > s.xr) break;
      int32_t l = x, r = x;
      if (x == s.xl) {
        while (l > k.x1 && open(row, mark, l - 1)) --l;
      }
      while (r < k.x2 && open(row, mark, r + 1)) ++r;
      paint_span(row, mark, l, r);
      push(s.y + s.dy, l, r, s.dy);
      if (l < s.xl - 1) push(s.y - s.dy, l, s.xl - 2, -s.dy);
      if (r > s.xr + 1) push(s.y - s.dy, s.xr + 2, r, -s.dy);
      x = r + 2;
    }
  }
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

void flood_fill(float x, float y, uint32_t paint, uint32_t border, bool border_given) {
  PLATFORM_COUNT(flood_fill);
  if (error_pending()) return;
  Screen& s = g_screen;
  if (s.text) {
    raise_error(5);
    return;
  }
  s.cursor_x = x;
  s.cursor_y = y;
  const int32_t px = pixel_coordinate(x) + s.origin_x, py = pixel_coordinate(y) + s.origin_y;
  if (!s.clip.contains(px, py)) return;
  const uint8_t p = static_cast<uint8_t>(paint & s.mask);
  const uint8_t b = static_cast<uint8_t>((border_given ? border : paint) & s.mask);
  if (pixel_row(py)[px] == b) return;
  if (p == b) {
    fill_to_own_colour(px, py, p);
  } else {
    fill_to_border(px, py, p, b);
  }
}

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
