// Runtime internals shared by the platform layers (core, screen, display).
// Nothing outside platform/ includes this file.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/host.h"
#include "platform/runtime_access.h"
#include "platform/op_counts.h"
#include "platform/runtime.h"

// Processor-specific paths (vector fill groups, rounding and conversion
// instructions, the x87 control word) are built on x86 processors unless the
// build forces their portable forms (BENCH_PORTABLE_PATHS).
#if (defined(__x86_64__) || defined(__i386__)) && !defined(PLATFORM_PORTABLE)
#define PLATFORM_X86 1
#if defined(__x86_64__)
#define PLATFORM_X86_64 1
#endif
#endif

namespace platform {

#ifdef PLATFORM_COUNT_OPS
extern uint64_t g_op_counts[static_cast<int>(Op::kCount)];
#define PLATFORM_COUNT(name) (++::platform::g_op_counts[static_cast<int>(::platform::Op::name)])
// Records the first argument of a call in the operation's argument log: a
// whole number as it is, a floating value as the bits of its double.
void log_argument(Op op, int64_t argument);
inline void log_argument(Op op, int32_t argument) { log_argument(op, int64_t{argument}); }
inline void log_argument(Op op, double argument) {
  log_argument(op, std::bit_cast<int64_t>(argument));
}
inline void log_argument(Op op, float argument) { log_argument(op, double{argument}); }
inline void log_argument(Op op, long double argument) {
  log_argument(op, static_cast<double>(argument));
}
#define PLATFORM_LOG_ARGUMENT(name, argument) \
  (::platform::log_argument(::platform::Op::name, (argument)))
#else
#define PLATFORM_COUNT(name) ((void)0)
#define PLATFORM_LOG_ARGUMENT(name, argument) ((void)0)
#endif

// The emulated conventional memory plus the 64 KiB above 1 MiB.
extern uint8_t g_low_memory[kLowMemorySize];

// Text page segment (B800h) as a LowMemory address.
constexpr uint32_t kTextPageAddress = 0xB800u * 16u;

// Port 969 reads the palette through the screen layer.
using PortReader = int32_t (*)();
void set_palette_port_reader(PortReader reader);

// What the check of an operation's arguments gives when it accepts them: no
// error number.
constexpr int32_t kArgumentsAccepted = 0;

// Whether an operation goes on to its work: not while an error is pending,
// nor when the check of its arguments refused them with an error number
// (`refusal`), which is then raised. An operation that does not go on
// returns at once, with 0 where it gives a value.
inline bool operation_goes_on(int32_t refusal) {
  if (error_pending()) return false;
  if (refusal == kArgumentsAccepted) return true;
  raise_error(refusal);
  return false;
}

// Resets the core's state (everything but the screen); runtime_reset, in the
// screen layer, calls it before making the start-up text screen.
void core_reset();

// Raises `number` as a critical error: box, then the stop road.
[[noreturn]] void critical_error(int32_t number);

// How many key polls have waited for a key instead of only yielding.
uint64_t key_poll_idle_waits();

// The message of an error number, as the error boxes show it.
const char* error_message(int32_t number);

// The steps of core_reset, one per core file.
void memory_reset();    // memory.cpp: LowMemory, segment, ports
void storage_reset();   // storage.cpp: pool, scopes, low-memory stack
void reset_events();    // protocol.cpp: pending error and events
void keys_reset();      // keys: key buffer
void numbers_reset();   // numbers: random seed
void strings_reset();   // strings: temporaries
void clock_reset();     // clock: the timer's base, the clock texts

}  // namespace platform
