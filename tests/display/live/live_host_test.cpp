// End-to-end checks of the live host: display_probe, a small program on the
// live host, runs in a virtual display; keys and mouse clicks are sent with
// xdotool, the screen is read from `import -window root` screenshots, and the
// probe's stdout and exit code say what the program saw.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "display/live/message_box.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr uint32_t kBlue = 0x0000AA;  // the probe's screen colour

// Runs a shell command; gives its stdout and sets `status` to its exit status.
std::string shell(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int code = pclose(pipe);
  if (status != nullptr) *status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
  return out;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The root window's pixels as 0xRRGGBB.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Screenshot take_screenshot() {
  static int serial = 0;
  const std::string png = "/tmp/display_live_" + std::to_string(getpid()) + "_" +
                          std::to_string(serial++) + ".png";
  Screenshot shot;
  int status = 0;
  shell("import -window root PNG24:" + png, &status);
  if (status != 0) return shot;
  const std::string ppm = shell("convert " + png + " -depth 8 ppm:-");
  std::remove(png.c_str());
  int max_value = 0;
  int consumed = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &shot.width, &shot.height, &max_value,
                  &consumed) != 3 || max_value != 255) {
    return Screenshot{};
  }
  const size_t start = static_cast<size_t>(consumed) + 1;
  const size_t count = static_cast<size_t>(shot.width) * shot.height;
  if (ppm.size() < start + count * 3) return Screenshot{};
  shot.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + start + i * 3);
    shot.pixels[i] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  return shot;
}

// A run of display_probe with its stdout and stderr collected.
class Probe {
 public:
  explicit Probe(const std::string& scenario, bool with_display = true,
                 const std::vector<std::string>& extra_arguments = {}) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    std::vector<std::string> env_strings;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (!with_display && entry.rfind("DISPLAY=", 0) == 0) continue;
      env_strings.push_back(entry);
    }
    std::vector<char*> env;
    for (std::string& entry : env_strings) env.push_back(entry.data());
    env.push_back(nullptr);
    std::vector<std::string> arguments = {DISPLAY_PROBE, scenario};
    arguments.insert(arguments.end(), extra_arguments.begin(), extra_arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    out_fd_ = out[0];
    err_fd_ = err[0];
  }

  ~Probe() {
    if (pid_ > 0 && exit_code_ == kRunning) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_fd_ >= 0) close(out_fd_);
    if (err_fd_ >= 0) close(err_fd_);
  }

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // The process's threads: kernel id, name and processor time used so far
  // in clock ticks. The window thread is the process's first thread.
  struct Thread {
    pid_t id;
    std::string name;
    long ticks;
  };
  std::vector<Thread> threads() const {
    std::vector<Thread> found;
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    for (const std::string& tid : split_lines(shell("ls " + tasks))) {
      Thread thread{static_cast<pid_t>(std::stol(tid)), "", 0};
      std::ifstream comm(tasks + "/" + tid + "/comm");
      std::getline(comm, thread.name);
      std::ifstream stat(tasks + "/" + tid + "/stat");
      std::string line;
      std::getline(stat, line);
      // Fields after the name in parentheses: utime and stime are the 12th
      // and 13th.
      std::istringstream fields(line.substr(line.rfind(')') + 2));
      std::string field;
      for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12) thread.ticks += std::stol(field);
      }
      found.push_back(thread);
    }
    return found;
  }

  // The kernel id of the thread named `name`, or -1.
  pid_t thread_named(const std::string& name) const {
    for (const Thread& thread : threads()) {
      if (thread.name == name) return thread.id;
    }
    return -1;
  }

  // Waits until stdout holds `line` as a whole line.
  bool wait_for_line(const std::string& line, milliseconds timeout = milliseconds(10000)) {
    const auto deadline = Clock::now() + timeout;
    while (!has_line(line)) {
      if (Clock::now() > deadline || !read_some(milliseconds(50))) {
        if (has_line(line)) return true;
        if (Clock::now() > deadline || exit_code_ != kRunning) return false;
      }
    }
    return true;
  }

  bool has_line(const std::string& line) const {
    return ("\n" + out_).find("\n" + line + "\n") != std::string::npos;
  }

  // The number of lines starting with `prefix` so far.
  int count_lines(const std::string& prefix) {
    read_some(milliseconds(0));
    int count = 0;
    size_t at = 0;
    const std::string text = "\n" + out_;
    while ((at = text.find("\n" + prefix, at)) != std::string::npos) {
      ++count;
      ++at;
    }
    return count;
  }

  // Waits for the process to end; its exit code, or -1 when it did not end
  // in time (it is then killed).
  int wait_exit(milliseconds timeout = milliseconds(10000)) {
    const auto deadline = Clock::now() + timeout;
    while (exit_code_ == kRunning && Clock::now() < deadline) read_some(milliseconds(20));
    if (exit_code_ == kRunning) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      exit_code_ = -1;
    }
    while (read_some(milliseconds(0))) {
    }
    return exit_code_;
  }

  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }

 private:
  static constexpr int kRunning = -1000;

  // Reads what is there (waiting up to `wait`); false when nothing came.
  bool read_some(milliseconds wait) {
    pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
    bool got = false;
    if (poll(fds, 2, static_cast<int>(wait.count())) > 0) {
      char buffer[4096];
      for (int i = 0; i < 2; ++i) {
        if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
          (i == 0 ? out_ : err_).append(buffer, static_cast<size_t>(n));
          got = true;
        }
      }
    }
    if (exit_code_ == kRunning) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
    }
    return got;
  }

  pid_t pid_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  int exit_code_ = kRunning;
  std::string out_, err_;
};

// The probe's window (found by its name), or an empty text.
std::string find_window() {
  const std::string id =
      shell("timeout 10 xdotool search --sync --onlyvisible --name '^display' | head -n 1");
  return id.substr(0, id.find('\n'));
}

// Focuses the window and types the keys (xdotool key names).
void send_keys(const std::string& window, const std::string& keys) {
  shell("xdotool windowfocus --sync " + window + " key --delay 40 " + keys);
}

void click_at(int x, int y) {
  shell("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) +
        " click 1");
}

// Asks the window to close, as a window manager's close button does.
void close_window(const std::string& window) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(window);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
}

// Destroys the window as another client may: XDestroyWindow, not a request
// to close.
void destroy_window(const std::string& window) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XDestroyWindow(display, std::stoul(window));
  XSync(display, False);
  XCloseDisplay(display);
}

// Waits until the screen at (x, y) shows `colour`.
bool wait_for_colour(int x, int y, uint32_t colour, milliseconds timeout = milliseconds(5000)) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    const Screenshot shot = take_screenshot();
    if (shot.width > x && shot.height > y && shot.at(x, y) == colour) return true;
    std::this_thread::sleep_for(milliseconds(50));
  }
  return false;
}

// Starts a probe and waits for its window and its first drawn frame.
class LiveHost : public ::testing::Test {
 protected:
  void start(const std::string& scenario, const std::vector<std::string>& extra_arguments = {}) {
    probe_ = std::make_unique<Probe>(scenario, true, extra_arguments);
    ASSERT_TRUE(probe_->started());
    ASSERT_TRUE(probe_->wait_for_line("ready")) << probe_->out() << probe_->err();
    window_ = find_window();
    ASSERT_FALSE(window_.empty()) << "no probe window";
    ASSERT_TRUE(wait_for_colour(10, 10, kBlue)) << "the probe's screen never showed";
  }

  std::unique_ptr<Probe> probe_;
  std::string window_;
};

// The unhandled-error box of the probe's first statement, as the window
// draws it (the window is 640 x 400 at the top-left corner).
display::live::BoxPicture unhandled_box(int line) {
  return display::live::draw_box(
      {display::live::BoxKind::kYesNo, "Unhandled Error #5",
       "Line: " + std::to_string(line) + " (in main module)\nIllegal function call\nContinue?"});
}

// Waits until the screen shows the box pixel for pixel, as the window draws
// it (its title bar alone has the probe's screen colour).
bool wait_for_box(const display::live::BoxPicture& box) {
  const auto shown = [&box](const Screenshot& shot) {
    if (shot.width < box.x + box.width || shot.height < box.y + box.height) return false;
    for (int y = 0; y < box.height; ++y) {
      for (int x = 0; x < box.width; ++x) {
        if (shot.at(box.x + x, box.y + y) != box.pixels[static_cast<size_t>(y) * box.width + x]) {
          return false;
        }
      }
    }
    return true;
  };
  const auto deadline = Clock::now() + milliseconds(5000);
  while (Clock::now() < deadline) {
    if (shown(take_screenshot())) return true;
    std::this_thread::sleep_for(milliseconds(50));
  }
  return false;
}

TEST_F(LiveHost, PlainAndExtendedKeysReachKeyPollAndPort96ThenTheFinalPromptEnds) {
  start("keys");
  send_keys(window_, "a F1");
  ASSERT_TRUE(probe_->wait_for_line("key 61")) << probe_->out();
  ASSERT_TRUE(probe_->wait_for_line("key 00 3B")) << probe_->out();
  ASSERT_TRUE(probe_->wait_for_line("scan 1E 9E 3B BB")) << probe_->out();
  ASSERT_TRUE(probe_->wait_for_line("end"));

  // "Press any key to continue" on the bottom row (y 384-399), white on blue.
  ASSERT_TRUE(wait_for_colour(0, 399, kBlue));
  const auto deadline = Clock::now() + milliseconds(5000);
  int ink = 0;
  while (ink == 0 && Clock::now() < deadline) {
    const Screenshot shot = take_screenshot();
    if (shot.width < 640 || shot.height < 400) continue;
    for (int y = 384; y < 400; ++y) {
      for (int x = 0; x < 25 * 8; ++x) ink += shot.at(x, y) == 0xFFFFFF;
    }
  }
  EXPECT_GT(ink, 100);
  send_keys(window_, "space");
  EXPECT_EQ(probe_->wait_exit(), 0);
}

TEST_F(LiveHost, ClosingTheWindowStopsTheRunWithExitZero) {
  start("run");
  ASSERT_TRUE(probe_->wait_for_line("step 3"));
  close_window(window_);
  EXPECT_EQ(probe_->wait_exit(milliseconds(5000)), 0) << probe_->err();
  EXPECT_FALSE(probe_->has_line("finished"));
  // Nothing is drawn any more: the window is gone from the screen.
  const Screenshot shot = take_screenshot();
  ASSERT_GT(shot.width, 0);
  EXPECT_NE(shot.at(320, 200), kBlue);
}

// A program waiting for a key on a screen that does not change: the program
// thread does not spin and the window draws nothing (the window thread and
// the GL driver's threads stay idle).
TEST_F(LiveHost, WaitingForAKeyOnAnUnchangedScreenLeavesTheProcessorIdle) {
  start("keys");
  std::this_thread::sleep_for(milliseconds(500));
  auto share = [this](long seconds_ticks) {
    struct Shares {
      double program = 0, window = 0;
    };
    std::map<pid_t, long> start_ticks;
    for (const auto& thread : probe_->threads()) start_ticks[thread.id] = thread.ticks;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Shares shares;
    for (const auto& thread : probe_->threads()) {
      const double used = static_cast<double>(thread.ticks - start_ticks[thread.id]) / seconds_ticks / 2;
      if (thread.name == "program") {
        shares.program += used;
      } else if (thread.name != "display" && thread.name != "timed events") {
        shares.window += used;
      }
    }
    return shares;
  };
  const auto shares = share(sysconf(_SC_CLK_TCK));
  EXPECT_LT(shares.program, 0.1) << "the key wait spins";
  EXPECT_LT(shares.window, 0.05) << "the unchanged screen is drawn again and again";
  send_keys(window_, "alt+F4");
  EXPECT_EQ(probe_->wait_exit(), 0);
}

TEST_F(LiveHost, WindowDestroyedByAnotherClientEndsWithExitZero) {
  const struct {
    const char* scenario;
    const char* wait_for;  // the probe's line after which the window goes
    const char* keys;      // typed first, or nullptr
  } cases[] = {
      {"keys", "ready", nullptr},  // waiting for a key, as at the banner
      {"run", "step 3", nullptr},  // during the run
      {"boxes", "ready", nullptr}, // with an error box open
      {"keys", "end", "a F1"},     // at the final prompt
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scenario) + " after " + c.wait_for);
    start(c.scenario);
    if (c.keys != nullptr) send_keys(window_, c.keys);
    ASSERT_TRUE(probe_->wait_for_line(c.wait_for)) << probe_->out();
    if (std::string(c.scenario) == "boxes") {
      ASSERT_TRUE(wait_for_box(unhandled_box(101)));
    }
    destroy_window(window_);
    EXPECT_EQ(probe_->wait_exit(milliseconds(5000)), 0) << probe_->err();
    EXPECT_FALSE(probe_->has_line("finished"));
    EXPECT_FALSE(probe_->has_line("continued 101"));
  }
}

// A fault raised by an instruction: a division by zero on the program thread
// and, on the other threads, the fault's signal with a division's code (the
// probe raises it on the thread that SIGUSR1 is sent to).
TEST_F(LiveHost, ArithmeticFaultOnAnyThreadShowsTheCriticalBoxThenEndsWithExitOne) {
  const display::live::BoxPicture box = display::live::draw_box(
      {display::live::BoxKind::kOk, "Critical Error #11", "Division by zero"});
  for (const std::string thread : {"program", "window", "display", "timed events"}) {
    SCOPED_TRACE(thread);
    if (thread == "program") {
      start("divide");
      send_keys(window_, "a");
    } else {
      start("run");
      ASSERT_TRUE(probe_->wait_for_line("step 3"));
      const pid_t tid = thread == "window" ? probe_->pid() : probe_->thread_named(thread);
      ASSERT_GT(tid, 0) << "no thread named " << thread;
      ASSERT_EQ(syscall(SYS_tgkill, probe_->pid(), tid, SIGUSR1), 0);
    }
    ASSERT_TRUE(wait_for_box(box)) << "no critical box; " << probe_->err();
    send_keys(window_, "Return");
    EXPECT_EQ(probe_->wait_exit(milliseconds(5000)), 1) << probe_->err();
    EXPECT_FALSE(probe_->has_line("finished"));
    EXPECT_EQ(probe_->out().find("quotient"), std::string::npos);
  }
}

// The arithmetic-fault signal sent by another process, to the process or to
// the program thread, is no fault: the program ends at once as that signal
// ends it (exit status 128 + 8 as a shell gives it), with no box.
TEST_F(LiveHost, ArithmeticFaultSignalSentByAnotherProcessEndsTheProgramAsThatSignal) {
  rlimit no_core_file{0, 0};
  getrlimit(RLIMIT_CORE, &no_core_file);
  no_core_file.rlim_cur = 0;  // the probe, started from here, leaves no core file
  ASSERT_EQ(setrlimit(RLIMIT_CORE, &no_core_file), 0);
  for (const std::string thread : {"", "program"}) {
    SCOPED_TRACE(thread.empty() ? "the process" : thread);
    start("run");
    ASSERT_TRUE(probe_->wait_for_line("step 3"));
    if (thread.empty()) {
      ASSERT_EQ(kill(probe_->pid(), SIGFPE), 0);
    } else {
      const pid_t tid = probe_->thread_named(thread);
      ASSERT_GT(tid, 0);
      ASSERT_EQ(syscall(SYS_tgkill, probe_->pid(), tid, SIGFPE), 0);
    }
    EXPECT_EQ(probe_->wait_exit(milliseconds(5000)), 128 + SIGFPE) << probe_->err();
    EXPECT_FALSE(probe_->has_line("finished"));
  }
}

// Memory running out on any thread of the live host ends the program with the
// critical out-of-memory error and exit code 1, nothing left running: by the
// program thread's box where the window can still show one, else on standard
// error.
TEST_F(LiveHost, OutOfMemoryOnAnyThreadEndsWithTheCriticalErrorAndExitOne) {
  const display::live::BoxPicture box = display::live::draw_box(
      {display::live::BoxKind::kOk, "Critical Error #7", "Out of memory"});
  const struct {
    const char* thread;
    bool box;  // shown in the window, else written to standard error
  } cases[] = {{"display", true}, {"window", false}, {"program", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.thread);
    start("out_of_memory", {c.thread});
    send_keys(window_, "a");
    if (c.box) {
      ASSERT_TRUE(wait_for_box(box)) << "no critical box; " << probe_->err();
      send_keys(window_, "Return");
    }
    EXPECT_EQ(probe_->wait_exit(milliseconds(5000)), 1) << probe_->err();
    EXPECT_FALSE(probe_->has_line("not ended"));
    const std::string report = std::string(DISPLAY_PROBE) + ": Critical Error #7: Out of memory\n";
    EXPECT_EQ(probe_->err(), c.box ? "" : report);
  }
}

TEST_F(LiveHost, ArgumentsOfTheProgramNeverReachTheWindowToolkit) {
  start("run", {"-display", ":4242", "-sync"});
  ASSERT_TRUE(probe_->wait_for_line("step 3"));
  send_keys(window_, "alt+F4");
  EXPECT_EQ(probe_->wait_exit(milliseconds(5000)), 0) << probe_->err();
}

TEST_F(LiveHost, StopKeysTakeTheStopRoad) {
  for (const char* keys : {"alt+F4", "ctrl+Scroll_Lock", "ctrl+Pause", "Break"}) {
    SCOPED_TRACE(keys);
    start("run");
    ASSERT_TRUE(probe_->wait_for_line("step 3"));
    send_keys(window_, keys);
    EXPECT_EQ(probe_->wait_exit(milliseconds(5000)), 0) << probe_->err();
    EXPECT_FALSE(probe_->has_line("finished"));
  }
}

TEST_F(LiveHost, PauseHoldsTheProgramUntilAKey) {
  start("run");
  ASSERT_TRUE(probe_->wait_for_line("step 3"));
  send_keys(window_, "Pause");
  std::this_thread::sleep_for(milliseconds(300));
  const int held = probe_->count_lines("step ");
  std::this_thread::sleep_for(milliseconds(600));
  EXPECT_EQ(probe_->count_lines("step "), held);
  send_keys(window_, "x");
  ASSERT_TRUE(probe_->wait_for_line("step " + std::to_string(held + 5)));
  send_keys(window_, "alt+F4");
  EXPECT_EQ(probe_->wait_exit(milliseconds(5000)), 0);
}

TEST_F(LiveHost, UnhandledErrorBoxYesContinuesNoStops) {
  start("boxes");
  // Yes by the Y key, by Enter and by a click on Yes; then No by the N key.
  const struct {
    const char* keys;  // nullptr: click the Yes button
    int line;
  } yes_answers[] = {{"y", 101}, {"Return", 102}, {nullptr, 103}};
  for (const auto& answer : yes_answers) {
    const display::live::BoxPicture box = unhandled_box(answer.line);
    ASSERT_TRUE(wait_for_box(box)) << "no box for line " << answer.line;
    EXPECT_FALSE(probe_->has_line("continued " + std::to_string(answer.line)));
    if (answer.keys != nullptr) {
      send_keys(window_, answer.keys);
    } else {
      const auto& yes = box.buttons[0];
      click_at((yes.x1 + yes.x2) / 2, (yes.y1 + yes.y2) / 2);
    }
    ASSERT_TRUE(probe_->wait_for_line("continued " + std::to_string(answer.line)));
  }
  ASSERT_TRUE(wait_for_box(unhandled_box(104)));
  send_keys(window_, "n");
  EXPECT_EQ(probe_->wait_exit(milliseconds(5000)), 0);
  EXPECT_FALSE(probe_->has_line("continued 104"));
}

TEST_F(LiveHost, UnhandledErrorBoxNoByEscapeAndByClick) {
  for (const bool click : {false, true}) {
    SCOPED_TRACE(click ? "click No" : "Escape");
    start("boxes");
    const display::live::BoxPicture box = unhandled_box(101);
    ASSERT_TRUE(wait_for_box(box));
    if (click) {
      const auto& no = box.buttons[1];
      click_at((no.x1 + no.x2) / 2, (no.y1 + no.y2) / 2);
    } else {
      send_keys(window_, "Escape");
    }
    EXPECT_EQ(probe_->wait_exit(milliseconds(5000)), 0);
    EXPECT_FALSE(probe_->has_line("continued 101"));
  }
}

TEST_F(LiveHost, CriticalBoxEndsTheProcessWithExitOne) {
  start("critical");
  const display::live::BoxPicture box = display::live::draw_box(
      {display::live::BoxKind::kOk, "Critical Error #300", "Out of memory"});
  ASSERT_TRUE(wait_for_box(box));
  send_keys(window_, "Return");
  EXPECT_EQ(probe_->wait_exit(milliseconds(5000)), 1);
  EXPECT_FALSE(probe_->has_line("after critical"));
}

TEST_F(LiveHost, FullScreenStretchesTheScreenOverTheDisplay) {
  start("fullscreen");
  const Screenshot probe_size = take_screenshot();
  ASSERT_GT(probe_size.width, 640);
  EXPECT_TRUE(wait_for_colour(probe_size.width - 1, probe_size.height - 1, kBlue));
  std::string name;
  for (int attempt = 0; attempt < 50 && name != "display probe full screen\n"; ++attempt) {
    name = shell("xdotool getwindowname " + window_);
    std::this_thread::sleep_for(milliseconds(50));
  }
  EXPECT_EQ(name, "display probe full screen\n");
  send_keys(window_, "alt+F4");
  EXPECT_EQ(probe_->wait_exit(milliseconds(5000)), 0);
}

TEST(LiveHostWithoutDisplay, SaysWhatIsMissingAndExitsNonZero) {
  Probe probe("run", false);
  ASSERT_TRUE(probe.started());
  const int code = probe.wait_exit(milliseconds(5000));
  EXPECT_NE(code, 0);
  EXPECT_NE(code, -1);
  EXPECT_TRUE(probe.out().empty());
  EXPECT_NE(probe.err().find("xvfb-run"), std::string::npos) << probe.err();
  EXPECT_EQ(probe.err().find('\n'), probe.err().size() - 1) << "one line: " << probe.err();
}

}  // namespace
