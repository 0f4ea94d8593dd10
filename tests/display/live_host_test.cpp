// The live host's pieces that need no window: the PC keyboard codes of the
// window's keys and the message boxes' picture, buttons and keys.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <string>

#include "display/live/keymap.h"
#include "display/live/message_box.h"
#include "platform/host.h"

namespace {

using display::live::BoxAnswer;
using display::live::BoxKind;
using display::live::BoxPicture;
using display::live::BoxRequest;
using display::live::Modifiers;
using display::live::PcKey;

// One expected mapping: whether the key goes into the keyboard buffer and with which code and
// extended flag, and the one or two scan-code bytes it sends on press and on release.
struct KeyCase {
  const char* name;
  PcKey key;
  bool to_buffer;
  int buffer_code;
  bool extended;
  int press[2];   // -1: no byte
  int release[2];
};

constexpr Modifiers kPlain{};
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, true, false};
constexpr Modifiers kAlt{false, false, true};

TEST(Keymap, KeysGiveTheirBufferCodesAndScanCodes) {
  using display::live::pc_key_for_character;
  using display::live::pc_key_for_special;
  // Release bytes are press bytes with the top bit set (0x1E becomes 0x9E); keys on the extended
  // pad send 0xE0 first; extended keys buffer their scan-type code, as F1 gives 0x3B; Shift or
  // Ctrl alone never reaches the buffer.
  const KeyCase cases[] = {
      {"a", pc_key_for_character('a', kPlain), true, 'a', false, {0x1E, -1}, {0x9E, -1}},
      {"A", pc_key_for_character('A', kShift), true, 'A', false, {0x1E, -1}, {0x9E, -1}},
      {"!", pc_key_for_character('!', kShift), true, '!', false, {0x02, -1}, {0x82, -1}},
      {"Enter", pc_key_for_character(13, kPlain), true, 13, false, {0x1C, -1}, {0x9C, -1}},
      {"Esc", pc_key_for_character(27, kPlain), true, 27, false, {0x01, -1}, {0x81, -1}},
      {"Ctrl+C", pc_key_for_character(3, kCtrl), true, 3, false, {0x2E, -1}, {0xAE, -1}},
      {"Delete", pc_key_for_character(127, kPlain), true, 0x53, true, {0xE0, 0x53},
       {0xE0, 0xD3}},
      {"Alt+X", pc_key_for_character('x', kAlt), true, 0x2D, true, {0x2D, -1}, {0xAD, -1}},
      {"Alt+1", pc_key_for_character('1', kAlt), true, 0x78, true, {0x02, -1}, {0x82, -1}},
      {"F1", pc_key_for_special(GLUT_KEY_F1, kPlain), true, 0x3B, true, {0x3B, -1},
       {0xBB, -1}},
      {"Shift+F1", pc_key_for_special(GLUT_KEY_F1, kShift), true, 0x54, true, {0x3B, -1},
       {0xBB, -1}},
      {"Ctrl+F10", pc_key_for_special(GLUT_KEY_F10, kCtrl), true, 0x67, true, {0x44, -1},
       {0xC4, -1}},
      {"F11", pc_key_for_special(GLUT_KEY_F11, kPlain), true, 0x85, true, {0x57, -1},
       {0xD7, -1}},
      {"Alt+F12", pc_key_for_special(GLUT_KEY_F12, kAlt), true, 0x8C, true, {0x58, -1},
       {0xD8, -1}},
      {"Up", pc_key_for_special(GLUT_KEY_UP, kPlain), true, 0x48, true, {0xE0, 0x48},
       {0xE0, 0xC8}},
      {"Ctrl+Left", pc_key_for_special(GLUT_KEY_LEFT, kCtrl), true, 0x73, true, {0xE0, 0x4B},
       {0xE0, 0xCB}},
      {"Left Shift", pc_key_for_special(GLUT_KEY_SHIFT_L, kShift), false, 0, false,
       {0x2A, -1}, {0xAA, -1}},
      {"Right Ctrl", pc_key_for_special(GLUT_KEY_CTRL_R, kCtrl), false, 0, false, {0xE0, 0x1D},
       {0xE0, 0x9D}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.key.valid);
    EXPECT_EQ(c.key.to_buffer, c.to_buffer);
    // Buffer code and extended flag mean something only for keys that enter the buffer.
    if (c.to_buffer) {
      EXPECT_EQ(c.key.buffer_code, c.buffer_code);
      EXPECT_EQ(c.key.extended, c.extended);
    }
    for (const bool release : {false, true}) {
      const int* want = release ? c.release : c.press;
      uint8_t codes[2];
      const int count = display::live::scan_codes(c.key, release, codes);
      // A -1 in the second slot means a single byte, so the count returned must be 1, else 2.
      ASSERT_EQ(count, want[1] < 0 ? 1 : 2);
      for (int i = 0; i < count; ++i) EXPECT_EQ(codes[i], want[i]);
    }
  }
}

TEST(Keymap, KeysWithoutAPcCodeSendNothing) {
  // A special key with no PC counterpart comes back invalid, and scan_codes then writes no bytes.
  const PcKey unknown = display::live::pc_key_for_special(0x5000, kPlain);
  uint8_t codes[2];
  EXPECT_FALSE(unknown.valid);
  EXPECT_EQ(display::live::scan_codes(unknown, false, codes), 0);
}

const BoxRequest kUnhandled{BoxKind::kYesNo, "Unhandled Error #5",
                            "Line: 101 (in main module)\nIllegal function call\nContinue?"};

// Box pixels are stored row by row, width pixels to a row.
uint32_t pixel(const BoxPicture& box, int x, int y) {
  return box.pixels[static_cast<size_t>(y) * box.width + x];
}

TEST(MessageBox, UnhandledErrorBoxShowsCaptionTextAndYesNo) {
  const BoxPicture box = display::live::draw_box(kUnhandled);
  ASSERT_EQ(box.pixels.size(), static_cast<size_t>(box.width) * box.height);
  // The box is centred on the 640 x 400 screen plane.
  EXPECT_EQ(box.x, (640 - box.width) / 2);
  EXPECT_EQ(box.y, (400 - box.height) / 2);
  // The extra 2 is a one-pixel border above and below, so the height is 8 x 16 + 2 = 130.
  EXPECT_EQ(box.height, (3 + 5) * 16 + 2);  // title, blank, 3 lines, blank, buttons, blank
  EXPECT_GE(box.width, 26 * 8);         // the longest line fits

  // The caption's first character, drawn with the screen's 8 x 16 glyph.
  const uint8_t* rows = platform::character_glyph('U', 16);
  // Past the one-pixel border and one 8-pixel cell, glyph pixel (gx, gy) lands at (9 + gx, 1 +
  // gy); glyph rows are read from the high bit, and set bits take the title text colour, clear
  // ones the bar colour.
  for (int gy = 0; gy < 16; ++gy) {
    for (int gx = 0; gx < 8; ++gx) {
      const bool ink = (rows[gy] >> (7 - gx)) & 1;
      const uint32_t want = ink ? display::live::kBoxTitleText : display::live::kBoxTitleBar;
      ASSERT_EQ(pixel(box, 1 + 8 + gx, 1 + gy), want) << gx << "," << gy;
    }
  }
  // The first text line starts at cell (2, 2): 'L'.
  const uint8_t* l_rows = platform::character_glyph('L', 16);
  // Only the glyph's leftmost column (bit 7) is checked, at x 17 and from y 33: cell (2, 2) after
  // the border.
  for (int gy = 0; gy < 16; ++gy) {
    const bool ink = (l_rows[gy] >> 7) & 1;
    EXPECT_EQ(pixel(box, 1 + 16, 1 + 32 + gy), ink ? display::live::kBoxText : display::live::kBoxBody);
  }

  ASSERT_EQ(box.buttons.size(), 2u);
  EXPECT_EQ(box.buttons[0].answer, BoxAnswer::kYes);
  EXPECT_EQ(box.buttons[1].answer, BoxAnswer::kNo);
  // Each button lies inside the box, and button_at at its centre gives that button's answer.
  for (const auto& button : box.buttons) {
    EXPECT_GE(button.x1, box.x);
    EXPECT_LT(button.x2, box.x + box.width);
    EXPECT_LT(button.y2, box.y + box.height);
    const int cx = (button.x1 + button.x2) / 2;
    const int cy = (button.y1 + button.y2) / 2;
    EXPECT_EQ(display::live::button_at(box, cx, cy), button.answer);
  }
  EXPECT_LT(box.buttons[0].x2, box.buttons[1].x1);
  // The box's corner and the pixel just right of Yes hit no button.
  EXPECT_EQ(display::live::button_at(box, box.x, box.y), BoxAnswer::kNone);
  EXPECT_EQ(display::live::button_at(box, box.buttons[0].x2 + 1, box.buttons[0].y1),
            BoxAnswer::kNone);
}

TEST(MessageBox, CriticalBoxHasOneOkButton) {
  const BoxPicture box =
      display::live::draw_box({BoxKind::kOk, "Critical Error #300", "Out of memory"});
  ASSERT_EQ(box.buttons.size(), 1u);
  EXPECT_EQ(box.buttons[0].answer, BoxAnswer::kOk);
}

TEST(MessageBox, LongTextIsWrappedAndKeptOnThePlane) {
  std::string text(300, 'x');
  for (int i = 0; i < 40; ++i) text += "\nline";
  // A 300-character line, 40 more lines and a 200-character caption must still leave the box
  // inside the 640 x 400 plane.
  const BoxPicture box = display::live::draw_box({BoxKind::kYesNo, std::string(200, 'c'), text});
  EXPECT_LE(box.width, 640);
  EXPECT_LE(box.height, 400);
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
}

TEST(MessageBox, KeysAnswerTheBoxes) {
  using display::live::answer_for_key;
  const struct {
    BoxKind kind;
    unsigned char key;
    BoxAnswer answer;
  } cases[] = {
      {BoxKind::kYesNo, 'y', BoxAnswer::kYes}, {BoxKind::kYesNo, 'Y', BoxAnswer::kYes},
      {BoxKind::kYesNo, 13, BoxAnswer::kYes},  {BoxKind::kYesNo, 'n', BoxAnswer::kNo},
      {BoxKind::kYesNo, 'N', BoxAnswer::kNo},  {BoxKind::kYesNo, 27, BoxAnswer::kNo},
      {BoxKind::kYesNo, 'q', BoxAnswer::kNone}, {BoxKind::kOk, 13, BoxAnswer::kOk},
      {BoxKind::kOk, 27, BoxAnswer::kOk},      {BoxKind::kOk, 'y', BoxAnswer::kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(answer_for_key(c.kind, c.key), c.answer) << static_cast<int>(c.key);
  }
}

}  // namespace
