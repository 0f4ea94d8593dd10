// The one list of the workload routines, family by family. The routines'
// declarations, the registry that the driver and the tools look routines up
// in, and the tests that go over every routine are all made from it: a new
// routine is one line here, in its family's block.
#pragma once

#define WORKLOAD_ROUTINES(X)                 \
  /* memory_ports.cpp */                     \
  X(workload_memory_poke_peek)               \
  X(workload_memory_port_reads)              \
  /* float_functions.cpp */                  \
  X(workload_float_functions)                \
  /* text_mode.cpp */                        \
  X(workload_function_chain)                 \
  X(workload_text_colors)                    \
  /* framed figures */                       \
  /* framed views and palette */             \
  /* read-backs, boxes, circle and flood fills, log lines */ \
  /* triangles */                            \
  /* palette texts and boxes */              \
  /* decagons and random views */            \
  X(workload_decagons_mode9)                 \
  X(workload_view_pixels_mode12)             \
  X(workload_view_pixel_spread_mode12)       \
  X(workload_view_circles_mode12)            \
  X(workload_view_pixels_mode9)              \
  /* tile fills and the fill mix */          \
  X(workload_tile_fill_mode1)                \
  X(workload_tile_fill_mode7)                \
  X(workload_tile_fill_mode12)               \
  X(workload_multi_tile_fill_mode1)          \
  X(workload_multi_tile_fill_mode7)          \
  X(workload_multi_tile_fill_mode12)         \
  X(workload_multi_tile_fill_quarter_mode12) \
  X(workload_fill_mix_mode12)                \
  /* end of the list */
