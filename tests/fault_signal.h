// The arithmetic-fault signal in tests: on_fpe_signal installed as the
// benchmark's start-up installs it, and a division fault raised on the
// calling thread as the processor raises it, without the faulting
// instruction (which on any thread but the program thread would fault again
// and again once the handler returned).
#pragma once

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/runtime.h"

namespace fault_signal {

// Installs on_fpe_signal with the signal's details; gives the handling it
// replaced.
inline struct sigaction install_handler() {
  struct sigaction handler {};
  handler.sa_sigaction = on_fpe_signal;
  handler.sa_flags = SA_SIGINFO;
  struct sigaction previous {};
  sigaction(SIGFPE, &handler, &previous);
  return previous;
}

inline void restore_handler(const struct sigaction& previous) {
  sigaction(SIGFPE, &previous, nullptr);
}

// Raises SIGFPE on the calling thread with the code of an integer division
// by zero (FPE_INTDIV), as the processor's fault gives it: a thread may give
// a signal to itself with an instruction's code, another process may not.
// Async-signal-safe.
inline bool raise_division_fault() {
  siginfo_t details{};
  details.si_signo = SIGFPE;
  details.si_code = FPE_INTDIV;
  return syscall(SYS_rt_tgsigqueueinfo, getpid(), gettid(), SIGFPE, &details) == 0;
}

}  // namespace fault_signal
