// The float-function routine (call 2) on a prefix of its run: the statement
// order of an inner pass, the listing it starts, and the addresses of its
// byte and port reads across the wrap of the address at 65,536.
#include "float_functions_model.h"
#include "platform/runtime_access.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

TEST_F(WorkloadTest, FloatFunctionsFirstPassListsTheFirstValueInItsTwoColumns) {
  enter("workload_float_functions");
  // The first inner pass ends with the reading of line 280; line 223 begins
  // the second.
  FloatFunctionsModel model(platform::random_seed_get());
  model.start();
  model.outer_head();
  model.inner_pass(1);
  model.plan.add(223);
  run_prefix("workload_float_functions", model.plan);
  EXPECT_TRUE(ran_as_modelled(model, host_));

  const GraphicsText text;
  EXPECT_TRUE(text.shows(7, 2, "705.54748535156250"));
  EXPECT_TRUE(text.shows(7, 22, "704.5474853515625"));
  EXPECT_TRUE(text.shows(5, 10, " DDDD"));
}

// The port reads of outer passes 1 to 199 read the running address; the
// two byte reads of a pass read it before and after its increment, which
// wraps from 65,535 to 0 in inner pass 65,536.
TEST_F(WorkloadTest, FloatFunctionsReadsPortsAndBytesAtTheRunningAddress) {
  enter("workload_float_functions");
  FloatFunctionsModel model(platform::random_seed_get());
  model.start();
  for (int pass = 1; pass <= 656; ++pass) model.outer_pass(pass);
  run_prefix("workload_float_functions", model.plan);
  EXPECT_TRUE(ran_as_modelled(model, host_));

  const std::vector<int64_t>& ports = platform::argument_log(Op::port_in);
  ASSERT_EQ(19900u, ports.size());
  for (std::size_t k = 0; k < ports.size(); ++k) {
    ASSERT_EQ(static_cast<int64_t>(k), ports[k]) << "port read " << k;
  }
  const std::vector<int64_t>& bytes = platform::argument_log(Op::peek_byte);
  ASSERT_GT(bytes.size(), 2u * 65540u);
  for (std::size_t pass = 0; pass < bytes.size() / 2; ++pass) {
    ASSERT_EQ(static_cast<int64_t>(pass % 65536), bytes[2 * pass]) << "inner pass " << pass;
    ASSERT_EQ(static_cast<int64_t>((pass + 1) % 65536), bytes[2 * pass + 1])
        << "inner pass " << pass;
  }
}

}  // namespace
}  // namespace workload_tests
