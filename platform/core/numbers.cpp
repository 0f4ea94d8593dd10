// Numbers: the random sequence, rounding, the single-precision functions and
// the checked functions that raise errors for arguments outside their domain.
#include <cmath>
#include <type_traits>

#include "core/internal.h"
#include "core/numbers_internal.h"

#if defined(PLATFORM_X86_64)
#include <immintrin.h>
#endif

namespace platform {
namespace {

constexpr uint32_t kSeedMask = 0xFFFFFF;

uint32_t g_seed = kSeedAtStart;

constexpr int64_t kIndefinite = INT64_MIN;

// Nearest whole number, ties to even (the default rounding mode). A value
// outside the 64-bit range, or NaN, gives the processor's indefinite
// integer, which is also the exact result for -2^63. Each width has its
// conversion instruction; the portable form serves where it has none.
template <typename Real>
inline int64_t nearest_int64(Real x) {
#if defined(PLATFORM_X86_64)
  if constexpr (std::is_same_v<Real, float>) return _mm_cvtss_si64(_mm_set_ss(x));
  if constexpr (std::is_same_v<Real, double>) return _mm_cvtsd_si64(_mm_set_sd(x));
#endif
#if defined(PLATFORM_X86)
  if constexpr (std::is_same_v<Real, long double>) {
    int64_t result;
    __asm__("fistpll %0" : "=m"(result) : "t"(x) : "st");
    return result;
  }
#endif
  return std::fabs(x) < static_cast<Real>(0x1p63L) ? std::llrint(x) : kIndefinite;
}

// The indefinite integer came back: -2^63 itself is a result; anything else
// did not fit and is an overflow.
template <typename Real>
[[gnu::noinline]] int64_t indefinite_result(Real x) {
  if (x == static_cast<Real>(-0x1p63L)) return kIndefinite;
  raise_error(kErrorOverflow);
  return 0;
}

template <typename Real>
inline int64_t round_checked(Real x) {
  const int64_t result = nearest_int64(x);
  if (result == kIndefinite) [[unlikely]] return indefinite_result(x);
  return result;
}

#if defined(PLATFORM_X86)
// Whether the processor has the rounding instruction, found at start-up.
bool processor_rounds() {
  __builtin_cpu_init();  // may run before the library's own constructors
  return __builtin_cpu_supports("sse4.1");
}

const bool g_round_instruction = processor_rounds();
#endif

}  // namespace

float floor_portable(float x) {
  // Below 2^23 a single may have a fraction; truncate, then step down for
  // negative fractions, keeping the sign so that -0 stays -0. Larger values,
  // infinities and NaN are their own floor.
  if (std::fabs(x) < 8388608.0f) {
    const float truncated = static_cast<float>(static_cast<int32_t>(x));
    return std::copysign(truncated > x ? truncated - 1.0f : truncated, x);
  }
  return x;
}

void numbers_reset() { g_seed = kSeedAtStart; }

uint32_t random_seed_get() { return g_seed; }

void random_seed_set(uint32_t seed) { g_seed = seed & kSeedMask; }

}  // namespace platform

using namespace platform;

float random_single() {
  PLATFORM_COUNT(random_single);
  if (error_pending()) return 0.0f;
  g_seed = (g_seed * 16598013u + 12820163u) & kSeedMask;
  return static_cast<float>(g_seed) * (1.0f / 16777216.0f);
}

float floor_single(float x) {
  PLATFORM_COUNT(floor_single);
#if defined(PLATFORM_X86)
  if (g_round_instruction) [[likely]] return floor_by_rounding(x);
#endif
  return floor_portable(x);
}

int64_t round_to_int64(float x) {
  PLATFORM_COUNT(round_to_int64);
  return round_checked(x);
}

int64_t round_to_int64(double x) {
  PLATFORM_COUNT(round_to_int64);
  return round_checked(x);
}

int64_t round_to_int64(long double x) {
  PLATFORM_COUNT(round_to_int64);
  return round_checked(x);
}

int32_t sign_single(float x) {
  PLATFORM_COUNT(sign_single);
  PLATFORM_LOG_ARGUMENT(sign_single, x);
  return x > 0.0f ? 1 : (x < 0.0f ? -1 : 0);
}

double log_checked(double x) {
  PLATFORM_COUNT(log_checked);
  PLATFORM_LOG_ARGUMENT(log_checked, x);
  if (!operation_goes_on(x > 0.0 ? kArgumentsAccepted : kErrorIllegalFunctionCall)) return 0.0;
  return std::log(x);
}

double exp_checked(double x) {
  PLATFORM_COUNT(exp_checked);
  PLATFORM_LOG_ARGUMENT(exp_checked, x);
  // The common case first; a NaN fails that comparison too.
  const int32_t refusal = x <= 88.02969   ? kArgumentsAccepted
                          : std::isnan(x) ? kErrorIllegalFunctionCall
                                          : kErrorOverflow;
  if (!operation_goes_on(refusal)) return 0.0;
  return std::exp(x);
}

double sqrt_checked(double x) {
  PLATFORM_COUNT(sqrt_checked);
  PLATFORM_LOG_ARGUMENT(sqrt_checked, x);
  if (!operation_goes_on(x >= 0.0 ? kArgumentsAccepted : kErrorIllegalFunctionCall)) return 0.0;
  return std::sqrt(x);
}

long double pow_checked(long double base, long double exponent) {
  PLATFORM_COUNT(pow_checked);
  PLATFORM_LOG_ARGUMENT(pow_checked, base);
  // A square is the one power the program takes in its loops, so it is
  // tested first: the product is the correctly rounded power, and only a
  // NaN base (a NaN square) is an error.
  if (exponent == 2.0L) [[likely]] {
    const long double square = base * base;
    if (!operation_goes_on(square == square ? kArgumentsAccepted : kErrorIllegalFunctionCall)) {
      return 0.0L;
    }
    return square;
  }
  const bool undefined = std::isnan(base) || std::isnan(exponent) ||
                         (base < 0.0L && exponent != std::trunc(exponent));
  if (!operation_goes_on(undefined ? kErrorIllegalFunctionCall : kArgumentsAccepted)) return 0.0L;
  return std::pow(base, exponent);
}
