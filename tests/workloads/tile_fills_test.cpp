// The tile routines, the multi-tile routines and the fill mix (none called
// by the sequence) on a prefix of their run: statement order, draws, tiles
// and the page against a replay of the model's fills, and the limits of
// their tests at seeds where they decide (for the fill mix's last phases,
// whole runs, not recorded).
#include <algorithm>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime_access.h"
#include "tile_fills_model.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

class TileFillsTest : public WorkloadTest {
 protected:
  // Runs the routine for the model's readings and checks them, the draws
  // and the seed.
  void run_as_modelled(std::string_view name, const RoutineModel& model) {
    run_prefix(name, model.plan);
    EXPECT_TRUE(ran_as_modelled(model, host_));
  }
};

// ---------------------------------------------------------------------------
// Tile routines

// The first pass: to the first fill (from the drawn x on row 0), and whole
// (the second fill from the top-left corner after a clear).
TEST_F(TileFillsTest, TileRoutinesFirstPassFromTheSequence) {
  for (const TileRoutine& r : tile_routines()) {
    SCOPED_TRACE(r.name);
    fresh_runtime();
    enter(r.name);
    RoutineModel model(platform::random_seed_get(), ReadingPlan::kEveryReading);
    start_readings(r, model);
    const TilePass pass = tile_pass(r, model);
    run_as_modelled(r.name, model);
    EXPECT_EQ(125000u, count(Op::log_checked));
    EXPECT_EQ(2u, count(Op::flood_fill_tiled));
    EXPECT_EQ(3u, count(Op::screen_clear));
    EXPECT_EQ(1u, count(Op::string_char));
    const std::string tile(1, pass.code);
    const std::vector<uint8_t> drawn = platform::visible_page_bytes();
    EXPECT_TRUE(page_of_fills(r.mode, {{0, 0, tile}}) == drawn) << "the second fill differs from the model's";

    // The same pass up to its first fill: the readings of the clear, the
    // filler where it stands there, and the second fill left out.
    fresh_runtime();
    enter(r.name);
    const uint64_t to_first = model.plan.total() - (r.filler == TileRoutine::kBeforeSecondFill ? 3 : 2);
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
        const std::optional<uint32_t> seed = seed_where([&](uint32_t s) {
          RoutineModel a(s), b(s);
          const TilePass stated = tile_pass(r, a), changed = tile_pass(r, b, other);
          return a.seed() != b.seed() || stated.code != changed.code || stated.x != changed.x;
        });
        ASSERT_TRUE(seed) << r.name << ": no seed where the limit changed by " << change << " differs";
        SCOPED_TRACE(testing::Message() << r.name << ": limit changed by " << change << " differs from seed " << *seed);
        fresh_runtime();
        enter(r.name);
        platform::random_seed_set(*seed);
        RoutineModel model(*seed, ReadingPlan::kEveryReading);
        start_readings(r, model);
        const TilePass pass = tile_pass(r, model);
        run_as_modelled(r.name, model);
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
    fresh_runtime();
    enter(r.name);
    RoutineModel model(platform::random_seed_get(), ReadingPlan::kEveryReading);
    start_readings(r, model);
    std::vector<TiledFill> fills;
    for (int n = 0; n < 2; ++n) {
      const MultiPass pass = multi_tile_pass(r, model, r.limits);
      fills.push_back(pass.first);
      fills.push_back(pass.second);
    }
    run_as_modelled(r.name, model);
    const unsigned codes = r.mode == 12 ? 16 : 7;
    EXPECT_EQ(4u, count(Op::flood_fill_tiled));
    EXPECT_EQ(2 * codes, count(Op::string_char));
    EXPECT_EQ(r.mode == 1 ? 0u : r.mode == 7 ? 4u : 8u, count(Op::string_concat));
    EXPECT_EQ(2u * r.logarithms, count(Op::log_checked));
    EXPECT_EQ(1u, count(Op::screen_clear));
    const std::vector<uint8_t> drawn = platform::visible_page_bytes();
    EXPECT_TRUE(page_of_fills(r.mode, fills) == drawn) << "the fills differ from the model's";

    // Up to the first fill: its tile shows on the page.
    fresh_runtime();
    enter(r.name);
    const std::vector<int32_t>& order = model.plan.order();
    run_prefix(r.name, static_cast<uint64_t>(std::find(order.begin(), order.end(), r.first_fill_line) - order.begin()) + 1);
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
      if (!r.second_row_decides && (other_start == +down || other_start == +up)) continue;
      // A pass whose first attempt is accepted, so the search may run over
      // the attempt's seed through the whole cycle.
      const std::optional<uint32_t> attempt_seed = seed_where(
          [&](uint32_t w) {
            if (!multi_first_attempt_accepted(r, w, r.limits)) return false;
            RoutineModel model(seed_before(w, draws_before_attempts(r)));
            const MultiPass pass = multi_tile_pass(r, model, r.limits);
            return page_of_fills(r.mode, {pass.first, pass.second}) !=
                   page_of_fills(r.mode, {pass.first, other_start(pass)});
          },
          kWholeCycle);
      if (!attempt_seed) {
        std::cout << r.name << ": no first pass in the sequence's whole cycle where a start "
                  << (other_start == +exchanged ? "with the offsets exchanged"
                      : other_start == +right   ? "one pixel right"
                      : other_start == +down    ? "one pixel down"
                                                : "one pixel up")
                  << " paints otherwise\n";
        continue;
      }
      const uint32_t seed = seed_before(*attempt_seed, draws_before_attempts(r));
      SCOPED_TRACE(testing::Message() << r.name << " from seed " << seed);
      fresh_runtime();
      enter(r.name);
      platform::random_seed_set(seed);
      RoutineModel model(seed);
      start_readings(r, model);
      const MultiPass pass = multi_tile_pass(r, model, r.limits);
      run_as_modelled(r.name, model);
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
        MultiLimits other = r.limits;
        other.*limit += change;
        const std::optional<uint32_t> attempt_seed = seed_where(
            [&](uint32_t s) {
              return multi_first_attempt_accepted(r, s, r.limits) != multi_first_attempt_accepted(r, s, other);
            },
            kWholeCycle);
        if (!attempt_seed) {
          std::cout << r.name << ": the " << limit_name << " limit " << (change < 0 ? "lowered" : "raised")
                    << " by one decides no attempt in the sequence's whole cycle\n";
          continue;
        }
        const uint32_t seed = seed_before(*attempt_seed, draws_before_attempts(r));
        SCOPED_TRACE(testing::Message() << r.name << ": the " << limit_name << " limit changed by " << change
                                        << " decides the first attempt from seed " << seed);
        fresh_runtime();
        enter(r.name);
        platform::random_seed_set(seed);
        RoutineModel model(seed, ReadingPlan::kEveryReading);
        start_readings(r, model);
        const MultiPass pass = multi_tile_pass(r, model, r.limits);
        run_as_modelled(r.name, model);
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
  FillMixModel model(platform::random_seed_get());
  const std::vector<Box> boxes = model.boxes();
  run_as_modelled("workload_fill_mix_mode12", model);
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
  FillMixModel model(platform::random_seed_get());
  model.boxes();
  const std::vector<TiledFill> fills = model.scattered_fills();
  const uint64_t to_phase_2_end = model.plan.total();
  run_as_modelled("workload_fill_mix_mode12", model);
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
  fresh_runtime();
  enter("workload_fill_mix_mode12");
  run_prefix("workload_fill_mix_mode12", to_phase_2_end + 3 + 2 * attempts);
  EXPECT_EQ(1u, count(Op::flood_fill));
  const std::vector<uint8_t> filled = platform::visible_page_bytes();
  EXPECT_EQ(filled.size(), static_cast<std::size_t>(std::count(filled.begin(), filled.end(), colour)))
      << "colour " << colour;
}

// For each test of the fill mix's first three phases, a prefix in which the
// test meets its limit: a value on it in an attempt that is accepted, and
// one past it in an attempt that this value alone sends back; for the seven
// codes, each code. The run from the sequence's start shows phase 1's tests
// (over its 20,000 boxes), three code cases and phase 3's colour. The other
// seeds were found by a search too long for this suite: whatever the seed,
// phase 1 ends on one of 160,659 seeds (its passes lead every seed into one
// cycle of them), and few of the runs from there show the other cases (px on
// its limit in phase 2: 26 of them). The model checks that each run shows a
// case that the runs before it did not, and that all of them show every
// case; each run is compared with the model, with its page.
TEST_F(TileFillsTest, FillMixLimitsWhereTheSequenceMeetsThem) {
  struct Run {
    uint32_t seed;
    int scattered_fills, colour_fills;  // the prefix: phase 1, then passes of phases 2 and 3
  };
  // The codes numbered 1 to 7 as drawn, the passes from 1 in their phase.
  const Run runs[] = {
      {platform::kSeedAtStart, 100, 6},  // codes 1 and 5 on (passes 7, 10), 2 past (40); colour 16 in pass 2, 15 in 6
      {4912709, 45, 0},  // codes 1, 3, 6 and 7 past (passes 1, 20, 11, 3), 4 and 7 on (45, 38)
      {7919779, 2, 0},   // py past in pass 1, code 2 on in pass 2
      {3922036, 7, 0},   // py on in pass 1, code 4 past in pass 7
      {3671718, 8, 0},   // code 3 on in pass 1, code 5 past in pass 8
      {3218284, 1, 0},   // code 6 on
      {401173, 1, 0},    // px on
      {2541196, 1, 0},   // px past
  };
  LimitCoverage shown(FillMixModel::kFillColour + 1);
  for (const Run& run : runs) {
    SCOPED_TRACE(testing::Message() << "from seed " << run.seed);
    fresh_runtime();
    enter("workload_fill_mix_mode12");
    platform::random_seed_set(run.seed);
    FillMixModel model(run.seed);
    LimitCoverage seen(FillMixModel::kFillColour + 1);
    model.limits = &seen;
    model.boxes();
    const std::vector<TiledFill> fills = model.scattered_fills(run.scattered_fills);
    std::vector<int> colours;
    if (run.colour_fills > 0) colours = model.colour_fills(run.colour_fills);
    EXPECT_TRUE(seen.adds_to(shown)) << "the run shows no limit case that the runs before it did not";
    shown.add(seen);
    run_as_modelled("workload_fill_mix_mode12", model);
    const std::vector<uint8_t> drawn = platform::visible_page_bytes();
    if (colours.empty()) {
      EXPECT_TRUE(page_of_fills(12, fills) == drawn) << "the tiled fills differ from the model's";
    } else {
      EXPECT_EQ(drawn.size(), static_cast<std::size_t>(std::count(drawn.begin(), drawn.end(), colours.back())))
          << "colour " << colours.back();
    }
  }
  EXPECT_TRUE(shown.complete()) << "not shown:" << shown.unshown();
}

// A whole run of the fill mix from a seed at which the tests of its last
// three phases (colour 1623, the centre 1628-1629, the codes 1647-1653 and
// 1678-1684) meet their limits: a value on it in an attempt that is
// accepted, and one past it in an attempt that this value alone sends back.
// Each such run shows every case of phases 4 and 5, over their thousand
// passes each; of the last ten pairs' codes (numbered 1 to 7 as drawn) it
// shows the few that its row names. Those seven codes are one test with one
// limit, met here on it by code 3 and one past by codes 3 to 7; each code on
// and past would take eleven whole runs. (A code left out of the test shows
// in any whole run: the attempts that only its value above 255 sends back,
// about thirty a run, would be accepted.) The seeds were found by a search
// over every run that phase 1 can lead into (whatever the seed, it ends on
// one of 160,659 seeds).
struct FillMixWholeRun {
  uint32_t seed;
  std::vector<int> codes_on, codes_past;  // of the last pairs
};

// A run shown by its seed.
void PrintTo(const FillMixWholeRun& run, std::ostream* out) { *out << "from seed " << run.seed; }

// Beside each run, the limits of phase 4 that its draws tell from one taken
// one lower or higher (FillMixWholeRuns below).
const std::vector<FillMixWholeRun>& fill_mix_whole_runs() {
  static const std::vector<FillMixWholeRun> runs = {
      {6902599, {3}, {4}},      // colour lower and higher, px higher
      {679758, {}, {3, 6, 7}},  // colour higher
      {1093054, {}, {5}},       // colour lower and higher, px lower, py lower and higher
  };
  return runs;
}

class FillMixWholeRunTest : public TileFillsTest, public ::testing::WithParamInterface<FillMixWholeRun> {};

INSTANTIATE_TEST_SUITE_P(LastPhasesOnTheirLimits, FillMixWholeRunTest, ::testing::ValuesIn(fill_mix_whole_runs()),
                         [](const ::testing::TestParamInfo<FillMixWholeRun>& info) {
                           return "FromSeed" + std::to_string(info.param.seed);
                         });

// The run is not recorded: a recording sends each of its readings (some 870
// million, 750 million of them in the logarithm loops of phases 3 to 5)
// through the statement check, which makes the run twice as long or more.
// The long suite records the readings of the first two runs
// (FillMixLastPhasesMeetTheirLimits), where each limit case met shows; here
// a limit taken one too far or one too short shows in the draws, the seed
// after the run, the operation totals or the last pairs on the page, when
// what it changes lasts to the run's end (FillMixWholeRuns below).
TEST_P(FillMixWholeRunTest, MeetsTheLastPhasesLimitsAndLeavesItsLastPairs) {
  const FillMixWholeRun& run = GetParam();
  enter("workload_fill_mix_mode12");
  platform::random_seed_set(run.seed);
  FillMixModel model(run.seed);
  model.first_three_phases();
  LimitCoverage shown(FillMixModel::kComparisons);
  model.limits = &shown;
  model.circles();
  model.fill_pairs();
  const std::vector<TiledFill> last_pairs = model.last_pairs();
  for (std::size_t k = FillMixModel::kCircleColour; k < FillMixModel::kLastPairCodes; ++k) {
    EXPECT_TRUE(shown.on(k)) << "comparison " << k << " on its limit";
    EXPECT_TRUE(shown.past(k)) << "comparison " << k << " one past it";
  }
  for (const int code : run.codes_on) {
    EXPECT_TRUE(shown.on(FillMixModel::kLastPairCodes + code - 1)) << "code " << code << " of the last pairs on its limit";
  }
  for (const int code : run.codes_past) {
    EXPECT_TRUE(shown.past(FillMixModel::kLastPairCodes + code - 1)) << "code " << code << " of the last pairs one past";
  }

  run_unrecorded("workload_fill_mix_mode12");

  EXPECT_TRUE(drew_as_modelled(model, host_));
  for (const auto& [op, total] : FillMixModel::whole_run_totals()) {
    EXPECT_EQ(total, count(op)) << platform::op_name(op);
  }
  const std::vector<uint8_t> drawn = platform::visible_page_bytes();
  EXPECT_TRUE(page_of_fills(12, last_pairs) == drawn) << "the last pairs differ from the model's";
}

// Between them the whole runs tell each limit of the last phases from one
// taken one too far or one too short. A limit of phase 4 may meet a value in
// a run without a trace in its draws: after the changed attempt the next
// pass's colours, drawn one at a time, often fall on the stated run's
// draws again, and from there the two runs are one. So for each limit of
// phase 4, lowered by one and raised by one, some run's phase 4 ends a
// number of draws apart from the stated one that is not a multiple of
// seven: phases 5 and 6 draw only in groups of seven codes, so that run
// ends on another count of draws. The codes of phases 5 and 6 have no such
// way back: a code group accepted or sent back otherwise puts the run a pass
// ahead or behind for good, so a code on its limit and one past, which each
// run shows (its model checks that), are enough.
TEST(FillMixWholeRuns, TellEachLimitOfTheLastPhasesFromOneOff) {
  using Limit = float FillMixModel::CircleLimits::*;
  const std::pair<Limit, const char*> limits[] = {{&FillMixModel::CircleLimits::colour, "colour"},
                                                  {&FillMixModel::CircleLimits::x, "px"},
                                                  {&FillMixModel::CircleLimits::y, "py"}};
  const std::vector<FillMixWholeRun>& runs = fill_mix_whole_runs();
  // Each run's seed where phase 4 begins, and the draws of its phase 4.
  std::vector<std::pair<uint32_t, uint64_t>> phase_4;
  for (const FillMixWholeRun& run : runs) {
    FillMixModel model(run.seed);
    model.first_three_phases();
    FillMixModel stated(model.seed());
    stated.circles();
    phase_4.push_back({model.seed(), stated.draws});
  }
  for (const auto& [limit, limit_name] : limits) {
    for (const float change : {-1.0f, 1.0f}) {
      const bool told = std::any_of(phase_4.begin(), phase_4.end(), [&](const std::pair<uint32_t, uint64_t>& p) {
        FillMixModel changed(p.first);
        changed.circle_limits.*limit += change;
        changed.circles();
        return (static_cast<int64_t>(changed.draws) - static_cast<int64_t>(p.second)) % 7 != 0;
      });
      EXPECT_TRUE(told) << "no run's draws tell the " << limit_name << " limit of phase 4 "
                        << (change < 0 ? "lowered" : "raised") << " by one";
    }
  }
  EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const FillMixWholeRun& r) { return !r.codes_on.empty(); }))
      << "no code of the last pairs on its limit";
  EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const FillMixWholeRun& r) { return !r.codes_past.empty(); }))
      << "no code of the last pairs one past";
}

}  // namespace
}  // namespace workload_tests
