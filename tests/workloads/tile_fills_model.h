// Models of the tile routines, the multi-tile routines and the fill mix,
// worked out from the random sequence apart from the runtime: their draws,
// statement readings, tiles and fill points.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "routine_model.h"

namespace workload_tests {

// The character of a code: its nearest whole number, ties to even.
inline char code_char(float code) { return static_cast<char>(static_cast<int>(std::nearbyint(code))); }

// A tiled fill as a routine makes it: start (as passed) and tile.
struct TiledFill {
  float x, y;
  std::string tile;
};

// Makes the fills on the page in force with the runtime.
inline void replay_fills(const std::vector<TiledFill>& fills) {
  for (const TiledFill& fill : fills) {
    std::string bytes = fill.tile;
    RuntimeString text{bytes.data(), static_cast<int32_t>(bytes.size()), kStringReadOnly, 0};
    flood_fill_tiled(fill.x, fill.y, &text);
  }
}

// The page after the fills, made on a fresh page of the mode.
inline std::vector<uint8_t> page_of_fills(int mode, const std::vector<TiledFill>& fills) {
  fresh_page(mode);
  replay_fills(fills);
  return platform::visible_page_bytes();
}

// ---------------------------------------------------------------------------
// The tile routines: one character, two fills a pass.

struct TileRoutine {
  std::string_view name;
  int mode;
  int32_t first_line;  // the mode and clear; the other lines follow it
  enum Filler { kAfterTile, kBeforeSecondFill, kBeforeEachCode } filler;
};

inline const std::vector<TileRoutine>& tile_routines() {
  static const std::vector<TileRoutine> routines = {
      {"workload_tile_fill_mode1", 1, 942, TileRoutine::kAfterTile},
      {"workload_tile_fill_mode7", 7, 1210, TileRoutine::kBeforeSecondFill},
      {"workload_tile_fill_mode12", 12, 1801, TileRoutine::kBeforeEachCode},
  };
  return routines;
}

// The limits of the tests: code > 255; x > 320, y >= 320.
struct TileLimits {
  float code = 255, x = 320, y = 320;
};

struct TilePass {
  char code;
  float x;
  int code_attempts = 0, point_attempts = 0;
};

// One pass of a tile routine from the head of its outer loop.
inline TilePass tile_pass(const TileRoutine& r, RoutineModel& model, const TileLimits& limits = {}) {
  ReadingPlan& plan = model.plan;
  const int32_t L = r.first_line;
  // Lines as the mode-1 routine numbers them from 942, the others from their own first line.
  const bool filler_in_code = r.filler == TileRoutine::kBeforeEachCode;
  const int32_t code_point = L + 6, code_line = L + 7 + (filler_in_code ? 1 : 0);
  const int32_t tile_line = code_line + 2;
  plan.add(L + 1);
  plan.repeat(125000, {L + 2, L + 3});
  plan.add(L + 5);
  TilePass pass;
  for (;;) {
    ++pass.code_attempts;
    plan.add(code_point);
    if (filler_in_code) {
      plan.add(L + 7);
      model.draw(1000);
    }
    plan.add(code_line);
    const float z = model.draw(1000);
    if (!(z > limits.code)) {
      pass.code = code_char(z);
      break;
    }
  }
  plan.add(tile_line);
  int32_t point_point = tile_line + 1;
  if (r.filler == TileRoutine::kAfterTile) {
    plan.add(tile_line + 1);
    model.draw(1000);
    ++point_point;
  }
  for (;;) {
    ++pass.point_attempts;
    plan.add(point_point);
    plan.add(point_point + 1);
    const float x = model.draw(1000);
    plan.add(point_point + 2);
    const float y = model.draw(1000);
    if (!(x > limits.x || y >= limits.y)) {
      pass.x = x;
      break;
    }
  }
  const int32_t first_fill = point_point + 4;
  plan.add(first_fill);
  plan.add(first_fill + 1);
  if (r.filler == TileRoutine::kBeforeSecondFill) {
    plan.add(first_fill + 2);
    model.draw(1000);
    plan.add(first_fill + 3);
  } else {
    plan.add(first_fill + 2);
  }
  return pass;
}

// ---------------------------------------------------------------------------
// The multi-tile routines: a group of codes, two fills a pass, piled.

// The limits of the code and point tests.
struct MultiLimits {
  float code, x, y;
};

struct MultiTileRoutine {
  std::string_view name;
  int mode;
  int passes;
  int32_t first_line;       // the mode selection and clear; the other lines follow it
  int32_t first_fill_line;  // the first fill of a pass
  // The logarithms before a pass's point attempts: the log filler (modes 1
  // and 7) or the inner loop, whose passes also draw a filler (mode 12).
  int logarithms;
  // Mode 12: the first of the sixteen codes made from two draws (a whole
  // number below 300 plus a filler), not drawn as the others are.
  bool first_code_of_two_draws;
  MultiLimits limits;  // as stated
  // Whether the row the second fill starts on can decide the page: not
  // where that start always lies on the page (y at most 209 of 480) and the
  // tile's one-row pattern holds no border colour.
  bool second_row_decides;
};

inline const std::vector<MultiTileRoutine>& multi_tile_routines() {
  static const std::vector<MultiTileRoutine> routines = {
      {.name = "workload_multi_tile_fill_mode1", .mode = 1, .passes = 100, .first_line = 967,
       .first_fill_line = 1000, .logarithms = 125000, .first_code_of_two_draws = false,
       .limits = {255, 320, 200}, .second_row_decides = true},
      {.name = "workload_multi_tile_fill_mode7", .mode = 7, .passes = 100, .first_line = 1235,
       .first_fill_line = 1267, .logarithms = 125000, .first_code_of_two_draws = false,
       .limits = {255, 320, 200}, .second_row_decides = true},
      {.name = "workload_multi_tile_fill_mode12", .mode = 12, .passes = 1000, .first_line = 1826,
       .first_fill_line = 1888, .logarithms = 15000, .first_code_of_two_draws = true,
       .limits = {255, 640, 480}, .second_row_decides = true},
      {.name = "workload_multi_tile_fill_quarter_mode12", .mode = 12, .passes = 1000,
       .first_line = 1899, .first_fill_line = 1960, .logarithms = 125000,
       .first_code_of_two_draws = false, .limits = {255, 320, 200}, .second_row_decides = false},
  };
  return routines;
}

// The readings of a tile or multi-tile routine's first line, its mode
// selection and clear, before its first pass.
template <typename Routine>
void start_readings(const Routine& r, RoutineModel& model) {
  model.plan.add({r.first_line, r.first_line});
}

struct MultiPass {
  TiledFill first, second;
  int attempts = 0;       // point attempts (modes 1 and 7: whole attempts)
  int code_attempts = 0;  // code attempts (mode 12)
};

// One pass of a multi-tile routine from the head of its outer loop.
inline MultiPass multi_tile_pass(const MultiTileRoutine& r, RoutineModel& model, const MultiLimits& limits) {
  ReadingPlan& plan = model.plan;
  MultiPass pass;
  const auto codes = [&](int n, int scale, int32_t first_line, std::vector<float>& k) {
    k.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      plan.add(first_line + i);
      k[static_cast<std::size_t>(i)] = model.draw(static_cast<float>(scale));
    }
  };
  const auto any_above = [&](const std::vector<float>& k) {
    for (const float code : k) {
      if (code > limits.code) return true;
    }
    return false;
  };
  const auto texts = [&](const std::vector<float>& k, int32_t first_line) {
    std::string s;
    for (std::size_t i = 0; i < k.size(); ++i) {
      plan.add(first_line + static_cast<int32_t>(i));
      s.push_back(code_char(k[i]));
    }
    return s;
  };
  std::vector<float> k;
  float x = 0, y = 0;
  const int32_t L = r.first_line;
  if (r.mode == 1 || r.mode == 7) {
    plan.add(L + 1);
    plan.repeat(static_cast<uint64_t>(r.logarithms), {L + 2, L + 3});
    for (;;) {
      ++pass.attempts;
      plan.add(L + 5);
      if (r.mode == 7) {
        plan.add(L + 6);
        model.draw(1000);
      }
      plan.add(r.mode == 1 ? L + 6 : L + 7);
      x = model.draw(1000);
      plan.add(r.mode == 1 ? L + 7 : L + 8);
      y = model.draw(1000);
      if (r.mode == 1) {
        plan.add(L + 8);
        model.draw(1000);
      }
      if (x > limits.x || y > limits.y) continue;
      codes(7, 1000, L + 10, k);
      if (!any_above(k)) break;
    }
    const std::string s = texts(k, L + 24);
    if (r.mode == 1) {
      plan.add(998);
      plan.add(999);
      model.draw(1000);
      plan.add(1000);
      plan.add(1001);
      plan.add(1002);
      pass.first = {x, y, s.substr(0, 1)};
      pass.second = {static_cast<float>(static_cast<long double>(x) + 9), static_cast<float>(static_cast<long double>(y) + 9),
                     s.substr(6, 1)};
    } else {
      for (int32_t line = 1266; line <= 1268; ++line) plan.add(line);
      plan.add(1269);
      const float dx = model.draw(10);
      plan.add(1270);
      const float dy = model.draw(10);
      plan.add(1271);
      model.draw(1000);
      plan.add(1272);
      pass.first = {x, y, s.substr(0, 2)};
      pass.second = {static_cast<float>(static_cast<long double>(x) + dx), static_cast<float>(static_cast<long double>(y) + dy),
                     std::string{s[6], s[5]}};
    }
    return pass;
  }

  // The inner loop: a logarithm and a filler (the quarter: a filler and a
  // logarithm) a pass.
  const uint64_t inner = static_cast<uint64_t>(r.logarithms);
  plan.add(L + 1);
  plan.repeat(inner, {L + 2, L + 3, L + 4});
  model.skip(inner);
  for (;;) {
    ++pass.attempts;
    plan.add(L + 6);
    plan.add(L + 7);
    x = model.draw(1000);
    plan.add(L + 8);
    y = model.draw(1000);
    if (!(x > limits.x || y > limits.y)) break;
  }
  for (;;) {
    ++pass.code_attempts;
    plan.add(L + 10);
    if (!r.first_code_of_two_draws) {
      codes(16, 300, L + 11, k);
    } else {
      k.assign(1, 0);
      plan.add(L + 11);
      k[0] = model.draw(300);
      plan.add(L + 12);
      const float added = model.draw(1000);
      k[0] = static_cast<float>(static_cast<long double>(k[0]) + added + 3.1415926 + 2.71828182845905);
      std::vector<float> rest;
      codes(15, 300, L + 13, rest);
      k.insert(k.end(), rest.begin(), rest.end());
    }
    if (!any_above(k)) break;
  }
  const int32_t texts_line = r.first_code_of_two_draws ? L + 44 : L + 43;
  const std::string s = texts(k, texts_line);
  const int32_t tile_line = texts_line + 16;
  plan.add(tile_line);
  plan.add(tile_line + 2);
  plan.add(tile_line + 3);
  model.draw(1000);
  plan.add(tile_line + 4);
  plan.add(tile_line + 6);
  const float dx = model.draw(10);
  plan.add(tile_line + 7);
  const float dy = model.draw(10);
  plan.add(tile_line + 8);
  pass.first = {x, y, s.substr(0, 3)};
  pass.second = {static_cast<float>(static_cast<long double>(x) + dx), static_cast<float>(static_cast<long double>(y) + dy),
                 std::string{s[7], s[6], s[5]}};
  return pass;
}

// The draws of a pass before its first point attempt (the inner loop's fillers).
inline uint64_t draws_before_attempts(const MultiTileRoutine& r) {
  return r.mode == 12 ? static_cast<uint64_t>(r.logarithms) : 0;
}

// Whether the pass's first attempt from `seed` (a point attempt and, in
// mode 12, the code attempt after it) is accepted.
inline bool multi_first_attempt_accepted(const MultiTileRoutine& r, uint32_t seed, const MultiLimits& limits) {
  SequenceModel sequence{seed};
  const auto codes_pass = [&](int n, int scale) {
    bool pass = true;
    for (int i = 0; i < n; ++i) pass &= !(sequence.draw(static_cast<float>(scale)) > limits.code);
    return pass;
  };
  if (r.mode != 12) {
    if (r.mode == 7) sequence.draw(1000);
    const float x = sequence.draw(1000), y = sequence.draw(1000);
    if (r.mode == 1) sequence.draw(1000);
    return !(x > limits.x || y > limits.y) && codes_pass(7, 1000);
  }
  const float x = sequence.draw(1000), y = sequence.draw(1000);
  if (x > limits.x || y > limits.y) return false;
  if (!r.first_code_of_two_draws) return codes_pass(16, 300);
  const float first = sequence.draw(300), added = sequence.draw(1000);
  const float k1 = static_cast<float>(static_cast<long double>(first) + added + 3.1415926 + 2.71828182845905);
  return !(k1 > limits.code) && codes_pass(15, 300);
}

// ---------------------------------------------------------------------------
// The fill mix: six phases on one page.

struct Box {
  float x1, y1, x2, y2;
  int colour;
};

struct Circle {
  float x, y, radius;
  int colour;
};

// The fill mix's draws and readings phase by phase; what each phase draws
// is kept for the last pass of the phase (and every box and fill of
// phases 1 and 2).
class FillMixModel : public RoutineModel {
 public:
  using RoutineModel::RoutineModel;

  // The limit comparisons, numbered in the order of their lines: the first
  // of each test or group of tests.
  enum Comparison : std::size_t {
    kBoxColour = 0,       // 1561
    kBoxCorners = 1,      // 1567-1570: x1, y1, x2, y2
    kTileCodes = 5,       // 1583-1589: the seven codes
    kFillPoint = 12,      // 1601-1602: px, py
    kFillColour = 14,     // 1609
    kCircleColour = 15,   // 1623
    kCircleCentre = 16,   // 1628-1629: px, py
    kPairCodes = 18,      // 1647-1653
    kLastPairCodes = 25,  // 1678-1684
    kComparisons = 32
  };

  // Phase 1: 20,000 boxes, from the mode selection on.
  std::vector<Box> boxes() {
    read(1557);
    std::vector<Box> out;
    for (int n = 0; n < 20000; ++n) {
      read(1558);
      const int colour = colour_group(1559, kBoxColour);
      float c[4];
      for (;;) {
        read(1562);
        for (int i = 0; i < 4; ++i) {
          read(1563 + i);
          c[i] = draw(1000);
        }
        if (within(kBoxCorners, {{c[0], 640}, {c[1], 480}, {c[2], 640}, {c[3], 480}})) break;
      }
      read(1571);
      out.push_back({c[0], c[1], c[2], c[3], colour});
    }
    return out;
  }

  // Phase 2: 100 tiled fills at random points (or its first `passes`).
  std::vector<TiledFill> scattered_fills(int passes = 100) {
    read(1573);
    std::vector<TiledFill> out;
    for (int n = 0; n < passes; ++n) {
      read(1574);
      const std::string t = code_group(1575, kTileCodes);
      read(1597);
      float p[2];
      for (;;) {
        read(1598);
        read(1599);
        p[0] = draw(1000);
        read(1600);
        p[1] = draw(1000);
        if (within(kFillPoint, {{p[0], 640}, {p[1], 480}})) break;
      }
      read(1603);
      px_ = p[0];
      py_ = p[1];
      out.push_back({px_, py_, t.substr(0, 3)});
    }
    return out;
  }

  // Phase 3: 1,000 colour fills (or its first `passes`); the colours.
  std::vector<int> colour_fills(int passes = 1000) {
    read(1605);
    std::vector<int> out;
    for (int n = 0; n < passes; ++n) {
      read(1606);
      out.push_back(colour_group(1607, kFillColour));
      read(1610);
      log_filler(1611);
    }
    return out;
  }

  // Phases 1 to 3 whole: where the tests of the last phases begin.
  void first_three_phases() {
    boxes();
    scattered_fills();
    colour_fills();
  }

  // Phase 4: 1,000 circles (or its first `passes`); the last one.
  Circle circles(int passes = 1000) {
    read(1615);
    Circle last{};
    for (int n = 0; n < passes; ++n) {
      read(1616);
      log_filler(1617);
      read(1620);
      last.colour = colour_group(1621, kCircleColour, circle_limits.colour);
      for (;;) {
        read(1624);
        read(1625);
        last.x = draw(1000);
        read(1626);
        last.y = draw(1000);
        read(1627);
        last.radius = draw(100);
        if (within(kCircleCentre, {{last.x, circle_limits.x}, {last.y, circle_limits.y}})) break;
      }
      read(1630);
      read(1631);
    }
    px_ = last.x;
    py_ = last.y;
    return last;
  }

  // Phase 5: 1,000 pairs of fills (or its first `passes`); the last pair.
  std::vector<TiledFill> fill_pairs(int passes = 1000) {
    read(1633);
    std::vector<TiledFill> last;
    for (int n = 0; n < passes; ++n) {
      read(1634);
      log_filler(1635);
      read(1638);
      const std::string t = code_group(1639, kPairCodes);
      for (int32_t line = 1661; line <= 1665; ++line) read(line);
      last = {{px_, py_, t.substr(0, 2)}, {px_, py_, std::string{t[6], t[5]}}};
    }
    return last;
  }

  // Phase 6: 10 more pairs; all of them.
  std::vector<TiledFill> last_pairs() {
    read(1668);
    std::vector<TiledFill> out;
    for (int n = 0; n < 10; ++n) {
      read(1669);
      const std::string t = code_group(1670, kLastPairCodes);
      for (int32_t line = 1692; line <= 1695; ++line) read(line);
      out.push_back({px_, py_, t.substr(0, 3)});
      out.push_back({static_cast<float>(static_cast<long double>(px_) + 3), static_cast<float>(static_cast<long double>(py_) + 3),
                     std::string{t[6], t[5], t[4]}});
    }
    return out;
  }

  // The operation totals of a whole run, the same from every seed.
  static const std::vector<std::pair<platform::Op, uint64_t>>& whole_run_totals() {
    using platform::Op;
    static const std::vector<std::pair<Op, uint64_t>> totals = {
        {Op::screen_mode_set, 1},
        {Op::draw_line, 20000},
        {Op::flood_fill, 2000},
        {Op::draw_circle, 1000},
        {Op::flood_fill_tiled, 100 + 2000 + 20},
        {Op::screen_clear, 5 + 3000},
        {Op::log_checked, 375000000},
        {Op::string_char, 7 * 1110},
        {Op::string_concat, 200 + 2000 + 40},
        {Op::string_assign, 7 * 1110 + 100 + 2000 + 20},
        {Op::string_free, 9},  // the nine texts at the return
    };
    return totals;
  }

  // Where the limit cases of the tests modelled are noted, when given.
  LimitCoverage* limits = nullptr;

  // The limits of phase 4's tests (colour 1623, the centre 1628-1629): as
  // stated, or one changed to see what it decides.
  struct CircleLimits {
    float colour = 15, x = 640, y = 480;
  };
  CircleLimits circle_limits;

 private:
  void read(int32_t line) { plan.add(line); }
  void log_filler(int32_t head) { plan.repeat(125000, {head, head + 1}); }
  // The values of one test against their limits, comparison `first` on;
  // true when the test passes. Noted in `limits` when given.
  bool within(std::size_t first, std::initializer_list<std::pair<float, float>> values) {
    return (limits != nullptr ? *limits : unnoted_).test(first, values);
  }
  // A colour 0 to 15 (to `limit`) from its retry point, tested as
  // `comparison`.
  int colour_group(int32_t point, std::size_t comparison, float limit = 15) {
    for (;;) {
      read(point);
      read(point + 1);
      const float c = draw(1000);
      if (within(comparison, {{c, limit}})) return static_cast<int>(c);
    }
  }
  // Seven codes of 0 to 255 from their retry point, and their texts; tested
  // as comparisons `first` to `first` + 6.
  std::string code_group(int32_t point, std::size_t first) {
    float c[7];
    for (bool rejected = true; rejected;) {
      read(point);
      for (int i = 0; i < 7; ++i) {
        read(point + 1 + i);
        c[i] = draw(1000);
      }
      rejected = !within(first, {{c[0], 255}, {c[1], 255}, {c[2], 255}, {c[3], 255},
                                 {c[4], 255}, {c[5], 255}, {c[6], 255}});
    }
    std::string t;
    for (int i = 0; i < 7; ++i) {
      read(point + 15 + i);
      t.push_back(code_char(c[i]));
    }
    return t;
  }

  LimitCoverage unnoted_{kComparisons};
  float px_ = 0, py_ = 0;
};

}  // namespace workload_tests
