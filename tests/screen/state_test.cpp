// Screen state: mode selection, clearing, colours, palettes and views.
#include "screen_fixture.h"
#include "platform/runtime_access.h"

namespace screen_test {
namespace {

using StateTest = ScreenTest;

TEST_F(StateTest, ModeFactsAfterARealChange) {
  struct Case {
    int mode, width, height, columns, rows, foreground;
    uint32_t entry1;
  };
  // Each mode differs from the one before it, and the first from start-up mode 0, so every call is
  // a real change; entry1 is what palette entry 1 holds right after it.
  const Case cases[] = {
      {1, 320, 200, 40, 25, 3, 0x00AAAA}, {2, 640, 200, 80, 25, 1, 0xFFFFFF},
      {7, 320, 200, 40, 25, 15, 0x0000AA}, {9, 640, 350, 80, 25, 15, 0x0000AA},
      {12, 640, 480, 80, 30, 15, 0x0000AA},
  };
  for (const Case& c : cases) {
    screen_mode_set(c.mode);
    const platform::ScreenInfo info = platform::screen_info();
    EXPECT_EQ(info.mode, c.mode);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.text_columns, c.columns);
    EXPECT_EQ(info.text_rows, c.rows);
    EXPECT_EQ(info.foreground, c.foreground);
    EXPECT_EQ(info.background, 0);
    EXPECT_FALSE(info.view_set);
    EXPECT_EQ(platform::palette_rgb(0), 0u);
    EXPECT_EQ(platform::palette_rgb(1), c.entry1) << c.mode;
  }
  EXPECT_EQ(take_error(), 0);
}

TEST_F(StateTest, ModeNineShowsTheStandardColoursThroughTheSixtyFourColourSet) {
  const uint32_t standard[16] = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
  };
  screen_mode_set(1);  // entries 1-3 differ there, so a palette left over would show
  screen_mode_set(9);
  ASSERT_EQ(platform::screen_info().mode, 9);
  for (int entry = 0; entry < 16; ++entry) {
    EXPECT_EQ(platform::palette_rgb(entry), standard[entry]) << "entry " << entry;
  }
  // Brown is entry 20 of the set, not its entry 6.
  palette_set(6, 6);
  EXPECT_EQ(platform::palette_rgb(6), 0xAAAA00u);
  EXPECT_EQ(take_error(), 0);
}

TEST_F(StateTest, SelectingTheModeInForceChangesNothing) {
  screen_mode_set(1);
  // One real change takes one display hold and gives one release.
  EXPECT_EQ(host_.holds, 1);
  EXPECT_EQ(host_.releases, 1);
  draw_line(0, 0, 10, 10, 2, kLineFilledBox);
  palette_set(1, 4);
  view_set(5, 5, 100, 100);
  cursor_locate(7, 3);
  // Selecting mode 1 again must keep the hold count, the view, the cursor, the palette change and
  // the box drawn above.
  screen_mode_set(1);
  EXPECT_EQ(host_.holds, 1);
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_TRUE(info.view_set);
  EXPECT_EQ(info.cursor_row, 7);
  EXPECT_EQ(info.cursor_column, 3);
  EXPECT_EQ(platform::palette_rgb(1), 0xAA0000u);
  EXPECT_EQ(platform::page_pixel(3, 3), 2);
  // A real change makes a fresh page.
  screen_mode_set(7);
  EXPECT_EQ(host_.holds, 2);
  // The box drawn in colour 2 over (0,0)-(10,10) is gone from the new page.
  EXPECT_EQ(platform::page_pixel(3, 3), 0);
  EXPECT_FALSE(platform::screen_info().view_set);
}

TEST_F(StateTest, TextModeKeepsFortyColumnsOnlyFromAFortyColumnPage) {
  const struct {
    int from, columns;
  } cases[] = {{1, 40}, {7, 40}, {2, 80}, {9, 80}, {12, 80}};
  // Only modes 1 and 7, the 40-column pages here, carry 40 columns over into mode 0; the others
  // give 80.
  for (const auto& c : cases) {
    screen_mode_set(c.from);
    screen_mode_set(0);
    EXPECT_EQ(platform::screen_info().text_columns, c.columns) << c.from;
    EXPECT_EQ(platform::screen_info().text_rows, 25);
  }
}

TEST_F(StateTest, TextPageIsLowMemoryAtB800) {
  uint8_t* page = platform::low_memory() + 0xB8000;
  segment_set(-18432);  // B800h
  // Offset 0 is the first cell's character byte and offset 1 its attribute byte.
  poke_byte(0, 'Q');
  poke_byte(1, 0x1E);
  EXPECT_EQ(char_at(1, 1), 'Q');
  EXPECT_EQ(platform::visible_page_bytes()[1], 0x1E);
  // A real change to mode 0 fills the whole 64 KiB with blanks in attribute 7.
  page[0xFFFE] = 'x';
  // Mode 1 first, since selecting mode 0 while already in it would not refill the page.
  screen_mode_set(1);
  screen_mode_set(0);
  EXPECT_EQ(page[0], ' ');
  EXPECT_EQ(page[0xFFFE], ' ');
  EXPECT_EQ(page[0xFFFF], 7);
}

TEST_F(StateTest, UnknownModesRaiseIllegalFunctionCall) {
  screen_mode_set(1);  // not the start-up mode, so a change to it would show
  for (int mode : {3, 4, 5, 6, 8, 14, 255, -1}) {
    screen_mode_set(mode);
    EXPECT_EQ(take_error(), kErrorIllegalFunctionCall) << mode;
    EXPECT_EQ(platform::screen_info().mode, 1) << mode;
    EXPECT_EQ(host_.holds, 1) << mode;
  }
}

TEST_F(StateTest, NothingHappensWhileAnErrorIsPending) {
  raise_error(kErrorSubscriptOutOfRange);
  // The pending error blocks the change even though 12 is a valid mode, and stays for take_error
  // to read.
  screen_mode_set(12);
  EXPECT_EQ(platform::screen_info().mode, 0);
  EXPECT_EQ(take_error(), kErrorSubscriptOutOfRange);
}

TEST_F(StateTest, ModeOneColourStatementSetsEntryZeroAndPicksTheTriplet) {
  screen_mode_set(1);
  // In mode 1 the first argument sets palette entry 0 and the second picks a fixed triplet for
  // entries 1 to 3: triplet 2 gives green, red and brown.
  color_set(0, 2, kColorForeground | kColorBackground);
  EXPECT_EQ(platform::palette_rgb(1), 0x00AA00u);
  EXPECT_EQ(platform::palette_rgb(2), 0xAA0000u);
  EXPECT_EQ(platform::palette_rgb(3), 0xAA5500u);
  // Entry 0 takes standard colour 9, triplet 1 gives cyan at entry 1 and white at entry 3, and the
  // foreground stays 3.
  color_set(9, 1, kColorForeground | kColorBackground);
  EXPECT_EQ(platform::palette_rgb(0), 0x5555FFu);
  EXPECT_EQ(platform::palette_rgb(1), 0x00AAAAu);
  EXPECT_EQ(platform::palette_rgb(3), 0xAAAAAAu);
  EXPECT_EQ(platform::screen_info().foreground, 3);
  color_set(16, 0, kColorForeground);
  EXPECT_EQ(take_error(), kErrorIllegalFunctionCall);
}

TEST_F(StateTest, ColourLimitsPerMode) {
  const struct {
    int mode, fg, bg;
    uint32_t given;
    int error, want_fg, want_bg;
  } cases[] = {
      {0, 31, 15, kColorForeground | kColorBackground, 0, 31, 7},
      {0, 32, 0, kColorForeground, kErrorIllegalFunctionCall, 7, 0},
      {0, 0, 16, kColorBackground, kErrorIllegalFunctionCall, 7, 0},
      {7, 15, 0, kColorForeground, 0, 15, 0},
      {7, 16, 0, kColorForeground, kErrorIllegalFunctionCall, 15, 0},
      {12, 4, 0, kColorForeground, 0, 4, 0},
      {9, -1, 0, kColorForeground, kErrorIllegalFunctionCall, 15, 0},
  };
  for (const auto& c : cases) {
    // Switching first to a mode other than the target makes the next call a real change, which
    // resets the colours before each case.
    screen_mode_set(c.mode == 0 ? 1 : 0);
    screen_mode_set(c.mode);
    color_set(c.fg, c.bg, c.given);
    EXPECT_EQ(take_error(), c.error) << c.mode << " " << c.fg;
    // In mode 0 a background of 15 reads back as 7; a refused call leaves the defaults, 7 on 0 in
    // mode 0 and foreground 15 in modes 7 and 9.
    EXPECT_EQ(platform::screen_info().foreground, c.want_fg);
    EXPECT_EQ(platform::screen_info().background, c.want_bg);
  }
}

TEST_F(StateTest, ModeTwelvePaletteRounding) {
  screen_mode_set(12);
  // Each 6-bit level v expands to v*4 + v/16: 16 gives 64 + 1 = 65, 62 gives 248 + 3 = 251, 63
  // gives 252 + 3 = 255.
  const struct {
    int v, level;
  } cases[] = {{0, 0}, {1, 4}, {15, 60}, {16, 65}, {31, 125}, {32, 130}, {62, 251}, {63, 255}};
  for (const auto& c : cases) {
    palette_set(2, c.v | (c.v << 8) | (c.v << 16));
    const uint32_t level = static_cast<uint32_t>(c.level);
    EXPECT_EQ(platform::palette_rgb(2), (level << 16) | (level << 8) | level) << c.v;
  }
  palette_set(3, 15);  // red only
  EXPECT_EQ(platform::palette_rgb(3), 60u << 16);
  // Each bad value puts 64 in one of the three bytes, sets a bit above them, or is negative.
  for (int64_t bad : {int64_t{64}, int64_t{0x40}, int64_t{0x4000}, int64_t{0x400000},
                      int64_t{0x1000000}, int64_t{-1}}) {
    palette_set(3, bad);
    EXPECT_EQ(take_error(), kErrorIllegalFunctionCall) << bad;
  }
  palette_set(16, 0);
  EXPECT_EQ(take_error(), kErrorIllegalFunctionCall);
}

TEST_F(StateTest, PaletteOfModesOneAndSevenTakesStandardColours) {
  for (int mode : {1, 7}) {
    screen_mode_set(mode);
    // In modes 1 and 7 the value is a standard colour number, so 14 gives 0xFFFF55 and 16 is
    // refused.
    palette_set(15, 14);
    EXPECT_EQ(platform::palette_rgb(15), 0xFFFF55u);
    palette_set(0, 16);
    EXPECT_EQ(take_error(), kErrorIllegalFunctionCall);
  }
}

TEST_F(StateTest, ViewLimitsAndClearFillsOnlyTheView) {
  screen_mode_set(1);
  draw_line(0, 0, 319, 199, 3, kLineFilledBox);
  view_set(314, 198, 1, 41);  // corners are sorted
  EXPECT_EQ(take_error(), 0);
  screen_clear();
  // The sorted view spans x 1..314 and y 41..198, 314 by 158 pixels; the whole page having the
  // same count shows nothing outside it was cleared.
  EXPECT_EQ(count_colour(1, 41, 314, 198, 0), 314 * 158);
  EXPECT_EQ(count_colour(0, 0, 319, 199, 0), 314 * 158);
  // Each set has one coordinate just off the 320 by 200 page: x 320, x -1 or y 200.
  for (auto corners : {std::array<int, 4>{0, 0, 320, 10}, std::array<int, 4>{-1, 0, 10, 10},
                       std::array<int, 4>{0, 0, 10, 200}}) {
    view_set(corners[0], corners[1], corners[2], corners[3]);
    EXPECT_EQ(take_error(), kErrorIllegalFunctionCall);
  }
  EXPECT_EQ(platform::screen_info().view_x1, 1);  // unchanged
}

TEST_F(StateTest, ClearOfTheTextPageUsesTheCurrentColours) {
  // Foreground 14 on background 1 gives attribute 0x1E, the background in the high nibble.
  color_set(14, 1, kColorForeground | kColorBackground);
  print("abc");
  screen_clear();
  const auto bytes = platform::visible_page_bytes();
  // 80 by 25 cells, each a character byte and an attribute byte.
  ASSERT_EQ(bytes.size(), 4000u);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    ASSERT_EQ(bytes[i], ' ');
    ASSERT_EQ(bytes[i + 1], 0x1E);
  }
  EXPECT_EQ(platform::screen_info().cursor_row, 1);
}

TEST_F(StateTest, PalettePortReadsComponentsInTurn) {
  screen_mode_set(12);
  palette_set(0, 1 | (2 << 8) | (3 << 16));
  // Reads run red, green, blue and then move to the next entry; 42 expands by the rule above to
  // 42*4 + 2 = 170, 0xAA.
  const int expected[] = {1, 2, 3, 0, 0, 42, 0, 42, 0};  // entry 0, blue, green
  for (int v : expected) EXPECT_EQ(port_in(969), v);
}

}  // namespace
}  // namespace screen_test
