// Writes the result screen as the driver draws it, with a figure of 0, to a
// PNG file: the end-to-end check compares the "Result: " label against it.
// Usage: e2e_result_reference FILE.png
#include <cstdio>

#include "display/headless.h"
#include "driver/driver.h"
#include "driver/screens.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
    return 2;
  }
  display::HeadlessHost host;
  display::start_headless(host);
  driver::DriverFrame frame = driver::open_driver_frame();
  screen_mode_set(9);
  driver::screen_reset({0, 0, 1}, 203);
  driver::result_colours(203);
  driver::result_boxes(208, 209);
  driver::result_line(frame, 210);
  if (!display::write_frame_png(argv[1])) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
