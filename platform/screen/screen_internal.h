// State of the emulated screen shared by the screen layer's files: the page
// in force, its geometry, colours, view, cursors and palette, plus the small
// value types the painters use. Only platform/screen includes this file.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/internal.h"

#if defined(PLATFORM_X86) && defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace platform::screen {

// Largest graphics page: 640 x 480 one-byte pixels. Every graphics mode uses
// the front of this one buffer, so a frame built while the mode changes can
// never read outside it.
constexpr int kMaxWidth = 640;
constexpr int kMaxHeight = 480;
constexpr int kTextPageBytes = 0x10000;

// Fixed facts of one screen mode.
struct ModeInfo {
  int32_t mode;
  int32_t width, height;        // pixels (text mode: 8 x 16 cells)
  int32_t columns, rows;        // text cells
  int32_t cell_height;          // pixel rows of one text cell
  uint8_t mask;                 // colour mask of drawing
  int32_t default_foreground;
  int32_t bits_per_pixel;       // of the tile layout (text mode: 0)
};

// The mode's facts, or nullptr for a mode that does not exist here.
const ModeInfo* mode_info(int32_t mode);

// A page pixel's column and row.
struct Point {
  int32_t x, y;
};

// An inclusive rectangle of page pixels; empty when a first edge lies past
// the last.
struct Rect {
  int32_t x1, y1, x2, y2;

  // The rectangle with corners a and b, in either order.
  static Rect spanned(Point a, Point b) {
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  bool empty() const { return x1 > x2 || y1 > y2; }
  bool contains(int32_t x, int32_t y) const {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
  }
  bool contains(Point p) const { return contains(p.x, p.y); }
  bool contains(const Rect& r) const { return r.x1 >= x1 && r.x2 <= x2 && r.y1 >= y1 && r.y2 <= y2; }
  // The pixels in both rectangles.
  Rect intersect(const Rect& r) const {
    return Rect{std::max(x1, r.x1), std::max(y1, r.y1), std::min(x2, r.x2), std::min(y2, r.y2)};
  }
};

struct Screen {
  const ModeInfo* info = nullptr;
  int32_t mode = 0;
  int32_t width = 640, height = 400;
  int32_t columns = 80, rows = 25;
  int32_t cell_height = 16;
  uint8_t mask = 15;
  bool text = true;

  int32_t foreground = 7, background = 0;

  bool view_set = false;
  Rect clip{0, 0, 639, 399};    // the view, or the whole page
  int32_t origin_x = 0, origin_y = 0;

  int32_t text_top = 1, text_bottom = 24;
  int32_t row = 1, column = 1;
  bool held = false;

  float cursor_x = 0.0f, cursor_y = 0.0f;

  uint32_t palette_read_index = 0;  // port 969: entry x 3 + component
};

extern Screen g_screen;

// One byte per pixel, row by row with a stride of the page width.
extern uint8_t g_pixels[kMaxWidth * kMaxHeight];

// The palette in force as 0xRRGGBB, read by the display thread.
extern std::atomic<uint32_t> g_palette[16];
// The visible mode and text width, read by the display thread.
extern std::atomic<int32_t> g_visible_mode;
extern std::atomic<int32_t> g_visible_columns;

// The 16 standard colours and the 64-colour set, as 0xRRGGBB.
extern const uint32_t kStandardColours[16];
uint32_t ega_colour(int32_t index);
// The default 256-colour table's entry as 0xRRGGBB.
uint32_t vga_default_colour(int32_t index);

// The text page: character and attribute bytes at B800h of LowMemory.
inline uint8_t* text_page() { return g_low_memory + kTextPageAddress; }
inline uint8_t* pixel_row(int32_t y) { return g_pixels + y * g_screen.width; }

// The attribute byte that text printed now takes in text mode.
uint8_t text_attribute();

// A drawing coordinate: a single rounded to nearest, ties to even, kept
// within a range where page arithmetic cannot overflow.
inline int32_t pixel_coordinate(float v) {
  if (!(std::fabs(v) < 1.0e9f)) return v > 0.0f ? 1000000000 : -1000000000;
#if defined(PLATFORM_X86) && defined(__SSE__)
  return _mm_cvtss_si32(_mm_set_ss(v));  // the current rounding: nearest, ties to even
#else
  return static_cast<int32_t>(std::nearbyint(v));
#endif
}

// A double rounded to the nearest whole number, halves away from zero, for
// magnitudes below 2^31 (the circle's centre and outline points).
inline int32_t round_half_away(double v) {
  const int64_t whole = static_cast<int64_t>(v);
  const double fraction = v - static_cast<double>(whole);  // exact
  return static_cast<int32_t>(whole + (fraction >= 0.5) - (fraction <= -0.5));
}

// The page point of a drawing position: rounded, then moved by the view's
// corner.
inline Point to_page(float x, float y) {
  return Point{pixel_coordinate(x) + g_screen.origin_x, pixel_coordinate(y) + g_screen.origin_y};
}

// True when a graphics operation may go on: no error pending and a graphics
// page in force. A text page raises an illegal function call.
inline bool graphics_page_ready() {
  if (error_pending()) return false;
  if (g_screen.text) {
    raise_error(kErrorIllegalFunctionCall);
    return false;
  }
  return true;
}

// The colour index a drawing colour puts on the page in force.
inline uint8_t page_colour(uint32_t colour) { return static_cast<uint8_t>(colour & g_screen.mask); }

// Moves the graphics cursor to a drawing position.
inline void move_graphics_cursor(float x, float y) {
  g_screen.cursor_x = x;
  g_screen.cursor_y = y;
}

// Sets the palette entry and publishes it to the display thread.
void set_palette_entry(int32_t attribute, uint32_t rgb);

// Fills the page rectangle (already inside the page) with a colour, a row
// at a time; a rectangle one pixel wide by single stores down its column.
inline void fill_rect(const Rect& r, uint8_t colour) {
  const size_t width = static_cast<size_t>(r.x2 - r.x1 + 1);
  const ptrdiff_t stride = g_screen.width;
  uint8_t* row = pixel_row(r.y1) + r.x1;
  int32_t rows = r.y2 - r.y1 + 1;
  if (width == 1) {
    for (; rows > 0; --rows, row += stride) *row = colour;
  } else {
    for (; rows > 0; --rows, row += stride) std::memset(row, colour, width);
  }
}

// Blanks text rows first_row..last_row of the text page: spaces in the
// attribute.
void fill_text_cells(int32_t first_row, int32_t last_row, uint8_t attribute);

}  // namespace platform::screen
