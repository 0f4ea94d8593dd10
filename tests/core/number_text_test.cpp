// Numbers as text: the printed forms of singles and doubles and the
// picture-driven format, checked against tables of exact texts.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "core/number_text_internal.h"
#include "core_test_host.h"

namespace core_test {
namespace {

using NumberTextTest = CoreTest;

struct SingleCase {
  float value;
  const char* text;
};

TEST_F(NumberTextTest, SingleTexts) {
  const SingleCase cases[] = {
      {20.0f, " 20"},
      {0.5f, " .5"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {-20.0f, "-20"},
      {-0.5f, "-.5"},
      {1.5f, " 1.5"},
      {100.0f, " 100"},
      {9999.0f, " 9999"},
      {1234567.0f, " 1234567"},
      {9999999.0f, " 9999999"},
      {10000000.0f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {0.1f, " .1"},
      {3.1415926f, " 3.141593"},
      {123456.7f, " 123456.7"},
      {705.5474853515625f, " 705.5475"},
      {1.9999999f, " 2"},                // rounding carries into a new digit
      {999999.97f, " 1000000"},          // 999999.96875: the carry adds a whole digit
      {-0.0999999940f, "-9.999999E-02"},
      {0.3f, " .3"},
      {1234566.5f, " 1234566"},          // an exact half goes to the even digit
      {1234567.5f, " 1234568"},
      {1e-7f, " .0000001"},              // exponent minus digits is -8: still fixed
      {1.5e-7f, " 1.5E-07"},
      {1e-8f, " 1E-08"},
      {-2.5e-9f, "-2.5E-09"},
      {1e20f, " 1E+20"},
      {1e-40f, " 9.999946E-41"},          // subnormal
      {FLT_MAX, " 3.402823E+38"},
      {std::numeric_limits<float>::infinity(), " INF"},
      {-std::numeric_limits<float>::infinity(), "-INF"},
  };
  for (const auto& c : cases) {
    // The mark is taken before the call and released only after text_of has read the result, so
    // the string is still live when read and no temp strings carry into the next case.
    const TempMark mark = temp_string_mark();
    EXPECT_EQ(text_of(string_from_single(c.value)), c.text) << "value " << c.value;
    release_temp_strings(mark);
  }
}

// One printed-double expectation; doubles keep up to sixteen significant digits and use D as the
// exponent letter.
struct DoubleCase {
  double value;
  const char* text;
};

// The first value comes from an exact subtraction, so the double is exactly 1234.50390625 and all
// twelve digits print. 1e15 still fits sixteen places and prints fixed, while 1e16 switches to
// D+16. The last case widens the single exactly, so the double form shows the full
// 705.5474853515625 that the single form cuts to 705.5475.
TEST_F(NumberTextTest, DoubleTexts) {
  const DoubleCase cases[] = {
      {37234.50390625 - 36000.0, " 1234.50390625"},
      {20.0, " 20"},
      {0.5, " .5"},
      {0.0, " 0"},
      {-1.25, "-1.25"},
      {0.1, " .1"},
      {1.0 / 3.0, " .3333333333333333"},
      {2.0 / 3.0, " .6666666666666666"},
      {0.7, " .7"},
      {1.234567890123459, " 1.23456789012346"},       // 16th digit 9: 15 digits
      {1234567890123459.0, " 1234567890123460"},
      {1e15, " 1000000000000000"},
      {1e16, " 1D+16"},
      {1e-16, " .0000000000000001"},
      {1e-17, " 1D-17"},
      {1e100, " 1D+100"},
      {-1e-300, "-1D-300"},
      {DBL_MAX, " 1.797693134862316D+308"},
      {4.9406564584124654e-324, " 4.940656458412465D-324"},
      {static_cast<double>(705.5474853515625f), " 705.5474853515625"},
  };
  for (const auto& c : cases) {
    const TempMark mark = temp_string_mark();
    EXPECT_EQ(text_of(string_from_double(c.value)), c.text) << "value " << c.value;
    release_temp_strings(mark);
  }
}

struct PictureCase {
  const char* picture;
  float value;
  const char* text;
};

// Each # is a digit place and . the decimal point, and the minus takes a place of its own. A
// result wider than the field is still written in full, behind a leading %. A zero before the
// point appears only when a place is free for it, as in  0.50 against -.50. Unlike the printed
// texts, exact halves round away from zero, so 0.125 gives 0.13 and -0.125 gives -0.13. Long
// fractions show the single's exact expansion padded with zeros.
TEST_F(NumberTextTest, FormatUsingPictures) {
  const PictureCase cases[] = {
      {"###.##############", 705.5474853515625f, "705.54748535156250"},
      {"###.#############", 704.5474853515625f, "704.5474853515625"},
      {"###.##", 1234.5f, "%1234.50"},     // whole part does not fit
      {"##.##", 99.999f, "%100.00"},       // fits only before rounding
      {"###.##", 0.5f, "  0.50"},
      {"###.##", -5.5f, " -5.50"},
      {"##.##", -12.5f, "%-12.50"},        // the minus needs a position too
      {"#.##", -0.5f, "-.50"},             // no room left for the zero
      {".##", 0.5f, ".50"},
      {".##", -0.5f, "%-.50"},
      {"###.##", 2.675f, "  2.67"},         // the single is 2.67499995...
      {"###.##", 0.125f, "  0.13"},         // an exact half rounds up
      {"###.##", -0.125f, " -0.13"},
      {"###", 2.5f, "  3"},
      {"###", 0.4f, "  0"},
      {"###.##", -0.0f, "  0.00"},
      {"#.####", 1e-30f, "0.0000"},
      {"x=##.# cm", 1.25f, "x= 1.3 cm"},     // literal text around the field
      {"#.#", 0.25f, "0.3"},                 // halves round up, odd or even
      {"#.#", 0.75f, "0.8"},
      {"###", 0.5f, "  1"},
      {"#.##", 3e9f, "%3000000000.00"},
      {"#.##", 1e20f, "%100000002004087734272.00"},  // beyond 64-bit digits
      {"#.###########################", 1.1f, "1.100000023841857910156250000"},
      {"#.############################", 1.1f, "1.1000000238418579101562500000"},
      {"#.##############################", 1e-30f, "0.000000000000000000000000000001"},
  };
  for (const auto& c : cases) {
    const TempMark mark = temp_string_mark();
    // next is the picture position after the field and the literal text around it, so a picture
    // holding one field is used up to its length.
    RuntimeString* out = string_new(0, true);
    const int32_t length = static_cast<int32_t>(std::strlen(c.picture));
    const int32_t next = format_using_single(string_from_text(c.picture), c.value, 0, out);
    EXPECT_EQ(text_of(out), c.text) << c.picture << " " << c.value;
    EXPECT_EQ(next, length) << c.picture;
    EXPECT_EQ(pending_error_number, 0);
    release_temp_strings(mark);
  }
}

// From position 0 on ##.#|##, the first field and the literal | after it are written, and the call
// returns 5, where the second field starts. The call from 5 formats ## and returns 7. The second
// text is  7 rather than  1.3| 7, so each call replaces the output instead of adding to it.
TEST_F(NumberTextTest, FormatUsingWalksThePictureFieldByField) {
  RuntimeString* picture = string_from_text("##.#|##");
  // Made with false and freed by hand at the end, outside any temp mark.
  RuntimeString* out = string_new(0, false);
  EXPECT_EQ(format_using_single(picture, 1.25f, 0, out), 5);
  EXPECT_EQ(text_of(out), " 1.3|");
  EXPECT_EQ(format_using_single(picture, 7.0f, 5, out), 7);
  EXPECT_EQ(text_of(out), " 7");
  string_free(out);
}

// A picture with no digit place, an empty one, or a start at or past the end or below zero makes
// the call return the position it was given. The call also raises Illegal function call and leaves
// the output holding its old text.
TEST_F(NumberTextTest, FormatUsingRejectsBadPictures) {
  const struct {
    const char* picture;
    int32_t position;
  } cases[] = {{"abc", 0}, {"", 0}, {"###", 3}, {"###", -1}};
  for (const auto& c : cases) {
    RuntimeString* out = string_new(0, true);
    string_assign(out, string_from_text("kept"));
    EXPECT_EQ(format_using_single(string_from_text(c.picture), 1.0f, c.position, out),
              c.position);
    EXPECT_EQ(pending_error_number, kErrorIllegalFunctionCall) << c.picture;
    EXPECT_EQ(text_of(out), "kept");
    pending_error_number = 0;
  }
}

// With an error pending, both conversions give an empty text, and the format call writes nothing
// and returns its start position. The pending number stays the one first raised.
TEST_F(NumberTextTest, TextsAreEmptyWhileAnErrorIsPending) {
  raise_error(kErrorOverflow);
  EXPECT_EQ(text_of(string_from_single(20.0f)), "");
  EXPECT_EQ(text_of(string_from_double(20.0)), "");
  RuntimeString* out = string_new(0, true);
  EXPECT_EQ(format_using_single(string_from_text("##"), 1.0f, 0, out), 0);
  EXPECT_EQ(text_of(out), "");
  EXPECT_EQ(pending_error_number, kErrorOverflow);
}

}  // namespace
}  // namespace core_test

namespace core_test {
namespace {

// x's significant digits rounded to `keep` through its exact expansion.
struct RoundedDigits {
  // Holds the kept digits with trailing zeros removed, their count, and the decimal exponent of
  // the first digit as %e would print it.
  char digits[20];
  int count;
  int exponent10;
};

template <typename Real>
RoundedDigits rounded_exactly(Real x, int keep) {
  platform::ExactDecimal exact;
  platform::exact_decimal_of(x, exact);
  RoundedDigits rounded;
  rounded.count = platform::round_to_significant(exact, keep, rounded.digits, &rounded.exponent10);
  return rounded;
}

// The C library's exact "%.*e" also rounds the exact value half to even, so
// the two must agree on the significant digits and the exponent of any value.
template <typename Real, typename Bits>
void expect_digits_agree_with_library(int keep, Bits (*next_bits)(uint64_t&)) {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 200000; ++i) {
    const Real x = std::bit_cast<Real>(next_bits(state));
    if (!std::isfinite(x) || x == 0) continue;
    const RoundedDigits rounded = rounded_exactly(x, keep);
    char library[64];
    // With keep - 1 places after the point, %e gives keep significant digits. fabs drops the sign,
    // and a float widens to double exactly, so the library rounds the same value.
    std::snprintf(library, sizeof library, "%.*e", keep - 1, static_cast<double>(std::fabs(x)));
    // For 7.055475e+02, the digits are the first character plus everything between the point and
    // the e, 7055475, and the exponent read after the e is 2. Trailing zeros are then stripped, so
    // 1.000000e+07 compares as 1.
    std::string expected_digits(1, library[0]);
    const char* e = std::strchr(library, 'e');
    expected_digits.append(static_cast<const char*>(library) + 2, e);
    while (expected_digits.size() > 1 && expected_digits.back() == '0') expected_digits.pop_back();
    ASSERT_EQ(std::string(rounded.digits, static_cast<size_t>(rounded.count)), expected_digits)
        << library;
    ASSERT_EQ(rounded.exponent10, std::atoi(e + 1)) << library;
  }
}

// A xorshift step on the 64-bit state; a zero state would stay zero, so each seed used here is
// nonzero.
uint64_t next_random(uint64_t& state) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

TEST(NumberDigits, SinglesAgreeWithTheLibrary) {
  expect_digits_agree_with_library<float, uint32_t>(
      7, [](uint64_t& s) { return static_cast<uint32_t>(next_random(s)); });
}

// The printed single's short road (128-bit scaling) against the full
// expansion, over random bit patterns of every exponent.
TEST(NumberDigits, SingleTextsAgreeWithTheFullExpansion) {
  // The reference text lays out the exactly rounded digits in the style of the printed singles:
  // seven digits, fixed down to the -8 seen in SingleTexts, and the letter E. single_text must
  // give the same bytes.
  uint64_t state = 0xD1B54A32D192ED03ull;
  for (int i = 0; i < 1000000; ++i) {
    const auto x = std::bit_cast<float>(static_cast<uint32_t>(next_random(state)));
    if (!std::isfinite(x) || x == 0) continue;
    const RoundedDigits rounded = rounded_exactly(x, 7);
    char expected[48];
    const int expected_length =
        platform::layout_number(x < 0, rounded.digits, rounded.count, rounded.exponent10,
                                platform::NumberStyle{7, -8, 'E'}, expected);
    char text[48];
    const int length = platform::single_text(x, text);
    ASSERT_EQ(std::string(text, static_cast<size_t>(length)),
              std::string(expected, static_cast<size_t>(expected_length)))
        << std::hexfloat << x;
  }
}

TEST(NumberDigits, DoublesAgreeWithTheLibrary) {
  expect_digits_agree_with_library<double, uint64_t>(16, next_random);
}

}  // namespace
}  // namespace core_test

namespace core_test {
namespace {

// Away from exact halves, a picture's digits are the C library's "%.*f"
// digits (which differ only in how they break an exact half).
TEST(NumberDigits, PictureFieldsAgreeWithTheLibraryAwayFromHalves) {
  uint64_t state = 0x2545F4914F6CDD1Dull;
  int compared = 0;
  for (int i = 0; i < 100000; ++i) {
    const uint64_t r = next_random(state);
    // A whole number in [-1e9, 1e9] divided by 2 to the power of the top five bits, 0 to 31; the
    // places run from 0 to 14.
    const float x = static_cast<float>(static_cast<int64_t>(r % 2000000001) - 1000000000) /
                    static_cast<float>(1u << (r >> 59));
    const int decimals = static_cast<int>((r >> 40) % 15);
    platform::ExactDecimal exact;
    platform::exact_decimal_of(x, exact);
    // A tie at decimals places has exactly one more fraction digit, and that digit is a 5, as with
    // 0.125 at two places. The two roundings split only on such ties.
    const bool exact_half = exact.fraction_digits == decimals + 1 && exact.count > 0 &&
                            exact.digits[exact.count - 1] == '5';
    if (exact_half || std::fabs(x) >= 999.0f) continue;
    char text[400];
    const int length = platform::format_field(x, 4, decimals, decimals > 0, text);
    std::string mine(text, static_cast<size_t>(length));
    // format_field pads on the left with spaces, which %.*f does not, so the spaces are removed
    // before comparing.
    mine.erase(0, mine.find_first_not_of(' '));
    char library[64];
    std::snprintf(library, sizeof library, "%.*f", decimals, static_cast<double>(x));
    ASSERT_EQ(mine, library) << x << " with " << decimals << " decimals";
    ++compared;
  }
  EXPECT_GT(compared, 10000);
}

}  // namespace
}  // namespace core_test
