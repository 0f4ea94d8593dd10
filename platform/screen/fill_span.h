// The plain fill's walk over row runs, written once for any vector of byte
// lanes: the lane type is the template parameter `V` of RowScan, span_fill
// and fill_region, and must meet ByteLanes below.
//
// fill.cpp includes this file once per instruction set, each time inside a
// namespace of its own and under that set's target options, so that each
// copy of the walk is compiled for its set; hence there is no include guard.
// The headers below are guarded: fill.cpp includes them first, outside any
// namespace and target options, and they add nothing here. Everything else
// the walk uses from the screen layer is named in the using-declarations
// after them.
//
// The walk: a pixel stops the fill when it has the border colour or lies
// outside the view. The run of the start pixel is painted, then the rows
// above and below are searched under it for further runs, which are painted
// and searched from in turn. Runs are painted in the final colour straight
// away, so the page never holds anything but valid colours. When the paint
// colour is the border colour a painted pixel stops the fill by itself;
// otherwise a bit per pixel (PaintedBits) tells the runs already painted.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "screen/pixel_bits.h"
#include "screen/screen_internal.h"

using platform::screen::g_screen, platform::screen::pixel_row, platform::screen::Point, platform::screen::Rect;
using platform::screen::kMaxHeight, platform::screen::kMaxWidth;
using platform::screen::first_bit, platform::screen::is_set, platform::screen::set_bits;

// What the walk asks of a vector of kBytes (16 or 32) byte lanes, type T:
// loads and stores of kBytes bytes at any address, a value with every lane
// set to one byte, the bit mask of the lanes equal in two values (lane i at
// bit i), the lanes [from, to) as a byte mask, and a choice lane by lane.
template <typename V>
concept ByteLanes = (V::kBytes == 16 || V::kBytes == 32) &&
                    requires(const uint8_t* from, uint8_t* to, typename V::T a, uint8_t byte, int32_t lane) {
                      { V::load(from) } -> std::same_as<typename V::T>;
                      V::store(to, a);
                      { V::splat(byte) } -> std::same_as<typename V::T>;
                      { V::equal_bits(a, a) } -> std::same_as<uint32_t>;
                      { V::lanes(lane, lane) } -> std::same_as<typename V::T>;
                      { V::select(a, a, a) } -> std::same_as<typename V::T>;  // mask, in it, outside it
                    };

// A run of one row still to be looked at: pixels xl..xr of row y, reached
// from row y - dy.
struct Segment {
  int32_t y, xl, xr, dy;
};

inline std::vector<Segment>& segment_stack() {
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

inline PaintedBits& painted_bits() {
  static PaintedBits* bits = new PaintedBits();
  return *bits;
}

// Scans and paints of one row for one fill.
template <ByteLanes V>
struct RowScan {
  using T = typename V::T;
  static constexpr int32_t kN = V::kBytes;
  static constexpr uint32_t kAll = kN == 32 ? 0xFFFFFFFFu : 0xFFFFu;

  uint8_t border, paint;
  int32_t lo, hi;  // the view's columns

  // First x in [x, end] whose pixel is not of the border colour, or end + 1.
  // The first pixel is looked at alone: most often it decides, and then no
  // later position hangs on a vector load.
  [[gnu::always_inline]] int32_t skip_border(const uint8_t* row, int32_t x, int32_t end) const {
    if (x > end || row[x] != border) return x;
    return search_open(row, x, end);
  }

  // skip_border past a first pixel of the border colour, by groups.
  [[gnu::noinline]] int32_t search_open(const uint8_t* row, int32_t x, int32_t end) const {
    const T vb = V::splat(border);
    while (x + kN - 1 <= end) {
      const uint32_t open = ~V::equal_bits(V::load(row + x), vb) & kAll;
      if (open != 0) return x + __builtin_ctz(open);
      x += kN;
    }
    if (x <= end && x + (kN - 1) <= hi) {
      // The last pixels: one group from x, lanes after `end` ignored. A
      // group ending at `end` could reach back over the run just painted,
      // and a load that overlaps stores still in flight waits for them.
      const uint32_t in_run = static_cast<uint32_t>((uint64_t{1} << (end - x + 1)) - 1);
      const uint32_t open = ~V::equal_bits(V::load(row + x), vb) & in_run;
      return open != 0 ? x + __builtin_ctz(open) : end + 1;
    }
    if (x <= end && end - (kN - 1) >= lo) {
      // The last pixels of the view: one group ending at `end`, lanes
      // before x ignored.
      const int32_t base = end - (kN - 1);
      const uint32_t open = ~V::equal_bits(V::load(row + base), vb) & (kAll << (x - base)) & kAll;
      return open != 0 ? base + __builtin_ctz(open) : end + 1;
    }
    while (x <= end && row[x] == border) ++x;
    return x;
  }

  // Last x in [lo, x] whose pixel has the border colour, or lo - 1.
  [[gnu::always_inline]] int32_t border_left(const uint8_t* row, int32_t x) const {
    if (x < lo || row[x] == border) return x;
    return search_left(row, x);
  }

  // border_left past a first pixel not of the border colour, by groups.
  [[gnu::noinline]] int32_t search_left(const uint8_t* row, int32_t x) const {
    const T vb = V::splat(border);
    while (x - (kN - 1) >= lo) {
      const uint32_t stop = V::equal_bits(V::load(row + x - (kN - 1)), vb);
      if (stop != 0) return x - (kN - 1) + (31 - __builtin_clz(stop));
      x -= kN;
    }
    if (x >= lo && lo + (kN - 1) <= hi) {
      // The first pixels of the view: one group starting at lo, lanes
      // after x ignored.
      const uint32_t stop = V::equal_bits(V::load(row + lo), vb) & static_cast<uint32_t>((uint64_t{2} << (x - lo)) - 1);
      return stop != 0 ? lo + (31 - __builtin_clz(stop)) : lo - 1;
    }
    while (x >= lo && row[x] != border) --x;
    return x;
  }

  // Paints the run that starts at l (not of the border colour) rightwards
  // up to the first pixel of the border colour or the view's edge; gives
  // the run's last x. Pixels before l are never changed.
  [[gnu::always_inline]] int32_t paint_run(uint8_t* row, int32_t l) const {
    // Locals, since stores through a byte pointer could alias the members.
    const int32_t hi_x = hi;
    const T vb = V::splat(border), vp = V::splat(paint);
    // The last group of the row, read before anything is stored near it
    // (a load that overlaps the stores just made would wait for them).
    const int32_t last = hi_x - (kN - 1);
    const bool wide = last >= lo;
    const T last_group = wide ? V::load(row + last) : vp;
    int32_t x = l;
    // Blocks of 64 pixels while no border pixel shows in them.
    constexpr int32_t kPerBlock = 64 / kN;
    while (x + 63 <= hi_x) {
      uint32_t stop = 0;
      for (int32_t i = 0; i < kPerBlock; ++i) stop |= V::equal_bits(V::load(row + x + i * kN), vb);
      if (stop != 0) break;
      for (int32_t i = 0; i < kPerBlock; ++i) V::store(row + x + i * kN, vp);
      x += 64;
    }
    while (x + kN - 1 <= hi_x) {
      const T d = V::load(row + x);
      const uint32_t stop = V::equal_bits(d, vb);
      if (stop != 0) {
        const int32_t n = __builtin_ctz(stop);
        if (x + n - kN >= l) {
          // The run is long enough for one group ending at its last pixel.
          V::store(row + x + n - kN, vp);
        } else {
          V::store(row + x, V::select(V::lanes(0, n), vp, d));
        }
        return x + n - 1;
      }
      V::store(row + x, vp);
      x += kN;
    }
    if (x <= hi_x && wide) {
      // The last pixels of the row, in the group ending at the view's edge:
      // its lanes from the run's start to the first border pixel at or
      // after x are painted, the lanes before the run keep what they held.
      const uint32_t stop = V::equal_bits(last_group, vb) & (kAll << (x - last));
      const int32_t end = stop != 0 ? __builtin_ctz(stop) : kN;
      V::store(row + last, V::select(V::lanes(std::max(l - last, 0), end), vp, last_group));
      return last + end - 1;
    }
    const uint8_t border_colour = border, paint_colour = paint;
    while (x <= hi_x && row[x] != border_colour) row[x++] = paint_colour;
    return x - 1;
  }
};

// Paints the region of the start pixel, which is inside the view and not of
// the border colour. kPaintIsBorder: the paint colour is the border colour.
template <ByteLanes V, bool kPaintIsBorder>
void span_fill(Point start, uint8_t paint, uint8_t border) {
  const Rect clip = g_screen.clip;
  const RowScan<V> scan{border, paint, clip.x1, clip.x2};
  PaintedBits* painted = nullptr;
  if constexpr (!kPaintIsBorder) {
    painted = &painted_bits();
    painted->begin_fill();
  }
  const auto row_bits = [&] [[gnu::always_inline]] (int32_t y) -> uint64_t* {
    if constexpr (kPaintIsBorder) {
      return nullptr;
    } else {
      return painted->row(y);
    }
  };
  std::vector<Segment>& stack = segment_stack();
  stack.clear();
  const auto push = [&] [[gnu::always_inline]] (int32_t y, int32_t xl, int32_t xr, int32_t dy) {
    if (y >= clip.y1 && y <= clip.y2) stack.push_back(Segment{y, xl, xr, dy});
  };
  // Paints the whole run through x of row y and marks it; gives its ends.
  const auto paint_run = [&] [[gnu::always_inline]] (uint8_t* row, uint64_t* bits, int32_t x, bool may_extend_left,
                                                      int32_t& l) {
    l = may_extend_left ? scan.border_left(row, x - 1) + 1 : x;
    const int32_t r = scan.paint_run(row, l);
    if constexpr (!kPaintIsBorder) set_bits(bits, l, r);
    return r;
  };
  {
    int32_t l;
    const int32_t r = paint_run(pixel_row(start.y), row_bits(start.y), start.x, true, l);
    push(start.y - 1, l, r, -1);
    push(start.y + 1, l, r, 1);
  }
  while (!stack.empty()) {
    Segment s = stack.back();
    stack.pop_back();
    // The segment's row, then the continuation of its last run, and so on:
    // that continuation would be the next segment taken off the stack, so
    // it is followed at once instead.
    for (;;) {
      uint8_t* row = pixel_row(s.y);
      uint64_t* bits = row_bits(s.y);
      const int32_t next_y = s.y + s.dy;
      const bool next_in_view = next_y >= clip.y1 && next_y <= clip.y2;
      Segment next{next_y, 0, -1, s.dy};
      int32_t x = s.xl;
      for (;;) {
        x = scan.skip_border(row, x, s.xr);
        if (x > s.xr) break;
        if constexpr (!kPaintIsBorder) {
          if (is_set(bits, x)) {
            // A run this fill has painted already: pass over it.
            x = first_bit<false>(bits, x, s.xr);
            continue;
          }
        }
        // x starts a run unless it is the segment's first pixel: the pixel
        // before it has the border colour.
        int32_t l;
        const int32_t r = paint_run(row, bits, x, x == s.xl, l);
        if (l < s.xl - 1) push(s.y - s.dy, l, s.xl - 2, -s.dy);
        if (r > s.xr + 1) push(s.y - s.dy, s.xr + 2, r, -s.dy);
        if (next_in_view) {
          if (next.xl <= next.xr) stack.push_back(next);
          next.xl = l;
          next.xr = r;
        }
        x = r + 2;
      }
      if (next.xl > next.xr) break;
      s = next;
    }
  }
}

// Paints the region of the start pixel (x, y) in `paint`, bounded by
// `border`.
template <ByteLanes V>
void fill_region(int32_t x, int32_t y, uint8_t paint, uint8_t border) {
  if (paint == border) {
    span_fill<V, true>(Point{x, y}, paint, border);
  } else {
    span_fill<V, false>(Point{x, y}, paint, border);
  }
}
