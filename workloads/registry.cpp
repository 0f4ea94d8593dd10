// The table of existing workload routines.
#include "workloads/registry.h"

namespace workloads {
namespace {

// Each family of routines adds its entries here when it lands.
constexpr RoutineEntry kRoutines[] = {
    {"", nullptr},
};

}  // namespace

std::span<const RoutineEntry> all_routines() {
  return std::span<const RoutineEntry>(kRoutines).subspan(1);
}

Routine find_routine(std::string_view name) {
  for (const RoutineEntry& entry : all_routines()) {
    if (entry.name == name) return entry.routine;
  }
  return nullptr;
}

}  // namespace workloads
