// The conversion of the visible page and its palette into an RGB frame. It
// runs on the display thread while the program thread draws: it reads the
// page as it stands, and every page lies in buffers that never move, so a
// half-drawn figure is shown as it is and nothing is read out of bounds.
#include <atomic>

#include "screen/glyphs.h"
#include "screen/screen_internal.h"

namespace platform {

using namespace screen;

namespace {

inline uint8_t read_byte(const uint8_t* p) {
  return std::atomic_ref<const uint8_t>(*p).load(std::memory_order_relaxed);
}

// Text cells of 8 x 16 pixels (16 x 16 in 40 columns) on a 640 x 400 frame.
void render_text(Frame& frame, const uint32_t* palette) {
  const int32_t columns = g_visible_columns.load(std::memory_order_relaxed) == 40 ? 40 : 80;
  const int32_t cell_width = 640 / columns;
  frame.width = 640;
  frame.height = 400;
  frame.pixels.resize(640 * 400);
  const uint8_t* page = text_page();
  for (int32_t row = 0; row < 25; ++row) {
    for (int32_t col = 0; col < columns; ++col) {
      const uint8_t* cell = page + (row * columns + col) * 2;
      const uint8_t code = read_byte(cell);
      const uint8_t attribute = read_byte(cell + 1);
      const uint32_t fg = palette[attribute & 15];
      const uint32_t bg = palette[(attribute >> 4) & 7];
      const uint8_t* rows = glyph_rows(code, 16);
      for (int32_t r = 0; r < 16; ++r) {
        uint32_t* out = frame.pixels.data() + (row * 16 + r) * 640 + col * cell_width;
        for (int32_t x = 0; x < cell_width; ++x) {
          const int32_t bit = x * 8 / cell_width;
          out[x] = (rows[r] & (0x80 >> bit)) ? fg : bg;
        }
      }
    }
  }
}

}  // namespace

void render_frame(Frame& frame) {
  const int32_t mode = g_visible_mode.load(std::memory_order_acquire);
  uint32_t palette[16];
  for (int32_t i = 0; i < 16; ++i) palette[i] = g_palette[i].load(std::memory_order_relaxed);
  const ModeInfo* info = mode_info(mode);
  if (info == nullptr || mode == 0) {
    render_text(frame, palette);
    return;
  }
  frame.width = info->width;
  frame.height = info->height;
  const size_t count = static_cast<size_t>(info->width) * info->height;
  frame.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) frame.pixels[i] = palette[read_byte(g_pixels + i) & 15];
}

const uint8_t* character_glyph(uint8_t code, int cell_height) {
  return glyph_rows(code, cell_height);
}

}  // namespace platform
