// The driver's screen steps between the workload calls and at the end of the
// run: the progress screen, frame and views, resets and the result screen.
#include "driver/screens.h"

#include "platform/runtime.h"

namespace driver {
namespace {

constexpr char kTitle[] = "QUORVANTIX Bench test 11.0 [Windows]";
constexpr char kAuthor[] = "Written by Zel-moruk";
constexpr char kProgressLabel[] = "Progress:";
constexpr char kResultLabel[] = "Result: ";

template <std::size_t N>
RuntimeString* literal(const char (&text)[N]) {
  return string_from_text_len(text, static_cast<int32_t>(N - 1));
}

// A print statement of one literal printed as a line.
void print_literal_line(DriverFrame& frame, RuntimeString* text, int32_t line) {
  print_as_line(text);
  release_temp_strings(frame.temp_mark);
  statement_end(line);
}

// A print statement without items: a line break only.
void print_empty_line(DriverFrame& frame, int32_t line) {
  print_string(literal(""), true);
  release_temp_strings(frame.temp_mark);
  statement_end(line);
}

}  // namespace

void print_as_line(RuntimeString* text) {
  print_fit(text);
  print_string(text, false);
  print_string(literal(""), true);
}

void key_wait(DriverFrame& frame, int32_t first_line) {
  bool waiting = true;
  do {
    statement_end(first_line);
    string_assign(frame.vars.last_key, key_poll());
    release_temp_strings(frame.temp_mark);
    statement_end(first_line + 1);
    // The loop's closing test makes no reading of its own: it goes back to
    // the loop start, whose reading follows.
    waiting = string_equal(frame.vars.last_key, literal("")) != 0 || error_pending();
    release_temp_strings(frame.temp_mark);
  } while (waiting);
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
  print_literal_line(frame, literal(kTitle), first_line);
  print_literal_line(frame, literal(kAuthor), first_line + 1);
  print_empty_line(frame, first_line + 2);
  print_empty_line(frame, first_line + 3);
  print_literal_line(frame, literal(kProgressLabel), first_line + 4);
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
  RuntimeString* label = literal(kResultLabel);
  print_fit(label);
  print_string(label, false);
  const double seconds = elapsed_seconds(*frame.vars.start_time, *frame.vars.end_time);
  RuntimeString* figure = string_from_double(seconds);
  print_as_line(string_concat(figure, literal(" ")));
  release_temp_strings(frame.temp_mark);
  statement_end(line);
}

}  // namespace driver
