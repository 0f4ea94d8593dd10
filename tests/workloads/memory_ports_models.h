// Models of the memory and port routines built from their statement lists
// apart from the routines: the statement readings of the byte writes and
// reads, and of the clock, port and byte reads with their fillers.
#pragma once

#include <algorithm>
#include <cstdint>

#include "routine_model.h"

namespace workload_tests {

// workload_memory_poke_peek, lines 520 to 527.
struct PokePeekModel : RoutineModel {
  using RoutineModel::RoutineModel;

  // The segment statement.
  void start() { plan.add(520); }
  // The heads of the pass and repeat loops.
  void pass_head() { plan.add(521); }
  void repeat_head() { plan.add(522); }
  // A pass of the byte-value loop: its head, the progress line's two
  // readings and `offsets` of the offset loop's 6,511 passes.
  void byte_value(uint64_t offsets = 6511) {
    plan.add({523, 524, 524});
    plan.repeat(offsets, {525, 526, 527});
  }
  // The whole routine.
  void whole() {
    start();
    plan.repeat(5, [&](ReadingPlan&) {
      pass_head();
      plan.repeat(6, [&](ReadingPlan&) {
        repeat_head();
        plan.repeat(256, [&](ReadingPlan&) { byte_value(); });
      });
    });
  }
};

// workload_memory_port_reads, lines 731 to 753.
struct PortReadsModel : RoutineModel {
  using RoutineModel::RoutineModel;

  // The clear and the colour statement.
  void start() { plan.add({731, 731}); }
  // A pass of the segment loop: its head, the progress line's two readings,
  // the segment statement and `offsets` of the offset loop's 65,536 passes;
  // offsets below 1,000 read the four ports, every offset draws the filler.
  void segment(uint64_t offsets = 65536) {
    plan.add({732, 733, 733, 734});
    const uint64_t with_ports = std::min<uint64_t>(offsets, 1000);
    plan.repeat(with_ports, [](ReadingPlan& offset) { offset.add_lines(735, 753); });
    plan.repeat(offsets - with_ports, [](ReadingPlan& offset) {
      offset.add_lines(735, 737);
      offset.add_lines(742, 753);
    });
    skip(offsets);
  }
};

}  // namespace workload_tests
