// What a host (the live window or the headless test host) provides to the
// runtime, and what the runtime offers hosts beyond the program's own
// operations. Tools and tests inspect the runtime through runtime_access.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A host answers the runtime's requests that need a window or a person.
class Host {
 public:
  virtual ~Host() = default;

  // The unhandled-error box. True for Yes (continue), false for No.
  virtual bool ask_continue(const std::string& caption,
                            const std::string& text) = 0;
  // The critical-error box; returns once acknowledged (the runtime then stops).
  virtual void show_critical(const std::string& caption,
                             const std::string& text) = 0;

  // Ends the program from the program thread: never returns.
  [[noreturn]] virtual void stop_program(int exit_code) = 0;

  // A real mode change holds the display thread while the new page is made.
  virtual void hold_display() = 0;
  virtual void release_display() = 0;

  virtual void set_window_title(const std::string& title) = 0;
  virtual void set_fullscreen(int32_t method) = 0;
};

// The host in force; the runtime calls it from the program thread.
void set_host(Host* host);
Host& host();

// Makes a fresh runtime: low memory cleared, the 80 x 25 text screen, the
// start seed (kSeedAtStart), empty key buffer and queues, empty pools, no
// error pending.
void runtime_reset();

// ---- Events raised from other threads (window thread, host) ----
void request_stop();
void request_pause();
bool stop_requested();

// ---- Critical errors met off the program thread ----
// Hands a critical error met on another thread (out of memory on the display
// thread, the arithmetic fault in its signal handler) to the program thread,
// whose next statement check, pause or final wait shows its box and ends the
// program. The first one handed over stands. Async-signal-safe.
void hand_over_critical_error(int32_t number);
// The critical error handed over, or 0.
int32_t critical_error_handed_over();
// Marks the calling thread as the program thread: a fault signal there parks
// it in the handler, and the host shows the critical box instead.
void mark_program_thread();
// The program thread is parked in the fault handler: the host shows the
// critical box (show_critical_box(kErrorDivisionByZero)) and ends the process with exit code 1.
bool program_parked_by_fault();
// The critical-error box of `number`, through the host; when the box cannot
// be made for want of memory, report_critical_on_stderr instead.
void show_critical_box(int32_t number);
// Writes the critical error's caption and message to standard error after
// the program's name, with no allocation: the report of a critical error
// whose box cannot be shown.
void report_critical_on_stderr(int32_t number);

// ---- Keyboard: filled by the window thread ----
// A key for key_poll's buffer: `code` is the character, or with `extended`
// set the scan code that follows a zero byte. False when the buffer is full.
bool key_buffer_push(uint8_t code, bool extended);
// A press or release scan code for port 96.
void scan_code_push(uint8_t code);
// Whether any key waits in key_poll's buffer.
bool key_buffer_has_key();
void key_buffer_clear();

// ---- Display state crossing threads ----
// The display thread's tick count (18.2 Hz) written into low memory 0x46C.
void write_tick_count(uint32_t ticks);
// Ticks since local midnight now.
uint32_t tick_count_now();
// Port 986: a frame has been shown since the last read.
void note_frame_shown();

// An RGB frame of the visible page.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
};
// Converts the visible page and its palette into `frame` (display thread).
void render_frame(Frame& frame);

// Limits the text output to the page's bottom row (the end-of-program step):
// the text area becomes that one row and the cursor stands at its start.
void limit_text_to_bottom_row();

// The pixel rows of a character of the emulated screen in cells of
// `cell_height` (8, 14 or 16), one byte per row, bit 7 leftmost; hosts draw
// their own boxes with them.
const uint8_t* character_glyph(uint8_t code, int cell_height);

}  // namespace platform
