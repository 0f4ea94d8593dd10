// The table of existing workload routines.
#include "workloads/registry.h"

#include "workloads/workloads.h"

namespace workloads {
namespace {

// Each family of routines adds its entries here when it lands.
constexpr RoutineEntry kRoutines[] = {
    {"workload_memory_poke_peek", workload_memory_poke_peek},
    {"workload_float_functions", workload_float_functions},
    {"workload_function_chain", workload_function_chain},
    {"workload_memory_port_reads", workload_memory_port_reads},
    {"workload_text_colors", workload_text_colors},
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
