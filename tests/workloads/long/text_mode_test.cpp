// The text-mode routines: the function chain (call 13) and the text colours
// (call 15).
#include <algorithm>

#include "platform/runtime_access.h"
#include "text_mode_models.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

TEST_F(WorkloadTest, FunctionChainMakesItsOperationsAndLeavesItsCountDown) {
  driver_steps_before(13);
  FunctionChainModel model(platform::random_seed_get());
  model.start();
  constexpr uint64_t kPasses = 1000000;
  for (uint64_t pass = 0; pass < kPasses; ++pass) model.pass();

  run_routine("workload_function_chain");

  // The conditional of line 717 is taken in every pass.
  EXPECT_TRUE(ran_as_modelled(model, host_));
  EXPECT_EQ(kPasses, model.plan.at(717));
  for (Op op : {Op::floor_single, Op::pow_checked, Op::sin_single, Op::cos_single,
                Op::atan_single, Op::tan_single, Op::exp_checked, Op::log_checked,
                Op::sign_single, Op::cursor_locate, Op::string_from_single}) {
    EXPECT_EQ(kPasses, count(op)) << platform::op_name(op);
  }
  EXPECT_EQ(2 * kPasses, count(Op::print_fit));
  EXPECT_EQ(3 * kPasses, count(Op::print_string));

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

TEST_F(WorkloadTest, TextColorsWritesItsCharactersWhereTheSequenceSays) {
  // The state the port-read routine leaves: text mode, foreground 3, its
  // progress line on row 10 and the cursor below it.
  driver_steps_before(13);
  color_set(3, 0, kColorForeground);
  cursor_locate(10, 10);
  print_string(string_from_text("Progress:  62 "), true);
  TextColorsModel model(platform::random_seed_get());
  for (int n = 0; n < 30000; ++n) model.place();
  const auto& placements = model.placements;
  ASSERT_TRUE(std::any_of(placements.begin(), placements.end(), [](const auto& p) { return p.row == 23; }));
  ASSERT_TRUE(std::any_of(placements.begin(), placements.end(), [](const auto& p) { return p.column == 79; }));

  run_routine("workload_text_colors");

  // The retry point and the five draws read once per attempt; the four
  // rejection tests only go back to the retry point and read nothing.
  EXPECT_TRUE(ran_as_modelled(model, host_));
  for (Op op : {Op::color_set, Op::cursor_locate, Op::screen_char_at, Op::cursor_row}) {
    EXPECT_EQ(30000u, count(op)) << platform::op_name(op);
  }
  EXPECT_EQ(1u, count(Op::screen_mode_set));
  EXPECT_EQ(1u, count(Op::screen_clear));

  // The whole page: rows 24 and 25 and column 80 untouched by any "a",
  // colours 8 to 15 as backgrounds shown as 0 to 7.
  const uint8_t* page = platform::low_memory() + 0xB8000;
  for (int i = 0; i < 4000; ++i) {
    ASSERT_EQ(model.page[i], page[i]) << "row " << i / 160 + 1 << " column " << (i % 160) / 2 + 1
                                      << (i % 2 ? " attribute" : " character");
  }
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(0, info.mode);
  EXPECT_EQ(placements.back().row + 1, info.cursor_row);
  EXPECT_EQ(1, info.cursor_column);
  EXPECT_EQ(placements.back().foreground, info.foreground);
  EXPECT_EQ(placements.back().background & 7, info.background);
}

}  // namespace
}  // namespace workload_tests
