// Circle fills and flood fills in modes 1, 7 and 12: random circles each
// filled from its centre in its own colour, and whole-page fills from a
// random point followed by 50,000 sine-and-cosine passes each. A circle's
// centre and radius reach the runtime widened to doubles, without an aspect
// (the mode's own); a fill's paint colour is also its border.
#include "workloads/common.h"
#include "workloads/workloads.h"

namespace workloads {
namespace {

// What the circle-fill routines of the three modes differ in besides the
// order of their draws, which each routine writes out.
struct CircleFillMode {
  int32_t mode;
  double circles;
  int colour_scale;   // of c and of c2
  float colour_limit;
  float x_limit;
  float y_limit;
};

constexpr CircleFillMode kCircleFillMode1{1, 50000, 10, 4, 320, 200};
constexpr CircleFillMode kCircleFillMode7{7, 1000, 100, 16, 320, 200};
constexpr CircleFillMode kCircleFillMode12{12, 10000, 100, 16, 640, 480};

// What the flood-fill routines of the three modes differ in.
struct FloodFillMode {
  int32_t mode;
  double fills;
  int colour_scale;
  float colour_limit;  // mode 7 tests none: its draw gives 0 to 9
  float x_limit;
  float y_limit;
  double maths_passes;  // of the inner loop, after every fill
};

constexpr FloodFillMode kFloodFillMode1{1, 1000, 10, 4, 320, 200, 50000};
constexpr FloodFillMode kFloodFillMode7{7, 1000, 10, 9, 320, 200, 50000};
constexpr FloodFillMode kFloodFillMode12{12, 1000, 100, 16, 640, 480, 50000};

}  // namespace

// 50,000 circles of radius 0 to 99 in colours 0 to 4, each filled from its
// centre.
void workload_circle_fill_mode1() {
  constexpr const CircleFillMode& m = kCircleFillMode1;
  ProcedureFrame frame;
  const auto [i, z, x, y, r, c, c2] = frame.singles<7>();
  if (!frame.open()) return;

  mode_and_clear(m.mode, 904);
  counted_loop(i, 1, m.circles, 1, 905, [&] {
  line_906: retry_point(906);
    random_filler(z);                                                    statement_end(907);
    x = random_whole<1000>();                                            statement_end(908);
    y = random_whole<1000>();                                            statement_end(909);
    r = random_whole<100>();                                             statement_end(910);
    c = random_whole<m.colour_scale>();                                  statement_end(911);
    c2 = random_whole<m.colour_scale>();                                 statement_end(912);
    if (holds(c > m.colour_limit)) goto line_906;                        // 913
    if (holds(c2 > m.colour_limit || c2 == c)) goto line_906;            // 914
    if (holds(x > m.x_limit)) goto line_906;                             // 915
    if (holds(y > m.y_limit)) goto line_906;                             // 917
    draw_circle(x, y, r, whole(c), 0, false);                            statement_end(918);
    flood_fill(x, y, whole(c), 0, false);                                statement_end(919);
  });
}

// 1,000 fills of the whole page in colours 0 to 4, each followed by 50,000
// sine-and-cosine passes.
void workload_flood_fill_mode1() {
  constexpr const FloodFillMode& m = kFloodFillMode1;
  ProcedureFrame frame;
  const auto [i, x, y, c, z, j] = frame.singles<6>();
  if (!frame.open()) return;

  mode_and_clear(m.mode, 924);
  counted_loop(i, 1, m.fills, 1, 925, [&] {
  line_926: retry_point(926);
    x = random_whole<1000>();                                            statement_end(927);
    y = random_whole<1000>();                                            statement_end(928);
    c = random_whole<m.colour_scale>();                                  statement_end(929);
    random_filler(z);                                                    statement_end(930);
    if (holds(c > m.colour_limit)) goto line_926;                        // 931
    if (holds(x > m.x_limit)) goto line_926;                             // 932
    if (holds(y > m.y_limit)) goto line_926;                             // 933
    flood_fill(x, y, whole(c), 0, false);                                statement_end(934);
    counted_loop(j, 1, m.maths_passes, 1, 935, [&] {
      z = sine_plus_cosine(j);                                           statement_end(936);
    });
  });
}

// 1,000 circles of radius 0 to 99 in colours 0 to 16, each filled from its
// centre; the filler is the last draw of an attempt.
void workload_circle_fill_mode7() {
  constexpr const CircleFillMode& m = kCircleFillMode7;
  ProcedureFrame frame;
  const auto [i, z, x, y, r, c, c2] = frame.singles<7>();
  if (!frame.open()) return;

  mode_and_clear(m.mode, 1172);
  counted_loop(i, 1, m.circles, 1, 1173, [&] {
  line_1174: retry_point(1174);
    x = random_whole<1000>();                                            statement_end(1175);
    y = random_whole<1000>();                                            statement_end(1176);
    r = random_whole<100>();                                             statement_end(1177);
    c = random_whole<m.colour_scale>();                                  statement_end(1178);
    c2 = random_whole<m.colour_scale>();                                 statement_end(1179);
    random_filler(z);                                                    statement_end(1180);
    if (holds(c > m.colour_limit)) goto line_1174;                       // 1181
    if (holds(c2 > m.colour_limit || c2 == c)) goto line_1174;           // 1182
    if (holds(x > m.x_limit)) goto line_1174;                            // 1183
    if (holds(y > m.y_limit)) goto line_1174;                            // 1185
    draw_circle(x, y, r, whole(c), 0, false);                            statement_end(1186);
    flood_fill(x, y, whole(c), 0, false);                                statement_end(1187);
  });
}

// 1,000 fills of the whole page in colours 0 to 9, each followed by 50,000
// passes of a filler and the sine and cosine.
void workload_flood_fill_mode7() {
  constexpr const FloodFillMode& m = kFloodFillMode7;
  ProcedureFrame frame;
  const auto [i, x, y, c, z, j] = frame.singles<6>();
  if (!frame.open()) return;

  mode_and_clear(m.mode, 1192);
  counted_loop(i, 1, m.fills, 1, 1193, [&] {
  line_1194: retry_point(1194);
    x = random_whole<1000>();                                            statement_end(1195);
    y = random_whole<1000>();                                            statement_end(1196);
    c = random_whole<m.colour_scale>();                                  statement_end(1197);
    if (holds(x > m.x_limit)) goto line_1194;                            // 1199
    if (holds(y > m.y_limit)) goto line_1194;                            // 1200
    flood_fill(x, y, whole(c), 0, false);                                statement_end(1201);
    counted_loop(j, 1, m.maths_passes, 1, 1202, [&] {
      random_filler(z);                                                  statement_end(1203);
      z = sine_plus_cosine(j);                                           statement_end(1204);
    });
  });
}

// 10,000 circles of radius 0 to 99 in colours 0 to 16 on the 640 x 480 page,
// each filled from its centre.
void workload_circle_fill_mode12() {
  constexpr const CircleFillMode& m = kCircleFillMode12;
  ProcedureFrame frame;
  const auto [i, z, x, y, r, c, c2] = frame.singles<7>();
  if (!frame.open()) return;

  mode_and_clear(m.mode, 1763);
  counted_loop(i, 1, m.circles, 1, 1764, [&] {
  line_1765: retry_point(1765);
    random_filler(z);                                                    statement_end(1766);
    x = random_whole<1000>();                                            statement_end(1767);
    y = random_whole<1000>();                                            statement_end(1768);
    r = random_whole<100>();                                             statement_end(1769);
    c = random_whole<m.colour_scale>();                                  statement_end(1770);
    c2 = random_whole<m.colour_scale>();                                 statement_end(1771);
    if (holds(c > m.colour_limit)) goto line_1765;                       // 1772
    if (holds(c2 > m.colour_limit || c2 == c)) goto line_1765;           // 1773
    if (holds(x > m.x_limit)) goto line_1765;                            // 1774
    if (holds(y > m.y_limit)) goto line_1765;                            // 1776
    draw_circle(x, y, r, whole(c), 0, false);                            statement_end(1777);
    flood_fill(x, y, whole(c), 0, false);                                statement_end(1778);
  });
}

// 1,000 fills of the whole 640 x 480 page in colours 0 to 16, each followed
// by 50,000 sine-and-cosine passes.
void workload_flood_fill_mode12() {
  constexpr const FloodFillMode& m = kFloodFillMode12;
  ProcedureFrame frame;
  const auto [i, x, y, c, z, j] = frame.singles<6>();
  if (!frame.open()) return;

  mode_and_clear(m.mode, 1783);
  counted_loop(i, 1, m.fills, 1, 1784, [&] {
  line_1785: retry_point(1785);
    random_filler(z);                                                    statement_end(1786);
    x = random_whole<1000>();                                            statement_end(1787);
    y = random_whole<1000>();                                            statement_end(1788);
    c = random_whole<m.colour_scale>();                                  statement_end(1789);
    if (holds(c > m.colour_limit)) goto line_1785;                       // 1790
    if (holds(x > m.x_limit)) goto line_1785;                            // 1791
    if (holds(y > m.y_limit)) goto line_1785;                            // 1792
    flood_fill(x, y, whole(c), 0, false);                                statement_end(1793);
    counted_loop(j, 1, m.maths_passes, 1, 1794, [&] {
      z = sine_plus_cosine(j);                                           statement_end(1795);
    });
  });
}

}  // namespace workloads
