// Speed of the routines' idioms as the routines run them: a draw statement
// and an empty pass of a counted loop, each beside the form they replaced
// (the product and the running value formed in extended precision), and the
// bare generator step with its floor as the draw's floor of cost.
#include <benchmark/benchmark.h>

#include "display/headless.h"
#include "platform/host.h"
#include "workloads/common.h"

namespace {

using workloads::Ext;
using workloads::ProcedureFrame;
using workloads::Single;

// A fresh runtime on the headless host for each benchmark.
void fresh_runtime() {
  static display::HeadlessHost host;
  display::start_headless(host);
}

// What every draw costs at least: the generator step and the floor.
void BM_GeneratorStepAndFloor(benchmark::State& state) {
  fresh_runtime();
  for (auto _ : state) benchmark::DoNotOptimize(floor_single(random_single()));
}
BENCHMARK(BM_GeneratorStepAndFloor);

// x = integer part of (random value x 1000), stored, with its reading.
void BM_DrawStatement(benchmark::State& state) {
  fresh_runtime();
  ProcedureFrame frame;
  const Single x = frame.single();
  for (auto _ : state) {
    x = workloads::random_whole<1000>();
    statement_end(296);
  }
}
BENCHMARK(BM_DrawStatement);

// The same statement with the product formed in extended precision.
void BM_DrawStatement_ExtendedProduct(benchmark::State& state) {
  fresh_runtime();
  ProcedureFrame frame;
  const Single x = frame.single();
  for (auto _ : state) {
    x = floor_single(static_cast<float>(static_cast<Ext>(random_single()) * 1000.0f));
    statement_end(296);
  }
}
BENCHMARK(BM_DrawStatement_ExtendedProduct);

constexpr double kPasses = 1000000;

// Passes of a counted loop with an empty body: the counter stored, the
// test, the head's reading, the next running value.
void BM_CountedLoopPass(benchmark::State& state) {
  fresh_runtime();
  ProcedureFrame frame;
  const Single counter = frame.single();
  for (auto _ : state) {
    workloads::counted_loop(counter, 1, kPasses, 1, 1009, [] {});
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kPasses));
}
BENCHMARK(BM_CountedLoopPass);

// The same loop with every running value formed in extended precision.
void BM_CountedLoopPass_ExtendedRunning(benchmark::State& state) {
  fresh_runtime();
  ProcedureFrame frame;
  const Single counter = frame.single();
  for (auto _ : state) {
    double running = 1;
    for (;;) {
      counter = static_cast<float>(running);
      if (running > kPasses) break;
      statement_end(1009);
      running = static_cast<double>(counter.x() + 1.0);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kPasses));
}
BENCHMARK(BM_CountedLoopPass_ExtendedRunning);

}  // namespace
