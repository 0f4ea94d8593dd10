// The kept golden table against the figures each routine is known to make
// by its statements: the operation totals of every call and routine, the
// draws of the routines that draw none or a fixed number, and the pages
// they leave blank.
// The long suite's golden run then ties the program to this table.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/driver.h"
#include "golden/kept_rows.h"
#include "golden/record/golden.h"
#include "tools/trace/crc32.h"
#include "workloads/registry.h"

namespace {

struct Stated {
  workloads::Routine routine;
  std::vector<std::pair<std::string, uint64_t>> totals;
};

// The totals stated for each routine, in any order: each row of the table
// finds its routine's totals here by the routine.
const std::vector<Stated>& stated() {
  using namespace workloads;
  static const std::vector<Stated> figures = {
      {workload_memory_poke_peek,
       {{"poke_byte", 50004480}, {"peek_byte", 50004480}, {"cursor_locate", 7680}, {"random_single", 0}}},
      {workload_float_functions, {{"random_single", 1000000}, {"port_in", 19900}}},
      {workload_random_pixels_framed, {{"pixel_set", 16000000}}},
      {workload_circle_fill_framed,
       {{"draw_circle", 1000000}, {"flood_fill", 200000000}, {"sin_single", 200000000}}},
      {workload_ellipse_fill_framed,
       {{"draw_circle", 500000}, {"flood_fill", 100000000}, {"sin_single", 100000000}}},
      {workload_random_lines_framed, {{"draw_line", 12500}, {"sin_single", 6250000}}},
      {workload_random_boxes_framed, {{"draw_line", 12500}, {"sin_single", 12500000}}},
      // 1,500,000 outline lines and 500 clears.
      {workload_triangle_outlines_framed, {{"draw_line", 1500500}, {"sin_single", 2500000}}},
      // 1,200,000 outline lines, 1,200 erase lines and 200 clears.
      {workload_hexagons_framed, {{"draw_line", 1201400}, {"sin_single", 1000000}}},
      {workload_view_fill_framed, {{"view_set", 5000}, {"flood_fill", 5000}, {"sin_single", 5000000}}},
      {workload_view_pixels_framed_mode2, {{"view_set", 8001}, {"pixel_set", 8000000}, {"sin_single", 8000}}},
      {workload_palette_fill_framed,
       {{"flood_fill", 48000}, {"palette_set", 3200}, {"sin_single", 3200000}, {"random_single", 0}}},
      {workload_function_chain, {{"random_single", 1000000}, {"sin_single", 1000000}}},
      {workload_memory_port_reads,
       {{"date_string", 67108864}, {"time_string", 67108864}, {"peek_byte", 268435456},
        {"port_in", 4096000}, {"random_single", 67108864}}},
      {workload_text_colors, {{"color_set", 30000}, {"screen_char_at", 30000}}},
      {workload_pixel_readback_mode1, {{"pixel_set", 25000}, {"point_read", 25000}}},
      {workload_random_boxes_mode1, {{"draw_line", 50000}}},
      {workload_circle_fill_mode1, {{"draw_circle", 50000}, {"flood_fill", 50000}}},
      {workload_flood_fill_mode1, {{"flood_fill", 1000}, {"sin_single", 50000000}, {"cos_single", 50000000}}},
      {workload_log_lines_mode1, {{"log_checked", 100000000}, {"draw_line", 10000}}},
      // 2,000 x 5,000 x 3 outline lines and 2,000 x 3 erase lines.
      {workload_triangle_outlines_mode1,
       {{"draw_line", 30006000}, {"sin_single", 40000000}, {"cos_single", 40000000},
        {"log_checked", 40000000}}},
      {workload_palette_text_mode1, {{"palette_set", 1280}, {"string_char", 1228800}}},
      {workload_palette_box_mode1, {{"palette_set", 1280}, {"draw_line", 1280}, {"sin_single", 25600000}}},
      {workload_pixel_readback_mode7, {{"pixel_set", 2000000}, {"point_read", 2000000}}},
      {workload_random_boxes_mode7, {{"draw_line", 10000}}},
      {workload_circle_fill_mode7, {{"draw_circle", 1000}, {"flood_fill", 1000}}},
      {workload_flood_fill_mode7, {{"flood_fill", 1000}, {"sin_single", 50000000}}},
      {workload_log_lines_mode7, {{"log_checked", 20000000}, {"draw_line", 2000}}},
      {workload_triangle_outlines_mode7, {{"draw_line", 3003000}, {"log_checked", 20000000}}},
      {workload_filled_triangles_mode7,
       {{"draw_line", 3000000}, {"flood_fill", 1000000}, {"log_checked", 20000000}, {"screen_clear", 1001}}},
      {workload_palette_text_mode7, {{"palette_set", 5120}, {"string_char", 4915200}}},
      {workload_palette_box_mode7, {{"palette_set", 1280}, {"draw_line", 1280}, {"sin_single", 25600000}}},
      {workload_pixel_readback_mode12, {{"pixel_set", 2000000}, {"point_read", 2000000}}},
      {workload_random_boxes_mode12, {{"draw_line", 10000}}},
      {workload_circle_fill_mode12, {{"draw_circle", 10000}, {"flood_fill", 10000}}},
      {workload_flood_fill_mode12, {{"flood_fill", 1000}, {"sin_single", 50000000}}},
      {workload_log_lines_mode12, {{"log_checked", 100000000}, {"draw_line", 10000}}},
      {workload_triangle_outlines_mode12,
       {{"draw_line", 1501500}, {"log_checked", 150000000}, {"pow_checked", 150000000},
        {"sqrt_checked", 150000000}}},
      {workload_filled_triangles_mode12,
       {{"draw_line", 3000000}, {"flood_fill", 1000000}, {"log_checked", 20000000}, {"screen_clear", 1001}}},
      {workload_palette_text_mode12,
       {{"palette_set", 2560}, {"string_char", 6144000}, {"color_set", 6144000}}},
      {workload_palette_box_mode12, {{"palette_set", 320}, {"draw_line", 320}, {"sin_single", 6400000}}},
      {workload_decagons_mode9, {{"draw_line", 800}, {"sin_single", 24000000}, {"screen_clear", 80}}},
      {workload_view_pixels_mode12, {{"pixel_set", 12000000}, {"view_set", 6000}}},
      {workload_view_pixel_spread_mode12, {{"pixel_set", 7500000}, {"view_set", 7500}}},
      {workload_view_circles_mode12, {{"draw_circle", 5000000}, {"view_set", 5000}}},
      {workload_view_pixels_mode9, {{"pixel_set", 72000000}, {"view_set", 72000}}},
      {workload_tile_fill_framed,
       {{"flood_fill_tiled", 1000000}, {"draw_line", 1000000}, {"string_char", 10000000}}},
      {workload_tile_fill_mode1,
       {{"flood_fill_tiled", 200}, {"log_checked", 12500000}, {"screen_clear", 201}, {"sin_single", 50000}}},
      {workload_tile_fill_mode7,
       {{"flood_fill_tiled", 200}, {"log_checked", 12500000}, {"screen_clear", 201}, {"sin_single", 50000}}},
      {workload_tile_fill_mode12,
       {{"flood_fill_tiled", 200}, {"log_checked", 12500000}, {"screen_clear", 201}, {"sin_single", 50000}}},
      {workload_multi_tile_fill_mode1, {{"flood_fill_tiled", 200}, {"log_checked", 12500000}}},
      {workload_multi_tile_fill_mode7, {{"flood_fill_tiled", 200}, {"log_checked", 12500000}}},
      {workload_multi_tile_fill_mode12, {{"flood_fill_tiled", 2000}, {"log_checked", 15000000}}},
      {workload_multi_tile_fill_quarter_mode12, {{"flood_fill_tiled", 2000}, {"log_checked", 125000000}}},
      // Phases 2, 5 and 6: 100, 2,000 and 20 tiled fills.
      {workload_fill_mix_mode12,
       {{"draw_line", 20000}, {"flood_fill_tiled", 2120}, {"flood_fill", 2000}, {"draw_circle", 1000},
        {"log_checked", 375000000}}},
  };
  return figures;
}

// The routine of each row: the calls of the sequence in order, then the
// routines of the list outside it.
std::vector<workloads::Routine> table_order() {
  std::vector<workloads::Routine> order;
  for (const driver::SequenceCall& call : driver::workload_sequence()) order.push_back(call.routine);
  for (const workloads::RoutineEntry& entry : golden::routines_outside()) order.push_back(entry.routine);
  return order;
}

// The entries of stated totals that name `routine`.
std::vector<const Stated*> stated_totals_of(workloads::Routine routine) {
  std::vector<const Stated*> found;
  for (const Stated& entry : stated()) {
    if (entry.routine == routine) found.push_back(&entry);
  }
  return found;
}

// The call number of the table's row `i`: the sequence's calls from 1, then
// 0 for each routine outside it.
int call_of_row(std::size_t i) {
  return i < driver::workload_sequence().size() ? static_cast<int>(i) + 1 : 0;
}

// Passes when the table holds one row for each call and each routine outside
// the sequence, in any order; else names each row missing and each extra.
::testing::AssertionResult holds_one_row_for_each(const char*,
                                                  const std::vector<golden::Row>& rows) {
  const std::vector<workloads::Routine> order = table_order();
  std::multiset<std::pair<int, std::string>> wanted, held;
  for (std::size_t i = 0; i < order.size(); ++i) {
    wanted.emplace(call_of_row(i), workloads::routine_name(order[i]));
  }
  for (const golden::Row& row : rows) held.emplace(row.call, row.routine);
  std::vector<std::pair<int, std::string>> missing, extra;
  std::ranges::set_difference(wanted, held, std::back_inserter(missing));
  std::ranges::set_difference(held, wanted, std::back_inserter(extra));
  if (missing.empty() && extra.empty()) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "the table holds " << rows.size() << " rows, for " << order.size()
          << " calls and routines:";
  for (const auto& [call, routine] : missing) {
    failure << "\n  missing: " << golden::label(call, routine);
  }
  for (const auto& [call, routine] : extra) failure << "\n  extra: " << golden::label(call, routine);
  return failure;
}

TEST(GoldenTable, HoldsEveryCallAndTheStatedTotalsOfEveryRoutine) {
  const std::vector<golden::Row> rows = golden::kept_rows();
  const std::vector<workloads::Routine> order = table_order();
  ASSERT_EQ(std::size(workloads::kRoutines), order.size());  // each routine once
  ASSERT_PRED_FORMAT1(holds_one_row_for_each, rows);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const golden::Row& row = rows[i];
    const std::string_view routine = workloads::routine_name(order[i]);
    EXPECT_EQ(call_of_row(i), row.call) << routine;
    EXPECT_EQ(routine, row.routine) << "row " << i + 1;
    EXPECT_EQ(0u, row.boxes) << routine;
    const std::vector<const Stated*> stated = stated_totals_of(order[i]);
    if (stated.size() != 1) {
      ADD_FAILURE() << routine << " has " << stated.size()
                    << " entries of stated totals; it needs exactly one";
      continue;
    }
    for (const auto& [op, total] : stated[0]->totals) {
      const auto it = row.operations.find(op);
      EXPECT_EQ(total, it == row.operations.end() ? 0u : it->second) << routine << " " << op;
    }
  }
  for (const Stated& entry : stated()) {
    EXPECT_NE("", workloads::routine_name(entry.routine))
        << "stated totals of a function outside the list";
  }
}

// The pages the routines are stated to leave blank, and the seed that the
// port-read routine's four full cycles of the generator leave where it was.
TEST(GoldenTable, BlankPagesAndTheUnmovedSeedAreKept) {
  const std::vector<golden::Row> rows = golden::kept_rows();
  ASSERT_PRED_FORMAT1(holds_one_row_for_each, rows);
  ASSERT_EQ(std::size(workloads::kRoutines), rows.size());
  const auto blank = [](std::size_t bytes) { return trace::crc32(std::vector<uint8_t>(bytes, 0)); };
  for (const int call : {21, 22, 23, 31, 32}) EXPECT_EQ(blank(320 * 200), rows[call - 1].page_crc) << call;
  for (const int call : {40, 41}) EXPECT_EQ(blank(640 * 480), rows[call - 1].page_crc) << call;
  EXPECT_EQ(blank(640 * 350), rows[42 - 1].page_crc);
  EXPECT_EQ(rows[13 - 1].seed, rows[14 - 1].seed);
  EXPECT_EQ(rows[11 - 1].seed, rows[12 - 1].seed);
}

// A golden run's failure names each field that differs, operations one by
// one, with the kept and the made value.
TEST(GoldenRowDifferences, NameEachFieldAndOperationWithBothValues) {
  golden::Row kept;
  kept.call = 2;
  kept.routine = "workload_float_functions";
  kept.draws = 1000000;
  kept.page_crc = 0xa5de4cb7;
  kept.view = "1,41-314,198";
  kept.operations = {{"atan_single", 2000000}, {"port_in", 19900}};
  EXPECT_TRUE(golden::differences(kept, kept).empty());
  golden::Row made = kept;
  made.draws += 1;
  made.page_crc = 0x0000abcd;
  made.view = "none";
  made.operations["pixel_set"] = 7;      // one the kept row lacks
  made.operations.erase("atan_single");  // and one it holds
  made.operations["port_in"] += 1;
  const std::vector<std::string> expected = {
      "draws: kept 1000000, made 1000001",
      "page_crc: kept a5de4cb7, made 0000abcd",
      "view: kept 1,41-314,198, made none",
      "operations atan_single: kept 2000000, made none",
      "operations pixel_set: kept none, made 7",
      "operations port_in: kept 19900, made 19901",
  };
  EXPECT_EQ(expected, golden::differences(kept, made));
}

}  // namespace
