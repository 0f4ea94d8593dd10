// trace: runs the workload sequence, its first N calls or one routine on the
// headless host and prints, per call, the call number, routine, wall
// seconds, the random seed after the call, the random draws the call made,
// the CRC-32 of the visible page and the number of error boxes shown. It is
// how fidelity is checked call by call and where the time goes is found.
//
// Two builds of this file: `trace` runs the product's runtime, so that its
// seconds are the product's, and `trace_counted` runs the runtime that
// counts its operations. `trace` starts `trace_counted` beside itself with
// the same arguments and takes the draw counts from it, call by call; the
// seeds, pages and boxes of the two runs must agree.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "display/headless.h"
#include "driver/driver.h"
#include "platform/host.h"
#include "platform/runtime_access.h"
#include "platform/op_counts.h"
#include "platform/runtime.h"
#include "tools/trace/crc32.h"
#include "tools/trace/entry_states.h"
#include "tools/trace/options.h"
#include "workloads/registry.h"

extern char** environ;

namespace {

constexpr int kBadArguments = 2;
constexpr int kFailed = 1;

// What one call gave.
struct CallResult {
  int number = 0;
  std::string routine;
  double seconds = 0;
  uint32_t seed = 0;
  uint64_t draws = 0;
  uint32_t crc = 0;
  uint64_t boxes = 0;
};

// The counted run started beside this one, stopped when this one fails.
pid_t g_counted_run = 0;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "trace: %s\n", message.c_str());
  if (g_counted_run > 0) kill(g_counted_run, SIGTERM);
  std::exit(kFailed);
}

// Writes a line to standard output; a line that cannot be written ends the
// tool with a failure.
void write_line(const std::string& line) {
  if (std::fputs(line.c_str(), stdout) == EOF || std::fflush(stdout) == EOF ||
      std::ferror(stdout)) {
    fail(std::string("cannot write the output: ") + std::strerror(errno));
  }
}

std::string format(const CallResult& r) {
  char line[256];
  std::snprintf(line, sizeof line, "%d\t%s\t%.6f\t%u\t%llu\t%08x\t%llu\n", r.number,
                r.routine.c_str(), r.seconds, r.seed, static_cast<unsigned long long>(r.draws),
                r.crc, static_cast<unsigned long long>(r.boxes));
  return line;
}

#ifdef TRACE_COUNTED

// The counted run: draws from the runtime's own count.
class DrawSource {
 public:
  explicit DrawSource(char**) {}
  void begin_call() { before_ = platform::op_count(platform::Op::random_single); }
  void end_call(CallResult& r) { r.draws = platform::op_count(platform::Op::random_single) - before_; }
  void finish() {}

 private:
  uint64_t before_ = 0;
};

#else

// The product run: draws from the counted run started beside it.
class DrawSource {
 public:
  explicit DrawSource(char** argv) {
    const std::string counted = sibling("trace_counted");
    int fds[2];
    if (pipe(fds) != 0) fail("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    // Its messages repeat this run's own.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args{const_cast<char*>(counted.c_str())};
    for (char** a = argv + 1; *a != nullptr; ++a) args.push_back(*a);
    args.push_back(nullptr);
    const int spawned =
        posix_spawn(&child_, counted.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) fail("cannot start " + counted + ": " + std::strerror(spawned));
    g_counted_run = child_;
    from_child_ = fdopen(fds[0], "r");
    if (from_child_ == nullptr) fail("cannot read the counted run");
  }
  ~DrawSource() {
    if (from_child_ != nullptr) {
      kill(child_, SIGTERM);
      std::fclose(from_child_);
      waitpid(child_, nullptr, 0);
    }
  }

  void begin_call() {}

  // The counted run's line for the same call: its draws, and the check that
  // it ended where this run ended.
  void end_call(CallResult& r) {
    const CallResult c = next_line();
    if (c.number != r.number || c.routine != r.routine || c.seed != r.seed || c.crc != r.crc ||
        c.boxes != r.boxes) {
      fail("the counted run differs from the product at call " + std::to_string(r.number) +
           " (" + r.routine + ")");
    }
    r.draws = c.draws;
  }

  void finish() {
    std::fclose(from_child_);
    from_child_ = nullptr;
    int status = 0;
    waitpid(child_, &status, 0);
    g_counted_run = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("the counted run failed");
  }

 private:
  // The executable of that name in this one's folder.
  static std::string sibling(const std::string& name) {
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) fail("cannot find its own folder");
    std::string self(path.data(), static_cast<std::size_t>(n));
    return self.substr(0, self.rfind('/') + 1) + name;
  }

  CallResult next_line() {
    char* line = nullptr;
    std::size_t capacity = 0;
    for (;;) {
      if (getline(&line, &capacity, from_child_) < 0) {
        std::free(line);
        fail("the counted run ended early");
      }
      if (std::strncmp(line, "call\t", 5) != 0) break;
    }
    CallResult c;
    char routine[128] = {};
    unsigned long long draws = 0, boxes = 0;
    const int fields = std::sscanf(line, "%d\t%127s\t%lf\t%u\t%llu\t%x\t%llu", &c.number, routine,
                                   &c.seconds, &c.seed, &draws, &c.crc, &boxes);
    std::free(line);
    if (fields != 7) fail("cannot read the counted run's line");
    c.routine = routine;
    c.draws = draws;
    c.boxes = boxes;
    return c;
  }

  pid_t child_ = 0;
  FILE* from_child_ = nullptr;
};

#endif

// The options of the command line; a bad argument ends the tool with its
// message, the usage and exit code 2.
trace::Options options_or_exit(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  trace::ParsedOptions parsed = trace::parse_options(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "trace: %s\n%s", parsed.error.c_str(), trace::kUsage);
    std::exit(kBadArguments);
  }
  return parsed.options;
}

class Tracer {
 public:
  Tracer(display::HeadlessHost& host, DrawSource& draws) : host_(host), draws_(draws) {}

  // Makes one call by make(), timed, and prints its line.
  template <typename Make>
  void call(int number, std::string_view name, Make make) {
    host_.clear_boxes();
    draws_.begin_call();
    const auto started = std::chrono::steady_clock::now();
    make();
    const auto ended = std::chrono::steady_clock::now();
    CallResult r;
    r.number = number;
    r.routine = std::string(name);
    r.seconds = std::chrono::duration<double>(ended - started).count();
    r.seed = platform::random_seed_get();
    r.crc = trace::crc32(platform::visible_page_bytes());
    r.boxes = host_.box_count();
    draws_.end_call(r);
    write_line(format(r));
    for (const display::RecordedBox& box : host_.boxes()) {
      std::fprintf(stderr, "trace: call %d: %s box \"%s\": %s\n", number,
                   box.critical ? "critical" : "error", box.caption.c_str(), box.text.c_str());
    }
    if (r.boxes > host_.boxes().size()) {
      std::fprintf(stderr, "trace: call %d: %llu boxes more\n", number,
                   static_cast<unsigned long long>(r.boxes - host_.boxes().size()));
    }
  }

  void sequence(int last_call) {
    driver::DriverFrame frame = driver::open_driver_frame();
    driver::make_calls(frame, driver::workload_sequence().first(static_cast<std::size_t>(last_call)),
                       [&](const driver::SequenceCall& c, auto make) {
                         call(c.number, workloads::routine_name(c.routine), make);
                       });
  }

  // A routine alone: no statement of the main routine calls it, so no
  // reading follows it (as in the golden record's routines outside the
  // sequence).
  void routine(const std::string& name, uint32_t seed) {
    driver::DriverFrame frame = driver::open_driver_frame();
    entry_states::prepare(name, frame);
    host_.clear_boxes();
    platform::random_seed_set(seed);
    call(0, name, workloads::find_routine(name));
  }

 private:
  display::HeadlessHost& host_;
  DrawSource& draws_;
};

}  // namespace

int main(int argc, char** argv) {
  const trace::Options options = options_or_exit(argc, argv);
  if (options.help) {
    write_line(trace::kUsage);
    return 0;
  }
  display::HeadlessHost host;
  display::start_headless(host);
  platform::op_counts_reset();
  DrawSource draws(argv);
  write_line("call\troutine\tseconds\tseed\tdraws\tcrc32\tboxes\n");
  Tracer tracer(host, draws);
  const int stop_code = display::run_headless([&] {
    if (options.routine) {
      tracer.routine(*options.routine, options.seed);
    } else {
      tracer.sequence(options.last_call);
    }
  });
  if (stop_code >= 0) fail("the program took the stop road (exit code " + std::to_string(stop_code) + ")");
  draws.finish();
  return 0;
}
