// Models of the framed routines, written statement by statement from their
// descriptions and apart from the routines: the statement readings in order,
// the random draws from an independent model of the sequence, the counts of
// the runtime operations, and, while painting, the drawing calls made on the
// runtime directly in the order the routine must make them, so that the page
// a routine leaves can be compared with the page its model draws.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "workload_support.h"

namespace workload_tests {

// The seed the random sequence starts from in a fresh runtime.
inline constexpr uint32_t kFirstSeed = platform::kSeedAtStart;

// Thrown by a model at the reading that ends its run.
struct ModelEnd {};

// What a routine must do, as its model works it out: besides the readings
// and draws of a routine model, the counts of the other operations, and the
// drawing itself while painting.
class Script : public RoutineModel {
 public:
  // A run from `seed`; `painting` makes the model draw on the runtime.
  Script(uint32_t seed, bool painting) : RoutineModel(seed), painting_(painting) {}

  // The run ends after `readings` statement readings.
  Script& end_after(uint64_t readings) {
    limit_ = readings;
    return *this;
  }
  // The run ends at the first reading of `line` once it has met every one
  // of the edge cases `notes` (at once, with none given).
  Script& end_at(int32_t line, const std::vector<std::string>& notes = {}) {
    end_line_ = line;
    end_notes_.insert(notes.begin(), notes.end());
    return *this;
  }

  void read(int32_t line) {
    plan.add(line);
    if (plan.total() == limit_ || (line == end_line_ && end_notes_met_ == end_notes_.size())) {
      ended_ = true;
      throw ModelEnd{};
    }
  }
  void op(platform::Op op, uint64_t n = 1) { ops_[static_cast<std::size_t>(op)] += n; }
  // An operation the routine's frame makes when it returns.
  void at_return(platform::Op op) { returning_.push_back(op); }
  void returned() {
    for (const platform::Op op : returning_) this->op(op);
  }

  bool painting() const { return painting_; }

  // Keeps a value for the checks after the run (the last number printed).
  void keep(float value) { kept_ = value; }
  float kept() const { return kept_; }

  // Records an edge case the run met.
  void note(std::string what) {
    const bool first = notes_.insert(what).second;
    if (first) end_notes_met_ += end_notes_.count(what);
  }
  bool noted(std::string_view what) const { return notes_.count(std::string(what)) != 0; }

  bool ended() const { return ended_; }
  // The operation's count; the draws and floors are the routine model's.
  uint64_t ops(platform::Op op) const {
    if (op == platform::Op::random_single) return draws;
    if (op == platform::Op::floor_single) return floors;
    return ops_[static_cast<std::size_t>(op)];
  }

 private:
  bool painting_;
  uint64_t limit_ = 0;
  int32_t end_line_ = -1;
  bool ended_ = false;
  std::array<uint64_t, static_cast<std::size_t>(platform::Op::kCount)> ops_{};
  std::vector<platform::Op> returning_;
  std::set<std::string> notes_;
  // The edge cases the run must meet before it ends at `end_line_`, and how
  // many of them it has met.
  std::set<std::string> end_notes_;
  std::size_t end_notes_met_ = 0;
  float kept_ = 0;
};

using Model = std::function<void(Script&)>;

// Runs the model until it ends or its routine returns.
inline void run_model(const Model& model, Script& s) {
  try {
    model(s);
  } catch (const ModelEnd&) {
  }
  s.returned();
}

namespace models {

using platform::Op;

// A whole value accepted from `low` to `high`.
struct Limit {
  const char* name;
  float value;
  float low, high;
};

// True when every value lies in its range. Notes a value on an edge of its
// range in an attempt that passes, and a value just outside an edge in an
// attempt that fails on it alone ("x = 320 accepted", "x = 321 rejected").
inline bool within(Script& s, std::initializer_list<Limit> limits) {
  int failing = 0;
  for (const Limit& l : limits) failing += (l.value < l.low || l.value > l.high) ? 1 : 0;
  if (failing > 1) return false;
  for (const Limit& l : limits) {
    const auto edge = [&](float at, const char* outcome) {
      if (l.value == at) s.note(std::string(l.name) + " = " + std::to_string(static_cast<int>(at)) + outcome);
    };
    if (failing == 0) {
      edge(l.high, " accepted");
      if (l.low > 0) edge(l.low, " accepted");
    } else {
      edge(l.high + 1, " rejected");
      if (l.low > 0) edge(l.low - 1, " rejected");
    }
  }
  return failing == 0;
}

// The accepted corners of a random view: x_low <= x1 < x2 <= x_high and
// 43 <= y1 < y2 <= 197. Notes the corners on the edges of the range, and
// just outside them where every other condition holds ("x2 = 314 accepted",
// "x1 = x2 rejected", "y2 = y1 + 1 accepted").
inline bool view_within(Script& s, float x1, float y1, float x2, float y2, float x_high) {
  const bool ok[6] = {x1 >= 2, x1 < x2, x2 <= x_high, y1 >= 43, y1 < y2, y2 <= 197};
  int failing = 0;
  for (const bool b : ok) failing += b ? 0 : 1;
  if (failing > 1) return false;
  const auto others = [&](int i) { return failing == 0 || (failing == 1 && !ok[i]); };
  const std::string high = std::to_string(static_cast<int>(x_high));
  const auto edge = [&](int i, bool at, const std::string& accepted, const std::string& rejected) {
    if (!at || !others(i)) return;
    s.note(ok[i] ? accepted : rejected);
  };
  edge(0, x1 == 2 || x1 == 1, "x1 = 2 accepted", "x1 = 1 rejected");
  edge(1, x2 - x1 == 1 || x1 == x2, "x2 = x1 + 1 accepted", "x1 = x2 rejected");
  edge(2, x2 == x_high || x2 == x_high + 1, "x2 = " + high + " accepted",
       "x2 = " + std::to_string(static_cast<int>(x_high) + 1) + " rejected");
  edge(3, y1 == 43 || y1 == 42, "y1 = 43 accepted", "y1 = 42 rejected");
  edge(4, y2 - y1 == 1 || y1 == y2, "y2 = y1 + 1 accepted", "y1 = y2 rejected");
  edge(5, y2 == 197 || y2 == 198, "y2 = 197 accepted", "y2 = 198 rejected");
  return failing == 0;
}

// How a print statement makes its items.
enum class Form { temporary, work_string };

// An item of a print statement.
struct Item {
  enum Kind { number, literal, zone } kind;
  std::string text;
};

// A whole number as the runtime prints it: sign position, digits, a space.
inline Item number(int n) { return {Item::number, " " + std::to_string(n) + " "}; }
inline Item text(std::string t) { return {Item::literal, std::move(t)}; }
// The print-list comma.
inline Item zone() { return {Item::zone, ""}; }

// A print statement on `line`: its items in order, then (unless `open`) a
// line break.
inline void print(Script& s, int32_t line, Form form, const std::vector<Item>& items,
                  bool open = false) {
  if (form == Form::work_string) {
    s.op(Op::string_new);
    s.op(Op::string_free);
  }
  for (const Item& item : items) {
    if (item.kind == Item::zone) {
      s.op(Op::print_next_zone);
    } else {
      if (item.kind == Item::number) s.op(Op::string_from_single);
      if (form == Form::work_string) s.op(Op::string_assign);
      s.op(Op::print_fit);
      s.op(Op::print_string);
    }
  }
  if (!open) s.op(Op::print_string);
  if (s.painting()) {
    const TempMark mark = temp_string_mark();
    for (const Item& item : items) {
      std::string shown = item.text;
      if (item.kind == Item::zone) {
        // At least one space, then on to the next column 1 + 14k.
        int column = platform::screen_info().cursor_column + 1;
        while ((column - 1) % 14 != 0) ++column;
        shown.assign(static_cast<std::size_t>(column - platform::screen_info().cursor_column), ' ');
      }
      print_string(string_from_text_len(shown.data(), static_cast<int32_t>(shown.size())), false);
    }
    if (!open) print_string(&runtime_empty_text, true);
    release_temp_strings(mark);
  }
  s.read(line);
}

// The cursor to row 5, column 10, the progress field.
inline void locate_progress(Script& s, int32_t line) {
  s.op(Op::cursor_locate);
  if (s.painting()) cursor_locate(5, 10);
  s.read(line);
}

// The maths filler with its head on `head`: before each pass the head, then
// six maths statements, then the tail.
template <typename Tail>
inline void filler(Script& s, int32_t head, int passes, Tail&& tail) {
  for (int m = 1; m <= passes; ++m) {
    s.read(head);
    int32_t line = head;
    for (const Op op : {Op::sin_single, Op::cos_single, Op::tan_single, Op::atan_single,
                        Op::pow_checked, Op::sqrt_checked}) {
      s.op(op);
      s.read(++line);
    }
    tail();
  }
}
inline void filler(Script& s, int32_t head, int passes) {
  filler(s, head, passes, [] {});
}

// A line in a colour that the statement converts.
inline void line_in(Script& s, float x1, float y1, float x2, float y2, float colour,
                    int32_t kind, int32_t line) {
  s.op(Op::round_to_int64);
  s.op(Op::draw_line);
  if (s.painting()) draw_line(x1, y1, x2, y2, static_cast<uint32_t>(colour), kind);
  s.read(line);
}
// A line in a literal colour.
inline void line_literal(Script& s, float x1, float y1, float x2, float y2, uint32_t colour,
                         int32_t kind, int32_t line) {
  s.op(Op::draw_line);
  if (s.painting()) draw_line(x1, y1, x2, y2, colour, kind);
  s.read(line);
}

inline void pixel(Script& s, float x, float y, float colour, int32_t line) {
  s.op(Op::round_to_int64);
  s.op(Op::pixel_set);
  if (s.painting()) pixel_set(x, y, static_cast<uint32_t>(colour));
  s.read(line);
}

inline void view(Script& s, float x1, float y1, float x2, float y2, int32_t line) {
  s.op(Op::round_to_int64, 4);
  s.op(Op::view_set);
  if (s.painting()) {
    view_set(static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
             static_cast<int32_t>(y2));
  }
  s.read(line);
}

// One attempt of a retry group: the retry point's reading on `retry_line`,
// then `n` draws, each with its reading on the lines after it.
inline void draw_attempt(Script& s, int32_t retry_line, float scale, float* values, int n) {
  s.read(retry_line);
  for (int i = 0; i < n; ++i) {
    values[i] = s.draw(scale);
    s.read(retry_line + 1 + i);
  }
}

// Statements 289 to 302.
inline void random_pixels(Script& s) {
  for (int step = 1; step <= 20; ++step) {
    s.read(289);
    const int percent = step * 5;
    s.read(290);
    locate_progress(s, 291);
    print(s, 291, Form::work_string, {number(percent)}, true);
    print(s, 292, Form::work_string, {text("%" + std::string(22, ' '))});
    for (int colour = 1; colour <= 4; ++colour) {
      s.read(293);
      for (int n = 0; n < 200000; ++n) {
        s.read(294);
        float p[2];  // x, y
        do {
          draw_attempt(s, 295, 1000, p, 2);
        } while (!within(s, {{"x", p[0], 0, 318}, {"y", p[1], 0, 198}}));
        pixel(s, p[0], p[1], static_cast<float>(colour), 302);
      }
    }
  }
}

// Statements 362 to 385 (lines) or 392 to 415 (boxes).
inline void random_figures(Script& s, bool boxes) {
  const int32_t d = boxes ? 30 : 0;
  for (int step = 1; step <= 5; ++step) {
    s.read(362 + d);
    locate_progress(s, 363 + d);
    print(s, 363 + d, Form::work_string, {number(step * 20), text("%  ")});
    for (int pass = 4; pass >= 0; --pass) {
      s.read(364 + d);
      for (int figure = 1; figure <= 500; ++figure) {
        s.read(365 + d);
        float c[4];  // x1, y1, x2, y2
        float colour;
        do {
          draw_attempt(s, 366 + d, 1000, c, 4);
        } while (!within(s, {{"x1", c[0], 0, 320}, {"y1", c[1], 0, 200},
                             {"x2", c[2], 0, 320}, {"y2", c[3], 0, 200}}));
        do {
          draw_attempt(s, 375 + d, 10, &colour, 1);
        } while (!within(s, {{"colour", colour, 0, 4}}));
        line_in(s, c[0], c[1], c[2], c[3], colour, boxes ? kLineFilledBox : kLineSolid, 378 + d);
        filler(s, 379 + d, boxes ? 1000 : 500);
      }
    }
  }
}

// Statements 308 to 328 (circles) or 335 to 355 (ellipses). Only the first
// fill of a shape is painted: the 199 after it start on a pixel of their own
// border colour, or outside the view, and change nothing, which the page
// comparison confirms.
inline void shape_fills(Script& s, bool ellipses) {
  const int32_t d = ellipses ? 27 : 0;
  for (int percent = 1; percent <= 100; ++percent) {
    s.read(308 + d);
    locate_progress(s, 309 + d);
    print(s, 309 + d, Form::work_string, {number(percent), text("%  ")});
    for (int pass = 0; pass < 5; ++pass) {
      s.read(310 + d);
      for (int shape = 0; shape < (ellipses ? 1000 : 2000); ++shape) {
        s.read(311 + d);
        float centre[2];
        float colour;
        do {
          draw_attempt(s, 312 + d, 1000, centre, 2);
        } while (!within(s, {{"x", centre[0], 0, 320}, {"y", centre[1], 0, 200}}));
        const float x = centre[0], y = centre[1];
        do {
          draw_attempt(s, 317 + d, 10, &colour, 1);
        } while (!within(s, {{"colour", colour, 0, 4}}));
        double aspect = 0;
        if (ellipses) aspect = s.times_exact(10);
        s.op(Op::round_to_int64);
        const double radius = s.times_exact(100);
        s.op(Op::draw_circle);
        if (s.painting()) draw_circle(x, y, radius, static_cast<uint32_t>(colour), aspect, ellipses);
        s.read(320 + d);
        bool first = true;
        filler(s, 321 + d, 200, [&] {
          s.op(Op::round_to_int64);
          s.op(Op::flood_fill);
          if (s.painting() && first) flood_fill(x, y, static_cast<uint32_t>(colour), 0, false);
          first = false;
          s.read(328 + d);
        });
      }
    }
  }
}

// The colour group of the polygon routines: 1 to 4.
inline float polygon_colour(Script& s, int32_t retry_line) {
  float colour;
  do {
    draw_attempt(s, retry_line, 10, &colour, 1);
  } while (!within(s, {{"colour", colour, 1, 4}}));
  return colour;
}

// Draws four or six coordinates from `retry_line`, each with its reading,
// until every x is at most 320 and every y at most 200.
inline void vertex_group(Script& s, int32_t retry_line, float* v, int count,
                         const char* const* names) {
  for (;;) {
    draw_attempt(s, retry_line, 1000, v, count);
    if (count == 4) {
      if (within(s, {{names[0], v[0], 0, 320}, {names[1], v[1], 0, 200},
                     {names[2], v[2], 0, 320}, {names[3], v[3], 0, 200}})) {
        return;
      }
    } else if (within(s, {{names[0], v[0], 0, 320}, {names[1], v[1], 0, 200},
                          {names[2], v[2], 0, 320}, {names[3], v[3], 0, 200},
                          {names[4], v[4], 0, 320}, {names[5], v[5], 0, 200}})) {
      return;
    }
  }
}

// The edges of a closed outline from `first_line` on.
inline void outline(Script& s, const float* v, int corners, float colour, int32_t first_line) {
  for (int e = 0; e < corners; ++e) {
    const int f = (e + 1) % corners;
    line_in(s, v[2 * e], v[2 * e + 1], v[2 * f], v[2 * f + 1], colour, kLineSolid, first_line + e);
  }
}

// Notes each edge of the frame view (314 x 158) that a vertex of the figure
// lies on inside the view, where its outline lights the edge ("a vertex on
// the view's left edge"): in a colour that shows (colour 4 draws 0).
inline void note_view_edges(Script& s, const float* v, int corners, float colour) {
  if ((static_cast<int>(colour) & 3) == 0) return;
  for (int c = 0; c < corners; ++c) {
    const float x = v[2 * c], y = v[2 * c + 1];
    if (x > 313 || y > 157) continue;
    if (x == 0) s.note("a vertex on the view's left edge");
    if (y == 0) s.note("a vertex on the view's top edge");
    if (x == 313) s.note("a vertex on the view's right edge");
    if (y == 157) s.note("a vertex on the view's bottom edge");
  }
}

// Statements 422 to 454.
inline void triangle_outlines(Script& s) {
  static const char* const kNames[] = {"x1", "y1", "x2", "y2", "x3", "y3"};
  float v[6];
  for (int figure = 1; figure <= 500; ++figure) {
    s.read(422);
    vertex_group(s, 423, v, 6, kNames);
    const float colour = polygon_colour(s, 436);
    note_view_edges(s, v, 3, colour);
    s.keep(v[0]);
    locate_progress(s, 440);
    print(s, 440, Form::work_string, {number(static_cast<int>(v[0])), text("  ")});
    for (int n = 0; n < 1000; ++n) {
      s.read(441);
      outline(s, v, 3, colour, 442);
    }
    filler(s, 446, 5000);
    line_literal(s, 0, 0, 315, 199, 0, kLineFilledBox, 454);
  }
}

// Statements 459 to 514.
inline void hexagons(Script& s) {
  static const char* const kNames[] = {"x1", "y1", "x2", "y2", "x3", "y3",
                                       "x4", "y4", "x5", "y5", "x6", "y6"};
  float v[12] = {};
  for (int figure = 1; figure <= 200; ++figure) {
    s.read(459);
    for (int e = 0; e < 6; ++e) {
      const int f = (e + 1) % 6;
      line_literal(s, v[2 * e], v[2 * e + 1], v[2 * f], v[2 * f + 1], 0, kLineSolid, 460 + e);
    }
    vertex_group(s, 466, v, 4, kNames);
    vertex_group(s, 475, v + 4, 4, kNames + 4);
    vertex_group(s, 484, v + 8, 4, kNames + 8);
    const float colour = polygon_colour(s, 493);
    note_view_edges(s, v, 6, colour);
    s.keep(v[0]);
    locate_progress(s, 497);
    print(s, 497, Form::work_string, {number(static_cast<int>(v[0])), text("  ")});
    for (int n = 0; n < 1000; ++n) {
      s.read(498);
      outline(s, v, 6, colour, 499);
    }
    filler(s, 506, 5000);
    line_literal(s, 0, 0, 315, 199, 0, kLineFilledBox, 514);
  }
}

// Statements 532 to 562.
inline void view_fill(Script& s) {
  for (int step = 1; step <= 5; ++step) {
    s.read(532);
    locate_progress(s, 533);
    print(s, 533, Form::temporary, {number(step * 20), text("%  ")});
    for (int pass = 0; pass < 5; ++pass) {
      s.read(534);
      for (int n = 0; n < 200; ++n) {
        s.read(535);
        float c[4];  // x1, y1, x2, y2
        float colour;
        do {
          draw_attempt(s, 536, 1000, c, 4);
        } while (!view_within(s, c[0], c[1], c[2], c[3], 314));
        do {
          draw_attempt(s, 551, 10, &colour, 1);
        } while (!within(s, {{"colour", colour, 0, 4}}));
        view(s, c[0], c[1], c[2], c[3], 554);
        s.op(Op::round_to_int64);
        s.op(Op::flood_fill);
        if (s.painting()) flood_fill(c[0] + 5, c[1] + 5, static_cast<uint32_t>(colour), 0, false);
        s.read(555);
        filler(s, 556, 1000);
      }
    }
  }
}

// Statements 571 to 587.
inline void tile_fill(Script& s) {
  s.op(Op::string_new);  // the tile text, made empty at entry
  s.at_return(Op::string_free);
  for (int percent = 1; percent <= 100; ++percent) {
    s.read(571);
    locate_progress(s, 572);
    print(s, 572, Form::temporary, {number(percent), text("%  ")});
    for (int n = 0; n < 10000; ++n) {
      s.read(573);
      float point[2];
      float code = 0;
      do {
        draw_attempt(s, 574, 1000, point, 2);
      } while (!within(s, {{"y", point[1], 157, 999}}));
      const float x = point[0], y = point[1];
      s.op(Op::string_assign);
      s.read(579);
      for (int c = 0; c < 10; ++c) {
        s.read(580);
        do {
          draw_attempt(s, 581, 1000, &code, 1);
        } while (!within(s, {{"code", code, 0, 255}}));
        s.op(Op::round_to_int64);
        s.op(Op::string_char);
        s.op(Op::string_assign);
        s.read(584);
      }
      s.op(Op::flood_fill_tiled);
      if (s.painting()) {
        const TempMark mark = temp_string_mark();
        flood_fill_tiled(x, y, string_char(static_cast<int32_t>(code)));
        release_temp_strings(mark);
      }
      s.read(586);
      line_literal(s, 0, 0, 315, 199, 1, kLineBox, 587);
    }
  }
}

// The six maths statements after each view, from `first_line`.
inline void view_maths(Script& s, int32_t first_line) {
  int32_t line = first_line;
  for (const Op op : {Op::sin_single, Op::cos_single, Op::tan_single, Op::atan_single,
                      Op::pow_checked, Op::sqrt_checked}) {
    s.op(op);
    s.read(line++);
  }
}

inline void mode_statement(Script& s, int32_t mode, int32_t line) {
  s.op(Op::screen_mode_set);
  if (s.painting()) screen_mode_set(mode);
  s.read(line);
}

inline void clear_statement(Script& s, int32_t line) {
  s.op(Op::screen_clear);
  if (s.painting()) screen_clear();
  s.read(line);
}

// The first half of the view pixel routine, statements 593 to 632.
inline void view_pixels_first_half(Script& s) {
  mode_statement(s, 1, 593);
  clear_statement(s, 594);
  for (int step = 1; step <= 4; ++step) {
    s.read(595);
    locate_progress(s, 596);
    print(s, 596, Form::temporary, {number(step * 25), text("%  ")});
    for (int n = 0; n < 1000; ++n) {
      s.read(598);
      float c[4];  // x1, y1, x2, y2
      do {
        draw_attempt(s, 599, 500, c, 4);
      } while (!view_within(s, c[0], c[1], c[2], c[3], 314));
      view(s, c[0], c[1], c[2], c[3], 614);
      for (int p = 0; p < 1000; ++p) {
        s.read(615);
        float colour, px, py;
        do {
          s.read(616);
          do {
            draw_attempt(s, 617, 10, &colour, 1);
          } while (!within(s, {{"colour", colour, 0, 4}}));
          px = s.draw(1000);
          s.read(620);
          py = s.draw(1000);
          s.read(621);
        } while (!within(s, {{"px", px, 0, 315}, {"py", py, 0, 198}}));
        pixel(s, px, py, colour, 624);
      }
      view_maths(s, 627);
    }
  }
}

// The second half, statements 637 to 683.
inline void view_pixels_second_half(Script& s) {
  mode_statement(s, 2, 637);
  clear_statement(s, 638);
  print(s, 639, Form::temporary, {text("QUORVANTIX Bench test 10.0 [DOS]")});
  print(s, 640, Form::temporary, {text("Written by Zel-moruk")});
  print(s, 641, Form::temporary, {});
  print(s, 642, Form::temporary, {});
  print(s, 643, Form::temporary, {text("Progress:")});
  line_literal(s, 0, 40, 615, 199, 1, kLineBox, 644);
  s.op(Op::view_set);
  if (s.painting()) view_set(1, 41, 314, 198);
  s.read(645);
  for (int step = 1; step <= 4; ++step) {
    s.read(646);
    locate_progress(s, 647);
    print(s, 647, Form::temporary, {number(step * 25), text("%  ")});
    for (int n = 0; n < 1000; ++n) {
      s.read(649);
      float c[4];  // x1, y1, x2, y2
      float colour;
      do {
        draw_attempt(s, 650, 1000, c, 4);
      } while (!view_within(s, c[0], c[1], c[2], c[3], 609));
      do {
        draw_attempt(s, 665, 10, &colour, 1);
      } while (!within(s, {{"colour", colour, 0, 2}}));
      view(s, c[0], c[1], c[2], c[3], 668);
      for (int p = 0; p < 1000; ++p) {
        s.read(669);
        float point[2];  // px, py
        do {
          draw_attempt(s, 670, 1000, point, 2);
        } while (!within(s, {{"px", point[0], 0, 400}, {"py", point[1], 0, 198}}));
        pixel(s, point[0], point[1], colour, 675);
      }
      view_maths(s, 678);
    }
  }
}

// Statements 593 to 683.
inline void view_pixels_mode2(Script& s) {
  view_pixels_first_half(s);
  view_pixels_second_half(s);
}

// Statements 691 to 706.
inline void palette_fill(Script& s) {
  for (int pass = 1; pass <= 50; ++pass) {
    s.read(691);
    for (int entry = 0; entry <= 3; ++entry) {
      s.read(692);
      for (int colour = 0; colour <= 15; ++colour) {
        s.read(693);
        for (int fill = 1; fill <= 15; ++fill) {
          s.read(694);
          s.op(Op::round_to_int64);
          s.op(Op::flood_fill);
          if (s.painting()) flood_fill(10, 10, static_cast<uint32_t>(fill), 0, false);
          s.read(695);
        }
        s.op(Op::round_to_int64, 2);
        s.op(Op::palette_set);
        if (s.painting()) palette_set(entry, colour);
        s.read(697);
        filler(s, 698, 1000);
        locate_progress(s, 706);
        print(s, 706, Form::temporary, {number(entry), zone(), number(colour)});
      }
    }
  }
}

}  // namespace models

// The pixels of `colour` in the page rectangle (x1,y1)-(x2,y2).
inline int count_colour(int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += platform::page_pixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

// The frame around the frame view, one pixel wide, all colour 1.
inline bool frame_intact() {
  return count_colour(0, 40, 315, 199, 1) - count_colour(1, 41, 314, 198, 1) == 2 * 316 + 2 * 158;
}

// Where a model's run ends: after a number of readings, at the first reading
// of a line (once the run has met the edge cases `once_noted`), or (neither
// given) when the routine returns.
struct End {
  uint64_t readings = 0;
  int32_t line = -1;
  std::vector<std::string> once_noted = {};
};

inline Script planned(uint32_t seed, bool painting, const End& end) {
  Script s(seed, painting);
  if (end.readings != 0) s.end_after(end.readings);
  if (end.line >= 0) s.end_at(end.line, end.once_noted);
  return s;
}

// Whether the model's run from a seed up to `end` meets the edge case
// `note`: what seed_where looks for to show that case.
inline auto meets(const Model& model, End end, std::string_view note) {
  return [&model, end, note](uint32_t seed) {
    Script s = planned(seed, false, end);
    run_model(model, s);
    return s.noted(note);
  };
}

// The operations a framed routine or its model makes.
inline constexpr platform::Op kFramedOps[] = {
    platform::Op::random_single,   platform::Op::floor_single,    platform::Op::round_to_int64,
    platform::Op::pixel_set,       platform::Op::draw_line,       platform::Op::draw_circle,
    platform::Op::flood_fill,      platform::Op::flood_fill_tiled, platform::Op::view_set,
    platform::Op::palette_set,     platform::Op::color_set,       platform::Op::screen_mode_set,
    platform::Op::screen_clear,    platform::Op::cursor_locate,   platform::Op::print_fit,
    platform::Op::print_string,    platform::Op::print_next_zone, platform::Op::string_new,
    platform::Op::string_assign,   platform::Op::string_free,     platform::Op::string_char,
    platform::Op::string_from_single, platform::Op::sin_single,   platform::Op::cos_single,
    platform::Op::tan_single,      platform::Op::atan_single,     platform::Op::pow_checked,
    platform::Op::sqrt_checked,
};

// The framed routines against their models.
class FramedTest : public WorkloadTest {
 protected:
  // Where a run is checked from: the routine's entry, or the first real mode
  // change the routine makes, for a model of the stretch that change begins
  // (the mode-2 half of the view pixel routine, from line 637).
  enum class From { entry, mode_change };

  // Runs the routine `name` from its entry state with the sequence at `seed`,
  // as far as `end` takes its model, and checks it against the model, which
  // paints from the same entry state first: the statement readings (the
  // first ones in order, and per line), the draws and the seed after them,
  // the operation counts, no error box, and the page, palette, cursor and
  // view the routine leaves. `check_left` looks at the screen and the counts
  // the routine left. Gives the model's run.
  // From its mode change, the routine runs unrecorded up to that change and
  // the sequence is set to `seed` there, where the model starts; the model
  // must end before the routine does.
  Script expect_follows(std::string_view name, const Model& model, uint32_t seed, const End& end,
                        const std::function<void(const Script&)>& check_left = {},
                        From from = From::entry) {
    screen_mode_set(0);  // a real change after an earlier run: the entry state made afresh
    enter(name);
    Script modelled = planned(seed, true, end);
    run_model(model, modelled);
    const Screen painted = Screen::now();

    screen_mode_set(0);
    enter(name);
    if (from == From::mode_change) {
      if (!modelled.ended()) {
        ADD_FAILURE() << "the model's run reaches the routine's end before its own";
        return modelled;
      }
      run_prefix_from_mode_change(name, modelled.plan, [seed] { platform::random_seed_set(seed); });
    } else if (modelled.ended()) {
      platform::random_seed_set(seed);
      run_prefix(name, modelled.plan);
    } else {
      platform::random_seed_set(seed);
      run_routine(name);
    }
    if (HasFatalFailure()) return modelled;

    EXPECT_TRUE(ran_as_modelled(modelled, host_));
    for (const platform::Op op : kFramedOps) {
      // From the mode change, the counters start at zero after its count.
      const uint64_t uncounted =
          from == From::mode_change && op == platform::Op::screen_mode_set ? 1 : 0;
      EXPECT_EQ(modelled.ops(op), uncounted + count(op)) << platform::op_name(op);
    }
    EXPECT_TRUE(Screen::now().same_as(painted));
    if (check_left) check_left(modelled);
    return modelled;
  }

  // The edge cases of a routine's rejection tests, each met by a run that
  // ends at the first reading of `end_line`. From a mode change, where each
  // run would first have to go through all of the routine before it, one
  // run meets them all: from the first seed whose run meets the first case
  // (the rarest) by `end_line`, on to the first reading of `end_line` once
  // it has met every case.
  struct EdgeCases {
    const char* routine;
    Model model;
    int32_t end_line;
    std::vector<std::string> notes;
    From from = From::entry;
  };

  // Each edge case met by a run of its own from a seed found for it (or all
  // by the one run from a mode change), checked as expect_follows checks a
  // run.
  void expect_edges(const EdgeCases& c) {
    if (c.from == From::mode_change) {
      SCOPED_TRACE(std::string(c.routine) + " from its mode change");
      const std::optional<uint32_t> seed =
          seed_where(meets(c.model, End{.line = c.end_line}, c.notes.front()));
      ASSERT_TRUE(seed) << "no run meets " << c.notes.front();
      const Script s = expect_follows(c.routine, c.model, *seed,
                                      End{.line = c.end_line, .once_noted = c.notes}, {}, c.from);
      for (const std::string& note : c.notes) EXPECT_TRUE(s.noted(note)) << note;
      return;
    }
    for (const std::string& note : c.notes) {
      SCOPED_TRACE(std::string(c.routine) + ": " + note);
      const std::optional<uint32_t> seed = seed_where(meets(c.model, End{.line = c.end_line}, note));
      ASSERT_TRUE(seed) << "no run meets it";
      expect_follows(c.routine, c.model, *seed, End{.line = c.end_line});
      if (HasFailure()) return;
    }
  }

  // What a page shows and the state that goes with it.
  struct Screen {
    platform::ScreenInfo info;
    std::vector<uint8_t> page;
    std::array<uint32_t, 16> palette;

    static Screen now() {
      Screen s{platform::screen_info(), platform::visible_page_bytes(), {}};
      for (int32_t a = 0; a < 16; ++a) s.palette[static_cast<std::size_t>(a)] = platform::palette_rgb(a);
      return s;
    }
    ::testing::AssertionResult same_as(const Screen& model) const {
      if (info.mode != model.info.mode) {
        return ::testing::AssertionFailure() << "mode " << info.mode << ", not " << model.info.mode;
      }
      std::size_t differing = 0, first = 0;
      for (std::size_t i = 0; i < page.size() && i < model.page.size(); ++i) {
        if (page[i] != model.page[i] && differing++ == 0) first = i;
      }
      if (differing != 0 || page.size() != model.page.size()) {
        const int w = info.width;
        return ::testing::AssertionFailure()
               << differing << " pixels differ from the model's page, the first at ("
               << static_cast<int>(first) % w << "," << static_cast<int>(first) / w << "): "
               << int{page[first]} << ", not " << int{model.page[first]};
      }
      if (palette != model.palette) return ::testing::AssertionFailure() << "the palette differs";
      if (info.cursor_row != model.info.cursor_row || info.cursor_column != model.info.cursor_column) {
        return ::testing::AssertionFailure()
               << "cursor at " << info.cursor_row << "," << info.cursor_column << ", not "
               << model.info.cursor_row << "," << model.info.cursor_column;
      }
      if (info.view_set != model.info.view_set || info.view_x1 != model.info.view_x1 ||
          info.view_y1 != model.info.view_y1 || info.view_x2 != model.info.view_x2 ||
          info.view_y2 != model.info.view_y2) {
        return ::testing::AssertionFailure() << "the view differs";
      }
      return ::testing::AssertionSuccess();
    }
  };
};

}  // namespace workload_tests
