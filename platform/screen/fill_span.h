// The plain fill's walk over row runs, written once for any vector width.
// fill.cpp includes this file once per instruction set, each time inside a
// namespace that defines `Vec` (the vector type and its few operations) and
// under the matching target options; so there is no include guard.
//
// The walk: a pixel stops the fill when it has the border colour or lies
// outside the view. The run of the start pixel is painted, then the rows
// above and below are searched under it for further runs, which are painted
// and searched from in turn. Runs are painted in the final colour straight
// away, so the page never holds anything but valid colours. When the paint
// colour is the border colour a painted pixel stops the fill by itself;
// otherwise a bit per pixel (PaintedBits) tells the runs already painted.

// Scans and paints of one row for one fill.
struct RowScan {
  using V = Vec;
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
  __attribute__((noinline)) int32_t search_open(const uint8_t* row, int32_t x, int32_t end) const {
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
      const uint32_t open = ~V::equal_bits(V::load(row + x), vb) & static_cast<uint32_t>((uint64_t{1} << (end - x + 1)) - 1);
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
  __attribute__((noinline)) int32_t search_left(const uint8_t* row, int32_t x) const {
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
    const uint8_t b = border, p = paint;
    while (x <= hi_x && row[x] != b) row[x++] = p;
    return x - 1;
  }
};

// Paints the region of (x0, y0), whose pixel is inside the view and not of
// the border colour. kPaintIsBorder: the paint colour is the border colour.
template <bool kPaintIsBorder>
void span_fill(int32_t x0, int32_t y0, uint8_t paint, uint8_t border) {
  const Rect k = g_screen.clip;
  const RowScan scan{border, paint, k.x1, k.x2};
  PaintedBits* painted = nullptr;
  if constexpr (!kPaintIsBorder) {
    painted = &painted_bits();
    painted->begin_fill();
  }
  const auto row_bits = [&](int32_t y) __attribute__((always_inline)) -> uint64_t* {
    if constexpr (kPaintIsBorder) {
      return nullptr;
    } else {
      return painted->row(y);
    }
  };
  std::vector<Segment>& stack = segment_stack();
  stack.clear();
  const auto push = [&](int32_t y, int32_t xl, int32_t xr, int32_t dy) __attribute__((always_inline)) {
    if (y >= k.y1 && y <= k.y2) stack.push_back(Segment{y, xl, xr, dy});
  };
  // Paints the whole run through x of row y and marks it; gives its ends.
  const auto paint_run = [&](uint8_t* row, uint64_t* bits, int32_t x, bool may_extend_left, int32_t& l)
                             __attribute__((always_inline)) {
    l = may_extend_left ? scan.border_left(row, x - 1) + 1 : x;
    const int32_t r = scan.paint_run(row, l);
    if constexpr (!kPaintIsBorder) set_bits(bits, l, r);
    return r;
  };
  {
    int32_t l;
    const int32_t r = paint_run(pixel_row(y0), row_bits(y0), x0, true, l);
    push(y0 - 1, l, r, -1);
    push(y0 + 1, l, r, 1);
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
      const bool next_in_view = next_y >= k.y1 && next_y <= k.y2;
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

// Paints the region of (x0, y0) in `paint`, bounded by `border`.
void fill_region(int32_t x0, int32_t y0, uint8_t paint, uint8_t border) {
  if (paint == border) {
    span_fill<true>(x0, y0, paint, border);
  } else {
    span_fill<false>(x0, y0, paint, border);
  }
}
