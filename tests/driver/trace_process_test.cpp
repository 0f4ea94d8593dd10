// The trace tool as a process: the counted run it starts beside itself
// (trace_counted) ends with it however it ends, and when the counted run ends
// early, trace says how.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using std::chrono::milliseconds;

// A run of a trace executable, its standard output and error read here.
class TraceRun {
 public:
  TraceRun(const std::string& path, std::vector<std::string> arguments) {
    // Only its standard output and error lead here: no other end of the
    // pipes is left open in it, nor in what it starts.
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // A closed output ends it as it ends a shell pipeline's writer.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    arguments.insert(arguments.begin(), path);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, path.c_str(), &actions, &attributes, argv.data(), environ) != 0) {
      pid_ = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    out_fd_ = out[0];
    err_fd_ = err[0];
  }

  ~TraceRun() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close_output();
    if (err_fd_ >= 0) close(err_fd_);
  }

  pid_t pid() const { return pid_; }

  // Reads its output until it holds `count` lines; false when it ended first.
  bool read_lines(int count) {
    while (std::count(out_.begin(), out_.end(), '\n') < count) {
      char buffer[4096];
      const ssize_t n = read(out_fd_, buffer, sizeof buffer);
      if (n <= 0) return false;
      out_.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

  // Closes this end of its output, as a reader that has read enough does.
  void close_output() {
    if (out_fd_ >= 0) close(out_fd_);
    out_fd_ = -1;
  }

  // Waits for it to end; its wait status. Its messages are read meanwhile.
  int wait() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    char buffer[4096];
    for (ssize_t n; (n = read(err_fd_, buffer, sizeof buffer)) > 0;) {
      err_.append(buffer, static_cast<size_t>(n));
    }
    return status;
  }

  const std::string& err() const { return err_; }

 private:
  pid_t pid_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  bool ended_ = false;
  std::string out_, err_;
};

// The process whose parent is `parent`, or -1.
pid_t child_of(pid_t parent) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    // After the name in parentheses: the state, then the parent's id.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string state;
    pid_t parent_id = 0;
    if (fields >> state >> parent_id && parent_id == parent) return std::stoi(name);
  }
  return -1;
}

// However trace ends (stopped by a signal, killed, or its reader gone as in
// `trace | head -n 2`), its counted run ends with it at once. The counted run
// is held (SIGSTOP) as soon as trace has ended: one left running would have
// ended by itself only at its next line of output, after its current call.
TEST(TraceProcess, CountedRunEndsWithTrace) {
  // Orphans of trace come back to this process, which can then wait for them.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const struct {
    const char* way;
    int signal;  // sent to trace, or 0: its output is closed
  } ways[] = {{"SIGTERM", SIGTERM}, {"SIGKILL", SIGKILL}, {"output closed", 0}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    TraceRun trace(TRACE_TOOL, {});
    ASSERT_GT(trace.pid(), 0);
    // The header and call 1: the counted run is at call 2 or 3, each of
    // which takes it a second or more.
    ASSERT_TRUE(trace.read_lines(2));
    const pid_t counted = child_of(trace.pid());
    ASSERT_GT(counted, 0) << "no counted run";
    if (way.signal != 0) {
      ASSERT_EQ(kill(trace.pid(), way.signal), 0);
    } else {
      trace.close_output();
    }
    const int trace_status = trace.wait();
    kill(counted, SIGSTOP);
    EXPECT_TRUE(WIFSIGNALED(trace_status));
    EXPECT_EQ(WTERMSIG(trace_status), way.signal != 0 ? way.signal : SIGPIPE);

    int status = 0;
    pid_t ended = 0;
    for (int wait = 0; wait < 100 && ended == 0; ++wait) {
      ended = waitpid(counted, &status, WNOHANG);
      if (ended == 0) std::this_thread::sleep_for(milliseconds(20));
    }
    EXPECT_EQ(ended, counted) << "the counted run outlived trace";
    if (ended == counted) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
    } else {
      kill(counted, SIGKILL);
      waitpid(counted, nullptr, 0);
    }
  }
}

// A counted run that ends early is reported with how it ended (its exit code
// or the signal that ended it) and its last messages; one that cannot start,
// with the reason. Stand-ins for it lie beside a copy of trace, which starts
// the trace_counted of its own folder.
TEST(TraceProcess, SaysHowTheCountedRunEndedEarly) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(testing::TempDir()) / ("trace_process_" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::copy_file(TRACE_TOOL, folder / "trace", fs::copy_options::overwrite_existing);
  const fs::path counted = folder / "trace_counted";
  const std::string early = "trace: the counted run ended early: trace_counted ";
  const struct {
    const char* script;  // the stand-in's shell commands, or nullptr: none there
    std::string said;    // what trace says after its header line
  } cases[] = {
      {"echo 'no room for the argument log' >&2; exit 3",
       early + "exited with code 3; its last messages:\n  no room for the argument log\n"},
      {"echo 'terminate called after throwing an instance of std::bad_alloc' >&2\n"
       "echo '  what():  std::bad_alloc' >&2; kill -ABRT $$",
       early + "was killed by signal 6 (Aborted); its last messages:\n"
               "  terminate called after throwing an instance of std::bad_alloc\n"
               "    what():  std::bad_alloc\n"},
      {"kill -KILL $$", early + "was killed by signal 9 (Killed), and wrote no message\n"},
      {nullptr, "trace: cannot start " + counted.string() + ": No such file or directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script != nullptr ? c.script : "no counted run");
    fs::remove(counted);
    if (c.script != nullptr) {
      std::ofstream(counted) << "#!/bin/sh\n" << c.script << "\n";
      fs::permissions(counted, fs::perms::owner_all);
    }
    TraceRun trace((folder / "trace").string(), {"--last", "1"});
    ASSERT_GT(trace.pid(), 0);
    const int status = trace.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_EQ(trace.err(), c.said);
  }
  fs::remove_all(folder);
}

}  // namespace
