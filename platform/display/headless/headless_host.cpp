// The headless host: policy-answered boxes, recorded for tests.
#include "display/headless.h"

#include <utility>

namespace display {

// The count grows with every box, but only the first kKeptBoxes are stored, so box_count() can
// exceed boxes().size().
void HeadlessHost::record(RecordedBox box) {
  ++box_count_;
  if (boxes_.size() < kKeptBoxes) boxes_.push_back(std::move(box));
}

bool HeadlessHost::ask_continue(const std::string& caption, const std::string& text) {
  record({caption, text, false});
  return continue_answer_;
}

void HeadlessHost::show_critical(const std::string& caption, const std::string& text) {
  record({caption, text, true});
}

// The throw unwinds the program thread to run_headless, which catches it and returns the exit
// code.
void HeadlessHost::stop_program(int exit_code) { throw ProgramStopped{exit_code}; }

void start_headless(HeadlessHost& host) {
  platform::set_host(&host);
  platform::runtime_reset();
}

int run_headless(const std::function<void()>& program) {
  try {
    program();
  } catch (const ProgramStopped& stop) {
    return stop.exit_code;
  }
  // Reached only when the program returns normally; exceptions of any other type pass through.
  return -1;
}

}  // namespace display
