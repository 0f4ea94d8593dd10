// Solid lines on graphics pages, from one page point to another: the pixel
// of each step along the major axis, its minor coordinate the step's exact
// position rounded half up.
//
// Call flow; the clip rectangle is applied once, at the two marks (*):
//
//   solid_line               both ends in the clip rectangle (*): no cut
//     a point or level    -> one store or one memset
//     shallow             -> row_steps, then a row-runs writer of
//                            kRowRunsWriters (put_row_runs<width> or
//                            put_long_row_runs)
//     steep               -> steep_slope, then walk_pixels
//     an end outside      -> cut_solid_line
//   cut_solid_line (*)       nothing when the line's box misses the clip
//                            rectangle; else clip_steps cuts the walk to
//                            the steps whose pixels lie in it (by
//                            first_step_reaching, where the minor offset
//                            enters and leaves it), then:
//     level               -> one memset
//     shallow             -> put_cut_row_runs: one fill_run when the steps
//                            left lie in one row, else a row-runs writer,
//                            cut form
//     steep               -> steep_slope, then walk_pixels
//     too long for fixed point, either way -> walk_remainder
//
// Below those, put_bytes writes kWidth pixels (1, 2, 4, 8, 16 or 32) in one
// store and put_run a run of kWidth to 2 kWidth pixels in two; fill_run
// writes a run of any length: one pixel in one store, 2 to 63 in two
// (put_run), 64 or more by one memset, as put_long_row_runs writes its
// interior rows. in_blocks unrolls the walks' loops. No inner loop tests the
// clip rectangle: every walk is given only steps whose pixels lie in it.
#include "screen/line.h"

#include <algorithm>
#include <cstring>

namespace platform::screen {

namespace {

// The smallest step i >= 0 of a line whose minor offset
// floor((2 i minor + tie) / (2 major)) reaches `offset` (minor > 0, tie
// major or major - 1). Coordinates lie within 2^31 of each other, so
// 2 major offset < 2^63 and the sums stay within 64 unsigned bits.
inline int64_t first_step_reaching(int64_t offset, uint64_t major, uint64_t minor, uint64_t tie) {
  if (offset <= 0) return 0;
  const uint64_t numerator = 2 * major * static_cast<uint64_t>(offset) - tie;
  const uint64_t denominator = 2 * minor;
  return static_cast<int64_t>((numerator + denominator - 1) / denominator);
}

// A line as its walks take it: steps 0 to major, step i at page offset
// origin + i major_advance + q minor_advance, where its minor offset q is
// floor((2 i minor + tie) / (2 major)). The tie is major when halves round
// away from the start (the line as drawn), major - 1 when they round towards
// it (the line walked from its far end). Steps first to last are drawn.
struct LineWalk {
  ptrdiff_t origin, major_advance, minor_advance;
  int64_t major, minor, tie;
  int64_t first, last;
};

// Cuts a walk's steps to those whose pixel lies in the clip rectangle on
// both axes (in 64-bit arithmetic): major coordinates from major_start by
// major_step in [lo, hi], minor ones from minor_start by minor_step in
// [minor_lo, minor_hi]. False when no step is left.
inline bool clip_steps(LineWalk& w, int32_t major_start, int32_t major_step, int32_t lo, int32_t hi,
                       int32_t minor_start, int32_t minor_step, int32_t minor_lo, int32_t minor_hi) {
  // Steps i in [0, major] whose major coordinate lies in [lo, hi] ...
  w.first = std::max<int64_t>(major_step > 0 ? int64_t{lo} - major_start : int64_t{major_start} - hi, 0);
  w.last = std::min<int64_t>(major_step > 0 ? int64_t{hi} - major_start : int64_t{major_start} - lo, w.major);
  // ... and whose minor offset q (the pixel minor_start + minor_step q)
  // lies in [minor_lo, minor_hi]; q never decreases along the line.
  const int64_t q_lo = minor_step > 0 ? int64_t{minor_lo} - minor_start : int64_t{minor_start} - minor_hi;
  const int64_t q_hi = minor_step > 0 ? int64_t{minor_hi} - minor_start : int64_t{minor_start} - minor_lo;
  if (w.minor == 0) {
    if (q_lo > 0 || q_hi < 0) return false;
  } else {
    w.first = std::max(w.first, first_step_reaching(q_lo, w.major, w.minor, w.tie));
    w.last = std::min(w.last, first_step_reaching(q_hi + 1, w.major, w.minor, w.tie) - 1);
  }
  return w.first <= w.last;
}

// Lines shorter than this (2 major^2 < 2^32) find their pixels in 32.32
// fixed point.
constexpr int64_t kFixedPointLimit = 46341;

using Bytes16 [[gnu::vector_size(16)]] = uint8_t;
using Bytes32 [[gnu::vector_size(32)]] = uint8_t;

// kWidth bytes of the colour from p, in one store.
template <int kWidth>
[[gnu::always_inline]] inline void put_bytes(uint8_t* p, uint8_t colour) {
  if constexpr (kWidth == 1) {
    *p = colour;
  } else if constexpr (kWidth <= 8) {
    const uint64_t bytes = colour * uint64_t{0x0101010101010101};
    std::memcpy(p, &bytes, kWidth);
  } else if constexpr (kWidth == 16) {
    const Bytes16 bytes = Bytes16{} + colour;
    std::memcpy(p, &bytes, kWidth);
  } else {
    static_assert(kWidth == 32);
    const Bytes32 bytes = Bytes32{} + colour;
    std::memcpy(p, &bytes, kWidth);
  }
}

// A run of n pixels from p, n from kWidth to 2 kWidth: two stores, the
// second ending at the run's last pixel.
template <int kWidth>
[[gnu::always_inline]] inline void put_run(uint8_t* p, int64_t n, uint8_t colour) {
  put_bytes<kWidth>(p, colour);
  put_bytes<kWidth>(p + n - kWidth, colour);
}

// A run of any n >= 1 pixels from p.
inline void fill_run(uint8_t* p, int64_t n, uint8_t colour) {
  if (n >= 64) {
    std::memset(p, colour, static_cast<size_t>(n));
  } else if (n >= 32) {
    put_run<32>(p, n, colour);
  } else if (n >= 16) {
    put_run<16>(p, n, colour);
  } else if (n >= 8) {
    put_run<8>(p, n, colour);
  } else if (n >= 4) {
    put_run<4>(p, n, colour);
  } else if (n >= 2) {
    put_run<2>(p, n, colour);
  } else {
    *p = colour;
  }
}

// Takes `count` steps, kBlock at a time in unrolled blocks. When there are
// at least kBlock, the last block ends at the last step and may repeat
// steps of the one before it: rewind(n) first moves the walk n steps back.
// Fewer steps are taken one by one.
template <int kBlock, typename Step, typename Rewind>
[[gnu::always_inline]] inline void in_blocks(int64_t count, Step&& step, Rewind&& rewind) {
  const auto block = [&] [[gnu::always_inline]] () {
#pragma GCC unroll 8
    for (int k = 0; k < kBlock; ++k) step();
  };
  if (count < kBlock) {
    for (; count > 0; --count) step();
    return;
  }
  for (; count > kBlock; count -= kBlock) block();
  rewind(kBlock - count);
  block();
}

// A line walked left to right (major_advance 1), not level and shorter than
// kFixedPointLimit, as rows: the pixels of row q (its minor offset) are one
// run, from its first step s(q) to the step before s(q + 1). For q >= 1,
// s(q) = ceil((2 major q - tie) / (2 minor)); with x(q) = (2 q - 1) major /
// (2 minor), a multiple of 1 / (2 minor), that is ceil(x(q)) when the tie
// is major and floor(x(q)) + 1 when it is major - 1. In fixed point with
// kRowFraction bits, (2 q - 1) u, u = 2^kRowFraction major / (2 minor)
// rounded down for the first and up for the second, is off 2^kRowFraction
// x(q) by less than 2 q - 1 < 2 minor units, and
// 2 minor (2 minor - 1) < 2^kRowFraction, so by less than
// 2^kRowFraction / (2 minor): rounded up (adding 2^kRowFraction - 1) or
// down and plus one, it gives s(q). Runs between the line's ends hold L or
// L + 1 pixels, L = floor(major / minor), and a line's first and last run
// from ceil(L / 2) to floor(L / 2) + 1.
constexpr int kRowFraction = 33;

// The run parameters of such a line in fixed point: s(q) is the whole part
// of (q - 1) per_row + second_row. Its interior runs hold L pixels or one
// more, L the whole part of per_row.
struct RowSteps {
  uint64_t per_row, second_row;
};
inline RowSteps row_steps(uint64_t major, uint64_t minor, bool halves_up) {
  const uint64_t scaled = major << (kRowFraction - 1);
  const uint64_t u_down = scaled / minor;
  const uint64_t u = u_down + (!halves_up & (u_down * minor != scaled));
  return RowSteps{2 * u, u + (uint64_t{1} << kRowFraction) - halves_up};
}

// A line from the first pixel drawn, `left`, walked left to right, whose
// runs between its first and last row hold kWidth to 2 kWidth pixels:
// `rows` rows between them, each row_advance on from the one before; acc is
// the start of the second row's run in fixed point, counted in steps from
// the first pixel drawn, per_row its step from row to row; the last run
// ends `span` steps from the first pixel. A run is two stores, the second
// ending at its last pixel. The first and last runs of a whole line, half as
// long, are two stores of half the width; those of a line cut by the clip
// rectangle (kCut) are written as any run.
template <int kWidth, bool kCut>
[[gnu::noinline]] void put_row_runs(uint8_t* left, ptrdiff_t row_advance, uint64_t acc,
                                    uint64_t per_row, int64_t rows, int64_t span, uint8_t colour) {
  constexpr int kEndWidth = kWidth > 1 ? kWidth / 2 : 1;
  const auto put_end = [&] [[gnu::always_inline]] (uint8_t* p, int64_t n) {
    if constexpr (kCut) {
      fill_run(p, n, colour);
    } else {
      put_run<kEndWidth>(p, n, colour);
    }
  };
  ptrdiff_t start = static_cast<ptrdiff_t>(acc >> kRowFraction);
  put_end(left, start);
  uint8_t* row = left + row_advance;
  const auto put_row = [&] [[gnu::always_inline]] () {
    acc += per_row;
    const ptrdiff_t next = static_cast<ptrdiff_t>(acc >> kRowFraction);
    put_bytes<kWidth>(row + start, colour);
    put_bytes<kWidth>(row + next - kWidth, colour);
    row += row_advance;
    start = next;
  };
  // Four rows at a time, the last four perhaps partly again.
  in_blocks<4>(rows, put_row, [&] [[gnu::always_inline]] (int64_t back) {
    row -= back * row_advance;
    acc -= back * per_row;
    start = static_cast<ptrdiff_t>(acc >> kRowFraction);
  });
  put_end(row + start, span - start + 1);
}

// The same for runs of 64 pixels or more.
template <bool kCut>
[[gnu::noinline]] void put_long_row_runs(uint8_t* left, ptrdiff_t row_advance, uint64_t acc,
                                         uint64_t per_row, int64_t rows, int64_t span, uint8_t colour) {
  ptrdiff_t start = static_cast<ptrdiff_t>(acc >> kRowFraction);
  fill_run(left, start, colour);
  uint8_t* row = left + row_advance;
  for (; rows > 0; --rows) {
    acc += per_row;
    const ptrdiff_t next = static_cast<ptrdiff_t>(acc >> kRowFraction);
    std::memset(row + start, colour, static_cast<size_t>(next - start));
    row += row_advance;
    start = next;
  }
  fill_run(row + start, span - start + 1, colour);
}

using RowRunsWriter = void (*)(uint8_t*, ptrdiff_t, uint64_t, uint64_t, int64_t, int64_t, uint8_t);

// The writer of lines whose interior runs hold L pixels or one more, by the
// number of bits of L (at least 1: such a line is at most 45 degrees from
// level), for whole lines and for lines cut by the clip rectangle.
template <bool kCut>
constexpr RowRunsWriter kRowRunsWriters[] = {
    put_row_runs<1, kCut>,  put_row_runs<2, kCut>,  put_row_runs<4, kCut>,    put_row_runs<8, kCut>,
    put_row_runs<16, kCut>, put_row_runs<32, kCut>, put_long_row_runs<kCut>};
inline int row_runs_writer(uint64_t per_row) {
  return std::min(64 - __builtin_clzll(per_row >> kRowFraction), 7) - 1;
}

// Steps first to last of a line walked left to right (major_advance 1),
// not level and shorter than kFixedPointLimit, cut by the clip rectangle.
void put_cut_row_runs(const LineWalk& w, uint8_t colour) {
  const uint64_t major = static_cast<uint64_t>(w.major), minor = static_cast<uint64_t>(w.minor);
  const uint64_t tie = static_cast<uint64_t>(w.tie);
  // The rows (minor offsets) of the first and last steps.
  const int64_t q_first = static_cast<int64_t>((2 * static_cast<uint64_t>(w.first) * minor + tie) / (2 * major));
  const int64_t q_last = static_cast<int64_t>((2 * static_cast<uint64_t>(w.last) * minor + tie) / (2 * major));
  uint8_t* const left = g_pixels + w.origin + q_first * w.minor_advance + w.first;
  if (q_first == q_last) {
    fill_run(left, w.last - w.first + 1, colour);
    return;
  }
  const RowSteps r = row_steps(major, minor, tie == major);
  const uint64_t acc = static_cast<uint64_t>(q_first) * r.per_row + r.second_row -
                       (static_cast<uint64_t>(w.first) << kRowFraction);
  kRowRunsWriters<true>[row_runs_writer(r.per_row)](left, w.minor_advance, acc, r.per_row, q_last - q_first - 1,
                                                    w.last - w.first, colour);
}

// The 32.32 fixed-point slope and offset of a line shorter than
// kFixedPointLimit whose minor offset at step i is
// floor((2 i minor + tie) / (2 major)). Rounded half up (tie major),
// i slope + 2^31 with slope = ceil(2^32 minor / major) exceeds
// 2^32 (i minor / major + 1/2) by less than major + 1 units, under
// 2^32 / (2 major), and i minor / major + 1/2 is a whole number or at least
// 1 / (2 major) below the next: the whole part is the offset. Rounded half
// down (tie major - 1), i floor(2^32 minor / major) + 2^31 - 1 lies below
// the exact value by at least one unit and less than major + 1: a whole
// number turns into the one below, anything else keeps its whole part.
struct FixedSlope {
  uint64_t slope, offset;
};
inline FixedSlope fixed_slope(uint64_t minor, uint64_t major, bool halves_up) {
  const uint64_t scaled = minor << 32;
  const uint64_t whole = scaled / major;
  const bool exact = whole * major == scaled;
  return halves_up ? FixedSlope{whole + !exact, uint64_t{1} << 31} : FixedSlope{whole, (uint64_t{1} << 31) - 1};
}

// `count` steps of a line shorter than kFixedPointLimit, one pixel per step
// `advance` apart, from `along`, the first step's place on the column it
// starts from; the column offset of each is the whole part of acc / 2^32,
// acc advancing by slope a step. Each pixel's place comes from its step
// alone, eight steps at a time with no branch per pixel.
[[gnu::noinline]] void walk_pixels(uint8_t* along, ptrdiff_t advance, uint64_t acc, uint64_t slope,
                                   int64_t count, uint8_t colour) {
  const auto one = [&] [[gnu::always_inline]] () {
    along[static_cast<ptrdiff_t>(acc >> 32)] = colour;
    acc += slope;
    along += advance;
  };
  // Eight steps at a time, the last eight perhaps partly again.
  in_blocks<8>(count, one, [&] [[gnu::always_inline]] (int64_t back) {
    acc -= back * slope;
    along -= back * advance;
  });
}

// Steps first to last of a line of any length by a running remainder of
// 2 i minor + tie over 2 major.
void walk_remainder(const LineWalk& w, uint8_t colour) {
  const int64_t twice_major = 2 * w.major, twice_minor = 2 * w.minor;
  const uint64_t numerator = static_cast<uint64_t>(twice_minor) * static_cast<uint64_t>(w.first) + w.tie;
  const int64_t quotient = static_cast<int64_t>(numerator / static_cast<uint64_t>(twice_major));
  int64_t remainder = static_cast<int64_t>(numerator % static_cast<uint64_t>(twice_major));
  uint8_t* p = g_pixels + w.origin + w.first * w.major_advance + quotient * w.minor_advance;
  for (int64_t i = w.last - w.first + 1;;) {
    *p = colour;
    if (--i == 0) break;
    p += w.major_advance;
    remainder += twice_minor;
    if (remainder >= twice_major) {
      remainder -= twice_major;
      p += w.minor_advance;
    }
  }
}

// The slope of a line steeper than 45 degrees, from a by dx and ady rows,
// walked a pixel a row from a. One going left is walked as one going right
// by major - minor columns in major steps from a start moving one column
// left a step: its column offset i - q is i (major - minor) / major rounded
// half down.
inline FixedSlope steep_slope(int64_t dx, int64_t ady) {
  const uint64_t across = static_cast<uint64_t>(dx >= 0 ? dx : ady + dx);
  return fixed_slope(across, static_cast<uint64_t>(ady), dx >= 0);
}

// A solid line with an end outside the clip rectangle: cut once to the
// steps whose pixel lies inside (in 64-bit arithmetic), then walked as
// solid_line walks it, or by a running remainder when too long for fixed
// point.
[[gnu::noinline]] void cut_solid_line(Point a, Point b, uint8_t colour) {
  const Rect& clip = g_screen.clip;
  if (Rect::spanned(a, b).intersect(clip).empty()) return;
  const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
  const int64_t adx = std::abs(dx), ady = std::abs(dy);
  const ptrdiff_t stride = g_screen.width;
  if (adx >= ady) {
    const bool reversed = dx < 0;
    const Point s = reversed ? b : a;
    const int32_t row_step = (reversed ? dy <= 0 : dy >= 0) ? 1 : -1;
    LineWalk w{s.y * stride + s.x, 1, row_step * stride, adx, ady, adx - reversed, 0, adx};
    if (!clip_steps(w, s.x, 1, clip.x1, clip.x2, s.y, row_step, clip.y1, clip.y2)) return;
    if (ady == 0) {
      std::memset(g_pixels + w.origin + w.first, colour, static_cast<size_t>(w.last - w.first + 1));
    } else if (adx < kFixedPointLimit) {
      put_cut_row_runs(w, colour);
    } else {
      walk_remainder(w, colour);
    }
    return;
  }
  const int32_t row_step = dy > 0 ? 1 : -1, column_step = dx >= 0 ? 1 : -1;
  LineWalk w{a.y * stride + a.x, row_step * stride, column_step, ady, adx, ady, 0, ady};
  if (!clip_steps(w, a.y, row_step, clip.y1, clip.y2, a.x, column_step, clip.x1, clip.x2)) return;
  if (ady >= kFixedPointLimit) {
    walk_remainder(w, colour);
    return;
  }
  // Walked from the first pixel drawn.
  const FixedSlope f = steep_slope(dx, ady);
  const ptrdiff_t advance = w.major_advance - (dx < 0);
  const uint64_t acc = static_cast<uint64_t>(w.first) * f.slope + f.offset;
  const ptrdiff_t column = static_cast<ptrdiff_t>(acc >> 32);
  walk_pixels(g_pixels + (w.origin + w.first * advance + column), advance, acc - (static_cast<uint64_t>(column) << 32),
              f.slope, w.last - w.first + 1, colour);
}

}  // namespace

// Every pixel from a to b: along the major axis one pixel per step, the
// minor coordinate the step's exact position rounded half up. Lines at most
// 45 degrees from level are walked left to right a row at a time (from b
// when b is left of a, the halves then rounding towards the start); steeper
// ones from a, a pixel a row. A line with an end outside the clip rectangle
// is cut first (cut_solid_line).
void solid_line(Point a, Point b, uint8_t colour) {
  const Rect& clip = g_screen.clip;
  if (!clip.contains(a) || !clip.contains(b)) {
    cut_solid_line(a, b, colour);
    return;
  }
  const ptrdiff_t stride = g_screen.width;
  const int32_t dx = b.x - a.x, dy = b.y - a.y;
  const int32_t adx = std::abs(dx), ady = std::abs(dy);
  if (adx >= ady) {
    if (adx == 0) {
      pixel_row(a.y)[a.x] = colour;
      return;
    }
    const int32_t left_y = dx < 0 ? b.y : a.y;
    uint8_t* const left = g_pixels + left_y * stride + std::min(a.x, b.x);
    if (ady == 0) {
      std::memset(left, colour, static_cast<size_t>(adx) + 1);
      return;
    }
    // Down the rows when going right and down or left and up.
    const ptrdiff_t row_advance = (dx ^ dy) >= 0 ? stride : -stride;
    const RowSteps r = row_steps(static_cast<uint64_t>(adx), static_cast<uint64_t>(ady), dx > 0);
    kRowRunsWriters<false>[row_runs_writer(r.per_row)](left, row_advance, r.second_row, r.per_row, ady - 1, adx,
                                                       colour);
    return;
  }
  const FixedSlope f = steep_slope(dx, ady);
  walk_pixels(g_pixels + a.y * stride + a.x, (dy > 0 ? stride : -stride) - (dx < 0), f.offset, f.slope, ady + 1,
              colour);
}

}  // namespace platform::screen
