// The entry state of every workload routine, made on a fresh runtime.
#include "tools/trace/entry_states.h"

#include <cstddef>
#include <iterator>
#include <string_view>

#include "driver/driver.h"
#include "platform/runtime.h"
#include "workloads/registry.h"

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

// The driver's steps before call kCall, as the state the routine finds.
template <int kCall>
void steps(DriverFrame& frame) {
  steps_before(kCall, frame);
}

// The progress screen, then the driver's steps before call kCall.
template <int kCall>
void framed_then_steps(DriverFrame& frame) {
  framed_screen(frame);
  steps_before(kCall, frame);
}

// Mode kMode selected on a fresh page with its defaults.
template <int32_t kMode>
void mode(DriverFrame&) {
  screen_mode_set(kMode);
}

// Mode kMode, then the driver's steps before call kCall.
template <int32_t kMode, int kCall>
void mode_then_steps(DriverFrame& frame) {
  screen_mode_set(kMode);
  steps_before(kCall, frame);
}

// Mode kMode with every palette entry set to `colour`.
template <int32_t kMode, int64_t kColour>
void mode_with_whole_palette(DriverFrame&) {
  screen_mode_set(kMode);
  for (int32_t attribute = 0; attribute < 16; ++attribute) palette_set(attribute, kColour);
}

void nothing(DriverFrame&) {}

struct Entry {
  workloads::Listed routine;
  void (*prepare)(DriverFrame& frame);
};

using enum workloads::Listed;

// The framed routines find the progress screen and the driver's steps
// before their own call; the series routines find their mode as the
// routine before them leaves it (a mode selected on a fresh page with its
// defaults), with what that routine leaves in the palette or colours where
// the next one depends on it. The routines outside the sequence expect
// nothing and select their mode first; the framed one draws on the
// progress screen's frame view.
constexpr Entry kEntries[] = {
    {workload_memory_poke_peek, steps<1>},
    {workload_float_functions, framed_screen},
    {workload_random_pixels_framed, framed_then_steps<3>},
    {workload_circle_fill_framed, framed_then_steps<4>},
    {workload_ellipse_fill_framed, framed_then_steps<5>},
    {workload_random_lines_framed, framed_then_steps<6>},
    {workload_random_boxes_framed, framed_then_steps<7>},
    {workload_triangle_outlines_framed, framed_then_steps<8>},
    {workload_hexagons_framed, framed_then_steps<9>},
    {workload_view_fill_framed, framed_then_steps<10>},
    // The frame is drawn relative to the view in force: the frame view here.
    {workload_view_pixels_framed_mode2, framed_then_steps<11>},
    {workload_palette_fill_framed, mode_then_steps<2, 12>},
    {workload_function_chain, steps<13>},
    {workload_memory_port_reads, steps<13>},
    {workload_text_colors, steps<13>},
    {workload_pixel_readback_mode1, steps<13>},
    {workload_random_boxes_mode1, mode<1>},
    {workload_circle_fill_mode1, mode<1>},
    {workload_flood_fill_mode1, mode<1>},
    {workload_log_lines_mode1, mode<1>},
    {workload_triangle_outlines_mode1, mode<1>},
    {workload_palette_text_mode1, mode<1>},
    {workload_palette_box_mode1, steps<23>},
    {workload_pixel_readback_mode7, mode<1>},
    {workload_random_boxes_mode7, mode<7>},
    {workload_circle_fill_mode7, mode<7>},
    {workload_flood_fill_mode7, mode<7>},
    {workload_log_lines_mode7, mode<7>},
    {workload_triangle_outlines_mode7, mode<7>},
    {workload_filled_triangles_mode7, mode<7>},
    {workload_palette_text_mode7, mode<7>},
    // The text routine before it leaves all sixteen entries white.
    {workload_palette_box_mode7, mode_with_whole_palette<7, 15>},
    {workload_pixel_readback_mode12, mode<7>},
    {workload_random_boxes_mode12, mode<12>},
    {workload_circle_fill_mode12, mode<12>},
    {workload_flood_fill_mode12, mode<12>},
    {workload_log_lines_mode12, mode<12>},
    {workload_triangle_outlines_mode12, mode<12>},
    {workload_filled_triangles_mode12, mode<12>},
    {workload_palette_text_mode12, mode<12>},
    // The text routine before it leaves all sixteen entries the colour value
    // 15 (a dark red).
    {workload_palette_box_mode12, mode_with_whole_palette<12, 15>},
    {workload_decagons_mode9, mode<12>},
    {workload_view_pixels_mode12, mode_then_steps<9, 43>},
    {workload_view_pixel_spread_mode12, mode_then_steps<12, 44>},
    // The spread routine before it leaves the foreground 2.
    {workload_view_circles_mode12,
     [](DriverFrame& f) {
       screen_mode_set(12);
       color_set(2, 0, kColorForeground);
       steps_before(45, f);
     }},
    {workload_view_pixels_mode9, mode_then_steps<12, 46>},
    {workload_tile_fill_framed, framed_screen},
    {workload_tile_fill_mode1, nothing},
    {workload_tile_fill_mode7, nothing},
    {workload_tile_fill_mode12, nothing},
    {workload_multi_tile_fill_mode1, nothing},
    {workload_multi_tile_fill_mode7, nothing},
    {workload_multi_tile_fill_mode12, nothing},
    {workload_multi_tile_fill_quarter_mode12, nothing},
    {workload_fill_mix_mode12, nothing},
};

// The entries that name `routine`.
constexpr std::size_t entries_of(workloads::Listed routine) {
  std::size_t entries = 0;
  for (const Entry& entry : kEntries) entries += entry.routine == routine ? 1 : 0;
  return entries;
}

// Each routine of the list has exactly one entry (an entry naming no routine
// does not compile); the compiler's refusal names the routine and shows its
// number of entries.
#define ONE_ENTRY_STATE(name)                             \
  static_assert(entries_of(workloads::Listed::name) == 1, \
                #name " needs exactly one entry state");
WORKLOAD_ROUTINES(ONE_ENTRY_STATE)
#undef ONE_ENTRY_STATE

}  // namespace

bool prepare(std::string_view routine, DriverFrame& frame) {
  for (std::size_t place = 0; place < std::size(workloads::kRoutines); ++place) {
    if (workloads::kRoutines[place].name != routine) continue;
    for (const Entry& entry : kEntries) {
      if (entry.routine == static_cast<workloads::Listed>(place)) entry.prepare(frame);
    }
    return true;
  }
  return false;
}

}  // namespace entry_states
