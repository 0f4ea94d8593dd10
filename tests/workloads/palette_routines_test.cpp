// The palette text and palette box routines (calls 22, 23, 31, 32, 40 and 41)
// on a prefix of their run: the readings and draws against a model of the
// statement lists, the characters read back from the page in the colour the
// mode draws text in, the palette entries after each remapping and colour
// statement, and the palette each text routine hands on to its box twin.
#include <cstddef>
#include <string>
#include <vector>

#include "palette_models.h"
#include "platform/runtime_access.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;
using namespace palette_models;

class PaletteTest : public WorkloadTest {
 protected:
  template <typename Model>
  void run_modelled(std::string_view name, const Model& model, uint32_t seed_before) {
    ASSERT_EQ(seed_before, platform::random_seed_get()) << "the model starts where the routine does";
    run_prefix(name, model.plan.total());
    EXPECT_TRUE(ran_as_modelled(model, host_));
  }

  // The cleared page with the text cursor at row 1, column 1, held.
  static void expect_cleared_and_held() {
    const platform::ScreenInfo info = platform::screen_info();
    EXPECT_TRUE(rows_all(0, info.height - 1, 0));
    EXPECT_EQ(1, info.cursor_row);
    EXPECT_EQ(1, info.cursor_column);
    EXPECT_TRUE(info.cursor_held);
  }

  // The box from (20, 20) to (300, 180) in `colour` on colour 0.
  static ::testing::AssertionResult shows_box(int colour) {
    const platform::ScreenInfo info = platform::screen_info();
    for (int y = 0; y < info.height; ++y) {
      for (int x = 0; x < info.width; ++x) {
        const bool in_box = x >= 20 && x <= 300 && y >= 20 && y <= 180;
        const int want = in_box ? colour : 0;
        if (platform::page_pixel(x, y) != want) {
          return ::testing::AssertionFailure()
                 << "pixel " << x << "," << y << " is " << platform::page_pixel(x, y) << ", not "
                 << want;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  // The routine's first screen (up to its clear) or first box (up to its
  // maths passes), as `first` models it from a seed with its limit cases
  // noted, from each of the seeds that between them put every value the
  // routine tests on its limit in an attempt that is accepted and, alone,
  // one past it in one that is rejected: the routine makes the model's
  // attempts there, and `shows` checks the page against the model.
  template <typename First, typename Shows>
  void expect_limits_as_modelled(const std::string& name, std::size_t comparisons, First first,
                                 Shows shows) {
    const std::vector<uint32_t> seeds = seeds_showing_every_limit(
        comparisons, [&](RoutineModel& from, LimitCoverage& seen) { first(from.seed(), &seen); });
    for (const uint32_t seed : seeds) {
      SCOPED_TRACE(testing::Message() << name << " from seed " << seed);
      fresh_runtime();
      enter(name);
      platform::random_seed_set(seed);
      const auto model = first(seed, nullptr);
      run_modelled(name, model, seed);
      shows(model);
    }
  }
};

// Character codes 33 (32 in mode 12) and 255 printed, 32 (31) and 256 drawn
// again; box colours 4 (mode 1) or 16 drawn, in colour 0, and 5 or 17 drawn
// again. The first screen of modes 7 and 12 is drawn in colour 0 (a and c
// are 0) and shows nothing; in mode 1 it shows in colour 3.
TEST_F(PaletteTest, EveryLimitOfTheTestsWhereTheSequenceMeetsIt) {
  for (const int mode : {1, 7}) {
    expect_limits_as_modelled(
        "workload_palette_text_mode" + std::to_string(mode), Model::kTextComparisons,
        [mode](uint32_t seed, LimitCoverage* seen) {
          TextModel model(seed, mode);
          model.start();
          model.screen(false, seen);
          return model;
        },
        [mode](const TextModel& model) {
          EXPECT_TRUE(cells_show(1, model.codes, 0, mode == 1 ? 3 : 0));
        });
  }
  expect_limits_as_modelled(
      "workload_palette_text_mode12", Model::kTextComparisons,
      [](uint32_t seed, LimitCoverage* seen) {
        TextModel12 model(seed);
        model.start();
        model.screen(false, seen);
        return model;
      },
      [](const TextModel12& model) { EXPECT_TRUE(cells_show(1, model.codes, 80, 0)); });
  for (const int mode : {1, 7}) {
    expect_limits_as_modelled(
        "workload_palette_box_mode" + std::to_string(mode), Model::kBoxComparisons,
        [mode](uint32_t seed, LimitCoverage* seen) {
          BoxModel model(seed, mode);
          model.start();
          model.box(true, seen);
          return model;
        },
        [mode](const BoxModel& model) {
          EXPECT_TRUE(shows_box(static_cast<int>(model.colour) & (mode == 1 ? 3 : 15)));
        });
  }
  expect_limits_as_modelled(
      "workload_palette_box_mode12", Model::kBoxComparisons,
      [](uint32_t seed, LimitCoverage* seen) {
        BoxModel12 model(seed);
        model.start();
        model.box(true, seen);
        return model;
      },
      [](const BoxModel12& model) {
        EXPECT_TRUE(rows_all(0, 479, static_cast<int>(model.colour) & 15));
      });
}

TEST_F(PaletteTest, TextMode1PrintsEachScreenFromRow2AfterTheFirstAndScrollsOnce) {
  enter("workload_palette_text_mode1");
  const uint32_t seed = platform::random_seed_get();
  TextModel model(seed, 1);
  model.start();
  model.screen();
  model.screen(false);  // up to its last character, before its clear
  run_modelled("workload_palette_text_mode1", model, seed);

  EXPECT_EQ(1u, count(Op::screen_mode_set));
  EXPECT_EQ(1u, count(Op::screen_clear));
  for (Op op : {Op::palette_set, Op::color_set}) EXPECT_EQ(2u, count(op)) << platform::op_name(op);
  // One work string per character, made, printed and freed.
  for (Op op : {Op::string_char, Op::string_new, Op::string_assign, Op::print_fit,
                Op::print_string, Op::string_free}) {
    EXPECT_EQ(1920u, count(op)) << platform::op_name(op);
  }
  // The second screen's 960 characters fill rows 1 to 24 in colour 3 on 0;
  // the bottom row is never printed on.
  EXPECT_TRUE(cells_show(1, model.codes, 0, 3));
  EXPECT_TRUE(rows_all(192, 199, 0));
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(24, info.cursor_row);
  EXPECT_EQ(40, info.cursor_column);
  EXPECT_TRUE(info.cursor_held);
  EXPECT_EQ(3, info.foreground);
  // With a = 0 the colour statement makes entry 0 black again at once.
  expect_entries(0, {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA});
}

TEST_F(PaletteTest, TextMode1RemapsEntryAAndMakesEntry0StandardColourA) {
  enter("workload_palette_text_mode1");
  const uint32_t seed = platform::random_seed_get();
  TextModel model(seed, 1);
  model.start();
  for (int screen = 0; screen < 57; ++screen) model.screen();
  const Pass pass = model.screen(false);
  ASSERT_EQ(3, pass.a);
  ASSERT_EQ(9, pass.c);
  run_modelled("workload_palette_text_mode1", model, seed);

  // Entries 1 and 2 end their a passes white; entry 3 is colour 9 now, and
  // the text, always colour 3, shows it on entry 0 of standard colour 3.
  expect_entries(0, {kStandard[3], kWhite, kWhite, kStandard[9]});
  EXPECT_TRUE(cells_show(1, model.codes, 0, 3));
  EXPECT_EQ(58u, count(Op::palette_set));
}

TEST_F(PaletteTest, TextMode1LeavesEntry0CyanTheOthersWhiteAndTheCursorHeld) {
  enter("workload_palette_text_mode1");
  const uint32_t seed = platform::random_seed_get();
  TextModel model(seed, 1);
  model.start();
  for (int screen = 0; screen < 64; ++screen) model.screen();
  model.plan.add(792);  // the second pass of k: every pass leaves the same
  run_modelled("workload_palette_text_mode1", model, seed);

  expect_entries(0, {kStandard[3], kWhite, kWhite, kWhite});
  EXPECT_EQ(3, platform::screen_info().foreground);
  expect_cleared_and_held();
}

TEST_F(PaletteTest, TextMode7DrawsInColourAWhoseEntryShowsColourC) {
  enter("workload_palette_text_mode7");
  const uint32_t seed = platform::random_seed_get();
  TextModel model(seed, 7);
  model.start();
  for (int screen = 0; screen < 41; ++screen) model.screen();
  const Pass pass = model.screen(false);
  ASSERT_EQ(2, pass.a);
  ASSERT_EQ(9, pass.c);
  run_modelled("workload_palette_text_mode7", model, seed);

  EXPECT_TRUE(cells_show(1, model.codes, 0, 2));
  EXPECT_EQ(2, platform::screen_info().foreground);
  expect_entries(0, {kWhite, kWhite, kStandard[9]});
  for (int attribute = 3; attribute < 16; ++attribute) {
    EXPECT_EQ(kStandard[attribute], platform::palette_rgb(attribute)) << attribute;
  }
}

TEST_F(PaletteTest, TextMode7HandsAllEntriesWhiteToTheBoxRoutine) {
  enter("workload_palette_text_mode7");
  uint32_t seed = platform::random_seed_get();
  TextModel text(seed, 7);
  text.start();
  for (int screen = 0; screen < 256; ++screen) text.screen();
  text.plan.add(1091);  // the second pass of k: every pass leaves the same
  run_modelled("workload_palette_text_mode7", text, seed);
  expect_entries_from(0, kWhite);
  EXPECT_EQ(15, platform::screen_info().foreground);
  expect_cleared_and_held();

  // The box routine on what the text routine left: its remappings of entry
  // 0 to colours 0 and 1; the box in a colour it does not remap shows white.
  seed = platform::random_seed_get();
  BoxModel box(seed, 7);
  box.start();
  box.box();
  box.box(true);
  run_modelled("workload_palette_box_mode7", box, seed);
  expect_entries(0, {kStandard[1]});
  expect_entries_from(1, kWhite);
  EXPECT_EQ(0, platform::screen_info().foreground);
  EXPECT_TRUE(shows_box(static_cast<int>(box.colour) & 15));
}

TEST_F(PaletteTest, BoxMode7DrawsColours0To16AndTakesTheMathsOfTheCounter) {
  enter("workload_palette_box_mode7");
  const uint32_t seed = platform::random_seed_get();
  BoxModel model(seed, 7);
  model.start();
  for (int box = 0; box < 20; ++box) model.box();
  const Pass pass = model.box(true);
  ASSERT_EQ(1, pass.a);
  ASSERT_EQ(4, pass.c);
  run_modelled("workload_palette_box_mode7", model, seed);

  EXPECT_EQ(21u, count(Op::draw_line));
  EXPECT_EQ(20u, count(Op::screen_clear));
  for (Op op : {Op::sin_single, Op::cos_single, Op::log_checked}) {
    const std::vector<double> seen = platform::real_argument_log(op);
    ASSERT_EQ(20u * 20000, seen.size()) << platform::op_name(op);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      ASSERT_EQ(static_cast<double>(i % 20000 + 1), seen[i]) << platform::op_name(op);
    }
  }
  // Entry 0 ended its a pass at colour 15 and entry 1 is colour 4 now; the
  // rest keep the white the text routine left them.
  expect_entries(0, {kWhite, kStandard[4], kWhite});
  EXPECT_EQ(1, platform::screen_info().foreground);
  EXPECT_TRUE(shows_box(static_cast<int>(model.colour) & 15));
}

TEST_F(PaletteTest, BoxMode1RemapsEntryAAndSetsEntry0ToAAroundTheBox) {
  enter("workload_palette_box_mode1");
  const uint32_t seed = platform::random_seed_get();
  BoxModel model(seed, 1);
  model.start();
  for (int box = 0; box < 20; ++box) model.box();
  const Pass pass = model.box(true);
  ASSERT_EQ(1, pass.a);
  ASSERT_EQ(4, pass.c);
  run_modelled("workload_palette_box_mode1", model, seed);

  EXPECT_EQ(21u, count(Op::draw_line));
  EXPECT_EQ(20u, count(Op::screen_clear));
  EXPECT_EQ(20u * 20000, count(Op::log_checked));
  // Entry 0 shows colour a = 1 around the box; entry 1 is colour 4.
  expect_entries(0, {kStandard[1], kStandard[4], 0xAA00AA, 0xAAAAAA});
  EXPECT_EQ(3, platform::screen_info().foreground);
  EXPECT_TRUE(shows_box(static_cast<int>(model.colour) & 3));
}

TEST_F(PaletteTest, TextMode12ScrollsTwiceAfterTheFirstScreenAndShowsRedLevels) {
  enter("workload_palette_text_mode12");
  const uint32_t seed = platform::random_seed_get();
  TextModel12 model(seed);
  model.start();
  model.screen();
  model.screen(false);
  run_modelled("workload_palette_text_mode12", model, seed);

  EXPECT_EQ(4800u, count(Op::color_set));
  EXPECT_EQ(4800u, count(Op::print_string));
  // Characters 81 to 2,400 in rows 1 to 29 in colour c = 1; row 30 is never
  // printed on.
  EXPECT_TRUE(cells_show(1, model.codes, 80, 1));
  EXPECT_TRUE(rows_all(464, 479, 0));
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(29, info.cursor_row);
  EXPECT_EQ(80, info.cursor_column);
  EXPECT_TRUE(info.cursor_held);
  EXPECT_EQ(1, info.foreground);
  // Entry 0 has the colour value 1: red level 4 of 255.
  expect_entries(0, {red_level(1), kStandard[1], kStandard[2]});
}

TEST_F(PaletteTest, TextMode12DrawsInTheColourOfTheEntryJustRemapped) {
  enter("workload_palette_text_mode12");
  const uint32_t seed = platform::random_seed_get();
  TextModel12 model(seed);
  model.start();
  for (int screen = 0; screen < 17; ++screen) model.screen();
  const Pass pass = model.screen(false);
  ASSERT_EQ(1, pass.a);
  ASSERT_EQ(1, pass.c);
  run_modelled("workload_palette_text_mode12", model, seed);

  // Entry 0 ended its a pass at colour value 15, red 60; entry 1 is the
  // value 1 now and the text, in colour c = 1, shows it.
  expect_entries(0, {red_level(15), red_level(1), kStandard[2]});
  EXPECT_EQ(0x3C0000u, red_level(15));
  EXPECT_TRUE(cells_show(1, model.codes, 80, 1));
}

TEST_F(PaletteTest, TextMode12HandsAllEntriesDarkRedToTheBoxRoutine) {
  enter("workload_palette_text_mode12");
  uint32_t seed = platform::random_seed_get();
  TextModel12 text(seed);
  text.start();
  for (int screen = 0; screen < 256; ++screen) text.screen();
  text.plan.add(1444);
  run_modelled("workload_palette_text_mode12", text, seed);
  expect_entries_from(0, red_level(15));
  EXPECT_EQ(15, platform::screen_info().foreground);
  expect_cleared_and_held();

  // The box routine's first boxes cover the page; each colour attempt draws
  // the filler first.
  seed = platform::random_seed_get();
  BoxModel12 box(seed);
  box.start();
  box.box();
  box.box(true);
  run_modelled("workload_palette_box_mode12", box, seed);
  EXPECT_EQ(0u, box.draws % 2);
  expect_entries(0, {red_level(1)});
  expect_entries_from(1, red_level(15));
  EXPECT_EQ(0, platform::screen_info().foreground);
  EXPECT_TRUE(rows_all(0, 479, static_cast<int>(box.colour) & 15));
}

}  // namespace
}  // namespace workload_tests
