// Models of the palette text and palette box routines built from their
// statement lists apart from the routines: screen by screen (one pass of the
// colour loop) the loop heads, the draws (rejected attempts and fillers
// included), the characters or the box colour, and the statement readings;
// and readers of the characters and colours a graphics page shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime_access.h"
#include "routine_model.h"
#include "screen/glyphs.h"
#include "workload_support.h"

namespace workload_tests::palette_models {

// The pass of the colour loop that screen (or box) `index`, from 0, is.
struct Pass {
  int k, a, c;
};

// The loops k (from 1), a (from 0, `attributes` of them) and c (0 to 15).
inline Pass pass_of(uint64_t index, int attributes) {
  const int per_k = attributes * 16;
  return Pass{static_cast<int>(index / per_k) + 1, static_cast<int>(index / 16 % attributes),
              static_cast<int>(index % 16)};
}

// The models of the family: the loops' heads besides the readings and draws.
class Model : public RoutineModel {
 public:
  using RoutineModel::RoutineModel;

  // The limit comparisons of a text routine: the character code at least
  // its lower limit (line 802, 1101 or 1452), at most 255 (the next line).
  static constexpr std::size_t kTextComparisons = 2;
  // Of a box routine: the box colour at most its limit.
  static constexpr std::size_t kBoxComparisons = 1;

 protected:
  // The heads of the k, a and c loops read before pass `index`.
  void heads(uint64_t index, int attributes, int32_t k_line) {
    if (index % (attributes * 16) == 0) plan.add(k_line);
    if (index % 16 == 0) plan.add(k_line + 1);
    plan.add(k_line + 2);
  }
  uint64_t next_ = 0;
};

// workload_palette_text_mode1 (lines 791-807) and workload_palette_text_mode7
// (the same statements 299 lines on).
class TextModel : public Model {
 public:
  TextModel(uint32_t seed, int mode)
      : Model(seed), base_(mode == 1 ? 791 : 1090), attributes_(mode == 1 ? 4 : 16) {}

  void start() { plan.add(base_); }
  // The next screen: its loop heads, filler, remapping, colour statement and
  // 960 characters, then its clear when `with_clear`. Its limit cases noted
  // in `seen` when given.
  Pass screen(bool with_clear = true, LimitCoverage* seen = nullptr) {
    LimitCoverage unseen(kTextComparisons);
    LimitCoverage& limits = seen != nullptr ? *seen : unseen;
    const Pass pass = pass_of(next_, attributes_);
    heads(next_++, attributes_, base_ + 1);
    draw(1000);
    plan.add({base_ + 4, base_ + 5, base_ + 6});
    codes.clear();
    for (int r = 0; r < 24; ++r) {
      plan.add(base_ + 7);
      for (int p = 0; p < 40; ++p) {
        plan.add(base_ + 8);
        float ch;
        do {
          plan.add(base_ + 9);
          ch = draw(1000);
          plan.add(base_ + 10);
        } while (!limits.test(0, {at_least(ch, 33), {ch, 255}}));
        plan.add(base_ + 13);
        codes.push_back(static_cast<uint8_t>(ch));
      }
    }
    if (with_clear) plan.add(base_ + 16);
    return pass;
  }

  std::vector<uint8_t> codes;  // the characters of the last screen

 private:
  int base_, attributes_;
};

// workload_palette_text_mode12, lines 1443-1460.
class TextModel12 : public Model {
 public:
  using Model::Model;

  void start() { plan.add(1443); }
  // The next screen: its loop heads, remapping and 2,400 characters, each
  // after its colour statement, then its clear and fillers when
  // `with_clear`. Its limit cases noted in `seen` when given.
  Pass screen(bool with_clear = true, LimitCoverage* seen = nullptr) {
    LimitCoverage unseen(kTextComparisons);
    LimitCoverage& limits = seen != nullptr ? *seen : unseen;
    const Pass pass = pass_of(next_, 16);
    heads(next_++, 16, 1444);
    plan.add(1447);
    codes.clear();
    for (int r = 0; r < 60; ++r) {
      plan.add(1448);
      for (int p = 0; p < 40; ++p) {
        plan.add(1449);
        float ch;
        do {
          plan.add(1450);
          ch = draw(1000);
          plan.add(1451);
        } while (!limits.test(0, {at_least(ch, 32), {ch, 255}}));
        plan.add({1454, 1455});
        codes.push_back(static_cast<uint8_t>(ch));
      }
    }
    if (with_clear) {
      draw(1000);
      draw(1000);
      plan.add({1458, 1459, 1460});
    }
    return pass;
  }

  std::vector<uint8_t> codes;
};

// workload_palette_box_mode1 (lines 814-830) and workload_palette_box_mode7
// (the same statements 299 lines on; box colour scale 100 and limit 16).
class BoxModel : public Model {
 public:
  BoxModel(uint32_t seed, int mode)
      : Model(seed), base_(mode == 1 ? 814 : 1113), scale_(mode == 1 ? 10.0f : 100.0f),
        limit_(mode == 1 ? 4.0f : 16.0f) {}

  void start() { plan.add(base_); }
  // The next box: its loop heads, filler, remapping, colour statement, the
  // colour's attempts and the box; then the maths passes and the clear
  // unless it stops at the box. Its limit cases noted in `seen` when given.
  Pass box(bool stop_at_box = false, LimitCoverage* seen = nullptr) {
    LimitCoverage unseen(kBoxComparisons);
    LimitCoverage& limits = seen != nullptr ? *seen : unseen;
    const Pass pass = pass_of(next_, 4);
    heads(next_++, 4, base_ + 1);
    draw(1000);
    plan.add({base_ + 4, base_ + 5, base_ + 6});
    do {
      plan.add(base_ + 7);
      colour = draw(scale_);
      plan.add(base_ + 8);
    } while (!limits.test(0, {{colour, limit_}}));
    plan.add(base_ + 10);
    if (stop_at_box) return pass;
    const int32_t n_line = base_ + 11;
    plan.repeat(20000, {n_line, n_line + 1, n_line + 2, n_line + 3});
    plan.add(base_ + 16);
    return pass;
  }

  float colour = 0;

 private:
  int base_;
  float scale_, limit_;
};

// workload_palette_box_mode12, lines 1467-1483.
class BoxModel12 : public Model {
 public:
  using Model::Model;

  void start() { plan.add(1467); }
  // The next box as BoxModel::box makes it, with the filler drawn at every
  // colour attempt.
  Pass box(bool stop_at_box = false, LimitCoverage* seen = nullptr) {
    LimitCoverage unseen(kBoxComparisons);
    LimitCoverage& limits = seen != nullptr ? *seen : unseen;
    const Pass pass = pass_of(next_, 4);
    heads(next_++, 4, 1468);
    plan.add({1471, 1472});
    do {
      plan.add(1473);
      draw(1000);
      plan.add(1474);
      colour = draw(1000);
      plan.add(1475);
    } while (!limits.test(0, {{colour, 16}}));
    plan.add(1477);
    if (stop_at_box) return pass;
    plan.repeat(20000, {1478, 1479, 1480, 1481});
    plan.add(1483);
    return pass;
  }

  float colour = 0;
};

// ---------------------------------------------------------------------------
// The page

// The standard colours as 0xRRGGBB.
constexpr uint32_t kStandard[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colour a mode-12 entry shows for the colour value with red level
// `red` (green and blue 0): the level times 4.0634918212890625 less
// 0.49999991059303284, rounded to the nearest whole number.
inline uint32_t red_level(int red) { return static_cast<uint32_t>(red * 4) << 16; }

constexpr uint32_t kWhite = 0xFFFFFF;

// Palette entries from `first` on, one colour each.
inline void expect_entries(int first, std::initializer_list<uint32_t> colours) {
  int attribute = first;
  for (const uint32_t colour : colours) {
    EXPECT_EQ(colour, platform::palette_rgb(attribute)) << "entry " << attribute;
    ++attribute;
  }
}

// Entries `first` to 15 all of one colour.
inline void expect_entries_from(int first, uint32_t colour) {
  for (int attribute = first; attribute < 16; ++attribute) {
    EXPECT_EQ(colour, platform::palette_rgb(attribute)) << "entry " << attribute;
  }
}

// True when the cells from (row, 1) on show `codes` in order, each glyph in
// colour `colour` on colour 0, 40 or 80 to a row as the page has them.
inline ::testing::AssertionResult cells_show(int first_row, const std::vector<uint8_t>& codes,
                                             std::size_t first_code, int colour) {
  const platform::ScreenInfo info = platform::screen_info();
  const std::vector<uint8_t> page = platform::visible_page_bytes();
  const int cell_h = info.height / info.text_rows;
  for (std::size_t i = first_code; i < codes.size(); ++i) {
    const std::size_t cell = i - first_code;
    const int row = first_row + static_cast<int>(cell / info.text_columns);
    const int column = static_cast<int>(cell % info.text_columns) + 1;
    const uint8_t* glyph = platform::screen::glyph_rows(codes[i], cell_h);
    for (int y = 0; y < cell_h; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int want = (glyph[y] & (0x80 >> x)) ? colour : 0;
        const std::size_t at = static_cast<std::size_t>((row - 1) * cell_h + y) * info.width +
                               (column - 1) * 8 + x;
        if (page[at] != want) {
          return ::testing::AssertionFailure()
                 << "row " << row << " column " << column << " does not show character "
                 << int{codes[i]} << " in colour " << colour << " (character " << i + 1 << ")";
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Every pixel of the page's rows `first_y` to `last_y` has `colour`.
inline bool rows_all(int first_y, int last_y, int colour) {
  const platform::ScreenInfo info = platform::screen_info();
  for (int y = first_y; y <= last_y; ++y) {
    for (int x = 0; x < info.width; ++x) {
      if (platform::page_pixel(x, y) != colour) return false;
    }
  }
  return true;
}

}  // namespace workload_tests::palette_models
