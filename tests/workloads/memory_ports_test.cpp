// The memory and port routines on a prefix of their run: the statement
// order, and the offsets and ports they read and write, call by call.
#include "memory_ports_models.h"
#include "platform/runtime_access.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

// Every byte read takes the byte one place above the one just written; the
// writes walk offsets 1,680 to 8,190 once per byte value.
TEST_F(WorkloadTest, MemoryPokePeekReadsTheByteAboveTheOneItJustWrote) {
  enter("workload_memory_poke_peek");
  // Two byte values and into the third.
  PokePeekModel model(platform::random_seed_get());
  model.start();
  model.pass_head();
  model.repeat_head();
  model.byte_value();
  model.byte_value();
  model.byte_value(10);
  run_prefix("workload_memory_poke_peek", model.plan);
  EXPECT_TRUE(ran_as_modelled(model, host_));

  const std::vector<int64_t>& written = platform::argument_log(Op::poke_byte);
  const std::vector<int64_t>& read = platform::argument_log(Op::peek_byte);
  ASSERT_GT(written.size(), 6511u * 2);
  ASSERT_GE(written.size(), read.size());
  ASSERT_LE(written.size() - read.size(), 1u);
  for (std::size_t k = 0; k < read.size(); ++k) {
    ASSERT_EQ(static_cast<int64_t>(1680 + k % 6511), written[k]) << "write " << k;
    ASSERT_EQ(written[k] + 1, read[k]) << "read " << k;
  }
  // Each offset holds the byte value of its last write.
  const uint8_t* segment = platform::low_memory() + 0xB800u * 16u;
  for (std::size_t k = written.size() - 6511; k < written.size(); ++k) {
    ASSERT_EQ(k / 6511, segment[written[k]]) << "offset " << written[k];
  }

  const GraphicsText text;
  EXPECT_TRUE(text.shows(5, 1, "Progress: 20 %"));
}

TEST_F(WorkloadTest, MemoryPortReadsReadsFourPortsAndFourBytesAtEveryOffset) {
  enter("workload_memory_port_reads");
  // The first segment's first 1,200 offsets.
  PortReadsModel model(platform::random_seed_get());
  model.start();
  model.segment(1200);
  run_prefix("workload_memory_port_reads", model.plan);
  EXPECT_TRUE(ran_as_modelled(model, host_));

  // Offsets 0 to 999 of segment 1: four port reads of the offset, then four
  // byte reads of it; from offset 1,000 on only the byte reads.
  const std::vector<int64_t>& ports = platform::argument_log(Op::port_in);
  const std::vector<int64_t>& bytes = platform::argument_log(Op::peek_byte);
  ASSERT_EQ(4000u, ports.size());
  for (std::size_t k = 0; k < ports.size(); ++k) {
    ASSERT_EQ(static_cast<int64_t>(k / 4), ports[k]) << "port read " << k;
  }
  ASSERT_GT(bytes.size(), 4400u);
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    ASSERT_EQ(static_cast<int64_t>(k / 4), bytes[k]) << "byte read " << k;
  }
  EXPECT_EQ(1u, count(Op::segment_set));
  EXPECT_EQ(1200u, count(Op::date_string));
  EXPECT_EQ("Progress:  65534 ", text_page_row(10, 10, 17));
}

}  // namespace
}  // namespace workload_tests
