// The tiled fill against the literal breadth-first walk of its rule
// (breadth_first_tiled_fill.h) on random pages, patterns and views; the
// rule's upper and lower neighbours on hand-made corridors; the tiles of the
// tile routines and the tile's length limits.
#include <random>
#include <string>
#include <vector>

#include "breadth_first_tiled_fill.h"
#include "screen_fixture.h"
#include "platform/runtime_access.h"

namespace screen_test {
namespace {

using screen_reference::BreadthFirstTiledFill;
using screen_reference::tile_pattern;
using screen_reference::TilePattern;
using screen_reference::View;

using TiledFillTest = ScreenTest;

struct ModeCase {
  int mode, bits, colours, foreground;
};
constexpr ModeCase kModes[] = {{1, 2, 4, 3}, {7, 4, 16, 15}, {12, 4, 16, 15}, {2, 1, 2, 1}, {9, 4, 16, 15}};

// A fresh page of the mode (a real mode change).
void fresh_page(int mode) {
  screen_mode_set(mode == 1 ? 7 : 1);
  screen_mode_set(mode);
}

std::string random_tile(std::mt19937& rng, int max_length) {
  std::uniform_int_distribution<int> byte(0, 255), length(1, max_length);
  std::string tile;
  const int n = length(rng);
  for (int i = 0; i < n; ++i) tile.push_back(static_cast<char>(byte(rng)));
  return tile;
}

// Page content as tiled fills meet it, pixel by pixel: the border colour,
// the pattern colour of `tile` (the hard case of the upper and lower
// neighbours), or any colour, with random shares; plus walls of the border
// colour that make corridors one pixel wide.
void noise_page(std::mt19937& rng, const ModeCase& m, const TilePattern& tile) {
  const platform::ScreenInfo info = platform::screen_info();
  std::uniform_int_distribution<int> share(0, 100), colour(0, m.colours - 1);
  const int border_share = std::uniform_int_distribution<int>(0, 40)(rng);
  const int pattern_share = std::uniform_int_distribution<int>(0, 90)(rng);
  for (int y = 0; y < info.height; ++y) {
    for (int x = 0; x < info.width; ++x) {
      const int roll = share(rng);
      const int c = roll < border_share                   ? m.foreground
                    : roll < border_share + pattern_share ? tile.at(x, y)
                                                          : colour(rng);
      pixel_set(static_cast<float>(x), static_cast<float>(y), static_cast<uint32_t>(c));
    }
  }
  const int walls = std::uniform_int_distribution<int>(0, 6)(rng);
  for (int i = 0; i < walls; ++i) {
    const int x = std::uniform_int_distribution<int>(0, info.width - 1)(rng);
    const int y = std::uniform_int_distribution<int>(0, info.height - 1)(rng);
    if (i % 2 == 0) {
      draw_line(static_cast<float>(x), 0, static_cast<float>(x), static_cast<float>(info.height - 1),
                static_cast<uint32_t>(m.foreground), kLineSolid);
    } else {
      draw_line(0, static_cast<float>(y), static_cast<float>(info.width - 1), static_cast<float>(y),
                static_cast<uint32_t>(m.foreground), kLineSolid);
    }
  }
}

// Fills from random points with random tiles, each against the reference
// on a copy of the page; `views` gives the view of each round (or none).
class FillRounds {
 public:
  explicit FillRounds(std::mt19937& rng) : rng_(rng) {}

  // One tiled fill from (x, y) in page coordinates, compared with the
  // reference; false (with the failure recorded) when they differ.
  ::testing::AssertionResult fill_and_compare(const ModeCase& m, int x, int y, const std::string& tile) {
    const platform::ScreenInfo info = platform::screen_info();
    const View view{info.view_x1, info.view_y1, info.view_x2, info.view_y2};
    const int ox = info.view_set ? view.x1 : 0, oy = info.view_set ? view.y1 : 0;
    std::vector<uint8_t> expected = platform::visible_page_bytes();
    reference_(expected, info.width, view, x, y, tile_pattern(tile, m.bits), m.foreground);
    std::string text = tile;
    RuntimeString t{text.data(), static_cast<int32_t>(text.size()), kStringReadOnly, 0};
    flood_fill_tiled(static_cast<float>(x - ox), static_cast<float>(y - oy), &t);
    if (pending_error_number != 0) return ::testing::AssertionFailure() << "error " << pending_error_number;
    const std::vector<uint8_t> got = platform::visible_page_bytes();
    for (size_t i = 0; i < got.size(); ++i) {
      if (got[i] != expected[i]) {
        return ::testing::AssertionFailure()
               << "mode " << m.mode << " pixel " << i % info.width << "," << i / info.width << " is "
               << int(got[i]) << ", not " << int(expected[i]) << "; view " << view.x1 << "," << view.y1 << "-"
               << view.x2 << "," << view.y2 << ", start " << x << "," << y << ", tile of " << tile.size();
      }
    }
    return ::testing::AssertionSuccess();
  }

  // A random start in or just outside the view.
  std::pair<int, int> start() {
    const platform::ScreenInfo info = platform::screen_info();
    std::uniform_int_distribution<int> sx(info.view_x1 - 1, info.view_x2 + 1), sy(info.view_y1, info.view_y2);
    return {sx(rng_), sy(rng_)};
  }

 private:
  std::mt19937& rng_;
  BreadthFirstTiledFill reference_;
};

TEST_F(TiledFillTest, PaintsTheBreadthFirstRegionOnNoisePages) {
  std::mt19937 rng(777);
  FillRounds rounds(rng);
  for (int round = 0; round < 60; ++round) {
    const ModeCase& m = kModes[round % 5];
    fresh_page(m.mode);
    const std::string tile = random_tile(rng, round % 7 == 6 ? (m.bits == 4 ? 256 : 64) : 12);
    noise_page(rng, m, tile_pattern(tile, m.bits));
    const platform::ScreenInfo info = platform::screen_info();
    if (round % 3 == 2) {
      std::uniform_int_distribution<int> vx(0, info.width - 1), vy(0, info.height - 1);
      view_set(vx(rng), vy(rng), vx(rng), vy(rng));
    }
    // The tile the page was made for, then others over what it left.
    for (int fill = 0; fill < 3; ++fill) {
      const auto [x, y] = rounds.start();
      ASSERT_TRUE(rounds.fill_and_compare(m, x, y, fill == 0 ? tile : random_tile(rng, 12)))
          << "round " << round << " fill " << fill;
    }
  }
}

TEST_F(TiledFillTest, TinyViewsOnNoisePages) {
  std::mt19937 rng(4242);
  FillRounds rounds(rng);
  for (int round = 0; round < 10; ++round) {
    const ModeCase& m = kModes[round % 5];
    fresh_page(m.mode);
    const std::string tile = random_tile(rng, 8);
    noise_page(rng, m, tile_pattern(tile, m.bits));
    const platform::ScreenInfo info = platform::screen_info();
    std::uniform_int_distribution<int> vx(0, info.width - 1), vy(0, info.height - 1), size(0, 9);
    for (int view = 0; view < 150; ++view) {
      const int x1 = vx(rng), y1 = vy(rng);
      view_set(x1, y1, std::min(x1 + size(rng), info.width - 1), std::min(y1 + size(rng), info.height - 1));
      const auto [x, y] = rounds.start();
      ASSERT_TRUE(rounds.fill_and_compare(m, x, y, view % 2 ? tile : random_tile(rng, 8)))
          << "round " << round << " view " << view;
    }
  }
}

// The tile routines' pages: fills piled on one page from random points,
// each over what the earlier ones left (in mode 1 the pattern's colour 3 is
// the border of later fills), and the fill-mix page of random boxes.
TEST_F(TiledFillTest, PiledFillsOfTheTileRoutines) {
  std::mt19937 rng(99);
  FillRounds rounds(rng);
  for (const int mode_index : {0, 1, 2, 0}) {
    const ModeCase& m = kModes[mode_index];
    fresh_page(m.mode);
    for (int fill = 0; fill < 40; ++fill) {
      const auto [x, y] = rounds.start();
      ASSERT_TRUE(rounds.fill_and_compare(m, x, y, random_tile(rng, m.mode == 1 ? 1 : 3))) << "fill " << fill;
    }
  }
  fresh_page(12);
  std::uniform_int_distribution<int> bx(0, 640), by(0, 480), colour(0, 15);
  for (int box = 0; box < 400; ++box) {
    const float x1 = static_cast<float>(bx(rng)), y1 = static_cast<float>(by(rng));
    const float x2 = static_cast<float>(bx(rng)), y2 = static_cast<float>(by(rng));
    draw_line(x1, y1, x2, y2, static_cast<uint32_t>(colour(rng)), kLineFilledBox);
  }
  for (int fill = 0; fill < 20; ++fill) {
    ASSERT_TRUE(rounds.fill_and_compare(kModes[2], bx(rng), by(rng), random_tile(rng, 3))) << "fill " << fill;
  }
}

// A corridor one pixel wide in mode 12 with a tile of colour 1 in every
// column: a pixel that already has colour 1 stops the fill from above or
// below but not from the side; one of colour 0 on a colour-0 pattern cell
// does not stop it.
TEST_F(TiledFillTest, UpperAndLowerNeighboursInTheirPatternColourStopTheFill) {
  std::string ones = "\xFF";
  RuntimeString t = wrap(ones);
  screen_mode_set(12);
  // A vertical corridor at column 10, rows 0 to 99, between walls.
  draw_line(9, 0, 9, 100, 15, kLineSolid);
  draw_line(11, 0, 11, 100, 15, kLineSolid);
  draw_line(9, 100, 11, 100, 15, kLineSolid);
  pixel_set(10, 50, 1);
  flood_fill_tiled(10, 0, &t);
  EXPECT_EQ(count_colour(10, 0, 10, 49, 1), 50);
  EXPECT_EQ(count_colour(10, 51, 10, 99, 0), 49);
  // The same pixel in a horizontal corridor: reached from the side.
  screen_mode_set(7);
  screen_mode_set(12);
  draw_line(0, 9, 100, 9, 15, kLineSolid);
  draw_line(0, 11, 100, 11, 15, kLineSolid);
  draw_line(100, 9, 100, 11, 15, kLineSolid);
  pixel_set(50, 10, 1);
  flood_fill_tiled(0, 10, &t);
  EXPECT_EQ(count_colour(0, 10, 99, 10, 1), 100);
  // A pattern of colour 0 in every column: a pixel of colour 0 is taken
  // from below as well, and the fill covers the corridor and the page
  // beyond its open end.
  std::string zeros(1, '\0');
  RuntimeString z = wrap(zeros);
  screen_mode_set(7);
  screen_mode_set(12);
  draw_line(0, 0, 639, 479, 4, kLineFilledBox);
  draw_line(9, 0, 9, 99, 15, kLineSolid);
  draw_line(11, 0, 11, 99, 15, kLineSolid);
  pixel_set(10, 50, 0);
  flood_fill_tiled(10, 0, &z);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 0), 640 * 480 - 200);
}

TEST_F(TiledFillTest, OneCharacterTilesOfTheTileRoutines) {
  std::string tile = "\x1B";  // 00 01 10 11: colours 0, 1, 2, 3 in mode 1
  RuntimeString t = wrap(tile);
  screen_mode_set(1);
  flood_fill_tiled(0, 0, &t);
  // The foreground 3 is the border here: the pattern's colour-3 pixels are
  // painted, and the fill still covers every row through the other columns.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(platform::page_pixel(x, 199), x % 4) << x;
  std::string bits = "\xA5";  // modes 7 and 12: colour 1 where a bit is set
  RuntimeString b = wrap(bits);
  screen_mode_set(12);
  flood_fill_tiled(320, 0, &b);
  EXPECT_EQ(platform::page_pixel(0, 479), 1);
  EXPECT_EQ(platform::page_pixel(1, 479), 0);
  EXPECT_EQ(platform::page_pixel(2, 479), 1);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 1), 4 * 80 * 480);
  // A second fill finds the start pixel in its pattern colour: nothing more.
  draw_line(5, 5, 5, 5, 9, kLineSolid);
  flood_fill_tiled(0, 0, &b);
  EXPECT_EQ(platform::page_pixel(5, 5), 9);
}

TEST_F(TiledFillTest, TileLengthLimits) {
  const struct {
    int mode;
    size_t length;
    int error;
  } cases[] = {{1, 0, kErrorIllegalFunctionCall},
               {1, 64, 0},
               {1, 65, kErrorIllegalFunctionCall},
               {2, 65, kErrorIllegalFunctionCall},
               {12, 256, 0},
               {12, 257, kErrorIllegalFunctionCall},
               {7, 255, 0}};
  for (const auto& c : cases) {
    screen_mode_set(c.mode == 1 ? 7 : 1);
    screen_mode_set(c.mode);
    std::string tile(c.length, '\x55');
    RuntimeString t = wrap(tile);
    flood_fill_tiled(0, 0, &t);
    EXPECT_EQ(take_error(), c.error) << c.mode << " " << c.length;
  }
  screen_mode_set(12);
  flood_fill_tiled(0, 0, nullptr);
  EXPECT_EQ(take_error(), kErrorIllegalFunctionCall);
}

}  // namespace
}  // namespace screen_test
