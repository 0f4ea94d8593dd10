// The crossings between the live host's threads.
#include "display/live/live_link.h"

#include <chrono>
#include <utility>

namespace display::live {

// Constructed on the first call; C++ makes that first construction thread-safe, so any thread may
// call link() first and all of them get the same object.
LiveLink& link() {
  static LiveLink the_link;
  return the_link;
}

void LiveLink::publish_frame(platform::Frame& frame) {
  std::lock_guard<std::mutex> guard(frame_lock_);
  // Swapping rather than copying hands the caller back the previously published buffer to reuse.
  // If the window never took that frame, it is simply overwritten by the next conversion.
  std::swap(newest_, frame);
  frame_new_ = true;
}

bool LiveLink::take_frame(platform::Frame& frame) {
  std::lock_guard<std::mutex> guard(frame_lock_);
  if (!frame_new_) return false;
  // The caller's old buffer goes into newest_, so the next publish_frame passes it back to the
  // display thread and the two threads keep trading buffers.
  std::swap(newest_, frame);
  frame_new_ = false;
  return true;
}

BoxAnswer LiveLink::ask(const BoxRequest& request) {
  std::unique_lock<std::mutex> lock(box_lock_);
  // Checked under box_lock_, the same lock refuse_boxes sets the flag under. An ask either sees
  // the window gone here, or its box is already open when refuse_boxes answers it No.
  if (window_gone.load()) return BoxAnswer::kNo;
  box_ = request;
  box_answer_ = BoxAnswer::kNone;
  box_open_ = true;
  // The new serial is what lets open_box tell a new box from the one already drawn, even when its
  // caption and text are the same.
  ++box_serial_;
  // The predicate covers spurious wakeups. Only answer_box or refuse_boxes set an answer.
  box_answered_.wait(lock, [this] { return box_answer_ != BoxAnswer::kNone; });
  box_open_ = false;
  return box_answer_;
}

bool LiveLink::open_box(BoxRequest& request, uint64_t& serial) {
  std::lock_guard<std::mutex> guard(box_lock_);
  if (!box_open_) return false;
  // The request's strings are copied only when the caller's serial is stale, not on every poll.
  if (serial != box_serial_) {
    request = box_;
    serial = box_serial_;
  }
  return true;
}

void LiveLink::answer_box(BoxAnswer answer) {
  {
    std::lock_guard<std::mutex> guard(box_lock_);
    // The first answer wins. Later clicks or keys, and answers with no box open, are dropped.
    if (!box_open_ || box_answer_ != BoxAnswer::kNone) return;
    box_answer_ = answer;
  }
  box_answered_.notify_all();
}

void LiveLink::refuse_boxes() {
  {
    std::lock_guard<std::mutex> guard(box_lock_);
    window_gone.store(true);
    if (box_open_ && box_answer_ == BoxAnswer::kNone) box_answer_ = BoxAnswer::kNo;
  }
  box_answered_.notify_all();
}

void LiveLink::request_title(const std::string& title) {
  std::lock_guard<std::mutex> guard(title_lock_);
  title_ = title;
  title_new_ = true;
}

bool LiveLink::take_title(std::string& title) {
  std::lock_guard<std::mutex> guard(title_lock_);
  if (!title_new_) return false;
  title = title_;
  title_new_ = false;
  return true;
}

std::string LiveLink::title() {
  std::lock_guard<std::mutex> guard(title_lock_);
  // Clears the pending flag so that a title already used to make the window is not applied again
  // by take_title.
  title_new_ = false;
  return title_;
}

void LiveLink::program_parked(int exit_code) {
  {
    std::lock_guard<std::mutex> guard(end_lock_);
    // Only the first exit code counts; a later call just wakes the waiters again.
    if (exit_code_ < 0) exit_code_ = exit_code;
  }
  end_signal_.notify_all();
}

int LiveLink::wait_parked(int milliseconds) {
  std::unique_lock<std::mutex> lock(end_lock_);
  end_signal_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                       [this] { return exit_code_ >= 0; });
  // The result is -1 if the program has not parked within the time. A wait of 0 ms only checks.
  return exit_code_;
}

}  // namespace display::live
