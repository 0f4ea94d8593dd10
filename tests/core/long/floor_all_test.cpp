// floor_single in both forms (the rounding instruction where the processor
// has it, and the portable one) against the floor of every one of the 2^32
// singles, bit for bit (NaNs unchanged).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/numbers_internal.h"
#include "platform/runtime.h"

namespace {

TEST(FloorAllTest, EverySingleInBothForms) {
  for (const bool rounding : {true, false}) {
    platform::use_round_instruction(rounding);
    uint64_t wrong = 0;
    for (uint64_t b = 0; b <= 0xFFFFFFFFu; ++b) {
      const float v = std::bit_cast<float>(static_cast<uint32_t>(b));
      const float want = std::isnan(v) ? v : std::floor(v);
      wrong += std::bit_cast<uint32_t>(floor_single(v)) != std::bit_cast<uint32_t>(want);
    }
    EXPECT_EQ(wrong, 0u) << "rounding instruction " << rounding;
  }
  platform::use_round_instruction(true);
}

}  // namespace
