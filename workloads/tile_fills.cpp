// Tile fills and the fill mix, the routines that the sequence never calls:
// tiled fills with tiles of one to three random characters after long runs
// of logarithms, and a mix of boxes, tiled fills, colour fills and filled
// circles on one 640 x 480 page.
#include <initializer_list>

#include "workloads/common.h"
#include "workloads/workloads.h"

namespace workloads {
namespace {

// N text variables of the frame, in order.
template <std::size_t N>
std::array<RuntimeString*, N> texts(ProcedureFrame& frame) {
  // The frame hands out text variables one call after another, so the array holds them in request
  // order. It must be called before frame.open(), like the other frame requests.
  std::array<RuntimeString*, N> out;
  for (RuntimeString*& text : out) text = frame.text();
  return out;
}

// A text variable := the one-character text of a code (rounded to a whole
// number), one statement.
void assign_char(RuntimeString* target, float code, TempMark mark) {
  // The temporary one-character text is released back to the mark once it has been copied into the
  // target.
  string_assign(target, string_char(whole(code)));
  release_temp_strings(mark);
}

// Each text of a group := the character of its code, in order, one
// statement each on consecutive lines from `first_line`.
template <std::size_t N>
void assign_chars(const std::array<RuntimeString*, N>& targets, const std::array<Single, N>& codes,
                  int32_t first_line, TempMark mark) {
  // Code n goes to text n and ends statement first_line + n. For example, first_line 991 with
  // seven codes ends statements 991 to 997.
  for (std::size_t n = 0; n < N; ++n) {
    assign_char(targets[n], codes[n], mark);
    statement_end(first_line + static_cast<int32_t>(n));
  }
}

// A text variable := texts joined left to right ((a + b) + c), one
// statement; a single text is assigned as it is.
void assign_joined(RuntimeString* target, std::initializer_list<RuntimeString*> parts, TempMark mark) {
  // With one part the text is assigned as it is: no join is made, so there is no temporary to
  // release.
  RuntimeString* const* part = parts.begin();
  if (parts.size() == 1) {
    string_assign(target, *part);
    return;
  }
  // Joining runs left to right, so {a, b, c} becomes concat(concat(a, b), c). The intermediate
  // texts are released to the mark only after the final assignment.
  RuntimeString* joined = string_concat(part[0], part[1]);
  for (std::size_t n = 2; n < parts.size(); ++n) joined = string_concat(joined, part[n]);
  string_assign(target, joined);
  release_temp_strings(mark);
}

// The closing loop of the tile routines: j = 1 to 50,000 on `head_line`,
// z = the sine of j plus its cosine on the next line.
void sine_cosine_loop(Single j, Single z, int32_t head_line) {
  // The loop head ends statement head_line and the body ends head_line + 1; for example, 961 and
  // 962 in the mode 1 routine.
  counted_loop(j, 1, 50000, 1, head_line, [&] {
    z = sine_plus_cosine(j);                                             statement_end(head_line + 1);
  });
}

}  // namespace

// 100 passes: 125,000 logarithms, a clear, a tile of one random character
// and two fills with it, from (x, 0) and from (0, 0), with a clear between.
void workload_tile_fill_mode1() {
  ProcedureFrame frame;
  // The six singles are bound in the order the frame hands them out.
  const auto [i, j, a, z, x, y] = frame.singles<6>();
  RuntimeString* const tile = frame.text();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  mode_and_clear(1, 942);
  counted_loop(i, 1, 100, 1, 943, [&] {
    // The 125,000 logarithms end statements 944 and 945 and use j and a as their counter and
    // value.
    log_filler(j, a, 125000, 944, 945);
    screen_clear();                                                      statement_end(947);
  line_948: retry_point(948);
    z = random_whole<1000>();                                            statement_end(949);
    // A code above 255 jumps back to line_948 and draws again; for example, 300 is refused and 200
    // is kept.
    if (holds(z > 255.0f)) goto line_948;                                // 950
    assign_char(tile, z, mark);                                          statement_end(951);
    random_filler(z);                                                    statement_end(952);
  line_953: retry_point(953);
    x = random_whole<1000>();                                            statement_end(954);
    y = random_whole<1000>();                                            statement_end(955);
    // The point test accepts x up to 320 and y below 320. Only x reaches a fill: the first fill
    // starts on the top row and the second at the origin.
    if (holds(x > 320.0f || y >= 320.0f)) goto line_953;                 // 956
    flood_fill_tiled(x, 0, tile);                                        statement_end(957);
    // The page is cleared between the two fills, so the second fill starts on a blank page with
    // the same tile.
    screen_clear();                                                      statement_end(958);
    flood_fill_tiled(0, 0, tile);                                        statement_end(959);
  });
  // After the 100 passes the closing loop reuses j and z; it ends statements 961 and 962.
  sine_cosine_loop(j, z, 961);
}

// The same on the 320 x 200 page of mode 7, the filler before the second
// fill.
void workload_tile_fill_mode7() {
  ProcedureFrame frame;
  const auto [i, j, a, z, x, y] = frame.singles<6>();
  RuntimeString* const tile = frame.text();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  mode_and_clear(7, 1210);
  counted_loop(i, 1, 100, 1, 1211, [&] {
    log_filler(j, a, 125000, 1212, 1213);
    screen_clear();                                                      statement_end(1215);
  line_1216: retry_point(1216);
    z = random_whole<1000>();                                            statement_end(1217);
    if (holds(z > 255.0f)) goto line_1216;                               // 1218
    assign_char(tile, z, mark);                                          statement_end(1219);
  line_1220: retry_point(1220);
    x = random_whole<1000>();                                            statement_end(1221);
    y = random_whole<1000>();                                            statement_end(1222);
    if (holds(x > 320.0f || y >= 320.0f)) goto line_1220;                // 1223
    flood_fill_tiled(x, 0, tile);                                        statement_end(1224);
    screen_clear();                                                      statement_end(1225);
    // Here the filler is drawn after the clear and just before the second fill, not after the tile
    // is made.
    random_filler(z);                                                    statement_end(1226);
    flood_fill_tiled(0, 0, tile);                                        statement_end(1227);
  });
  sine_cosine_loop(j, z, 1229);
}

// The same on the 640 x 480 page of mode 12, the filler drawn before every
// code attempt.
void workload_tile_fill_mode12() {
  ProcedureFrame frame;
  const auto [i, j, a, z, x, y] = frame.singles<6>();
  RuntimeString* const tile = frame.text();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  mode_and_clear(12, 1801);
  counted_loop(i, 1, 100, 1, 1802, [&] {
    log_filler(j, a, 125000, 1803, 1804);
    screen_clear();                                                      statement_end(1806);
  line_1807: retry_point(1807);
    // The filler sits inside the retry, so it is drawn again each time a code above 255 sends
    // control back to line_1807.
    random_filler(z);                                                    statement_end(1808);
    z = random_whole<1000>();                                            statement_end(1809);
    if (holds(z > 255.0f)) goto line_1807;                               // 1810
    assign_char(tile, z, mark);                                          statement_end(1811);
  line_1812: retry_point(1812);
    x = random_whole<1000>();                                            statement_end(1813);
    y = random_whole<1000>();                                            statement_end(1814);
    if (holds(x > 320.0f || y >= 320.0f)) goto line_1812;                // 1815
    flood_fill_tiled(x, 0, tile);                                        statement_end(1816);
    screen_clear();                                                      statement_end(1817);
    flood_fill_tiled(0, 0, tile);                                        statement_end(1818);
  });
  sine_cosine_loop(j, z, 1820);
}

// 100 passes: 125,000 logarithms, a point and seven codes, and two fills
// piled on the page: from the point with the first code's tile, and from
// nine pixels right and below it with the seventh's.
void workload_multi_tile_fill_mode1() {
  ProcedureFrame frame;
  // The frame is asked for the singles, the seven codes, the seven texts and the two tiles in this
  // order, all before open().
  const auto [i, j, a, x, y] = frame.singles<5>();
  const std::array<Single, 7> k = frame.singles<7>();
  const std::array<RuntimeString*, 7> s = texts<7>(frame);
  RuntimeString* const tile1 = frame.text();
  RuntimeString* const tile2 = frame.text();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  mode_and_clear(1, 967);
  counted_loop(i, 1, 100, 1, 968, [&] {
    log_filler(j, a, 125000, 969, 970);
  line_972: retry_point(972);
    x = random_whole<1000>();                                            statement_end(973);
    y = random_whole<1000>();                                            statement_end(974);
    random_filler(k[0]);                                                 statement_end(975);
    // A point outside 320 by 200 jumps back to line_972, which also draws the filler again.
    if (holds(x > 320.0f || y > 200.0f)) goto line_972;                  // 976
    // Each of the seven codes is drawn as its own statement, 977 to 983.
    random_whole_each<1000>(k, 977);                                     // 977-983
    // Any code above 255 sends control back to line_972, so the point is drawn again along with
    // all seven codes.
    if (holds(any_above(k, 255.0f))) goto line_972;                      // 984-990
    // All seven codes become texts, but only s[0] and s[6] become tiles.
    assign_chars(s, k, 991, mark);                                       // 991-997
    assign_joined(tile1, {s[0]}, mark);                                  statement_end(998);
    random_filler(k[0]);                                                 statement_end(999);
    flood_fill_tiled(x, y, tile1);                                       statement_end(1000);
    assign_joined(tile2, {s[6]}, mark);                                  statement_end(1001);
    // The second fill starts nine pixels right of and below the first; for example, a point (100,
    // 50) gives (109, 59).
    flood_fill_tiled(single(x.x() + 9.0f), single(y.x() + 9.0f), tile2); statement_end(1002);
  });
}

// The same on the page of mode 7 with two-character tiles, the second fill
// from a random offset of 0 to 9 pixels in each direction.
void workload_multi_tile_fill_mode7() {
  ProcedureFrame frame;
  const auto [i, j, a, x, y, dx, dy] = frame.singles<7>();
  const std::array<Single, 7> k = frame.singles<7>();
  const std::array<RuntimeString*, 7> s = texts<7>(frame);
  RuntimeString* const tile1 = frame.text();
  RuntimeString* const tile2 = frame.text();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  mode_and_clear(7, 1235);
  counted_loop(i, 1, 100, 1, 1236, [&] {
    log_filler(j, a, 125000, 1237, 1238);
  line_1240: retry_point(1240);
    random_filler(k[0]);                                                 statement_end(1241);
    x = random_whole<1000>();                                            statement_end(1242);
    y = random_whole<1000>();                                            statement_end(1243);
    if (holds(x > 320.0f || y > 200.0f)) goto line_1240;                 // 1244
    random_whole_each<1000>(k, 1245);                                    // 1245-1251
    if (holds(any_above(k, 255.0f))) goto line_1240;                     // 1252-1258
    assign_chars(s, k, 1259, mark);                                      // 1259-1265
    // The first tile joins the first two characters in order. The second tile joins the seventh
    // and sixth, in that reversed order.
    assign_joined(tile1, {s[0], s[1]}, mark);                            statement_end(1266);
    flood_fill_tiled(x, y, tile1);                                       statement_end(1267);
    assign_joined(tile2, {s[6], s[5]}, mark);                            statement_end(1268);
    dx = random_whole<10>();                                             statement_end(1269);
    dy = random_whole<10>();                                             statement_end(1270);
    random_filler(k[0]);                                                 statement_end(1271);
    // The second fill is offset by the drawn amounts; for example, x 100 with dx 4 gives 104.
    flood_fill_tiled(single(x.x() + dx.x()), single(y.x() + dy.x()), tile2);
                                                                         statement_end(1272);
  });
}

// 1,000 passes on the 640 x 480 page: 15,000 logarithms and fillers, a
// point anywhere up to one pixel beyond the page, sixteen codes of which the
// first is made from two draws, and two fills with three-character tiles.
void workload_multi_tile_fill_mode12() {
  ProcedureFrame frame;
  const auto [i, j, a, x, y, dx, dy] = frame.singles<7>();
  const std::array<Single, 16> k = frame.singles<16>();
  const std::array<RuntimeString*, 16> s = texts<16>(frame);
  RuntimeString* const tile1 = frame.text();
  RuntimeString* const tile2 = frame.text();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  mode_and_clear(12, 1826);
  counted_loop(i, 1, 1000, 1, 1827, [&] {
    // The inner loop runs a logarithm step and a filler on each of its 15,000 passes, ending 1829
    // and 1830, in place of log_filler.
    counted_loop(j, 1, 15000, 1, 1828, [&] {
      log_filler_step(a);                                                statement_end(1829);
      random_filler(k[0]);                                               statement_end(1830);
    });
  line_1832: retry_point(1832);
    x = random_whole<1000>();                                            statement_end(1833);
    y = random_whole<1000>();                                            statement_end(1834);
    // x and y are accepted up to 640 and 480 inclusive, one pixel beyond the page's last column
    // and row.
    if (holds(x > 640.0f || y > 480.0f)) goto line_1832;                 // 1835
  // The code retry at line_1836 redraws only the codes; the point found above is kept.
  line_1836: retry_point(1836);
    k[0] = random_whole<300>();                                          statement_end(1837);
    // The first code is drawn, then passed through random_filler_onto with itself as both
    // arguments.
    random_filler_onto(k[0], k[0]);                                      statement_end(1838);
    // subspan(1) leaves k[0] as it is and draws the other fifteen codes, statements 1839 to 1853.
    random_whole_each<300>(std::span(k).subspan(1), 1839);               // 1839-1853
    // All sixteen codes, k[0] included, are tested against 255, one statement each from 1854 to
    // 1869.
    if (holds(any_above(k, 255.0f))) goto line_1836;                     // 1854-1869
    assign_chars(s, k, 1870, mark);                                      // 1870-1885
    // Only s[0], s[1] and s[2] build the first tile, and s[7], s[6] and s[5] the second; the other
    // ten texts are made but not joined.
    assign_joined(tile1, {s[0], s[1], s[2]}, mark);                      statement_end(1886);
    flood_fill_tiled(x, y, tile1);                                       statement_end(1888);
    random_filler(k[0]);                                                 statement_end(1889);
    assign_joined(tile2, {s[7], s[6], s[5]}, mark);                      statement_end(1890);
    dx = random_whole<10>();                                             statement_end(1892);
    dy = random_whole<10>();                                             statement_end(1893);
    flood_fill_tiled(single(x.x() + dx.x()), single(y.x() + dy.x()), tile2);
                                                                         statement_end(1894);
  });
}

// 1,000 passes on the 640 x 480 page: 125,000 fillers and logarithms, a
// point in the page's top-left quarter, sixteen codes and two fills with
// three-character tiles.
void workload_multi_tile_fill_quarter_mode12() {
  ProcedureFrame frame;
  const auto [i, j, a, x, y, dx, dy] = frame.singles<7>();
  const std::array<Single, 16> k = frame.singles<16>();
  const std::array<RuntimeString*, 16> s = texts<16>(frame);
  RuntimeString* const tile1 = frame.text();
  RuntimeString* const tile2 = frame.text();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  mode_and_clear(12, 1899);
  counted_loop(i, 1, 1000, 1, 1900, [&] {
    // Each of the 125,000 inner passes draws the filler first and takes the logarithm step second.
    counted_loop(j, 1, 125000, 1, 1901, [&] {
      random_filler(k[0]);                                               statement_end(1902);
      log_filler_step(a);                                                statement_end(1903);
    });
  line_1905: retry_point(1905);
    x = random_whole<1000>();                                            statement_end(1906);
    y = random_whole<1000>();                                            statement_end(1907);
    // The point is kept only within x 0 to 320 and y 0 to 200, the top-left quarter of the 640 by
    // 480 page.
    if (holds(x > 320.0f || y > 200.0f)) goto line_1905;                 // 1908
  line_1909: retry_point(1909);
    // Unlike the routine above, all sixteen codes are drawn fresh here, statements 1910 to 1925.
    random_whole_each<300>(k, 1910);                                     // 1910-1925
    if (holds(any_above(k, 255.0f))) goto line_1909;                     // 1926-1941
    assign_chars(s, k, 1942, mark);                                      // 1942-1957
    assign_joined(tile1, {s[0], s[1], s[2]}, mark);                      statement_end(1958);
    flood_fill_tiled(x, y, tile1);                                       statement_end(1960);
    random_filler(k[0]);                                                 statement_end(1961);
    assign_joined(tile2, {s[7], s[6], s[5]}, mark);                      statement_end(1962);
    dx = random_whole<10>();                                             statement_end(1964);
    dy = random_whole<10>();                                             statement_end(1965);
    flood_fill_tiled(single(x.x() + dx.x()), single(y.x() + dy.x()), tile2);
                                                                         statement_end(1966);
  });
}

// Six phases on one 640 x 480 page: 20,000 random boxes; 100 tiled fills at
// random points; 1,000 colour fills from (100, 100), each after 125,000
// logarithms; 1,000 circles filled from their centre after 125,000
// logarithms and a clear; 1,000 pairs of tiled fills from the last centre,
// each after 125,000 logarithms and a clear; and 10 more pairs.
void workload_fill_mix_mode12() {
  ProcedureFrame frame;
  // The eleven singles are shared by all six phases: n counts every phase, and px and py carry
  // over from one phase to the next.
  const auto [n, colour, x1, y1, x2, y2, px, py, radius, j, filler] = frame.singles<11>();
  const std::array<Single, 7> c = frame.singles<7>();
  const std::array<RuntimeString*, 7> t = texts<7>(frame);
  RuntimeString* const tile_a = frame.text();
  RuntimeString* const tile_b = frame.text();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  // The mode is set with no clear of its own; the first clear comes only after the boxes.
  screen_mode_set(12);                                                   statement_end(1557);
  counted_loop(n, 1, 20000, 1, 1558, [&] {
  line_1559: retry_point(1559);
    colour = random_whole<1000>();                                       statement_end(1560);
    // Colours above 15 are redrawn, so each box gets colour 0 to 15.
    if (holds(colour > 15.0f)) goto line_1559;                           // 1561
  line_1562: retry_point(1562);
    x1 = random_whole<1000>();                                           statement_end(1563);
    y1 = random_whole<1000>();                                           statement_end(1564);
    x2 = random_whole<1000>();                                           statement_end(1565);
    y2 = random_whole<1000>();                                           statement_end(1566);
    // Each corner test is its own statement, 1567 to 1570. Any failed test redraws all four
    // coordinates, not only the one that failed.
    if (holds(x1 > 640.0f)) goto line_1562;                              // 1567
    if (holds(y1 > 480.0f)) goto line_1562;                              // 1568
    if (holds(x2 > 640.0f)) goto line_1562;                              // 1569
    if (holds(y2 > 480.0f)) goto line_1562;                              // 1570
    // The two drawn corners are joined as a filled box in the drawn colour.
    draw_line(x1, y1, x2, y2, whole(colour), kLineFilledBox);            statement_end(1571);
  });

  screen_clear();                                                        statement_end(1573);
  counted_loop(n, 1, 100, 1, 1574, [&] {
  line_1575: retry_point(1575);
    random_whole_each<1000>(c, 1576);                                    // 1576-1582
    if (holds(any_above(c, 255.0f))) goto line_1575;                     // 1583-1589
    assign_chars(t, c, 1590, mark);                                      // 1590-1596
    // The first phase of tiled fills uses three-character tiles made from the first three codes.
    assign_joined(tile_a, {t[0], t[1], t[2]}, mark);                     statement_end(1597);
  line_1598: retry_point(1598);
    px = random_whole<1000>();                                           statement_end(1599);
    py = random_whole<1000>();                                           statement_end(1600);
    if (holds(px > 640.0f)) goto line_1598;                              // 1601
    if (holds(py > 480.0f)) goto line_1598;                              // 1602
    flood_fill_tiled(px, py, tile_a);                                    statement_end(1603);
  });

  screen_clear();                                                        statement_end(1605);
  counted_loop(n, 1, 1000, 1, 1606, [&] {
  line_1607: retry_point(1607);
    colour = random_whole<1000>();                                       statement_end(1608);
    if (holds(colour > 15.0f)) goto line_1607;                           // 1609
    // Every colour fill starts from the fixed point (100, 100); only the colour changes from pass
    // to pass.
    flood_fill(100, 100, whole(colour), 0, false);                       statement_end(1610);
    // Here the logarithms come after the fill, ending 1611 and 1612.
    log_filler(j, filler, 125000, 1611, 1612);
  });

  screen_clear();                                                        statement_end(1615);
  counted_loop(n, 1, 1000, 1, 1616, [&] {
    log_filler(j, filler, 125000, 1617, 1618);
    screen_clear();                                                      statement_end(1620);
  line_1621: retry_point(1621);
    colour = random_whole<1000>();                                       statement_end(1622);
    if (holds(colour > 15.0f)) goto line_1621;                           // 1623
  line_1624: retry_point(1624);
    px = random_whole<1000>();                                           statement_end(1625);
    py = random_whole<1000>();                                           statement_end(1626);
    // The radius is drawn but not tested, so the circle may run past the page edge even though its
    // centre is kept within 640 by 480.
    radius = random_whole<100>();                                        statement_end(1627);
    if (holds(px > 640.0f)) goto line_1624;                              // 1628
    if (holds(py > 480.0f)) goto line_1624;                              // 1629
    draw_circle(px, py, radius, whole(colour), 0, false);                statement_end(1630);
    // The fill starts at the centre just drawn and uses the outline's colour.
    flood_fill(px, py, whole(colour), 0, false);                         statement_end(1631);
  });

  screen_clear();                                                        statement_end(1633);
  counted_loop(n, 1, 1000, 1, 1634, [&] {
    log_filler(j, filler, 125000, 1635, 1636);
    screen_clear();                                                      statement_end(1638);
  line_1639: retry_point(1639);
    random_whole_each<1000>(c, 1640);                                    // 1640-1646
    if (holds(any_above(c, 255.0f))) goto line_1639;                     // 1647-1653
    assign_chars(t, c, 1654, mark);                                      // 1654-1660
    assign_joined(tile_a, {t[0], t[1]}, mark);                           statement_end(1661);
    // px and py are not redrawn in this phase: both fills start from the last centre of the circle
    // phase. The page is cleared between the two fills.
    flood_fill_tiled(px, py, tile_a);                                    statement_end(1662);
    screen_clear();                                                      statement_end(1663);
    assign_joined(tile_b, {t[6], t[5]}, mark);                           statement_end(1664);
    flood_fill_tiled(px, py, tile_b);                                    statement_end(1665);
  });

  screen_clear();                                                        statement_end(1668);
  counted_loop(n, 1, 10, 1, 1669, [&] {
  line_1670: retry_point(1670);
    random_whole_each<1000>(c, 1671);                                    // 1671-1677
    if (holds(any_above(c, 255.0f))) goto line_1670;                     // 1678-1684
    assign_chars(t, c, 1685, mark);                                      // 1685-1691
    assign_joined(tile_a, {t[0], t[1], t[2]}, mark);                     statement_end(1692);
    flood_fill_tiled(px, py, tile_a);                                    statement_end(1693);
    assign_joined(tile_b, {t[6], t[5], t[4]}, mark);                     statement_end(1694);
    // The second fill of each of the last ten pairs starts three pixels right of and below the
    // last centre.
    flood_fill_tiled(single(px.x() + 3.0f), single(py.x() + 3.0f), tile_b);
                                                                         statement_end(1695);
  });
}

}  // namespace workloads
