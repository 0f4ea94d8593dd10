// The benchmark driver: the main routine, its program-level variables and the
// workload sequence with the driver's screen steps before each call.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/runtime.h"
#include "workloads/common.h"
#include "workloads/registry.h"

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
// the routine's name and the driver's statements between the previous call
// and this one.
struct SequenceCall {
  int32_t number;
  int32_t line;
  std::string_view routine;
  void (*steps_before)(DriverFrame& frame);
};

// The fixed order of the 46 workload calls.
std::span<const SequenceCall, kSequenceLength> workload_sequence();

// The routine of each call of the sequence, or nullptr where it does not exist.
using ResolvedCalls = std::array<workloads::Routine, kSequenceLength>;

// Looks up every routine of the sequence in the workload registry.
ResolvedCalls resolve_workload_sequence();

// Performs one call: the driver's steps, then the routine when it exists,
// then the call statement's protocol reading.
void perform_call(DriverFrame& frame, const SequenceCall& call,
                  workloads::Routine routine);

// The main routine's statements from the window title (line 57) to the end
// of the program (line 214), calling `calls` in the sequence.
[[noreturn]] void run_driver(DriverFrame& frame, const ResolvedCalls& calls);

}  // namespace driver
