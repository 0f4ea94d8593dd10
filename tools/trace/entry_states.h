// The screen state each workload routine finds when it is called: for the
// routines of the sequence the driver's steps before the call or the state
// the previous routine leaves, for the others what they expect. Tools and
// tests run a routine alone on it, as the sequence would run it.
#pragma once

#include <string_view>

#include "driver/driver.h"

namespace entry_states {

// Makes the state the routine of that name finds, with the driver's frame
// for its steps. False, and nothing done, for a name that is no routine.
bool prepare(std::string_view routine, driver::DriverFrame& frame);

}  // namespace entry_states
