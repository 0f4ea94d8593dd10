// Translation of the window's key events into the PC keyboard's view of
// them: what key_poll's buffer receives and the scan codes port 96 reads.
#pragma once

#include <cstdint>

namespace display::live {

// Which modifier keys were held when a key came.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// One typed key as the PC keyboard reports it. `buffer_code` goes into the
// key buffer (a character, or with `extended` the scan code that follows a
// zero byte); `scan` is the key's make code, `prefixed` says that the key
// sends the E0h prefix before its make and break codes.
struct PcKey {
  bool valid = false;
  bool to_buffer = false;
  uint8_t buffer_code = 0;
  bool extended = false;
  uint8_t scan = 0;
  bool prefixed = false;
};

// A character key as the window reports it (Ctrl+letter arrives as its
// control code, Delete as 127).
PcKey pc_key_for_character(unsigned char character, Modifiers held);

// A special key as the window reports it (GLUT_KEY_* numbers).
PcKey pc_key_for_special(int special, Modifiers held);

// The scan-code bytes a press (or release) of `key` sends, in order; gives
// their number (0 to 2).
int scan_codes(const PcKey& key, bool release, uint8_t out[2]);

}  // namespace display::live
