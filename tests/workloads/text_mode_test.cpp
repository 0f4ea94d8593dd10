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
// point; its cell in its colours. The runs: the sequence's first three
// characters, then the first from each seed of those that between them put
// every value the tests take on its limit in an attempt that is accepted
// (column 79 or 1, row 23 or 1, each colour 15 or 1) and, alone, one past
// it in one that is rejected (column 80 or 0, row 24 or 0, a colour 16 or
// 0).
TEST_F(WorkloadTest, TextColorsRetriesFromItsRetryPointAndWritesEachAccepted) {
  const std::vector<SeedRun> runs =
      limit_runs(3, TextColorsModel::kComparisons, [](RoutineModel& from, LimitCoverage& seen) {
        TextColorsModel(from.seed()).place(&seen);
      });
  for (const SeedRun& run : runs) {
    SCOPED_TRACE(testing::Message() << "from seed " << run.seed);
    fresh_runtime();
    enter("workload_text_colors");
    platform::random_seed_set(run.seed);
    TextColorsModel model(run.seed);
    for (uint64_t n = 0; n < run.passes; ++n) model.place();
    run_prefix("workload_text_colors", model.plan);
    EXPECT_TRUE(ran_as_modelled(model, host_));

    for (const TextColorsModel::Placement& p : model.placements) {
      EXPECT_EQ("a", text_page_row(p.row, p.column, 1));
      EXPECT_EQ(((p.background & 7) << 4) | p.foreground, text_page_attribute(p.row, p.column));
    }
    EXPECT_EQ(run.passes, count(Op::screen_char_at));
    const TextColorsModel::Placement& last = model.placements.back();
    const platform::ScreenInfo info = platform::screen_info();
    EXPECT_EQ(last.row + 1, info.cursor_row);
    EXPECT_EQ(1, info.cursor_column);
    EXPECT_EQ(last.foreground, info.foreground);
    EXPECT_EQ(last.background & 7, info.background);
  }
}

}  // namespace
}  // namespace workload_tests
