// Shared fixture of the screen tests: a fresh headless runtime per test,
// a host that counts display holds, and small helpers for texts and pages.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "display/headless.h"
#include "core/internal.h"
#include "platform/host.h"
#include "platform/runtime_access.h"
#include "platform/runtime.h"

namespace screen_test {

class CountingHost : public display::HeadlessHost {
 public:
  void hold_display() override { ++holds; }
  void release_display() override { ++releases; }
  int holds = 0;
  int releases = 0;
};

// A text value wrapping `text` (which must outlive it).
inline RuntimeString wrap(std::string& text) {
  return RuntimeString{text.data(), static_cast<int32_t>(text.size()), kStringReadOnly, 0};
}

// Prints `text` without a line break, as one print item.
inline void print(std::string text, bool line_break = false) {
  RuntimeString s = wrap(text);
  print_fit(&s);
  print_string(&s, line_break);
}

// The character code in a cell of the text page.
inline int char_at(int row, int column) { return screen_char_at(row, column); }

// The text of row `row` of the text page, columns first..last.
inline std::string text_row(int row, int first, int last) {
  std::string out;
  for (int c = first; c <= last; ++c) out.push_back(static_cast<char>(screen_char_at(row, c)));
  return out;
}

// Number of page pixels in [x1,x2] x [y1,y2] that have `colour`.
inline int count_colour(int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += platform::page_pixel(x, y) == colour;
  }
  return n;
}

// Pixels a 4-connected walk from (x, y) reaches without crossing `colour`,
// or -1 when the walk reaches the page's edge (the outline leaks).
inline int enclosed(int x, int y, int colour) {
  const platform::ScreenInfo info = platform::screen_info();
  std::vector<char> seen(info.width * info.height, 0);
  std::deque<std::pair<int, int>> q{{x, y}};
  seen[y * info.width + x] = 1;
  int n = 0;
  while (!q.empty()) {
    auto [cx, cy] = q.front();
    q.pop_front();
    ++n;
    const int nx[] = {cx - 1, cx + 1, cx, cx}, ny[] = {cy, cy, cy - 1, cy + 1};
    for (int i = 0; i < 4; ++i) {
      if (nx[i] < 0 || ny[i] < 0 || nx[i] >= info.width || ny[i] >= info.height) return -1;
      const int at = ny[i] * info.width + nx[i];
      if (seen[at] || platform::page_pixel(nx[i], ny[i]) == colour) continue;
      seen[at] = 1;
      q.push_back({nx[i], ny[i]});
    }
  }
  return n;
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { display::start_headless(host_); }
  // The error pending now, cleared for the next statement.
  int take_error() {
    const int e = pending_error_number;
    pending_error_number = 0;
    event_pending.store(0);
    return e;
  }
  CountingHost host_;
};

}  // namespace screen_test
