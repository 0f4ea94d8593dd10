// The workload routines. Each takes no arguments, returns nothing, and runs
// its fixed amount of work on the runtime state the previous call left.
#pragma once

namespace workloads {

// Memory and port routines (memory_ports.cpp).
void workload_memory_poke_peek();
void workload_memory_port_reads();

// Single-precision arithmetic with a listing on the progress screen
// (float_functions.cpp).
void workload_float_functions();

// Text-mode routines (text_mode.cpp).
void workload_function_chain();
void workload_text_colors();

}  // namespace workloads
