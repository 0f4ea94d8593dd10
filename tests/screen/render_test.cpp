// Frames of the visible page: text cells as 8 x 16 glyphs on 640 x 400,
// graphics pages through their palettes, frames built while the program
// draws, and the PNG capture of the headless host.
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "screen_fixture.h"

namespace screen_test {
namespace {

using RenderTest = ScreenTest;

TEST_F(RenderTest, TextPageShowsGlyphsInTheAttributeColours) {
  color_set(14, 1, kColorForeground | kColorBackground);
  print("\xDB\xDF");  // full block, upper half block
  platform::Frame frame;
  platform::render_frame(frame);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 400);
  // The frame is 640 x 400 for the text page: cell 0 holds the full block and cell 1 the upper
  // half block, so x 8 starts the second glyph, and row 15, the last row of a 16-row cell, shows
  // the half block's background.
  const auto px = [&](int x, int y) { return frame.pixels[y * 640 + x]; };
  EXPECT_EQ(px(0, 0), 0xFFFF55u);
  EXPECT_EQ(px(7, 15), 0xFFFF55u);
  EXPECT_EQ(px(8, 0), 0xFFFF55u);   // upper half: foreground on top
  EXPECT_EQ(px(8, 15), 0x0000AAu);  // background below
  EXPECT_EQ(px(16, 0), 0x000000u);  // an untouched cell: black background
}

// The 40-column page is drawn into the same 640-wide frame, so each 8-pixel cell covers 16 frame
// pixels: the block lights x 0 to 15 and x 16 is the next, empty cell.
TEST_F(RenderTest, FortyColumnTextIsStretchedAcrossTheFrame) {
  screen_mode_set(1);
  screen_mode_set(0);
  print("\xDB");
  platform::Frame frame;
  platform::render_frame(frame);
  EXPECT_EQ(frame.pixels[15], 0xAAAAAAu);
  EXPECT_EQ(frame.pixels[16], 0x000000u);
}

TEST_F(RenderTest, GraphicsPagesShowThroughThePalette) {
  screen_mode_set(12);
  // The low byte is red, the next green and the third blue, each on a 0 to 63 scale that reaches
  // 0xFF at 63; frame pixels read 0xRRGGBB, so red 63 and blue 15 give 0xFF003C.
  palette_set(3, 63 | (0 << 8) | (15 << 16));
  draw_line(0, 0, 639, 479, 3, kLineFilledBox);
  pixel_set(5, 7, 14);
  platform::Frame frame;
  platform::render_frame(frame);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  EXPECT_EQ(frame.pixels[0], 0xFF003Cu);
  EXPECT_EQ(frame.pixels[7 * 640 + 5], 0xFFFF55u);
  // A graphics frame takes the page's own size, so mode 1 gives 320 x 200 rather than a stretched
  // 640-wide frame.
  screen_mode_set(1);
  platform::render_frame(frame);
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.height, 200);
}

TEST_F(RenderTest, FramesCanBeBuiltWhileTheProgramDraws) {
  std::atomic<bool> done{false};
  // The display thread keeps building frames while the main thread changes modes, fills and
  // prints, so frames are built while the page changes under them.
  std::thread display([&] {
    platform::Frame frame;
    while (!done.load()) platform::render_frame(frame);
  });
  const int modes[] = {12, 1, 9, 0, 2, 7};
  for (int i = 0; i < 300; ++i) {
    screen_mode_set(modes[i % 6]);
    // Mode 0 is the text page, so only the graphics modes get a fill.
    if (modes[i % 6] != 0) flood_fill(0, 0, static_cast<uint32_t>(i % 15 + 1), 0, false);
    print("frame");
  }
  // The flag must be set before the join, or the render loop never ends and the join waits
  // forever.
  done.store(true);
  display.join();
  EXPECT_EQ(take_error(), 0);
}

TEST_F(RenderTest, PngCaptureOfTheVisiblePage) {
  screen_mode_set(1);
  draw_line(0, 0, 10, 10, 1, kLineFilledBox);
  const std::string path = ::testing::TempDir() + "screen_capture.png";
  ASSERT_TRUE(display::write_frame_png(path));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  ASSERT_GT(bytes.size(), 320u * 200u * 3u);
  // A PNG starts with an 8-byte signature whose bytes 1 to 3 spell PNG; the IHDR chunk's 4-byte
  // length comes next, so its type sits at offset 12.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  // The width is big-endian in bytes 16 to 19, so byte 19 holds the low byte of 320, which is
  // 0x40.
  EXPECT_EQ(static_cast<uint8_t>(bytes[19]), 64);  // width 320 = 0x140
  // The file ends with the IEND chunk's type and its 4-byte CRC, so the type starts 8 bytes before
  // the end.
  EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
  EXPECT_FALSE(display::write_frame_png("/nonexistent-dir/x.png"));
}

TEST_F(RenderTest, BlockAndBoxGlyphsReachTheCellEdges) {
  for (int height : {8, 14, 16}) {
    // Each glyph is one byte per pixel row, with bit 0x80 as the leftmost column; codes 219, 196
    // and 179 are the full block and the single horizontal and vertical lines.
    const uint8_t* full = platform::character_glyph(219, height);
    const uint8_t* horizontal = platform::character_glyph(196, height);
    const uint8_t* vertical = platform::character_glyph(179, height);
    bool full_ok = true, horizontal_row = false;
    for (int r = 0; r < height; ++r) {
      full_ok = full_ok && full[r] == 0xFF;
      horizontal_row = horizontal_row || horizontal[r] == 0xFF;
    }
    EXPECT_TRUE(full_ok) << height;
    EXPECT_TRUE(horizontal_row) << height;
    EXPECT_EQ(vertical[0], vertical[height - 1]) << height;
    EXPECT_NE(vertical[0], 0) << height;
    EXPECT_NE(platform::character_glyph('A', height)[height / 2], 0) << height;
  }
}

TEST_F(RenderTest, EveryCodeHasAGlyphOfItsOwn) {
  for (int height : {8, 14, 16}) {
    // Glyphs are keyed by their row bytes, so codes that share a key share a glyph; only 0, 32 and
    // 255 may share the blank one.
    std::map<std::string, std::vector<int>> codes_by_glyph;
    for (int code = 0; code < 256; ++code) {
      const uint8_t* rows = platform::character_glyph(static_cast<uint8_t>(code), height);
      codes_by_glyph[std::string(rows, rows + height)].push_back(code);
    }
    for (const auto& [rows, codes] : codes_by_glyph) {
      if (rows == std::string(height, '\0')) {
        EXPECT_EQ(codes, (std::vector<int>{0, 32, 255})) << "blank, height " << height;
      } else {
        EXPECT_EQ(codes.size(), 1u) << "code " << codes[0] << " shares its glyph, height " << height;
      }
    }
  }
}

// Separate lines a glyph draws across one cell edge: runs of set pixels
// along the left or right pixel column, or the top or bottom pixel row.
enum Edge { kLeft, kRight, kUp, kDown };

std::vector<bool> edge_pixels(const uint8_t* rows, int height, Edge edge) {
  std::vector<bool> pixels;
  if (edge == kLeft || edge == kRight) {
    // The left column is bit 0x80 of each row and the right column is bit 0x01.
    for (int r = 0; r < height; ++r) pixels.push_back(rows[r] & (edge == kLeft ? 0x80 : 0x01));
  } else {
    const uint8_t row = rows[edge == kUp ? 0 : height - 1];
    for (int c = 0; c < 8; ++c) pixels.push_back(row & (0x80 >> c));
  }
  return pixels;
}

int lines_across(const std::vector<bool>& pixels) {
  int lines = 0;
  // A set pixel whose predecessor is clear starts a new run; for example 0,1,1,0,1 gives 2, a
  // double line.
  for (size_t i = 0; i < pixels.size(); ++i) lines += pixels[i] && (i == 0 || !pixels[i - 1]);
  return lines;
}

TEST_F(RenderTest, BoxDrawingArmsMeetTheCellEdgesAndJoinTheirNeighbours) {
  // Arms left, right, up, down of codes 179 to 218: 0 none, 1 single, 2 double.
  const char* const arms[40] = {
      "0011", "1011", "2011", "1022", "1002", "2001", "2022", "0022", "2002", "2020",  // 179-188
      "1020", "2010", "1001", "0110", "1110", "1101", "0111", "1100", "1111", "0211",  // 189-198
      "0122", "0220", "0202", "2220", "2202", "0222", "2200", "2222", "2210", "1120",  // 199-208
      "2201", "1102", "0120", "0210", "0201", "0102", "1122", "2211", "1010", "0101",  // 209-218
  };
  for (int height : {8, 14, 16}) {
    // Every arm of a weight crosses its edge where the straight line of that
    // weight does, so any two box characters side by side or one above the
    // other join.
    const uint8_t* vertical[3] = {nullptr, platform::character_glyph(179, height),
                                  platform::character_glyph(186, height)};
    const uint8_t* horizontal[3] = {nullptr, platform::character_glyph(196, height),
                                    platform::character_glyph(205, height)};
    for (int code = 179; code <= 218; ++code) {
      const uint8_t* rows = platform::character_glyph(static_cast<uint8_t>(code), height);
      for (Edge edge : {kLeft, kRight, kUp, kDown}) {
        // The characters of each arms string follow the Edge order left, right, up, down; for
        // example 179 is "0011", a single line up and down.
        const int weight = arms[code - 179][edge] - '0';
        const std::vector<bool> pixels = edge_pixels(rows, height, edge);
        EXPECT_EQ(lines_across(pixels), weight) << "code " << code << " edge " << edge << " height " << height;
        if (weight == 0) continue;
        const uint8_t* straight = (edge == kLeft || edge == kRight) ? horizontal[weight] : vertical[weight];
        // Flipping bit 0 swaps left with right and up with down, giving the edge of the straight
        // line that would touch this one in the neighbouring cell.
        const Edge opposite = static_cast<Edge>(edge ^ 1);
        EXPECT_EQ(pixels, edge_pixels(straight, height, opposite))
            << "code " << code << " edge " << edge << " height " << height;
      }
    }
  }
}

}  // namespace
}  // namespace screen_test
