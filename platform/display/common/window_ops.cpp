// The keyboard, clock and window operations that go through the host: the
// window title, full-screen display and the end of the program. Both hosts
// (the live window and the headless one) share them.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "core/internal.h"

namespace {

constexpr char kFinalPrompt[] = "Press any key to continue";
constexpr auto kFinalPollInterval = std::chrono::milliseconds(100);

// The runtime's own printing at the end of the program is part of the one
// program_end call, not calls of the program: in the counted build the
// counters of the text operations it uses are put back afterwards.
class OwnTextCalls {
 public:
#ifdef PLATFORM_COUNT_OPS
  OwnTextCalls()
      : print_(count(platform::Op::print_string)),
        wrap_(count(platform::Op::string_from_text_len)) {}
  ~OwnTextCalls() {
    count(platform::Op::print_string) = print_;
    count(platform::Op::string_from_text_len) = wrap_;
  }

 private:
  static uint64_t& count(platform::Op op) {
    return platform::g_op_counts[static_cast<int>(op)];
  }
  uint64_t print_, wrap_;
#endif
};

// Limits the text output to the bottom row, where a line break clears the
// row to the background colour, then writes the final prompt there.
void show_final_prompt() {
  [[maybe_unused]] const OwnTextCalls own;
  platform::limit_text_to_bottom_row();
  print_string(string_from_text_len("", 0), true);
  print_string(string_from_text_len(kFinalPrompt, sizeof kFinalPrompt - 1), false);
}

}  // namespace

void window_title_set(RuntimeString* title) {
  PLATFORM_COUNT(window_title_set);
  if (error_pending()) return;
  if (title == nullptr || title->len < 0 || (title->len > 0 && title->data == nullptr)) {
    raise_error(kErrorIllegalFunctionCall);
    return;
  }
  platform::host().set_window_title(std::string(title->data, static_cast<size_t>(title->len)));
}

void fullscreen_set(int32_t method) {
  PLATFORM_COUNT(fullscreen_set);
  if (error_pending()) return;
  // Method 0, stretched without smoothing, is the one display this runtime has.
  if (method != 0) {
    raise_error(kErrorIllegalFunctionCall);
    return;
  }
  platform::host().set_fullscreen(method);
}

void program_end() {
  PLATFORM_COUNT(program_end);
  std::fflush(nullptr);
  show_final_prompt();
  platform::key_buffer_clear();
  while (!platform::key_buffer_has_key() && !platform::stop_requested() &&
         platform::critical_error_handed_over() == 0) {
    std::this_thread::sleep_for(kFinalPollInterval);
  }
  if (const int32_t critical = platform::critical_error_handed_over()) {
    platform::critical_error(critical);
  }
  platform::host().stop_program(0);
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));  // the host never returns
}
