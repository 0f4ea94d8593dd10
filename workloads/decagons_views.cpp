// Decagons and random views: random ten-sided outlines on the 640 x 350
// page, and random graphics views filled with random pixels or circles
// drawn relative to them, with a progress line on text row 4.
#include <utility>

#include "workloads/common.h"
#include "workloads/workloads.h"

namespace workloads {
namespace {

// The ten vertices (x1, y1) to (x10, y10).
template <std::size_t... I>
std::array<Vertex, sizeof...(I)> vertices_of(const std::array<Single, sizeof...(I)>& xs,
                                             const std::array<Single, sizeof...(I)>& ys,
                                             std::index_sequence<I...>) {
  // The pack expansion builds one Vertex per index, pairing xs[I] with ys[I], so index 0 gives the
  // first vertex and index 9 the tenth.
  return {Vertex{xs[I], ys[I]}...};
}

// The progress line of the view routines: the cursor to row 4, column 1,
// then "Progress: " and the count printed as a line through a work string,
// a second statement of the same line.
void view_progress(float count, int32_t line, TempMark mark) {
  cursor_locate(4, 1);
  statement_end(line);
  // The work string is built in the temporary area recorded by mark, which each caller takes from
  // its frame after open succeeds.
  WorkPrint(mark).text("Progress: ").number(count).line();
  statement_end(line);
}

}  // namespace

// Five passes over the colours 1 to 16: a clear, ten vertices, the outline,
// and 300,000 sine steps.
void workload_decagons_mode9() {
  ProcedureFrame frame;
  const auto [pass, colour, step, filler, sine] = frame.singles<5>();
  const std::array<Single, 10> x = frame.singles<10>();
  const std::array<Single, 10> y = frame.singles<10>();
  // If the frame cannot be opened the workload returns before any mode change or drawing, and the
  // decagon is never built.
  if (!frame.open()) return;
  // The decagon is built from the frame's x and y slots after they are allocated; the retry loops
  // below then assign to those slots before each outline is drawn.
  const std::array<Vertex, 10> decagon = vertices_of(x, y, std::make_index_sequence<10>{});

  screen_mode_set(9);                                                    statement_end(1491);
  // Five passes times sixteen colours gives 80 decagons, each followed by 300,000 sine steps.
  counted_loop(pass, 1, 5, 1, 1492, [&] {
    counted_loop(colour, 1, 16, 1, 1493, [&] {
      random_filler(filler);                                             statement_end(1494);
      screen_clear();                                                    statement_end(1495);
    // Every coordinate is redrawn on a retry, not just the bad one: if x[3] comes out as 812,
    // control jumps back here and all ten x values are drawn again.
    line_1496: retry_point(1496);
      random_whole_each<1000>(x, 1497);                                  // 1497-1506
      if (holds(any_above(x, 640.0f))) goto line_1496;                   // 1507-1516
    line_1517: retry_point(1517);
      random_whole_each<1000>(y, 1518);                                  // 1518-1527
      random_filler(filler);                                             statement_end(1528);
      if (holds(any_above(std::span(y).first(9), 350.0f))) goto line_1517; // 1529-1537
      if (holds(y[9] > 320.0f)) goto line_1517;                          // 1538
      // The outline is drawn in the current colour counter, so each pass draws one decagon in each
      // of colours 1 to 16.
      closed_outline(decagon, colour, 1539);                             // 1539-1548
      counted_loop(step, 1, 300000, 1, 1549, [&] {
        // The product is formed in Ext before narrowing back to a single; the result is only
        // stored in sine and is not drawn.
        sine = single(static_cast<Ext>(sin_single(step)) * kFillerPi);   statement_end(1550);
      });
    });
  });
}

// Six colours of 1,000 random views with 2,000 random pixels each.
void workload_view_pixels_mode12() {
  ProcedureFrame frame;
  const auto [c, i, x1, x2, y1, y2, k, colour] = frame.singles<8>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  mode_and_clear(12, 1297);
  // The counter runs from 15 down to 10 in steps of -1, giving six passes with colours 15, 14, 13,
  // 12, 11 and 10.
  counted_loop(c, 15, 10, -1, 1298, [&] {
    counted_loop(i, 1, 1000, 1, 1299, [&] {
      color_set(whole(c), 0, kColorForeground);                          statement_end(1300);
      // The progress count falls as i rises: i = 1 prints 999 and i = 1000 prints 0.
      view_progress(single(1000.0f - i.x()), 1301, mark);
    // Every failed check below jumps back here and draws all four corners again.
    line_1302: retry_point(1302);
      x1 = random_whole<1000>();                                         statement_end(1303);
      x2 = random_whole<1000>();                                         statement_end(1304);
      y1 = random_whole<1000>();                                         statement_end(1305);
      y2 = random_whole<1000>();                                         statement_end(1306);
      // Together these checks accept a view only when 0 <= x1 < x2 <= 639 and 70 <= y1 < y2 <=
      // 479. For example, x1 = x2 = 300 passes the earlier checks but fails at 1313.
      if (holds(x1 > 639.0f || x2 > 639.0f)) goto line_1302;             // 1307
      if (holds(y1 > 479.0f || y2 > 479.0f)) goto line_1302;             // 1308
      if (holds(y1 < 70.0f || y2 < 70.0f)) goto line_1302;               // 1309
      if (holds(y1 > y2)) goto line_1302;                                // 1310
      if (holds(x1 > x2)) goto line_1302;                                // 1311
      if (holds(y1 == y2)) goto line_1302;                               // 1312
      if (holds(x1 == x2)) goto line_1302;                               // 1313
      view_set(whole(x1), whole(y1), whole(x2), whole(y2));              statement_end(1314);
      counted_loop(k, 1, 2000, 1, 1315, [&] {
      line_1316: retry_point(1316);
        colour = random_whole<100>();                                    statement_end(1317);
        // Colours above 15 are drawn again, so the accepted pixel colours are 0 to 15.
        if (holds(colour > 15.0f)) goto line_1316;                       // 1318
        // y is drawn from the random source before x, so swapping these two lines changes which
        // random value goes to which axis.
        const float y = random_times<100>();
        const float x = random_times<100>();
        pixel_set(x, y, whole(colour));                                  statement_end(1319);
      });
    });
  });
}

// 7,500 random views with 1,000 pixels each, spread over up to 1,000
// pixels in each direction, in the colour of the middle loop's counter.
void workload_view_pixel_spread_mode12() {
  ProcedureFrame frame;
  const auto [a, b, c, x1, x2, y1, y2, d] = frame.singles<8>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  screen_mode_set(12);                                                   statement_end(1700);
  screen_clear();                                                        statement_end(1700);
  color_set(2, 0, kColorForeground);                                     statement_end(1700);
  // The loops nest as 50 x 15 x 10, which gives 7,500 views.
  counted_loop(a, 1, 50, 1, 1701, [&] {
    counted_loop(b, 1, 15, 1, 1702, [&] {
      counted_loop(c, 1, 10, 1, 1703, [&] {
        color_set(2, 0, kColorForeground);                               statement_end(1704);
        // The progress count depends only on the outer counter, so the same value is printed for
        // all 150 views of one pass.
        view_progress(single(50.0f - a.x()), 1705, mark);
      line_1706: retry_point(1706);
        x1 = random_whole<700>();                                        statement_end(1707);
        x2 = random_whole<700>();                                        statement_end(1708);
      // There are two retry points: a failed x check jumps to 1706 and redraws both x and y, while
      // a failed y check jumps here and redraws only y. The y1 < 60 check is the exception; it
      // goes back to 1706.
      line_1709: retry_point(1709);
        y1 = random_whole<500>();                                        statement_end(1710);
        y2 = random_whole<500>();                                        statement_end(1711);
        if (holds(x1 > 639.0f || x2 > 639.0f)) goto line_1706;           // 1712
        if (holds(y1 > 479.0f || y2 > 479.0f)) goto line_1709;           // 1713
        if (holds(y1 < 60.0f || y2 < 60.0f)) goto line_1706;             // 1714
        if (holds(y1 > y2)) goto line_1709;                              // 1715
        if (holds(x1 > x2)) goto line_1706;                              // 1716
        if (holds(y1 == y2)) goto line_1709;                             // 1717
        if (holds(x1 == x2)) goto line_1706;                             // 1718
        view_set(whole(x1), whole(y1), whole(x2), whole(y2));            statement_end(1719);
        counted_loop(d, 1, 1000, 1, 1720, [&] {
          const float y = random_times<1000>();
          const float x = random_times<1000>();
          // The pixel colour is the middle counter b, so colours 1 to 15 are each used for ten
          // views per outer pass.
          pixel_set(x, y, whole(b));                                     statement_end(1721);
        });
      });
    });
  });
}

// 5,000 random views with 1,000 circles of radius 10 each.
void workload_view_circles_mode12() {
  ProcedureFrame frame;
  const auto [a, i, x1, x2, y1, y2, k, colour] = frame.singles<8>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  mode_and_clear(12, 1325);
  // The loops give 5 x 1,000 views, and the progress count restarts from 999 on each of the five
  // passes.
  counted_loop(a, 1, 5, 1, 1326, [&] {
    counted_loop(i, 1, 1000, 1, 1327, [&] {
      view_progress(single(1000.0f - i.x()), 1328, mark);
    line_1329: retry_point(1329);
      x1 = random_whole<1000>();                                         statement_end(1330);
      x2 = random_whole<1000>();                                         statement_end(1331);
      y1 = random_whole<1000>();                                         statement_end(1332);
      y2 = random_whole<1000>();                                         statement_end(1333);
      if (holds(x1 > 639.0f || x2 > 639.0f)) goto line_1329;             // 1334
      if (holds(y1 > 479.0f || y2 > 479.0f)) goto line_1329;             // 1335
      // Views here start no higher than y = 65; the other view routines use 70, 60 or 55.
      if (holds(y1 < 65.0f || y2 < 65.0f)) goto line_1329;               // 1336
      if (holds(y1 > y2)) goto line_1329;                                // 1337
      if (holds(x1 > x2)) goto line_1329;                                // 1338
      if (holds(y1 == y2)) goto line_1329;                               // 1339
      if (holds(x1 == x2)) goto line_1329;                               // 1340
      view_set(whole(x1), whole(y1), whole(x2), whole(y2));              statement_end(1341);
      counted_loop(k, 1, 1000, 1, 1342, [&] {
      line_1343: retry_point(1343);
        colour = random_whole<100>();                                    statement_end(1344);
        if (holds(colour > 15.0f)) goto line_1343;                       // 1345
        // These centres are taken as doubles from random_times_exact, while the pixel routines use
        // floats from random_times.
        const double y = random_times_exact<100>();
        const double x = random_times_exact<100>();
        // Each circle has radius 10 and one of the colours 0 to 15 accepted by the retry above.
        draw_circle(x, y, 10, whole(colour), 0, false);                  statement_end(1346);
      });
    });
  });
}

// Three passes over the loop 15 down to 0 of 1,500 random views on the
// 640 x 350 page, with 1,000 pixels each in colours 0 to 256.
void workload_view_pixels_mode9() {
  ProcedureFrame frame;
  const auto [a, b, i, x1, x2, y1, y2, k, colour] = frame.singles<9>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  screen_mode_set(9);                                                    statement_end(1351);
  screen_clear();                                                        statement_end(1351);
  color_set(2, 0, kColorForeground);                                     statement_end(1351);
  color_set(15, 0, kColorForeground);                                    statement_end(1352);
  counted_loop(a, 1, 3, 1, 1353, [&] {
    // The middle loop runs from 15 down to 0, which is 16 values. With 3 outer passes and 1,500
    // views each, that gives 72,000 views.
    counted_loop(b, 15, 0, -1, 1354, [&] {
      counted_loop(i, 1, 1500, 1, 1355, [&] {
        // The count starts at 2499 for i = 1 and ends at 1000 for i = 1500, so it never reaches
        // zero.
        view_progress(single(2500.0f - i.x()), 1356, mark);
      line_1357: retry_point(1357);
        x1 = random_whole<700>();                                        statement_end(1358);
        x2 = random_whole<700>();                                        statement_end(1359);
        y1 = random_whole<500>();                                        statement_end(1360);
        y2 = random_whole<500>();                                        statement_end(1361);
        if (holds(x1 > 639.0f || x2 > 639.0f)) goto line_1357;           // 1362
        // y is limited to 349 because mode 9 has a 350-row page, and the lower bound here is 55.
        // Together the checks keep 0 <= x1 < x2 <= 639 and 55 <= y1 < y2 <= 349.
        if (holds(y1 > 349.0f || y2 > 349.0f)) goto line_1357;           // 1363
        if (holds(y1 < 55.0f || y2 < 55.0f)) goto line_1357;             // 1364
        if (holds(y1 > y2)) goto line_1357;                              // 1365
        if (holds(x1 > x2)) goto line_1357;                              // 1366
        if (holds(y1 == y2)) goto line_1357;                             // 1367
        if (holds(x1 == x2)) goto line_1357;                             // 1368
        view_set(whole(x1), whole(y1), whole(x2), whole(y2));            statement_end(1369);
        counted_loop(k, 1, 1000, 1, 1370, [&] {
        line_1371: retry_point(1371);
          colour = random_whole<1000>();                                 statement_end(1372);
          // Drawing from 1,000 and retrying anything above 256 leaves colours 0 to 256. On average
          // about three out of four draws are rejected.
          if (holds(colour > 256.0f)) goto line_1371;                    // 1373
          const float y = random_times<100>();
          const float x = random_times<100>();
          pixel_set(x, y, whole(colour));                                statement_end(1374);
        });
      });
    });
  });
}

}  // namespace workloads
