// Frames of the visible page: text cells as 8 x 16 glyphs on 640 x 400,
// graphics pages through their palettes, frames built while the program
// draws, and the PNG capture of the headless host.
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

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
  const auto px = [&](int x, int y) { return frame.pixels[y * 640 + x]; };
  EXPECT_EQ(px(0, 0), 0xFFFF55u);
  EXPECT_EQ(px(7, 15), 0xFFFF55u);
  EXPECT_EQ(px(8, 0), 0xFFFF55u);   // upper half: foreground on top
  EXPECT_EQ(px(8, 15), 0x0000AAu);  // background below
  EXPECT_EQ(px(16, 0), 0x000000u);  // an untouched cell: black background
}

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
  palette_set(3, 63 | (0 << 8) | (15 << 16));
  draw_line(0, 0, 639, 479, 3, kLineFilledBox);
  pixel_set(5, 7, 14);
  platform::Frame frame;
  platform::render_frame(frame);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  EXPECT_EQ(frame.pixels[0], 0xFF003Cu);
  EXPECT_EQ(frame.pixels[7 * 640 + 5], 0xFFFF55u);
  screen_mode_set(1);
  platform::render_frame(frame);
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.height, 200);
}

TEST_F(RenderTest, FramesCanBeBuiltWhileTheProgramDraws) {
  std::atomic<bool> done{false};
  std::thread display([&] {
    platform::Frame frame;
    while (!done.load()) platform::render_frame(frame);
  });
  const int modes[] = {12, 1, 9, 0, 2, 7};
  for (int i = 0; i < 300; ++i) {
    screen_mode_set(modes[i % 6]);
    if (modes[i % 6] != 0) flood_fill(0, 0, static_cast<uint32_t>(i % 15 + 1), 0, false);
    print("frame");
  }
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
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(static_cast<uint8_t>(bytes[19]), 64);  // width 320 = 0x140
  EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
  EXPECT_FALSE(display::write_frame_png("/nonexistent-dir/x.png"));
}

TEST_F(RenderTest, BlockAndBoxGlyphsReachTheCellEdges) {
  for (int height : {8, 14, 16}) {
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

}  // namespace
}  // namespace screen_test
