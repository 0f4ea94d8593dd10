// The banner screen: exact rows, colours and the cursor it leaves.
#include <string>
#include <string_view>

#include "driver/cp437.h"
#include "driver/screens.h"
#include "driver_fixture.h"
#include "platform/host.h"
#include "platform/runtime_access.h"

namespace driver_test {
namespace {

using driver::cp437;

// Pads with spaces, or cuts, to the 80 cells that text_row always returns.
std::string padded(std::string_view text) {
  std::string row(text);
  row.resize(80, ' ');
  return row;
}

// SetUp draws the banner once into a new driver frame on the fixture's headless runtime; each test
// only reads the text page and the screen info.
class BannerTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    driver::DriverFrame frame = driver::open_driver_frame();
    driver::banner_screen(frame);
  }

  // Every printed cell of the row carries `colour`; the rest are blank in
  // the cleared screen's attribute 7.
  void expect_row_colour(int row, int colour) {
    const std::string text = text_row(row);
    // end is the index of the last printed cell, or npos on a blank row, where every cell must
    // then be 7; for row 2 it is 58, so columns 1 to 59 carry 11 and columns 60 to 80 carry 7.
    const std::size_t end = text.find_last_not_of(' ');
    for (int column = 1; column <= 80; ++column) {
      const bool printed = end != std::string::npos && static_cast<std::size_t>(column - 1) <= end;
      EXPECT_EQ(attribute_at(row, column), printed ? colour : 7)
          << "row " << row << " column " << column;
    }
  }
};

TEST(Cp437Test, DrawingCharactersGetTheirCodes) {
  // cp437 is constexpr and maps each block or line character to its single code-page byte, while
  // 'A' and the space keep their ASCII bytes.
  constexpr auto text = cp437("A █▄▀▐▌─│┐┘┬┴┤║╥╨╓╙╟");
  EXPECT_EQ(text.view(),
            std::string_view("A \xDB\xDC\xDF\xDE\xDD\xC4\xB3\xBF\xD9\xC2\xC1\xB4\xBA\xD2\xD0\xD6\xD3\xC7"));
}

TEST_F(BannerTest, FixedRowsReadExactly) {
  struct Row {
    int screen_row;
    driver::ScreenText text;
  };
  // Only these rows are compared letter for letter; rows 4 to 7 and 18 to 21 are checked by their
  // character set instead.
  static constexpr Row kRows[] = {
      {2, cp437("                      QUORVANTIX RESEARCH proudly presents:")},
      {9, cp437("██████▄ ▄██████ ▄█████▄ ▄█████▄ ██   ██         ███████ ▄██████ ▄█████▄ ███████")},
      {10, cp437("██▄▄▄█▀ ██▄▄▄▄  ██   ██ ██      ██▄▄▄██           ▐█▌   ██▄▄▄▄  ██▄▄▄▄    ▐█▌")},
      {11, cp437("██▀▀▀██ ██▀▀▀▀  ██   ██ ██      ██▀▀▀██           ▐█▌   ██▀▀▀▀   ▀▀▀▀██   ▐█▌")},
      {12, cp437("██████▀ ▀██████ ██   ██ ▀█████▀ ██   ██           ▐█▌   ▀██████ ▀█████▀   ▐█▌")},
      {14, cp437("               ╥ ╥ ┬ ╥──┐ ─╥─ ╓─╥─┐ ╓─╥─┐ ╥──┐ ╓──┐    ╥─┐  ╥  ┬")},
      {15, cp437("               ║ ║ │ ╟─┬┘  ║    ║     ║   ╟─   ║  │    ╟─┴┐ ╙──┤")},
      {16, cp437("               ╙─╨─┘ ╨ ┴  ─╨─   ╨     ╨   ╨──┘ ╨  ┴    ╨──┘ ╙──┘")},
  };
  for (const Row& row : kRows) {
    EXPECT_EQ(text_row(row.screen_row), padded(row.text.view())) << "row " << row.screen_row;
  }
  EXPECT_EQ(text_row(2).find_last_not_of(' '), 58u);  // 59 characters
}

TEST_F(BannerTest, BlankRowsStayBlank) {
  // These are the rows outside every colour band of the next test, including the two bottom rows.
  for (const int row : {1, 3, 8, 13, 17, 22, 24, 25}) {
    EXPECT_EQ(text_row(row), std::string(80, ' ')) << "row " << row;
  }
}

TEST_F(BannerTest, EachGroupHasItsColour) {
  struct Band {
    int first_row, last_row, colour;
  };
  // Each band gives its first row, its last row and the attribute of its printed cells; for
  // example, rows 9 to 12 carry 14.
  for (const Band band : {Band{2, 2, 11}, Band{4, 7, 15}, Band{9, 12, 14}, Band{14, 16, 13},
                          Band{18, 21, 12}, Band{23, 23, 11}}) {
    for (int row = band.first_row; row <= band.last_row; ++row) expect_row_colour(row, band.colour);
  }
}

TEST_F(BannerTest, DesignedGroupsFollowTheirStyle) {
  // Outline style: full, lower and upper half blocks; first row lower halves only.
  const std::string outline_chars = std::string(" \xDB\xDC\xDF");
  // The solid style also allows the right and left half blocks, \xDE and \xDD.
  const std::string solid_chars = std::string(" \xDB\xDC\xDF\xDE\xDD");
  for (int row = 4; row <= 7; ++row) {
    const std::string text = text_row(row);
    // The top row of the outline group may hold only spaces and lower half blocks.
    EXPECT_EQ(text.find_first_not_of(row == 4 ? std::string(" \xDC") : outline_chars),
              std::string::npos) << "row " << row;
    EXPECT_EQ(text.substr(0, 2), "  ");
  }
  for (int row = 18; row <= 21; ++row) {
    const std::string text = text_row(row);
    EXPECT_EQ(text.find_first_not_of(solid_chars), std::string::npos) << "row " << row;
    EXPECT_EQ(text.substr(0, 7), std::string(7, ' '));
  }
  // The lettering begins in column 3 and column 8.
  bool group1_starts = false, group4_starts = false;
  // Index 2 is column 3; a character there in any of the group's rows, after two blank columns,
  // fixes where the lettering starts.
  for (int row = 4; row <= 7; ++row) group1_starts |= text_row(row)[2] != ' ';
  for (int row = 18; row <= 21; ++row) group4_starts |= text_row(row)[7] != ' ';
  EXPECT_TRUE(group1_starts);
  EXPECT_TRUE(group4_starts);
}

TEST_F(BannerTest, CreditsLineAndCursorWithoutScrolling) {
  const std::string credits = text_row(23);
  EXPECT_NE(credits.find("Zel-moruk"), std::string::npos);
  // Nothing the program cannot vouch for: no year, no copyright claim.
  EXPECT_EQ(credits.find_first_of("0123456789"), std::string::npos) << credits;
  EXPECT_EQ(credits.find("Copyright"), std::string::npos) << credits;
  EXPECT_EQ(credits.find("(C)"), std::string::npos) << credits;
  // No row writes column 80, and the cursor ends at row 24 column 1 just under the credits, so the
  // screen has not scrolled.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(text_row(row)[79], ' ') << "row " << row;
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(info.mode, 0);
  EXPECT_EQ(info.text_columns, 80);
  EXPECT_EQ(info.cursor_row, 24);
  EXPECT_EQ(info.cursor_column, 1);
  EXPECT_EQ(info.foreground, 11);
  EXPECT_EQ(info.background, 0);
}

}  // namespace
}  // namespace driver_test
