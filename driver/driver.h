// The benchmark driver: the main routine, its program-level variables and the
// workload sequence with the driver's screen steps before each call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/runtime.h"
#include "workloads/common.h"
#include "workloads/workloads.h"

// The benchmark's main routine: banner, timed run of the workload sequence,
// result and end of program. Runs on the program thread; does not return.
[[noreturn]] void run_benchmark();

namespace driver {

// The driver's program-level variables, all in the runtime's storage pool.
// Every access goes through a volatile pointer so that no store is dropped.
struct DriverVariables {
  RuntimeString* last_key = nullptr;
  volatile double* start_time = nullptr;
  volatile double* end_time = nullptr;
  volatile float* drain_index = nullptr;
};

// What the driver's statements share: the temporary-string mark they release
// back to after each statement, and the variables.
struct DriverFrame {
  TempMark temp_mark = 0;
  DriverVariables vars;
};

// The start-up steps before the first statement: extended precision, the
// arithmetic-fault handler, the temporary-string mark, the procedure scope,
// the four variables and the chaining hand-over.
DriverFrame open_driver_frame();

inline constexpr int kSequenceLength = 46;

// One call of the workload sequence: its number, the source line of the call,
// the routine it calls and the driver's statements between the previous call
// and this one.
struct SequenceCall {
  int32_t number;
  int32_t line;
  workloads::Routine routine;
  void (*steps_before)(DriverFrame& frame);
};

// The calls of a run of the main routine, in their order.
using SequenceCalls = std::span<const SequenceCall, kSequenceLength>;

// The fixed order of the 46 workload calls.
SequenceCalls workload_sequence();

// How the main routine makes a call: just the call.
struct JustMake {
  template <typename Make>
  void operator()(const SequenceCall&, Make make) const {
    make();
  }
};

// Makes `calls` in order as the main routine makes them: for each, the
// driver's statements before it, then the call itself: the routine and the
// reading of the call's own statement. `around(call, make)` makes the call
// by make(), with what a tool records before and after it.
template <std::size_t kCount, typename Around = JustMake>
void make_calls(DriverFrame& frame, std::span<const SequenceCall, kCount> calls,
                Around around = {}) {
  for (const SequenceCall& call : calls) {
    call.steps_before(frame);
    around(call, [&call] {
      call.routine();
      statement_end(call.line);
    });
  }
}

// The main routine's statements from the window title (line 57) to the end
// of the program (line 214), making `calls` (the workload sequence, or a
// test's stand-ins for it).
[[noreturn]] void run_driver(DriverFrame& frame, SequenceCalls calls);

}  // namespace driver
