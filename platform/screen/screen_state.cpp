// The page in force: modes and their fresh pages, clearing, colours, the
// palette, the graphics view, the start-up screen and the screen facts that
// tools and tests read.
#include <cstring>

#include "screen/screen_internal.h"

namespace platform::screen {

// The one page in force. runtime_reset replaces it with a default Screen, then make_page fills in
// every field that depends on the mode.
Screen g_screen;
// Sized for the largest mode. A graphics page uses only its first width × height bytes, one byte
// per pixel, and make_page clears just that span.
alignas(64) uint8_t g_pixels[kMaxWidth * kMaxHeight];
// The RGB of each of the 16 attributes, stored and loaded with relaxed ordering. palette_rgb and
// the palette port read these entries.
std::atomic<uint32_t> g_palette[16];
// make_page stores the columns first and then this mode with release ordering, so a reader that
// acquires the mode also sees the matching column count.
std::atomic<int32_t> g_visible_mode{0};
std::atomic<int32_t> g_visible_columns{80};

namespace {

//                      mode  w    h    cols rows cell mask fg bpp
constexpr ModeInfo kModes[] = {
    {0, 640, 400, 80, 25, 16, 15, 7, 0},
    {1, 320, 200, 40, 25, 8, 3, 3, 2},
    {2, 640, 200, 80, 25, 8, 1, 1, 1},
    {7, 320, 200, 40, 25, 8, 15, 15, 4},
    {9, 640, 350, 80, 25, 14, 15, 15, 4},
    {12, 640, 480, 80, 30, 16, 15, 15, 4},
};

// Mode 9 shows the 16 attributes through these entries of the 64-colour set.
constexpr int32_t kMode9Entries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Every attribute starts at its standard colour. Mode 9 takes its colours from the 64-colour set
// instead, and modes 1 and 2 then overwrite their low entries; the entries above those keep the
// standard colours.
void load_default_palette(int32_t mode) {
  for (int32_t i = 0; i < 16; ++i) {
    uint32_t rgb = kStandardColours[i];
    // For example, attribute 6 shows entry 20 and attribute 8 shows entry 56.
    if (mode == 9) rgb = ega_colour(kMode9Entries[i]);
    set_palette_entry(i, rgb);
  }
  if (mode == 1) {
    set_palette_entry(0, kStandardColours[0]);
    set_palette_entry(1, kStandardColours[3]);
    set_palette_entry(2, kStandardColours[5]);
    set_palette_entry(3, kStandardColours[7]);
  } else if (mode == 2) {
    set_palette_entry(0, kStandardColours[0]);
    set_palette_entry(1, kStandardColours[15]);
  }
}

// Gives half the view's width and height, rounded down by integer division before conversion. A
// 0..319 by 0..199 view gives (160, 100), and an 11-pixel-wide view gives 5.
void centre_graphics_cursor() {
  const Rect& clip = g_screen.clip;
  move_graphics_cursor(static_cast<float>((clip.x2 - clip.x1 + 1) / 2),
                       static_cast<float>((clip.y2 - clip.y1 + 1) / 2));
}

// Makes the fresh page of `info`; `columns` is the text width of mode 0.
void make_page(const ModeInfo* info, int32_t columns) {
  Screen& s = g_screen;
  s.info = info;
  s.mode = info->mode;
  s.text = info->mode == 0;
  // Only mode 0 takes the column count from the caller; every other mode uses its table value.
  s.columns = s.text ? columns : info->columns;
  s.rows = info->rows;
  // Mode 0's pixel width follows its columns at 8 pixels each: 40 columns give 320, not the
  // table's 640.
  s.width = s.text ? s.columns * 8 : info->width;
  s.height = info->height;
  s.cell_height = info->cell_height;
  s.mask = info->mask;
  s.foreground = info->default_foreground;
  s.background = 0;
  s.view_set = false;
  s.clip = Rect{0, 0, s.width - 1, s.height - 1};
  s.origin_x = s.origin_y = 0;
  // The text area runs from row 1 to one above the last row, so 25 rows give 1..24 and the bottom
  // row stays outside the scrolling area.
  s.text_top = 1;
  s.text_bottom = s.rows - 1;
  s.row = s.column = 1;
  s.held = false;
  if (s.text) {
    uint8_t* page = text_page();
    // Fills the whole text page, not just columns × rows cells, with spaces on attribute 7.
    for (int32_t i = 0; i < kTextPageBytes; i += 2) {
      page[i] = ' ';
      page[i + 1] = 7;
    }
  } else {
    std::memset(g_pixels, 0, static_cast<size_t>(s.width) * s.height);
  }
  // Runs after the clip is set at the start of this function, because centre_graphics_cursor reads
  // the clip.
  load_default_palette(info->mode);
  centre_graphics_cursor();
  // Stored in this order so that the release store of the mode publishes the column count too.
  g_visible_columns.store(s.columns, std::memory_order_relaxed);
  g_visible_mode.store(s.mode, std::memory_order_release);
}

// Port 969: the palette-read entry's components, red, green, blue in turn.
int32_t read_palette_port() {
  Screen& s = g_screen;
  // The index counts single components. Index 7 is entry 2, component 1 (green).
  const int32_t entry = static_cast<int32_t>(s.palette_read_index / 3);
  const int32_t component = static_cast<int32_t>(s.palette_read_index % 3);
  // Wraps after 768 reads, the three components of 256 entries.
  s.palette_read_index = (s.palette_read_index + 1) % (256 * 3);
  // Only entries 0..15 come from the live palette; entries 16..255 come from vga_default_colour.
  const uint32_t rgb = entry < 16 ? g_palette[entry].load(std::memory_order_relaxed)
                                  : vga_default_colour(entry);
  // Red is shifted down by 16, green by 8 and blue by 0. The final shift by 2 scales 0..255 to
  // 0..63, so a red of 0xAA reads as 42.
  return static_cast<int32_t>((rgb >> (16 - 8 * component)) & 0xFF) >> 2;
}

}  // namespace

// Linear search of kModes. Any mode missing from the table gives nullptr, which screen_mode_set
// turns into an illegal function call.
const ModeInfo* mode_info(int32_t mode) {
  for (const ModeInfo& m : kModes) {
    if (m.mode == mode) return &m;
  }
  return nullptr;
}

// Checks no range itself. The callers in this file pass attributes 0..15 only.
void set_palette_entry(int32_t attribute, uint32_t rgb) {
  g_palette[attribute].store(rgb, std::memory_order_relaxed);
}

uint8_t text_attribute() {
  const int32_t fg = g_screen.foreground;
  // Bits 0-3 hold the foreground's low nibble, bits 4-6 the background, and bit 7 the foreground's
  // bit 4. With foreground 20 and background 1 this gives 4 + 16 + 128 = 148.
  return static_cast<uint8_t>((fg & 15) | ((g_screen.background & 7) << 4) | ((fg & 16) << 3));
}

// Rows are 1-based and inclusive, and they lie back to back. With 80 columns, rows 2..3 start at
// byte 160 and fill 160 cells. When last_row < first_row, n is negative and nothing is written.
void fill_text_cells(int32_t first_row, int32_t last_row, uint8_t attribute) {
  const int32_t stride = g_screen.columns * 2;
  uint8_t* cell = text_page() + (first_row - 1) * stride;
  for (int32_t i = 0, n = (last_row - first_row + 1) * g_screen.columns; i < n; ++i) {
    cell[2 * i] = ' ';
    cell[2 * i + 1] = attribute;
  }
}

}  // namespace platform::screen

namespace platform {

using namespace screen;

void runtime_reset() {
  core_reset();
  // Installs the reader for port 969 after core_reset, then rebuilds the screen state.
  set_palette_port_reader(&read_palette_port);
  // Value-initialising the Screen resets fields that make_page never sets, such as
  // palette_read_index.
  g_screen = Screen{};
  make_page(mode_info(0), 80);
}

// Reports the raw cursor position with the held flag alongside it. Unlike cursor_row, it does not
// fold the hold into the row.
ScreenInfo screen_info() {
  const Screen& s = g_screen;
  ScreenInfo info{};
  info.mode = s.mode;
  info.width = s.width;
  info.height = s.height;
  info.text_columns = s.columns;
  info.text_rows = s.rows;
  info.cursor_row = s.row;
  info.cursor_column = s.column;
  info.cursor_held = s.held;
  info.foreground = s.foreground;
  info.background = s.background;
  info.view_set = s.view_set;
  info.view_x1 = s.clip.x1;
  info.view_y1 = s.clip.y1;
  info.view_x2 = s.clip.x2;
  info.view_y2 = s.clip.y2;
  return info;
}

int32_t page_pixel(int32_t x, int32_t y) {
  const Screen& s = g_screen;
  // Gives -1 on text pages and outside the page. The view does not limit it.
  if (s.text || x < 0 || y < 0 || x >= s.width || y >= s.height) return -1;
  return pixel_row(y)[x];
}

uint32_t palette_rgb(int32_t attribute) {
  if (attribute < 0 || attribute > 15) return 0;
  return g_palette[attribute].load(std::memory_order_relaxed);
}

// A text page yields columns × rows × 2 bytes (4000 for 80 × 25), and a graphics page yields width
// × height.
std::vector<uint8_t> visible_page_bytes() {
  const Screen& s = g_screen;
  if (s.text) {
    const uint8_t* page = text_page();
    return std::vector<uint8_t>(page, page + s.columns * s.rows * 2);
  }
  return std::vector<uint8_t>(g_pixels, g_pixels + static_cast<size_t>(s.width) * s.height);
}

}  // namespace platform

using namespace platform;
using namespace platform::screen;

void screen_mode_set(int32_t mode) {
  PLATFORM_COUNT(screen_mode_set);
  // A pending error turns every command below into a no-op.
  if (error_pending()) return;
  const ModeInfo* info = mode_info(mode);
  if (info == nullptr) {
    raise_error(kErrorIllegalFunctionCall);
    return;
  }
  // Setting the mode already in force keeps the page as it is, without clearing it.
  if (mode == g_screen.mode) return;
  // Mode 0's width carries over from the current page. Coming from mode 1 or 7 (40 columns) gives
  // a 40-column mode 0; every other mode gives 80.
  const int32_t columns = g_screen.columns == 40 ? 40 : 80;
  host().hold_display();
  make_page(info, columns);
  host().release_display();
}

void screen_clear() {
  PLATFORM_COUNT(screen_clear);
  if (error_pending()) return;
  Screen& s = g_screen;
  if (s.text) {
    // The text area is blanked from its top down to the last row, which includes the row below
    // text_bottom.
    fill_text_cells(s.text_top, s.rows, text_attribute());
  } else {
    // On graphics pages only the view is filled, with the background colour.
    fill_rect(s.clip, static_cast<uint8_t>(s.background));
  }
  s.row = s.text_top;
  s.column = 1;
  centre_graphics_cursor();
}

void color_set(int32_t foreground, int32_t background, uint32_t given) {
  PLATFORM_COUNT(color_set);
  if (error_pending()) return;
  Screen& s = g_screen;
  // The `given` bits decide which arguments count; an argument whose bit is clear is neither
  // checked nor applied.
  const bool has_fg = (given & kColorForeground) != 0;
  const bool has_bg = (given & kColorBackground) != 0;
  switch (s.mode) {
    case 0:
      if ((has_fg && (foreground < 0 || foreground > 31)) ||
          (has_bg && (background < 0 || background > 15))) {
        raise_error(kErrorIllegalFunctionCall);
        return;
      }
      if (has_fg) s.foreground = foreground;
      // The background may be 0..15, but only its low three bits are kept.
      if (has_bg) s.background = background & 7;
      return;
    case 1:
      if ((has_fg && (foreground < 0 || foreground > 15)) ||
          (has_bg && (background < 0 || background > 255))) {
        raise_error(kErrorIllegalFunctionCall);
        return;
      }
      if (has_fg) set_palette_entry(0, kStandardColours[foreground]);
      if (has_bg) {
        // An even background selects standard colours 2, 4, 6 for entries 1..3, and an odd one
        // selects 3, 5, 7.
        const bool odd = (background & 1) != 0;
        set_palette_entry(1, kStandardColours[odd ? 3 : 2]);
        set_palette_entry(2, kStandardColours[odd ? 5 : 4]);
        set_palette_entry(3, kStandardColours[odd ? 7 : 6]);
      }
      return;
    case 7:
    case 9:
    case 12:
      // These modes reject any background; only a foreground of 0..15 is accepted.
      if (has_bg || (has_fg && (foreground < 0 || foreground > 15))) {
        raise_error(kErrorIllegalFunctionCall);
        return;
      }
      if (has_fg) s.foreground = foreground;
      return;
    default:  // mode 2 has no colour settings
      raise_error(kErrorIllegalFunctionCall);
      return;
  }
}

void palette_set(int32_t attribute, int64_t colour) {
  PLATFORM_COUNT(palette_set);
  if (error_pending()) return;
  const int32_t mode = g_screen.mode;
  if (attribute < 0 || attribute > 15) {
    raise_error(kErrorIllegalFunctionCall);
    return;
  }
  if (mode == 12) {
    // Each byte must fit in 6 bits, so 0x40 in any byte fails. For example, 0x00003F sets red
    // only.
    if (colour < 0 || (colour & ~int64_t{0x3F3F3F}) != 0) {
      raise_error(kErrorIllegalFunctionCall);
      return;
    }
    uint32_t rgb = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const double v = static_cast<double>((colour >> shift) & 0x3F);
      const uint32_t level =
          static_cast<uint32_t>(std::nearbyint(v * 4.0634918212890625 - 0.49999991059303284));
      rgb |= level << (16 - shift);  // red lowest in the value, highest in RGB
    }
    set_palette_entry(attribute, rgb);
    return;
  }
  if (mode == 0 || mode == 9) {
    if (colour < 0 || colour > 63) {
      raise_error(kErrorIllegalFunctionCall);
      return;
    }
    set_palette_entry(attribute, ega_colour(static_cast<int32_t>(colour)));
    return;
  }
  // Modes 1, 2 and 7 take the 16 standard colours, for any attribute 0..15.
  if (colour < 0 || colour > 15) {
    raise_error(kErrorIllegalFunctionCall);
    return;
  }
  set_palette_entry(attribute, kStandardColours[colour]);
}

void view_set(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  PLATFORM_COUNT(view_set);
  if (!graphics_page_ready()) return;
  Screen& s = g_screen;
  const auto in_x = [&](int32_t x) { return x >= 0 && x < s.width; };
  const auto in_y = [&](int32_t y) { return y >= 0 && y < s.height; };
  // All four coordinates must lie on the page, or the call fails and the view is left unchanged.
  if (!in_x(x1) || !in_x(x2) || !in_y(y1) || !in_y(y2)) {
    raise_error(kErrorIllegalFunctionCall);
    return;
  }
  s.view_set = true;
  // The clip spans both corners as Rect::spanned builds it, and drawing coordinates then count
  // from its x1, y1.
  s.clip = Rect::spanned(Point{x1, y1}, Point{x2, y2});
  s.origin_x = s.clip.x1;
  s.origin_y = s.clip.y1;
}
