// Text-mode routines: a chain of single-precision maths with a count-down on
// the text page, and random characters in random colours read back from it.
#include "workloads/common.h"
#include "workloads/workloads.h"

namespace workloads {

// A million passes of twelve maths statements from a random value, the
// progress line in every pass.
void workload_function_chain() {
  // Every variable of the routine is taken from the frame before frame.open(); when open() fails
  // the routine returns before the screen is touched.
  ProcedureFrame frame;
  const Single counter = frame.single();
  const Single value = frame.single();
  const Single side_value = frame.single();
  if (!frame.open()) return;
  // The mark is taken after open() and handed to the calls that build temporary texts, the
  // progress line and the print.
  const TempMark mark = frame.mark();

  screen_clear();                                                        statement_end(712);
  color_set(2, 0, kColorForeground);                                     statement_end(712);
  counted_loop(counter, 1, 1000000, 1, 713, [&] {
    // The count-down shown is 1,000,000 minus the counter, so the first pass (counter 1) shows
    // 999999 and the last shows 0.
    progress_line(10, 10, single(1000000.0f - counter.x()), 714, mark);
    const float drawn = random_whole<1000>();
    // The sum is formed in Ext precision from the drawn whole number and the constants, then
    // rounded once to single precision by single().
    value = single(static_cast<Ext>(drawn) + kFillerPi + kFillerE + 3.14);  statement_end(715);
    // Each Single read gives a float, and the result is rounded back to single precision before it
    // is stored in value.
    value = single((value.x() + value.x()) - value.x());                 statement_end(716);
    // The division 10 / value only runs when value is not zero.
    if (holds(!(value == 0.0f))) {
      side_value = single(value.x() + 10.0f / value.x());                statement_end(717);
    }
    // side_value is overwritten on every pass, whatever the branch above did.
    side_value = single(value.x() * value.x());                          statement_end(718);
    value = single(pow_checked(value.x(), 2));                           statement_end(719);
    value = sin_single(value);                                           statement_end(720);
    value = cos_single(value);                                           statement_end(721);
    value = atan_single(value);                                          statement_end(722);
    value = tan_single(value);                                           statement_end(723);
    value = static_cast<float>(exp_checked(value));                      statement_end(724);
    value = static_cast<float>(log_checked(value));                      statement_end(725);
    value = static_cast<float>(sign_single(value));                      statement_end(726);
  });
}

// 30,000 times "a" in a random colour pair at a random cell of rows 1 to 23,
// columns 1 to 79, read back from the screen.
void workload_text_colors() {
  ProcedureFrame frame;
  const Single counter = frame.single();
  const Single foreground = frame.single();
  const Single background = frame.single();
  const Single column = frame.single();
  const Single row = frame.single();
  const Single scratch = frame.single();
  const Single code = frame.single();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  screen_mode_set(0);                                                    statement_end(837);
  screen_clear();                                                        statement_end(837);
  counted_loop(counter, 1, 30000, 1, 838, [&] {
  line_839: retry_point(839);
    foreground = random_whole<100>();                                    statement_end(840);
    background = random_whole<100>();                                    statement_end(841);
    column = random_whole<100>();                                        statement_end(842);
    row = random_whole<100>();                                           statement_end(843);
    random_filler(scratch);                                              statement_end(844);
    // Each failed test jumps back to line_839, which draws all four values and the filler again. A
    // pass goes on only with column 1 to 79, row 1 to 23 and both colours 1 to 15; for example,
    // row 24 or foreground 0 causes a redraw.
    if (holds(column > 79.0f || row > 23.0f)) goto line_839;             // 845
    if (holds(column == 0.0f || row == 0.0f)) goto line_839;             // 846
    if (holds(foreground > 15.0f || foreground == 0.0f)) goto line_839;  // 847
    if (holds(background > 15.0f || background == 0.0f)) goto line_839; // 848
    // Both colours are set at once through the two flags. The colour, locate and print steps share
    // statement 849, so it is ended three times.
    color_set(whole(foreground), whole(background), kColorForeground | kColorBackground);
                                                                         statement_end(849);
    cursor_locate(whole(row), whole(column));                            statement_end(849);
    Print(mark).text("a").line();                                        statement_end(849);
    // The character is read back from the cell just printed. The cursor row is read after the
    // print has ended its line.
    code = static_cast<float>(screen_char_at(whole(row), whole(column))); statement_end(850);
    scratch = static_cast<float>(cursor_row());                          statement_end(851);
  });
}

}  // namespace workloads
