// The one list of the workload routines, family by family. The routines'
// declarations (workloads.h), their names (registry.h) and the tests that go
// over every routine are all made from it; the workload sequence names the
// routines it calls, and the entry states (tools/trace) are refused by the
// compiler unless each routine of the list has exactly one. A new routine is
// one line here, in its family's block; a routine's body without its line
// does not build (the program is compiled with missing declarations as
// errors).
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
  X(workload_random_pixels_framed)           \
  X(workload_random_lines_framed)            \
  X(workload_random_boxes_framed)            \
  X(workload_circle_fill_framed)             \
  X(workload_ellipse_fill_framed)            \
  X(workload_triangle_outlines_framed)       \
  X(workload_hexagons_framed)                \
  /* framed views and palette */             \
  X(workload_view_fill_framed)               \
  X(workload_tile_fill_framed)               \
  X(workload_view_pixels_framed_mode2)       \
  X(workload_palette_fill_framed)            \
  /* read-backs, boxes, circle and flood fills, log lines */ \
  /* readback_boxes.cpp */                   \
  X(workload_pixel_readback_mode1)           \
  X(workload_random_boxes_mode1)             \
  X(workload_pixel_readback_mode7)           \
  X(workload_random_boxes_mode7)             \
  X(workload_pixel_readback_mode12)          \
  X(workload_random_boxes_mode12)            \
  /* circle_flood_fills.cpp */               \
  X(workload_circle_fill_mode1)              \
  X(workload_flood_fill_mode1)               \
  X(workload_circle_fill_mode7)              \
  X(workload_flood_fill_mode7)               \
  X(workload_circle_fill_mode12)             \
  X(workload_flood_fill_mode12)              \
  /* log_lines.cpp */                        \
  X(workload_log_lines_mode1)                \
  X(workload_log_lines_mode7)                \
  X(workload_log_lines_mode12)               \
  /* triangles */                            \
  X(workload_triangle_outlines_mode1)        \
  X(workload_triangle_outlines_mode7)        \
  X(workload_filled_triangles_mode7)         \
  X(workload_triangle_outlines_mode12)       \
  X(workload_filled_triangles_mode12)        \
  /* palette texts and boxes */              \
  X(workload_palette_text_mode1)             \
  X(workload_palette_box_mode1)              \
  X(workload_palette_text_mode7)             \
  X(workload_palette_box_mode7)              \
  X(workload_palette_text_mode12)            \
  X(workload_palette_box_mode12)             \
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
