// Models of the text-mode routines built from their statement lists apart
// from the routines: the function chain's readings, draws and the arguments
// its maths statements take, and the text colours' attempts, readings and
// the text page they leave.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "routine_model.h"
#include "workloads/common.h"

namespace workload_tests {

// workload_function_chain, lines 712 to 726.
class FunctionChainModel : public RoutineModel {
 public:
  using RoutineModel::RoutineModel;

  // The clear and the colour statement.
  void start() { plan.add({712, 712}); }

  // The next pass of the loop: its head, the progress line's two readings
  // and the twelve statements, with the arguments each maths statement takes
  // worked out with the runtime's maths operations.
  void pass() {
    using workloads::Ext;
    plan.add({713, 714, 714});
    const float drawn = draw(1000.0f);
    float value = static_cast<float>(static_cast<Ext>(drawn) + 3.1415926 + 2.71828182845905 + 3.14);
    value = static_cast<float>((static_cast<Ext>(value) + value) - value);
    plan.add({715, 716});
    // The value is 8.99 to 1,008 here, never 0 (nor 1 or -1): line 717 is
    // read in every pass.
    if (value != 0.0f) plan.add(717);
    value = static_cast<float>(static_cast<Ext>(value) * value);
    plan.add_lines(718, 726);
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

  std::vector<double> sine, cosine, arctangent, tangent, exponential, logarithm, sign;
};

// workload_text_colors, lines 837 to 851: each "a" placed after the attempts
// its colours and cell take, and the text page it leaves.
class TextColorsModel : public RoutineModel {
 public:
  struct Placement {
    int attempts;
    int foreground, background, column, row;
  };

  // The mode selection and the clear: every cell a space in foreground 3 on
  // background 0.
  explicit TextColorsModel(uint32_t seed) : RoutineModel(seed) {
    for (std::size_t cell = 0; cell < 2000; ++cell) {
      page[cell * 2] = ' ';
      page[cell * 2 + 1] = 0x03;
    }
    plan.add({837, 837});
  }

  // The limit comparisons, in the order of the tests: column and row at
  // most 79 and 23 (line 845), at least 1 (846), the foreground at most 15
  // and at least 1 (847), the background the same (848).
  static constexpr std::size_t kComparisons = 8;

  // The next pass: attempts of the colours, the cell and the filler, each
  // rejected by a test that holds (every test goes back to line 839 and
  // reads nothing, so which one rejects changes nothing), then the "a"
  // written and read back. Its limit cases noted in `seen` when given.
  void place(LimitCoverage* seen = nullptr) {
    LimitCoverage unseen(kComparisons);
    LimitCoverage& limits = seen != nullptr ? *seen : unseen;
    Placement p{0, 0, 0, 0, 0};
    plan.add(838);
    for (;;) {
      ++p.attempts;
      plan.add(839);
      const float fg = draw(100), bg = draw(100), column = draw(100), row = draw(100);
      draw(1000);  // the filler
      plan.add_lines(840, 844);
      if (!limits.test(0, {{column, 79}, {row, 23}, at_least(column, 1), at_least(row, 1),
                           {fg, 15}, at_least(fg, 1), {bg, 15}, at_least(bg, 1)})) {
        continue;
      }
      p.foreground = static_cast<int>(fg);
      p.background = static_cast<int>(bg);
      p.column = static_cast<int>(column);
      p.row = static_cast<int>(row);
      break;
    }
    plan.add({849, 849, 849, 850, 851});
    const std::size_t cell = static_cast<std::size_t>((p.row - 1) * 80 + p.column - 1);
    page[cell * 2] = 'a';
    page[cell * 2 + 1] = static_cast<uint8_t>(((p.background & 7) << 4) | p.foreground);
    placements.push_back(p);
  }

  std::array<uint8_t, 4000> page{};
  std::vector<Placement> placements;
};

}  // namespace workload_tests
