// The float-function routine on the progress screen (call 2).
#include "float_functions_model.h"
#include "platform/runtime_access.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

// The text format_using_single makes of `value` by `picture`.
std::string formatted(std::string_view picture, float value) {
  const TempMark mark = temp_string_mark();
  RuntimeString* out = string_new(0, true);
  format_using_single(string_from_text_len(picture.data(), static_cast<int32_t>(picture.size())),
                      value, 0, out);
  std::string text(out->data, static_cast<size_t>(out->len));
  release_temp_strings(mark);
  return text;
}

TEST_F(WorkloadTest, FloatFunctionsMakesItsOperationsAndLeavesItsListing) {
  driver_steps_before(1);
  driver_steps_before(2);
  // Start the sequence so that inner pass 999,991, the last one listed on
  // row 7 after the listing has wrapped from row 24, makes the sequence's
  // very first draw.
  const uint32_t start = SequenceModel::advance(platform::kSeedAtStart, 16777216u - 999990u);
  platform::random_seed_set(start);
  FloatFunctionsModel model(start);
  model.start();
  for (int pass = 1; pass <= 10000; ++pass) model.outer_pass(pass);

  run_routine("workload_float_functions");

  // Two statements on 227, 230 and on 234 when the listing wraps (every 18th
  // inner pass); the port read of 248 in outer passes 1 to 199; the address
  // wrap of 254 in inner passes 65,536 x k; lines 276 and 281 hold nothing;
  // no address beyond 65,535 was read (no error box).
  EXPECT_TRUE(ran_as_modelled(model, host_));
  constexpr uint64_t kInner = 1000000;
  EXPECT_EQ(2 * kInner, count(Op::format_using_single));
  EXPECT_EQ(2 * kInner, count(Op::peek_byte));
  EXPECT_EQ(19900u, count(Op::port_in));  // outer passes 1 to 199
  EXPECT_EQ(2 * kInner, count(Op::date_string));
  EXPECT_EQ(2 * kInner, count(Op::time_string));
  for (Op op : {Op::sin_single, Op::cos_single, Op::atan_single, Op::tan_single,
                Op::pow_checked, Op::sqrt_checked, Op::log_checked}) {
    EXPECT_EQ(2 * kInner, count(op)) << platform::op_name(op);
  }
  // One conversion and check per element reference: 61 in each inner pass.
  EXPECT_EQ(61 * kInner, count(Op::check_index));
  // 11 per inner pass, the listing wrap every 18th pass, 2 per outer pass.
  EXPECT_EQ(11 * kInner + kInner / 18 + 2 * 10000, count(Op::cursor_locate));
  EXPECT_EQ(2 * kInner, count(Op::string_from_single));
  EXPECT_EQ(2u, count(Op::block_alloc));
  EXPECT_EQ(2u, count(Op::block_free));
  EXPECT_EQ(count(Op::mem_lock_open), count(Op::mem_lock_release));
  EXPECT_EQ(1u, count(Op::segment_set));
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(1, info.mode);
  EXPECT_EQ(6, info.cursor_row);
  EXPECT_EQ(1, info.cursor_column);
  EXPECT_TRUE(info.view_set);

  // Segment 0 stays selected for byte operations.
  platform::low_memory()[9] = 99;
  EXPECT_EQ(99, peek_byte(9));

  SequenceModel last{SequenceModel::advance(start, kInner - 1)};
  const float last_value = static_cast<float>(static_cast<long double>(last.next()) * 1000.0f);
  const std::string last_left = formatted("###.##############", last_value);
  const std::string last_right = formatted("###.#############", last_value - last_value / last_value);

  const GraphicsText text;
  // " JJJJ", then the last count line; its eight trailing spaces cleared
  // what the four-digit counts left behind.
  EXPECT_TRUE(text.shows(5, 10, " JJJJ" + std::string(" 0 ") + " " + " 0 " + std::string(12, ' ')));
  EXPECT_TRUE(text.shows(7, 2, "705.54748535156250"));
  EXPECT_TRUE(text.shows(7, 22, "704.5474853515625"));
  EXPECT_TRUE(text.shows(16, 2, last_left));
  EXPECT_TRUE(text.shows(16, 22, last_right));
}

}  // namespace
}  // namespace workload_tests
