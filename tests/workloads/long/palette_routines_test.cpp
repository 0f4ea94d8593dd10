// The palette text and palette box routines (calls 22, 23, 31, 32, 40 and
// 41) run in full as the sequence runs them: each text routine, then its box
// twin on what it leaves (in mode 1 after the driver's screen reset of line
// 160). Totals, readings and draws against the models of the statement
// lists, the seed, the palette and colours each leaves and the cleared page.
#include "palette_models.h"
#include "platform/runtime_access.h"
#include "tools/trace/crc32.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;
using namespace palette_models;

class PaletteRunTest : public WorkloadTest {
 protected:
  // Runs the routine in full from the state in force and checks it against
  // the model run in full.
  template <typename Model>
  void run_as_modelled(std::string_view name, const Model& model, uint32_t seed_before) {
    ASSERT_EQ(seed_before, platform::random_seed_get());
    run_routine(name);
    EXPECT_TRUE(ran_as_modelled(model, host_));
  }

  static void expect_text_totals(uint64_t screens, uint64_t per_screen) {
    EXPECT_EQ(screens, count(Op::palette_set));
    EXPECT_EQ(screens, count(Op::screen_clear));
    for (Op op : {Op::string_char, Op::string_new, Op::string_assign, Op::print_fit,
                  Op::print_string, Op::string_free}) {
      EXPECT_EQ(screens * per_screen, count(op)) << platform::op_name(op);
    }
  }

  static void expect_box_totals(uint64_t boxes) {
    for (Op op : {Op::palette_set, Op::color_set, Op::draw_line, Op::screen_clear}) {
      EXPECT_EQ(boxes, count(op)) << platform::op_name(op);
    }
    for (Op op : {Op::sin_single, Op::cos_single, Op::log_checked}) {
      EXPECT_EQ(boxes * 20000, count(op)) << platform::op_name(op);
    }
    // The attribute and colour of the remapping, the colour statement's
    // argument and the box colour.
    EXPECT_EQ(boxes * 4, count(Op::round_to_int64));
  }

  // A cleared page of `mode` (its CRC as the trace tool prints it) with the
  // foreground and cursor the routine leaves.
  static void expect_left(int mode, int foreground, bool cursor_held, uint32_t crc) {
    const platform::ScreenInfo info = platform::screen_info();
    EXPECT_EQ(mode, info.mode);
    EXPECT_EQ(foreground, info.foreground);
    EXPECT_EQ(1, info.cursor_row);
    EXPECT_EQ(1, info.cursor_column);
    EXPECT_EQ(cursor_held, info.cursor_held);
    const std::vector<uint8_t> page = platform::visible_page_bytes();
    EXPECT_EQ(std::vector<uint8_t>(page.size(), 0), page);
    EXPECT_EQ(crc, trace::crc32(page));
  }
};

TEST_F(PaletteRunTest, Mode1TextThenTheResetThenTheBoxes) {
  enter("workload_palette_text_mode1");
  uint32_t seed = platform::random_seed_get();
  TextModel text(seed, 1);
  text.start();
  for (int screen = 0; screen < 1280; ++screen) text.screen();
  run_as_modelled("workload_palette_text_mode1", text, seed);
  expect_text_totals(1280, 960);
  EXPECT_EQ(1280u, count(Op::color_set));
  EXPECT_EQ(1280u * 3 + 1228800, count(Op::round_to_int64));
  expect_entries(0, {kStandard[3], kWhite, kWhite, kWhite});
  expect_left(1, 3, true, 0x7dc291ab);

  // The reset through modes 12, 0 and 1 discards all of it.
  driver_steps_before(23);
  EXPECT_EQ(0xAA00AAu, platform::palette_rgb(2));
  EXPECT_FALSE(platform::screen_info().cursor_held);
  seed = platform::random_seed_get();
  BoxModel box(seed, 1);
  box.start();
  for (int pass = 0; pass < 1280; ++pass) box.box();
  run_as_modelled("workload_palette_box_mode1", box, seed);
  expect_box_totals(1280);
  expect_entries(0, {kStandard[3], kWhite, kWhite, kWhite});
  expect_left(1, 3, false, 0x7dc291ab);
}

TEST_F(PaletteRunTest, Mode7TextHandsItsWhitePaletteToTheBoxes) {
  enter("workload_palette_text_mode7");
  uint32_t seed = platform::random_seed_get();
  TextModel text(seed, 7);
  text.start();
  for (int screen = 0; screen < 5120; ++screen) text.screen();
  run_as_modelled("workload_palette_text_mode7", text, seed);
  expect_text_totals(5120, 960);
  EXPECT_EQ(5120u, count(Op::color_set));
  expect_entries_from(0, kWhite);
  expect_left(7, 15, true, 0x7dc291ab);

  seed = platform::random_seed_get();
  BoxModel box(seed, 7);
  box.start();
  for (int pass = 0; pass < 1280; ++pass) box.box();
  run_as_modelled("workload_palette_box_mode7", box, seed);
  expect_box_totals(1280);
  expect_entries_from(0, kWhite);
  expect_left(7, 3, true, 0x7dc291ab);
}

TEST_F(PaletteRunTest, Mode12TextHandsItsDarkRedPaletteToTheBoxes) {
  enter("workload_palette_text_mode12");
  uint32_t seed = platform::random_seed_get();
  TextModel12 text(seed);
  text.start();
  for (int screen = 0; screen < 2560; ++screen) text.screen();
  run_as_modelled("workload_palette_text_mode12", text, seed);
  expect_text_totals(2560, 2400);
  EXPECT_EQ(2560u * 2400, count(Op::color_set));
  EXPECT_EQ(2560u * 2 + 2560u * 2400 * 2, count(Op::round_to_int64));
  expect_entries_from(0, red_level(15));
  expect_left(12, 15, true, 0x82ecc096);

  seed = platform::random_seed_get();
  BoxModel12 box(seed);
  box.start();
  for (int pass = 0; pass < 320; ++pass) box.box();
  run_as_modelled("workload_palette_box_mode12", box, seed);
  expect_box_totals(320);
  expect_entries_from(0, red_level(15));
  expect_left(12, 3, true, 0x82ecc096);
}

}  // namespace
}  // namespace workload_tests
