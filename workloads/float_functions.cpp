// The single-precision arithmetic routine: a million elements drawn, listed
// in two formatted columns and run through a chain of maths operations, with
// byte reads, port reads, clock texts and stage markers on the progress row.
#include "workloads/common.h"
#include "workloads/workloads.h"

namespace workloads {
namespace {

// The cursor to the stage-marker cell of the progress row, then the marker
// printed as a line.
void stage_marker(std::string_view marker, int32_t locate_line, int32_t print_line,
                  TempMark mark) {
  // The locate is fixed at row 5, column 10, so each marker overwrites the one before it in the
  // same cell; the locate and the print report their own statement numbers.
  cursor_locate(5, 10);
  statement_end(locate_line);
  Print(mark).text(marker).line();
  statement_end(print_line);
}

}  // namespace

// 10,000 outer passes of 100 inner passes over a 100-element array.
void workload_float_functions() {
  ProcedureFrame frame;
  const SingleArray values = frame.singles_array();
  const SingleArray tan_offsets = frame.singles_array();
  const Single pass_count = frame.single();
  const Single slot = frame.single();
  const Single listing_row = frame.single();
  const Single peek_value = frame.single();
  const Single port_value = frame.single();
  const Single address = frame.single();
  RuntimeString* const clock_text = frame.text();
  // Every slot is requested from the frame before open(), and if open() fails the routine returns
  // before any statement runs.
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  values.dimension(1, 100);                                              statement_end(217);
  tan_offsets.dimension(1, 100);                                         statement_end(218);
  segment_set(0);                                                        statement_end(219);
  // 10,000 outer passes of 100 inner passes give 1,000,000 inner passes, and each one runs the
  // whole chain below once.
  counted_loop(pass_count, 1, 10000, 1, 220, [&] {
    stage_marker(" EEEE", 221, 222, mark);
    counted_loop(slot, 1, 100, 1, 223, [&] {
      cursor_locate(5, 15);                                              statement_end(224);
      // Prints the remaining counts: pass 1, slot 1 shows 9999 and 99. The trailing spaces blank
      // out digits left by a longer earlier number.
      Print(mark).number(single(10000.0f - pass_count.x())).text(" ")
          .number(single(100.0f - slot.x())).text("        ").line();    statement_end(225);
      // The product is taken in Ext and only then rounded to single, which gives a value in the
      // range 0 to 1000.
      values(slot) = single(static_cast<Ext>(random_single()) * 1000.0f); statement_end(226);
      // The locate and the print share statement 227 because they share a source line. The row is
      // the listing counter plus 7.
      cursor_locate(whole(listing_row.x() + 7.0f), 2);                        statement_end(227);
      print_using("###.##############", values(slot), mark);             statement_end(227);
      stage_marker(" IIII", 228, 229, mark);
      cursor_locate(whole(listing_row.x() + 7.0f), 22);                       statement_end(230);
      // For any finite nonzero value, value / value is exactly 1, so this column shows the value
      // less 1. For example, 250.5 is printed as 249.5.
      print_using("###.#############",
                  single(values(slot).x() - values(slot).x() / values(slot).x()), mark);
                                                                         statement_end(230);
      listing_row = single(listing_row.x() + 1.0f);                      statement_end(231);
      stage_marker(" AAAA", 232, 233, mark);
      // When the counter reaches 18 it is reset to 0, so after the first wrap the two columns
      // cycle through rows 7 to 24, 18 rows in all.
      if (holds(listing_row == 18.0f)) {
        cursor_locate(5, 2);                                             statement_end(234);
        listing_row = 0.0f;                                              statement_end(234);
      }
      values(slot) = sin_single(values(slot));                           statement_end(235);
      values(slot) = cos_single(values(slot));                           statement_end(236);
      values(slot) = atan_single(values(slot));                          statement_end(237);
      values(slot) = tan_single(single(tan_offsets(slot).x() + 10.0f));  statement_end(238);
      // The inner single() rounds the sum to single precision before the subtraction, so each step
      // of this statement is rounded the same way.
      values(slot) = single(single(values(slot).x() + values(slot).x()) - values(slot).x());
                                                                         statement_end(239);
      values(slot) = single(pow_checked(values(slot).x(), 2));           statement_end(240);
      values(slot) = single(values(slot).x() * values(slot).x());        statement_end(241);
      // The value is divided by itself plus 1.
      values(slot) = single(values(slot).x() / (values(slot).x() + 1.0f));
                                                                         statement_end(242);
      values(slot) = static_cast<float>(sqrt_checked(values(slot)));     statement_end(243);
      // The log is taken in double on the value plus kFillerE and then narrowed back to float.
      values(slot) = static_cast<float>(
          log_checked(static_cast<double>(values(slot).x() + kFillerE)));      statement_end(244);
      values(slot) = single(values(slot).x() * kFillerPi);                     statement_end(245);
      values(slot) = single(values(slot).x() * kFillerE + kFillerPi + kFillerE);           statement_end(246);
      // The peek address is the rounded counter, which advances once per inner pass.
      peek_value = static_cast<float>(peek_byte(round_to_int64(address)));
                                                                         statement_end(247);
      // The port is read only while pass_count is 1 to 199, which is 19,900 reads in all.
      if (holds(pass_count < 200.0f)) {
        port_value = static_cast<float>(port_in(round_to_int64(address)));
                                                                         statement_end(248);
      }
      assign_date(clock_text, mark);                                     statement_end(249);
      // The time is written into the same string as the date, so clock_text holds only the time
      // until the next date assignment.
      assign_time(clock_text, mark);                                     statement_end(250);
      stage_marker(" BBBB", 251, 252, mark);
      address = single(address.x() + 1.0f);                              statement_end(253);
      // Single precision holds every integer up to 65536 exactly, so this equality test fires.
      // After 65535 the counter wraps to 0, keeping addresses in 0 to 65535.
      if (holds(address == 65536.0f)) {
        address = 0.0f;                                                  statement_end(254);
      }
      values(slot) = sin_single(values(slot));                           statement_end(255);
      values(slot) = cos_single(values(slot));                           statement_end(256);
      values(slot) = atan_single(values(slot));                          statement_end(257);
      values(slot) = tan_single(tan_offsets(slot));                      statement_end(258);
      values(slot) = single(single(values(slot).x() + values(slot).x()) - values(slot).x());
                                                                         statement_end(259);
      values(slot) = single(pow_checked(values(slot).x(), 2));           statement_end(260);
      stage_marker(" CCCC", 261, 262, mark);
      values(slot) = single(values(slot).x() * values(slot).x());        statement_end(263);
      values(slot) = single(values(slot).x() / (values(slot).x() + 1.0f));
                                                                         statement_end(264);
      values(slot) = static_cast<float>(sqrt_checked(values(slot)));     statement_end(265);
      values(slot) = static_cast<float>(
          log_checked(static_cast<double>(values(slot).x() + kFillerE)));      statement_end(266);
      stage_marker(" FFFF", 267, 268, mark);
      values(slot) = single(values(slot).x() * kFillerPi);                     statement_end(269);
      values(slot) = single(values(slot).x() * kFillerE);                      statement_end(270);
      stage_marker(" GGGG", 271, 272, mark);
      peek_value = static_cast<float>(peek_byte(round_to_int64(address)));
                                                                         statement_end(273);
      stage_marker(" HHHH", 274, 275, mark);
      assign_date(clock_text, mark);                                     statement_end(277);
      assign_time(clock_text, mark);                                     statement_end(278);
      stage_marker(" DDDD", 279, 280, mark);
    });
    // The JJJJ marker closes each outer pass after its 100 inner passes, 10,000 times in all.
    stage_marker(" JJJJ", 282, 283, mark);
  });
}

}  // namespace workloads
