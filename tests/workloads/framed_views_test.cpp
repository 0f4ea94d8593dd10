// The framed view routines and the palette fill (calls 10 to 12 and the
// framed tiled fill) on prefixes of their runs, against models written from
// their descriptions: statement order, draws, operation counts and the page,
// for the first views from the sequence's start and for runs chosen to meet
// every edge of the rejection tests.
#include <algorithm>

#include "framed_models.h"

namespace workload_tests {
namespace {

using platform::Op;

TEST_F(FramedTest, ViewFillSetsItsFirstViewsAndFillsThem) {
  const Script s = expect_follows(
      "workload_view_fill_framed", models::view_fill, kFirstSeed, End{.readings = 120000},
      [](const Script&) {
        // The frame around the views is never drawn over.
        EXPECT_TRUE(frame_intact());
        EXPECT_TRUE(GraphicsText().shows(5, 1, "Progress: 20 %  "));
      });
  EXPECT_GE(s.ops(Op::view_set), 6u);
}

TEST_F(FramedTest, TileFillMakesItsFirstFillsWithTilesOfOneCharacter) {
  const Script s = expect_follows("workload_tile_fill_framed", models::tile_fill, kFirstSeed,
                                  End{.readings = 150000}, [](const Script&) {
                                    EXPECT_TRUE(GraphicsText().shows(5, 1, "Progress: 1 %  "));
                                  });
  EXPECT_GE(s.ops(Op::flood_fill_tiled), 1000u);
}

// The first half's first views, a colour drawn for every pixel; the six
// maths statements after a view start from the sine of 0.
TEST_F(FramedTest, ViewPixelsFirstHalfDrawsItsFirstViews) {
  const Script s = expect_follows("workload_view_pixels_framed_mode2", models::view_pixels_mode2,
                                  kFirstSeed, End{.readings = 300000}, [](const Script&) {
                                    EXPECT_TRUE(GraphicsText().shows(5, 1, "Progress: 25 %  "));
                                  });
  ASSERT_GE(s.plan.at(632), 2u);
  for (const double argument : platform::real_argument_log(Op::sin_single)) {
    ASSERT_EQ(0.0, argument);
  }
  // The sine of 0 plus the two constants, then the cosine of that plus them.
  const float first = static_cast<float>(0.0L + 3.1415926 + 2.71828182845905);
  const std::vector<double> cosines = platform::real_argument_log(Op::cos_single);
  const std::vector<double> tangents = platform::real_argument_log(Op::tan_single);
  ASSERT_FALSE(tangents.empty());
  for (const double argument : cosines) ASSERT_EQ(first, argument);
  const float second =
      static_cast<float>(static_cast<long double>(cos_single(first)) + 3.1415926 + 2.71828182845905);
  for (const double argument : tangents) ASSERT_EQ(second, argument);
}

// Fifteen fills of the view at (10,10) per palette change; the first turns
// the black rows 40 to 79 of the view into colour 1, the view being all
// colour 1 after it; the entry and the colour value printed in two zones.
TEST_F(FramedTest, PaletteFillFillsTheViewAndChangesTheFirstEntries) {
  enter("workload_palette_fill_framed");
  EXPECT_EQ(50240 - 12558, count_colour(1, 40, 314, 199, 1));
  run_prefix("workload_palette_fill_framed", 5);  // 691 to 694, then the first fill's 695
  EXPECT_EQ(50240, count_colour(1, 40, 314, 199, 1));

  // Entry 0 through colour values 0 to 10, the eleventh print showing the
  // second number in the second zone from column 15.
  const Script s = expect_follows("workload_palette_fill_framed", models::palette_fill,
                                  kFirstSeed, End{.readings = 2 + 11 * 7034}, [](const Script&) {
                                    EXPECT_TRUE(GraphicsText().shows(5, 1, "Progress: 0    10 "));
                                  });
  EXPECT_EQ(11u, s.ops(Op::palette_set));
  EXPECT_EQ(0u, s.ops(Op::random_single));
}

// Each edge of each rejection test met by a run of its own, up to the view
// (or the first pixel, or the tiled fill) that follows it; those of the view
// pixel routine's mode-2 half by one run through its first half, up to the
// first pixel after the last of them.
TEST_F(FramedTest, ViewsAcceptTheirLimitsAndRejectOnePast) {
  const auto view_edges = [](int x_limit, std::initializer_list<const char*> more) {
    std::vector<std::string> notes = {
        "x1 = 2 accepted", "x1 = 1 rejected", "x2 = x1 + 1 accepted", "x1 = x2 rejected",
        "x2 = " + std::to_string(x_limit) + " accepted",
        "x2 = " + std::to_string(x_limit + 1) + " rejected",
        "y1 = 43 accepted", "y1 = 42 rejected", "y2 = y1 + 1 accepted", "y1 = y2 rejected",
        "y2 = 197 accepted", "y2 = 198 rejected"};
    notes.insert(notes.end(), more.begin(), more.end());
    return notes;
  };
  // The mode-2 half's, the rarest first: its runs fall into step with one
  // another within some hundred views, and the views they then share hardly
  // ever meet x1 = x2 alone.
  std::vector<std::string> mode2_half =
      view_edges(609, {"colour = 2 accepted", "colour = 3 rejected", "px = 400 accepted",
                       "px = 401 rejected", "py = 198 accepted", "py = 199 rejected"});
  const auto rarest = std::find(mode2_half.begin(), mode2_half.end(), "x1 = x2 rejected");
  std::rotate(mode2_half.begin(), rarest, rarest + 1);
  const EdgeCases cases[] = {
      {"workload_view_fill_framed", models::view_fill, 554,
       view_edges(314, {"colour = 4 accepted", "colour = 5 rejected"})},
      {"workload_tile_fill_framed", models::tile_fill, 586,
       {"y = 157 accepted", "y = 156 rejected", "code = 255 accepted", "code = 256 rejected"}},
      {"workload_view_pixels_framed_mode2", models::view_pixels_mode2, 624,
       view_edges(314, {"colour = 4 accepted", "colour = 5 rejected", "px = 315 accepted",
                        "px = 316 rejected", "py = 198 accepted", "py = 199 rejected"})},
      {"workload_view_pixels_framed_mode2", models::view_pixels_second_half, 675, mode2_half,
       From::mode_change},
  };
  for (const EdgeCases& c : cases) expect_edges(c);
}

}  // namespace
}  // namespace workload_tests
