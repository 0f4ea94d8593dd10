// The text-mode routines (calls 13 and 15) on a prefix of their run: the
// function chain's maths statement by statement against a model of the
// chain, and the text colours' attempts, readings and cells.
#include "platform/runtime_access.h"
#include "workload_support.h"
#include "workloads/common.h"

namespace workload_tests {
namespace {

using platform::Op;
using workloads::Ext;

// The arguments the chain's maths statements take in each pass, worked out
// from the random sequence with the runtime's maths operations.
struct ChainModel {
  std::vector<double> sine, cosine, arctangent, tangent, exponential, logarithm, sign;

  ChainModel(uint32_t seed, int passes) {
    SequenceModel sequence{seed};
    for (int pass = 0; pass < passes; ++pass) {
      const float drawn = sequence.draw(1000.0f);
      float value = static_cast<float>(static_cast<Ext>(drawn) + 3.1415926 + 2.71828182845905 + 3.14);
      value = static_cast<float>((static_cast<Ext>(value) + value) - value);
      value = static_cast<float>(static_cast<Ext>(value) * value);
      sine.push_back(value);
      value = sin_single(value);
      cosine.push_back(value);
      value = cos_single(value);
      arctangent.push_back(value);
      value = atan_single(value);
      tangent.push_back(value);
      value = tan_single(value);
      exponential.push_back(value);
      value = static_cast<float>(exp_checked(value));
      logarithm.push_back(value);
      value = static_cast<float>(log_checked(value));
      sign.push_back(value);
    }
  }
};

TEST_F(WorkloadTest, FunctionChainTakesEachMathsStatementInTurn) {
  enter("workload_function_chain");
  constexpr int kPasses = 2000;
  const ChainModel model(platform::random_seed_get(), kPasses);
  // Two readings on line 712, then per pass the loop head, the progress
  // line's two and one for each of the twelve statements of lines 715 to 726.
  run_prefix("workload_function_chain", 2 + kPasses * 15);

  const std::vector<int32_t> first = {712, 712, 713, 714, 714, 715, 716, 717, 718, 719, 720,
                                      721, 722, 723, 724, 725, 726, 713, 714, 714, 715};
  EXPECT_EQ(first, first_readings(first.size()));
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
  EXPECT_TRUE(host_.boxes().empty());
}

// Attempts of the text colours, from the random sequence: each draws the
// colours, the cell and the filler and is rejected by the first test that
// holds.
struct Placement {
  int attempts;
  int foreground, background, column, row;
};

std::vector<Placement> text_color_placements(uint32_t seed, int n) {
  SequenceModel sequence{seed};
  std::vector<Placement> out;
  for (int i = 0; i < n; ++i) {
    Placement p{0, 0, 0, 0, 0};
    for (;;) {
      ++p.attempts;
      const float fg = sequence.draw(100), bg = sequence.draw(100);
      const float column = sequence.draw(100), row = sequence.draw(100);
      sequence.draw(1000);
      if (column > 79 || row > 23 || column == 0 || row == 0) continue;
      if (fg > 15 || fg == 0 || bg > 15 || bg == 0) continue;
      p.foreground = static_cast<int>(fg);
      p.background = static_cast<int>(bg);
      p.column = static_cast<int>(column);
      p.row = static_cast<int>(row);
      break;
    }
    out.push_back(p);
  }
  return out;
}

TEST_F(WorkloadTest, TextColorsRetriesFromItsRetryPointAndWritesEachAccepted) {
  enter("workload_text_colors");
  const std::vector<Placement> placements =
      text_color_placements(platform::random_seed_get(), 3);
  std::vector<int32_t> expected = {837, 837};
  for (const Placement& p : placements) {
    expected.push_back(838);
    for (int attempt = 0; attempt < p.attempts; ++attempt) {
      for (int32_t line = 839; line <= 844; ++line) expected.push_back(line);
    }
    for (int32_t line : {849, 849, 849, 850, 851}) expected.push_back(line);
  }
  run_prefix("workload_text_colors", expected.size());
  EXPECT_EQ(expected, first_readings(expected.size()));

  for (const Placement& p : placements) {
    EXPECT_EQ("a", text_page_row(p.row, p.column, 1));
    EXPECT_EQ(((p.background & 7) << 4) | p.foreground, text_page_attribute(p.row, p.column));
  }
  EXPECT_EQ(3u, count(Op::screen_char_at));
}

}  // namespace
}  // namespace workload_tests
