// The model of the float-function routine built from its statement list
// apart from the routine: the statement readings of its passes, with the
// listing's wrap every 18th inner pass, the port reads of the first 199
// outer passes and the address's wrap at 65,536, and its draws.
#pragma once

#include <cstdint>

#include "routine_model.h"

namespace workload_tests {

// workload_float_functions, lines 217 to 283.
class FloatFunctionsModel : public RoutineModel {
 public:
  using RoutineModel::RoutineModel;

  // The two dimension statements and the segment statement.
  void start() { plan.add_lines(217, 219); }

  // Outer pass `pass` (from 1): its head and stage marker, 100 inner passes
  // and the closing stage marker.
  void outer_pass(int pass) {
    outer_head();
    for (int slot = 0; slot < 100; ++slot) inner_pass(pass);
    plan.add({282, 283});
  }
  void outer_head() { plan.add({220, 221, 222}); }

  // An inner pass of outer pass `pass`.
  void inner_pass(int pass) {
    plan.add_lines(223, 225);
    times_exact(1000);  // the element drawn
    plan.add({226, 227, 227, 228, 229, 230, 230, 231, 232, 233});
    if (++listing_row_ == 18) {
      plan.add({234, 234});
      listing_row_ = 0;
    }
    plan.add_lines(235, 247);
    if (pass < 200) plan.add(248);
    plan.add_lines(249, 253);
    if (++address_ == 65536) {
      plan.add(254);
      address_ = 0;
    }
    plan.add_lines(255, 275);
    plan.add_lines(277, 280);
  }

 private:
  int listing_row_ = 0;
  int address_ = 0;
};

}  // namespace workload_tests
