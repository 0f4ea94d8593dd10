// The tile routines, the multi-tile routines and the fill mix (none called
// by the sequence) on a prefix of their run: statement order, draws, tiles
// and the page against a replay of the model's fills, and the limits of
// their tests at seeds where they decide.
#include <algorithm>
#include <iostream>

#include "platform/runtime_access.h"
#include "tile_fills_model.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

// The draws from one seed of the sequence to another (fewer than a cycle).
uint64_t draws_between(uint32_t from, uint32_t to) {
  uint64_t n = 0;
  for (SequenceModel walk{from}; walk.seed != to; walk.next()) ++n;
  return n;
}

// The line of the first fill of a multi-tile routine's pass.
int32_t first_fill_line(const MultiTileRoutine& r) {
  if (r.mode != 12) return r.mode == 1 ? 1000 : 1267;
  return r.name.find("quarter") != std::string_view::npos ? 1960 : 1888;
}

// The page after the fills, made on a fresh page of the mode.
std::vector<uint8_t> page_of_fills(int mode, const std::vector<TiledFill>& fills) {
  fresh_page(mode);
  replay_fills(fills);
  return platform::visible_page_bytes();
}

class TileFillsTest : public WorkloadTest {
 protected:
  // Runs the routine for the model's readings, all kept in order, and
  // checks them and the draws.
  void run_model_prefix(std::string_view name, const std::vector<int32_t>& expected, uint64_t draws,
                        uint32_t seed) {
    run_prefix(name, expected.size(), expected.size());
    ASSERT_EQ(expected.size(), first_readings(expected.size()).size());
    const std::vector<int32_t> seen = first_readings(expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
      ASSERT_EQ(expected[n], seen[n]) << "reading " << n;
    }
    EXPECT_EQ(draws, count(Op::random_single));
    EXPECT_EQ(SequenceModel::advance(seed, draws), platform::random_seed_get());
  }
};

// ---------------------------------------------------------------------------
// Tile routines

// The first pass: to the first fill (from the drawn x on row 0), and whole
// (the second fill from the top-left corner after a clear).
TEST_F(TileFillsTest, TileRoutinesFirstPassFromTheSequence) {
  for (const TileRoutine& r : tile_routines()) {
    SCOPED_TRACE(r.name);
    SetUp();
    enter(r.name);
    const uint32_t seed = platform::random_seed_get();
    SequenceModel sequence{seed};
    std::vector<int32_t> expected = {r.first_line, r.first_line};
    const TilePass pass = tile_pass(r, sequence, {&expected, nullptr});
    run_model_prefix(r.name, expected, draws_between(seed, sequence.seed), seed);
    EXPECT_EQ(125000u, count(Op::log_checked));
    EXPECT_EQ(2u, count(Op::flood_fill_tiled));
    EXPECT_EQ(3u, count(Op::screen_clear));
    EXPECT_EQ(1u, count(Op::string_char));
    const std::string tile(1, pass.code);
    const std::vector<uint8_t> drawn = platform::visible_page_bytes();
    EXPECT_TRUE(page_of_fills(r.mode, {{0, 0, tile}}) == drawn) << "the second fill differs from the model's";

    // The same pass up to its first fill: the readings of the clear, the
    // filler where it stands there, and the second fill left out.
    SetUp();
    enter(r.name);
    const std::size_t to_first = expected.size() - (r.filler == TileRoutine::kBeforeSecondFill ? 3 : 2);
    run_prefix(r.name, to_first);
    EXPECT_EQ(1u, count(Op::flood_fill_tiled));
    const std::vector<uint8_t> after_first = platform::visible_page_bytes();
    EXPECT_TRUE(page_of_fills(r.mode, {{pass.x, 0, tile}}) == after_first)
        << "the first fill differs from the model's (x " << pass.x << ")";
  }
}

// For each test's limit, a seed at which the first pass turns out otherwise
// with the limit one lower or higher.
TEST_F(TileFillsTest, TileLimitsWhereTheSequenceMeetsThem) {
  using Limit = float TileLimits::*;
  for (const TileRoutine& r : tile_routines()) {
    for (const Limit limit : {&TileLimits::code, &TileLimits::x, &TileLimits::y}) {
      for (const float change : {-1.0f, 1.0f}) {
        TileLimits other;
        other.*limit += change;
        const uint32_t seed = seed_where([&](uint32_t s) {
          SequenceModel a{s}, b{s};
          const TilePass stated = tile_pass(r, a, {}, {}, false), changed = tile_pass(r, b, {}, other, false);
          return a.seed != b.seed || stated.code != changed.code || stated.x != changed.x;
        });
        SCOPED_TRACE(testing::Message() << r.name << ": limit changed by " << change << " differs from seed " << seed);
        SetUp();
        enter(r.name);
        platform::random_seed_set(seed);
        SequenceModel sequence{seed};
        std::vector<int32_t> expected = {r.first_line, r.first_line};
        const TilePass pass = tile_pass(r, sequence, {&expected, nullptr});
        run_prefix(r.name, expected.size(), expected.size());
        ASSERT_EQ(expected, first_readings(expected.size()));
        EXPECT_EQ(sequence.seed, platform::random_seed_get());
        const std::vector<uint8_t> drawn = platform::visible_page_bytes();
        EXPECT_TRUE(page_of_fills(r.mode, {{0, 0, std::string(1, pass.code)}}) == drawn);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Multi-tile routines

// The first two passes: their fills piled on the page.
TEST_F(TileFillsTest, MultiTileRoutinesFirstPassesFromTheSequence) {
  for (const MultiTileRoutine& r : multi_tile_routines()) {
    SCOPED_TRACE(r.name);
    SetUp();
    enter(r.name);
    const uint32_t seed = platform::random_seed_get();
    SequenceModel sequence{seed};
    std::vector<int32_t> expected = {first_line_of(r), first_line_of(r)};
    std::vector<TiledFill> fills;
    for (int n = 0; n < 2; ++n) {
      const MultiPass pass = multi_tile_pass(r, sequence, {&expected, nullptr}, stated_limits(r));
      fills.push_back(pass.first);
      fills.push_back(pass.second);
    }
    run_model_prefix(r.name, expected, draws_between(seed, sequence.seed), seed);
    const unsigned codes = r.mode == 12 ? 16 : 7;
    EXPECT_EQ(4u, count(Op::flood_fill_tiled));
    EXPECT_EQ(2 * codes, count(Op::string_char));
    EXPECT_EQ(r.mode == 1 ? 0u : r.mode == 7 ? 4u : 8u, count(Op::string_concat));
    EXPECT_EQ(r.passes == 1000 && r.name.find("quarter") == std::string_view::npos ? 30000u : 250000u,
              count(Op::log_checked));
    EXPECT_EQ(1u, count(Op::screen_clear));
    const std::vector<uint8_t> drawn = platform::visible_page_bytes();
    EXPECT_TRUE(page_of_fills(r.mode, fills) == drawn) << "the fills differ from the model's";

    // Up to the first fill: its tile shows on the page.
    SetUp();
    enter(r.name);
    const int32_t fill_line = first_fill_line(r);
    run_prefix(r.name, static_cast<uint64_t>(std::find(expected.begin(), expected.end(), fill_line) - expected.begin()) + 1);
    EXPECT_EQ(1u, count(Op::flood_fill_tiled));
    const std::vector<uint8_t> after_first = platform::visible_page_bytes();
    EXPECT_TRUE(page_of_fills(r.mode, {fills[0]}) == after_first) << "the first fill differs from the model's";
  }
}

// The second fill's start, at seeds where it decides the first pass's
// page: with its offsets exchanged, or one pixel further right, down or
// up, the page would differ. Where no pass of the sequence's whole cycle has
// such a start, that is noted: the start then decides nothing.
TEST_F(TileFillsTest, MultiTileSecondFillStartsWhereTheModelSays) {
  const auto exchanged = [](const MultiPass& pass) {
    return TiledFill{pass.first.x + (pass.second.y - pass.first.y), pass.first.y + (pass.second.x - pass.first.x),
                     pass.second.tile};
  };
  const auto right = [](const MultiPass& pass) { return TiledFill{pass.second.x + 1, pass.second.y, pass.second.tile}; };
  const auto down = [](const MultiPass& pass) { return TiledFill{pass.second.x, pass.second.y + 1, pass.second.tile}; };
  const auto up = [](const MultiPass& pass) { return TiledFill{pass.second.x, pass.second.y - 1, pass.second.tile}; };
  for (const MultiTileRoutine& r : multi_tile_routines()) {
    for (TiledFill (*other_start)(const MultiPass&) : {+exchanged, +right, +down, +up}) {
      if (r.mode == 1 && other_start == +exchanged) continue;  // offsets of 9 and 9
      // The quarter's second start lies on the page (y at most 209 of 480)
      // and its one-row pattern holds no border colour: its row decides
      // nothing.
      if (r.name.find("quarter") != std::string_view::npos && (other_start == +down || other_start == +up)) continue;
      // A pass whose first attempt is accepted, so the search may run over
      // the attempt's seed through the whole cycle.
      bool found = false;
      const uint32_t attempt_seed = seed_in_cycle_where(
          327680,
          [&](uint32_t w) {
            if (!multi_first_attempt_accepted(r, w, stated_limits(r))) return false;
            SequenceModel sequence{seed_before(w, draws_before_attempts(r))};
            const MultiPass pass = multi_tile_pass(r, sequence, {}, stated_limits(r), false);
            return page_of_fills(r.mode, {pass.first, pass.second}) !=
                   page_of_fills(r.mode, {pass.first, other_start(pass)});
          },
          found);
      if (!found) {
        std::cout << r.name << ": no first pass in the sequence's whole cycle where a start "
                  << (other_start == +exchanged ? "with the offsets exchanged"
                      : other_start == +right   ? "one pixel right"
                      : other_start == +down    ? "one pixel down"
                                                : "one pixel up")
                  << " paints otherwise\n";
        continue;
      }
      const uint32_t seed = seed_before(attempt_seed, draws_before_attempts(r));
      SCOPED_TRACE(testing::Message() << r.name << " from seed " << seed);
      SetUp();
      enter(r.name);
      platform::random_seed_set(seed);
      SequenceModel sequence{seed};
      std::vector<int32_t> expected = {first_line_of(r), first_line_of(r)};
      const MultiPass pass = multi_tile_pass(r, sequence, {&expected, nullptr}, stated_limits(r));
      run_prefix(r.name, expected.size());
      const std::vector<uint8_t> drawn = platform::visible_page_bytes();
      EXPECT_TRUE(page_of_fills(r.mode, {pass.first, pass.second}) == drawn);
    }
  }
}

// For each test's limit, a seed whose first attempt is accepted with the
// limit as stated and not with it one lower or higher, or the other way
// round; the sequence's whole cycle is searched, since such attempts are
// rare (in modes 1 and 7 a point needs ten draws in a row within limits).
// Where the cycle holds none, the limit can decide nothing and is noted.
TEST_F(TileFillsTest, MultiTileLimitsWhereTheSequenceMeetsThem) {
  using Limit = float MultiLimits::*;
  const std::pair<Limit, const char*> limits[] = {
      {&MultiLimits::code, "code"}, {&MultiLimits::x, "x"}, {&MultiLimits::y, "y"}};
  for (const MultiTileRoutine& r : multi_tile_routines()) {
    for (const auto& [limit, limit_name] : limits) {
      for (const float change : {-1.0f, 1.0f}) {
        MultiLimits other = stated_limits(r);
        other.*limit += change;
        bool found = false;
        const uint32_t attempt_seed = seed_in_cycle_where(
            327680,
            [&](uint32_t s) {
              return multi_first_attempt_accepted(r, s, stated_limits(r)) != multi_first_attempt_accepted(r, s, other);
            },
            found);
        if (!found) {
          std::cout << r.name << ": the " << limit_name << " limit " << (change < 0 ? "lowered" : "raised")
                    << " by one decides no attempt in the sequence's whole cycle\n";
          continue;
        }
        const uint32_t seed = seed_before(attempt_seed, draws_before_attempts(r));
        SCOPED_TRACE(testing::Message() << r.name << ": the " << limit_name << " limit changed by " << change
                                        << " decides the first attempt from seed " << seed);
        SetUp();
        enter(r.name);
        platform::random_seed_set(seed);
        SequenceModel sequence{seed};
        std::vector<int32_t> expected = {first_line_of(r), first_line_of(r)};
        const MultiPass pass = multi_tile_pass(r, sequence, {&expected, nullptr}, stated_limits(r));
        run_prefix(r.name, expected.size(), expected.size());
        ASSERT_EQ(expected, first_readings(expected.size()));
        EXPECT_EQ(sequence.seed, platform::random_seed_get());
        const std::vector<uint8_t> drawn = platform::visible_page_bytes();
        EXPECT_TRUE(page_of_fills(r.mode, {pass.first, pass.second}) == drawn);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Fill mix

// Phase 1 whole: 20,000 boxes.
TEST_F(TileFillsTest, FillMixBoxesFromTheSequence) {
  enter("workload_fill_mix_mode12");
  const uint32_t seed = platform::random_seed_get();
  std::vector<int32_t> expected;
  std::vector<uint64_t> per_line(ReadingSink::kLines, 0);
  FillMixModel model(seed, {&expected, &per_line});
  const std::vector<Box> boxes = model.boxes();
  run_prefix("workload_fill_mix_mode12", expected.size());
  EXPECT_EQ(std::vector<int32_t>(expected.begin(), expected.begin() + kReadingsInOrder),
            first_readings(kReadingsInOrder));
  EXPECT_TRUE(readings_match(per_line, 1550, 1700));
  EXPECT_EQ(model.draws(), count(Op::random_single));
  EXPECT_EQ(model.seed(), platform::random_seed_get());
  EXPECT_EQ(20000u, count(Op::draw_line));
  EXPECT_EQ(0u, count(Op::screen_clear));
  const std::vector<uint8_t> drawn = platform::visible_page_bytes();
  fresh_page(12);
  for (const Box& b : boxes) draw_line(b.x1, b.y1, b.x2, b.y2, static_cast<uint32_t>(b.colour), kLineFilledBox);
  EXPECT_TRUE(platform::visible_page_bytes() == drawn) << "the boxes differ from the model's";
}

// Phases 1 and 2, and phase 3 to its first colour fill.
TEST_F(TileFillsTest, FillMixScatteredTiledFillsAndTheFirstColourFill) {
  enter("workload_fill_mix_mode12");
  const uint32_t seed = platform::random_seed_get();
  std::vector<uint64_t> per_line(ReadingSink::kLines, 0);
  FillMixModel model(seed, {nullptr, &per_line});
  model.boxes();
  const std::vector<TiledFill> fills = model.scattered_fills();
  uint64_t to_phase_2_end = 0;
  for (const uint64_t n : per_line) to_phase_2_end += n;
  run_prefix("workload_fill_mix_mode12", to_phase_2_end);
  EXPECT_TRUE(readings_match(per_line, 1550, 1700));
  EXPECT_EQ(model.draws(), count(Op::random_single));
  EXPECT_EQ(100u, count(Op::flood_fill_tiled));
  EXPECT_EQ(700u, count(Op::string_char));
  EXPECT_EQ(200u, count(Op::string_concat));
  const std::vector<uint8_t> drawn = platform::visible_page_bytes();
  EXPECT_TRUE(page_of_fills(12, fills) == drawn) << "the tiled fills differ from the model's";

  // Phase 3 to its first fill: the whole cleared page in the first colour.
  SequenceModel sequence{model.seed()};
  uint64_t attempts = 1;
  float colour = sequence.draw(1000);
  for (; colour > 15; colour = sequence.draw(1000)) ++attempts;
  SetUp();
  enter("workload_fill_mix_mode12");
  run_prefix("workload_fill_mix_mode12", to_phase_2_end + 3 + 2 * attempts);
  EXPECT_EQ(1u, count(Op::flood_fill));
  const std::vector<uint8_t> filled = platform::visible_page_bytes();
  EXPECT_EQ(filled.size(), static_cast<std::size_t>(std::count(filled.begin(), filled.end(), colour)))
      << "colour " << colour;
}

}  // namespace
}  // namespace workload_tests
