// Models of the routines of the mode series that read pixels back, draw
// random boxes, fill circles and whole pages and draw log lines, worked out
// from the random sequence apart from the routines: what each pass draws and
// accepts, how many attempts it takes, the statement readings it makes and
// the page it leaves.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime_access.h"
#include "platform/runtime.h"
#include "workload_support.h"
#include "workloads/frames.h"

namespace workload_tests {

// The single variables of a routine as a run leaves them, by their names in
// the routine's frame layout. The frame takes them from the storage pool in
// the layout's order, 8 bytes each, from where the pool stands before the
// run; its return gives the storage back without clearing it. Make this
// right before the run.
class FrameVariables {
 public:
  explicit FrameVariables(const workloads::FrameLayout& layout)
      : layout_(layout), first_(static_cast<const uint8_t*>(static_alloc(8))) {
    pool_restore(pool_position() - 8);
  }
  // The variable's value; fails the test when the frame has no variable of
  // that name.
  float operator[](std::string_view name) const {
    const std::size_t place = layout_.place(name);
    if (place == workloads::FrameLayout::kNone) {
      ADD_FAILURE() << "the frame has no variable " << name << " (it has " << layout_.names()
                    << ")";
      return std::numeric_limits<float>::quiet_NaN();
    }
    float value = 0;
    std::memcpy(&value, first_ + 8 * place, sizeof value);
    return value;
  }

 private:
  const workloads::FrameLayout& layout_;
  const uint8_t* first_;
};

// A page of one byte per pixel, as the runtime keeps a graphics page.
struct PageModel {
  int width, height;
  std::vector<uint8_t> pixels;

  PageModel(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
  bool on_page(float x, float y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint8_t& at(float x, float y) {
    return pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
  }
  void set(float x, float y, int colour) {
    if (on_page(x, y)) at(x, y) = static_cast<uint8_t>(colour);
  }
  // What point_read gives: the pixel, or -1 off the page.
  int read(float x, float y) { return on_page(x, y) ? at(x, y) : -1; }
  // A filled box between two corners, cut at the page edges.
  void box(float x1, float y1, float x2, float y2, int colour) {
    for (int y = static_cast<int>(std::min(y1, y2)); y <= std::max(y1, y2); ++y) {
      for (int x = static_cast<int>(std::min(x1, x2)); x <= std::max(x1, x2); ++x) {
        set(static_cast<float>(x), static_cast<float>(y), colour);
      }
    }
  }
};

// The first index at which the visible page differs from the model, or -1.
inline long first_page_difference(const PageModel& model) {
  const std::vector<uint8_t> page = platform::visible_page_bytes();
  if (page.size() != model.pixels.size()) return 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i] != model.pixels[i]) return static_cast<long>(i);
  }
  return -1;
}

// The state a routine of the series leaves, and the next one finds: its
// mode, no view, the text cursor at row 1, column 1, the mode's default
// colours and palette.
inline void expect_series_state(int mode) {
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(mode, info.mode);
  EXPECT_FALSE(info.view_set);
  EXPECT_EQ(1, info.cursor_row);
  EXPECT_EQ(1, info.cursor_column);
  EXPECT_EQ(mode == 1 ? 3 : 15, info.foreground);
  EXPECT_EQ(0, info.background);
  constexpr uint32_t kStandard[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  constexpr uint32_t kMode1[4] = {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA};
  for (int attribute = 0; attribute < (mode == 1 ? 4 : 16); ++attribute) {
    EXPECT_EQ(mode == 1 ? kMode1[attribute] : kStandard[attribute],
              platform::palette_rgb(attribute))
        << "palette entry " << attribute;
  }
}

// Drawing over the whole graphics page, as the routine before leaves it
// (nothing on the text page).
inline void draw_over_page() {
  const platform::ScreenInfo info = platform::screen_info();
  if (info.mode == 0) return;
  draw_line(0, 0, static_cast<float>(info.width - 1), static_cast<float>(info.height - 1), 2,
            kLineFilledBox);
}

// The fixture of the series' tests: a run's start.
class ModeSeriesTest : public WorkloadTest {
 protected:
  // The routine's entry state with drawing over its page, the sequence at
  // `seed`.
  void enter_at(std::string_view routine, uint32_t seed) {
    enter(routine);
    draw_over_page();
    platform::random_seed_set(seed);
  }
};

// ---------------------------------------------------------------------------
// Pixel read-back, five pixels a pass (mode 1)

struct FivePixelPass {
  int x_attempts = 0, y_attempts = 0;
  std::array<float, 5> x{}, y{};  // pixels 1 to 5
};

// x1 to x5 and the filler per x attempt (x2 may reach 340), y1 to y5 per y
// attempt. Limit comparisons: x1 to x5, then y1 to y5.
inline FivePixelPass next_five_pixel_pass(RoutineModel& model, LimitCoverage* seen = nullptr) {
  LimitCoverage unseen(10);
  LimitCoverage& limits = seen != nullptr ? *seen : unseen;
  FivePixelPass p;
  do {
    ++p.x_attempts;
    for (float& x : p.x) x = model.draw(1000);
    model.draw(1000);
  } while (!limits.test(0, {{p.x[0], 320}, {p.x[1], 340}, {p.x[2], 320}, {p.x[3], 320},
                            {p.x[4], 320}}));
  do {
    ++p.y_attempts;
    for (float& y : p.y) y = model.draw(1000);
  } while (!limits.test(5, {{p.y[0], 200}, {p.y[1], 200}, {p.y[2], 200}, {p.y[3], 200},
                            {p.y[4], 200}}));
  return p;
}

inline void five_pixel_pass_readings(ReadingPlan& plan, const FivePixelPass& p) {
  plan.add(857);
  plan.repeat(p.x_attempts, {858, 859, 860, 861, 862, 863, 864});
  plan.repeat(p.y_attempts, {866, 867, 868, 869, 870, 871});
  plan.add({873, 874, 875, 876, 877, 878, 879, 880, 881, 882});
}

// Pixel 5 in colour 0, then pixels 1 to 4 in colours 1 to 4, masked to 0-3
// (colour 4 is drawn as 0); then the five read back in the same order. Gives
// the five values read.
inline std::array<int, 5> five_pixel_pass_on_page(PageModel& page, const FivePixelPass& p) {
  constexpr int kPixel[5] = {4, 0, 1, 2, 3};   // 0-based, in the order set and read
  constexpr int kColour[5] = {0, 1, 2, 3, 4};  // of each in that order
  for (int k = 0; k < 5; ++k) page.set(p.x[kPixel[k]], p.y[kPixel[k]], kColour[k] & 3);
  std::array<int, 5> read{};
  for (int k = 0; k < 5; ++k) read[k] = page.read(p.x[kPixel[k]], p.y[kPixel[k]]);
  return read;
}

// ---------------------------------------------------------------------------
// Pixel read-back, one pixel a pass (modes 7 and 12)

struct OnePixelMode {
  int mode;
  float x_limit, y_limit;
  bool filler_in_x_group;  // mode 12: before every x; mode 7: once a pass
};
constexpr OnePixelMode kOnePixelMode7{7, 320, 200, false};
constexpr OnePixelMode kOnePixelMode12{12, 640, 480, true};

struct OnePixelPass {
  int x_attempts = 0, y_attempts = 0, c_attempts = 0;
  float x = 0, y = 0, c = 0;
};

// Limit comparisons: x, y, colour.
inline OnePixelPass next_one_pixel_pass(RoutineModel& model, const OnePixelMode& m,
                                        LimitCoverage* seen = nullptr) {
  LimitCoverage unseen(3);
  LimitCoverage& limits = seen != nullptr ? *seen : unseen;
  OnePixelPass p;
  if (!m.filler_in_x_group) model.draw(1000);
  do {
    ++p.x_attempts;
    if (m.filler_in_x_group) model.draw(1000);
    p.x = model.draw(1000);
  } while (!limits.test(0, {{p.x, m.x_limit}}));
  do {
    ++p.y_attempts;
    p.y = model.draw(1000);
  } while (!limits.test(1, {{p.y, m.y_limit}}));
  do {
    ++p.c_attempts;
    p.c = model.draw(100);
  } while (!limits.test(2, {{p.c, 16}}));
  return p;
}

inline void one_pixel_pass_readings(ReadingPlan& plan, int mode, const OnePixelPass& p) {
  if (mode == 7) {
    plan.add({1138, 1139});
    plan.repeat(p.x_attempts, {1140, 1141});
    plan.repeat(p.y_attempts, {1143, 1144});
    plan.repeat(p.c_attempts, {1146, 1147});
    plan.add({1149, 1150});
  } else {
    plan.add(1729);
    plan.repeat(p.x_attempts, {1730, 1731, 1732});
    plan.repeat(p.y_attempts, {1734, 1735});
    plan.repeat(p.c_attempts, {1737, 1738});
    plan.add({1740, 1741});
  }
}

// ---------------------------------------------------------------------------
// Random boxes

struct BoxesMode {
  int mode;
  int first_line;
  float colour_scale, colour_limit, x_limit, y_limit;
  int width, height;
};
constexpr BoxesMode kBoxesMode1{1, 887, 10, 4, 320, 200, 320, 200};
constexpr BoxesMode kBoxesMode7{7, 1155, 100, 16, 320, 200, 320, 200};
constexpr BoxesMode kBoxesMode12{12, 1746, 1000, 16, 640, 480, 640, 480};

struct BoxPass {
  int attempts = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0, c = 0;
};

// Filler, x1, x2, y1, y2, colour per attempt; any test sends all six back.
// Limit comparisons: colour, x1, x2, y1, y2.
inline BoxPass next_box(RoutineModel& model, const BoxesMode& m, LimitCoverage* seen = nullptr) {
  LimitCoverage unseen(5);
  LimitCoverage& limits = seen != nullptr ? *seen : unseen;
  BoxPass b;
  do {
    ++b.attempts;
    model.draw(1000);
    b.x1 = model.draw(1000);
    b.x2 = model.draw(1000);
    b.y1 = model.draw(1000);
    b.y2 = model.draw(1000);
    b.c = model.draw(m.colour_scale);
  } while (!limits.test(0, {{b.c, m.colour_limit}, {b.x1, m.x_limit}, {b.x2, m.x_limit},
                            {b.y1, m.y_limit}, {b.y2, m.y_limit}}));
  return b;
}

inline void box_readings(ReadingPlan& plan, const BoxesMode& m, const BoxPass& b) {
  const int32_t f = m.first_line;
  plan.add(f + 1);
  plan.repeat(b.attempts, {f + 2, f + 3, f + 4, f + 5, f + 6, f + 7, f + 8});
  plan.add(f + 12);
}

// The box routine's statements through `boxes` boxes: its readings, and its
// boxes on the page the clear leaves.
inline void model_boxes(RoutineModel& model, const BoxesMode& m, uint64_t boxes, PageModel& page) {
  model.plan.add({m.first_line, m.first_line});
  for (uint64_t k = 0; k < boxes; ++k) {
    const BoxPass b = next_box(model, m);
    box_readings(model.plan, m, b);
    page.box(b.x1, b.y1, b.x2, b.y2, static_cast<int>(b.c) & (m.mode == 1 ? 3 : 15));
  }
}

// ---------------------------------------------------------------------------
// Circle fills

struct CircleFillMode {
  int mode;
  int first_line;
  float colour_scale, colour_limit, x_limit, y_limit;
  bool filler_last;  // mode 7 draws the filler after c2, the others first
};
constexpr CircleFillMode kCircleFillMode1{1, 904, 10, 4, 320, 200, false};
constexpr CircleFillMode kCircleFillMode7{7, 1172, 100, 16, 320, 200, true};
constexpr CircleFillMode kCircleFillMode12{12, 1763, 100, 16, 640, 480, false};

struct CirclePass {
  int attempts = 0;
  float x = 0, y = 0, r = 0, c = 0, c2 = 0;
  // An attempt whose centre and colour passed was rejected by c2 = c.
  bool rejected_by_equal_second_colour = false;
};

// Limit comparisons: colour, second colour, x, y.
inline CirclePass next_circle(RoutineModel& model, const CircleFillMode& m,
                              LimitCoverage* seen = nullptr) {
  LimitCoverage unseen(4);
  LimitCoverage& limits = seen != nullptr ? *seen : unseen;
  CirclePass p;
  for (;;) {
    ++p.attempts;
    if (!m.filler_last) model.draw(1000);
    p.x = model.draw(1000);
    p.y = model.draw(1000);
    p.r = model.draw(100);
    p.c = model.draw(m.colour_scale);
    p.c2 = model.draw(m.colour_scale);
    if (m.filler_last) model.draw(1000);
    if (limits.test(0, {{p.c, m.colour_limit}, {p.c2, m.colour_limit}, {p.x, m.x_limit},
                        {p.y, m.y_limit}},
                    p.c2 != p.c)) {
      return p;
    }
    if (p.c2 == p.c && p.c <= m.colour_limit && p.x <= m.x_limit && p.y <= m.y_limit) {
      p.rejected_by_equal_second_colour = true;
    }
  }
}

inline void circle_readings(ReadingPlan& plan, const CircleFillMode& m,
                            const CirclePass& p) {
  const int32_t f = m.first_line;
  plan.add(f + 1);
  plan.repeat(p.attempts, {f + 2, f + 3, f + 4, f + 5, f + 6, f + 7, f + 8});
  plan.add({f + 14, f + 15});
}

// The circles drawn and filled again by the runtime, in order, on a fresh
// page of the mode: the page the routine must leave.
inline void replay_circles(int mode, const std::vector<CirclePass>& circles) {
  screen_mode_set(mode == 1 ? 2 : 1);
  screen_mode_set(mode);
  for (const CirclePass& p : circles) {
    draw_circle(p.x, p.y, p.r, static_cast<uint32_t>(p.c), 0, false);
    flood_fill(p.x, p.y, static_cast<uint32_t>(p.c), 0, false);
  }
}

// ---------------------------------------------------------------------------
// Flood fills

struct FloodFillMode {
  int mode;
  float colour_scale;
  float colour_limit;  // mode 7: no test (its draw gives 0 to 9)
  float x_limit, y_limit;
  int width, height;
  int mask;
};
constexpr FloodFillMode kFloodFillMode1{1, 10, 4, 320, 200, 320, 200, 3};
constexpr FloodFillMode kFloodFillMode7{7, 10, 9, 320, 200, 320, 200, 15};
constexpr FloodFillMode kFloodFillMode12{12, 100, 16, 640, 480, 640, 480, 15};

struct FillPass {
  int attempts = 0;
  float x = 0, y = 0, c = 0;
};

// Mode 1: x, y, c, filler; mode 7: x, y, c; mode 12: filler, x, y, c. The
// filler draws of mode 7's inner loop are not part of the attempt. Limit
// comparisons: colour (none in mode 7), x, y.
inline FillPass next_fill(RoutineModel& model, const FloodFillMode& m,
                          LimitCoverage* seen = nullptr) {
  LimitCoverage unseen(3);
  LimitCoverage& limits = seen != nullptr ? *seen : unseen;
  if (m.mode == 7) limits.not_made(0);
  FillPass p;
  do {
    ++p.attempts;
    if (m.mode == 12) model.draw(1000);
    p.x = model.draw(1000);
    p.y = model.draw(1000);
    p.c = model.draw(m.colour_scale);
    if (m.mode == 1) model.draw(1000);
  } while (m.mode == 7 ? !limits.test(1, {{p.x, m.x_limit}, {p.y, m.y_limit}})
                       : !limits.test(0, {{p.c, m.colour_limit}, {p.x, m.x_limit},
                                          {p.y, m.y_limit}}));
  return p;
}

// The page's one colour after a fill: the fill's masked colour when it
// starts on the page, else the colour before it.
inline int page_colour_after(const FloodFillMode& m, const FillPass& p, int before) {
  return p.x < m.width && p.y < m.height ? static_cast<int>(p.c) & m.mask : before;
}

// The readings of a fill's attempts and the fill, without the inner loop.
inline void fill_readings(ReadingPlan& plan, const FloodFillMode& m, const FillPass& p) {
  switch (m.mode) {
    case 1:
      plan.add(925);
      plan.repeat(p.attempts, {926, 927, 928, 929, 930});
      plan.add(934);
      break;
    case 7:
      plan.add(1193);
      plan.repeat(p.attempts, {1194, 1195, 1196, 1197});
      plan.add(1201);
      break;
    default:
      plan.add(1784);
      plan.repeat(p.attempts, {1785, 1786, 1787, 1788, 1789});
      plan.add(1793);
  }
}

// The inner loop after a fill: 50,000 sine-and-cosine passes, each after a
// filler in mode 7.
inline void fill_inner_loop(RoutineModel& model, const FloodFillMode& m) {
  switch (m.mode) {
    case 1: model.plan.repeat(50000, {935, 936}); break;
    case 7:
      model.plan.repeat(50000, {1202, 1203, 1204});
      model.skip(50000);
      break;
    default: model.plan.repeat(50000, {1794, 1795});
  }
}

// ---------------------------------------------------------------------------
// Log lines

struct LogLinesMode {
  int mode;
  float colour_scale, colour_limit, x_limit, y_limit;
};
constexpr LogLinesMode kLogLinesMode1{1, 10, 4, 320, 200};
constexpr LogLinesMode kLogLinesMode7{7, 100, 16, 320, 200};
constexpr LogLinesMode kLogLinesMode12{12, 1000, 16, 640, 480};

struct LinePass {
  std::vector<int> attempt_draws;  // 1, 3 or 5 per attempt
  float c = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The line group: colour; first point; second point; every test back to the
// colour. Fillers outside the group are the caller's. Limit comparisons:
// colour, x1, y1, x2, y2.
inline LinePass next_line(RoutineModel& model, const LogLinesMode& m, LimitCoverage& limits) {
  LinePass p;
  for (;;) {
    p.c = model.draw(m.colour_scale);
    if (!limits.test(0, {{p.c, m.colour_limit}})) {
      p.attempt_draws.push_back(1);
      continue;
    }
    p.x1 = model.draw(1000);
    p.y1 = model.draw(1000);
    if (!limits.test(1, {{p.x1, m.x_limit}, {p.y1, m.y_limit}})) {
      p.attempt_draws.push_back(3);
      continue;
    }
    p.x2 = model.draw(1000);
    p.y2 = model.draw(1000);
    p.attempt_draws.push_back(5);
    if (limits.test(3, {{p.x2, m.x_limit}, {p.y2, m.y_limit}})) return p;
  }
}

// The readings of the line group's attempts: retry point, colour, and the
// points' draws as far as each attempt got.
inline void line_group_readings(ReadingPlan& plan, int32_t retry_line,
                                const LinePass& p) {
  for (const int drawn : p.attempt_draws) {
    plan.add({retry_line, retry_line + 1});
    if (drawn >= 3) plan.add({retry_line + 3, retry_line + 4});
    if (drawn == 5) plan.add({retry_line + 6, retry_line + 7});
  }
}

// The routine's statements before its first pass: the mode and the clear,
// and in mode 12 the filler of line 1972.
inline void log_lines_start(RoutineModel& model, const LogLinesMode& m) {
  switch (m.mode) {
    case 1: model.plan.add({1007, 1007}); break;
    case 7: model.plan.add({1277, 1277}); break;
    default:
      model.plan.add({1971, 1971, 1972});
      model.skip(1);
  }
}

// One outer pass: the logarithm loop (a filler before every logarithm in
// mode 7), the line group, the line, and the filler before the line in mode
// 1 or after it in mode 12.
inline LinePass next_log_line_pass(RoutineModel& model, const LogLinesMode& m,
                                   LimitCoverage* seen = nullptr) {
  LimitCoverage unseen(5);
  LimitCoverage& limits = seen != nullptr ? *seen : unseen;
  ReadingPlan& plan = model.plan;
  switch (m.mode) {
    case 1: plan.add(1008); plan.repeat(10000, {1009, 1010}); break;
    case 7:
      plan.add(1278);
      plan.repeat(10000, {1279, 1280, 1281});
      model.skip(10000);
      break;
    default: plan.add(1973); plan.repeat(10000, {1974, 1975});
  }
  const LinePass p = next_line(model, m, limits);
  switch (m.mode) {
    case 1:
      line_group_readings(plan, 1012, p);
      model.draw(1000);
      plan.add({1021, 1022});
      break;
    case 7:
      line_group_readings(plan, 1283, p);
      plan.add(1292);
      break;
    default:
      line_group_readings(plan, 1977, p);
      plan.add(1986);
      model.draw(1000);
      plan.add(1987);
  }
  return p;
}

// The lines drawn again by the runtime, in order, on a fresh page of the
// mode.
inline void replay_lines(int mode, const std::vector<LinePass>& lines) {
  screen_mode_set(mode == 1 ? 2 : 1);
  screen_mode_set(mode);
  for (const LinePass& p : lines) {
    draw_line(p.x1, p.y1, p.x2, p.y2, static_cast<uint32_t>(p.c), kLineSolid);
  }
}

}  // namespace workload_tests
