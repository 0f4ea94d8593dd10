// The text-mode routines (calls 13 and 15) on a prefix of their run: the
// function chain's maths statement by statement against a model of the
// chain, and the text colours' attempts, readings and cells.
#include "platform/runtime_access.h"
#include "text_mode_models.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

TEST_F(WorkloadTest, FunctionChainTakesEachMathsStatementInTurn) {
  enter("workload_function_chain");
  FunctionChainModel model(platform::random_seed_get());
  model.start();
  for (int pass = 0; pass < 2000; ++pass) model.pass();
  run_prefix("workload_function_chain", model.plan);

  EXPECT_TRUE(ran_as_modelled(model, host_));
  const std::pair<Op, const std::vector<double>*> statements[] = {
      {Op::sin_single, &model.sine},         {Op::cos_single, &model.cosine},
      {Op::atan_single, &model.arctangent},  {Op::tan_single, &model.tangent},
      {Op::exp_checked, &model.exponential}, {Op::log_checked, &model.logarithm},
      {Op::sign_single, &model.sign}};
  for (const auto& [op, expected] : statements) {
    const std::vector<double> seen = platform::real_argument_log(op);
    ASSERT_EQ(expected->size(), seen.size()) << platform::op_name(op);
    for (std::size_t pass = 0; pass < seen.size(); ++pass) {
      ASSERT_EQ((*expected)[pass], seen[pass]) << platform::op_name(op) << ", pass " << pass + 1;
    }
  }
  // The value is exactly 1 at the end of every pass.
  for (const double before_sign : model.sign) ASSERT_GT(before_sign, 0.0);
}

// Each "a" after the attempts its colours and cell take, from the retry
// point; its cell in its colours.
TEST_F(WorkloadTest, TextColorsRetriesFromItsRetryPointAndWritesEachAccepted) {
  enter("workload_text_colors");
  TextColorsModel model(platform::random_seed_get());
  for (int n = 0; n < 3; ++n) model.place();
  run_prefix("workload_text_colors", model.plan);
  EXPECT_TRUE(ran_as_modelled(model, host_));

  for (const TextColorsModel::Placement& p : model.placements) {
    EXPECT_EQ("a", text_page_row(p.row, p.column, 1));
    EXPECT_EQ(((p.background & 7) << 4) | p.foreground, text_page_attribute(p.row, p.column));
  }
  EXPECT_EQ(3u, count(Op::screen_char_at));
}

}  // namespace
}  // namespace workload_tests
