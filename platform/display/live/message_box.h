// The runtime's message boxes as the window shows them: a modal box drawn
// with the screen's 8 x 16 glyphs on the 640 x 400 plane that is stretched
// over the window like the emulated screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/live/live_link.h"

namespace display::live {

constexpr int kPlaneWidth = 640;
constexpr int kPlaneHeight = 400;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// A clickable button of a box, in plane pixels (inclusive corners).
struct BoxButton {
  int x1, y1, x2, y2;
  BoxAnswer answer;
};

// A box drawn as 0xRRGGBB pixels, placed at (x, y) of the plane: a grid of
// 8 x 16 cells inside a one-pixel outline.
struct BoxPicture {
  int x = 0, y = 0;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  std::vector<BoxButton> buttons;
};

// Box colours.
constexpr uint32_t kBoxTitleBar = 0x0000AA;
constexpr uint32_t kBoxTitleText = 0xFFFFFF;
constexpr uint32_t kBoxBody = 0xAAAAAA;
constexpr uint32_t kBoxText = 0x000000;
constexpr uint32_t kBoxButtonFace = 0xFFFFFF;

// Lays out and draws the box for `request`: caption on the title bar, the
// text's lines (long ones wrapped) and Yes/No or OK buttons, centred.
BoxPicture draw_box(const BoxRequest& request);

// The answer of the button under the plane point, or kNone.
BoxAnswer button_at(const BoxPicture& box, int plane_x, int plane_y);

// The answer a key gives an open box (kNone for a key that does nothing).
BoxAnswer answer_for_key(BoxKind kind, unsigned char key);

}  // namespace display::live
