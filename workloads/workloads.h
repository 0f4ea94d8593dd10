// The workload routines. Each takes no arguments, returns nothing, and runs
// its fixed amount of work on the runtime state the previous call left.
#pragma once

#include "workloads/routines.h"

namespace workloads {

// A workload routine.
using Routine = void (*)();

#define WORKLOAD_DECLARE(name) void name();
WORKLOAD_ROUTINES(WORKLOAD_DECLARE)
#undef WORKLOAD_DECLARE

}  // namespace workloads
