// Palette text and palette box routines: for every pair of a palette
// attribute and a colour, one entry is remapped and the page filled with
// random characters printed one at a time, or with one box in a random
// colour followed by 20,000 passes of sine, cosine and logarithm.
//
// The text routines side by side:
//
// |                  | mode 1         | mode 7         | mode 12                       |
// |------------------|----------------|----------------|-------------------------------|
// | lines            | 791-807        | 1090-1106      | 1443-1460                     |
// | k passes         | 20             | 20             | 10                            |
// | attributes a     | 0 to 3         | 0 to 15        | 0 to 15                       |
// | a screen         | 24 x 40        | 24 x 40        | 60 x 40                       |
// | character codes  | 33 to 255      | 33 to 255      | 32 to 255                     |
// | colour statement | (a), a screen  | (a), a screen  | (c), before every character   |
// | fillers          | one, before the remapping | the same | two, after the clear     |
//
// The box routines side by side:
//
// |                  | mode 1         | mode 7         | mode 12                       |
// |------------------|----------------|----------------|-------------------------------|
// | lines            | 814-830        | 1113-1129      | 1467-1483                     |
// | k passes         | 20             | 20             | 5                             |
// | attributes a     | 0 to 3         | 0 to 3         | 0 to 3                        |
// | box corners      | (20,20) (300,180) | the same    | (0,0) (640,480)               |
// | colour: scale, range | 10, 0-4    | 100, 0-16      | 1000, 0-16                    |
// | filler           | before the remapping | the same | at every colour attempt, first |
#include "workloads/common.h"
#include "workloads/workloads.h"

namespace workloads {

// 1,280 screens of 960 random characters, entry a of the palette remapped to
// colour c and entry 0 set to colour a before each.
void workload_palette_text_mode1() {
  ProcedureFrame frame;
  const auto [k, a, c, r, p, ch, z] = frame.singles<7>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  screen_mode_set(1);                                                    statement_end(791);
  counted_loop(k, 1, 20, 1, 792, [&] {
    counted_loop(a, 0, 3, 1, 793, [&] {
      counted_loop(c, 0, 15, 1, 794, [&] {
        random_filler(z);                                                statement_end(795);
        palette_set(whole(a), whole(c));                                 statement_end(796);
        color_set(whole(a), 0, kColorForeground);                        statement_end(797);
        counted_loop(r, 1, 24, 1, 798, [&] {
          counted_loop(p, 1, 40, 1, 799, [&] {
          line_800: retry_point(800);
            ch = random_whole<1000>();                                   statement_end(801);
            if (holds(ch < 33.0f)) goto line_800;                        // 802
            if (holds(ch > 255.0f)) goto line_800;                       // 803
            WorkPrint(mark).character(whole(ch)).open();                 statement_end(804);
          });
        });
        screen_clear();                                                  statement_end(807);
      });
    });
  });
}

// 1,280 boxes in colours 0 to 4, entry a remapped to colour c and entry 0 set
// to colour a before each, 20,000 maths passes after each.
void workload_palette_box_mode1() {
  ProcedureFrame frame;
  const auto [k, a, c, z, bc, n, f] = frame.singles<7>();
  if (!frame.open()) return;

  screen_mode_set(1);                                                    statement_end(814);
  counted_loop(k, 1, 20, 1, 815, [&] {
    counted_loop(a, 0, 3, 1, 816, [&] {
      counted_loop(c, 0, 15, 1, 817, [&] {
        random_filler(z);                                                statement_end(818);
        palette_set(whole(a), whole(c));                                 statement_end(819);
        color_set(whole(a), 0, kColorForeground);                        statement_end(820);
      line_821: retry_point(821);
        bc = random_whole<10>();                                         statement_end(822);
        if (holds(bc > 4.0f)) goto line_821;                             // 823
        draw_line(20, 20, 300, 180, whole(bc), kLineFilledBox);          statement_end(824);
        counted_loop(n, 1, 20000, 1, 825, [&] {
          f = sin_single(n);                                             statement_end(826);
          f = cos_single(n);                                             statement_end(827);
          f = static_cast<float>(log_checked(n));                        statement_end(828);
        });
        screen_clear();                                                  statement_end(830);
      });
    });
  });
}

// 5,120 screens of 960 random characters, entry a remapped to colour c and
// the text drawn in colour a.
void workload_palette_text_mode7() {
  ProcedureFrame frame;
  const auto [k, a, c, r, p, ch, z] = frame.singles<7>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  screen_mode_set(7);                                                    statement_end(1090);
  counted_loop(k, 1, 20, 1, 1091, [&] {
    counted_loop(a, 0, 15, 1, 1092, [&] {
      counted_loop(c, 0, 15, 1, 1093, [&] {
        random_filler(z);                                                statement_end(1094);
        palette_set(whole(a), whole(c));                                 statement_end(1095);
        color_set(whole(a), 0, kColorForeground);                        statement_end(1096);
        counted_loop(r, 1, 24, 1, 1097, [&] {
          counted_loop(p, 1, 40, 1, 1098, [&] {
          line_1099: retry_point(1099);
            ch = random_whole<1000>();                                   statement_end(1100);
            if (holds(ch < 33.0f)) goto line_1099;                       // 1101
            if (holds(ch > 255.0f)) goto line_1099;                      // 1102
            WorkPrint(mark).character(whole(ch)).open();                 statement_end(1103);
          });
        });
        screen_clear();                                                  statement_end(1106);
      });
    });
  });
}

// 1,280 boxes in colours 0 to 16, entry a remapped to colour c and the
// foreground set to a before each, 20,000 maths passes after each.
void workload_palette_box_mode7() {
  ProcedureFrame frame;
  const auto [k, a, c, z, bc, n, f] = frame.singles<7>();
  if (!frame.open()) return;

  screen_mode_set(7);                                                    statement_end(1113);
  counted_loop(k, 1, 20, 1, 1114, [&] {
    counted_loop(a, 0, 3, 1, 1115, [&] {
      counted_loop(c, 0, 15, 1, 1116, [&] {
        random_filler(z);                                                statement_end(1117);
        palette_set(whole(a), whole(c));                                 statement_end(1118);
        color_set(whole(a), 0, kColorForeground);                        statement_end(1119);
      line_1120: retry_point(1120);
        bc = random_whole<100>();                                        statement_end(1121);
        if (holds(bc > 16.0f)) goto line_1120;                           // 1122
        draw_line(20, 20, 300, 180, whole(bc), kLineFilledBox);          statement_end(1123);
        counted_loop(n, 1, 20000, 1, 1124, [&] {
          f = sin_single(n);                                             statement_end(1125);
          f = cos_single(n);                                             statement_end(1126);
          f = static_cast<float>(log_checked(n));                        statement_end(1127);
        });
        screen_clear();                                                  statement_end(1129);
      });
    });
  });
}

// 2,560 screens of 2,400 random characters, entry a given the red level c and
// every character drawn in colour c.
void workload_palette_text_mode12() {
  ProcedureFrame frame;
  const auto [k, a, c, r, p, ch, z1, z2] = frame.singles<8>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  screen_mode_set(12);                                                   statement_end(1443);
  counted_loop(k, 1, 10, 1, 1444, [&] {
    counted_loop(a, 0, 15, 1, 1445, [&] {
      counted_loop(c, 0, 15, 1, 1446, [&] {
        palette_set(whole(a), whole(c));                                 statement_end(1447);
        counted_loop(r, 1, 60, 1, 1448, [&] {
          counted_loop(p, 1, 40, 1, 1449, [&] {
          line_1450: retry_point(1450);
            ch = random_whole<1000>();                                   statement_end(1451);
            if (holds(ch < 32.0f)) goto line_1450;                       // 1452
            if (holds(ch > 255.0f)) goto line_1450;                      // 1453
            color_set(whole(c), 0, kColorForeground);                    statement_end(1454);
            WorkPrint(mark).character(whole(ch)).open();                 statement_end(1455);
          });
        });
        screen_clear();                                                  statement_end(1458);
        random_filler(z1);                                               statement_end(1459);
        random_filler_onto(z2, z1);                                      statement_end(1460);
      });
    });
  });
}

// 320 whole-page boxes in colours 0 to 16, entry a given the red level c and
// the foreground set to a before each, 20,000 maths passes after each.
void workload_palette_box_mode12() {
  ProcedureFrame frame;
  const auto [k, a, c, z, bc, n, f] = frame.singles<7>();
  if (!frame.open()) return;

  screen_mode_set(12);                                                   statement_end(1467);
  counted_loop(k, 1, 5, 1, 1468, [&] {
    counted_loop(a, 0, 3, 1, 1469, [&] {
      counted_loop(c, 0, 15, 1, 1470, [&] {
        palette_set(whole(a), whole(c));                                 statement_end(1471);
        color_set(whole(a), 0, kColorForeground);                        statement_end(1472);
      line_1473: retry_point(1473);
        random_filler(z);                                                statement_end(1474);
        bc = random_whole<1000>();                                       statement_end(1475);
        if (holds(bc > 16.0f)) goto line_1473;                           // 1476
        draw_line(0, 0, 640, 480, whole(bc), kLineFilledBox);            statement_end(1477);
        counted_loop(n, 1, 20000, 1, 1478, [&] {
          f = sin_single(n);                                             statement_end(1479);
          f = cos_single(n);                                             statement_end(1480);
          f = static_cast<float>(log_checked(n));                        statement_end(1481);
        });
        screen_clear();                                                  statement_end(1483);
      });
    });
  });
}

}  // namespace workloads
