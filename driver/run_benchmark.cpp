// The benchmark's main routine: start-up, banner, the timed run of the
// workload sequence, the key drain, the result and the end of the program.
#include <signal.h>

#include <string_view>

#include "driver/driver.h"
#include "driver/screens.h"
#include "platform/runtime.h"

namespace driver {
namespace {

constexpr std::string_view kWindowTitle = "QUORVANTIX Bench test";

// The routine's storage scope, opened at its first entry in the process.
MemLock* g_scope = nullptr;
RuntimeString* g_last_key = nullptr;

// Lines 204 to 206: 1,000 polls that discard the keys typed during the run.
void key_drain(DriverFrame& frame) {
  workloads::counted_loop(workloads::Single(frame.vars.drain_index), 1, 1000, 1, 204, [&] {
    string_assign(frame.vars.last_key, key_poll());
    release_temp_strings(frame.temp_mark);
    statement_end(205);
  });
}

}  // namespace

DriverFrame open_driver_frame() {
  fpu_extended_precision();
  struct sigaction fault_handler {};
  fault_handler.sa_sigaction = on_fpe_signal;
  fault_handler.sa_flags = SA_SIGINFO;
  sigaction(SIGFPE, &fault_handler, nullptr);
  DriverFrame frame;
  frame.temp_mark = temp_string_mark();
  if (g_scope == nullptr) {
    g_scope = mem_lock_open();
    g_scope->type = kMemLockScope;
  }
  // The program runs once per runtime, so its variables are made fresh in
  // the runtime's pool at every entry. The key text lives outside the pool
  // and outlives a runtime: it is made once and starts empty at every entry.
  if (g_last_key == nullptr) g_last_key = string_new(0, false);
  g_last_key->len = 0;
  frame.vars.last_key = g_last_key;
  frame.vars.start_time = static_cast<double*>(static_alloc(8));
  *frame.vars.start_time = 0.0;
  frame.vars.end_time = static_cast<double*>(static_alloc(8));
  *frame.vars.end_time = 0.0;
  frame.vars.drain_index = static_cast<float*>(static_alloc(4));
  *frame.vars.drain_index = 0.0f;
  chain_resume();
  return frame;
}

void run_driver(DriverFrame& frame, SequenceCalls calls) {
  window_title_set(workloads::literal(kWindowTitle));
  release_temp_strings(frame.temp_mark);
  statement_end(57);
  fullscreen_set(0);
  statement_end(58);

  banner_screen(frame);
  key_wait(frame, 82);
  statement_end(85);
  statement_end(86);
  statement_end(87);

  make_calls(frame, calls);

  screen_reset({0, 0, 1}, 203);
  result_colours(203);
  key_drain(frame);
  *frame.vars.end_time = static_cast<double>(timer_seconds());
  statement_end(207);
  result_boxes(208, 209);
  result_line(frame, 210);
  key_wait(frame, 211);
  program_end();
}

}  // namespace driver

void run_benchmark() {
  driver::DriverFrame frame = driver::open_driver_frame();
  driver::run_driver(frame, driver::workload_sequence());
}
