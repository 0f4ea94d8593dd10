// The framed views and the palette fill: random views inside the frame with
// a fill or random pixels in each, the tiled fill at random points, a mode-2
// half on a screen of its own, and fills of the frame's view while the
// palette entries change.
#include "workloads/common.h"
#include "workloads/workloads.h"

namespace workloads {
namespace {

// The title lines of the mode-2 half.
constexpr std::string_view kOlderTitle = "QUORVANTIX Bench test 10.0 [DOS]";
constexpr std::string_view kAuthor = "Written by Zel-moruk";
constexpr std::string_view kProgressLabel = "Progress:";

// The six maths statements after each view, on `first_line` and the five
// lines after it: the sine of the angle plus the two filler constants, the
// cosine of the value plus the constants, then its tangent, arctangent,
// square and square root, as the maths filler ends its pass.
void view_maths(Single value, Single angle, int32_t first_line) {
  value = single(static_cast<Ext>(sin_single(angle)) + kFillerPi + kFillerE);
  statement_end(first_line);
  value = single(static_cast<Ext>(cos_single(value)) + kFillerPi + kFillerE);
  statement_end(first_line + 1);
  tangent_to_square_root(value, first_line + 2);
}

}  // namespace

// 5,000 random views inside the frame, each with one fill from view point
// (x1 + 5, y1 + 5) in a random colour 0 to 4 and 1,000 filler passes.
void workload_view_fill_framed() {
  ProcedureFrame frame;
  const auto [step, pass, view, x1, y1, x2, y2, colour, filler_counter, filler_value] =
      frame.singles<10>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  counted_loop(step, 1, 5, 1, 532, [&] {
    cursor_locate(5, 10);                                                statement_end(533);
    Print(mark).number(single(step.x() * 20.0f)).text(kPercent).line();  statement_end(533);
    counted_loop(pass, 4, 0, -1, 534, [&] {
      counted_loop(view, 1, 200, 1, 535, [&] {
      line_536: retry_point(536);
        x1 = random_whole<1000>();                                       statement_end(537);
        y1 = random_whole<1000>();                                       statement_end(538);
        x2 = random_whole<1000>();                                       statement_end(539);
        y2 = random_whole<1000>();                                       statement_end(540);
        if (holds(x1 >= 315.0f)) goto line_536;                          // 541
        if (holds(y1 >= 198.0f)) goto line_536;                          // 542
        if (holds(x2 >= 315.0f)) goto line_536;                          // 543
        if (holds(y2 >= 198.0f)) goto line_536;                          // 544
        if (holds(x1 >= x2)) goto line_536;                              // 545
        if (holds(y1 >= y2)) goto line_536;                              // 546
        if (holds(x1 < 2.0f)) goto line_536;                             // 547
        if (holds(y1 <= 42.0f)) goto line_536;                           // 548
      line_551: retry_point(551);
        colour = random_whole<10>();                                     statement_end(552);
        if (holds(colour > 4.0f)) goto line_551;                         // 553
        view_set(whole(x1), whole(y1), whole(x2), whole(y2));            statement_end(554);
        flood_fill(single(x1.x() + 5.0f), single(y1.x() + 5.0f), whole(colour), 0, false);
                                                                         statement_end(555);
        math_filler(filler_counter, filler_value, 1000, 556);
      });
    });
  });
}

// 1,000,000 tiled fills at random points of the view in force with a tile of
// one random character, each followed by a box outline; the percentage
// printed 100 times.
void workload_tile_fill_framed() {
  ProcedureFrame frame;
  const auto [percent, fill, x, y] = frame.singles<4>();
  RuntimeString* const tile = frame.text();
  const auto [character, code] = frame.singles<2>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  counted_loop(percent, 1, 100, 1, 571, [&] {
    cursor_locate(5, 10);                                                statement_end(572);
    Print(mark).number(percent).text(kPercent).line();                   statement_end(572);
    counted_loop(fill, 1, 10000, 1, 573, [&] {
    line_574: retry_point(574);
      x = random_whole<1000>();                                          statement_end(575);
      y = random_whole<1000>();                                          statement_end(576);
      if (holds(y < 157.0f)) goto line_574;                              // 578
      string_assign(tile, literal(""));
      release_temp_strings(mark);                                        statement_end(579);
      counted_loop(character, 1, 10, 1, 580, [&] {
      line_581: retry_point(581);
        code = random_whole<1000>();                                     statement_end(582);
        if (holds(code > 255.0f)) goto line_581;                         // 583
        string_assign(tile, string_char(whole(code)));
        release_temp_strings(mark);                                      statement_end(584);
      });
      flood_fill_tiled(x, y, tile);                                      statement_end(586);
      draw_line(0, 0, 315, 199, 1, kLineBox);                            statement_end(587);
    });
  });
}

// Two halves of 4,000 random views with 1,000 random pixels each: the first
// in the frame of the mode-1 progress screen, a colour per pixel; the second
// on a mode-2 screen of its own, a colour per view.
void workload_view_pixels_framed_mode2() {
  ProcedureFrame frame;
  const auto [step, view, x1, y1, x2, y2, pixel, colour, px, py, value, angle] =
      frame.singles<12>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  screen_mode_set(1);                                                    statement_end(593);
  screen_clear();                                                        statement_end(594);
  counted_loop(step, 1, 4, 1, 595, [&] {
    cursor_locate(5, 10);                                                statement_end(596);
    Print(mark).number(single(step.x() * 25.0f)).text(kPercent).line();  statement_end(596);
    counted_loop(view, 1, 1000, 1, 598, [&] {
    line_599: retry_point(599);
      x1 = random_whole<500>();                                          statement_end(600);
      y1 = random_whole<500>();                                          statement_end(601);
      x2 = random_whole<500>();                                          statement_end(602);
      y2 = random_whole<500>();                                          statement_end(603);
      if (holds(x1 >= 315.0f)) goto line_599;                            // 604
      if (holds(y1 >= 198.0f)) goto line_599;                            // 605
      if (holds(x2 >= 315.0f)) goto line_599;                            // 606
      if (holds(y2 >= 198.0f)) goto line_599;                            // 607
      if (holds(x1 >= x2)) goto line_599;                                // 608
      if (holds(y1 >= y2)) goto line_599;                                // 609
      if (holds(x1 < 2.0f)) goto line_599;                               // 610
      if (holds(y1 <= 42.0f)) goto line_599;                             // 611
      view_set(whole(x1), whole(y1), whole(x2), whole(y2));              statement_end(614);
      counted_loop(pixel, 1, 1000, 1, 615, [&] {
      line_616: retry_point(616);
      line_617: retry_point(617);
        colour = random_whole<10>();                                     statement_end(618);
        if (holds(colour > 4.0f)) goto line_617;                         // 619
        px = random_whole<1000>();                                       statement_end(620);
        py = random_whole<1000>();                                       statement_end(621);
        if (holds(px > 315.0f || py > 198.0f)) goto line_616;            // 623
        pixel_set(px, py, whole(colour));                                statement_end(624);
      });
      view_maths(value, angle, 627);
    });
  });

  screen_mode_set(2);                                                    statement_end(637);
  screen_clear();                                                        statement_end(638);
  Print(mark).text(kOlderTitle).line();                                  statement_end(639);
  Print(mark).text(kAuthor).line();                                      statement_end(640);
  Print(mark).line();                                                    statement_end(641);
  Print(mark).line();                                                    statement_end(642);
  Print(mark).text(kProgressLabel).line();                               statement_end(643);
  draw_line(0, 40, 615, 199, 1, kLineBox);                               statement_end(644);
  view_set(1, 41, 314, 198);                                             statement_end(645);
  counted_loop(step, 1, 4, 1, 646, [&] {
    cursor_locate(5, 10);                                                statement_end(647);
    Print(mark).number(single(step.x() * 25.0f)).text(kPercent).line();  statement_end(647);
    counted_loop(view, 1, 1000, 1, 649, [&] {
    line_650: retry_point(650);
      x1 = random_whole<1000>();                                         statement_end(651);
      y1 = random_whole<1000>();                                         statement_end(652);
      x2 = random_whole<1000>();                                         statement_end(653);
      y2 = random_whole<1000>();                                         statement_end(654);
      if (holds(x1 >= 610.0f)) goto line_650;                            // 655
      if (holds(y1 >= 198.0f)) goto line_650;                            // 656
      if (holds(x2 >= 610.0f)) goto line_650;                            // 657
      if (holds(y2 >= 198.0f)) goto line_650;                            // 658
      if (holds(x1 >= x2)) goto line_650;                                // 659
      if (holds(y1 >= y2)) goto line_650;                                // 660
      if (holds(x1 < 2.0f)) goto line_650;                               // 661
      if (holds(y1 <= 42.0f)) goto line_650;                             // 662
    line_665: retry_point(665);
      colour = random_whole<10>();                                       statement_end(666);
      if (holds(colour > 2.0f)) goto line_665;                           // 667
      view_set(whole(x1), whole(y1), whole(x2), whole(y2));              statement_end(668);
      counted_loop(pixel, 1, 1000, 1, 669, [&] {
      line_670: retry_point(670);
        px = random_whole<1000>();                                       statement_end(671);
        py = random_whole<1000>();                                       statement_end(672);
        if (holds(px > 400.0f || py > 198.0f)) goto line_670;            // 674
        pixel_set(px, py, whole(colour));                                statement_end(675);
      });
      view_maths(value, angle, 678);
    });
  });
}

// 3,200 palette changes of entries 0 to 3 to the 16 standard colours, each
// after 15 fills of the view in changing colours and followed by 1,000
// filler passes and the entry and colour printed.
void workload_palette_fill_framed() {
  ProcedureFrame frame;
  const auto [pass, entry, colour_value, fill_colour, filler_counter, filler_value] =
      frame.singles<6>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  counted_loop(pass, 1, 50, 1, 691, [&] {
    counted_loop(entry, 0, 3, 1, 692, [&] {
      counted_loop(colour_value, 0, 15, 1, 693, [&] {
        counted_loop(fill_colour, 1, 15, 1, 694, [&] {
          flood_fill(10, 10, whole(fill_colour), 0, false);              statement_end(695);
        });
        palette_set(whole(entry), whole(colour_value));                  statement_end(697);
        math_filler(filler_counter, filler_value, 1000, 698);
        cursor_locate(5, 10);                                            statement_end(706);
        Print(mark).number(entry).zone().number(colour_value).line();    statement_end(706);
      });
    });
  });
}

}  // namespace workloads
