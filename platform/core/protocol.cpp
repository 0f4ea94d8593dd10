// The statement protocol, error reporting and the events that other threads
// raise for the program thread (stop, pause).
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfenv>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include "core/internal.h"
#include "core/keys_internal.h"

std::atomic<int32_t> event_pending{0};
int32_t pending_error_number = 0;

namespace platform {
namespace {

Host* g_host = nullptr;
StatementWatcher g_statement_watcher = nullptr;
std::atomic<bool> g_stop_requested{false};
std::atomic<bool> g_pause_requested{false};

// A critical error met on another thread, or the arithmetic fault, handed
// to the program thread (0: none); the fault signal's handler sets these.
std::atomic<int32_t> g_critical_handed_over{0};
std::atomic<bool> g_parked_by_fault{false};
std::atomic<pid_t> g_program_thread{0};
static_assert(std::atomic<int32_t>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free &&
                  std::atomic<pid_t>::is_always_lock_free,
              "the fault signal's hand-over must be lock-free");

// Marks an event for the program thread's next statement check.
void raise_event() { event_pending.store(1, std::memory_order_seq_cst); }

bool is_critical(int32_t number) {
  return number == kErrorDivisionByZero || number == kErrorOutOfMemory ||
         number == kErrorLowMemoryAreaFull ||
         (number >= kErrorCriticalOutOfMemoryFirst && number <= kErrorCriticalOutOfMemoryLast);
}

}  // namespace

const char* error_message(int32_t number) {
  switch (number) {
    case kErrorIllegalFunctionCall: return "Illegal function call";
    case kErrorOverflow: return "Overflow";
    case kErrorOutOfMemory: return "Out of memory";
    case kErrorSubscriptOutOfRange: return "Subscript out of range";
    case kErrorDivisionByZero: return "Division by zero";
    case kErrorLowMemoryAreaFull: return "Out of memory (low-memory variable area)";
    default: break;
  }
  if (number >= kErrorCriticalOutOfMemoryFirst && number <= kErrorCriticalOutOfMemoryLast) {
    return "Out of memory";
  }
  return "Unprintable error";
}

void set_host(Host* h) { g_host = h; }

void set_statement_watcher(StatementWatcher watcher) { g_statement_watcher = watcher; }

Host& host() {
  if (g_host == nullptr) {
    std::fputs("runtime: no host installed\n", stderr);
    std::abort();
  }
  return *g_host;
}

void request_stop() {
  g_stop_requested.store(true, std::memory_order_seq_cst);
  raise_event();
}

void request_pause() {
  g_pause_requested.store(true, std::memory_order_seq_cst);
  raise_event();
}

bool stop_requested() { return g_stop_requested.load(); }

void mark_program_thread() { g_program_thread.store(gettid()); }

void hand_over_critical_error(int32_t number) {
  int32_t none = 0;
  g_critical_handed_over.compare_exchange_strong(none, number);
  raise_event();
}

int32_t critical_error_handed_over() { return g_critical_handed_over.load(); }

bool program_parked_by_fault() { return g_parked_by_fault.load(); }

void reset_events() {
  g_stop_requested.store(false);
  g_pause_requested.store(false);
  g_critical_handed_over.store(0);
  g_parked_by_fault.store(false);
  g_program_thread.store(0);
  event_pending.store(0);
  pending_error_number = 0;
}

namespace {

void critical_caption(int32_t number, char (&caption)[48]) {
  std::snprintf(caption, sizeof caption, "Critical Error #%" PRId32, number);
}

}  // namespace

void show_critical_box(int32_t number) {
  char caption[48];
  critical_caption(number, caption);
  try {
    host().show_critical(caption, error_message(number));
  } catch (const std::bad_alloc&) {
    report_critical_on_stderr(number);
  }
}

void report_critical_on_stderr(int32_t number) {
  char caption[48];
  critical_caption(number, caption);
  char line[256];
  const int length = std::snprintf(line, sizeof line, "%s: %s: %s\n", program_invocation_name,
                                   caption, error_message(number));
  if (length > 0) {
    const size_t count = std::min(static_cast<size_t>(length), sizeof line - 1);
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, count);
  }
}

[[noreturn]] void critical_error(int32_t number) {
  show_critical_box(number);
  host().stop_program(1);
  std::_Exit(1);  // a host whose stop road came back still ends with failure
}

}  // namespace platform

using namespace platform;

void statement_check(int32_t line) {
  if (g_statement_watcher != nullptr && !g_statement_watcher(line)) return;
  PLATFORM_COUNT(statement_check);
  // Clear first: an event raised after this store raises the flag again.
  event_pending.store(0, std::memory_order_seq_cst);
  if (const int32_t critical = g_critical_handed_over.load()) critical_error(critical);
  if (g_stop_requested.load()) host().stop_program(0);
  if (g_pause_requested.exchange(false)) {
    // Held until a key is typed; that key only ends the pause, and keys that
    // were already waiting stay in the buffer.
    pause_key_expect();
    while (pause_key_awaited() && !g_stop_requested.load() && g_critical_handed_over.load() == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pause_key_cancel();
    if (const int32_t critical = g_critical_handed_over.load()) critical_error(critical);
    if (g_stop_requested.load()) host().stop_program(0);
  }
  if (pending_error_number != 0) {
    const int32_t number = pending_error_number;
    char caption[48];
    std::snprintf(caption, sizeof caption, "Unhandled Error #%" PRId32, number);
    char text[256];
    std::snprintf(text, sizeof text, "Line: %u (in %s)\n%s%s",
                  static_cast<unsigned>(line), "main module",
                  error_message(number), "\nContinue?");
    const bool go_on = host().ask_continue(caption, text);
    pending_error_number = 0;
    if (!go_on) host().stop_program(0);
  }
}

void raise_error(int32_t number) {
  PLATFORM_COUNT(raise_error);
  if (number <= 0) number = kErrorIllegalFunctionCall;
  if (is_critical(number)) critical_error(number);
  if (pending_error_number != 0) return;
  pending_error_number = number;
  raise_event();
}

uint32_t check_index(uint64_t index, uint64_t count) {
  PLATFORM_COUNT(check_index);
  if (index < count) return static_cast<uint32_t>(index);
  raise_error(kErrorSubscriptOutOfRange);
  return 0;
}

// Only async-signal-safe work. A fault raised by an instruction carries a
// positive code (FPE_INTDIV, FPE_FLTDIV, ...); the signal sent by a process
// (kill, sigqueue, tgkill, raise) carries SI_USER or a negative one, and is no
// fault: the default action is restored and the signal raised again, so that
// the process ends as that signal ends it once this handler returns.
//
// A fault is handed to the program thread's next statement check. On the
// program thread itself the faulting operation cannot go on, so the thread
// waits here for the host to show the box and end the process.
void on_fpe_signal(int signal_number, siginfo_t* details, void*) {
  const int saved_errno = errno;
  if (details == nullptr || details->si_code <= 0) {
    signal(signal_number, SIG_DFL);
    raise(signal_number);
    errno = saved_errno;
    return;
  }
  hand_over_critical_error(kErrorDivisionByZero);
  const pid_t program = g_program_thread.load();
  if (program != 0 && gettid() == program) {
    g_parked_by_fault.store(true);
    for (;;) pause();
  }
  errno = saved_errno;
}

void fpu_extended_precision() {
  static std::atomic<bool> done{false};
  if (done.exchange(true)) return;
#if defined(PLATFORM_X86)
  uint16_t control;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  control = static_cast<uint16_t>((control & ~0x0300u) | 0x0300u);  // 64-bit significands
  __asm__ volatile("fldcw %0" : : "m"(control));
#endif
}

void chain_resume() { PLATFORM_COUNT(chain_resume); }

void input_wait_hook() {}
