// What tools and tests may read and set in the runtime beyond the program's
// own operations: the clock, the random seed, low memory and the screen.
// Neither the program nor the hosts use these.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Fixes the time of day that timer_seconds and tick_count_now read, in
// milliseconds since local midnight; a negative value lets the clock run.
void clock_fix_for_test(int64_t milliseconds_since_midnight);
// timer_seconds's value at a time of day in milliseconds since local midnight.
float timer_seconds_at(int64_t milliseconds_since_midnight);
// The random seed of a fresh runtime, where the program's random sequence
// starts.
inline constexpr uint32_t kSeedAtStart = 327680;
uint32_t random_seed_get();
void random_seed_set(uint32_t seed);
uint8_t* low_memory();            // the whole LowMemory
constexpr uint32_t kLowMemorySize = 0x100000 + 0x10000;

// The visible page's bytes: graphics one byte per pixel row by row, text the
// character and attribute bytes of the page.
std::vector<uint8_t> visible_page_bytes();

// Screen facts for tests and tools.
struct ScreenInfo {
  int32_t mode;
  int32_t width, height;        // pixels (text mode: cells x glyph size)
  int32_t text_columns, text_rows;
  int32_t cursor_row, cursor_column;
  bool cursor_held;
  int32_t foreground, background;
  bool view_set;
  int32_t view_x1, view_y1, view_x2, view_y2;
};
ScreenInfo screen_info();
// The pixel at page coordinates (no view, no mask), graphics modes only.
int32_t page_pixel(int32_t x, int32_t y);
// The palette entry's colour as 0xRRGGBB.
uint32_t palette_rgb(int32_t attribute);

// A watcher of the statement readings that reach statement_check (a test
// keeps event_pending raised so that every reading does). It runs first in
// the check, on the program thread; when it gives false the check ends there
// and event_pending stays as it is. nullptr removes it.
using StatementWatcher = bool (*)(int32_t line);
void set_statement_watcher(StatementWatcher watcher);

}  // namespace platform
