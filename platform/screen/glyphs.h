// The character glyphs of the emulated screen: all 256 codes in cells of
// 8 x 8, 8 x 14 and 8 x 16 pixels, one byte per pixel row, bit 7 leftmost.
// Block and box-drawing characters reach the cell edges so that they join.
#pragma once

#include <cstdint>

namespace platform::screen {

extern const uint8_t kGlyphs8[256][8];
extern const uint8_t kGlyphs14[256][14];
extern const uint8_t kGlyphs16[256][16];

// The pixel rows of a character in cells of `cell_height` (8, 14 or 16; any
// other height gets the 16-row cell).
inline const uint8_t* glyph_rows(uint8_t code, int cell_height) {
  if (cell_height == 8) return kGlyphs8[code];
  if (cell_height == 14) return kGlyphs14[code];
  return kGlyphs16[code];
}

}  // namespace platform::screen
