// The screen state each workload routine finds when it is called: for the
// routines of the sequence the driver's steps before the call or the state
// the previous routine leaves, for the others what they expect. Tools and
// tests run a routine alone on it, as the sequence would run it.
#pragma once

#include <cstdint>
#include <string_view>

#include "driver/driver.h"
#include "platform/runtime_access.h"
#include "workloads/registry.h"

namespace entry_states {

// Makes the state the routine of that name finds, with the driver's frame
// for its steps. False, and nothing done, for a name that is no routine.
bool prepare(std::string_view routine, driver::DriverFrame& frame);

// Runs the routine of that name alone, as trace and the golden record run
// one: on a fresh driver frame, its entry state made first, then the random
// seed set to `seed`, then the call. `around(make)` makes the call by make(),
// with what a tool records before and after it; whatever it records starts
// there, after the entry state's operations. No statement of the main
// routine calls the routine, so no reading follows it. False, and nothing
// done, for a name that is no routine.
template <typename Around>
bool run_alone(std::string_view name, uint32_t seed, Around around) {
  const workloads::Routine routine = workloads::find_routine(name);
  if (routine == nullptr) return false;
  driver::DriverFrame frame = driver::open_driver_frame();
  prepare(name, frame);
  platform::random_seed_set(seed);
  around(routine);
  return true;
}

}  // namespace entry_states
