// The workload routines of the program by name, in the order of the one list
// (routines.h): the tools and tests find a routine by its name here and name
// the routine they are given. The names are the list's own, made by the
// preprocessor from it.
#pragma once

#include <string_view>

#include "workloads/workloads.h"

namespace workloads {

struct RoutineEntry {
  std::string_view name;
  Routine routine;
};

// Every routine, in the order of the list.
inline constexpr RoutineEntry kRoutines[] = {
#define WORKLOAD_ENTRY(name) {#name, name},
    WORKLOAD_ROUTINES(WORKLOAD_ENTRY)
#undef WORKLOAD_ENTRY
};

// The routine of that name, or nullptr when no routine has it.
constexpr Routine find_routine(std::string_view name) {
  for (const RoutineEntry& entry : kRoutines) {
    if (entry.name == name) return entry.routine;
  }
  return nullptr;
}

// The name of a routine of the list; empty for any other function.
constexpr std::string_view routine_name(Routine routine) {
  for (const RoutineEntry& entry : kRoutines) {
    if (entry.routine == routine) return entry.name;
  }
  return {};
}

}  // namespace workloads
