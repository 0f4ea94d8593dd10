// Shared set-up for the driver tests: a fresh headless runtime per test and
// readers for the text page and the graphics page.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/headless.h"
#include "driver/driver.h"
#include "platform/host.h"
#include "platform/runtime_access.h"
#include "platform/runtime.h"

namespace driver_test {

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override { display::start_headless(host_); }

  // The character bytes of a text-page row (1-based), 80 cells.
  static std::string text_row(int row) {
    const uint8_t* cells = platform::low_memory() + 0xB8000 + (row - 1) * 160;
    std::string text;
    for (int column = 0; column < 80; ++column) text += static_cast<char>(cells[column * 2]);
    return text;
  }

  // The attribute byte of a text-page cell (1-based row and column).
  static int attribute_at(int row, int column) {
    return platform::low_memory()[0xB8000 + (row - 1) * 160 + (column - 1) * 2 + 1];
  }

  // The pixels of one text row of a mode-1 page (8 pixel rows), page coordinates.
  static std::vector<int32_t> text_row_pixels(int row) {
    std::vector<int32_t> pixels;
    for (int y = (row - 1) * 8; y < row * 8; ++y) {
      for (int x = 0; x < 320; ++x) pixels.push_back(platform::page_pixel(x, y));
    }
    return pixels;
  }

  // Text row `row` of a fresh mode-1 page after printing `text` at `column`.
  static std::vector<int32_t> reference_row(int row, int column, const std::string& text) {
    screen_mode_set(0);
    screen_mode_set(1);
    cursor_locate(row, column);
    print_string(string_from_text_len(text.data(), static_cast<int32_t>(text.size())), false);
    return text_row_pixels(row);
  }

  display::HeadlessHost host_;
};

}  // namespace driver_test
