// What the live host's threads hand each other: the newest frame, the open
// message box, title and full-screen requests, and the end of the program.
// Every crossing is an atomic or a short lock; no lock is held while the
// program draws or while a frame is converted.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/host.h"

namespace display::live {

enum class BoxKind { kYesNo, kOk };
enum class BoxAnswer { kNone, kYes, kNo, kOk };

// A message box as the program thread asks for it.
struct BoxRequest {
  BoxKind kind = BoxKind::kOk;
  std::string caption;
  std::string text;
};

class LiveLink {
 public:
  // ---- Frames: display thread -> window thread ----
  // Hands over `frame` as the newest one; `frame` gets the previous buffer.
  void publish_frame(platform::Frame& frame);
  // Takes the newest frame into `frame` when one came since the last take.
  bool take_frame(platform::Frame& frame);

  // ---- Message boxes: program thread <-> window thread ----
  // Opens the box and waits until the window answers it (program thread).
  BoxAnswer ask(const BoxRequest& request);
  // The open box and its serial number (a new box, a new number); false
  // when no box is open.
  bool open_box(BoxRequest& request, uint64_t& serial);
  // Answers the open box, if any.
  void answer_box(BoxAnswer answer);
  // The window is gone: answers the open box with No and every later one at
  // once.
  void refuse_boxes();

  // ---- Window requests: program thread -> window thread ----
  void request_title(const std::string& title);
  // The title to apply when it changed since the last take.
  bool take_title(std::string& title);
  // The title in force (for making the window).
  std::string title();
  void request_fullscreen() { fullscreen_wanted_.store(true); }
  bool take_fullscreen() { return fullscreen_wanted_.exchange(false); }

  // ---- The end of the program ----
  // The program thread has parked for good with this exit code.
  void program_parked(int exit_code);
  // Waits up to `milliseconds` for the program to park; its exit code, or -1.
  int wait_parked(int milliseconds);

  // A real mode change holds the conversion of frames.
  std::mutex& render_gate() { return render_gate_; }

  // The window is gone: nothing more is drawn and every box is refused.
  std::atomic<bool> window_gone{false};

 private:
  std::mutex frame_lock_;
  platform::Frame newest_;
  bool frame_new_ = false;

  std::mutex box_lock_;
  std::condition_variable box_answered_;
  bool box_open_ = false;
  uint64_t box_serial_ = 0;
  BoxRequest box_;
  BoxAnswer box_answer_ = BoxAnswer::kNone;

  std::mutex title_lock_;
  std::string title_;
  bool title_new_ = false;
  std::atomic<bool> fullscreen_wanted_{false};

  std::mutex end_lock_;
  std::condition_variable end_signal_;
  int exit_code_ = -1;

  std::mutex render_gate_;
};

// The one link of the process.
LiveLink& link();

}  // namespace display::live
