// floor_single and both its forms (the rounding instruction where the
// processor has it, and the portable one) against the floor of every one of
// the 2^32 singles, bit for bit (NaNs unchanged).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/numbers_internal.h"
#include "platform/runtime.h"

namespace {

TEST(FloorAllTest, EverySingleInBothForms) {
#if defined(PLATFORM_X86)
  const bool rounds = __builtin_cpu_supports("sse4.1");
#endif
  uint64_t wrong = 0, wrong_portable = 0, wrong_by_rounding = 0;
  for (uint64_t b = 0; b <= 0xFFFFFFFFu; ++b) {
    const float v = std::bit_cast<float>(static_cast<uint32_t>(b));
    const uint32_t want = std::bit_cast<uint32_t>(std::isnan(v) ? v : std::floor(v));
    wrong += std::bit_cast<uint32_t>(floor_single(v)) != want;
    wrong_portable += std::bit_cast<uint32_t>(platform::floor_portable(v)) != want;
#if defined(PLATFORM_X86)
    if (rounds) wrong_by_rounding += std::bit_cast<uint32_t>(platform::floor_by_rounding(v)) != want;
#endif
  }
  EXPECT_EQ(wrong, 0u) << "floor_single";
  EXPECT_EQ(wrong_portable, 0u) << "the portable form";
  EXPECT_EQ(wrong_by_rounding, 0u) << "the rounding instruction";
}

}  // namespace
