// The table of the workload routines, made from the one list.
#include "workloads/registry.h"

#include "workloads/workloads.h"

namespace workloads {
namespace {

constexpr RoutineEntry kRoutines[] = {
#define WORKLOAD_ENTRY(name) {#name, name},
    WORKLOAD_ROUTINES(WORKLOAD_ENTRY)
#undef WORKLOAD_ENTRY
};

}  // namespace

std::span<const RoutineEntry> all_routines() {
  return kRoutines;
}

Routine find_routine(std::string_view name) {
  for (const RoutineEntry& entry : all_routines()) {
    if (entry.name == name) return entry.routine;
  }
  return nullptr;
}

}  // namespace workloads
