// The driver's screen steps and the state each leaves: the progress screen,
// the frame pieces before the palette fill, the view fills, the result boxes
// and the result line.
#include <string>
#include <vector>

#include "driver/screens.h"
#include "driver_fixture.h"
#include "platform/host.h"
#include "platform/runtime_access.h"
#include "platform/runtime.h"

namespace driver_test {
namespace {

// Expected palette entries as 0xRRGGBB values, the form platform::palette_rgb returns them in.
constexpr uint32_t kBlack = 0x000000, kGreen = 0x00AA00, kRed = 0xAA0000, kBrown = 0xAA5500;
constexpr uint32_t kCyan = 0x00AAAA, kMagenta = 0xAA00AA, kLightGrey = 0xAAAAAA;

class ScreensTest : public DriverTest {
 protected:
  // The base fixture is set up first, and only then is the driver frame opened. Every test starts
  // with a fresh frame_, whose vars pointers show_result writes through.
  void SetUp() override {
    DriverTest::SetUp();
    frame_ = driver::open_driver_frame();
  }

  // Whether any pixel of the text cell (1-based) is drawn.
  static bool cell_inked(int row, int column) {
    // Text cell (row, column) covers pixel rows (row-1)*8 to row*8-1 and the same span of pixel
    // columns. For example, cell (5, 1) is y 32..39 and x 0..7. Any non-zero pixel counts,
    // whatever its colour.
    for (int y = (row - 1) * 8; y < row * 8; ++y) {
      for (int x = (column - 1) * 8; x < column * 8; ++x) {
        if (platform::page_pixel(x, y) != 0) return true;
      }
    }
    return false;
  }

  // The result screen is built in order: mode 9, reset, result colours, then the start and end
  // times written through frame_.vars before the boxes and the result line. The text drawn by
  // result_line depends on those times.
  void show_result(double start_seconds, double end_seconds) {
    screen_mode_set(9);
    driver::screen_reset({0, 0, 1}, 203);
    driver::result_colours(203);
    *frame_.vars.start_time = start_seconds;
    *frame_.vars.end_time = end_seconds;
    driver::result_boxes(208, 209);
    driver::result_line(frame_, 210);
  }

  driver::DriverFrame frame_;
};

// Starting from the fixture's text mode, the progress screen ends in mode 1 with foreground 3, no
// view, the cursor at row 6 column 1 and a black, green, red and brown palette.
TEST_F(ScreensTest, ProgressScreenFromTextModeLeavesTitleAndCursor) {
  driver::progress_screen(frame_, 89);
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(info.mode, 1);
  EXPECT_EQ(info.foreground, 3);
  EXPECT_FALSE(info.view_set);
  EXPECT_EQ(info.cursor_row, 6);
  EXPECT_EQ(info.cursor_column, 1);
  EXPECT_EQ(platform::palette_rgb(0), kBlack);
  EXPECT_EQ(platform::palette_rgb(1), kGreen);
  EXPECT_EQ(platform::palette_rgb(2), kRed);
  EXPECT_EQ(platform::palette_rgb(3), kBrown);
  // "Progress:" fills columns 1 to 9 of row 5; rows 3 and 4 stay empty.
  for (int column = 1; column <= 9; ++column) EXPECT_TRUE(cell_inked(5, column)) << column;
  // The page has 40 text columns, so columns 10 to 40 cover the rest of row 5.
  for (int column = 10; column <= 40; ++column) EXPECT_FALSE(cell_inked(5, column)) << column;
  for (int column = 1; column <= 40; ++column) {
    EXPECT_FALSE(cell_inked(3, column));
    EXPECT_FALSE(cell_inked(4, column));
  }
  // The title row is compared pixel by pixel with reference_row's rendering of the same text from
  // column 1 of row 1.
  const std::vector<int32_t> title = text_row_pixels(1);
  EXPECT_EQ(title, reference_row(1, 1, "QUORVANTIX Bench test 11.0 [Windows]"));
}

// The second call must clear what was drawn after the first. Printing " 42 " from column 10 puts
// '4' in column 11, and pixel (100, 100) gets colour 2. Both are gone afterwards, and the cursor
// is back at row 6.
TEST_F(ScreensTest, RepeatedProgressScreenKeepsThePageAndClearsIt) {
  driver::progress_screen(frame_, 89);
  cursor_locate(5, 10);
  print_string(string_from_text_len(" 42 ", 4), false);
  pixel_set(100, 100, 2);
  driver::progress_screen(frame_, 97);
  EXPECT_FALSE(cell_inked(5, 11));
  EXPECT_EQ(platform::page_pixel(100, 100), 0);
  EXPECT_EQ(platform::screen_info().cursor_row, 6);
}

// Filling with 1 and then clearing with 0 shows that the view spans x 1..314 and y 41..198. The
// frame one pixel outside it keeps colour 1 through both fills.
TEST_F(ScreensTest, ViewClearFillsTheFrameViewButNeverTheFrame) {
  driver::progress_screen(frame_, 97);
  driver::progress_frame(103);
  driver::frame_view(104);
  driver::view_clear(1, 107);
  EXPECT_EQ(platform::page_pixel(1, 41), 1);
  EXPECT_EQ(platform::page_pixel(314, 198), 1);
  EXPECT_EQ(platform::page_pixel(316, 100), 0);  // right of the frame
  driver::view_clear(0, 106);
  // y takes only 41 and 198 (41 + 157), the view's top and bottom rows.
  for (int y = 41; y <= 198; y += 157) {
    for (int x = 1; x <= 314; ++x) ASSERT_EQ(platform::page_pixel(x, y), 0) << x << "," << y;
  }
  // The frame: rows 40 and 199, columns 0 and 315.
  for (int x = 0; x <= 315; ++x) {
    EXPECT_EQ(platform::page_pixel(x, 40), 1) << x;
    EXPECT_EQ(platform::page_pixel(x, 199), 1) << x;
  }
  for (int y = 40; y <= 199; ++y) {
    EXPECT_EQ(platform::page_pixel(0, y), 1) << y;
    EXPECT_EQ(platform::page_pixel(315, y), 1) << y;
  }
  // Columns 316 to 319 lie right of the frame and stay blank.
  for (int x = 316; x < 320; ++x) EXPECT_EQ(platform::page_pixel(x, 120), 0);
}

// Entry 11 (call 12) runs its preparatory steps from mode 2. Afterwards only three frame pieces
// remain: the top edge from x 313, the right side, and the bottom-left pixel. The view is black
// from y 41 to 79 and filled with 1 from y 80 down.
TEST_F(ScreensTest, StepsBeforePaletteFillLeaveThreeFramePieces) {
  screen_mode_set(2);
  // This stops the test if the sequence order changes, before steps_before runs some other
  // routine's steps.
  const driver::SequenceCall& call = driver::workload_sequence()[11];
  ASSERT_EQ(call.routine, workloads::workload_palette_fill_framed);
  call.steps_before(frame_);

  struct Probe {
    int x, y, colour;
  };
  static constexpr Probe kProbes[] = {
      {0, 40, 0},    {312, 40, 0},  {313, 40, 1}, {314, 40, 1}, {315, 40, 1},  // top edge
      {0, 60, 0},    {0, 198, 0},   {0, 199, 1},                              // left side gone
      {315, 41, 1},  {315, 120, 1}, {315, 199, 1},                            // right side
      {1, 41, 0},    {100, 79, 0},  {314, 79, 0},                             // view top black
      {1, 80, 1},    {314, 80, 1},  {157, 199, 1}, {314, 199, 1},            // filled box
      {316, 100, 0}, {319, 199, 0},
  };
  for (const Probe& p : kProbes) {
    EXPECT_EQ(platform::page_pixel(p.x, p.y), p.colour) << "(" << p.x << "," << p.y << ")";
  }
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_TRUE(info.view_set);
  EXPECT_EQ(info.view_x1, 1);
  EXPECT_EQ(info.view_y1, 40);
  EXPECT_EQ(info.view_x2, 314);
  EXPECT_EQ(info.view_y2, 199);
  // Row 5 column 1 holds the start of the progress screen's "Progress:".
  EXPECT_TRUE(cell_inked(5, 1));  // the title block printed again
}

// Call 2's steps set up the page. Then "X1234567" from column 10 inks columns 10 to 17. Call 4's
// steps keep column 10 and column 16 but blank columns 11 to 15.
TEST_F(ScreensTest, StepsBeforeCircleFillBlankTheFieldBehindItsFirstCell) {
  driver::workload_sequence()[1].steps_before(frame_);  // progress screen, frame, view
  cursor_locate(5, 10);
  print_string(string_from_text_len("X1234567", 8), false);
  pixel_set(50, 50, 2);
  driver::workload_sequence()[3].steps_before(frame_);
  EXPECT_TRUE(cell_inked(5, 10));
  for (int column = 11; column <= 15; ++column) EXPECT_FALSE(cell_inked(5, column)) << column;
  EXPECT_TRUE(cell_inked(5, 16));
  EXPECT_EQ(platform::page_pixel(51, 91), 0);  // the view filled, then cleared
  EXPECT_EQ(platform::page_pixel(0, 100), 1);  // the frame stays
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(info.cursor_row, 6);
  EXPECT_EQ(info.cursor_column, 1);
}

// Calls 13 and 23 (1-based, so index call - 1) each start from a mode-1 page with a view, a set
// colour and the cursor at (10, 10). Each must leave a fresh page: cursor at 1,1, no view,
// background 0, and 25 rows. Mode 0 gives 80 columns and foreground 7. Mode 1 gives 40 columns,
// foreground 3 and cyan in entry 1.
TEST_F(ScreensTest, ScreenResetsLeaveFreshPagesOfTheirLastMode) {
  struct Case {
    int call;  // 1-based number in the sequence
    int mode, columns, foreground;
    uint32_t palette_1;
  };
  for (const Case c : {Case{13, 0, 80, 7, 0}, Case{23, 1, 40, 3, kCyan}}) {
    // A 40-column mode-1 page with a view and the progress palette, as the
    // routines before these calls leave it.
    screen_mode_set(1);
    color_set(0, 2, kColorForeground | kColorBackground);
    view_set(1, 41, 314, 198);
    cursor_locate(10, 10);
    driver::workload_sequence()[static_cast<std::size_t>(c.call - 1)].steps_before(frame_);
    const platform::ScreenInfo info = platform::screen_info();
    EXPECT_EQ(info.mode, c.mode) << "call " << c.call;
    EXPECT_EQ(info.text_columns, c.columns) << "call " << c.call;
    EXPECT_EQ(info.text_rows, 25) << "call " << c.call;
    EXPECT_EQ(info.foreground, c.foreground) << "call " << c.call;
    EXPECT_EQ(info.background, 0) << "call " << c.call;
    EXPECT_FALSE(info.view_set) << "call " << c.call;
    EXPECT_EQ(info.cursor_row, 1) << "call " << c.call;
    EXPECT_EQ(info.cursor_column, 1) << "call " << c.call;
    // Entry 1 of the palette is checked only for the mode-1 case.
    if (c.mode == 1) {
      EXPECT_EQ(platform::palette_rgb(1), c.palette_1) << "call " << c.call;
    }
  }
}

// On the mode-12 page, the lower view spans x 1..314 and y 101..198. The probes one pixel outside
// each edge must stay 0 after the clear and the fill.
TEST_F(ScreensTest, LowerViewFillOnLargePage) {
  screen_mode_set(12);
  driver::lower_view(191);
  driver::view_clear(0, 192);
  driver::view_clear(1, 193);
  for (const auto& [x, y, colour] : {std::tuple{1, 101, 1}, {314, 198, 1}, {0, 101, 0},
                                    {1, 100, 0}, {315, 198, 0}, {314, 199, 0}}) {
    EXPECT_EQ(platform::page_pixel(x, y), colour) << "(" << x << "," << y << ")";
  }
}

// The result screen uses mode 1 with a cyan, magenta and light grey palette. Its box outline runs
// along x 2..318 and y 2..198 in colour 1. The probes outside it and just inside at (3, 3) stay 0.
TEST_F(ScreensTest, ResultScreenBoxesAndPalette) {
  show_result(36000.0, 37234.50390625);
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(info.mode, 1);
  EXPECT_FALSE(info.view_set);
  EXPECT_EQ(platform::palette_rgb(0), kBlack);
  EXPECT_EQ(platform::palette_rgb(1), kCyan);
  EXPECT_EQ(platform::palette_rgb(2), kMagenta);
  EXPECT_EQ(platform::palette_rgb(3), kLightGrey);
  for (int x = 2; x <= 318; ++x) {
    EXPECT_EQ(platform::page_pixel(x, 2), 1) << x;
    EXPECT_EQ(platform::page_pixel(x, 198), 1) << x;
  }
  for (int y = 2; y <= 198; ++y) {
    EXPECT_EQ(platform::page_pixel(2, y), 1) << y;
    EXPECT_EQ(platform::page_pixel(318, y), 1) << y;
  }
  for (const auto& [x, y] : {std::pair{1, 1}, {0, 100}, {319, 199}, {319, 100}, {3, 3}, {100, 199}}) {
    EXPECT_EQ(platform::page_pixel(x, y), 0) << "(" << x << "," << y << ")";
  }
}

// 37234.50390625 - 36000 gives 1234.50390625. Going from 86390 to 5 gives 5 + 86400 - 86390 = 15.
// 100.5 - 100 is shown as ".5", and equal times show "0". In each case the cursor ends at row 16,
// column 1.
TEST_F(ScreensTest, ResultLineTextAndPlace) {
  struct Case {
    double start, end;
    std::string text;  // from column 10 of row 15
  };
  const Case cases[] = {
      {36000.0, 37234.50390625, "Result:  1234.50390625 "},
      {86390.0, 5.0, "Result:  15 "},    // across midnight: a day added
      {100.0, 100.5, "Result:  .5 "},    // below one second: no leading zero
      {500.0, 500.0, "Result:  0 "},
  };
  for (const Case& c : cases) {
    show_result(c.start, c.end);
    const std::vector<int32_t> shown = text_row_pixels(15);
    const platform::ScreenInfo info = platform::screen_info();
    EXPECT_EQ(info.cursor_row, 16) << c.text;
    EXPECT_EQ(info.cursor_column, 1) << c.text;
    // The box outline crosses the row at columns 2 and 318 on both pages.
    std::vector<int32_t> expected = reference_row(15, 10, c.text);
    for (int y = 0; y < 8; ++y) {
      expected[static_cast<std::size_t>(y * 320 + 2)] = 1;
      expected[static_cast<std::size_t>(y * 320 + 318)] = 1;
    }
    EXPECT_EQ(shown, expected) << c.text;
  }
}

// The cases fit end minus start, with 86400 added when end is earlier. For example, 86399 to 86398
// gives 86399, and 86399.94921875 to 0 gives 0.05078125. The result is never negative.
TEST(ElapsedSecondsTest, DifferenceWithMidnightCorrection) {
  struct Case {
    double start, end, elapsed;
  };
  for (const Case c : {Case{36000.0, 37234.50390625, 1234.50390625}, Case{0.0, 0.0, 0.0},
                       Case{86390.0, 5.0, 15.0}, Case{86399.94921875, 0.0, 0.05078125},
                       Case{86400.0 - 1, 86400.0 - 2, 86399.0}, Case{10.0, 10.0546875, 0.0546875}}) {
    EXPECT_DOUBLE_EQ(driver::elapsed_seconds(c.start, c.end), c.elapsed)
        << c.start << " -> " << c.end;
    EXPECT_GE(driver::elapsed_seconds(c.start, c.end), 0.0);
  }
}

}  // namespace
}  // namespace driver_test
