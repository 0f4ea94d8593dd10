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
#include <poll.h>
#include <sys/prctl.h>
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

// The product run: draws from the counted run started beside it. The
// counted run ends with this one however this one ends; when it ends early,
// this run says how, with the last of what it wrote to its standard error.
class DrawSource {
 public:
  explicit DrawSource(char** argv) {
    const std::string counted = sibling("trace_counted");
    std::vector<char*> args{const_cast<char*>(counted.c_str())};
    for (char** a = argv + 1; *a != nullptr; ++a) args.push_back(*a);
    args.push_back(nullptr);
    // Its output, its messages, and the error of a start that failed (the
    // last closes unwritten when the start succeeds).
    int out[2], err[2], start_error[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 ||
        pipe2(start_error, O_CLOEXEC) != 0) {
      fail("cannot make a pipe");
    }
    const pid_t parent = getpid();
    child_ = fork();
    if (child_ < 0) fail("cannot start " + counted + ": " + std::strerror(errno));
    if (child_ == 0) {
      // Only async-signal-safe calls from here on. The kernel kills the
      // counted run when this thread ends, for whatever reason; had this
      // process already gone, it ends at once.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(kFailed);
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      execve(counted.c_str(), args.data(), environ);
      const int error = errno;
      [[maybe_unused]] const ssize_t written = write(start_error[1], &error, sizeof error);
      _exit(kFailed);
    }
    close(out[1]);
    close(err[1]);
    close(start_error[1]);
    int error = 0;
    ssize_t got = 0;
    while ((got = read(start_error[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(start_error[0]);
    if (got == sizeof error) {
      waitpid(child_, nullptr, 0);
      fail("cannot start " + counted + ": " + std::strerror(error));
    }
    g_counted_run = child_;
    out_fd_ = out[0];
    err_fd_ = err[0];
  }
  ~DrawSource() {
    if (g_counted_run > 0) {
      kill(child_, SIGTERM);
      waitpid(child_, nullptr, 0);
    }
    if (out_fd_ >= 0) close(out_fd_);
    if (err_fd_ >= 0) close(err_fd_);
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
    std::string rest;
    while (read_line(rest)) {
    }
    const int status = wait_for_end();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      fail("the counted run failed: " + how_it_ended(status));
    }
  }

 private:
  // Messages of the counted run kept for the report of its end: the last
  // ones, up to this many bytes.
  static constexpr std::size_t kKeptMessageBytes = 4096;

  // The executable of that name in this one's folder.
  static std::string sibling(const std::string& name) {
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) fail("cannot find its own folder");
    std::string self(path.data(), static_cast<std::size_t>(n));
    return self.substr(0, self.rfind('/') + 1) + name;
  }

  // Reads what the counted run wrote: its output into `output_`, its
  // messages into `messages_` (so that it never waits on a full pipe). Waits
  // for either; false once both have ended.
  bool read_some() {
    pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
    if (out_fd_ < 0 && err_fd_ < 0) return false;
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) return true;
      fail(std::string("cannot read the counted run: ") + std::strerror(errno));
    }
    char buffer[4096];
    for (pollfd& ready : fds) {
      if (ready.fd < 0 || ready.revents == 0) continue;
      const ssize_t n = read(ready.fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(ready.fd);
        (ready.fd == out_fd_ ? out_fd_ : err_fd_) = -1;
        continue;
      }
      if (ready.fd == out_fd_) {
        output_.append(buffer, static_cast<std::size_t>(n));
      } else {
        messages_.append(buffer, static_cast<std::size_t>(n));
        if (messages_.size() > kKeptMessageBytes) {
          // The oldest lines go first, whole.
          const std::size_t cut = messages_.find('\n', messages_.size() - kKeptMessageBytes);
          messages_.erase(0, cut == std::string::npos ? messages_.size() : cut + 1);
        }
      }
    }
    return true;
  }

  // The counted run's next line of output; false when its output has ended.
  bool read_line(std::string& line) {
    for (;;) {
      const std::size_t end = output_.find('\n');
      if (end != std::string::npos) {
        line = output_.substr(0, end);
        output_.erase(0, end + 1);
        return true;
      }
      if (out_fd_ < 0 || !read_some()) return false;
    }
  }

  // Reads the counted run's last messages and waits for its end; its status.
  int wait_for_end() {
    while (read_some()) {
    }
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    g_counted_run = 0;
    return status;
  }

  // How the counted run ended, and its last messages.
  std::string how_it_ended(int status) const {
    std::string how = "trace_counted ";
    if (WIFSIGNALED(status)) {
      how += "was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
             strsignal(WTERMSIG(status)) + ")";
    } else {
      how += "exited with code " + std::to_string(WEXITSTATUS(status));
    }
    std::string said = messages_;
    while (!said.empty() && said.back() == '\n') said.pop_back();
    if (said.empty()) return how + ", and wrote no message";
    std::string indented;
    for (std::size_t start = 0; start <= said.size();) {
      std::size_t end = said.find('\n', start);
      if (end == std::string::npos) end = said.size();
      indented += "\n  " + said.substr(start, end - start);
      start = end + 1;
    }
    return how + "; its last messages:" + indented;
  }

  CallResult next_line() {
    std::string line;
    do {
      if (!read_line(line)) {
        fail("the counted run ended early: " + how_it_ended(wait_for_end()));
      }
    } while (line.rfind("call\t", 0) == 0);
    CallResult c;
    char routine[128] = {};
    unsigned long long draws = 0, boxes = 0;
    const int fields = std::sscanf(line.c_str(), "%d\t%127s\t%lf\t%u\t%llu\t%x\t%llu", &c.number,
                                   routine, &c.seconds, &c.seed, &draws, &c.crc, &boxes);
    if (fields != 7) fail("cannot read the counted run's line");
    c.routine = routine;
    c.draws = draws;
    c.boxes = boxes;
    return c;
  }

  pid_t child_ = 0;
  int out_fd_ = -1;
  int err_fd_ = -1;
  std::string output_;
  std::string messages_;
};

#endif

// The options of the command line; a bad argument ends the tool with its
// message, the usage and exit code 2.
trace::Options options_or_exit(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  trace::ParsedOptions parsed = trace::parse_options(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "trace: %s\n%s", parsed.error.c_str(), trace::usage().c_str());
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

  // A routine alone, from its entry state and the seed given.
  void routine(const std::string& name, uint32_t seed) {
    entry_states::run_alone(name, seed, [&](auto make) { call(0, name, make); });
  }

 private:
  display::HeadlessHost& host_;
  DrawSource& draws_;
};

}  // namespace

int main(int argc, char** argv) {
  const trace::Options options = options_or_exit(argc, argv);
  if (options.help) {
    write_line(trace::usage());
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
