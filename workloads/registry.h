// The workload routines of the program by name, in the order of the one list
// (routines.h): the tools and tests find a routine by its name here and name
// the routine they are given. The names are the list's own, made by the
// preprocessor from it.
#pragma once

#include <cstddef>
#include <string_view>

#include "workloads/workloads.h"

namespace workloads {

struct RoutineEntry {
  std::string_view name;
  Routine routine;
};

// Each routine's place in the list, named as the routine: a key that a
// constant expression can compare in every build (the addresses of two
// functions are not one where the undefined-behaviour checks are built in).
enum class Listed : std::size_t {
#define WORKLOAD_PLACE(name) name,
  WORKLOAD_ROUTINES(WORKLOAD_PLACE)
#undef WORKLOAD_PLACE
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
