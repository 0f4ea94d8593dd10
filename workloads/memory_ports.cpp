// Memory and port routines: byte writes and reads in the text segment, and
// clock texts, port reads, byte reads and address-of reads over all of
// LowMemory.
#include "workloads/common.h"
#include "workloads/workloads.h"

namespace workloads {

// 50,004,480 byte writes and as many reads at segment B800h, the percentage
// in the progress field.
void workload_memory_poke_peek() {
  // The frame hands out the five singles below in the order they are taken, so reordering these
  // lines moves each variable within the frame; all are taken before open().
  ProcedureFrame frame;
  const Single pass = frame.single();
  const Single repeat = frame.single();
  const Single byte_value = frame.single();
  const Single offset = frame.single();
  const Single read_value = frame.single();
  // When the frame does not open, the routine returns before any byte is written.
  if (!frame.open()) return;

  // -18432 is segment B800h as a signed 16-bit value: 65536 - 18432 = 47104 = B800h.
  segment_set(-18432);                                                   statement_end(520);
  // 5 passes x 6 repeats x 256 byte values x 6,511 offsets gives the 50,004,480 writes, each
  // followed by one read.
  counted_loop(pass, 1, 5, 1, 521, [&] {
    counted_loop(repeat, 1, 6, 1, 522, [&] {
      counted_loop(byte_value, 0, 255, 1, 523, [&] {
        cursor_locate(5, 10);                                            statement_end(524);
        // pass x 20 shows 20% on the first pass and 100% on the fifth; the line is rewritten once
        // per byte value, and the locate and the print both end statement 524.
        Print(frame.mark()).number(single(pass.x() * 20.0f)).text("%").line();
                                                                         statement_end(524);
        counted_loop(offset, 0, 6510, 1, 525, [&] {
          // Writes byte_value at offsets 1680 to 8190 of the segment.
          poke_byte(round_to_int64(offset.x() + 1680.0f), round_to_int64(byte_value));
                                                                         statement_end(526);
          // Reads one byte past the one just written (1681 to 8191), so it sees what the previous
          // byte_value pass left there; offset 6510 reads 8191, which this loop never writes.
          read_value = static_cast<float>(peek_byte(round_to_int64(offset.x() + 1681.0f)));
                                                                         statement_end(527);
        });
      });
    });
  });
}

// 1,024 segments x 65,536 offsets of clock texts, port reads, byte reads,
// address-of and segment-of reads and one random draw each; the progress
// line once per segment.
void workload_memory_port_reads() {
  ProcedureFrame frame;
  const Single segment = frame.single();
  const Single offset = frame.single();
  RuntimeString* const stamp = frame.text();
  uint32_t sample_offset = 0;
  // sample lives in LowMemory; sample_offset is handed to low_memory_single and read again only
  // after open(), where its value becomes sample_address.
  const Single sample = frame.low_memory_single(sample_offset);
  const Single address_value = frame.single();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();
  const float sample_address = static_cast<float>(sample_offset);

  screen_clear();                                                        statement_end(731);
  color_set(3, 0, kColorForeground);                                     statement_end(731);
  // Segments 1, 65, 129 and so on up to 1 + 64 x 1023 = 65473, which gives the 1,024 passes.
  counted_loop(segment, 1, 65535, 64, 732, [&] {
    // Counts down: 65534 on the first segment, 62 on the last.
    progress_line(10, 10, single(65535.0f - segment.x()), 733, mark);
    segment_set(round_to_int64(segment));                                statement_end(734);
    counted_loop(offset, 0, 65535, 1, 735, [&] {
      assign_date(stamp, mark);                                          statement_end(736);
      assign_time(stamp, mark);                                          statement_end(737);
      // Only offsets 0 to 999 are read as ports, four times each; the other 64,536 offsets of a
      // segment skip all four.
      if (holds(offset < 1000.0f)) {
        sample = static_cast<float>(port_in(round_to_int64(offset)));    statement_end(738);
      }
      if (holds(offset < 1000.0f)) {
        sample = static_cast<float>(port_in(round_to_int64(offset)));    statement_end(739);
      }
      if (holds(offset < 1000.0f)) {
        sample = static_cast<float>(port_in(round_to_int64(offset)));    statement_end(740);
      }
      if (holds(offset < 1000.0f)) {
        sample = static_cast<float>(port_in(round_to_int64(offset)));    statement_end(741);
      }
      // Each read overwrites sample, so only the last byte read remains.
      sample = static_cast<float>(peek_byte(round_to_int64(offset)));    statement_end(742);
      sample = static_cast<float>(peek_byte(round_to_int64(offset)));    statement_end(743);
      sample = static_cast<float>(peek_byte(round_to_int64(offset)));    statement_end(744);
      sample = static_cast<float>(peek_byte(round_to_int64(offset)));    statement_end(745);
      // Stores sample's LowMemory offset, converted once before the loops, not sample's value.
      address_value = sample_address;                                    statement_end(746);
      random_filler(sample);                                             statement_end(747);
      address_value = sample_address;                                    statement_end(748);
      address_value = sample_address;                                    statement_end(749);
      address_value = sample_address;                                    statement_end(750);
      address_value = kLowMemorySegment;                                 statement_end(751);
      address_value = kLowMemorySegment;                                 statement_end(752);
      address_value = kLowMemorySegment;                                 statement_end(753);
    });
  });
}

}  // namespace workloads
