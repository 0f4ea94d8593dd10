// Numbers as text: the printed form of singles and doubles and the
// picture-driven form of format_using_single.
//
// Every text comes from the value's exact decimal expansion, so the digits
// never depend on a library's shortcut. Whole numbers, the common case, take
// a short path that writes their digits directly.
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "core/internal.h"
#include "core/number_text_internal.h"
#include "core/strings_internal.h"

namespace platform {
namespace {

__extension__ using u128 = unsigned __int128;

constexpr auto make_digit_pairs() {
  struct Pairs {
    char bytes[200];
  } pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs.bytes[2 * i] = static_cast<char>('0' + i / 10);
    pairs.bytes[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}
constexpr auto kDigitPairs = make_digit_pairs();

// Writes the digits of v at the end of a buffer ending at `end`; gives the
// first digit's address.
char* write_u64(char* end, uint64_t v) {
  while (v >= 100) {
    const uint64_t pair = v % 100;
    v /= 100;
    end -= 2;
    std::memcpy(end, &kDigitPairs.bytes[2 * pair], 2);
  }
  if (v >= 10) {
    end -= 2;
    std::memcpy(end, &kDigitPairs.bytes[2 * v], 2);
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

// The eight decimal digits of n (below 10^8, leading zeros kept) as the
// bytes 0 to 9 of one 64-bit word, first digit in the lowest byte: all
// digits at once, so they can be stored with one write.
inline uint64_t eight_digit_values(uint32_t n) {
  const uint64_t halves = (n / 10000) | (static_cast<uint64_t>(n % 10000) << 32);
  const uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007Full;
  const uint64_t pairs = hundreds | ((halves - 100 * hundreds) << 16);
  const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
  return tens | ((pairs - 10 * tens) << 8);
}

void digits_of_u128(u128 v, ExactDecimal& out) {
  char buffer[48];
  char* end = buffer + sizeof buffer;
  char* first;
  constexpr uint64_t kTen19 = 10000000000000000000ull;
  if (v <= UINT64_MAX) {
    first = write_u64(end, static_cast<uint64_t>(v));
  } else {
    const u128 high = v / kTen19;
    uint64_t low = static_cast<uint64_t>(v % kTen19);
    char* p = end;
    for (int i = 0; i < 19; ++i) {
      *--p = static_cast<char>('0' + low % 10);
      low /= 10;
    }
    if (high <= UINT64_MAX) {
      first = write_u64(p, static_cast<uint64_t>(high));
    } else {
      uint64_t middle = static_cast<uint64_t>(high % kTen19);
      for (int i = 0; i < 19; ++i) {
        *--p = static_cast<char>('0' + middle % 10);
        middle /= 10;
      }
      first = write_u64(p, static_cast<uint64_t>(high / kTen19));
    }
  }
  out.count = static_cast<int>(end - first);
  std::memcpy(out.digits, first, static_cast<size_t>(out.count));
}

// A non-negative whole number in base 10^9 limbs, least significant first.
struct BigNumber {
  uint32_t limbs[ExactDecimal::kMaxDigits / 9 + 2];
  int size = 0;

  void set(uint64_t v) {
    size = 0;
    do {
      limbs[size++] = static_cast<uint32_t>(v % 1000000000u);
      v /= 1000000000u;
    } while (v != 0);
  }
  void multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
      const uint64_t t = static_cast<uint64_t>(limbs[i]) * factor + carry;
      limbs[i] = static_cast<uint32_t>(t % 1000000000u);
      carry = t / 1000000000u;
    }
    while (carry != 0) {
      limbs[size++] = static_cast<uint32_t>(carry % 1000000000u);
      carry /= 1000000000u;
    }
  }
  void to_digits(ExactDecimal& out) const {
    char* p = out.digits;
    char top[10];
    char* top_first = write_u64(top + 10, limbs[size - 1]);
    const int top_len = static_cast<int>(top + 10 - top_first);
    std::memcpy(p, top_first, static_cast<size_t>(top_len));
    p += top_len;
    for (int i = size - 2; i >= 0; --i) {
      uint32_t v = limbs[i];
      for (int j = 8; j >= 0; --j) {
        p[j] = static_cast<char>('0' + v % 10);
        v /= 10;
      }
      p += 9;
    }
    out.count = static_cast<int>(p - out.digits);
  }
};

// Largest n with 5^n below 2^128.
constexpr int kMaxPow5In128 = 55;

constexpr auto make_powers(unsigned base, int count) {
  struct Powers {
    u128 values[56];
  } powers{};
  u128 r = 1;
  for (int i = 0; i < count; ++i) {
    powers.values[i] = r;
    r *= base;
  }
  return powers;
}
constexpr auto kPow5 = make_powers(5, kMaxPow5In128 + 1);
// Powers of ten up to 10^38, the largest below 2^128.
constexpr auto kPow10 = make_powers(10, 39);

inline u128 pow5(int n) { return kPow5.values[n]; }

int bit_length(uint64_t v) { return 64 - __builtin_clzll(v); }

// A finite value's magnitude as mantissa x 2^exponent2, read from its bits.
struct Binary {
  uint64_t mantissa;
  int exponent2;
};

// A single's or a double's Binary: the stored fraction (23 or 52 bits) with
// its hidden bit, and the exponent of its lowest bit, which in a subnormal
// is that of the smallest subnormal (-149 or -1074).
template <typename Real>
inline Binary binary_of(Real x) {
  using Bits = std::conditional_t<sizeof(Real) == 4, uint32_t, uint64_t>;
  static_assert(sizeof(Real) == sizeof(Bits));
  constexpr int kFractionBits = std::numeric_limits<Real>::digits - 1;
  constexpr int kSubnormalExponent2 =
      std::numeric_limits<Real>::min_exponent - std::numeric_limits<Real>::digits;
  constexpr Bits kHiddenBit = Bits{1} << kFractionBits;
  constexpr Bits kExponentMask = 2 * std::numeric_limits<Real>::max_exponent - 1;
  const Bits bits = std::bit_cast<Bits>(x);
  const Bits biased = (bits >> kFractionBits) & kExponentMask;
  const Bits fraction = bits & (kHiddenBit - 1);
  if (biased == 0) return {fraction, kSubnormalExponent2};
  return {fraction | kHiddenBit, static_cast<int>(biased) + kSubnormalExponent2 - 1};
}

// The most decimals the short road below takes: 10^27 x a single's 24-bit
// mantissa stays below 2^114.
constexpr int kMaxShortDecimals = 27;

// mantissa x 2^exponent2 x 10^decimals rounded to a whole number (an exact
// half up, or to the even number), for a mantissa below 2^24. False when the
// result does not fit 64 bits; the long road then takes over.
inline bool scaled_whole(uint64_t mantissa, int exponent2, int decimals, bool half_to_even,
                         uint64_t& out) {
  const u128 product = static_cast<u128>(mantissa) * kPow10.values[decimals];
  if (exponent2 >= 0) {
    if (exponent2 > 63 || product > (static_cast<u128>(UINT64_MAX) >> exponent2)) return false;
    out = static_cast<uint64_t>(product << exponent2);
    return true;
  }
  const int shift = -exponent2;
  if (shift >= 120) {  // the product is below a quarter: rounds to 0
    out = 0;
    return true;
  }
  const u128 whole = product >> shift;
  if (whole >= UINT64_MAX) return false;
  const u128 rest = product - (whole << shift);
  const u128 half = static_cast<u128>(1) << (shift - 1);
  const bool up = rest > half || (rest == half && (!half_to_even || (whole & 1) != 0));
  out = static_cast<uint64_t>(whole) + (up ? 1 : 0);
  return true;
}

}  // namespace

void exact_decimal(uint64_t mantissa, int exponent2, ExactDecimal& out) {
  out.fraction_digits = 0;
  if (mantissa == 0) {
    out.count = 0;
    return;
  }
  const int zeros = __builtin_ctzll(mantissa);
  mantissa >>= zeros;
  exponent2 += zeros;
  if (exponent2 >= 0) {
    if (bit_length(mantissa) + exponent2 <= 128) {
      digits_of_u128(static_cast<u128>(mantissa) << exponent2, out);
      return;
    }
    BigNumber big;
    big.set(mantissa);
    int left = exponent2;
    for (; left >= 29; left -= 29) big.multiply(1u << 29);
    if (left > 0) big.multiply(1u << left);
    big.to_digits(out);
    return;
  }
  // mantissa / 2^n is mantissa x 5^n / 10^n.
  const int n = -exponent2;
  out.fraction_digits = n;
  if (n <= kMaxPow5In128) {
    u128 product;
    if (!__builtin_mul_overflow(static_cast<u128>(mantissa), pow5(n), &product)) {
      digits_of_u128(product, out);
      return;
    }
  }
  BigNumber big;
  big.set(mantissa);
  int left = n;
  for (; left >= 13; left -= 13) big.multiply(1220703125u);  // 5^13
  uint32_t rest = 1;
  for (; left > 0; --left) rest *= 5;
  big.multiply(rest);
  big.to_digits(out);
}

void exact_decimal_of(float x, ExactDecimal& out) {
  const Binary b = binary_of(x);
  exact_decimal(b.mantissa, b.exponent2, out);
}

void exact_decimal_of(double x, ExactDecimal& out) {
  const Binary b = binary_of(x);
  exact_decimal(b.mantissa, b.exponent2, out);
}

int round_to_significant(const ExactDecimal& value, int keep, char* digits, int* exponent10) {
  *exponent10 = value.count - 1 - value.fraction_digits;
  int count = value.count < keep ? value.count : keep;
  std::memcpy(digits, value.digits, static_cast<size_t>(count));
  if (value.count > keep) {
    const char next = value.digits[keep];
    bool up = next > '5';
    if (next == '5') {
      bool rest_nonzero = false;
      for (int i = keep + 1; i < value.count && !rest_nonzero; ++i) {
        rest_nonzero = value.digits[i] != '0';
      }
      // An exact half goes to the even digit.
      up = rest_nonzero || ((digits[keep - 1] - '0') & 1) != 0;
    }
    if (up) {
      int i = count - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits[0] = '1';
        ++*exponent10;
      }
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;
  return count;
}

int layout_number(bool negative, const char* digits, int count, int exponent10,
                  const NumberStyle& style, char* out) {
  char* p = out;
  *p++ = negative ? '-' : ' ';
  if (exponent10 >= style.exponent_from || exponent10 - count < style.exponent_below) {
    *p++ = digits[0];
    if (count > 1) {
      *p++ = '.';
      copy_text_bytes(p, digits + 1, count - 1);
      p += count - 1;
    }
    *p++ = style.exponent_letter;
    *p++ = exponent10 < 0 ? '-' : '+';
    const int magnitude = exponent10 < 0 ? -exponent10 : exponent10;
    if (magnitude >= 100) *p++ = static_cast<char>('0' + magnitude / 100);
    *p++ = static_cast<char>('0' + magnitude / 10 % 10);
    *p++ = static_cast<char>('0' + magnitude % 10);
    return static_cast<int>(p - out);
  }
  if (exponent10 >= 0) {
    const int whole = exponent10 + 1;
    for (int i = 0; i < whole; ++i) *p++ = i < count ? digits[i] : '0';
    if (count > whole) {
      *p++ = '.';
      copy_text_bytes(p, digits + whole, count - whole);
      p += count - whole;
    }
  } else {
    *p++ = '.';
    for (int i = 0; i < -exponent10 - 1; ++i) *p++ = '0';
    copy_text_bytes(p, digits, count);
    p += count;
  }
  return static_cast<int>(p - out);
}

namespace {

constexpr NumberStyle kSingleStyle{7, -8, 'E'};
constexpr NumberStyle kDoubleStyle{16, -17, 'D'};

// Text of a value that is not a number or not finite.
int write_not_finite(bool negative, bool is_nan, char* out) {
  out[0] = negative && !is_nan ? '-' : ' ';
  std::memcpy(out + 1, is_nan ? "NAN" : "INF", 3);
  return 4;
}

// The sign position and the digits of a whole number.
int write_whole(bool negative, uint64_t magnitude, char* out) {
  char buffer[24];
  char* first = write_u64(buffer + sizeof buffer, magnitude);
  const int count = static_cast<int>(buffer + sizeof buffer - first);
  out[0] = negative ? '-' : ' ';
  std::memcpy(out + 1, first, static_cast<size_t>(count));
  return count + 1;
}

}  // namespace

namespace {

// The 7 significant digits of a finite, non-zero single (an exact half to the
// even digit, trailing zeros dropped) by 128-bit arithmetic, without the
// full expansion. Gives the digit count, or 0 when the value lies outside
// the range this road covers.
int short_significant_digits(float x, char* digits, int* exponent10) {
  const Binary b = binary_of(x);
  // The decimal exponent of 2^(bits - 1) never exceeds that of |x| and is
  // at most one below it.
  const int bits = bit_length(b.mantissa) + b.exponent2;
  int decimals = 6 - (((bits - 1) * 78913) >> 18);  // 78913 / 2^18 ~ log10(2)
  uint64_t scaled = 0;
  const auto scale = [&] {
    return decimals >= 0 && decimals <= kMaxShortDecimals &&
           scaled_whole(b.mantissa, b.exponent2, decimals, true, scaled);
  };
  if (!scale()) return 0;
  if (scaled >= 10'000'000) {
    // Eight digits, or seven nines rounded up: one decimal fewer.
    --decimals;
    if (!scale()) return 0;
  }
  if (scaled < 1'000'000 || scaled >= 10'000'000) return 0;
  *exponent10 = 6 - decimals;
  // Seven digits: the eight-digit form without its leading zero.
  const uint64_t values = eight_digit_values(static_cast<uint32_t>(scaled)) >> 8;
  const uint64_t text = values + 0x0030303030303030ull;
  std::memcpy(digits, &text, sizeof text);
  // The last digit that is not 0 ends the digits.
  return (63 - __builtin_clzll(values)) / 8 + 1;
}

}  // namespace

int single_text(float x, char* out) {
  if (!std::isfinite(x)) return write_not_finite(std::signbit(x), std::isnan(x), out);
  const float magnitude = std::fabs(x);
  if (magnitude < 1e7f && magnitude == std::trunc(magnitude)) {
    return write_whole(x < 0, static_cast<uint64_t>(magnitude), out);
  }
  char digits[40];  // 17 digits at most; the rest quiets a bounds warning on their copies
  int exponent10;
  int count = short_significant_digits(x, digits, &exponent10);
  if (count == 0) {
    ExactDecimal value;
    exact_decimal_of(x, value);
    count = round_to_significant(value, 7, digits, &exponent10);
  }
  return layout_number(x < 0, digits, count, exponent10, kSingleStyle, out);
}

int double_text(double x, char* out) {
  if (!std::isfinite(x)) return write_not_finite(std::signbit(x), std::isnan(x), out);
  const double magnitude = std::fabs(x);
  if (magnitude < 1e15 && magnitude == std::trunc(magnitude)) {
    return write_whole(x < 0, static_cast<uint64_t>(magnitude), out);
  }
  ExactDecimal value;
  exact_decimal_of(x, value);
  char digits[40];  // 17 digits at most; the rest quiets a bounds warning on their copies
  int exponent10;
  int count = round_to_significant(value, 16, digits, &exponent10);
  if (count == 16 && digits[15] == '9') {
    count = round_to_significant(value, 15, digits, &exponent10);
  }
  return layout_number(x < 0, digits, count, exponent10, kDoubleStyle, out);
}

namespace {

// The value times 10^decimals rounded half up, as digits without leading
// zeros (none for 0), from its full decimal expansion.
void scaled_from_expansion(float value, int decimal_positions, char* scaled, int* count) {
  ExactDecimal exact;
  exact_decimal_of(value, exact);
  int scaled_count;
  const int dropped = exact.fraction_digits - decimal_positions;
  if (exact.count == 0) {
    scaled_count = 0;
  } else if (dropped <= 0) {
    std::memcpy(scaled, exact.digits, static_cast<size_t>(exact.count));
    std::memset(scaled + exact.count, '0', static_cast<size_t>(-dropped));
    scaled_count = exact.count - dropped;
  } else {
    scaled_count = exact.count - dropped;
    const char next = scaled_count >= 0 ? exact.digits[scaled_count] : '0';
    if (scaled_count < 0) scaled_count = 0;
    std::memcpy(scaled + 1, exact.digits, static_cast<size_t>(scaled_count));
    scaled[0] = '0';
    if (next >= '5') {
      int i = scaled_count;
      while (scaled[i] == '9') scaled[i--] = '0';
      ++scaled[i];
    }
    // Drop the guard digit unless the carry reached it.
    if (scaled[0] == '0') {
      std::memmove(scaled, scaled + 1, static_cast<size_t>(scaled_count));
    } else {
      ++scaled_count;
    }
  }
  *count = scaled_count;
}

}  // namespace

int format_field(float value, int whole_positions, int decimal_positions, bool has_point,
                 char* out) {
  const bool negative = std::signbit(value) && value != 0.0f;
  char* p = out;
  if (!std::isfinite(value)) {
    *p++ = '%';
    return static_cast<int>(p - out) + write_not_finite(negative, std::isnan(value), p);
  }
  // The value times 10^decimals, rounded half up: its digits, no leading zeros.
  char scaled[kFieldTextRoom];
  const char* digits = scaled;
  int digit_count;
  uint64_t short_scaled;
  const Binary binary = binary_of(value);
  if (decimal_positions <= kMaxShortDecimals &&
      scaled_whole(binary.mantissa, binary.exponent2, decimal_positions, false, short_scaled)) {
    digits = write_u64(scaled + 20, short_scaled);
    digit_count = short_scaled == 0 ? 0 : static_cast<int>(scaled + 20 - digits);
  } else {
    scaled_from_expansion(value, decimal_positions, scaled, &digit_count);
  }
  // The last `decimal_positions` digits are the decimals (zeros in front of
  // them when there are fewer); the rest is the whole part.
  const int fraction_available = digit_count < decimal_positions ? digit_count : decimal_positions;
  const char* whole = digits;
  int whole_count = digit_count - fraction_available;
  while (whole_count > 0 && *whole == '0') {
    ++whole;
    --whole_count;
  }
  const int sign_width = negative ? 1 : 0;
  bool zero_before_point = false;
  if (whole_count == 0) {
    // A "0" before the point when a position is left for it (always without a point).
    zero_before_point = !has_point || sign_width + 1 <= whole_positions;
  }
  const int width = sign_width + whole_count + (zero_before_point ? 1 : 0);
  if (width > whole_positions) {
    *p++ = '%';
  } else {
    for (int i = width; i < whole_positions; ++i) *p++ = ' ';
  }
  if (negative) *p++ = '-';
  if (zero_before_point) *p++ = '0';
  copy_text_bytes(p, whole, whole_count);
  p += whole_count;
  if (has_point) {
    *p++ = '.';
    for (int i = fraction_available; i < decimal_positions; ++i) *p++ = '0';
    copy_text_bytes(p, digits + digit_count - fraction_available, fraction_available);
    p += fraction_available;
  }
  return static_cast<int>(p - out);
}

}  // namespace platform

using namespace platform;

namespace {

// Room for the printed text of any single or double.
constexpr int32_t kNumberTextRoom = 40;

// A temporary holding the printed text of x, as `write_text` writes it.
template <typename Real>
inline RuntimeString* temp_number_text(Real x, int (*write_text)(Real, char*)) {
  RuntimeString* s = temp_with_length(kNumberTextRoom);
  s->len = write_text(x, s->data);
  return s;
}

}  // namespace

RuntimeString* string_from_single(float x) {
  PLATFORM_COUNT(string_from_single);
  if (error_pending()) return temp_empty();
  return temp_number_text(x, single_text);
}

RuntimeString* string_from_double(double x) {
  PLATFORM_COUNT(string_from_double);
  if (error_pending()) return temp_empty();
  return temp_number_text(x, double_text);
}

namespace {

// A field starts at "#" or at a point followed by "#".
bool field_starts(const char* p, int at, int length) {
  return p[at] == '#' || (p[at] == '.' && at + 1 < length && p[at + 1] == '#');
}

}  // namespace

int32_t format_using_single(RuntimeString* picture, float value, int32_t position,
                            RuntimeString* output) {
  PLATFORM_COUNT(format_using_single);
  if (error_pending()) return position;
  if (picture == nullptr || output == nullptr || (output->flags & kStringReadOnly) ||
      position < 0 || position >= picture->len) {
    raise_error(kErrorIllegalFunctionCall);
    return position;
  }
  const char* pic = picture->data;
  const int32_t length = picture->len;
  int32_t at = position;
  while (at < length && !field_starts(pic, at, length)) ++at;
  if (at == length) {
    raise_error(kErrorIllegalFunctionCall);  // no digit position in the rest of the picture
    return position;
  }
  const int32_t field_start = at;
  int whole_positions = 0;
  int decimal_positions = 0;
  bool has_point = false;
  while (at < length && pic[at] == '#') {
    ++whole_positions;
    ++at;
  }
  if (at < length && pic[at] == '.') {
    has_point = true;
    ++at;
    while (at < length && pic[at] == '#') {
      ++decimal_positions;
      ++at;
    }
  }
  const int32_t field_end = at;
  while (at < length && !field_starts(pic, at, length)) ++at;

  if (whole_positions + decimal_positions > kMaxFieldDigits) {
    raise_error(kErrorIllegalFunctionCall);
    return position;
  }
  // Literal text before the field, the field, literal text up to the next field.
  const int32_t before = field_start - position;
  const int32_t after = at - field_end;
  const size_t room = static_cast<size_t>(before) + static_cast<size_t>(after) + kFieldTextRoom;
  char local[2 * kFieldTextRoom];
  std::vector<char> large;
  char* text = local;
  if (room > sizeof local) {
    large.resize(room);
    text = large.data();
  }
  copy_text_bytes(text, pic + position, before);
  int written = before;
  written += format_field(value, whole_positions, decimal_positions, has_point, text + written);
  copy_text_bytes(text + written, pic + field_end, after);
  written += after;
  string_set_bytes(output, text, written);
  return at;
}
