// The window operations both hosts share: the title, full-screen display and
// the end of the program with its final prompt, run on the headless host.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "core/internal.h"
#include "display/headless.h"
#include "platform/host.h"
#include "platform/runtime_access.h"
#include "platform/op_counts.h"
#include "platform/runtime.h"
#include "tests/fault_signal.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each test starts the headless runtime on host_ and then resets the operation counts, so op_count
// in a test sees only the calls made after SetUp.
class WindowOps : public ::testing::Test {
 protected:
  void SetUp() override {
    display::start_headless(host_);
    platform::op_counts_reset();
  }

  // Runs program_end while another thread presses a key after `delay`;
  // gives the stop road's exit code and the time it took.
  int end_program_with_key_after(std::chrono::milliseconds delay, double& seconds) {
    // program_end blocks inside run_headless until a key arrives, so the key has to come from a
    // second thread; it is joined afterwards so it never outlives the call.
    std::thread typist([delay] {
      std::this_thread::sleep_for(delay);
      platform::key_buffer_push('k', false);
    });
    const auto start = Clock::now();
    const int code = display::run_headless([] { program_end(); });
    // The measured time lets a test show that a key queued before the call did not end the wait
    // early.
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    typist.join();
    return code;
  }

  // The text page holds 80 two-byte cells per row, character byte first; for example, row 25
  // column 1 is at offset ((25-1)*80+0)*2 = 3840.
  std::string text_row(int row) {
    const uint8_t* page = platform::low_memory() + platform::kTextPageAddress;
    std::string text;
    for (int column = 0; column < 80; ++column) {
      text += static_cast<char>(page[((row - 1) * 80 + column) * 2]);
    }
    return text;
  }
  // The attribute is the odd byte of the cell: row 25 column 80 is at ((24*80)+79)*2+1 = 3999.
  uint8_t attribute_at(int row, int column) {
    const uint8_t* page = platform::low_memory() + platform::kTextPageAddress;
    return page[((row - 1) * 80 + (column - 1)) * 2 + 1];
  }

  display::HeadlessHost host_;
};

TEST_F(WindowOps, TitleAndFullScreenReachTheHost) {
  static char title[] = "QUORVANTIX Bench test";
  // The length 21 is the full title, so the whole text reaches the host.
  window_title_set(string_from_text_len(title, 21));
  fullscreen_set(0);
  EXPECT_EQ(host_.window_title(), "QUORVANTIX Bench test");
  EXPECT_EQ(host_.fullscreen_method(), 0);
  EXPECT_FALSE(error_pending());
  EXPECT_EQ(platform::op_count(platform::Op::window_title_set), 1u);
  EXPECT_EQ(platform::op_count(platform::Op::fullscreen_set), 1u);
}

TEST_F(WindowOps, BadArgumentsRaiseIllegalFunctionCallAndChangeNothing) {
  // Method 1 is refused, and fullscreen_method stays at -1, the value the host has when nothing
  // was ever set.
  fullscreen_set(1);
  EXPECT_EQ(pending_error_number, kErrorIllegalFunctionCall);
  EXPECT_EQ(host_.fullscreen_method(), -1);
  // Cleared by hand, because while an error is pending window_title_set does nothing, as the next
  // test shows.
  pending_error_number = 0;

  window_title_set(nullptr);
  EXPECT_EQ(pending_error_number, kErrorIllegalFunctionCall);
  EXPECT_EQ(host_.window_title(), "");
}

TEST_F(WindowOps, NothingHappensWhileAnErrorIsPending) {
  // With an error pending, both calls leave the host untouched and the original error number stays
  // in place.
  raise_error(kErrorOverflow);
  static char title[] = "late";
  window_title_set(string_from_text_len(title, 4));
  fullscreen_set(0);
  EXPECT_EQ(host_.window_title(), "");
  EXPECT_EQ(host_.fullscreen_method(), -1);
  EXPECT_EQ(pending_error_number, kErrorOverflow);
}

TEST_F(WindowOps, ProgramEndPromptsOnTheBottomRowAloneAndWaitsForANewKey) {
  color_set(15, 1, kColorForeground | kColorBackground);
  screen_clear();
  cursor_locate(24, 1);
  static char mark[] = "row 24 stays";
  print_string(string_from_text_len(mark, 12), false);
  cursor_locate(25, 70);
  static char tail[] = "old text";
  print_string(string_from_text_len(tail, 8), false);
  // This key is already queued when the prompt starts; the 0.29 s check below shows it was
  // discarded rather than ending the wait.
  platform::key_buffer_push('w', false);  // waiting before the prompt: discarded
  // Reset again so the zero counts below show that the prompt was written without print_string or
  // string_from_text_len.
  platform::op_counts_reset();

  double seconds = 0;
  EXPECT_EQ(end_program_with_key_after(std::chrono::milliseconds(300), seconds), 0);
  EXPECT_GE(seconds, 0.29);  // the waiting key did not end it

  const std::string prompt = "Press any key to continue";
  // The prompt is followed by spaces to column 80, so the old text at column 70 is gone.
  EXPECT_EQ(text_row(25), prompt + std::string(80 - prompt.size(), ' '));
  EXPECT_EQ(text_row(24).substr(0, 12), "row 24 stays");
  // 0x1F is white (15) on blue (1): 1*16+15 = 31; column 26 is the first cell after the
  // 25-character prompt.
  for (int column : {1, 26, 80}) EXPECT_EQ(attribute_at(25, column), 0x1F) << column;

  EXPECT_EQ(platform::op_count(platform::Op::program_end), 1u);
  EXPECT_EQ(platform::op_count(platform::Op::print_string), 0u);
  EXPECT_EQ(platform::op_count(platform::Op::string_from_text_len), 0u);
}

TEST_F(WindowOps, ProgramEndOnAGraphicsPageClearsOnlyTheBottomTextRow) {
  screen_mode_set(12);
  // The filled box in colour 2 covers the whole 640x480 page, so any pixel that is not 2 was
  // written by the prompt.
  draw_line(0, 0, 639, 479, 2, kLineFilledBox);
  double seconds = 0;
  EXPECT_EQ(end_program_with_key_after(std::chrono::milliseconds(150), seconds), 0);
  // Mode 12 has 30 rows of 16 pixels: the prompt takes y 464 to 479.
  for (int x : {0, 300, 639}) EXPECT_EQ(platform::page_pixel(x, 463), 2) << x;
  // ink counts white pixels within the prompt's 25 characters of 8 pixels (200 columns); paper
  // must exceed half of the 640*16 = 5120 pixels in the row.
  int ink = 0;
  int paper = 0;
  for (int y = 464; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int colour = platform::page_pixel(x, y);
      ink += colour == 15 && x < 25 * 8;
      paper += colour == 0;
      EXPECT_TRUE(colour == 0 || colour == 15) << x << "," << y;
    }
  }
  EXPECT_GT(ink, 0);
  EXPECT_GT(paper, 640 * 16 / 2);
}

// The stop request ends the final wait with exit code 0 without any key.
TEST_F(WindowOps, AStopRequestEndsTheFinalWait) {
  std::thread closer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    platform::request_stop();
  });
  EXPECT_EQ(display::run_headless([] { program_end(); }), 0);
  closer.join();
}

TEST_F(WindowOps, AnArithmeticFaultDuringTheFinalWaitShowsTheCriticalBox) {
  // The fault is raised from another thread while program_end waits; the run then returns 1
  // instead of 0 and the host records exactly one box.
  const struct sigaction previous = fault_signal::install_handler();
  std::thread other([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(fault_signal::raise_division_fault());
  });
  EXPECT_EQ(display::run_headless([] { program_end(); }), 1);
  other.join();
  // The handler is restored before the ASSERT below, so an early return on failure cannot leave it
  // installed.
  fault_signal::restore_handler(previous);
  ASSERT_EQ(host_.boxes().size(), 1u);
  EXPECT_EQ(host_.boxes()[0].caption, "Critical Error #11");
  EXPECT_EQ(host_.boxes()[0].text, "Division by zero");
}

}  // namespace
