// The pieces of the number-to-text operations, shared with the core's tests.
// Only platform/core and its tests include this file.
#pragma once

#include <cstdint>

namespace platform {

// A non-negative value's exact decimal expansion: the significant digits
// (no leading zeros; none for 0) and how many of them follow the point.
struct ExactDecimal {
  static constexpr int kMaxDigits = 800;  // a double needs at most 767
  char digits[kMaxDigits];
  int count;
  int fraction_digits;
};

// The exact expansion of mantissa x 2^exponent2.
void exact_decimal(uint64_t mantissa, int exponent2, ExactDecimal& out);
// The exact expansion of |x|.
void exact_decimal_of(float x, ExactDecimal& out);
void exact_decimal_of(double x, ExactDecimal& out);

// Rounds to `keep` significant digits (an exact half to the even digit),
// drops trailing zeros; gives the digit count and the decimal exponent of
// the first digit.
int round_to_significant(const ExactDecimal& value, int keep, char* digits, int* exponent10);

// The printed form's limits: exponent form from `exponent_from` up, or when
// the exponent minus the digit count falls below `exponent_below`.
struct NumberStyle {
  int exponent_from;
  int exponent_below;
  char exponent_letter;
};
// Writes the sign position and the digits in fixed or exponent form.
int layout_number(bool negative, const char* digits, int count, int exponent10,
                  const NumberStyle& style, char* out);

// The printed texts of a single and of a double (at most 40 bytes).
int single_text(float x, char* out);
int double_text(double x, char* out);

// The most digit positions a picture's field may have.
constexpr int kMaxFieldDigits = 255;
// Room for one formatted field, its digits and its marks.
constexpr int kFieldTextRoom = ExactDecimal::kMaxDigits + kMaxFieldDigits + 8;

// One field of a picture: whole positions, decimals, whether it has a point.
int format_field(float value, int whole_positions, int decimal_positions, bool has_point,
                 char* out);

}  // namespace platform
