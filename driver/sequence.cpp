// The workload sequence: the 46 calls in their fixed order, each with the
// source line of the call, the routine it calls and the driver's statements
// before it. The main routine and the trace tool both run calls from this
// one table.
#include "platform/runtime.h"
#include "driver/driver.h"
#include "driver/screens.h"

namespace driver {
namespace {

// Calls with nothing to do before them point here, because make_calls calls steps_before for every
// call without testing it.
void no_steps(DriverFrame&) {}

// Line 88, start_time, then the progress screen with a fresh mode-1 page.
void before_memory_poke_peek(DriverFrame& frame) {
  *frame.vars.start_time = static_cast<double>(timer_seconds());
  // The start time is stored before the progress screen is built, so setting up that screen counts
  // toward the seconds that result_line later reports.
  statement_end(88);
  progress_screen(frame, 89);
  statement_end(94);
}

// The title lines fall on 98 to 102, and the box and the view inside it follow on 103 and 104. The
// framed routines that come next draw inside that view.
void before_float_functions(DriverFrame& frame) {
  progress_screen(frame, 97);
  progress_frame(103);
  frame_view(104);
}

// The view is filled twice on two lines, first with colour 0 and then with colour 1, so it ends up
// filled with colour 1.
void before_random_pixels(DriverFrame&) {
  view_clear(0, 106);
  view_clear(1, 107);
}

// Blanks the cells just behind the first cell of the progress field.
void before_circle_fill(DriverFrame& frame) {
  view_clear(1, 109);
  cursor_locate(5, 11);
  statement_end(110);
  workloads::Print(frame.temp_mark).text("     ").line();
  statement_end(110);
  view_clear(0, 111);
}

void before_ellipse_fill(DriverFrame&) { view_clear(0, 113); }
void before_random_lines(DriverFrame&) { view_clear(0, 115); }
void before_random_boxes(DriverFrame&) { view_clear(0, 117); }
void before_triangle_outlines(DriverFrame&) { view_clear(0, 119); }
void before_hexagons(DriverFrame&) { view_clear(0, 121); }

void before_view_fill(DriverFrame&) {
  frame_view(123);
  view_clear(0, 124);
}

// The frame is drawn in the coordinates of the view the previous call left.
void before_view_pixels_mode2(DriverFrame&) {
  progress_frame(126);
  frame_view(127);
}

// A fresh mode-1 page whose frame is then mostly cleared away by the second
// progress screen inside a view, and the lower part of the view filled.
void before_palette_fill(DriverFrame& frame) {
  progress_screen(frame, 129);
  progress_frame(135);
  view_set(0, 40, 312, 198);
  statement_end(136);
  progress_screen(frame, 138);
  view_set(1, 40, 314, 199);
  statement_end(144);
  draw_line(0, 40, 315, 199, 1, kLineFilledBox);
  statement_end(145);
}

void before_function_chain(DriverFrame&) { screen_reset({12, 0}, 147); }
// Mode 1 ends up in force for call 23 and for the mode-1 routines that follow it.
void before_palette_box_mode1(DriverFrame&) { screen_reset({12, 0, 1}, 160); }

// This step and the three after it share one pattern: the lower view, then a fill with colour 0,
// then a fill with colour 1, on three lines in a row just before the call.
void before_view_pixels_mode12(DriverFrame&) {
  lower_view(187);
  view_clear(0, 188);
  view_clear(1, 189);
}

void before_view_pixel_spread(DriverFrame&) {
  lower_view(191);
  view_clear(0, 192);
  view_clear(1, 193);
}

void before_view_circles(DriverFrame&) {
  lower_view(195);
  view_clear(0, 196);
  view_clear(1, 197);
}

void before_view_pixels_mode9(DriverFrame&) {
  lower_view(199);
  view_clear(0, 200);
  view_clear(1, 201);
}

// The numbers run from 1 to 46 in table order. Each call's line comes after the lines its
// steps_before uses, so the main routine and the trace tool read the same lines in the same order.
constexpr SequenceCall kSequence[kSequenceLength] = {
    {1, 96, workloads::workload_memory_poke_peek, before_memory_poke_peek},
    {2, 105, workloads::workload_float_functions, before_float_functions},
    {3, 108, workloads::workload_random_pixels_framed, before_random_pixels},
    {4, 112, workloads::workload_circle_fill_framed, before_circle_fill},
    {5, 114, workloads::workload_ellipse_fill_framed, before_ellipse_fill},
    {6, 116, workloads::workload_random_lines_framed, before_random_lines},
    {7, 118, workloads::workload_random_boxes_framed, before_random_boxes},
    {8, 120, workloads::workload_triangle_outlines_framed, before_triangle_outlines},
    {9, 122, workloads::workload_hexagons_framed, before_hexagons},
    {10, 125, workloads::workload_view_fill_framed, before_view_fill},
    {11, 128, workloads::workload_view_pixels_framed_mode2, before_view_pixels_mode2},
    {12, 146, workloads::workload_palette_fill_framed, before_palette_fill},
    {13, 148, workloads::workload_function_chain, before_function_chain},
    {14, 149, workloads::workload_memory_port_reads, no_steps},
    {15, 150, workloads::workload_text_colors, no_steps},
    {16, 151, workloads::workload_pixel_readback_mode1, no_steps},
    {17, 152, workloads::workload_random_boxes_mode1, no_steps},
    {18, 153, workloads::workload_circle_fill_mode1, no_steps},
    {19, 154, workloads::workload_flood_fill_mode1, no_steps},
    {20, 157, workloads::workload_log_lines_mode1, no_steps},
    {21, 158, workloads::workload_triangle_outlines_mode1, no_steps},
    {22, 159, workloads::workload_palette_text_mode1, no_steps},
    {23, 161, workloads::workload_palette_box_mode1, before_palette_box_mode1},
    {24, 162, workloads::workload_pixel_readback_mode7, no_steps},
    {25, 163, workloads::workload_random_boxes_mode7, no_steps},
    {26, 164, workloads::workload_circle_fill_mode7, no_steps},
    {27, 165, workloads::workload_flood_fill_mode7, no_steps},
    {28, 168, workloads::workload_log_lines_mode7, no_steps},
    {29, 169, workloads::workload_triangle_outlines_mode7, no_steps},
    {30, 170, workloads::workload_filled_triangles_mode7, no_steps},
    {31, 171, workloads::workload_palette_text_mode7, no_steps},
    {32, 172, workloads::workload_palette_box_mode7, no_steps},
    {33, 173, workloads::workload_pixel_readback_mode12, no_steps},
    {34, 174, workloads::workload_random_boxes_mode12, no_steps},
    {35, 175, workloads::workload_circle_fill_mode12, no_steps},
    {36, 176, workloads::workload_flood_fill_mode12, no_steps},
    {37, 180, workloads::workload_log_lines_mode12, no_steps},
    {38, 181, workloads::workload_triangle_outlines_mode12, no_steps},
    {39, 182, workloads::workload_filled_triangles_mode12, no_steps},
    {40, 183, workloads::workload_palette_text_mode12, no_steps},
    {41, 184, workloads::workload_palette_box_mode12, no_steps},
    {42, 185, workloads::workload_decagons_mode9, no_steps},
    {43, 190, workloads::workload_view_pixels_mode12, before_view_pixels_mode12},
    {44, 194, workloads::workload_view_pixel_spread_mode12, before_view_pixel_spread},
    {45, 198, workloads::workload_view_circles_mode12, before_view_circles},
    {46, 202, workloads::workload_view_pixels_mode9, before_view_pixels_mode9},
};

}  // namespace

// The span has a fixed extent of 46 and refers to kSequence, which has static storage, so it stays
// valid for the whole run.
SequenceCalls workload_sequence() { return SequenceCalls(kSequence); }

}  // namespace driver
