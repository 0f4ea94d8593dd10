// The tile routines, the multi-tile routines and the fill mix, which the
// sequence never calls, in full: totals, readings, the seed after them and
// the final page against the model's fills replayed, with its CRC as the
// trace tool prints it.
#include <algorithm>

#include "platform/runtime_access.h"
#include "routine_case_name.h"
#include "tile_fills_model.h"
#include "tools/trace/crc32.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

struct TileRun {
  std::string_view routine;
  uint32_t crc;
};

class TileRunTest : public WorkloadTest, public ::testing::WithParamInterface<TileRun> {};

INSTANTIATE_TEST_SUITE_P(OutsideTheSequence, TileRunTest,
                         ::testing::Values(TileRun{"workload_tile_fill_mode1", 0x0da4284fu},
                                           TileRun{"workload_tile_fill_mode7", 0x74832a9du},
                                           TileRun{"workload_tile_fill_mode12", 0x6ca1ee73u}),
                         RoutineCaseName());

TEST_P(TileRunTest, MakesItsOperationsAndLeavesTheLastTile) {
  const TileRoutine& r = *std::find_if(tile_routines().begin(), tile_routines().end(),
                                       [&](const TileRoutine& t) { return t.name == GetParam().routine; });
  enter(r.name);
  RoutineModel model(platform::random_seed_get());
  start_readings(r, model);
  TilePass last{};
  for (int n = 0; n < 100; ++n) last = tile_pass(r, model);
  // The closing loop: its head and the sum of the sine and the cosine.
  model.plan.repeat(50000, {r.first_line + 19, r.first_line + 20});

  run_routine(r.name);

  EXPECT_TRUE(ran_as_modelled(model, host_));
  EXPECT_EQ(12500000u, count(Op::log_checked));
  EXPECT_EQ(200u, count(Op::flood_fill_tiled));
  EXPECT_EQ(201u, count(Op::screen_clear));
  EXPECT_EQ(100u, count(Op::string_char));
  EXPECT_EQ(100u, count(Op::string_assign));
  EXPECT_EQ(50000u, count(Op::sin_single));
  EXPECT_EQ(50000u, count(Op::cos_single));
  const std::vector<double> sines = platform::real_argument_log(Op::sin_single);
  ASSERT_EQ(50000u, sines.size());
  EXPECT_EQ(1.0, sines.front());
  EXPECT_EQ(50000.0, sines.back());
  EXPECT_EQ(r.mode, platform::screen_info().mode);
  const std::vector<uint8_t> drawn = platform::visible_page_bytes();
  EXPECT_EQ(GetParam().crc, trace::crc32(drawn));
  EXPECT_TRUE(page_of_fills(r.mode, {{0, 0, std::string(1, last.code)}}) == drawn);
}

struct MultiRun {
  std::string_view routine;
  uint64_t logarithms, concatenations;
  uint32_t crc;
};

class MultiTileRunTest : public WorkloadTest, public ::testing::WithParamInterface<MultiRun> {};

INSTANTIATE_TEST_SUITE_P(OutsideTheSequence, MultiTileRunTest,
                         ::testing::Values(MultiRun{"workload_multi_tile_fill_mode1", 12500000, 0, 0x04cf8189u},
                                           MultiRun{"workload_multi_tile_fill_mode7", 12500000, 200, 0x1e0e39c6u},
                                           MultiRun{"workload_multi_tile_fill_mode12", 15000000, 4000, 0x1582da4du},
                                           MultiRun{"workload_multi_tile_fill_quarter_mode12", 125000000, 4000,
                                                    0x467cecc2u}),
                         RoutineCaseName());

TEST_P(MultiTileRunTest, MakesItsOperationsAndLeavesItsFillsPiled) {
  const MultiTileRoutine& r = *std::find_if(multi_tile_routines().begin(), multi_tile_routines().end(),
                                            [&](const MultiTileRoutine& m) { return m.name == GetParam().routine; });
  enter(r.name);
  RoutineModel model(platform::random_seed_get());
  start_readings(r, model);
  std::vector<TiledFill> fills;
  for (int n = 0; n < r.passes; ++n) {
    const MultiPass pass = multi_tile_pass(r, model, r.limits);
    fills.push_back(pass.first);
    fills.push_back(pass.second);
  }

  run_routine(r.name);

  const uint64_t passes = static_cast<uint64_t>(r.passes);
  EXPECT_TRUE(ran_as_modelled(model, host_));
  EXPECT_EQ(GetParam().logarithms, count(Op::log_checked));
  EXPECT_EQ(2 * passes, count(Op::flood_fill_tiled));
  EXPECT_EQ((r.mode == 12 ? 16 : 7) * passes, count(Op::string_char));
  EXPECT_EQ(GetParam().concatenations, count(Op::string_concat));
  EXPECT_EQ(1u, count(Op::screen_clear));
  const std::vector<uint8_t> drawn = platform::visible_page_bytes();
  EXPECT_EQ(GetParam().crc, trace::crc32(drawn));
  EXPECT_TRUE(page_of_fills(r.mode, fills) == drawn) << "the piled fills differ from the model's";
}

TEST_F(WorkloadTest, FillMixMakesItsOperationsAndLeavesItsLastPairs) {
  enter("workload_fill_mix_mode12");
  FillMixModel model(platform::random_seed_get());
  model.first_three_phases();
  model.circles();
  model.fill_pairs();
  const std::vector<TiledFill> last_pairs = model.last_pairs();

  run_routine("workload_fill_mix_mode12");

  EXPECT_TRUE(ran_as_modelled(model, host_));
  for (const auto& [op, total] : FillMixModel::whole_run_totals()) {
    EXPECT_EQ(total, count(op)) << platform::op_name(op);
  }
  const std::vector<uint8_t> drawn = platform::visible_page_bytes();
  EXPECT_EQ(0x34c2df62u, trace::crc32(drawn));
  EXPECT_TRUE(page_of_fills(12, last_pairs) == drawn) << "the last pairs differ from the model's";
}

// The fill mix up to the end of its colour fills, up to its first filled
// circle, and up to the first pair of phase 5, which fills from the last
// circle's centre.
TEST_F(WorkloadTest, FillMixColourFillsCirclesAndFillsFromTheLastCentre) {
  enter("workload_fill_mix_mode12");
  const uint32_t seed = platform::random_seed_get();
  FillMixModel model(seed);
  model.boxes();
  model.scattered_fills();
  const std::vector<int> colours = model.colour_fills();
  // Each colour fill repaints the one-coloured page unless it has the fill's
  // colour already (its border): the page ends in the last colour, although
  // colour 15 came before it.
  ASSERT_NE(colours.end(), std::find(colours.begin(), colours.end(), 15));
  ASSERT_NE(15, colours.back());
  run_prefix("workload_fill_mix_mode12", model.plan);
  EXPECT_TRUE(ran_as_modelled(model, host_));
  EXPECT_EQ(1000u, count(Op::flood_fill));
  std::vector<uint8_t> drawn = platform::visible_page_bytes();
  EXPECT_EQ(drawn.size(), static_cast<std::size_t>(std::count(drawn.begin(), drawn.end(), colours.back())));

  fresh_runtime();
  enter("workload_fill_mix_mode12");
  const Circle first = model.circles(1);
  run_prefix("workload_fill_mix_mode12", model.plan);
  EXPECT_TRUE(ran_as_modelled(model, host_));
  EXPECT_EQ(1u, count(Op::draw_circle));
  drawn = platform::visible_page_bytes();
  fresh_page(12);
  draw_circle(first.x, first.y, first.radius, static_cast<uint32_t>(first.colour), 0, false);
  flood_fill(first.x, first.y, static_cast<uint32_t>(first.colour), 0, false);
  EXPECT_TRUE(platform::visible_page_bytes() == drawn) << "the first circle differs from the model's";

  fresh_runtime();
  enter("workload_fill_mix_mode12");
  FillMixModel again(seed);
  again.first_three_phases();
  const Circle last = again.circles();
  const std::vector<TiledFill> pair = again.fill_pairs(1);
  ASSERT_EQ(last.x, pair[1].x);
  ASSERT_EQ(last.y, pair[1].y);
  run_prefix("workload_fill_mix_mode12", again.plan);
  EXPECT_TRUE(ran_as_modelled(again, host_));
  EXPECT_EQ(100u + 2u, count(Op::flood_fill_tiled));
  drawn = platform::visible_page_bytes();
  EXPECT_TRUE(page_of_fills(12, {pair[1]}) == drawn) << "the second fill of the pair differs from the model's";
}

// The tests of the fill mix's last three phases (colour 1623, the centre
// 1628-1629, the codes 1647-1653 and 1678-1684) on their limits: a value on
// it in an attempt that is accepted, and one past it in an attempt that this
// value alone sends back. Each is behind phase 3's 125 million logarithms,
// too far for a recorded run in the default suite, which runs these seeds
// (and one more) whole but unrecorded (FillMixWholeRunTest); here their
// readings are checked too. Two runs, from seeds found by a search over every run that
// phase 1 can lead into (whatever the seed, it ends on one of 160,659
// seeds), show every case of phases 4 and 5 and, of the last ten pairs'
// codes (numbered 1 to 7 as drawn), code 3 on its limit and codes 3, 4, 6
// and 7 one past it; no two runs show more of those. Each run is compared
// whole with the model, with its last pairs on the page.
TEST_F(WorkloadTest, FillMixLastPhasesMeetTheirLimits) {
  LimitCoverage shown(FillMixModel::kComparisons);
  for (const uint32_t seed : {6902599u, 679758u}) {
    SCOPED_TRACE(testing::Message() << "from seed " << seed);
    fresh_runtime();
    enter("workload_fill_mix_mode12");
    platform::random_seed_set(seed);
    FillMixModel model(seed);
    model.first_three_phases();
    model.limits = &shown;
    model.circles();
    model.fill_pairs();
    const std::vector<TiledFill> last_pairs = model.last_pairs();
    run_routine("workload_fill_mix_mode12");
    EXPECT_TRUE(ran_as_modelled(model, host_));
    const std::vector<uint8_t> drawn = platform::visible_page_bytes();
    EXPECT_TRUE(page_of_fills(12, last_pairs) == drawn) << "the last pairs differ from the model's";
  }
  for (std::size_t k = FillMixModel::kCircleColour; k < FillMixModel::kLastPairCodes; ++k) {
    EXPECT_TRUE(shown.on(k)) << "comparison " << k << " on its limit";
    EXPECT_TRUE(shown.past(k)) << "comparison " << k << " one past it";
  }
  EXPECT_TRUE(shown.on(FillMixModel::kLastPairCodes + 2)) << "code 3 of the last pairs on its limit";
  for (const std::size_t code : {3u, 4u, 6u, 7u}) {
    EXPECT_TRUE(shown.past(FillMixModel::kLastPairCodes + code - 1)) << "code " << code << " of the last pairs one past";
  }
}

}  // namespace
}  // namespace workload_tests
