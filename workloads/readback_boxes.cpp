// Pixel read-back and random boxes in modes 1, 7 and 12: single pixels set
// at random positions and read back, and filled boxes between two random
// corners in a random colour.
#include "workloads/common.h"
#include "workloads/frames.h"
#include "workloads/workloads.h"

namespace workloads {
namespace {

// What the pixel read-back routines of the three modes differ in besides the
// order of their statements, which each routine writes out.
struct ReadbackMode {
  int32_t mode;
  double passes;
  float x_limit;
  float y_limit;
  int colour_scale;    // the colour draw's scale (modes 7 and 12)
  // Highest colour kept; a draw above it is thrown away and drawn again. It is zero in mode 1,
  // whose pixels take the fixed colours 0 to 4.
  float colour_limit;
};

// Mode 1 reads neither colour field, so both are zero; its x limit binds four of the five pixels.
constexpr ReadbackMode kReadbackMode1{1, 5000, 320, 200, 0, 0};
// In mode 1 the second pixel's x may lie up to 20 further off the page.
constexpr float kReadbackMode1SecondXLimit = 340;
// Modes 7 and 12 draw a colour on a scale of 100 and keep it only at 16 or below; mode 12 widens
// the page to 640 x 480.
constexpr ReadbackMode kReadbackMode7{7, 2000000, 320, 200, 100, 16};
constexpr ReadbackMode kReadbackMode12{12, 2000000, 640, 480, 100, 16};

// What the random-box routines of the three modes differ in.
struct BoxesMode {
  int32_t mode;
  double boxes;
  int colour_scale;
  float colour_limit;
  float x_limit;
  float y_limit;
};

// Mode 1 keeps colours 0 to 4 of a scale of 10; modes 7 and 12 keep 0 to 16 of scales of 100 and
// 1000.
constexpr BoxesMode kBoxesMode1{1, 50000, 10, 4, 320, 200};
constexpr BoxesMode kBoxesMode7{7, 10000, 100, 16, 320, 200};
constexpr BoxesMode kBoxesMode12{12, 10000, 1000, 16, 640, 480};

}  // namespace

// 5,000 passes of five pixels set in colours 0 to 4, all set before the
// first is read back.
void workload_pixel_readback_mode1() {
  constexpr const ReadbackMode& m = kReadbackMode1;
  ProcedureFrame frame;
  // The static_assert checks these 13 names against kPixelReadbackMode1Frame, and size() counts 12
  // commas plus one to take 13 singles; adding, dropping or reordering a name here without
  // changing the layout fails the build.
  FRAME_SINGLES(frame, kPixelReadbackMode1Frame, i, x1, x2, x3, x4, x5, y1, y2, y3, y4, y5, z, pv);
  if (!frame.open()) return;

  mode_and_clear(m.mode, 856);
  counted_loop(i, 1, m.passes, 1, 857, [&] {
  // Any x out of range restarts here, drawing all five x values again and running the filler
  // again; x2 alone may go up to 340.
  line_858: retry_point(858);
    x1 = random_whole<1000>();                                           statement_end(859);
    x2 = random_whole<1000>();                                           statement_end(860);
    x3 = random_whole<1000>();                                           statement_end(861);
    x4 = random_whole<1000>();                                           statement_end(862);
    x5 = random_whole<1000>();                                           statement_end(863);
    random_filler(z);                                                    statement_end(864);
    if (holds(x1 > m.x_limit || x2 > kReadbackMode1SecondXLimit || x3 > m.x_limit ||
              x4 > m.x_limit || x5 > m.x_limit)) goto line_858;          // 865
  // A y out of range draws only the five y values again; the x values already accepted stay.
  line_866: retry_point(866);
    y1 = random_whole<1000>();                                           statement_end(867);
    y2 = random_whole<1000>();                                           statement_end(868);
    y3 = random_whole<1000>();                                           statement_end(869);
    y4 = random_whole<1000>();                                           statement_end(870);
    y5 = random_whole<1000>();                                           statement_end(871);
    if (holds(y1 > m.y_limit || y2 > m.y_limit || y3 > m.y_limit || y4 > m.y_limit ||
              y5 > m.y_limit)) goto line_866;                            // 872
    // All five pixels are set before any is read, the one at (x5, y5) first in colour 0 and the
    // one at (x4, y4) last in colour 4.
    pixel_set(x5, y5, 0);                                                statement_end(873);
    pixel_set(x1, y1, 1);                                                statement_end(874);
    pixel_set(x2, y2, 2);                                                statement_end(875);
    pixel_set(x3, y3, 3);                                                statement_end(876);
    pixel_set(x4, y4, 4);                                                statement_end(877);
    // Each read overwrites pv, so after a pass it holds the colour read at (x4, y4).
    pv = static_cast<float>(point_read(x5, y5));                         statement_end(878);
    pv = static_cast<float>(point_read(x1, y1));                         statement_end(879);
    pv = static_cast<float>(point_read(x2, y2));                         statement_end(880);
    pv = static_cast<float>(point_read(x3, y3));                         statement_end(881);
    pv = static_cast<float>(point_read(x4, y4));                         statement_end(882);
  });
}

// 50,000 filled boxes in colours 0 to 4.
void workload_random_boxes_mode1() {
  // m is a constexpr reference, which lets m.colour_scale serve as the template argument of
  // random_whole.
  constexpr const BoxesMode& m = kBoxesMode1;
  ProcedureFrame frame;
  // Unlike the read-back routines, this frame's order is not checked against a layout.
  const auto [i, z, x1, x2, y1, y2, c] = frame.singles<7>();
  if (!frame.open()) return;

  mode_and_clear(m.mode, 887);
  // 50,000 boxes, each drawn only once all its values are accepted.
  counted_loop(i, 1, m.boxes, 1, 888, [&] {
  // Every rejection returns here and draws all five values again after a fresh filler; for
  // example, c = 7 fails the colour test and discards x1 to y2 even if they fit.
  line_889: retry_point(889);
    random_filler(z);                                                    statement_end(890);
    x1 = random_whole<1000>();                                           statement_end(891);
    x2 = random_whole<1000>();                                           statement_end(892);
    y1 = random_whole<1000>();                                           statement_end(893);
    y2 = random_whole<1000>();                                           statement_end(894);
    c = random_whole<m.colour_scale>();                                  statement_end(895);
    if (holds(c > m.colour_limit)) goto line_889;                        // 896
    if (holds(x1 > m.x_limit || x2 > m.x_limit)) goto line_889;          // 897
    if (holds(y1 > m.y_limit || y2 > m.y_limit)) goto line_889;          // 898
    // The corners are not ordered, so x1 may be greater than x2 and y1 greater than y2.
    draw_line(x1, y1, x2, y2, whole(c), kLineFilledBox);                 statement_end(899);
  });
}

// 2,000,000 pixels in colours 0 to 16, each read back; the filler once a
// pass before the position is drawn.
void workload_pixel_readback_mode7() {
  constexpr const ReadbackMode& m = kReadbackMode7;
  ProcedureFrame frame;
  // Six names are checked against kPixelReadbackMode7Frame, and six singles are taken.
  FRAME_SINGLES(frame, kPixelReadbackMode7Frame, i, z, x, y, c, pv);
  if (!frame.open()) return;

  mode_and_clear(m.mode, 1137);
  counted_loop(i, 1, m.passes, 1, 1138, [&] {
    // The filler runs once per pass, outside the retries; mode 12 instead runs it on every x
    // attempt.
    random_filler(z);                                                    statement_end(1139);
  // Each coordinate and the colour have their own retry point, so a rejected y or c leaves x as
  // drawn.
  line_1140: retry_point(1140);
    x = random_whole<1000>();                                            statement_end(1141);
    if (holds(x > m.x_limit)) goto line_1140;                            // 1142
  line_1143: retry_point(1143);
    y = random_whole<1000>();                                            statement_end(1144);
    if (holds(y > m.y_limit)) goto line_1143;                            // 1145
  line_1146: retry_point(1146);
    c = random_whole<m.colour_scale>();                                  statement_end(1147);
    if (holds(c > m.colour_limit)) goto line_1146;                       // 1148
    pixel_set(x, y, whole(c));                                           statement_end(1149);
    // pv keeps only the colour read back from the pixel just set.
    pv = static_cast<float>(point_read(x, y));                           statement_end(1150);
  });
}

// 10,000 filled boxes in colours 0 to 16.
void workload_random_boxes_mode7() {
  constexpr const BoxesMode& m = kBoxesMode7;
  ProcedureFrame frame;
  const auto [i, z, x1, x2, y1, y2, c] = frame.singles<7>();
  if (!frame.open()) return;

  mode_and_clear(m.mode, 1155);
  counted_loop(i, 1, m.boxes, 1, 1156, [&] {
  line_1157: retry_point(1157);
    random_filler(z);                                                    statement_end(1158);
    x1 = random_whole<1000>();                                           statement_end(1159);
    x2 = random_whole<1000>();                                           statement_end(1160);
    y1 = random_whole<1000>();                                           statement_end(1161);
    y2 = random_whole<1000>();                                           statement_end(1162);
    // Kept only at 16 or below on a scale of 100.
    c = random_whole<m.colour_scale>();                                  statement_end(1163);
    if (holds(c > m.colour_limit)) goto line_1157;                       // 1164
    if (holds(x1 > m.x_limit || x2 > m.x_limit)) goto line_1157;         // 1165
    if (holds(y1 > m.y_limit || y2 > m.y_limit)) goto line_1157;         // 1166
    draw_line(x1, y1, x2, y2, whole(c), kLineFilledBox);                 statement_end(1167);
  });
}

// 2,000,000 pixels in colours 0 to 16, each read back; the filler opens
// every attempt at the position's x.
void workload_pixel_readback_mode12() {
  constexpr const ReadbackMode& m = kReadbackMode12;
  ProcedureFrame frame;
  // Same names as the mode 7 layout but its own constant, so either frame can change without the
  // other.
  FRAME_SINGLES(frame, kPixelReadbackMode12Frame, i, z, x, y, c, pv);
  if (!frame.open()) return;

  mode_and_clear(m.mode, 1728);
  counted_loop(i, 1, m.passes, 1, 1729, [&] {
  line_1730: retry_point(1730);
    // Inside the x retry, so the filler runs once per x attempt, not once per pass.
    random_filler(z);                                                    statement_end(1731);
    x = random_whole<1000>();                                            statement_end(1732);
    // x up to 640 and y up to 480 are kept, since only values above the limits restart.
    if (holds(x > m.x_limit)) goto line_1730;                            // 1733
  line_1734: retry_point(1734);
    y = random_whole<1000>();                                            statement_end(1735);
    if (holds(y > m.y_limit)) goto line_1734;                            // 1736
  line_1737: retry_point(1737);
    c = random_whole<m.colour_scale>();                                  statement_end(1738);
    if (holds(c > m.colour_limit)) goto line_1737;                       // 1739
    pixel_set(x, y, whole(c));                                           statement_end(1740);
    pv = static_cast<float>(point_read(x, y));                           statement_end(1741);
  });
}

// 10,000 filled boxes in colours 0 to 16 on the 640 x 480 page.
void workload_random_boxes_mode12() {
  constexpr const BoxesMode& m = kBoxesMode12;
  ProcedureFrame frame;
  const auto [i, z, x1, x2, y1, y2, c] = frame.singles<7>();
  if (!frame.open()) return;

  mode_and_clear(m.mode, 1746);
  counted_loop(i, 1, m.boxes, 1, 1747, [&] {
  line_1748: retry_point(1748);
    random_filler(z);                                                    statement_end(1749);
    x1 = random_whole<1000>();                                           statement_end(1750);
    x2 = random_whole<1000>();                                           statement_end(1751);
    y1 = random_whole<1000>();                                           statement_end(1752);
    y2 = random_whole<1000>();                                           statement_end(1753);
    // Scale 1000 with limit 16: any draw from 17 up restarts the whole attempt, filler included.
    c = random_whole<m.colour_scale>();                                  statement_end(1754);
    if (holds(c > m.colour_limit)) goto line_1748;                       // 1755
    if (holds(x1 > m.x_limit || x2 > m.x_limit)) goto line_1748;         // 1756
    if (holds(y1 > m.y_limit || y2 > m.y_limit)) goto line_1748;         // 1757
    // Boxes may reach x 640 and y 480, because the limits are inclusive.
    draw_line(x1, y1, x2, y2, whole(c), kLineFilledBox);                 statement_end(1758);
  });
}

}  // namespace workloads
