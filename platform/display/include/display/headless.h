// The headless host: the runtime without a window, for tests and tools.
// Keys are injected, message boxes are answered by a policy and recorded (a
// count, and the first few in full), and the stop road unwinds the program
// thread with ProgramStopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace display {

// Thrown on the program thread when the program takes the stop road.
struct ProgramStopped {
  int exit_code;
};

struct RecordedBox {
  std::string caption;
  std::string text;
  bool critical;
};

class HeadlessHost : public platform::Host {
 public:
  // Answer for unhandled-error boxes: true continues (Yes), false stops (No).
  void set_continue_policy(bool answer) { continue_answer_ = answer; }
  // The first kKeptBoxes boxes shown since the last clear; a program that
  // meets an error at every statement cannot fill memory with them.
  static constexpr std::size_t kKeptBoxes = 64;
  const std::vector<RecordedBox>& boxes() const { return boxes_; }
  // Every box shown since the last clear, kept or not.
  uint64_t box_count() const { return box_count_; }
  void clear_boxes() {
    boxes_.clear();
    box_count_ = 0;
  }
  const std::string& window_title() const { return title_; }
  int fullscreen_method() const { return fullscreen_method_; }

  bool ask_continue(const std::string& caption, const std::string& text) override;
  void show_critical(const std::string& caption, const std::string& text) override;
  [[noreturn]] void stop_program(int exit_code) override;
  void hold_display() override {}
  void release_display() override {}
  void set_window_title(const std::string& title) override { title_ = title; }
  void set_fullscreen(int32_t method) override { fullscreen_method_ = method; }

 private:
  bool continue_answer_ = true;
  void record(RecordedBox box);

  std::vector<RecordedBox> boxes_;
  uint64_t box_count_ = 0;
  std::string title_;
  int fullscreen_method_ = -1;
};

// Makes a fresh runtime with `host` installed.
void start_headless(HeadlessHost& host);

// Runs `program` on the calling thread until it returns or stops; gives the
// exit code of the stop road, or -1 when the program returned.
int run_headless(const std::function<void()>& program);

// Writes the visible page as a PNG file; false on failure.
bool write_frame_png(const std::string& path);

}  // namespace display
