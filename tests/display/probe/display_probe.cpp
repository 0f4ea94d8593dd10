// A small program on the live host for the end-to-end checks: each scenario
// does a little screen and key work and reports what it sees on stdout, one
// line per event, so that the checks can follow it from outside.
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>

#include "display/live.h"
#include "platform/runtime.h"
#include "tests/fault_signal.h"

namespace {

const char* g_scenario = "";
const char* g_argument = "";

// The thread whose allocations fail from the moment it is chosen, as when
// the address space runs out under it.
enum class Starved { kNone, kProgram, kDisplay, kWindow };
std::atomic<Starved> g_starved{Starved::kNone};

bool allocation_refused() {
  const Starved starved = g_starved.load(std::memory_order_relaxed);
  if (starved == Starved::kNone) return false;
  if (starved == Starved::kWindow) return gettid() == getpid();  // the first thread
  char name[16] = {};
  prctl(PR_GET_NAME, name);
  return std::strcmp(name, starved == Starved::kProgram ? "program" : "display") == 0;
}

void* allocate(std::size_t bytes) {
  if (!allocation_refused()) {
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
  }
  throw std::bad_alloc();
}

void* allocate_or_null(std::size_t bytes) noexcept {
  try {
    return allocate(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

// Every allocation of the probe's C++ code and of the live host goes through
// these, so that a thread can be starved of memory.
void* operator new(std::size_t bytes) { return allocate(bytes); }
void* operator new[](std::size_t bytes) { return allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  return allocate_or_null(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return allocate_or_null(bytes);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace {

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string hex_bytes(const char* data, int32_t length) {
  std::string text;
  char byte[4];
  for (int32_t i = 0; i < length; ++i) {
    std::snprintf(byte, sizeof byte, " %02X", static_cast<unsigned char>(data[i]));
    text += byte;
  }
  return text;
}

// The whole text screen in blue, so the window shows something known.
void blue_screen() {
  color_set(15, 1, kColorForeground | kColorBackground);
  screen_clear();
  statement_end(1);
}

// Reports two keys from key_poll and the four scan codes they sent, then
// ends through the final prompt.
void keys() {
  blue_screen();
  say("ready");
  for (int got = 0; got < 2;) {
    const TempMark mark = temp_string_mark();
    const RuntimeString* key = key_poll();
    if (key->len > 0) {
      say("key" + hex_bytes(key->data, key->len));
      ++got;
    }
    release_temp_strings(mark);
    statement_end(2);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string codes = "scan";
  char byte[4];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(byte, sizeof byte, " %02X", static_cast<unsigned>(port_in(96)));
    codes += byte;
  }
  say(codes);
  statement_end(3);
  say("end");
  program_end();
}

// Steps on for a minute, one statement per step, unless stopped: long
// enough that the checks act during the run even on a busy machine.
void run() {
  blue_screen();
  say("ready");
  for (int step = 1; step <= 6000; ++step) {
    say("step " + std::to_string(step));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    statement_end(10);
  }
  say("finished");
  program_end();
}

// Raises a continuable error on each of three statements.
void boxes() {
  blue_screen();
  say("ready");
  for (int line = 101; line <= 104; ++line) {
    raise_error(kErrorIllegalFunctionCall);
    statement_end(line);
    say("continued " + std::to_string(line));
  }
  say("finished");
  program_end();
}

// Polls for a key, one statement per poll, until one comes.
void wait_for_key(int32_t line) {
  for (bool typed = false; !typed;) {
    const TempMark mark = temp_string_mark();
    typed = key_poll()->len > 0;
    release_temp_strings(mark);
    statement_end(line);
  }
}

// Steps on after a key, one statement per step, until the program ends.
void step_on(int32_t line) {
  for (int step = 1; step <= 6000; ++step) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    statement_end(line);
  }
}

// The processor's division, also in a build that checks for undefined
// behaviour (which would report a zero divisor before dividing).
[[gnu::noinline, gnu::no_sanitize_undefined]] int32_t quotient_of(int32_t dividend,
                                                                  int32_t divisor) {
  return dividend / divisor;
}

// After a key, divides by zero on the program thread.
void divide() {
  blue_screen();
  say("ready");
  wait_for_key(40);
  volatile int32_t divisor = 0;
  const int32_t quotient = quotient_of(7, divisor);
  say("quotient " + std::to_string(quotient));
  step_on(41);
  program_end();
}

// After a key, starves one thread of memory (the argument: program, display
// or window) and makes it allocate: the display thread a frame of a larger
// page, the window thread an error box, the program thread some storage.
void out_of_memory() {
  blue_screen();
  say("ready");
  wait_for_key(30);
  const std::string thread = g_argument;
  if (thread == "display") {
    g_starved.store(Starved::kDisplay);
    screen_mode_set(12);
    statement_end(31);
  } else if (thread == "window") {
    g_starved.store(Starved::kWindow);
    raise_error(kErrorIllegalFunctionCall);
    statement_end(31);
  } else if (thread == "program") {
    g_starved.store(Starved::kProgram);
    void* volatile storage = ::operator new(4096);
    ::operator delete(storage);
  }
  step_on(32);
  say("not ended");
  program_end();
}

// Raises a critical error.
void critical() {
  blue_screen();
  say("ready");
  raise_error(kErrorCriticalOutOfMemoryFirst);
  say("after critical");
  program_end();
}

// Asks for full screen and a window title.
void fullscreen() {
  static char title[] = "display probe full screen";
  window_title_set(string_from_text_len(title, static_cast<int32_t>(std::strlen(title))));
  statement_end(20);
  fullscreen_set(0);
  statement_end(21);
  run();
}

void program() {
  fault_signal::install_handler();  // as the benchmark's start-up does
  // SIGUSR1 raises the arithmetic fault on the thread it is sent to.
  std::signal(SIGUSR1, [](int) { fault_signal::raise_division_fault(); });
  const std::string scenario = g_scenario;
  if (scenario == "keys") keys();
  if (scenario == "run") run();
  if (scenario == "boxes") boxes();
  if (scenario == "critical") critical();
  if (scenario == "fullscreen") fullscreen();
  if (scenario == "divide") divide();
  if (scenario == "out_of_memory") out_of_memory();
  say("unknown scenario");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s keys|run|boxes|critical|fullscreen|divide|"
                 "out_of_memory program|display|window\n",
                 argv[0]);
    return 2;
  }
  g_scenario = argv[1];
  if (argc > 2) g_argument = argv[2];
  return display::runtime_main(argc, argv, program);
}
