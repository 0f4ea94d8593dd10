// Models of the triangle routines built from their statement lists apart from
// the routines: the draws of each pass from the random sequence (rejected
// attempts included), the triangle and colours they give, the statement
// readings up to any point of a pass, and the pages the routines must leave:
// an outline drawn on a cleared page and the fill as a literal breadth-first
// walk with the fill's neighbour rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/runtime_access.h"
#include "platform/runtime.h"
#include "routine_model.h"
#include "workload_support.h"

namespace workload_tests::triangle_models {

struct Figure {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

// What every model of the series keeps besides its readings and draws: the
// triangle and colours of the pass in hand.
class SeriesModel : public RoutineModel {
 public:
  using RoutineModel::RoutineModel;

  // Whether the routine fills its outlines.
  static constexpr bool kFilled = false;
  // The limit comparisons: the colour, then x and y of each vertex.
  static constexpr std::size_t kComparisons = 7;

  // The values of one test against their limits, comparison `first` on (the
  // routine's comparisons numbered in the order it makes them); true when
  // the test passes. Noted in `limits` when given.
  bool within(std::size_t first, std::initializer_list<std::pair<float, float>> values) {
    if (limits != nullptr) return limits->test(first, values);
    for (const auto& [value, limit] : values) {
      if (value > limit) return false;
    }
    return true;
  }

  // A vertex drawn x then y on lines `line` and `line` + 1, tested as
  // comparisons `comparison` and the next; false when the test rejects it.
  bool vertex(float& x, float& y, int32_t line, float x_limit, float y_limit,
              std::size_t comparison) {
    x = draw(1000);
    plan.add(line);
    y = draw(1000);
    plan.add(line + 1);
    return within(comparison, {{x, x_limit}, {y, y_limit}});
  }

  LimitCoverage* limits = nullptr;
  uint64_t attempts = 0;  // attempts of the last vertex group
  Figure figure;
  float colour = 0, outline = 0, fill = 0;
};

// One pass of a model: its head, its groups, its repetitions and what
// follows them.
template <typename Model>
void pass(Model& model) {
  model.head();
  model.group();
  model.reps(Model::kReps);
  model.rest();
}

// workload_triangle_outlines_mode1, lines 759 to 786.
struct OutlinesMode1 : SeriesModel {
  using SeriesModel::SeriesModel;
  static constexpr int kMode = 1, kPasses = 2000, kReps = 5000;
  void start() { plan.add({759, 759}); }
  void head() { plan.add(760); }
  void group() {
    for (attempts = 1;; ++attempts) {
      plan.add(761);
      colour = draw(10);
      plan.add(762);
      if (!within(0, {{colour, 4}}) || colour == 0) continue;
      if (!vertex(figure.x1, figure.y1, 765, 320, 200, 1)) continue;
      if (!vertex(figure.x2, figure.y2, 768, 320, 200, 3)) continue;
      if (!vertex(figure.x3, figure.y3, 771, 320, 200, 5)) continue;
      return;
    }
  }
  void reps(uint64_t n) {
    plan.repeat(n, {774, 775, 776, 777});
  }
  void rest() {
    plan.repeat(20000, {779, 780, 781, 782});
    plan.add({784, 785, 786});
  }
};

// workload_triangle_outlines_mode7, lines 1027 to 1051.
struct OutlinesMode7 : SeriesModel {
  using SeriesModel::SeriesModel;
  static constexpr int kMode = 7, kPasses = 1000, kReps = 1000;
  void start() { plan.add({1027, 1027}); }
  void head() {
    plan.add({1028, 1029, 1030, 1031});
    plan.repeat(20000, {1032, 1033});
  }
  void group() {
    for (attempts = 1;; ++attempts) {
      plan.add(1035);
      colour = draw(100);
      plan.add(1036);
      if (!within(0, {{colour, 16}})) continue;
      if (!vertex(figure.x1, figure.y1, 1038, 320, 200, 1)) continue;
      if (!vertex(figure.x2, figure.y2, 1041, 320, 200, 3)) continue;
      const bool third = vertex(figure.x3, figure.y3, 1044, 320, 200, 5);
      draw(1000);
      plan.add(1046);
      if (!third) continue;
      return;
    }
  }
  void reps(uint64_t n) {
    plan.repeat(n, {1048, 1049, 1050, 1051});
  }
  void rest() {}
};

// workload_triangle_outlines_mode12, lines 1379 to 1403.
struct OutlinesMode12 : SeriesModel {
  using SeriesModel::SeriesModel;
  static constexpr int kMode = 12, kPasses = 500, kReps = 1000;
  void start() { plan.add({1379, 1379}); }
  void head() { plan.add({1380, 1381, 1382, 1383}); }
  void group() {
    for (attempts = 1;; ++attempts) {
      plan.add(1384);
      draw(1000);
      plan.add(1385);
      colour = draw(1000);
      plan.add(1386);
      if (!within(0, {{colour, 16}})) continue;
      if (!vertex(figure.x1, figure.y1, 1388, 640, 480, 1)) continue;
      if (!vertex(figure.x2, figure.y2, 1391, 640, 480, 3)) continue;
      if (!vertex(figure.x3, figure.y3, 1394, 640, 480, 5)) continue;
      return;
    }
  }
  void reps(uint64_t n) {
    plan.repeat(n, [](ReadingPlan& p) {
      p.add({1397, 1398, 1399, 1400});
      p.repeat(300, {1401, 1402, 1403});
    });
  }
  void rest() {}
};

// The colour group, the filler and the vertex group of the filled routines:
// lines from `first` (the colour group's retry point); `filler` says whether
// a random filler stands between the groups (mode 7).
template <int kFirst, bool kFiller, int kXLimit, int kYLimit>
struct FilledGroups : SeriesModel {
  using SeriesModel::SeriesModel;
  static constexpr bool kFilled = true;
  // The limit comparisons: the outline and fill colours, then x and y of
  // each vertex.
  static constexpr std::size_t kComparisons = 8;
  void group() {
    for (;;) {
      plan.add(kFirst);
      outline = draw(100);
      plan.add(kFirst + 1);
      if (!within(0, {{outline, 16}})) continue;
      fill = draw(100);
      plan.add(kFirst + 3);
      if (!within(1, {{fill, 16}})) continue;
      break;
    }
    constexpr int32_t kVertices = kFiller ? kFirst + 6 : kFirst + 5;
    if (kFiller) {
      draw(1000);
      plan.add(kFirst + 5);
    }
    for (attempts = 1;; ++attempts) {
      plan.add(kVertices);
      if (!vertex(figure.x1, figure.y1, kVertices + 1, kXLimit, kYLimit, 2)) continue;
      if (!vertex(figure.x2, figure.y2, kVertices + 4, kXLimit, kYLimit, 4)) continue;
      if (!vertex(figure.x3, figure.y3, kVertices + 7, kXLimit, kYLimit, 6)) continue;
      return;
    }
  }
};

// workload_filled_triangles_mode7, lines 1057 to 1083.
struct FilledMode7 : FilledGroups<1063, true, 320, 200> {
  using FilledGroups::FilledGroups;
  static constexpr int kMode = 7, kPasses = 1000, kReps = 1000;
  static constexpr int32_t kPassLine = 1058;
  // Draws of a pass before its colour group.
  static constexpr uint64_t kDrawsBeforeGroups = 0;
  void start() { plan.add({1057, 1057}); }
  void head() {
    plan.add({1058, 1059});
    plan.repeat(20000, {1060, 1061});
  }
  void reps(uint64_t n) {
    plan.repeat(n, {1079, 1080, 1081, 1082, 1083});
  }
  void rest() {}
};

// workload_filled_triangles_mode12, lines 1410 to 1437.
struct FilledMode12 : FilledGroups<1417, false, 640, 480> {
  using FilledGroups::FilledGroups;
  static constexpr int kMode = 12, kPasses = 1000, kReps = 1000;
  static constexpr int32_t kPassLine = 1411;
  static constexpr uint64_t kDrawsBeforeGroups = 20000;
  void start() { plan.add({1410, 1410}); }
  void head() {
    plan.add({1411, 1412});
    plan.repeat(20000, {1413, 1414, 1415});
    skip(20000);
  }
  void reps(uint64_t n) {
    plan.repeat(n, {1432, 1433, 1434, 1435, 1436, 1437});
    skip(n);
  }
  void rest() {}
};

// ---------------------------------------------------------------------------
// Pages

struct Page {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The visible page as it stands.
inline Page page_now() {
  const platform::ScreenInfo info = platform::screen_info();
  return Page{info.width, info.height, platform::visible_page_bytes()};
}

// A fresh cleared page of `mode` with the figure's three edges drawn as the
// routines draw them, in `colour`. Replaces the page.
inline Page outline_page(int mode, const Figure& f, uint32_t colour) {
  screen_mode_set(mode == 7 ? 12 : 7);
  screen_mode_set(mode);
  draw_line(f.x1, f.y1, f.x2, f.y2, colour, kLineSolid);
  draw_line(f.x2, f.y2, f.x3, f.y3, colour, kLineSolid);
  draw_line(f.x3, f.y3, f.x1, f.y1, colour, kLineSolid);
  return page_now();
}

// The fill as stated: from the start pixel, breadth first, every pixel
// 4-connected to it through pixels not of the border colour takes the
// paint colour; nothing when the start lies off the page or has the border
// colour. Gives the number of pixels painted.
inline long reference_fill(Page& page, int x, int y, int paint, int border) {
  if (!page.contains(x, y) || page.at(x, y) == border) return 0;
  std::vector<char> seen(page.pixels.size(), 0);
  std::deque<std::pair<int, int>> queue{{x, y}};
  seen[static_cast<std::size_t>(y) * page.width + x] = 1;
  long painted = 0;
  while (!queue.empty()) {
    const auto [cx, cy] = queue.front();
    queue.pop_front();
    page.at(cx, cy) = static_cast<uint8_t>(paint);
    ++painted;
    const int nx[] = {cx - 1, cx + 1, cx, cx}, ny[] = {cy, cy, cy - 1, cy + 1};
    for (int i = 0; i < 4; ++i) {
      if (!page.contains(nx[i], ny[i])) continue;
      const std::size_t at = static_cast<std::size_t>(ny[i]) * page.width + nx[i];
      if (seen[at] || page.pixels[at] == border) continue;
      seen[at] = 1;
      queue.push_back({nx[i], ny[i]});
    }
  }
  return painted;
}

// The page a pass of a filled routine leaves: its outline in the outline
// colour and the fill from one pixel right of and below its first vertex.
// Replaces the page.
inline Page filled_page(int mode, const Figure& f, float outline, float fill) {
  const int border = static_cast<int>(outline) & 15;
  Page page = outline_page(mode, f, static_cast<uint32_t>(border));
  reference_fill(page, static_cast<int>(f.x1) + 1, static_cast<int>(f.y1) + 1,
                 static_cast<int>(fill) & 15, border);
  return page;
}

// The first pixel where two pages differ, as "x,y: seen, wanted", or "" when
// they are the same.
inline std::string first_difference(const Page& seen, const Page& wanted) {
  if (seen.width != wanted.width || seen.height != wanted.height) return "page size";
  for (std::size_t i = 0; i < seen.pixels.size(); ++i) {
    if (seen.pixels[i] != wanted.pixels[i]) {
      return std::to_string(i % seen.width) + "," + std::to_string(i / seen.width) + ": " +
             std::to_string(seen.pixels[i]) + ", not " + std::to_string(wanted.pixels[i]);
    }
  }
  return "";
}

}  // namespace workload_tests::triangle_models
