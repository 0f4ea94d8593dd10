// The start-up text screen and the mode changes that replace pages.
#include <gtest/gtest.h>

#include "display/headless.h"
#include "platform/host.h"
#include "platform/runtime_access.h"
#include "platform/runtime.h"

namespace {

class StartupTest : public ::testing::Test {
 protected:
  // Each test gets its own freshly started headless runtime, so the start-up state checked below
  // is not shaped by an earlier test.
  void SetUp() override { display::start_headless(host_); }
  display::HeadlessHost host_;
};

TEST_F(StartupTest, StartsOnAnEightyColumnTextPageOfBlanks) {
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(info.mode, 0);
  EXPECT_EQ(info.text_columns, 80);
  EXPECT_EQ(info.text_rows, 25);
  EXPECT_EQ(info.foreground, 7);
  EXPECT_EQ(info.background, 0);
  EXPECT_EQ(info.cursor_row, 1);
  EXPECT_EQ(info.cursor_column, 1);
  const uint8_t* page = platform::low_memory() + 0xB8000;
  // The whole 64 KiB from 0xB8000 is checked, not just the 80 by 25 cells shown; ASSERT stops at
  // the first bad byte and reports its offset.
  for (int i = 0; i < 0x10000; i += 2) {
    ASSERT_EQ(page[i], ' ') << i;
    ASSERT_EQ(page[i + 1], 7) << i;
  }
}

}  // namespace
