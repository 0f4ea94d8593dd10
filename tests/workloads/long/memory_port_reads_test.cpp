// The clock, port, byte and address-of routine over all of LowMemory
// (call 14), run in full after the function chain (call 13) as the sequence
// runs them.
#include "memory_ports_models.h"
#include "platform/runtime_access.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

TEST_F(WorkloadTest, MemoryPortReadsMakesItsReadsAndLeavesItsState) {
  driver_steps_before(13);
  run_routine("workload_function_chain");
  // Key scan codes waiting for port 96: its 4,096 reads take all three.
  platform::scan_code_push(0x1E);
  platform::scan_code_push(0x9E);
  platform::scan_code_push(0x30);
  const uint32_t seed_before = platform::random_seed_get();
  const uint32_t low_stack_before = lowmem_stack_position();
  PortReadsModel model(seed_before);
  model.start();
  for (int segment = 0; segment < 1024; ++segment) model.segment();

  run_routine("workload_memory_port_reads");

  // The port-read conditionals read only in the passes that take them.
  EXPECT_TRUE(ran_as_modelled(model, host_));

  constexpr uint64_t kPasses = 1024ull * 65536ull;
  EXPECT_EQ(kPasses, count(Op::date_string));
  EXPECT_EQ(kPasses, count(Op::time_string));
  EXPECT_EQ(kPasses * 2, count(Op::string_assign));
  EXPECT_EQ(kPasses * 4, count(Op::peek_byte));
  EXPECT_EQ(1024ull * 1000 * 4, count(Op::port_in));  // offsets 0 to 999 only
  EXPECT_EQ(kPasses, count(Op::random_single));
  EXPECT_EQ(kPasses, count(Op::floor_single));
  EXPECT_EQ(1024u, count(Op::segment_set));
  EXPECT_EQ(1024u, count(Op::cursor_locate));
  EXPECT_EQ(1024u, count(Op::string_from_single));
  EXPECT_EQ(1u, count(Op::screen_clear));

  // Four full cycles of the generator: the sequence stands where it stood.
  EXPECT_EQ(seed_before, platform::random_seed_get());
  EXPECT_EQ(low_stack_before, lowmem_stack_position());

  // The low-memory variable at offset 65,516 of segment 80 holds the last
  // filler value, whose draw is the one that came back to the first seed.
  SequenceModel last{SequenceModel::advance(seed_before, 16777215u)};
  const float last_filler = static_cast<float>(
      static_cast<long double>(last.draw(1000.0f)) + 3.1415926 + 2.71828182845905);
  float sample = 0;
  std::memcpy(&sample, platform::low_memory() + 80 * 16 + 65516, sizeof sample);
  EXPECT_EQ(last_filler, sample);

  // Segment 65,473 stays selected.
  platform::low_memory()[65473u * 16u + 5] = 42;
  EXPECT_EQ(42, peek_byte(5));
  EXPECT_EQ(0x30, port_in(96));

  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(0, info.mode);
  EXPECT_EQ(11, info.cursor_row);
  EXPECT_EQ(1, info.cursor_column);
  EXPECT_EQ(3, info.foreground);
  EXPECT_EQ(0, info.background);
  // No stale digit of the longer counts behind the last one.
  EXPECT_EQ("Progress:  62 " + std::string(20, ' '), text_page_row(10, 10, 34));
  for (int row = 1; row <= 25; ++row) {
    if (row == 10) continue;
    ASSERT_EQ(std::string(80, ' '), text_page_row(row, 1, 80)) << "row " << row;
  }
}

}  // namespace
}  // namespace workload_tests
