// The Horner forms of the single-precision sine, cosine, tangent and
// arctangent, the benchmarks' baseline for the runtime's: the same tables
// and exact path, but every circular argument reduced by pi/64 (no shorter
// path below 1), the series summed by Horner's rule, the tangent as the
// quotient of the sine and cosine, the arctangent's series after the
// division. The same results as the runtime's functions (both give the
// single nearest the exact value).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/single_functions.h"
#include "core/single_functions_constants.h"

namespace horner_single {

namespace sf = platform::single_functions;

inline uint32_t magnitude_bits(float x) { return std::bit_cast<uint32_t>(x) & 0x7FFFFFFFu; }

// True when y rounds to the same single as every value within 2^14 units of
// its last place.
inline bool decides(double y) {
  const uint64_t below_single = std::bit_cast<uint64_t>(y) & 0x1FFFFFFFu;
  return below_single - ((uint64_t{1} << 28) - (uint64_t{1} << 14)) > (uint64_t{1} << 15);
}

inline float with_sign_of(float x, double magnitude) {
  const float f = static_cast<float>(magnitude);
  return std::signbit(x) ? -f : f;
}

struct CircularTerms {
  double sin_j, cos_j, sin_r, cos_r;
};

// |x| as j pi/64 + r: the table's sine and cosine of j pi/64 and the series
// of r, each by Horner's rule.
inline CircularTerms circular_terms(float x) {
  const double a = std::fabs(static_cast<double>(x));
  const double shifted = a * sf::k64OverPi + 0x1.8p52;
  const double n = shifted - 0x1.8p52;
  const uint32_t j = static_cast<uint32_t>(std::bit_cast<uint64_t>(shifted)) & 127u;
  const double r = ((a - n * sf::kPi64Part1) - n * sf::kPi64Part2) - n * sf::kPi64Part3;
  const double r2 = r * r;
  const sf::SinCos& t = sf::kSinCosTable[j];
  return CircularTerms{t.sin, t.cos, r + r * r2 * (-1.0 / 6 + r2 * (1.0 / 120)),
               1.0 + r2 * (-0.5 + r2 * (1.0 / 24 + r2 * (-1.0 / 720)))};
}

// The sine of a single, in the Horner form.
[[gnu::noinline]] inline float sin(float x) {
  const uint32_t magnitude = magnitude_bits(x);
  if (magnitude < 0x39800000u) return x;
  if (magnitude < 0x4B000000u) [[likely]] {
    const CircularTerms p = circular_terms(x);
    const double y = p.sin_j * p.cos_r + p.cos_j * p.sin_r;
    if (decides(y)) [[likely]] return with_sign_of(x, y);
  }
  return sf::sin_exact(x);
}

// The cosine of a single, in the Horner form.
[[gnu::noinline]] inline float cos(float x) {
  const uint32_t magnitude = magnitude_bits(x);
  if (magnitude < 0x39800000u) return 1.0f;
  if (magnitude < 0x4B000000u) [[likely]] {
    const CircularTerms p = circular_terms(x);
    const double y = p.cos_j * p.cos_r - p.sin_j * p.sin_r;
    if (decides(y)) [[likely]] return static_cast<float>(y);
  }
  return sf::cos_exact(x);
}

// The tangent of a single, in the Horner form.
[[gnu::noinline]] inline float tan(float x) {
  const uint32_t magnitude = magnitude_bits(x);
  if (magnitude < 0x39800000u) return x;
  if (magnitude < 0x4B000000u) [[likely]] {
    const CircularTerms p = circular_terms(x);
    const double y = (p.sin_j * p.cos_r + p.cos_j * p.sin_r) / (p.cos_j * p.cos_r - p.sin_j * p.sin_r);
    if (decides(y)) [[likely]] return with_sign_of(x, y);
  }
  return sf::tan_exact(x);
}

// The arctangent of a single, in the Horner form.
[[gnu::noinline]] inline float atan(float x) {
  const uint32_t magnitude = magnitude_bits(x);
  if (magnitude < 0x39800000u) return x;
  if (magnitude < 0x4C800000u) [[likely]] {
    const double a = std::fabs(static_cast<double>(x));
    const sf::AtanNode& node = sf::kAtanNodes[(magnitude >> 19) - sf::kAtanFirstIndex];
    const double t = (a - node.c) / (1.0 + a * node.c);
    const double t2 = t * t;
    const double y = node.atan_c + (t + t * t2 * (-1.0 / 3 + t2 * (1.0 / 5 + t2 * (-1.0 / 7))));
    if (decides(y)) [[likely]] return with_sign_of(x, y);
    return sf::atan_exact(x);
  }
  if (magnitude <= 0x7F800000u) return with_sign_of(x, sf::kHalfPi);
  return sf::atan_exact(x);
}

}  // namespace horner_single
