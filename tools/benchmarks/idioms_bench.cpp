// Speed of the routines' idioms as the routines run them: a draw statement
// and an empty pass of a counted loop, each beside the form they replaced
// (the product and the running value formed in extended precision), the
// bare generator step with its floor as the draw's floor of cost, and a
// pass of the maths filler beside the same pass of the product's filler run
// with the Horner forms of the sine, cosine, tangent and arctangent.
#include <benchmark/benchmark.h>

#include "display/headless.h"
#include "platform/host.h"
#include "tools/benchmarks/horner_single_functions.h"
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

// The maths filler's passes per call, as the circle and ellipse fills make
// them after every shape.
constexpr double kFillerPasses = 200;

// Time per pass of a filler run.
void count_filler_passes(benchmark::State& state) {
  state.counters["per_pass"] = benchmark::Counter(
      kFillerPasses, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The baseline: the Horner forms of the sine, cosine, tangent and
// arctangent in the place of the runtime's, in the product's own maths
// filler.
struct HornerTrig {
  static float sin(float x) { return horner_single::sin(x); }
  static float cos(float x) { return horner_single::cos(x); }
  static float tan(float x) { return horner_single::tan(x); }
  static float atan(float x) { return horner_single::atan(x); }
};

// Passes of the maths filler (m = 1 to 200): the sine of m, then the
// cosine, tangent, arctangent, square and square root of the running value,
// each stored and read back for the next.
void BM_MathFillerPass(benchmark::State& state) {
  fresh_runtime();
  ProcedureFrame frame;
  const Single counter = frame.single();
  const Single value = frame.single();
  for (auto _ : state) workloads::math_filler(counter, value, kFillerPasses, 321);
  count_filler_passes(state);
}
BENCHMARK(BM_MathFillerPass);

// The same passes with the Horner forms of the functions.
void BM_MathFillerPass_HornerForms(benchmark::State& state) {
  fresh_runtime();
  ProcedureFrame frame;
  const Single counter = frame.single();
  const Single value = frame.single();
  for (auto _ : state) workloads::math_filler<HornerTrig>(counter, value, kFillerPasses, 321);
  count_filler_passes(state);
}
BENCHMARK(BM_MathFillerPass_HornerForms);

// A circle of radius 50 in colour 3 on the mode-12 page, whose inside the
// fills with a filler pass repaint.
void circle_page() {
  fresh_runtime();
  screen_mode_set(12);
  draw_circle(160, 100, 50, 3, 0, false);
}

// The circle fill's passes: each pass of the filler ends with a fill from
// the circle's centre, bounded by its own colour.
void BM_MathFillerPassWithFill(benchmark::State& state) {
  circle_page();
  ProcedureFrame frame;
  const Single counter = frame.single();
  const Single value = frame.single();
  for (auto _ : state) {
    workloads::math_filler(counter, value, kFillerPasses, 321, [] {
      flood_fill(160, 100, 3, 0, false);
      statement_end(328);
    });
  }
  count_filler_passes(state);
}
BENCHMARK(BM_MathFillerPassWithFill);

// The same passes with the Horner forms of the functions.
void BM_MathFillerPassWithFill_HornerForms(benchmark::State& state) {
  circle_page();
  ProcedureFrame frame;
  const Single counter = frame.single();
  const Single value = frame.single();
  for (auto _ : state) {
    workloads::math_filler<HornerTrig>(counter, value, kFillerPasses, 321, [] {
      flood_fill(160, 100, 3, 0, false);
      statement_end(328);
    });
  }
  count_filler_passes(state);
}
BENCHMARK(BM_MathFillerPassWithFill_HornerForms);

}  // namespace
