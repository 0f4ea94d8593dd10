// The byte write and read routine on the progress screen (call 1).
#include "memory_ports_models.h"
#include "platform/runtime_access.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

constexpr uint32_t kTextSegmentBase = 0xB800u * 16u;

TEST_F(WorkloadTest, MemoryPokePeekMakesItsWritesReadsAndPrintsAndLeavesItsState) {
  driver_steps_before(1);
  uint8_t* low = platform::low_memory();
  low[kTextSegmentBase + 8191] = 0xA5;  // read by every offset pass, never written
  low[kTextSegmentBase + 1679] = 0x5A;  // just below the written range
  PokePeekModel model(platform::random_seed_get());
  model.whole();

  run_routine("workload_memory_poke_peek");

  // A reading after every statement, the loop heads before every pass.
  EXPECT_TRUE(ran_as_modelled(model, host_));

  EXPECT_EQ(50004480u, count(Op::poke_byte));
  EXPECT_EQ(50004480u, count(Op::peek_byte));
  EXPECT_EQ(7680u, count(Op::cursor_locate));
  EXPECT_EQ(7680u * 2, count(Op::print_fit));       // the number, then "%"
  EXPECT_EQ(7680u * 3, count(Op::print_string));    // ... and the line break
  EXPECT_EQ(7680u, count(Op::string_from_single));
  EXPECT_EQ(1u, count(Op::segment_set));

  // The last byte-value pass wrote 255 at offsets 1,680 to 8,190.
  for (uint32_t offset = 1680; offset <= 8190; ++offset) {
    ASSERT_EQ(255, low[kTextSegmentBase + offset]) << offset;
  }
  EXPECT_EQ(0xA5, low[kTextSegmentBase + 8191]);
  EXPECT_EQ(0x5A, low[kTextSegmentBase + 1679]);

  // Segment B800h stays selected for byte operations.
  low[kTextSegmentBase + 3] = 77;
  EXPECT_EQ(77, peek_byte(3));

  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(1, info.mode);
  EXPECT_EQ(6, info.cursor_row);
  EXPECT_EQ(1, info.cursor_column);
  EXPECT_FALSE(info.view_set);

  // " 100 " then "%" from column 10; the title's "Progress:" before it.
  const GraphicsText text;
  EXPECT_TRUE(text.shows(5, 1, "Progress: 100 %"));
}

}  // namespace
}  // namespace workload_tests
