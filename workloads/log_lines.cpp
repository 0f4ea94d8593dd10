// Log lines in modes 1, 7 and 12: 10,000 logarithms of the log filler's
// constant, then one line between two random points in a random colour,
// pass after pass.
#include "workloads/common.h"
#include "workloads/workloads.h"

namespace workloads {
namespace {

// What the log-line routines of the three modes differ in besides where
// their fillers stand, which each routine writes out.
struct LogLinesMode {
  int32_t mode;
  double lines;
  double logarithms;  // of the inner loop, before every line
  int colour_scale;
  float colour_limit;
  float x_limit;
  float y_limit;
};

constexpr LogLinesMode kLogLinesMode1{1, 10000, 10000, 10, 4, 320, 200};
constexpr LogLinesMode kLogLinesMode7{7, 2000, 10000, 100, 16, 320, 200};
constexpr LogLinesMode kLogLinesMode12{12, 10000, 10000, 1000, 16, 640, 480};

}  // namespace

// 10,000 lines in colours 0 to 4, the filler after the last test of each.
void workload_log_lines_mode1() {
  constexpr const LogLinesMode& m = kLogLinesMode1;
  ProcedureFrame frame;
  const auto [i, j, a, c, x1, y1, x2, y2, z] = frame.singles<9>();
  if (!frame.open()) return;

  mode_and_clear(m.mode, 1007);
  counted_loop(i, 1, m.lines, 1, 1008, [&] {
    log_filler(j, a, m.logarithms, 1009, 1010);
  line_1012: retry_point(1012);
    c = random_whole<m.colour_scale>();                                  statement_end(1013);
    if (holds(c > m.colour_limit)) goto line_1012;                       // 1014
    x1 = random_whole<1000>();                                           statement_end(1015);
    y1 = random_whole<1000>();                                           statement_end(1016);
    if (holds(x1 > m.x_limit || y1 > m.y_limit)) goto line_1012;         // 1017
    x2 = random_whole<1000>();                                           statement_end(1018);
    y2 = random_whole<1000>();                                           statement_end(1019);
    if (holds(x2 > m.x_limit || y2 > m.y_limit)) goto line_1012;         // 1020
    random_filler(z);                                                    statement_end(1021);
    draw_line(x1, y1, x2, y2, whole(c), kLineSolid);                     statement_end(1022);
  });
}

// 2,000 lines in colours 0 to 16, a filler before every logarithm.
void workload_log_lines_mode7() {
  constexpr const LogLinesMode& m = kLogLinesMode7;
  ProcedureFrame frame;
  const auto [i, j, a, c, x1, y1, x2, y2, z] = frame.singles<9>();
  if (!frame.open()) return;

  mode_and_clear(m.mode, 1277);
  counted_loop(i, 1, m.lines, 1, 1278, [&] {
    counted_loop(j, 1, m.logarithms, 1, 1279, [&] {
      random_filler(z);                                                  statement_end(1280);
      log_filler_step(a);                                                statement_end(1281);
    });
  line_1283: retry_point(1283);
    c = random_whole<m.colour_scale>();                                  statement_end(1284);
    if (holds(c > m.colour_limit)) goto line_1283;                       // 1285
    x1 = random_whole<1000>();                                           statement_end(1286);
    y1 = random_whole<1000>();                                           statement_end(1287);
    if (holds(x1 > m.x_limit || y1 > m.y_limit)) goto line_1283;         // 1288
    x2 = random_whole<1000>();                                           statement_end(1289);
    y2 = random_whole<1000>();                                           statement_end(1290);
    if (holds(x2 > m.x_limit || y2 > m.y_limit)) goto line_1283;         // 1291
    draw_line(x1, y1, x2, y2, whole(c), kLineSolid);                     statement_end(1292);
  });
}

// 10,000 lines in colours 0 to 16 on the 640 x 480 page, a filler before the
// first pass and one after every line.
void workload_log_lines_mode12() {
  constexpr const LogLinesMode& m = kLogLinesMode12;
  ProcedureFrame frame;
  const auto [i, j, a, c, x1, y1, x2, y2, z] = frame.singles<9>();
  if (!frame.open()) return;

  mode_and_clear(m.mode, 1971);
  random_filler(z);                                                      statement_end(1972);
  counted_loop(i, 1, m.lines, 1, 1973, [&] {
    log_filler(j, a, m.logarithms, 1974, 1975);
  line_1977: retry_point(1977);
    c = random_whole<m.colour_scale>();                                  statement_end(1978);
    if (holds(c > m.colour_limit)) goto line_1977;                       // 1979
    x1 = random_whole<1000>();                                           statement_end(1980);
    y1 = random_whole<1000>();                                           statement_end(1981);
    if (holds(x1 > m.x_limit || y1 > m.y_limit)) goto line_1977;         // 1982
    x2 = random_whole<1000>();                                           statement_end(1983);
    y2 = random_whole<1000>();                                           statement_end(1984);
    if (holds(x2 > m.x_limit || y2 > m.y_limit)) goto line_1977;         // 1985
    draw_line(x1, y1, x2, y2, whole(c), kLineSolid);                     statement_end(1986);
    random_filler(z);                                                    statement_end(1987);
  });
}

}  // namespace workloads
