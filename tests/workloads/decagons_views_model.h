// Models of the decagon routine (call 42) and the random-view routines
// (calls 43 to 46), worked out from the random sequence apart from the
// runtime: their draws, statement readings, views and drawings.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "routine_model.h"

namespace workload_tests {

// ---------------------------------------------------------------------------
// Decagons

// The limits of the decagon's tests: every x, y1 to y9, and y10.
struct DecagonLimits {
  float x = 640, y = 350, y10 = 320;
};

// The decagon of a colour pass and the attempts its vertices took.
struct DecagonPass {
  std::array<float, 10> x{}, y{};
  int x_attempts = 0, y_attempts = 0;
};

// The decagon routine's mode selection and the head of its first pass.
inline void decagons_start(RoutineModel& model) { model.plan.add({1491, 1492}); }

// One colour pass of the decagon routine, from the head of the colour loop
// to the outline (line 1548), before the sine loop.
inline DecagonPass decagon_pass(RoutineModel& model, const DecagonLimits& limits = {}) {
  DecagonPass pass;
  model.draw(1000);  // the filler of line 1494
  for (bool rejected = true; rejected;) {
    ++pass.x_attempts;
    for (float& x : pass.x) x = model.draw(1000);
    rejected = std::any_of(pass.x.begin(), pass.x.end(), [&](float x) { return x > limits.x; });
  }
  for (bool rejected = true; rejected;) {
    ++pass.y_attempts;
    for (float& y : pass.y) y = model.draw(1000);
    model.draw(1000);  // the filler of line 1528
    rejected = std::any_of(pass.y.begin(), pass.y.end() - 1, [&](float y) { return y > limits.y; }) ||
               pass.y[9] > limits.y10;
  }
  ReadingPlan& plan = model.plan;
  plan.add({1493, 1494, 1495});  // the head, the filler and the clear
  plan.repeat(pass.x_attempts, [](ReadingPlan& attempt) { attempt.add_lines(1496, 1506); });
  plan.repeat(pass.y_attempts, [](ReadingPlan& attempt) { attempt.add_lines(1517, 1528); });
  plan.add_lines(1539, 1548);  // the outline's edges
  return pass;
}

// The sine loop that ends a colour pass.
inline void decagon_sine_loop(RoutineModel& model) { model.plan.repeat(300000, {1549, 1550}); }

// ---------------------------------------------------------------------------
// Random views

// A counted loop around the views: head line, first value, limit, step.
struct ViewLoop {
  int32_t head;
  int first, limit, step;
  int passes() const { return (limit - first) / step + 1; }
};

// One random-view routine as its statement table gives it.
struct ViewRoutine {
  std::string_view name;
  int mode;
  std::vector<int32_t> opening;  // the readings before the first loop
  std::vector<ViewLoop> loops;   // outermost first
  int32_t text_colour_line;      // 0: no colour statement in the pass
  int text_colour_loop;          // the loop whose counter is the text colour (-1: 2)
  int32_t progress_line;
  float count_base;              // the count shown is count_base minus a loop counter
  int count_loop;                // the loop whose counter the count takes
  int32_t x_point, y_point;      // equal: one retry point
  int32_t x_draws, y_draws;      // the lines of x1 and y1 (x2 and y2 follow)
  int x_scale, y_scale;
  float x_max, y_max, y_min;
  bool y_min_to_x_point;
  int32_t view_line, inner_head;
  int inner;
  int32_t colour_point;          // 0: the colour is the counter of loop 1
  int colour_scale;
  float colour_limit;
  int32_t drawing_line;
  int position_scale;
  bool circles;
};

// The four routines, from their statement table.
inline const std::vector<ViewRoutine>& view_routines() {
  static const std::vector<ViewRoutine> routines = {
      {"workload_view_pixels_mode12", 12, {1297, 1297}, {{1298, 15, 10, -1}, {1299, 1, 1000, 1}},
       1300, 0, 1301, 1000, 1, 1302, 1302, 1303, 1305, 1000, 1000, 639, 479, 70, false, 1314, 1315,
       2000, 1316, 100, 15, 1319, 100, false},
      {"workload_view_pixel_spread_mode12", 12, {1700, 1700, 1700},
       {{1701, 1, 50, 1}, {1702, 1, 15, 1}, {1703, 1, 10, 1}}, 1704, -1, 1705, 50, 0, 1706, 1709,
       1707, 1710, 700, 500, 639, 479, 60, true, 1719, 1720, 1000, 0, 0, 0, 1721, 1000, false},
      {"workload_view_circles_mode12", 12, {1325, 1325}, {{1326, 1, 5, 1}, {1327, 1, 1000, 1}}, 0, 0,
       1328, 1000, 1, 1329, 1329, 1330, 1332, 1000, 1000, 639, 479, 65, false, 1341, 1342, 1000,
       1343, 100, 15, 1346, 100, true},
      {"workload_view_pixels_mode9", 9, {1351, 1351, 1351, 1352},
       {{1353, 1, 3, 1}, {1354, 15, 0, -1}, {1355, 1, 1500, 1}}, 0, 0, 1356, 2500, 2, 1357, 1357,
       1358, 1360, 700, 500, 639, 349, 55, false, 1369, 1370, 1000, 1371, 1000, 256, 1374, 100,
       false},
  };
  return routines;
}

inline const ViewRoutine& view_routine(std::string_view name) {
  for (const ViewRoutine& r : view_routines()) {
    if (r.name == name) return r;
  }
  throw std::invalid_argument(std::string(name));
}

// A pixel or circle: its position as drawn and its colour.
struct Drawing {
  double x, y;
  int colour;
};

// The corners of a view attempt, in the order of their draws.
enum ViewCorner { kX1, kX2, kY1, kY2 };

// One comparison of the tests of a view attempt, made on its test's line: a
// corner above a limit or below it, or above another corner or equal to it
// (that corner plus the limit, which the routines state as 0). When it
// holds, the attempt goes back to the x or the y retry point (the same point
// in a routine with one). A test can hand a model one comparison made
// otherwise (its limit moved, left out, going to the other point) to find
// where the sequence would show that.
struct ViewComparison {
  enum Kind { kAbove, kBelow, kEqual };
  int32_t line;
  ViewCorner corner;
  Kind kind;
  float limit;
  int other;  // the corner compared with; -1: the limit alone
  bool to_x_point;
  bool made = true;

  bool holds(const std::array<float, 4>& corners) const {
    if (!made) return false;
    const float bound = other < 0 ? limit : corners[static_cast<std::size_t>(other)] + limit;
    const float value = corners[corner];
    if (kind == kAbove) return value > bound;
    return kind == kBelow ? value < bound : value == bound;
  }

  // As the routine's test reads, e.g. "x2 > 639", "y1 > y2 - 1".
  std::string text() const {
    static constexpr std::string_view kNames[] = {"x1", "x2", "y1", "y2"};
    std::string text(kNames[corner]);
    text += kind == kAbove ? " > " : kind == kBelow ? " < " : " = ";
    if (other < 0) return text + std::to_string(static_cast<int>(limit));
    text += kNames[other];
    if (limit != 0) {
      text += (limit < 0 ? " - " : " + ") + std::to_string(static_cast<int>(std::abs(limit)));
    }
    return text;
  }
};

// The comparisons of a routine's view tests in the order it makes them, on
// the seven lines after the draw of y2: the x maximum, the y maximum, the y
// minimum, y1 > y2, x1 > x2, y1 = y2, x1 = x2.
inline std::vector<ViewComparison> view_comparisons(const ViewRoutine& r) {
  using C = ViewComparison;
  const int32_t first = r.y_draws + 2;
  const bool to_x = true, to_y = false;
  return {{first, kX1, C::kAbove, r.x_max, -1, to_x},
          {first, kX2, C::kAbove, r.x_max, -1, to_x},
          {first + 1, kY1, C::kAbove, r.y_max, -1, to_y},
          {first + 1, kY2, C::kAbove, r.y_max, -1, to_y},
          {first + 2, kY1, C::kBelow, r.y_min, -1, r.y_min_to_x_point},
          {first + 2, kY2, C::kBelow, r.y_min, -1, r.y_min_to_x_point},
          {first + 3, kY1, C::kAbove, 0, kY2, to_y},
          {first + 4, kX1, C::kAbove, 0, kX2, to_x},
          {first + 5, kY1, C::kEqual, 0, kY2, to_y},
          {first + 6, kX1, C::kEqual, 0, kX2, to_x}};
}

// An attempt at a view: its corners, and the retry point its tests sent it
// back to (0: accepted) with the line of the test that did.
struct ViewAttempt {
  std::array<float, 4> corners;
  int32_t back_to, test_line;
  // The same corners with the same outcome (whichever test decided it).
  bool operator==(const ViewAttempt& other) const {
    return corners == other.corners && back_to == other.back_to;
  }
};

// One pass of a view routine.
struct ViewPass {
  int text_colour;  // -1: none set in the pass
  float count;
  std::vector<ViewAttempt> attempts;
  int x1, y1, x2, y2;
  std::vector<Drawing> drawings;
};

// The routine's passes from a seed: draws, readings, views and drawings.
class ViewModel : public RoutineModel {
 public:
  ViewModel(const ViewRoutine& routine, uint32_t seed,
            std::size_t keep_in_order = ReadingPlan::kInOrder)
      : ViewModel(routine, view_comparisons(routine), seed, keep_in_order) {}
  // With the view tests made by `tests` in place of the routine's.
  ViewModel(const ViewRoutine& routine, std::vector<ViewComparison> tests, uint32_t seed,
            std::size_t keep_in_order = ReadingPlan::kInOrder)
      : RoutineModel(seed, keep_in_order), r_(routine), tests_(std::move(tests)) {}

  // The attempts after which a pass is cut off: only a model whose test goes
  // back to a point that never draws the failing corner again comes near.
  static constexpr std::size_t kMostAttempts = 10000;

  // The statements before the first loop.
  void open() {
    for (const int32_t line : r_.opening) plan.add(line);
  }

  int total_passes() const {
    int n = 1;
    for (const ViewLoop& loop : r_.loops) n *= loop.passes();
    return n;
  }

  // The next pass; with `drawings` false the pass ends after its view (for
  // a first pass only: the sequence is not followed further).
  ViewPass next(bool drawings = true) {
    const auto read = [&](int32_t line) { plan.add(line); };
    // The loop heads read at this pass, and the counters.
    std::vector<int> counter(r_.loops.size());
    int rest = pass_;
    for (std::size_t n = r_.loops.size(); n-- > 0;) {
      const ViewLoop& loop = r_.loops[n];
      counter[n] = loop.first + (rest % loop.passes()) * loop.step;
      rest /= loop.passes();
    }
    int span = 1;
    std::vector<bool> head_read(r_.loops.size());
    for (std::size_t n = r_.loops.size(); n-- > 0;) {
      head_read[n] = pass_ % span == 0;
      span *= r_.loops[n].passes();
    }
    for (std::size_t n = 0; n < r_.loops.size(); ++n) {
      if (head_read[n]) read(r_.loops[n].head);
    }
    ++pass_;

    ViewPass pass;
    pass.text_colour = r_.text_colour_line == 0 ? -1 : (r_.text_colour_loop < 0 ? 2 : counter[r_.text_colour_loop]);
    if (r_.text_colour_line != 0) read(r_.text_colour_line);
    pass.count = r_.count_base - static_cast<float>(counter[r_.count_loop]);
    read(r_.progress_line);
    read(r_.progress_line);

    std::array<float, 4> corners{};
    bool draw_x = true;
    for (;;) {
      if (draw_x) {
        read(r_.x_point);
        read(r_.x_draws);
        corners[kX1] = draw(r_.x_scale);
        read(r_.x_draws + 1);
        corners[kX2] = draw(r_.x_scale);
      }
      if (draw_x || r_.y_point != r_.x_point) {
        if (r_.y_point != r_.x_point) read(r_.y_point);
        read(r_.y_draws);
        corners[kY1] = draw(r_.y_scale);
        read(r_.y_draws + 1);
        corners[kY2] = draw(r_.y_scale);
      }
      // The tests in their order: the first that holds sends the attempt back.
      const auto failed = std::find_if(tests_.begin(), tests_.end(),
                                       [&](const ViewComparison& c) { return c.holds(corners); });
      if (failed == tests_.end()) {
        pass.attempts.push_back({corners, 0, 0});
        break;
      }
      pass.attempts.push_back({corners, failed->to_x_point ? r_.x_point : r_.y_point, failed->line});
      if (pass.attempts.size() == kMostAttempts) break;
      draw_x = failed->to_x_point || r_.y_point == r_.x_point;
    }
    pass.x1 = static_cast<int>(corners[kX1]);
    pass.x2 = static_cast<int>(corners[kX2]);
    pass.y1 = static_cast<int>(corners[kY1]);
    pass.y2 = static_cast<int>(corners[kY2]);
    read(r_.view_line);
    if (!drawings) return pass;

    for (int k = 0; k < r_.inner; ++k) {
      read(r_.inner_head);
      int colour = counter[1];
      if (r_.colour_point != 0) {
        for (;;) {
          read(r_.colour_point);
          read(r_.colour_point + 1);
          const float c = draw(r_.colour_scale);
          if (!(c > r_.colour_limit)) {
            colour = static_cast<int>(c);
            break;
          }
        }
      }
      const float y = times(r_.position_scale), x = times(r_.position_scale);
      pass.drawings.push_back(r_.circles ? Drawing{exact_x_, exact_y_, colour} : Drawing{x, y, colour});
      read(r_.drawing_line);
    }
    return pass;
  }

 private:
  // A position: the value times the scale, as a single; for a circle the
  // exact product as a double, kept in exact_x_ / exact_y_ (y drawn first).
  float times(int scale) {
    const double exact = times_exact(scale);
    (second_ ? exact_x_ : exact_y_) = exact;
    second_ = !second_;
    return static_cast<float>(exact);
  }

  const ViewRoutine& r_;
  std::vector<ViewComparison> tests_;
  int pass_ = 0;
  double exact_x_ = 0, exact_y_ = 0;
  bool second_ = false;
};

// Draws the passes as the routine draws them, with the runtime, on the page
// in force: each pass's text colour, progress text at row 4, column 1, view
// and drawings.
inline void replay_view_passes(const ViewRoutine& routine, const std::vector<ViewPass>& passes) {
  const TempMark mark = temp_string_mark();
  for (const ViewPass& pass : passes) {
    if (pass.text_colour >= 0) color_set(pass.text_colour, 0, kColorForeground);
    cursor_locate(4, 1);
    RuntimeString* count = string_from_single(pass.count);
    const std::string text = "Progress: " + std::string(count->data, static_cast<size_t>(count->len)) + " ";
    print_string(string_from_text_len(text.data(), static_cast<int32_t>(text.size())), true);
    view_set(pass.x1, pass.y1, pass.x2, pass.y2);
    for (const Drawing& d : pass.drawings) {
      if (routine.circles) {
        draw_circle(d.x, d.y, 10, static_cast<uint32_t>(d.colour), 0, false);
      } else {
        pixel_set(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<uint32_t>(d.colour));
      }
    }
    release_temp_strings(mark);
  }
}

}  // namespace workload_tests
