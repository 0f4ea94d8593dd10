// The text-mode routines: the function chain (call 13) and the text colours
// (call 15).
#include <array>

#include "workloads/workload_support.h"
#include "platform/runtime_access.h"

namespace workload_tests {
namespace {

using platform::Op;

TEST_F(WorkloadTest, FunctionChainMakesItsOperationsAndLeavesItsCountDown) {
  driver_steps_before(13);
  const uint32_t seed_before = platform::random_seed_get();

  run_routine("workload_function_chain");

  constexpr uint64_t kPasses = 1000000;
  EXPECT_EQ(kPasses, count(Op::random_single));
  EXPECT_EQ(SequenceModel::advance(seed_before, kPasses), platform::random_seed_get());
  for (Op op : {Op::floor_single, Op::pow_checked, Op::sin_single, Op::cos_single,
                Op::atan_single, Op::tan_single, Op::exp_checked, Op::log_checked,
                Op::sign_single, Op::cursor_locate, Op::string_from_single}) {
    EXPECT_EQ(kPasses, count(op)) << platform::op_name(op);
  }
  EXPECT_EQ(2 * kPasses, count(Op::print_fit));
  EXPECT_EQ(3 * kPasses, count(Op::print_string));
  EXPECT_TRUE(host_.boxes().empty());

  // Two statements on lines 712 and 714, the conditional of line 717 taken
  // in every pass.
  EXPECT_TRUE(readings::lines_read(
      705, 730, {{712, 2}, {713, kPasses}, {714, 2 * kPasses}, {715, kPasses}, {716, kPasses},
                 {717, kPasses}, {718, kPasses}, {719, kPasses}, {720, kPasses}, {721, kPasses},
                 {722, kPasses}, {723, kPasses}, {724, kPasses}, {725, kPasses}, {726, kPasses}}));
  const std::vector<int32_t> first = {712, 712, 713, 714, 714, 715, 716, 717, 718, 719, 720,
                                      721, 722, 723, 724, 725, 726, 713, 714, 714, 715};
  EXPECT_EQ(first, std::vector<int32_t>(readings::in_order().begin(),
                                        readings::in_order().begin() + first.size()));

  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(0, info.mode);
  EXPECT_EQ(11, info.cursor_row);
  EXPECT_EQ(1, info.cursor_column);
  EXPECT_EQ(2, info.foreground);
  EXPECT_EQ(0, info.background);
  // The last count, with no stale digit of the longer ones behind it.
  EXPECT_EQ(std::string(9, ' ') + "Progress:  0 " + std::string(58, ' '), text_page_row(10, 1, 80));
  EXPECT_EQ(2, text_page_attribute(10, 10));
  for (int row = 1; row <= 25; ++row) {
    if (row == 10) continue;
    ASSERT_EQ(std::string(80, ' '), text_page_row(row, 1, 80)) << "row " << row;
  }
}

// The page the text-colour routine must leave, worked out from the random
// sequence apart from the runtime.
struct TextColorsModel {
  std::array<uint8_t, 4000> page{};
  uint64_t draws = 0;
  int last_row = 0, last_foreground = 0, last_background = 0;
  bool used_row_23 = false, used_column_79 = false;

  explicit TextColorsModel(uint32_t seed) {
    for (int cell = 0; cell < 2000; ++cell) {
      page[cell * 2] = ' ';
      page[cell * 2 + 1] = 0x03;  // cleared in foreground 3 on background 0
    }
    SequenceModel sequence{seed};
    for (int n = 0; n < 30000; ++n) {
      float fg, bg, column, row;
      for (;;) {
        fg = sequence.draw(100);
        bg = sequence.draw(100);
        column = sequence.draw(100);
        row = sequence.draw(100);
        sequence.draw(1000);  // the filler
        draws += 5;
        if (column > 79 || row > 23) continue;
        if (column == 0 || row == 0) continue;
        if (fg > 15 || fg == 0) continue;
        if (bg > 15 || bg == 0) continue;
        break;
      }
      const int cell = (static_cast<int>(row) - 1) * 80 + static_cast<int>(column) - 1;
      page[cell * 2] = 'a';
      page[cell * 2 + 1] = static_cast<uint8_t>(((static_cast<int>(bg) & 7) << 4) | static_cast<int>(fg));
      last_row = static_cast<int>(row);
      last_foreground = static_cast<int>(fg);
      last_background = static_cast<int>(bg);
      used_row_23 |= row == 23;
      used_column_79 |= column == 79;
    }
  }
};

TEST_F(WorkloadTest, TextColorsWritesItsCharactersWhereTheSequenceSays) {
  // The state the port-read routine leaves: text mode, foreground 3, its
  // progress line on row 10 and the cursor below it.
  driver_steps_before(13);
  color_set(3, 0, kColorForeground);
  cursor_locate(10, 10);
  print_string(string_from_text("Progress:  62 "), true);
  const uint32_t seed_before = platform::random_seed_get();
  const TextColorsModel model(seed_before);
  ASSERT_TRUE(model.used_row_23 && model.used_column_79);

  run_routine("workload_text_colors");

  EXPECT_EQ(model.draws, count(Op::random_single));
  EXPECT_EQ(SequenceModel::advance(seed_before, model.draws), platform::random_seed_get());
  for (Op op : {Op::color_set, Op::cursor_locate, Op::screen_char_at, Op::cursor_row}) {
    EXPECT_EQ(30000u, count(op)) << platform::op_name(op);
  }
  EXPECT_EQ(1u, count(Op::screen_mode_set));
  EXPECT_EQ(1u, count(Op::screen_clear));
  EXPECT_TRUE(host_.boxes().empty());

  // The retry point and the five draws read once per attempt; the four
  // rejection tests only go back to the retry point and read nothing.
  const uint64_t attempts = model.draws / 5;
  EXPECT_TRUE(readings::lines_read(
      830, 855, {{837, 2}, {838, 30000}, {839, attempts}, {840, attempts}, {841, attempts},
                 {842, attempts}, {843, attempts}, {844, attempts}, {849, 3 * 30000},
                 {850, 30000}, {851, 30000}}));
  const std::vector<int32_t> first = {837, 837, 838, 839, 840, 841, 842, 843, 844};
  EXPECT_EQ(first, std::vector<int32_t>(readings::in_order().begin(),
                                        readings::in_order().begin() + first.size()));

  // The whole page: rows 24 and 25 and column 80 untouched by any "a",
  // colours 8 to 15 as backgrounds shown as 0 to 7.
  const uint8_t* page = platform::low_memory() + 0xB8000;
  for (int i = 0; i < 4000; ++i) {
    ASSERT_EQ(model.page[i], page[i]) << "row " << i / 160 + 1 << " column " << (i % 160) / 2 + 1
                                      << (i % 2 ? " attribute" : " character");
  }
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(0, info.mode);
  EXPECT_EQ(model.last_row + 1, info.cursor_row);
  EXPECT_EQ(1, info.cursor_column);
  EXPECT_EQ(model.last_foreground, info.foreground);
  EXPECT_EQ(model.last_background & 7, info.background);
}

}  // namespace
}  // namespace workload_tests
