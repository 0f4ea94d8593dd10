// The workload routines that exist in the program, by name. The driver's
// workload sequence and tools/trace find routines here; a routine lands in
// this table together with its code.
#pragma once

#include <span>
#include <string_view>

namespace workloads {

using Routine = void (*)();

struct RoutineEntry {
  std::string_view name;
  Routine routine;
};

// Every routine that exists, in no particular order.
std::span<const RoutineEntry> all_routines();

// The routine of that name, or nullptr when it does not exist (yet).
Routine find_routine(std::string_view name);

}  // namespace workloads
