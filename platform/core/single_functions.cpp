// Sine, cosine, tangent and arctangent of a single: each gives the single
// nearest the exact value of the function.
//
// Fast path, for the arguments the routines pass (2^-12 <= |x| < 2^23 for
// the circular functions, 2^-12 <= |x| < 2^26 for the arctangent): the value
// is formed in double with a relative error below 2^-43 and rounded to a
// single, unless it lies within 2^14 units of its last place (at least 2^-39
// of the value, sixteen times the error) of a point halfway between two
// singles; then, and for every other argument, the exact path decides. The
// value of these functions at a single other than 0 is never such a halfway
// point (nor a single), so the rounding of a value known to within its error
// band is the rounding of the exact value. Each branch states beside it its
// combined bound, or why it rounds as it does: the series' remainder, then
// the rest (the rounding of table entries and coefficients, the errors of
// the reduced argument, and every operation's rounding, each at most 2^-53
// of its result, weighted by how far the value moves with it, to first
// order). The cosine's series and the tangent's quotient come nearest the
// claim, within 2^-43.3; the sine, the cosine from 1 on, the tangent's node
// series and the arctangent stay within 2^-44.35, 2^-44.35, 2^-49.1 and
// 2^-51.2. scripts/single_function_bounds.py works out every figure this
// file states from the tables and coefficients, the rest in interval
// arithmetic over pieces that cover each argument range, and checks it
// against the figure stated. The routines pass each result on to the next
// call, so the polynomials of all four functions sum their terms in pairs
// by Estrin's scheme: a result waits on few operations in a row.
//
// Exact path: the argument reduced by the bits of 2/pi in whole-number
// arithmetic, then double-double series and a rounding of the double-double
// to a single.
//
// Every single argument of the four functions has been checked against a
// correctly rounded multiple-precision reference (tools/maths_check).
#include "core/single_functions.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/internal.h"
#include "core/single_functions_constants.h"

namespace platform::single_functions {

namespace {

// ---------------------------------------------------------------------------
// Fast path

constexpr uint32_t kMagnitude = 0x7FFFFFFFu;
constexpr uint32_t kTinyBits = 0x39800000u;       // 2^-12
constexpr uint32_t kHalfBits = 0x3F000000u;       // 1/2
constexpr uint32_t kUnitBits = 0x3F800000u;       // 1
constexpr uint32_t kFastLimitBits = 0x4B000000u;  // 2^23
constexpr uint32_t kAtanLimitBits = 0x4C800000u;  // 2^26
constexpr uint32_t kInfinityBits = 0x7F800000u;

// Adding then subtracting it rounds a double below 2^51 to a whole number;
// the sum's low bits are that whole number's.
constexpr double kShifter = 0x1.8p52;

// Half the width, in units of the double's last place, of the band around a
// point halfway between two singles within which a fast value does not
// decide: 2^14 units, 2^-38 of the value's binade and so at least 2^-39 of
// the value. A value that errs by less than 2^-39/(1 + 2^-39) of the exact
// one and lies outside the band rounds as the exact one: the fast paths'
// bound, 2^-43, is a sixteenth of that.
constexpr uint64_t kBand = uint64_t{1} << 14;
constexpr uint64_t kHalfway = uint64_t{1} << 28;

inline uint32_t bits_of(float x) { return std::bit_cast<uint32_t>(x); }

// True when the double y rounds to the same single as every value within
// the band around it.
inline bool decides(double y) {
  const uint64_t below_single = std::bit_cast<uint64_t>(y) & 0x1FFFFFFFu;
  return below_single - (kHalfway - kBand) > 2 * kBand;
}

inline float with_sign_of(float x, double magnitude) {
  const float f = static_cast<float>(magnitude);
  return std::signbit(x) ? -f : f;
}

// x = n pi/64 + r with |r| <= pi/128 (plus the rounding of n); j = n mod
// 128 (of a negative n too: the shifted sum's low bits are those of
// 2^51 + n). r is formed by a three-part pi/64 whose first two parts have
// 24 bits: for |n| < 2^28 (so for |x| < 2^23) the products with them and
// the first two subtractions are exact (their operands are multiples of
// 2^-29 and 2^-53 below 2^-1 and 2^-5). What is left errs by less than
// 2^-79 in all: the product with the third part (below 2^-26) by half its
// unit, 2^-80, and the three parts, the third the double nearest what the
// first two leave of pi/64, by less than half its unit, 2^-108, which n
// (below 2^27.4) makes less than 2^-80.6; the last subtraction adds half a
// unit of r. Where n is 0, r is x, exact.
struct Reduced {
  double r;
  uint32_t j;
};

inline Reduced reduce(double a) {
  const double shifted = a * k64OverPi + kShifter;
  const double n = shifted - kShifter;
  const uint32_t j = static_cast<uint32_t>(std::bit_cast<uint64_t>(shifted)) & 127u;
  const double r = ((a - n * kPi64Part1) - n * kPi64Part2) - n * kPi64Part3;
  return Reduced{r, j};
}

// s cos r + c sin r for |r| <= 0.025, the series of cos r to r^6 and of
// sin r to r^5 taken together as one polynomial in r: s + c r - s/2 r^2 -
// c/6 r^3 + s/24 r^4 + c/120 r^5 - s/720 r^6, its pairs of terms summed by
// Estrin's scheme. With (s, c) the sine and cosine of j pi/64 it is the
// sine of j pi/64 + r; with (c, -s), the cosine.
//
// Its value, r from reduce, errs by less than 2^-44.35 of the exact value:
// - The series stop short by at most r^8/8! < 2^-58 and |r|^7/7! <
//   2^-49.73. Where j pi/64 is a multiple of pi/2 one table term is an
//   exact 0 and the other an exact 1 in size, so the value is the series
//   of cos r alone (at least 0.9996) or that of sin r, short by at most
//   |r|^7/7!, below 2^-44.39 of sin r; elsewhere the value is at least
//   sin(pi/128) > 2^-5.349, and the shortfall, below 2^-49.73 + 2^-58, is
//   below 2^-44.38 of it.
// - The rest adds below 2^-49.9 of the value (worked out per table entry
//   over pieces covering r's range, scripts/single_function_bounds.py). Its
//   largest part is r's error near an axis: below 2^-79 there, at most
//   2^-51 of r, for the singles below 2^23 lie at least 2^-28 from any
//   multiple of pi/2 but 0 (and below pi/128, r is x). Elsewhere the
//   table's roundings, r's, and the evaluation's sixteen roundings, of
//   which the four in the sum's leading terms (c r, s + c r, the low pair
//   and the total) count in full, stay below 2^-50.5.
inline double turned_sine(double s, double c, double r) {
  const double r2 = r * r;
  const double r4 = r2 * r2;
  const double cr = c * r;
  const double low = (s + cr) + r2 * (-0.5 * s - cr * (1.0 / 6));
  const double high = (s * (1.0 / 24) + cr * (1.0 / 120)) + r2 * (s * (-1.0 / 720));
  return low + r4 * high;
}

// x (2^-12 <= |x| < 2^23) as j pi/64 + r: sin and cos of j pi/64 from the
// table, and r.
struct CircularTerms {
  double sin_j, cos_j, r;
};

inline CircularTerms circular_terms(float x) {
  const Reduced n = reduce(static_cast<double>(x));
  const SinCos& t = kSinCosTable[n.j];
  return CircularTerms{t.sin, t.cos, n.r};
}

// The polynomial row[0] + row[1] t + ... + row[7] t^7 by Estrin's scheme.
inline double estrin7(const double (&row)[8], double t) {
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double low = (row[0] + row[1] * t) + t2 * (row[2] + row[3] * t);
  const double high = (row[4] + row[5] * t) + t2 * (row[6] + row[7] * t);
  return low + t4 * high;
}

// |x| less the middle of its interval, the intervals being the singles
// whose bits agree from bit `shift` up: exact, both in one binade.
inline double offset_from_middle(float x, uint32_t magnitude, uint32_t shift) {
  const uint32_t middle = (magnitude & ~((1u << shift) - 1)) | (1u << (shift - 1));
  return static_cast<double>(std::fabs(x) - std::bit_cast<float>(middle));
}

// atan(c) + atan(t) for |t| <= 1/64, atan t by its series to t^7: the
// terms after t by Estrin's scheme, atan(c) + t formed beside them.
inline double atan_sum(double atan_c, double t) {
  const double t2 = t * t;
  const double t4 = t2 * t2;
  return (atan_c + t) + (t * t2) * ((-1.0 / 3 + t2 * (1.0 / 5)) + t4 * (-1.0 / 7));
}

// ---------------------------------------------------------------------------
// Exact path: double-double arithmetic (hi + lo, |lo| <= half a unit of hi),
// the series to about 2^-100 relative

struct DD {
  double hi, lo;
};

inline DD two_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return DD{s, (a - (s - bb)) + (b - bb)};
}

inline DD quick_two_sum(double a, double b) {  // |a| >= |b|
  const double s = a + b;
  return DD{s, b - (s - a)};
}

inline void split(double a, double& hi, double& lo) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  hi = c - (c - a);
  lo = a - hi;
}

inline DD two_product(double a, double b) {
  const double p = a * b;
  double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  return DD{p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD operator+(DD x, DD y) {
  DD s = two_sum(x.hi, y.hi);
  const DD t = two_sum(x.lo, y.lo);
  s.lo += t.hi;
  s = quick_two_sum(s.hi, s.lo);
  s.lo += t.lo;
  return quick_two_sum(s.hi, s.lo);
}

DD operator-(DD x) { return DD{-x.hi, -x.lo}; }
DD operator-(DD x, DD y) { return x + (-y); }

DD operator*(DD x, DD y) {
  DD p = two_product(x.hi, y.hi);
  p.lo += x.hi * y.lo + x.lo * y.hi;
  return quick_two_sum(p.hi, p.lo);
}

DD operator/(DD x, DD y) {
  const double q1 = x.hi / y.hi;
  DD r = x - y * DD{q1, 0.0};
  const double q2 = r.hi / y.hi;
  r = r - y * DD{q2, 0.0};
  const double q3 = r.hi / y.hi;
  return quick_two_sum(q1, q2) + DD{q3, 0.0};
}

// The single nearest hi + lo.
float round_to_single(DD v) {
  const uint64_t hi_bits = std::bit_cast<uint64_t>(v.hi);
  if ((hi_bits & 0x1FFFFFFFu) == kHalfway && v.lo != 0.0) {
    // hi lies halfway between two singles: lo says on which side the value is.
    return static_cast<float>(std::nextafter(v.hi, v.lo > 0.0 ? INFINITY : -INFINITY));
  }
  return static_cast<float>(v.hi);
}

// Bits start .. start + 63 of 2/pi after the point (bit i weighs 2^-i), the
// first one most significant; bits at 0 or before are 0.
uint64_t two_over_pi_bits(int start) {
  const int index = start - 1;
  if (index <= -64) return 0;
  if (index < 0) return kTwoOverPiBits[0] >> -index;
  const int word = index / 64, shift = index % 64;
  if (shift == 0) return kTwoOverPiBits[word];
  return (kTwoOverPiBits[word] << shift) | (kTwoOverPiBits[word + 1] >> (64 - shift));
}

// a (finite, not negative) = q pi/2 + r with |r| <= pi/4: gives q mod 4 and
// r. A 192-bit window of 2/pi, so even the closest multiples of pi/2 to a
// single keep over 100 significant bits in r.
uint32_t reduce_exact(float a, DD& r) {
  if (a < 0.78f) {
    r = DD{a, 0.0};
    return 0;
  }
  // a = m 2^e. The bits of 2/pi before bit e - 1 add multiples of 4 to
  // a 2/pi; a 192-bit window from there gives the rest: a 2/pi = m W 2^-190.
  const uint32_t bits = bits_of(a);
  const uint64_t m = (bits & 0x7FFFFFu) | 0x800000u;
  const int e = static_cast<int>(bits >> 23) - 127 - 23;
  const int start = e - 1;
  const uint64_t w0 = two_over_pi_bits(start), w1 = two_over_pi_bits(start + 64),
                 w2 = two_over_pi_bits(start + 128);
  __extension__ using U128 = unsigned __int128;
  const U128 p2 = static_cast<U128>(m) * w2, p1 = static_cast<U128>(m) * w1,
             p0 = static_cast<U128>(m) * w0;
  const uint64_t r0 = static_cast<uint64_t>(p2);
  U128 carry = (p2 >> 64) + static_cast<uint64_t>(p1);
  const uint64_t r1 = static_cast<uint64_t>(carry);
  carry = (carry >> 64) + (p1 >> 64) + static_cast<uint64_t>(p0);
  const uint64_t r2 = static_cast<uint64_t>(carry);
  // Whole part mod 4: bits 190 and 191; the fraction: bits 0 to 189, as a
  // 192-bit fraction g.
  uint32_t q = static_cast<uint32_t>(r2 >> 62);
  uint64_t g[3] = {(r2 << 2) | (r1 >> 62), (r1 << 2) | (r0 >> 62), r0 << 2};
  const bool upper_half = (g[0] >> 63) != 0;
  if (upper_half) {
    // Nearer the next multiple: q + 1 and the fraction 1 - g, negated.
    ++q;
    g[2] = ~g[2] + 1;
    g[1] = ~g[1] + (g[2] == 0);
    g[0] = ~g[0] + (g[2] == 0 && g[1] == 0);
  }
  DD f{0.0, 0.0};
  for (int k = 5; k >= 0; --k) {
    const uint64_t chunk = (k % 2 == 0 ? g[k / 2] >> 32 : g[k / 2]) & 0xFFFFFFFFu;
    f = f + DD{std::ldexp(static_cast<double>(chunk), -32 * (k + 1)), 0.0};
  }
  r = f * DD{kHalfPiHi, kHalfPiLo};
  if (upper_half) r = -r;
  return q & 3u;
}

// sin r and cos r for |r| <= pi/4 by their series (terms to r^31).
void sin_cos_exact(DD r, DD& s, DD& c) {
  const DD r2 = r * r;
  DD term_s = r, term_c{1.0, 0.0};
  s = r;
  c = term_c;
  for (int n = 1; n <= 15; ++n) {
    term_c = -(term_c * r2) / DD{static_cast<double>((2 * n - 1) * (2 * n)), 0.0};
    term_s = -(term_s * r2) / DD{static_cast<double>((2 * n) * (2 * n + 1)), 0.0};
    c = c + term_c;
    s = s + term_s;
  }
}

// atan t for |t| <= 1/16 by its series (terms to t^33).
DD atan_exact_series(DD t) {
  const DD t2 = t * t;
  DD power = t, sum = t;
  for (int n = 1; n <= 16; ++n) {
    power = -(power * t2);
    sum = sum + power / DD{static_cast<double>(2 * n + 1), 0.0};
  }
  return sum;
}

}  // namespace

float sin_exact(float x) {
  if (!std::isfinite(x)) return static_cast<float>(std::sin(static_cast<double>(x)));
  DD r, s, c;
  const uint32_t q = reduce_exact(std::fabs(x), r);
  sin_cos_exact(r, s, c);
  DD v = (q & 1) ? c : s;
  if (q & 2) v = -v;
  return round_to_single(std::signbit(x) ? -v : v);
}

float cos_exact(float x) {
  if (!std::isfinite(x)) return static_cast<float>(std::cos(static_cast<double>(x)));
  DD r, s, c;
  const uint32_t q = reduce_exact(std::fabs(x), r);
  sin_cos_exact(r, s, c);
  DD v = (q & 1) ? s : c;
  if (q == 1 || q == 2) v = -v;
  return round_to_single(v);
}

float tan_exact(float x) {
  if (!std::isfinite(x)) return static_cast<float>(std::tan(static_cast<double>(x)));
  DD r, s, c;
  const uint32_t q = reduce_exact(std::fabs(x), r);
  sin_cos_exact(r, s, c);
  const DD v = (q & 1) ? -(c / s) : s / c;
  return round_to_single(std::signbit(x) ? -v : v);
}

float atan_exact(float x) {
  if (std::isnan(x)) return static_cast<float>(std::atan(static_cast<double>(x)));
  if (std::isinf(x)) return with_sign_of(x, kHalfPi);
  const double a = std::fabs(static_cast<double>(x));
  const bool inverted = a > 1.0;
  const DD u = inverted ? DD{1.0, 0.0} / DD{a, 0.0} : DD{a, 0.0};
  const int j = static_cast<int>(std::nearbyint(u.hi * 8.0));
  const DD c{j / 8.0, 0.0};
  const DD t = (u - c) / (DD{1.0, 0.0} + u * c);
  DD v = DD{kAtanEighthsHi[j], kAtanEighthsLo[j]} + atan_exact_series(t);
  if (inverted) v = DD{kHalfPiHi, kHalfPiLo} - v;
  return round_to_single(std::signbit(x) ? -v : v);
}

}  // namespace platform::single_functions

using namespace platform;
using namespace platform::single_functions;

float sin_single(float x) {
  PLATFORM_COUNT(sin_single);
  PLATFORM_LOG_ARGUMENT(sin_single, x);
  const uint32_t magnitude = bits_of(x) & kMagnitude;
  // Below 2^-12, sin x lies within |x|^3 / 6 of x, less than half a unit
  // of x's last place: it rounds to x.
  if (magnitude < kTinyBits) return x;
  // Below 2^23, j pi/64 + r: turned_sine's value, within 2^-44.35 of the
  // sine, the reduction's error counted.
  if (magnitude < kFastLimitBits) [[likely]] {
    const CircularTerms p = circular_terms(x);
    const double y = turned_sine(p.sin_j, p.cos_j, p.r);
    if (decides(y)) [[likely]] return static_cast<float>(y);
  }
  return sin_exact(x);
}

float cos_single(float x) {
  PLATFORM_COUNT(cos_single);
  PLATFORM_LOG_ARGUMENT(cos_single, x);
  const uint32_t magnitude = bits_of(x) & kMagnitude;
  // Below 2^-12, 1 - cos x < x^2 / 2 < 2^-25, less than half a unit below
  // 1: it rounds to 1.
  if (magnitude < kTinyBits) return 1.0f;
  // Below 1, the series of cos x to x^14 as a polynomial in x^2, within
  // 2^-43.35 of the value: the remainder lies below x^16/16! < 2^-44.25,
  // and cos x > cos 1 > 2^-0.89, so below 2^-43.36 of the value. Each
  // rounding (x^2's among them) errs by at most 2^-53 of its result, and the
  // results, weighted by how far the value moves with them, sum to less
  // than 4.9 times the value: the roundings (and those of the coefficients)
  // add below 2^-50.7 of it.
  if (magnitude < kUnitBits) {
    const double a = static_cast<double>(x);
    const double y = estrin7(kCosSeries, a * a);
    if (decides(y)) [[likely]] return static_cast<float>(y);
    return cos_exact(x);
  }
  // From 1 to 2^23, turned_sine's value for the cosine, within 2^-44.35
  // of it, as the sine's.
  if (magnitude < kFastLimitBits) [[likely]] {
    const CircularTerms p = circular_terms(x);
    const double y = turned_sine(p.cos_j, -p.sin_j, p.r);
    if (decides(y)) [[likely]] return static_cast<float>(y);
  }
  return cos_exact(x);
}

float tan_single(float x) {
  PLATFORM_COUNT(tan_single);
  PLATFORM_LOG_ARGUMENT(tan_single, x);
  const uint32_t magnitude = bits_of(x) & kMagnitude;
  // Below 2^-12, tan x lies within |x|^3 / 3 (and a little more) of x, less
  // than half a unit of x's last place: it rounds to x.
  if (magnitude < kTinyBits) return x;
  // In [1/2, 1), tan(c + t) by its Taylor series to t^7 about the middle c
  // of the interval of width 1/64 that holds |x| (|x| - c is exact and |t|
  // <= 1/128), the coefficients from a table. Every derivative of tan is a
  // polynomial in tan with no negative coefficient, so on [0, pi/2) each is
  // at least 0 and rises: the remainder is at most the eighth derivative at
  // c + 1/128 times (1/128)^8 / 8!, below 2^-49 of the value at every node
  // (scripts/gen_maths_constants.py checks it); worked out per node with the
  // coefficients' roundings (by the series to t^9 and the remainder after
  // it), the series errs by less than 2^-49.45 of the value. The terms
  // after the first add up to less than a tenth of it, so the evaluation's
  // roundings add below 2^-51.4 of the value (at most 2^-53 each, weighted
  // as the cosine's): within 2^-49.1 of the value in all.
  if (magnitude - kHalfBits < kUnitBits - kHalfBits) {
    const double y = estrin7(kTanNodes[(magnitude >> 18) - kTanNodesFirstIndex],
                             offset_from_middle(x, magnitude, 18));
    if (decides(y)) [[likely]] return with_sign_of(x, y);
    return tan_exact(x);
  }
  // Elsewhere below 2^23, the quotient of the sine and the cosine, each
  // turned_sine's value, within 2^-44.35 of its own: the quotient within
  // 2^-43.3 of the tangent (the two errors and the division's rounding,
  // 2^-53).
  if (magnitude < kFastLimitBits) [[likely]] {
    const CircularTerms p = circular_terms(x);
    const double y = turned_sine(p.sin_j, p.cos_j, p.r) / turned_sine(p.cos_j, -p.sin_j, p.r);
    if (decides(y)) [[likely]] return static_cast<float>(y);
  }
  return tan_exact(x);
}

float atan_single(float x) {
  PLATFORM_COUNT(atan_single);
  PLATFORM_LOG_ARGUMENT(atan_single, x);
  const uint32_t magnitude = bits_of(x) & kMagnitude;
  // Below 2^-12, atan x lies within |x|^3 / 3 of x, less than half a unit
  // of x's last place: it rounds to x.
  if (magnitude < kTinyBits) return x;
  // Below 2^26, atan(c) + atan(t) with t = (|x| - c) / (1 + |x| c), c the
  // middle of the sixteenth of |x|'s binade that holds |x| (so |x| - c is
  // exact and |t| <= 1/64), atan(c) from a table and atan(t) by its series
  // to t^7, summed as (atan(c) + t) + t^3 p with p = -1/3 + t^2/5 - t^4/7:
  // the sum's first part does not wait on the series, and t^3 p is below
  // 2^-12 of it. Within 2^-51.2 of the value: the series' remainder, below
  // t^9/9 (2^-51 of atan(t), which is at most a 25th of the value), adds
  // below 2^-55; |x| c is exact (24 and 6 bits), so t errs only by the
  // roundings of 1 + |x| c and of the quotient, about 2^-52 of t, below
  // 2^-56.6 of the value; what is left are the roundings of atan(c), of
  // atan(c) + t and of the total, each at most 2^-53 of a result within a
  // 25th of the value, and those of the series' terms, below 2^-12 of that.
  if (magnitude < kAtanLimitBits) [[likely]] {
    const double a = std::fabs(static_cast<double>(x));
    const AtanNode& node = kAtanNodes[(magnitude >> 19) - kAtanFirstIndex];
    const double y = atan_sum(node.atan_c, (a - node.c) / (1.0 + a * node.c));
    if (decides(y)) [[likely]] return with_sign_of(x, y);
    return atan_exact(x);
  }
  // From 2^26 on, atan |x| lies within 2^-26 below pi/2, nearer the single
  // above pi/2 than the one below.
  if (magnitude <= kInfinityBits) return with_sign_of(x, kHalfPi);
  return atan_exact(x);
}
