// The workload routines of the program, by name. The driver's workload
// sequence and tools/trace find routines here; the table is made from the
// list in routines.h.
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
