// Numbers: the random sequence, rounding, the single-precision functions and
// the checked functions with their errors.
#include <bit>
#include <cmath>
#include <vector>

#include "core/numbers_internal.h"
#include "core_test_host.h"
#include "platform/runtime_access.h"

namespace core_test {
namespace {

using NumbersTest = CoreTest;

// 327680 is the seed right after setup. The first draw times 1000, rounded as a single, is the
// 705.5474853515625 the number-text tests print, and that draw moves the seed to 11837123.
TEST_F(NumbersTest, FirstDrawTimesThousandAsASingle) {
  EXPECT_EQ(platform::random_seed_get(), 327680u);
  const float value = random_single();
  EXPECT_EQ(static_cast<float>(value * 1000.0f), 705.5474853515625f);
  EXPECT_EQ(platform::random_seed_get(), 11837123u);
}

// One pass over the whole cycle: every 24-bit state once, back to the start,
// and the scaled draws the routines make cover 0 to s - 1 and nothing else.
TEST_F(NumbersTest, FullCycleAndScaledDrawRanges) {
  const int scales[] = {10, 100, 300, 500, 700, 1000};
  struct Range {
    float low = 1e9f, high = -1e9f;
  } ranges[6];
  // One flag for each of the 2^24 states. A state met twice fails at once, and a return to the
  // start before 2^24 draws fails the count check below.
  std::vector<bool> seen(1u << 24, false);
  const uint32_t start = platform::random_seed_get();
  uint32_t draws = 0;
  do {
    const float value = random_single();
    ++draws;
    const uint32_t seed = platform::random_seed_get();
    ASSERT_FALSE(seen[seed]) << "state repeated after " << draws << " draws";
    seen[seed] = true;
    for (int i = 0; i < 6; ++i) {
      // Each draw is scaled in long double and rounded once to a single before the floor. Over the
      // whole cycle the floor must reach 0 and s - 1 but never s, so the rounding never lifts a
      // draw just under 1 up to a whole s.
      const float product = static_cast<float>(static_cast<long double>(value) * scales[i]);
      const float drawn = floor_single(product);
      if (drawn < ranges[i].low) ranges[i].low = drawn;
      if (drawn > ranges[i].high) ranges[i].high = drawn;
    }
  } while (platform::random_seed_get() != start && draws <= (1u << 24));
  EXPECT_EQ(draws, 1u << 24);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ranges[i].low, 0.0f) << "scale " << scales[i];
    EXPECT_EQ(ranges[i].high, static_cast<float>(scales[i] - 1)) << "scale " << scales[i];
  }
}

TEST_F(NumbersTest, SeedHookForTools) {
  // 0x1234567 keeps its low 24 bits, 0x234567; core_reset puts the seed back to 327680.
  platform::random_seed_set(0x1234567u);  // kept to 24 bits
  EXPECT_EQ(platform::random_seed_get(), 0x234567u);
  platform::core_reset();
  EXPECT_EQ(platform::random_seed_get(), 327680u);
}

TEST_F(NumbersTest, RoundingTiesToEven) {
  const struct {
    double value;
    int64_t rounded;
  } cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},  {-0.5, 0},
               {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-7.0, -7},
               {65535.5, 65536}, {4503599627370497.0, 4503599627370497}};
  for (const auto& c : cases) {
    EXPECT_EQ(round_to_int64(c.value), c.rounded) << c.value;
    EXPECT_EQ(round_to_int64(static_cast<long double>(c.value)), c.rounded) << c.value;
    const float single = static_cast<float>(c.value);
    // The single overload is tried only when a case converts exactly. 65535.5 does; 2.4999 and
    // 4503599627370497 (2^52 + 1) do not.
    if (static_cast<double>(single) == c.value) {
      EXPECT_EQ(round_to_int64(single), c.rounded) << c.value;
    }
  }
  EXPECT_EQ(pending_error_number, 0);
}

TEST_F(NumbersTest, RoundingOutOfRangeIsOverflow) {
  // 2^63 is one past INT64_MAX, and the other values lie beyond the range or have no number. Each
  // is tried through the single, double and long double overloads and must give 0 with Overflow.
  const long double too_large[] = {0x1p63L, 1e19L, -1e30L, INFINITY, -INFINITY, NAN};
  for (const long double x : too_large) {
    for (int width = 0; width < 3; ++width) {
      pending_error_number = 0;
      const int64_t rounded = width == 0   ? round_to_int64(static_cast<float>(x))
                              : width == 1 ? round_to_int64(static_cast<double>(x))
                                           : round_to_int64(x);
      EXPECT_EQ(rounded, 0) << static_cast<double>(x) << " width " << width;
      EXPECT_EQ(pending_error_number, kErrorOverflow)
          << static_cast<double>(x) << " width " << width;
    }
  }
  // The ends of the range are whole numbers that fit.
  pending_error_number = 0;
  // -2^63 is exact in all three widths and is INT64_MIN itself, so it fits with no error.
  EXPECT_EQ(round_to_int64(-0x1p63f), INT64_MIN);
  EXPECT_EQ(round_to_int64(-0x1p63), INT64_MIN);
  EXPECT_EQ(round_to_int64(-0x1p63L), INT64_MIN);
  EXPECT_EQ(round_to_int64(0x1p63L - 1.0L), INT64_MAX);
  EXPECT_EQ(pending_error_number, 0);
  // Extended values just beyond either end: a tie that goes to the even 2^63
  // does not fit.
  for (const long double x : {0x1p63L - 0.5L, -0x1p63L - 1.0L}) {
    pending_error_number = 0;
    EXPECT_EQ(round_to_int64(x), 0) << static_cast<double>(x);
    EXPECT_EQ(pending_error_number, kErrorOverflow) << static_cast<double>(x);
  }
}

TEST_F(NumbersTest, SingleFunctions) {
  EXPECT_EQ(tan_single(10.0f), 0.6483608484268188f);
  EXPECT_EQ(tan_single(0.0f), 0.0f);
  EXPECT_EQ(sin_single(1.0f), static_cast<float>(std::sin(1.0)));
  EXPECT_EQ(cos_single(1.0f), static_cast<float>(std::cos(1.0)));
  EXPECT_EQ(atan_single(1.0f), static_cast<float>(M_PI / 4));
  // 8388607.5 is 2^23 - 0.5, so its negative floors to -2^23; values as large as 1e30 are already
  // whole.
  const float floors[][2] = {{-0.5f, -1.0f},       {2.999f, 2.0f},     {-3.0f, -3.0f},
                             {0.0f, 0.0f},         {-8388607.5f, -8388608.0f},
                             {8388607.5f, 8388607.0f}, {1e30f, 1e30f},  {-1e30f, -1e30f}};
  for (const auto& f : floors) EXPECT_EQ(floor_single(f[0]), f[1]) << f[0];
  EXPECT_TRUE(std::isinf(floor_single(-INFINITY)));
  EXPECT_TRUE(std::signbit(floor_single(-0.0f)));
  EXPECT_FALSE(std::signbit(floor_single(0.25f)));
  EXPECT_TRUE(std::isnan(floor_single(NAN)));
  EXPECT_EQ(sign_single(-3.0f), -1);
  EXPECT_EQ(sign_single(0.0f), 0);
  EXPECT_EQ(sign_single(-0.0f), 0);
  EXPECT_EQ(sign_single(1e-30f), 1);
}

// Both forms of floor_single (the rounding instruction, where the processor
// has it, and the portable one) against the floor of the value, bit for bit:
// -0 stays -0, whole numbers from 2^23 on, infinities and NaNs (signalling
// ones unchanged) are their own floor. Every 257th bit pattern, and all the
// singles around the whole numbers up to 64 and around 2^23.
TEST_F(NumbersTest, FloorFormsAgreeWithTheFloor) {
  // NaNs are expected back unchanged, bit for bit, rather than passed through std::floor.
  const auto expected = [](float x) { return std::isnan(x) ? x : std::floor(x); };
  std::vector<float> values;
  // b is 64-bit because 0xFFFFFFFF is a multiple of 257. A 32-bit counter would step from it past
  // the top, wrap, and never end.
  for (uint64_t b = 0; b <= 0xFFFFFFFFu; b += 257) values.push_back(std::bit_cast<float>(static_cast<uint32_t>(b)));
  // 64 neighbours on each side of each whole number, plus their negatives, near the edges at 2^23
  // and 2^24.
  for (float whole : {0.0f, 1.0f, 2.0f, 3.0f, 63.0f, 64.0f, 8388607.0f, 8388608.0f, 16777216.0f}) {
    float below = whole, above = whole;
    for (int i = 0; i < 64; ++i) {
      below = std::nextafter(below, -INFINITY);
      above = std::nextafter(above, INFINITY);
      for (float v : {below, above, -below, -above}) values.push_back(v);
    }
  }
  // The first two patterns have the quiet bit clear, so they are signalling NaNs; the third is
  // quiet.
  for (uint32_t nan : {0x7F800001u, 0xFFA00000u, 0x7FC00001u}) values.push_back(std::bit_cast<float>(nan));
  for (const float v : values) {
    const uint32_t want = std::bit_cast<uint32_t>(expected(v));
    ASSERT_EQ(std::bit_cast<uint32_t>(floor_single(v)), want) << std::hexfloat << v;
    ASSERT_EQ(std::bit_cast<uint32_t>(platform::floor_portable(v)), want) << std::hexfloat << v;
#if defined(PLATFORM_X86)
    // The rounding form is checked only when the processor reports SSE4.1 at run time.
    if (__builtin_cpu_supports("sse4.1")) {
      ASSERT_EQ(std::bit_cast<uint32_t>(platform::floor_by_rounding(v)), want) << std::hexfloat << v;
    }
#endif
  }
}

TEST_F(NumbersTest, CheckedFunctionsAndTheirErrors) {
  // Log of 0 or below, sqrt below -0, and pow of a negative base to a non-whole power or of a NaN
  // give 0 with Illegal function call. exp(88.0297) gives Overflow, while 88.02969 is only
  // required to give a positive result.
  const struct {
    const char* name;
    long double (*call)();
    long double result;
    int32_t error;
  } cases[] = {
      {"log 1", [] { return static_cast<long double>(log_checked(1.0)); }, 0.0L, 0},
      {"log 0", [] { return static_cast<long double>(log_checked(0.0)); }, 0.0L,
       kErrorIllegalFunctionCall},
      {"log -1", [] { return static_cast<long double>(log_checked(-1.0)); }, 0.0L,
       kErrorIllegalFunctionCall},
      {"exp 0", [] { return static_cast<long double>(exp_checked(0.0)); }, 1.0L, 0},
      {"exp at limit", [] { return static_cast<long double>(exp_checked(88.02969) > 0); }, 1.0L, 0},
      {"exp above", [] { return static_cast<long double>(exp_checked(88.0297)); }, 0.0L,
       kErrorOverflow},
      {"sqrt 4", [] { return static_cast<long double>(sqrt_checked(4.0)); }, 2.0L, 0},
      {"sqrt -0", [] { return static_cast<long double>(sqrt_checked(-0.0)); }, 0.0L, 0},
      {"sqrt -1", [] { return static_cast<long double>(sqrt_checked(-1.0)); }, 0.0L,
       kErrorIllegalFunctionCall},
      {"pow 3^2", [] { return pow_checked(3.0L, 2.0L); }, 9.0L, 0},
      {"pow -2^3", [] { return pow_checked(-2.0L, 3.0L); }, -8.0L, 0},
      {"pow 4^0.5", [] { return pow_checked(4.0L, 0.5L); }, 2.0L, 0},
      {"pow -4^0.5", [] { return pow_checked(-4.0L, 0.5L); }, 0.0L, kErrorIllegalFunctionCall},
      {"pow -3^2", [] { return pow_checked(-3.0L, 2.0L); }, 9.0L, 0},
      {"pow inf^2", [] { return pow_checked(-INFINITY, 2.0L); }, static_cast<long double>(INFINITY),
       0},
      {"pow nan^2", [] { return pow_checked(NAN, 2.0L); }, 0.0L, kErrorIllegalFunctionCall},
      {"pow 2^nan", [] { return pow_checked(2.0L, NAN); }, 0.0L, kErrorIllegalFunctionCall},
      {"pow 0.1^2", [] { return pow_checked(0.1L, 2.0L); }, 0.1L * 0.1L, 0},
  };
  for (const auto& c : cases) {
    pending_error_number = 0;
    // Results are compared exactly, so pow 0.1^2 must equal the long double product 0.1L * 0.1L.
    EXPECT_EQ(c.call(), c.result) << c.name;
    EXPECT_EQ(pending_error_number, c.error) << c.name;
  }
}

TEST_F(NumbersTest, DrawsAndCheckedFunctionsGiveZeroWhileAnErrorIsPending) {
  raise_error(kErrorSubscriptOutOfRange);
  const uint32_t seed = platform::random_seed_get();
  // With an error pending, the draw gives 0 and leaves the seed unchanged. The checked functions
  // give 0 without raising an error of their own, so the first number stands.
  EXPECT_EQ(random_single(), 0.0f);
  EXPECT_EQ(platform::random_seed_get(), seed);
  EXPECT_EQ(sqrt_checked(4.0), 0.0);
  EXPECT_EQ(log_checked(-1.0), 0.0);
  EXPECT_EQ(pending_error_number, kErrorSubscriptOutOfRange);
}

}  // namespace
}  // namespace core_test
