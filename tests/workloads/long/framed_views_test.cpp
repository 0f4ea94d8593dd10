// The framed view routines and the palette fill (calls 10 to 12, and the
// framed tiled fill) in full from their entry states: their totals, the
// draws and seed against their models, the page against the one the model
// paints, the state they leave and the page's CRC-32 (the one the trace tool
// shows after the call).
#include "framed_models.h"

namespace workload_tests {
namespace {

using platform::Op;

TEST_F(FramedTest, ViewFillSetsFiveThousandViewsAndFillsEach) {
  const Script s = expect_follows(
      "workload_view_fill_framed", models::view_fill, 7631635, End{},
      [&](const Script&) {
        EXPECT_EQ(5000u, count(Op::view_set));
        EXPECT_EQ(5000u, count(Op::flood_fill));
        EXPECT_EQ(5000000u, count(Op::sin_single));
        const platform::ScreenInfo info = platform::screen_info();
        EXPECT_EQ(6, info.cursor_row);
        EXPECT_EQ(1, info.cursor_column);
        // The frame stands untouched around the views.
        EXPECT_TRUE(frame_intact());
        EXPECT_EQ(0x199F1EA8u, page_crc());
        EXPECT_TRUE(GraphicsText().shows(5, 1, "Progress: 100 %  "));
      });
  for (const char* note : {"x1 = 2 accepted", "x1 = 1 rejected", "x2 = 314 accepted",
                           "x2 = 315 rejected", "y1 = 43 accepted", "y1 = 42 rejected",
                           "y2 = 197 accepted", "y2 = 198 rejected"}) {
    EXPECT_TRUE(s.noted(note)) << note;
  }
}

// With the frame view in force, as on the progress screen.
TEST_F(FramedTest, TileFillMakesAMillionTiledFillsAndBoxOutlines) {
  expect_follows("workload_tile_fill_framed", models::tile_fill, kFirstSeed, End{},
                 [&](const Script&) {
                   EXPECT_EQ(1000000u, count(Op::flood_fill_tiled));
                   EXPECT_EQ(1000000u, count(Op::draw_line));
                   EXPECT_EQ(10000000u, count(Op::string_char));
                   EXPECT_EQ(100u, count(Op::cursor_locate));
                   EXPECT_EQ(0x4E54B4C0u, page_crc());
                   EXPECT_TRUE(GraphicsText().shows(5, 1, "Progress: 100 %  "));
                 });
}

// The first half in the frame of the mode-1 screen, the second on a mode-2
// screen with the older title lines and the wider box.
TEST_F(FramedTest, ViewPixelsMakesEightThousandViewsOfAThousandPixelsInTwoModes) {
  const Script s = expect_follows(
      "workload_view_pixels_framed_mode2", models::view_pixels_mode2, 4660423, End{},
      [&](const Script&) {
        EXPECT_EQ(8001u, count(Op::view_set));
        EXPECT_EQ(8000000u, count(Op::pixel_set));
        EXPECT_EQ(8000u, count(Op::sin_single));
        EXPECT_EQ(8u, count(Op::cursor_locate));
        const platform::ScreenInfo info = platform::screen_info();
        EXPECT_EQ(2, info.mode);
        EXPECT_EQ(6, info.cursor_row);
        EXPECT_EQ(1, info.cursor_column);
        // The box's right side at column 615; the views never reach past 609.
        EXPECT_EQ(160, count_colour(615, 40, 615, 199, 1));
        EXPECT_EQ(0, count_colour(616, 0, 639, 199, 1));
        EXPECT_EQ(0x510E0A79u, page_crc());
        const GraphicsText text;
        EXPECT_TRUE(text.shows(1, 1, "QUORVANTIX Bench test 10.0 [DOS]"));
        EXPECT_TRUE(text.shows(2, 1, "Written by Zel-moruk"));
        EXPECT_TRUE(text.shows(3, 1, std::string(80, ' ')));
        EXPECT_TRUE(text.shows(4, 1, std::string(80, ' ')));
        EXPECT_TRUE(text.shows(5, 1, "Progress: 100 %  "));
      });
  for (const char* note : {"x1 = 2 accepted", "x1 = 1 rejected", "x2 = 609 accepted",
                           "x2 = 610 rejected", "y1 = 43 accepted", "y1 = 42 rejected",
                           "y2 = 197 accepted", "y2 = 198 rejected", "x1 = x2 rejected",
                           "y1 = y2 rejected", "colour = 2 accepted", "colour = 3 rejected",
                           "px = 400 accepted", "px = 401 rejected", "py = 198 accepted",
                           "py = 199 rejected"}) {
    EXPECT_TRUE(s.noted(note)) << note;
  }
}

TEST_F(FramedTest, PaletteFillMakesItsFillsAndPaletteChangesAndLeavesAllWhite) {
  expect_follows("workload_palette_fill_framed", models::palette_fill, 645564, End{},
                 [&](const Script&) {
                   EXPECT_EQ(48000u, count(Op::flood_fill));
                   EXPECT_EQ(3200u, count(Op::palette_set));
                   EXPECT_EQ(3200000u, count(Op::sin_single));
                   EXPECT_EQ(0u, count(Op::random_single));
                   for (int32_t entry = 0; entry < 4; ++entry) {
                     EXPECT_EQ(0xFFFFFFu, platform::palette_rgb(entry)) << entry;
                   }
                   EXPECT_EQ(314 * 160, count_colour(1, 40, 314, 199, 3));
                   const platform::ScreenInfo info = platform::screen_info();
                   EXPECT_EQ(6, info.cursor_row);
                   EXPECT_EQ(1, info.cursor_column);
                   EXPECT_EQ(1, info.view_x1);
                   EXPECT_EQ(40, info.view_y1);
                   EXPECT_EQ(314, info.view_x2);
                   EXPECT_EQ(199, info.view_y2);
                   EXPECT_EQ(0x235E5583u, page_crc());
                   EXPECT_TRUE(GraphicsText().shows(5, 1, "Progress: 3    15 "));
                 });
}

}  // namespace
}  // namespace workload_tests
