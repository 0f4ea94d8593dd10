// The two forms of floor_single, for tests and benchmarks: the portable
// one, and the processor's rounding instruction (x86 with SSE4.1), which
// floor_single uses where the processor has it.
#pragma once

#include "core/internal.h"

namespace platform {

float floor_portable(float x);

#if defined(PLATFORM_X86)
// The largest whole number not above x by the rounding instruction; whole
// numbers from 2^23 on, infinities and NaN (signalling ones too) are
// returned as they are, as the portable form does. Needs SSE4.1.
inline float floor_by_rounding(float x) {
  if (!(__builtin_fabsf(x) < 8388608.0f)) return x;
  float result;
  __asm__("roundss $9, %1, %0" : "=x"(result) : "x"(x));  // toward -inf, no inexact signal
  return result;
}
#endif

}  // namespace platform
