// The entry state of every workload routine, made on a fresh runtime.
#include "tools/trace/entry_states.h"

#include <array>
#include <string_view>

#include "driver/driver.h"
#include "platform/runtime.h"

namespace entry_states {
namespace {

using driver::DriverFrame;

// The driver's steps before call `number` of the sequence, without the call.
void steps_before(int number, DriverFrame& frame) {
  driver::workload_sequence()[static_cast<std::size_t>(number - 1)].steps_before(frame);
}

// The progress screen with its frame and the frame view in force, as the
// driver leaves it before call 2.
void framed_screen(DriverFrame& frame) {
  steps_before(1, frame);
  steps_before(2, frame);
}

void mode(int32_t m) { screen_mode_set(m); }

// Every palette entry of the page in force set to `colour`.
void whole_palette(int64_t colour) {
  for (int32_t attribute = 0; attribute < 16; ++attribute) palette_set(attribute, colour);
}

struct Entry {
  std::string_view routine;
  void (*prepare)(DriverFrame& frame);
};

// The framed routines find the progress screen and the driver's steps
// before their own call; the series routines find their mode as the
// routine before them leaves it (a mode selected on a fresh page with its
// defaults), with what that routine leaves in the palette or colours where
// the next one depends on it. The routines outside the sequence expect
// nothing and select their mode first; the framed one draws on the
// progress screen's frame view.
constexpr Entry kEntries[] = {
    {"workload_memory_poke_peek", [](DriverFrame& f) { steps_before(1, f); }},
    {"workload_float_functions", [](DriverFrame& f) { framed_screen(f); }},
    {"workload_random_pixels_framed", [](DriverFrame& f) { framed_screen(f); steps_before(3, f); }},
    {"workload_circle_fill_framed", [](DriverFrame& f) { framed_screen(f); steps_before(4, f); }},
    {"workload_ellipse_fill_framed", [](DriverFrame& f) { framed_screen(f); steps_before(5, f); }},
    {"workload_random_lines_framed", [](DriverFrame& f) { framed_screen(f); steps_before(6, f); }},
    {"workload_random_boxes_framed", [](DriverFrame& f) { framed_screen(f); steps_before(7, f); }},
    {"workload_triangle_outlines_framed",
     [](DriverFrame& f) { framed_screen(f); steps_before(8, f); }},
    {"workload_hexagons_framed", [](DriverFrame& f) { framed_screen(f); steps_before(9, f); }},
    {"workload_view_fill_framed", [](DriverFrame& f) { framed_screen(f); steps_before(10, f); }},
    // The frame is drawn relative to the view in force: the frame view here.
    {"workload_view_pixels_framed_mode2",
     [](DriverFrame& f) { framed_screen(f); steps_before(11, f); }},
    {"workload_palette_fill_framed", [](DriverFrame& f) { mode(2); steps_before(12, f); }},
    {"workload_function_chain", [](DriverFrame& f) { steps_before(13, f); }},
    {"workload_memory_port_reads", [](DriverFrame& f) { steps_before(13, f); }},
    {"workload_text_colors", [](DriverFrame& f) { steps_before(13, f); }},
    {"workload_pixel_readback_mode1", [](DriverFrame& f) { steps_before(13, f); }},
    {"workload_random_boxes_mode1", [](DriverFrame&) { mode(1); }},
    {"workload_circle_fill_mode1", [](DriverFrame&) { mode(1); }},
    {"workload_flood_fill_mode1", [](DriverFrame&) { mode(1); }},
    {"workload_log_lines_mode1", [](DriverFrame&) { mode(1); }},
    {"workload_triangle_outlines_mode1", [](DriverFrame&) { mode(1); }},
    {"workload_palette_text_mode1", [](DriverFrame&) { mode(1); }},
    {"workload_palette_box_mode1", [](DriverFrame& f) { steps_before(23, f); }},
    {"workload_pixel_readback_mode7", [](DriverFrame&) { mode(1); }},
    {"workload_random_boxes_mode7", [](DriverFrame&) { mode(7); }},
    {"workload_circle_fill_mode7", [](DriverFrame&) { mode(7); }},
    {"workload_flood_fill_mode7", [](DriverFrame&) { mode(7); }},
    {"workload_log_lines_mode7", [](DriverFrame&) { mode(7); }},
    {"workload_triangle_outlines_mode7", [](DriverFrame&) { mode(7); }},
    {"workload_filled_triangles_mode7", [](DriverFrame&) { mode(7); }},
    {"workload_palette_text_mode7", [](DriverFrame&) { mode(7); }},
    // The text routine before it leaves all sixteen entries white.
    {"workload_palette_box_mode7", [](DriverFrame&) { mode(7); whole_palette(15); }},
    {"workload_pixel_readback_mode12", [](DriverFrame&) { mode(7); }},
    {"workload_random_boxes_mode12", [](DriverFrame&) { mode(12); }},
    {"workload_circle_fill_mode12", [](DriverFrame&) { mode(12); }},
    {"workload_flood_fill_mode12", [](DriverFrame&) { mode(12); }},
    {"workload_log_lines_mode12", [](DriverFrame&) { mode(12); }},
    {"workload_triangle_outlines_mode12", [](DriverFrame&) { mode(12); }},
    {"workload_filled_triangles_mode12", [](DriverFrame&) { mode(12); }},
    {"workload_palette_text_mode12", [](DriverFrame&) { mode(12); }},
    // The text routine before it leaves all sixteen entries the colour value
    // 15 (a dark red).
    {"workload_palette_box_mode12", [](DriverFrame&) { mode(12); whole_palette(15); }},
    {"workload_decagons_mode9", [](DriverFrame&) { mode(12); }},
    {"workload_view_pixels_mode12", [](DriverFrame& f) { mode(9); steps_before(43, f); }},
    {"workload_view_pixel_spread_mode12", [](DriverFrame& f) { mode(12); steps_before(44, f); }},
    // The spread routine before it leaves the foreground 2.
    {"workload_view_circles_mode12",
     [](DriverFrame& f) {
       mode(12);
       color_set(2, 0, kColorForeground);
       steps_before(45, f);
     }},
    {"workload_view_pixels_mode9", [](DriverFrame& f) { mode(12); steps_before(46, f); }},
    {"workload_tile_fill_framed", [](DriverFrame& f) { framed_screen(f); }},
    {"workload_tile_fill_mode1", [](DriverFrame&) {}},
    {"workload_tile_fill_mode7", [](DriverFrame&) {}},
    {"workload_tile_fill_mode12", [](DriverFrame&) {}},
    {"workload_multi_tile_fill_mode1", [](DriverFrame&) {}},
    {"workload_multi_tile_fill_mode7", [](DriverFrame&) {}},
    {"workload_multi_tile_fill_mode12", [](DriverFrame&) {}},
    {"workload_multi_tile_fill_quarter_mode12", [](DriverFrame&) {}},
    {"workload_fill_mix_mode12", [](DriverFrame&) {}},
};

}  // namespace

bool prepare(std::string_view routine, DriverFrame& frame) {
  for (const Entry& entry : kEntries) {
    if (entry.routine == routine) {
      entry.prepare(frame);
      return true;
    }
  }
  return false;
}

}  // namespace entry_states
