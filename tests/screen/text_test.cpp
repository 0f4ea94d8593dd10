// Text output: hold at the row's end, wrap, scroll of the text area, print
// zones, control codes, the cursor row and reading characters back.
#include "screen_fixture.h"
#include "platform/runtime_access.h"

namespace screen_test {
namespace {

using TextTest = ScreenTest;

// Prints `count` characters one statement each, codes cycling from 33.
void print_characters(int count, int first_index = 0) {
  for (int i = 0; i < count; ++i) print(std::string(1, static_cast<char>(33 + (first_index + i) % 200)));
}
int code_of(int index) { return 33 + index % 200; }

// The palette-text screens: a first screen from (1,1), then screens after a
// clear that leaves the cursor held; `scrolls_later` scrolls each.
struct ScreenCase {
  int mode, rows_in_area, characters, first_row_on_screen;
};

TEST_F(TextTest, PaletteTextScreensKeepTheirLayout) {
  const ScreenCase cases[] = {{1, 24, 960, 0}, {7, 24, 960, 0}, {12, 29, 2400, 80}};
  for (const ScreenCase& c : cases) {
    screen_mode_set(c.mode);
    const int columns = platform::screen_info().text_columns;
    for (int screen = 0; screen < 3; ++screen) {
      print_characters(c.characters);
      // Characters first..characters-1 stand in rows 1 to the area's last.
      for (int row = 1; row <= c.rows_in_area; ++row) {
        for (int col = 1; col <= columns; col += columns - 1) {
          const int index = c.first_row_on_screen + (row - 1) * columns + (col - 1);
          ASSERT_EQ(char_at(row, col), code_of(index))
              << "mode " << c.mode << " screen " << screen << " row " << row;
        }
      }
      const platform::ScreenInfo info = platform::screen_info();
      EXPECT_TRUE(info.cursor_held);
      EXPECT_EQ(info.cursor_row, c.rows_in_area);
      screen_clear();
      EXPECT_TRUE(platform::screen_info().cursor_held);
      EXPECT_EQ(cursor_row(), 2);
    }
    // The bottom row is never printed on.
    EXPECT_EQ(char_at(c.rows_in_area + 1, 1), 32);
  }
}

TEST_F(TextTest, FirstCharacterAfterTheClearGoesToRowTwo) {
  screen_mode_set(7);
  print_characters(960);
  screen_clear();
  print("A");
  EXPECT_EQ(char_at(2, 1), 'A');
  EXPECT_EQ(char_at(1, 1), 32);
}

TEST_F(TextTest, HeldCursorAndLineBreak) {
  print(std::string(80, 'x'));
  EXPECT_TRUE(platform::screen_info().cursor_held);
  EXPECT_EQ(platform::screen_info().cursor_row, 1);
  EXPECT_EQ(cursor_row(), 2);
  print("", true);  // the break releases the hold onto the next row only
  EXPECT_EQ(platform::screen_info().cursor_row, 2);
  EXPECT_EQ(platform::screen_info().cursor_column, 1);
  cursor_locate(24, 80);
  print("z");
  EXPECT_EQ(cursor_row(), 24);  // held at the end of the text area
  print("y");
  EXPECT_EQ(text_row(23, 80, 80), "z");  // scrolled up one row
  EXPECT_EQ(text_row(24, 1, 1), "y");
}

TEST_F(TextTest, PrintFitStartsANewLineForAnItemThatDoesNotFit) {
  screen_mode_set(1);
  cursor_locate(3, 35);
  print("123456");  // 6 cells left from column 35: fits
  EXPECT_EQ(text_row(3, 35, 40), "123456");
  cursor_locate(4, 36);
  print("123456");
  EXPECT_EQ(text_row(5, 1, 6), "123456");
  EXPECT_EQ(char_at(4, 36), 32);
}

TEST_F(TextTest, PrintZonesOfFourteenColumns) {
  screen_mode_set(1);
  const struct {
    int start, end;
  } cases[] = {{13, 15}, {1, 15}, {14, 15}, {15, 1}, {16, 1}, {40, 1}};
  for (const auto& c : cases) {
    cursor_locate(5, c.start);
    print_next_zone();
    const platform::ScreenInfo info = platform::screen_info();
    const int column = info.cursor_held ? 1 : info.cursor_column;
    EXPECT_EQ(column, c.end) << c.start;
  }
  screen_mode_set(12);  // 80 columns: zones start at 1, 15, 29, 43, 57
  cursor_locate(5, 58);
  print_next_zone();
  EXPECT_TRUE(platform::screen_info().cursor_held);
  cursor_locate(5, 44);
  print_next_zone();
  EXPECT_EQ(platform::screen_info().cursor_column, 57);
}

TEST_F(TextTest, PaletteFillProgressLine) {
  screen_mode_set(1);
  cursor_locate(5, 10);
  print(" 0 ");
  print_next_zone();
  print(" 15 ", true);
  EXPECT_EQ(text_row(5, 10, 18), " 0    15 ");
  EXPECT_EQ(platform::screen_info().cursor_row, 6);
}

TEST_F(TextTest, GraphicsTextIsForegroundOnBackgroundAndIgnoresTheView) {
  screen_mode_set(1);
  draw_line(0, 0, 319, 199, 1, kLineFilledBox);
  view_set(100, 100, 200, 150);
  cursor_locate(1, 1);
  print("\xDB ");  // full block, then a space
  EXPECT_EQ(count_colour(0, 0, 7, 7, 3), 64);
  EXPECT_EQ(count_colour(8, 0, 15, 7, 0), 64);
  EXPECT_EQ(char_at(1, 1), 0xDB);
  EXPECT_EQ(char_at(1, 2), 32);
  EXPECT_EQ(platform::page_pixel(16, 0), 1);
}

TEST_F(TextTest, GraphicsTextReadsBackCharactersOfLookAlikeShapes) {
  // Single and double box lines, arrows, letters (the solid triangles are
  // control codes when printed).
  const std::string text = "\xB3\xBA\xC4\xCD\xD2\xC2\xD9\xBC\xEA\x18\x19\xE0\xE1\xE2\xC3";
  for (int mode : {1, 9, 12}) {  // cells of 8, 14 and 16 rows
    screen_mode_set(mode);
    cursor_locate(2, 1);
    print(text);
    for (size_t i = 0; i < text.size(); ++i) {
      EXPECT_EQ(char_at(2, static_cast<int>(i) + 1), static_cast<uint8_t>(text[i])) << "mode " << mode;
    }
  }
}

TEST_F(TextTest, ScrollOfAGraphicsPageMovesPixelsAndBlanksTheLastRow) {
  screen_mode_set(12);
  cursor_locate(29, 1);
  print("\xDB", true);
  EXPECT_EQ(count_colour(0, 27 * 16, 7, 27 * 16 + 15, 15), 128);
  EXPECT_EQ(count_colour(0, 28 * 16, 639, 28 * 16 + 15, 0), 640 * 16);
}

TEST_F(TextTest, ControlCodesAreActedOn) {
  print("ab\tc");
  EXPECT_EQ(text_row(1, 1, 9), "ab      c");
  print("\r" "d");
  EXPECT_EQ(text_row(2, 1, 1), "d");
  print("\x1F\x1C" "e");  // down, right
  EXPECT_EQ(char_at(3, 3), 'e');
  print("\x1E\x1D" "f");  // up, left
  EXPECT_EQ(char_at(2, 3), 'f');
  print("\x0B" "g");  // home
  EXPECT_EQ(char_at(1, 1), 'g');
  print("\x07");
  print("\x0C");  // clear and home
  EXPECT_EQ(char_at(1, 2), 32);
  EXPECT_EQ(platform::screen_info().cursor_row, 1);
}

TEST_F(TextTest, CursorLimitsAndReadBackLimits) {
  const struct {
    int row, column, error;
  } cases[] = {{1, 1, 0},
               {24, 80, 0},
               {25, 1, 0},
               {26, 1, kErrorIllegalFunctionCall},
               {0, 1, kErrorIllegalFunctionCall},
               {1, 81, kErrorIllegalFunctionCall},
               {1, 0, kErrorIllegalFunctionCall}};
  for (const auto& c : cases) {
    cursor_locate(c.row, c.column);
    EXPECT_EQ(take_error(), c.error) << c.row << "," << c.column;
    screen_char_at(c.row, c.column);
    EXPECT_EQ(take_error(), c.error) << c.row << "," << c.column;
  }
}

TEST_F(TextTest, ALongTextInOneCallLandsAsPrintedOneCharacterAtATime) {
  // Wraps, holds at row ends, scrolls, and acts on control codes mid-text.
  std::string text;
  for (int i = 0; i < 700; ++i) {
    if (i == 50) text.push_back('\t');
    if (i == 300) text.push_back('\r');
    if (i == 420) text.push_back('\x1D');  // cursor left
    text.push_back(static_cast<char>(33 + (i * 7) % 90));
  }
  for (int mode : {0, 1, 2, 7, 9, 12}) {
    std::vector<uint8_t> pages[2];
    platform::ScreenInfo infos[2];
    for (int way = 0; way < 2; ++way) {
      screen_mode_set(mode == 1 ? 7 : 1);
      screen_mode_set(mode);
      if (mode != 2) color_set(mode == 1 ? 1 : 3, 0, kColorForeground);
      cursor_locate(platform::screen_info().text_rows - 3, 5);
      if (way == 0) {
        RuntimeString s = wrap(text);
        print_string(&s, false);
      } else {
        for (char c : text) {
          std::string one(1, c);
          RuntimeString s = wrap(one);
          print_string(&s, false);
        }
      }
      pages[way] = platform::visible_page_bytes();
      infos[way] = platform::screen_info();
    }
    EXPECT_TRUE(pages[0] == pages[1]) << "mode " << mode;
    EXPECT_EQ(infos[0].cursor_row, infos[1].cursor_row) << "mode " << mode;
    EXPECT_EQ(infos[0].cursor_column, infos[1].cursor_column) << "mode " << mode;
    EXPECT_EQ(infos[0].cursor_held, infos[1].cursor_held) << "mode " << mode;
    EXPECT_EQ(take_error(), 0);
  }
}

TEST_F(TextTest, TextModeUsesTheColourAttribute) {
  color_set(30, 5, kColorForeground | kColorBackground);
  print("a");
  EXPECT_EQ(platform::visible_page_bytes()[1], 0x80 | 0x50 | 14);
}

TEST_F(TextTest, BottomRowLimitForTheClosingPrompt) {
  print("keep");
  platform::limit_text_to_bottom_row();
  print("", true);
  print("Press any key to continue");
  EXPECT_EQ(text_row(25, 1, 5), "Press");
  EXPECT_EQ(text_row(1, 1, 4), "keep");
}

}  // namespace
}  // namespace screen_test
