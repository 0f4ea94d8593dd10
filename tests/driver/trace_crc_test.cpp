// The trace tool's page checksum is the standard CRC-32.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/trace/crc32.h"

namespace {

// These are CRC-32 check values. Empty input gives 0 because the final inversion undoes the
// all-ones start value.
TEST(TraceCrcTest, MatchesKnownCheckValues) {
  const auto crc_of = [](std::string_view text) {
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    return trace::crc32(bytes);
  };
  EXPECT_EQ(crc_of(""), 0x00000000u);
  EXPECT_EQ(crc_of("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc_of("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

}  // namespace
