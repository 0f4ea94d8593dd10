// The tools' reading of whole numbers: the whole text or nothing, in range
// however long the text, hex only where the tool takes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "tools/command_line.h"

namespace {

using command_line::Digits;
using command_line::parse_whole;

// Limits are inclusive and only the exact text counts: signs, spaces, trailing letters and a 0x
// prefix in decimal mode are refused, while leading zeros are read.
TEST(CommandLineTest, ReadsAWholeNumberInRangeOrNothing) {
  struct Case {
    std::string_view text;
    uint64_t low, high;
    Digits digits;
    std::optional<uint64_t> value;
  };
  // kMax is 2^64 - 1; the cases below check digit strings just past it.
  constexpr uint64_t kMax = UINT64_MAX;
  // 4294967297 is 2^32 + 1; cut to 32 bits it would be 1, inside its range, so its refusal shows
  // the value is kept whole.
  const Case cases[] = {
      {"46", 1, 46, Digits::decimal, 46},
      {"0", 0, 46, Digits::decimal, 0},
      {"007", 0, 46, Digits::decimal, 7},
      {"47", 1, 46, Digits::decimal, std::nullopt},
      {"0", 1, 46, Digits::decimal, std::nullopt},
      {"", 0, 46, Digits::decimal, std::nullopt},
      {"-1", 0, 46, Digits::decimal, std::nullopt},
      {"+1", 0, 46, Digits::decimal, std::nullopt},
      {"2x", 0, 46, Digits::decimal, std::nullopt},
      {" 2", 0, 46, Digits::decimal, std::nullopt},
      {"0x10", 0, 46, Digits::decimal, std::nullopt},
      // Past 2^64: refused, not wrapped round to a small number.
      {"18446744073709551615", 0, kMax, Digits::decimal, kMax},
      {"18446744073709551616", 0, kMax, Digits::decimal, std::nullopt},
      {"18446744073709551617", 0, kMax, Digits::decimal, std::nullopt},
      {"99999999999999999999", 0, kMax, Digits::decimal, std::nullopt},
      {"4294967297", 1, 1u << 31, Digits::decimal, std::nullopt},
      {"0x80000000", 1, uint64_t{1} << 31, Digits::decimal_or_hex, uint64_t{1} << 31},
      {"0X7FffFFff", 0, uint64_t{1} << 31, Digits::decimal_or_hex, 0x7fffffff},
      {"0x80000001", 1, uint64_t{1} << 31, Digits::decimal_or_hex, std::nullopt},
      {"2147483648", 1, uint64_t{1} << 31, Digits::decimal_or_hex, uint64_t{1} << 31},
      {"0x", 0, 46, Digits::decimal_or_hex, std::nullopt},
      {"0xg", 0, 46, Digits::decimal_or_hex, std::nullopt},
      {"1f", 0, 46, Digits::decimal_or_hex, std::nullopt},
      {"0x0x1", 0, 46, Digits::decimal_or_hex, std::nullopt},
      {"0xFFFFFFFFFFFFFFFF", 0, kMax, Digits::decimal_or_hex, kMax},
      {"0x10000000000000000", 0, kMax, Digits::decimal_or_hex, std::nullopt},
  };
  // With decimal_or_hex, hex needs a 0x or 0X prefix and at least one digit after it, so '1f',
  // '0x' and '0x0x1' fail; an empty optional means refused.
  for (const Case& c : cases) {
    EXPECT_EQ(parse_whole(c.text, c.low, c.high, c.digits), c.value)
        << "'" << c.text << "' in [" << c.low << ", " << c.high << "]";
  }
}

}  // namespace
