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

// The stop test of a fill: a pixel stops it when it has one of two values
// (the border colour, and what the fill paints while it runs). Scans use
// 16-byte compares; a fill with one stop value passes it twice.
struct Stops {
  uint8_t a, b;
  bool stops(uint8_t v) const { return v == a || v == b; }
};

#if defined(__SSE2__)
inline unsigned stop_bits(const uint8_t* p, __m128i va, __m128i vb) {
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(d, va), _mm_cmpeq_epi8(d, vb))));
}
#endif

// First x in [x, end] whose pixel does not stop the fill, or end + 1.
inline int32_t find_open(const uint8_t* row, int32_t x, int32_t end, Stops s) {
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(static_cast<char>(s.a)), vb = _mm_set1_epi8(static_cast<char>(s.b));
  while (x + 15 <= end) {
    const unsigned open = ~stop_bits(row + x, va, vb) & 0xFFFFu;
    if (open != 0) return x + __builtin_ctz(open);
    x += 16;
  }
#endif
  while (x <= end && s.stops(row[x])) ++x;
  return x;
}

// First x in [x, end] whose pixel stops the fill, or end + 1.
inline int32_t find_stop(const uint8_t* row, int32_t x, int32_t end, Stops s) {
  if (s.a == s.b) {
    if (x > end) return x;
    const void* hit = std::memchr(row + x, s.a, static_cast<size_t>(end - x + 1));
    return hit == nullptr ? end + 1 : static_cast<int32_t>(static_cast<const uint8_t*>(hit) - row);
  }
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(static_cast<char>(s.a)), vb = _mm_set1_epi8(static_cast<char>(s.b));
  while (x + 15 <= end) {
    const unsigned stop = stop_bits(row + x, va, vb);
    if (stop != 0) return x + __builtin_ctz(stop);
    x += 16;
  }
#endif
  while (x <= end && !s.stops(row[x])) ++x;
  return x;
}

// Last x in [start, x] whose pixel stops the fill, or start - 1.
inline int32_t find_stop_left(const uint8_t* row, int32_t start, int32_t x, Stops s) {
  if (s.a == s.b) {
    if (x < start) return x;
    const void* hit = memrchr(row + start, s.a, static_cast<size_t>(x - start + 1));
    return hit == nullptr ? start - 1 : static_cast<int32_t>(static_cast<const uint8_t*>(hit) - row);
  }
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(static_cast<char>(s.a)), vb = _mm_set1_epi8(static_cast<char>(s.b));
  while (x - 15 >= start) {
    const unsigned stop = stop_bits(row + x - 15, va, vb);
    if (stop != 0) return x - 15 + (31 - __builtin_clz(stop));
    x -= 16;
  }
#endif
  while (x >= start && !s.stops(row[x])) --x;
  return x;
}

// A painted run of one row.
struct Span {
  int32_t y, l, r;
};

// Paints with `ink` the region of pixels 4-connected to (x0, y0) through
// pixels that do not stop the fill; `ink` must be one of the stop values, so
// the page itself marks what has been visited. The runs painted are added to
// `spans` when it is given.
void scan_fill(int32_t x0, int32_t y0, Stops stops, uint8_t ink, std::vector<Span>* spans) {
  const Rect k = g_screen.clip;
  std::vector<Segment>& stack = segment_stack();
  stack.clear();
  const auto push = [&](int32_t y, int32_t xl, int32_t xr, int32_t dy) {
    if (y >= k.y1 && y <= k.y2) stack.push_back(Segment{y, xl, xr, dy});
  };
  const auto paint = [&](uint8_t* row, int32_t y, int32_t l, int32_t r) {
    std::memset(row + l, ink, static_cast<size_t>(r - l + 1));
    if (spans != nullptr) spans->push_back(Span{y, l, r});
  };
  {
    uint8_t* row = pixel_row(y0);
    const int32_t l = find_stop_left(row, k.x1, x0, stops) + 1;
    const int32_t r = find_stop(row, x0, k.x2, stops) - 1;
    paint(row, y0, l, r);
    push(y0 + 1, l, r, 1);
    push(y0 - 1, l, r, -1);
  }
  while (!stack.empty()) {
    const Segment s = stack.back();
    stack.pop_back();
    uint8_t* row = pixel_row(s.y);
    int32_t x = s.xl;
    for (;;) {
      x = find_open(row, x, s.xr, stops);
      if (x > s.xr) break;
      const int32_t l = x == s.xl ? find_stop_left(row, k.x1, x, stops) + 1 : x;
      const int32_t r = find_stop(row, x, k.x2, stops) - 1;
      paint(row, s.y, l, r);
      push(s.y + s.dy, l, r, s.dy);
      if (l < s.xl - 1) push(s.y - s.dy, l, s.xl - 2, -s.dy);
      if (r > s.xr + 1) push(s.y - s.dy, s.xr + 2, r, -s.dy);
      x = r + 2;
    }
  }
}

// The fill whose border colour is its paint colour: a painted pixel has the
// border colour and so is never entered again.
void fill_to_own_colour(int32_t x0, int32_t y0, uint8_t colour) {
  scan_fill(x0, y0, Stops{colour, colour}, colour, nullptr);
}

// The fill with a border colour of its own walks through pixels already in
// the paint colour. It paints the region first with a marked value that no
// page pixel has (the paint colour with bit 7 set, which the frame shows as
// the paint colour), so the page marks what has been visited, then turns the
// painted runs into the paint colour.
void fill_to_border(int32_t x0, int32_t y0, uint8_t paint, uint8_t border) {
  static std::vector<Span> spans;
  spans.clear();
  const uint8_t marked = static_cast<uint8_t>(0x80 | paint);
  scan_fill(x0, y0, Stops{border, marked}, marked, &spans);
  for (const Span& s : spans) {
    std::memset(pixel_row(s.y) + s.l, paint, static_cast<size_t>(s.r - s.l + 1));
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
