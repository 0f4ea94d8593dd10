// The live host's process entry and its threads: the program thread, the
// timed-event thread and the display thread, which converts the visible page
// into frames, keeps the tick counter and ends the process at the stop road.
// Memory running out on any of them ends the program with the critical
// out-of-memory error and exit code 1: through the program thread's box where
// the window can still show one, else on standard error.
#include <pthread.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "core/internal.h"
#include "display/live.h"
#include "display/live/live_link.h"
#include "display/live/window.h"

namespace display {
namespace {

using live::BoxAnswer;
using live::BoxKind;
using live::link;

constexpr auto kDisplayPass = std::chrono::milliseconds(16);
constexpr auto kTimedEventCheck = std::chrono::milliseconds(1);

// The runtime's requests answered by the window and the display thread.
class LiveHost final : public platform::Host {
 public:
  bool ask_continue(const std::string& caption, const std::string& text) override {
    return link().ask({BoxKind::kYesNo, caption, text}) == BoxAnswer::kYes;
  }
  void show_critical(const std::string& caption, const std::string& text) override {
    link().ask({BoxKind::kOk, caption, text});
  }
  // The program thread parks here for good; the display thread ends the process.
  [[noreturn]] void stop_program(int exit_code) override {
    std::fflush(nullptr);
    link().program_parked(exit_code);
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }
  void hold_display() override { link().render_gate().lock(); }
  void release_display() override { link().render_gate().unlock(); }
  void set_window_title(const std::string& title) override { link().request_title(title); }
  void set_fullscreen(int32_t) override { link().request_fullscreen(); }
};

LiveHost g_live_host;
std::atomic<bool> g_timed_events_end{false};

// Converts the visible page into `frame` and hands it to the window, unless a
// real mode change holds the conversion. False when the frame's memory cannot
// be had: the out-of-memory error is handed to the program thread, which
// shows its box and ends the program.
bool convert_frame(platform::Frame& frame) {
  std::unique_lock<std::mutex> gate(link().render_gate(), std::try_to_lock);
  if (!gate.owns_lock()) return true;
  try {
    platform::render_frame(frame);
  } catch (const std::bad_alloc&) {
    platform::hand_over_critical_error(kErrorOutOfMemory);
    return false;
  }
  gate.unlock();
  link().publish_frame(frame);
  return true;
}

// Runs the program from its first statement; a program that returns takes
// the stop road like one that ends itself.
void program_thread(void (*program)()) {
  pthread_setname_np(pthread_self(), "program");
  platform::mark_program_thread();
  try {
    program();
  } catch (const std::bad_alloc&) {
    platform::critical_error(kErrorOutOfMemory);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "runtime: the program failed: %s\n", failure.what());
    platform::host().stop_program(1);
  }
  platform::host().stop_program(0);
}

// Checks the timed events every millisecond; the program arms none.
void timer_event_thread() {
  pthread_setname_np(pthread_self(), "timed events");
  while (!g_timed_events_end.load(std::memory_order_relaxed)) {
    std::this_thread::sleep_for(kTimedEventCheck);
  }
}

// Keeps the tick counter, converts the visible page on every second pass
// (none any more once a frame's memory could not be had) and, once the
// program has parked, waits for the timed-event thread and ends the process
// with the program's exit code.
//
// An arithmetic fault that parked the program thread in its handler is
// shown here: the critical box, then the end with exit code 1. Nothing the
// parked thread may hold is waited for (a mode change's hold is skipped, the
// output streams are left alone).
[[noreturn]] void display_thread(std::thread* timed_events) {
  pthread_setname_np(pthread_self(), "display");
  platform::Frame frame;
  auto next_pass = std::chrono::steady_clock::now();
  int exit_code = -1;
  bool parked_by_fault = false;
  bool converting = true;
  for (unsigned pass = 0;; ++pass) {
    next_pass += kDisplayPass;
    const auto now = std::chrono::steady_clock::now();
    if (next_pass < now) next_pass = now;
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next_pass - now);
    exit_code = link().wait_parked(static_cast<int>(wait.count()));
    if (exit_code >= 0) break;
    if (platform::program_parked_by_fault()) {
      platform::show_critical_box(kErrorDivisionByZero);
      exit_code = 1;
      parked_by_fault = true;
      break;
    }
    platform::write_tick_count(platform::tick_count_now());
    if (converting && pass % 2 == 1) converting = convert_frame(frame);
  }
  g_timed_events_end.store(true);
  timed_events->join();
  if (!parked_by_fault) std::fflush(nullptr);
  std::_Exit(exit_code);
}

// Checks the display, starts the program, timed-event and display threads
// and runs the window loop on the calling thread.
int run_live(int argc, char** argv, void (*program)()) {
  const char* program_name = (argc > 0 && argv[0] != nullptr) ? argv[0] : "bench";
  // The program writes nothing to disk: the GL drivers' shader caches under
  // the user's cache folder stay off for this process. Set before any thread
  // starts and before the GL library is loaded.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  setenv("__GL_SHADER_DISK_CACHE", "0", 1);
  std::string problem;
  if (!live::display_usable(program_name, problem)) {
    std::fprintf(stderr, "%s: %s\n", program_name, problem.c_str());
    return 2;
  }
  platform::set_host(&g_live_host);
  platform::runtime_reset();

  static std::thread program_runner;
  static std::thread timed_events;
  static std::thread display;
  try {
    program_runner = std::thread(program_thread, program);
    timed_events = std::thread(timer_event_thread);
    display = std::thread(display_thread, &timed_events);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: cannot start the runtime's threads: %s\n", program_name,
                 failure.what());
    std::fflush(nullptr);
    std::_Exit(1);
  }
  live::window_thread(program_name);
  // The window is gone; the display thread ends the process once the
  // program has stopped at its next statement.
  display.join();
  return 0;
}

}  // namespace

int runtime_main(int argc, char** argv, void (*program)()) {
  // The window thread's own memory running out, before its loop or in it,
  // ends the process as the window cannot show a box any more.
  try {
    return run_live(argc, argv, program);
  } catch (const std::bad_alloc&) {
    live::window_out_of_memory();
  }
}

}  // namespace display
