// trace: runs the workload sequence, its first N calls or one routine on the
// headless host and prints, per call, the call number, routine, wall seconds,
// the random seed after the call, the random draws the call made and the
// CRC-32 of the visible page. It is how fidelity is checked call by call.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "display/headless.h"
#include "tools/trace/crc32.h"
#include "tools/trace/options.h"
#include "driver/driver.h"
#include "platform/host.h"
#include "platform/inspect.h"
#include "platform/op_counts.h"
#include "platform/runtime.h"
#include "workloads/registry.h"

namespace {

constexpr int kBadArguments = 2;

const char kUsage[] =
    "usage: trace [--last N | --routine NAME [--seed S]]\n"
    "  (no option)      run calls 1 to 46 of the workload sequence\n"
    "  --last N         run calls 1 to N (1 <= N <= 46)\n"
    "  --routine NAME   run one workload routine on a fresh runtime\n"
    "  --seed S         random seed for --routine (0 <= S < 16777216, default 327680)\n";

// The options of the command line; a bad argument ends the tool with its
// message, the usage and exit code 2.
trace::Options options_or_exit(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  trace::ParsedOptions parsed = trace::parse_options(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "trace: %s\n%s", parsed.error.c_str(), kUsage);
    std::exit(kBadArguments);
  }
  return parsed.options;
}

uint64_t draws_so_far() { return platform::op_count(platform::Op::random_single); }

// Runs one routine call, timed, and prints its line.
void trace_call(int number, std::string_view name, workloads::Routine routine, int32_t line,
                display::HeadlessHost& host) {
  const uint64_t draws_before = draws_so_far();
  const auto started = std::chrono::steady_clock::now();
  routine();
  if (line != 0) statement_end(line);
  const auto ended = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(ended - started).count();
  const uint64_t draws = draws_so_far() - draws_before;
  std::printf("%d\t%.*s\t%.6f\t%u\t%llu\t%08x\n", number, static_cast<int>(name.size()),
              name.data(), seconds, platform::random_seed_get(),
              static_cast<unsigned long long>(draws), trace::crc32(platform::visible_page_bytes()));
  std::fflush(stdout);
  for (const display::RecordedBox& box : host.boxes()) {
    std::fprintf(stderr, "trace: call %d: %s box \"%s\": %s\n", number,
                 box.critical ? "critical" : "error", box.caption.c_str(), box.text.c_str());
  }
  host.clear_boxes();
}

void trace_sequence(int last_call, display::HeadlessHost& host) {
  driver::DriverFrame frame = driver::open_driver_frame();
  const driver::ResolvedCalls calls = driver::resolve_workload_sequence();
  const auto sequence = driver::workload_sequence();
  int absent = 0;
  for (int i = 0; i < last_call; ++i) {
    const driver::SequenceCall& call = sequence[static_cast<std::size_t>(i)];
    call.steps_before(frame);
    if (calls[static_cast<std::size_t>(i)] == nullptr) {
      ++absent;
      continue;
    }
    trace_call(call.number, call.routine, calls[static_cast<std::size_t>(i)], call.line, host);
  }
  if (absent > 0) {
    std::fprintf(stderr, "trace: %d of the %d calls name routines that do not exist yet; "
                 "their driver steps were performed, the calls skipped\n", absent, last_call);
  }
}

void trace_routine(const std::string& name, uint32_t seed, display::HeadlessHost& host) {
  fpu_extended_precision();
  platform::random_seed_set(seed);
  trace_call(0, name, workloads::find_routine(name), 0, host);
}

}  // namespace

int main(int argc, char** argv) {
  const trace::Options options = options_or_exit(argc, argv);
  if (!platform::op_counting_enabled()) {
    std::fputs("trace: built without operation counting\n", stderr);
    return 1;
  }
  display::HeadlessHost host;
  display::start_headless(host);
  platform::op_counts_reset();
  std::puts("call\troutine\tseconds\tseed\tdraws\tcrc32");
  const int stop_code = display::run_headless([&] {
    if (options.routine) {
      trace_routine(*options.routine, options.seed, host);
    } else {
      trace_sequence(options.last_call, host);
    }
  });
  if (stop_code >= 0) {
    std::fprintf(stderr, "trace: the program took the stop road (exit code %d)\n", stop_code);
    return 1;
  }
  return 0;
}
