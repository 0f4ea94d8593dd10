// The headless host: the runtime without a window, for tests and tools.
// Keys are injected, message boxes are answered by a policy and recorded,
// and the stop road unwinds the program thread with ProgramStopped.
#pragma once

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
  const std::vector<RecordedBox>& boxes() const { return boxes_; }
  void clear_boxes() { boxes_.clear(); }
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
  std::vector<RecordedBox> boxes_;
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
