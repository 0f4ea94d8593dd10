// Shared set-up for the driver tests: a fresh headless runtime per test and
// readers for the text page and the graphics page.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "display/headless.h"
#include "driver/driver.h"
#include "platform/host.h"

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

  display::HeadlessHost host_;
};

}  // namespace driver_test
