// The colour tables of the emulated adapter: the 16 standard colours, the
// 64-colour set and the default 256-colour table.
#include "screen/screen_internal.h"

namespace platform::screen {

const uint32_t kStandardColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Bits 0-2 give blue, green and red at two thirds, bits 3-5 at one third.
uint32_t ega_colour(int32_t index) {
  const auto level = [&](int strong_bit, int weak_bit) -> uint32_t {
    return ((index >> strong_bit) & 1) * 0xAAu + ((index >> weak_bit) & 1) * 0x55u;
  };
  return (level(2, 5) << 16) | (level(1, 4) << 8) | level(0, 3);
}

namespace {

uint32_t from_6bit(int r, int g, int b) {
  const auto up = [](int v) { return static_cast<uint32_t>((v << 2) | (v >> 4)); };
  return (up(r) << 16) | (up(g) << 8) | up(b);
}

}  // namespace

// Entries 0-15 the standard colours, 16-31 a grey ramp, 32-247 nine blocks
// of 24 hues (three intensities by three saturations), 248-255 black.
uint32_t vga_default_colour(int32_t index) {
  static constexpr int kGrey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  static constexpr int kLevels[9][5] = {
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
  };
  index &= 255;
  if (index < 16) return kStandardColours[index];
  if (index < 32) {
    const int v = kGrey[index - 16];
    return from_6bit(v, v, v);
  }
  if (index >= 248) return 0;
  const int block = (index - 32) / 24;
  const int hue = (index - 32) % 24;
  const int* l = kLevels[block];
  // Each component as a step 0-4 around the hue circle blue, magenta, red,
  // yellow, green, cyan and back to blue.
  const auto step = [](int h) {  // rising 0-4 over hues 0-4, high 4-12, falling 12-16
    h = (h % 24 + 24) % 24;
    if (h < 4) return h;
    if (h <= 12) return 4;
    if (h < 16) return 16 - h;
    return 0;
  };
  const int r = l[step(hue)];
  const int g = l[step(hue - 8)];
  const int b = l[step(hue + 8)];
  return from_6bit(r, g, b);
}

}  // namespace platform::screen
