// Speed of the runtime core's hot operations: random draws, the clock texts,
// number-to-text, the statement protocol's reading and byte access.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/internal.h"
#include "core/numbers_internal.h"
#include "display/headless.h"

namespace {

// A fresh core on the headless host for each benchmark.
void fresh_core() {
  static display::HeadlessHost host;
  platform::set_host(&host);
  platform::core_reset();
}

void BM_random_single(benchmark::State& state) {
  fresh_core();
  for (auto _ : state) benchmark::DoNotOptimize(random_single());
}
BENCHMARK(BM_random_single);

// A draw with a scale as the routines make it.
void BM_scaled_draw(benchmark::State& state) {
  fresh_core();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        floor_single(static_cast<float>(static_cast<long double>(random_single()) * 1000)));
  }
}
BENCHMARK(BM_scaled_draw);

// One statement of the clock routines: a text assigned to a variable, then
// the statement's temporaries released.
template <RuntimeString* (*Clock)()>
void BM_clock_text_statement(benchmark::State& state) {
  fresh_core();
  RuntimeString* stamp = string_new(0, false);
  for (auto _ : state) {
    const TempMark mark = temp_string_mark();
    string_assign(stamp, Clock());
    release_temp_strings(mark);
  }
  string_free(stamp);
}
BENCHMARK_TEMPLATE(BM_clock_text_statement, date_string)->Name("BM_date_string_statement");
BENCHMARK_TEMPLATE(BM_clock_text_statement, time_string)->Name("BM_time_string_statement");

void BM_string_from_single(benchmark::State& state, float first, float step) {
  fresh_core();
  float value = first;
  for (auto _ : state) {
    const TempMark mark = temp_string_mark();
    benchmark::DoNotOptimize(string_from_single(value));
    release_temp_strings(mark);
    value += step;
    if (value > first + 1000 * step) value = first;
  }
}
BENCHMARK_CAPTURE(BM_string_from_single, integers, 1.0f, 1.0f);
BENCHMARK_CAPTURE(BM_string_from_single, fractions, 705.5474853515625f, 0.37f);

void BM_string_from_double(benchmark::State& state) {
  fresh_core();
  double value = 1234.50390625;
  for (auto _ : state) {
    const TempMark mark = temp_string_mark();
    benchmark::DoNotOptimize(string_from_double(value));
    release_temp_strings(mark);
  }
}
BENCHMARK(BM_string_from_double);

// A number item of a print statement: its text joined with one space.
void BM_number_item(benchmark::State& state) {
  fresh_core();
  float value = 999999.0f;
  for (auto _ : state) {
    const TempMark mark = temp_string_mark();
    benchmark::DoNotOptimize(
        string_concat(string_from_single(value), string_from_text_len(" ", 1)));
    release_temp_strings(mark);
    value = value == 0.0f ? 999999.0f : value - 1.0f;
  }
}
BENCHMARK(BM_number_item);

// The listing statement of the float-function routine.
void BM_format_using_single(benchmark::State& state) {
  fresh_core();
  RuntimeString* picture = string_from_text("###.##############");
  const TempMark base = temp_string_mark();
  for (auto _ : state) {
    const TempMark mark = temp_string_mark();
    RuntimeString* out = string_new(0, true);
    benchmark::DoNotOptimize(format_using_single(picture, random_single() * 1000.0f, 0, out));
    release_temp_strings(mark);
  }
  release_temp_strings(base);
}
BENCHMARK(BM_format_using_single);

// The reading after every statement, nothing pending.
void BM_statement_end(benchmark::State& state) {
  fresh_core();
  int32_t line = 0;
  for (auto _ : state) {
    statement_end(line);
    ++line;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_statement_end);

// The inner statements of the poke/peek routine.
void BM_poke_peek(benchmark::State& state) {
  fresh_core();
  segment_set(-18432);
  int64_t offset = 0;
  for (auto _ : state) {
    poke_byte(offset + 1680, offset & 255);
    benchmark::DoNotOptimize(peek_byte(offset + 1681));
    offset = offset == 6510 ? 0 : offset + 1;
  }
}
BENCHMARK(BM_poke_peek);

void BM_port_in(benchmark::State& state) {
  fresh_core();
  int64_t port = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(port_in(port));
    port = port == 999 ? 0 : port + 1;
  }
}
BENCHMARK(BM_port_in);

}  // namespace

namespace {

// Arguments for the conversions: fractions, halves and whole numbers of
// both signs, read in turn so that no argument waits for the one before.
template <typename Real>
const Real* conversion_arguments() {
  static Real values[1024];
  for (int i = 0; i < 1024; ++i) {
    values[i] = static_cast<Real>((i % 7 - 3) * 1234.5f + static_cast<float>(i) * 0.375f);
  }
  return values;
}

template <typename Real>
void BM_round_to_int64(benchmark::State& state) {
  fresh_core();
  const Real* values = conversion_arguments<Real>();
  uint32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(round_to_int64(values[i++ & 1023]));
  }
}
BENCHMARK_TEMPLATE(BM_round_to_int64, float)->Name("BM_round_to_int64_single");
BENCHMARK_TEMPLATE(BM_round_to_int64, double)->Name("BM_round_to_int64_double");
BENCHMARK_TEMPLATE(BM_round_to_int64, long double)->Name("BM_round_to_int64_extended");

// floor_single (the rounding instruction, where the processor has it)
// against its portable form.
void BM_floor(benchmark::State& state, float (*floor)(float)) {
  fresh_core();
  const float* values = conversion_arguments<float>();
  uint32_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(floor(values[i++ & 1023]));
}
BENCHMARK_CAPTURE(BM_floor, single, floor_single);
BENCHMARK_CAPTURE(BM_floor, portable, platform::floor_portable);

// A draw with a scale 1000: random_single, the product as a single and
// floor_single, against the bare generator step, the same product and the
// floor written inline (no calls): the least a draw can cost.
void BM_draw(benchmark::State& state) {
  fresh_core();
  for (auto _ : state) benchmark::DoNotOptimize(floor_single(random_single() * 1000.0f));
}
BENCHMARK(BM_draw);

void BM_draw_bare(benchmark::State& state) {
  uint32_t seed = platform::kSeedAtStart;
  for (auto _ : state) {
    seed = (seed * 16598013u + 12820163u) & 0xFFFFFFu;
    const float product = static_cast<float>(seed) * (1.0f / 16777216.0f) * 1000.0f;
#if defined(PLATFORM_X86)
    benchmark::DoNotOptimize(platform::floor_by_rounding(product));
#else
    benchmark::DoNotOptimize(static_cast<float>(static_cast<int32_t>(product)));
#endif
  }
}
BENCHMARK(BM_draw_bare);

// The same bare step and floor as out-of-line calls, as the runtime's
// operations must be: the least a draw made of two calls can cost.
uint32_t g_bare_seed = platform::kSeedAtStart;
[[gnu::noinline]] float bare_generator() {
  g_bare_seed = (g_bare_seed * 16598013u + 12820163u) & 0xFFFFFFu;
  return static_cast<float>(g_bare_seed) * (1.0f / 16777216.0f);
}
[[gnu::noinline]] float bare_floor(float x) {
#if defined(PLATFORM_X86)
  return platform::floor_by_rounding(x);
#else
  return platform::floor_portable(x);
#endif
}

void BM_draw_bare_calls(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(bare_floor(bare_generator() * 1000.0f));
}
BENCHMARK(BM_draw_bare_calls);

// The single-precision functions against their libm forms (libm's double
// function, rounded to a single), kept here as the baseline.
// "Spread": independent arguments over 0 to 10,000 in steps that fall on
// every multiple of pi/32; "Chain": each result is the next argument, as in
// the routines' statement chains (the latency of one call).
template <double (*Double)(double)>
[[gnu::noinline]] float libm_rounded(float x) {
  return static_cast<float>(Double(static_cast<double>(x)));
}

double libm_sin(double v) { return std::sin(v); }
double libm_cos(double v) { return std::cos(v); }
double libm_tan(double v) { return std::tan(v); }
double libm_atan(double v) { return std::atan(v); }

const float* function_arguments() {
  static float values[4096];
  for (int i = 0; i < 4096; ++i) values[i] = static_cast<float>(i) * 2.4414062f - 5000.0f + 0.3f;
  return values;
}

void BM_single_function_spread(benchmark::State& state, float (*function)(float)) {
  fresh_core();
  const float* values = function_arguments();
  uint32_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(function(values[i++ & 4095]));
}

void BM_single_function_chain(benchmark::State& state, float (*function)(float)) {
  fresh_core();
  float value = 0.7f;
  for (auto _ : state) {
    value = function(value);
    // Keeps the chain away from a fixed point: the next argument differs.
    value += 0.25f;
    if (value > 1000.0f) value = 0.7f;
  }
  benchmark::DoNotOptimize(value);
}

#define SINGLE_FUNCTION_BENCHMARKS(name)                                                 \
  BENCHMARK_CAPTURE(BM_single_function_spread, name##_libm, libm_rounded<libm_##name>); \
  BENCHMARK_CAPTURE(BM_single_function_spread, name##_single, name##_single);           \
  BENCHMARK_CAPTURE(BM_single_function_chain, name##_libm, libm_rounded<libm_##name>);  \
  BENCHMARK_CAPTURE(BM_single_function_chain, name##_single, name##_single)

SINGLE_FUNCTION_BENCHMARKS(sin);
SINGLE_FUNCTION_BENCHMARKS(cos);
SINGLE_FUNCTION_BENCHMARKS(tan);
SINGLE_FUNCTION_BENCHMARKS(atan);

}  // namespace

namespace {

// The checked functions against the bare operation they wrap, each bare
// operation an out-of-line call of the same signature: the square of an
// extended value, the square root (sqrtsd), libm's log and exp.
[[gnu::noinline]] long double bare_square(long double base, long double) { return base * base; }
[[gnu::noinline]] double bare_sqrt(double x) { return __builtin_sqrt(x); }
[[gnu::noinline]] double bare_log(double x) { return std::log(x); }
[[gnu::noinline]] double bare_exp(double x) { return std::exp(x); }

template <typename Real>
const Real* positive_arguments() {
  static Real values[1024];
  for (int i = 0; i < 1024; ++i) values[i] = static_cast<Real>(0.37 + i * 0.0731);
  return values;
}

void BM_square(benchmark::State& state, long double (*power)(long double, long double)) {
  fresh_core();
  const long double* values = positive_arguments<long double>();
  uint32_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(power(values[i++ & 1023], 2));
}
BENCHMARK_CAPTURE(BM_square, bare, bare_square);
BENCHMARK_CAPTURE(BM_square, pow_checked, pow_checked);

void BM_checked(benchmark::State& state, double (*function)(double)) {
  fresh_core();
  const double* values = positive_arguments<double>();
  uint32_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(function(values[i++ & 1023]));
}
BENCHMARK_CAPTURE(BM_checked, sqrt_bare, bare_sqrt);
BENCHMARK_CAPTURE(BM_checked, sqrt_checked, sqrt_checked);
BENCHMARK_CAPTURE(BM_checked, log_bare, bare_log);
BENCHMARK_CAPTURE(BM_checked, log_checked, log_checked);
BENCHMARK_CAPTURE(BM_checked, exp_bare, bare_exp);
BENCHMARK_CAPTURE(BM_checked, exp_checked, exp_checked);

}  // namespace
