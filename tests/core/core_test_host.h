// A host for the core's tests: no screen, no window. It records every message
// box, answers the unhandled-error box by a policy and turns the stop road
// into an exception the test can catch.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/internal.h"
#include "platform/host.h"
#include "platform/runtime_access.h"

namespace core_test {

struct Stopped {
  int exit_code;
};

struct Box {
  std::string caption;
  std::string text;
  bool critical;
};

class CoreTestHost : public platform::Host {
 public:
  bool answer_continue = true;
  std::vector<Box> boxes;
  std::string title;
  int fullscreen_method = -1;

  bool ask_continue(const std::string& caption, const std::string& text) override {
    boxes.push_back({caption, text, false});
    return answer_continue;
  }
  void show_critical(const std::string& caption, const std::string& text) override {
    boxes.push_back({caption, text, true});
  }
  [[noreturn]] void stop_program(int exit_code) override { throw Stopped{exit_code}; }
  void hold_display() override {}
  void release_display() override {}
  void set_window_title(const std::string& t) override { title = t; }
  void set_fullscreen(int32_t method) override { fullscreen_method = method; }
};

// A fresh core with the test host installed, for every test.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_host(&host_);
    platform::core_reset();
    platform::clock_fix_for_test(-1);
  }
  void TearDown() override { platform::clock_fix_for_test(-1); }

  // Runs `body` and gives the exit code of the stop road it took, or -1.
  template <typename Body>
  int stop_code_of(Body body) {
    try {
      body();
    } catch (const Stopped& stop) {
      return stop.exit_code;
    }
    return -1;
  }

  CoreTestHost host_;
};

inline std::string text_of(const RuntimeString* s) {
  if (s == nullptr || s->len <= 0) return std::string();
  return std::string(s->data, static_cast<size_t>(s->len));
}

}  // namespace core_test
