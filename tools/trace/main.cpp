// trace: runs the workload sequence, its first N calls or one routine on the
// headless host and prints, per call, the call number, routine, wall seconds,
// the random seed after the call, the random draws the call made and the
// CRC-32 of the visible page. It is how fidelity is checked call by call.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/headless.h"
#include "tools/trace/crc32.h"
#include "driver/driver.h"
#include "platform/host.h"
#include "platform/op_counts.h"
#include "platform/runtime.h"
#include "workloads/registry.h"

namespace {

constexpr int kBadArguments = 2;
constexpr uint32_t kStartSeed = 327680;
constexpr uint32_t kSeedLimit = 1u << 24;

const char kUsage[] =
    "usage: trace [--last N | --routine NAME [--seed S]]\n"
    "  (no option)      run calls 1 to 46 of the workload sequence\n"
    "  --last N         run calls 1 to N (1 <= N <= 46)\n"
    "  --routine NAME   run one workload routine on a fresh runtime\n"
    "  --seed S         random seed for --routine (0 <= S < 16777216, default 327680)\n";

struct Options {
  int last_call = driver::kSequenceLength;
  std::optional<std::string> routine;
  uint32_t seed = kStartSeed;
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "trace: %s\n%s", message.c_str(), kUsage);
  std::exit(kBadArguments);
}

// A whole decimal number in [low, high], or nothing.
std::optional<long long> parse_whole(std::string_view text, long long low, long long high) {
  if (text.empty() || text.size() > 12) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

Options parse_options(int argc, char** argv) {
  Options options;
  bool last_given = false;
  bool seed_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--last") {
      if (last_given || !has_value) fail("--last needs one number");
      const auto n = parse_whole(argv[++i], 1, driver::kSequenceLength);
      if (!n) fail(std::string("--last must be a whole number from 1 to 46, not '") + argv[i] + "'");
      options.last_call = static_cast<int>(*n);
      last_given = true;
    } else if (arg == "--routine") {
      if (options.routine || !has_value) fail("--routine needs one routine name");
      options.routine = argv[++i];
      if (workloads::find_routine(*options.routine) == nullptr) {
        fail("unknown routine '" + *options.routine + "'");
      }
    } else if (arg == "--seed") {
      if (seed_given || !has_value) fail("--seed needs one number");
      const auto s = parse_whole(argv[++i], 0, kSeedLimit - 1);
      if (!s) fail(std::string("--seed must be a whole number from 0 to 16777215, not '") + argv[i] + "'");
      options.seed = static_cast<uint32_t>(*s);
      seed_given = true;
    } else {
      fail("unknown argument '" + std::string(arg) + "'");
    }
  }
  if (options.routine && last_given) fail("--last and --routine exclude each other");
  if (seed_given && !options.routine) fail("--seed applies to --routine only");
  return options;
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
  const Options options = parse_options(argc, argv);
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
