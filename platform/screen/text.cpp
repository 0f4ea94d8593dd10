// Text output: the text cursor, printing with wrap, hold and scroll, the
// control codes, print zones and reading characters back. On graphics pages
// characters are drawn from the glyph table in the foreground colour on the
// background colour; a graphics view never clips text.
#include <cstring>

#include "screen/glyphs.h"
#include "screen/screen_internal.h"

namespace platform::screen {

namespace {

constexpr int32_t kZoneWidth = 14;

// For each glyph row byte, eight bytes that are 0xFF where the bit is set.
struct GlyphMasks {
  uint64_t masks[256];
};
constexpr GlyphMasks make_glyph_masks() {
  GlyphMasks g{};
  for (int b = 0; b < 256; ++b) {
    uint64_t m = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (b & (0x80 >> bit)) m |= uint64_t{0xFF} << (8 * bit);
    }
    g.masks[b] = m;
  }
  return g;
}
constexpr GlyphMasks kGlyphMasks = make_glyph_masks();

inline uint64_t repeat_byte(uint8_t v) { return uint64_t{0x0101010101010101} * v; }

// Every glyph row already expanded to its eight-pixel mask, per cell height,
// so painting a cell reads one mask a row.
struct ExpandedGlyphs {
  uint64_t rows8[256][8];
  uint64_t rows14[256][14];
  uint64_t rows16[256][16];
  ExpandedGlyphs() {
    for (int code = 0; code < 256; ++code) {
      for (int r = 0; r < 8; ++r) rows8[code][r] = kGlyphMasks.masks[kGlyphs8[code][r]];
      for (int r = 0; r < 14; ++r) rows14[code][r] = kGlyphMasks.masks[kGlyphs14[code][r]];
      for (int r = 0; r < 16; ++r) rows16[code][r] = kGlyphMasks.masks[kGlyphs16[code][r]];
    }
  }
};
const ExpandedGlyphs kExpandedGlyphs;

template <int kRows>
inline const uint64_t* glyph_masks(uint8_t code) {
  if constexpr (kRows == 8) return kExpandedGlyphs.rows8[code];
  if constexpr (kRows == 14) return kExpandedGlyphs.rows14[code];
  return kExpandedGlyphs.rows16[code];
}

// Paints one character cell of kRows pixel rows: the glyph's set bits in the
// foreground, the rest in the background, eight pixels per store.
template <int kRows>
inline void paint_cell(uint8_t* dst, ptrdiff_t stride, uint8_t code, uint64_t foreground, uint64_t background) {
  const uint64_t* masks = glyph_masks<kRows>(code);
  uint64_t pixels[kRows];
  for (int r = 0; r < kRows; ++r) pixels[r] = background ^ ((foreground ^ background) & masks[r]);
  for (int r = 0; r < kRows; ++r) std::memcpy(dst + r * stride, &pixels[r], 8);
}

// Fills text rows first..last (whole rows) with blanks in the current colours.
void blank_text_rows(int32_t first, int32_t last) {
  Screen& s = g_screen;
  if (first > last) return;
  if (s.text) {
    fill_text_cells(first, last, text_attribute());
    return;
  }
  std::memset(pixel_row((first - 1) * s.cell_height), page_colour(s.background),
              static_cast<size_t>(last - first + 1) * s.cell_height * s.width);
}

// Moves the text area up one row and blanks its bottom row.
void scroll_text_area() {
  Screen& s = g_screen;
  const int32_t top = s.text_top, bottom = s.text_bottom;
  if (bottom > top) {
    if (s.text) {
      const size_t row_bytes = static_cast<size_t>(s.columns) * 2;
      uint8_t* first = text_page() + (top - 1) * row_bytes;
      std::memmove(first, first + row_bytes, (bottom - top) * row_bytes);
    } else {
      const size_t row_bytes = static_cast<size_t>(s.cell_height) * s.width;
      uint8_t* first = pixel_row((top - 1) * s.cell_height);
      std::memmove(first, first + row_bytes, (bottom - top) * row_bytes);
    }
  }
  blank_text_rows(bottom, bottom);
}

// Column 1 of the next row, scrolling when that lies below the text area.
void new_line() {
  Screen& s = g_screen;
  s.held = false;
  s.column = 1;
  if (s.row < s.text_bottom && s.row >= s.text_top) {
    ++s.row;
  } else {
    scroll_text_area();
    s.row = s.text_bottom;
  }
}

// Codes 7, 9 to 13 and 28 to 31.
constexpr uint32_t kControlCodes = (1u << 7) | (0x1Fu << 9) | (0xFu << 28);
inline bool is_control(uint8_t code) { return code < 32 && ((kControlCodes >> code) & 1u) != 0; }

// Puts the characters of `bytes` from `i` up to the first control code or
// the end into the cells of the cursor's row, one cell each, with the hold
// at the end of a row and the line break before the next character; gives
// the index where it stopped. cell_at() gives the cursor's cell, a cell is
// cell_step bytes on from the one before it in its row, and put(cell, code)
// fills one.
template <typename CellAt, typename Put>
[[gnu::always_inline]] inline int32_t put_run(const uint8_t* bytes, int32_t i, int32_t n, ptrdiff_t cell_step,
                                              CellAt&& cell_at, Put&& put) {
  Screen& s = g_screen;
  const int32_t columns = s.columns;
  uint8_t* cell = cell_at();
  int32_t column = s.column;
  for (; i < n && !is_control(bytes[i]); ++i) {
    if (s.held) {
      new_line();
      cell = cell_at();
      column = 1;
    }
    put(cell, bytes[i]);
    if (column < columns) {
      ++column;
      cell += cell_step;
    } else {
      s.held = true;
    }
    s.column = column;
  }
  return i;
}

// put_run on a graphics page of cells kRows pixels high: each character's
// glyph in the foreground colour on the background colour, the colours
// worked out once per run.
template <int kRows>
int32_t print_graphics_run(const uint8_t* bytes, int32_t i, int32_t n) {
  const Screen& s = g_screen;
  const uint64_t foreground = repeat_byte(page_colour(s.foreground));
  const uint64_t background = repeat_byte(page_colour(s.background));
  const ptrdiff_t stride = s.width;
  return put_run(
      bytes, i, n, 8, [&] { return g_pixels + (s.row - 1) * kRows * stride + (s.column - 1) * 8; },
      [&](uint8_t* cell, uint8_t code) { paint_cell<kRows>(cell, stride, code, foreground, background); });
}

// put_run on the text page: a character byte and an attribute byte a cell.
int32_t print_text_run(const uint8_t* bytes, int32_t i, int32_t n) {
  const Screen& s = g_screen;
  const uint8_t attribute = text_attribute();
  return put_run(
      bytes, i, n, 2, [&] { return text_page() + ((s.row - 1) * s.columns + (s.column - 1)) * 2; },
      [&](uint8_t* cell, uint8_t code) {
        cell[0] = code;
        cell[1] = attribute;
      });
}

// Prints the characters of `bytes` from `i` up to the first control code or
// the end on the page in force; gives the index where it stopped. Inlined
// into print_string, whose prints are mostly a few characters long.
[[gnu::always_inline]] inline int32_t print_run(const uint8_t* bytes, int32_t i, int32_t n) {
  if (g_screen.text) return print_text_run(bytes, i, n);
  switch (g_screen.cell_height) {
    case 8:
      return print_graphics_run<8>(bytes, i, n);
    case 14:
      return print_graphics_run<14>(bytes, i, n);
    default:
      return print_graphics_run<16>(bytes, i, n);
  }
}

// Draws one character, not a control code, at the cursor and moves on,
// holding at the row's end.
void put_char(uint8_t code) { print_run(&code, 0, 1); }

// Acts on a control code (is_control).
void control_code(uint8_t code) {
  Screen& s = g_screen;
  switch (code) {
    case 7:  // bell: no sound here
      return;
    case 9:  // tab to the next column of the form 8k + 1
      do put_char(' ');
      while (!s.held && (s.column - 1) % 8 != 0);
      return;
    case 10:
    case 13:
      new_line();
      return;
    case 11:  // home
      s.row = s.text_top;
      s.column = 1;
      s.held = false;
      return;
    case 12:  // clear the text area and home
      blank_text_rows(s.text_top, s.text_bottom);
      s.row = s.text_top;
      s.column = 1;
      s.held = false;
      return;
    case 28:  // right
      s.held = false;
      if (s.column < s.columns) {
        ++s.column;
      } else if (s.row < s.text_bottom) {
        ++s.row;
        s.column = 1;
      }
      return;
    case 29:  // left
      s.held = false;
      if (s.column > 1) {
        --s.column;
      } else if (s.row > s.text_top) {
        --s.row;
        s.column = s.columns;
      }
      return;
    case 30:  // up
      s.held = false;
      if (s.row > s.text_top) --s.row;
      return;
    case 31:  // down
      s.held = false;
      if (s.row < s.text_bottom) ++s.row;
      return;
  }
}

// The code whose glyph the graphics cell shows (foreground on background),
// or 0 when none matches.
int32_t recognise_cell(int32_t row, int32_t column) {
  const Screen& s = g_screen;
  uint8_t bits[16] = {};
  const uint8_t background = page_colour(s.background);
  for (int32_t r = 0; r < s.cell_height; ++r) {
    const uint8_t* p = pixel_row((row - 1) * s.cell_height + r) + (column - 1) * 8;
    for (int32_t x = 0; x < 8; ++x) {
      if (p[x] != background) bits[r] |= static_cast<uint8_t>(0x80 >> x);
    }
  }
  for (int32_t i = 0; i < 256; ++i) {
    const uint8_t code = static_cast<uint8_t>(i + 32);  // the space first
    if (std::memcmp(glyph_rows(code, s.cell_height), bits, s.cell_height) == 0) return code;
  }
  return 0;
}

}  // namespace

}  // namespace platform::screen

namespace platform {

void limit_text_to_bottom_row() {
  screen::Screen& s = screen::g_screen;
  s.text_top = s.text_bottom = s.rows;
  s.row = s.rows;
  s.column = 1;
  s.held = false;
}

}  // namespace platform

using namespace platform;
using namespace platform::screen;

void cursor_locate(int32_t row, int32_t column) {
  PLATFORM_COUNT(cursor_locate);
  if (error_pending()) return;
  Screen& s = g_screen;
  const bool row_ok = (row >= s.text_top && row <= s.text_bottom) || row == s.rows;
  if (!row_ok || column < 1 || column > s.columns) {
    raise_error(kErrorIllegalFunctionCall);
    return;
  }
  s.row = row;
  s.column = column;
  s.held = false;
}

void print_fit(RuntimeString* item) {
  PLATFORM_COUNT(print_fit);
  if (error_pending()) return;
  Screen& s = g_screen;
  if (s.column == 1 || s.held) return;
  const int32_t length = item != nullptr ? item->len : 0;
  if (length > s.columns - s.column + 1) new_line();
}

void print_string(RuntimeString* text, bool line_break) {
  PLATFORM_COUNT(print_string);
  if (error_pending()) return;
  if (text != nullptr && text->data != nullptr) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text->data);
    const int32_t n = text->len;
    int32_t i = 0;
    while (i < n) {
      if (is_control(bytes[i])) {
        control_code(bytes[i++]);
      } else {
        i = print_run(bytes, i, n);
      }
    }
  }
  if (line_break) new_line();
}

void print_next_zone() {
  PLATFORM_COUNT(print_next_zone);
  if (error_pending()) return;
  Screen& s = g_screen;
  for (;;) {
    put_char(' ');
    if (s.held || s.column == 1) return;
    if ((s.column - 1) % kZoneWidth == 0 && s.column <= s.columns - (kZoneWidth - 1)) return;
  }
}

int32_t cursor_row() {
  PLATFORM_COUNT(cursor_row);
  if (error_pending()) return 0;
  const Screen& s = g_screen;
  if (!s.held) return s.row;
  return s.row >= s.text_bottom ? s.text_bottom : s.row + 1;
}

int32_t screen_char_at(int32_t row, int32_t column) {
  PLATFORM_COUNT(screen_char_at);
  if (error_pending()) return 0;
  const Screen& s = g_screen;
  if (row < 1 || row > s.rows || column < 1 || column > s.columns) {
    raise_error(kErrorIllegalFunctionCall);
    return 0;
  }
  if (s.text) return text_page()[((row - 1) * s.columns + (column - 1)) * 2];
  return recognise_cell(row, column);
}
