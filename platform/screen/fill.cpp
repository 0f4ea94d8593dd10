// Flood fills of graphics pages: the plain fill, which paints the region
// 4-connected to the start point through pixels that are not of the border
// colour, and the tiled fill, which paints a pattern breadth first with its
// own rules for upper and lower neighbours. Every call walks its whole region.
// The plain fill's row walk (fill_span.h) is built twice here, for groups of
// 16 and of 32 pixels, and the widest one the processor runs is used.
#include <algorithm>
#include <cstring>
#include <vector>

#include <immintrin.h>

#include "screen/fill.h"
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

// Which pixels a fill has painted, one bit per pixel, for the fill whose
// paint colour is not its border colour (there the page cannot tell a pixel
// painted by this fill from one that already had the colour). A row's bits
// count only when its generation is the fill's, so a fill clears just the
// rows it reaches.
struct PaintedBits {
  static constexpr int kWords = kMaxWidth / 64;
  uint64_t bits[kMaxHeight][kWords];
  uint32_t row_generation[kMaxHeight];
  uint32_t generation = 0;

  void begin_fill() {
    if (++generation == 0) {
      std::fill(std::begin(row_generation), std::end(row_generation), 0u);
      generation = 1;
    }
  }
  // The bits of row y, cleared when this fill has not touched the row yet.
  uint64_t* row(int32_t y) {
    if (row_generation[y] != generation) {
      row_generation[y] = generation;
      std::memset(bits[y], 0, sizeof bits[y]);
    }
    return bits[y];
  }
};

PaintedBits& painted_bits() {
  static PaintedBits* bits = new PaintedBits();
  return *bits;
}

inline bool is_set(const uint64_t* bits, int32_t x) { return (bits[x >> 6] >> (x & 63)) & 1; }

// Sets the bits of pixels l..r.
inline void set_run(uint64_t* bits, int32_t l, int32_t r) {
  const int32_t last = r >> 6;
  uint64_t mask = ~uint64_t{0} << (l & 63);
  for (int32_t w = l >> 6; w < last; ++w) {
    bits[w] |= mask;
    mask = ~uint64_t{0};
  }
  bits[last] |= mask & (~uint64_t{0} >> (63 - (r & 63)));
}

// 32 bytes of all ones then 32 of zeros: a load at kLeadingOnes + 32 - n
// has its first n bytes set.
alignas(64) constexpr uint8_t kLeadingOnes[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// First x in [x, end] whose bit is clear, or end + 1.
inline int32_t first_clear(const uint64_t* bits, int32_t x, int32_t end) {
  int32_t w = x >> 6;
  uint64_t open = ~bits[w] & (~uint64_t{0} << (x & 63));
  while (open == 0) {
    if (++w > (end >> 6)) return end + 1;
    open = ~bits[w];
  }
  return std::min(w * 64 + __builtin_ctzll(open), end + 1);
}

// 16 pixels at a time: the baseline of every processor this builds for.
namespace by16 {
struct Vec {
  using T = __m128i;
  static constexpr int32_t kBytes = 16;
  static T load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const T*>(p)); }
  static void store(uint8_t* p, T v) { _mm_storeu_si128(reinterpret_cast<T*>(p), v); }
  static T splat(uint8_t v) { return _mm_set1_epi8(static_cast<char>(v)); }
  // One bit per lane whose byte equals the other's.
  static uint32_t equal_bits(T a, T b) { return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))); }
  // Lanes [from, to) as a byte mask.
  static T lanes(int32_t from, int32_t to) {
    return _mm_andnot_si128(load(kLeadingOnes + 32 - from), load(kLeadingOnes + 32 - to));
  }
  // a in the lanes of mask, b elsewhere.
  static T select(T mask, T a, T b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
};
#include "screen/fill_span.h"
}  // namespace by16

// 32 pixels at a time, on processors that have the wider compares; chosen
// once at run time.
#pragma GCC push_options
#pragma GCC target("avx2")
namespace by32 {
struct Vec {
  using T = __m256i;
  static constexpr int32_t kBytes = 32;
  static T load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const T*>(p)); }
  static void store(uint8_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<T*>(p), v); }
  static T splat(uint8_t v) { return _mm256_set1_epi8(static_cast<char>(v)); }
  static uint32_t equal_bits(T a, T b) { return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, b))); }
  static T lanes(int32_t from, int32_t to) {
    return _mm256_andnot_si256(load(kLeadingOnes + 32 - from), load(kLeadingOnes + 32 - to));
  }
  static T select(T mask, T a, T b) { return _mm256_blendv_epi8(b, a, mask); }
};
#include "screen/fill_span.h"
}  // namespace by32
#pragma GCC pop_options

using RegionFill = void (*)(int32_t x0, int32_t y0, uint8_t paint, uint8_t border);

RegionFill widest_region_fill() {
  __builtin_cpu_init();  // may run before the library's own constructors
  return __builtin_cpu_supports("avx2") ? by32::fill_region : by16::fill_region;
}

// The region fill in use: the widest this processor runs, chosen once.
RegionFill g_region_fill = widest_region_fill();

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

void use_fill_groups(FillGroups groups) {
  g_region_fill = groups == FillGroups::k16 ? by16::fill_region : widest_region_fill();
}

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
  g_region_fill(px, py, p, b);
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
