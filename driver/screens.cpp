// The driver's screen steps between the workload calls and at the end of the
// run: the progress screen, frame and views, resets and the result screen.
#include "driver/screens.h"

#include <string_view>

#include "platform/runtime.h"
#include "workloads/common.h"

namespace driver {
namespace {

using workloads::Print;

constexpr std::string_view kTitle = "QUORVANTIX Bench test 11.0 [Windows]";
constexpr std::string_view kAuthor = "Written by Zel-moruk";
constexpr std::string_view kProgressLabel = "Progress:";
constexpr std::string_view kResultLabel = "Result: ";

// A print statement of one literal printed as a line.
void print_literal_line(DriverFrame& frame, std::string_view text, int32_t line) {
  Print(frame.temp_mark).text(text).line();
  statement_end(line);
}

// A print statement without items: a line break only.
void print_empty_line(DriverFrame& frame, int32_t line) {
  Print(frame.temp_mark).line();
  statement_end(line);
}

}  // namespace

void key_wait(DriverFrame& frame, int32_t first_line) {
  // The loop start carries its reading alone; the closing test makes none:
  // while the key is the empty text (or an error is pending) it goes back
  // to the loop start.
  do {
    workloads::retry_point(first_line);
    string_assign(frame.vars.last_key, key_poll());
    release_temp_strings(frame.temp_mark);
    statement_end(first_line + 1);
  } while (workloads::holds(string_equal(frame.vars.last_key, &runtime_empty_text) != 0));
}

void progress_screen(DriverFrame& frame, int32_t line) {
  screen_mode_set(1);
  statement_end(line);
  screen_clear();
  statement_end(line);
  color_set(0, 2, kColorForeground | kColorBackground);
  statement_end(line);
  title_block(frame, line + 1);
}

void title_block(DriverFrame& frame, int32_t first_line) {
  print_literal_line(frame, kTitle, first_line);
  print_literal_line(frame, kAuthor, first_line + 1);
  print_empty_line(frame, first_line + 2);
  print_empty_line(frame, first_line + 3);
  print_literal_line(frame, kProgressLabel, first_line + 4);
}

void progress_frame(int32_t line) {
  draw_line(0, 40, 315, 199, 1, kLineBox);
  statement_end(line);
}

void frame_view(int32_t line) {
  view_set(1, 41, 314, 198);
  statement_end(line);
}

void lower_view(int32_t line) {
  view_set(1, 101, 314, 198);
  statement_end(line);
}

void view_clear(uint32_t colour, int32_t line) {
  draw_line(0, 0, 500, 500, colour, kLineFilledBox);
  statement_end(line);
}

void screen_reset(std::initializer_list<int32_t> modes, int32_t line) {
  for (const int32_t mode : modes) {
    screen_mode_set(mode);
    statement_end(line);
    screen_clear();
    statement_end(line);
  }
}

void result_colours(int32_t line) {
  color_set(0, 1, kColorForeground | kColorBackground);
  statement_end(line);
}

void result_boxes(int32_t fill_line, int32_t outline_line) {
  draw_line(0, 0, 320, 200, 0, kLineFilledBox);
  statement_end(fill_line);
  draw_line(2, 2, 318, 198, 1, kLineBox);
  statement_end(outline_line);
}

double elapsed_seconds(double start_seconds, double end_seconds) {
  constexpr long double kSecondsPerDay = 86400.0L;
  long double elapsed =
      static_cast<long double>(end_seconds) - static_cast<long double>(start_seconds);
  if (elapsed < 0.0L) elapsed += kSecondsPerDay;
  return static_cast<double>(elapsed);
}

void result_line(DriverFrame& frame, int32_t line) {
  cursor_locate(15, 10);
  statement_end(line);
  const double seconds = elapsed_seconds(*frame.vars.start_time, *frame.vars.end_time);
  Print(frame.temp_mark).text(kResultLabel).number(seconds).line();
  statement_end(line);
}

}  // namespace driver
