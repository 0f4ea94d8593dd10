// The PC keyboard's codes for the keys the window reports: US layout make
// codes, the BIOS's extended codes for function, cursor and Alt keys.
#include "display/live/keymap.h"

#include <GL/freeglut.h>

namespace display::live {
namespace {

// Make code of the key that types each 7-bit character (0: none).
constexpr uint8_t kScanOfCharacter[128] = {
    // 0x00-0x1F: control codes, by the key typed with Ctrl.
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ^@ ^A-^G
    0x0E, 0x0F, 0x24, 0x25, 0x26, 0x1C, 0x31, 0x18,  // BS Tab ^J ^K ^L Enter ^N ^O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // ^P-^W
    0x2D, 0x15, 0x2C, 0x01, 0x2B, 0x1B, 0x07, 0x0C,  // ^X ^Y ^Z Esc ^\ ^] ^^ ^_
    // 0x20-0x3F: space, punctuation, digits.
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  // space ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 0-7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 8 9 : ; < = > ?
    // 0x40-0x5F: @, capitals, brackets.
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ A-G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // H-O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // P-W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // X Y Z [ \ ] ^ _
    // 0x60-0x7F: `, small letters, braces; 0x7F is Delete (handled apart).
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ` a-g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // h-o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // p-w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29, 0x53,  // x y z { | } ~ Del
};

constexpr uint8_t kScanDelete = 0x53;

PcKey buffered(uint8_t code, bool extended, uint8_t scan, bool prefixed) {
  return PcKey{true, true, code, extended, scan, prefixed};
}

PcKey scan_only(uint8_t scan, bool prefixed) {
  return PcKey{true, false, 0, false, scan, prefixed};
}

// Function keys F1-F10 and F11-F12: make code and the extended codes of the
// plain, Shift, Ctrl and Alt forms.
PcKey function_key(int number, Modifiers held) {
  if (number <= 10) {
    const uint8_t index = static_cast<uint8_t>(number - 1);
    const uint8_t scan = static_cast<uint8_t>(0x3B + index);
    uint8_t code = scan;
    if (held.alt) code = static_cast<uint8_t>(0x68 + index);
    else if (held.ctrl) code = static_cast<uint8_t>(0x5E + index);
    else if (held.shift) code = static_cast<uint8_t>(0x54 + index);
    return buffered(code, true, scan, false);
  }
  const uint8_t index = static_cast<uint8_t>(number - 11);
  const uint8_t scan = static_cast<uint8_t>(0x57 + index);
  uint8_t code = static_cast<uint8_t>(0x85 + index);
  if (held.alt) code = static_cast<uint8_t>(0x8B + index);
  else if (held.ctrl) code = static_cast<uint8_t>(0x89 + index);
  else if (held.shift) code = static_cast<uint8_t>(0x87 + index);
  return buffered(code, true, scan, false);
}

// A grey cursor-block key: its make code doubles as the extended code;
// Ctrl gives its own code where the BIOS has one.
PcKey cursor_key(uint8_t scan, uint8_t ctrl_code, Modifiers held) {
  const uint8_t code = (held.ctrl && ctrl_code != 0) ? ctrl_code : scan;
  return buffered(code, true, scan, true);
}

}  // namespace

PcKey pc_key_for_character(unsigned char character, Modifiers held) {
  if (character == 0x7F) return cursor_key(kScanDelete, 0x93, held);
  if (character >= 0x80) return buffered(character, false, 0, false);
  const uint8_t scan = kScanOfCharacter[character];
  if (character == 0) return buffered(0x03, true, scan, false);
  if (held.alt) {
    if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')) {
      return buffered(scan, true, scan, false);
    }
    if (character >= '1' && character <= '9') {
      return buffered(static_cast<uint8_t>(0x78 + (character - '1')), true, scan, false);
    }
    if (character == '0') return buffered(0x81, true, scan, false);
    if (character == '-') return buffered(0x82, true, scan, false);
    if (character == '=') return buffered(0x83, true, scan, false);
  }
  if (character == '\t' && held.shift) return buffered(0x0F, true, scan, false);
  return buffered(character, false, scan, false);
}

PcKey pc_key_for_special(int special, Modifiers held) {
  if (special >= GLUT_KEY_F1 && special <= GLUT_KEY_F12) return function_key(special, held);
  switch (special) {
    case GLUT_KEY_HOME: return cursor_key(0x47, 0x77, held);
    case GLUT_KEY_UP: return cursor_key(0x48, 0x8D, held);
    case GLUT_KEY_PAGE_UP: return cursor_key(0x49, 0x84, held);
    case GLUT_KEY_LEFT: return cursor_key(0x4B, 0x73, held);
    case GLUT_KEY_RIGHT: return cursor_key(0x4D, 0x74, held);
    case GLUT_KEY_END: return cursor_key(0x4F, 0x75, held);
    case GLUT_KEY_DOWN: return cursor_key(0x50, 0x91, held);
    case GLUT_KEY_PAGE_DOWN: return cursor_key(0x51, 0x76, held);
    case GLUT_KEY_INSERT: return cursor_key(0x52, 0x92, held);
    case GLUT_KEY_DELETE: return cursor_key(kScanDelete, 0x93, held);
    case GLUT_KEY_NUM_LOCK: return scan_only(0x45, false);
    case GLUT_KEY_BEGIN: return scan_only(0x4C, false);
    case GLUT_KEY_SHIFT_L: return scan_only(0x2A, false);
    case GLUT_KEY_SHIFT_R: return scan_only(0x36, false);
    case GLUT_KEY_CTRL_L: return scan_only(0x1D, false);
    case GLUT_KEY_CTRL_R: return scan_only(0x1D, true);
    case GLUT_KEY_ALT_L: return scan_only(0x38, false);
    case GLUT_KEY_ALT_R: return scan_only(0x38, true);
    case GLUT_KEY_SUPER_L: return scan_only(0x5B, true);
    case GLUT_KEY_SUPER_R: return scan_only(0x5C, true);
    default: return PcKey{};
  }
}

int scan_codes(const PcKey& key, bool release, uint8_t out[2]) {
  if (!key.valid || key.scan == 0) return 0;
  int count = 0;
  if (key.prefixed) out[count++] = 0xE0;
  out[count++] = release ? static_cast<uint8_t>(key.scan | 0x80) : key.scan;
  return count;
}

}  // namespace display::live
