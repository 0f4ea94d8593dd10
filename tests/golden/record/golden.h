// The golden run: the whole workload sequence, and each routine outside it
// alone, run headless with the counting runtime, recorded call by call as a
// row of figures. The long suite compares a run with the rows kept in
// golden_run.tsv; golden_record writes them anew from a run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "driver/driver.h"
#include "workloads/registry.h"

namespace golden {

// What one call leaves: the sequence's position, the page, the palette, the
// screen state, the boxes shown and the operations the call made.
struct Row {
  int call = 0;  // 0 for a routine outside the sequence
  std::string routine;
  uint32_t seed = 0;
  uint64_t draws = 0;
  uint32_t page_crc = 0;
  uint32_t palette_crc = 0;
  int mode = 0;
  std::string view;  // "none" or "x1,y1-x2,y2"
  int foreground = 0, background = 0;
  std::string cursor;  // "row,column" with "+held" when held
  uint64_t boxes = 0;
  std::map<std::string, uint64_t> operations;  // every operation the call made

  bool operator==(const Row&) const = default;
};

// The row as one tab-separated line (no line break), and back.
std::string format(const Row& row);
bool parse(const std::string& line, Row& row);

// The header line of the table.
std::string header();

// A row's call and routine as a message names them: "call 7 NAME", or
// "NAME (alone, outside the sequence)" for call 0.
std::string label(int call, std::string_view routine);

// Each field in which `made` differs from `kept`, as "field: kept K, made M"
// under the table's column name; operations one by one as "operations NAME",
// with "none" for an operation a row does not hold.
std::vector<std::string> differences(const Row& kept, const Row& made);

// Runs calls 1 to `last_call` of the sequence (all of them by default) as
// the driver makes them, handing each row to `take` as it is made.
void run_sequence(const std::function<void(const Row&)>& take,
                  int last_call = driver::kSequenceLength);

// Runs one routine outside the sequence alone on a fresh runtime, from its
// entry state and the runtime's start seed.
void run_outside(const workloads::RoutineEntry& routine,
                 const std::function<void(const Row&)>& take);

// The routines of the list that the sequence does not call, in the list's
// order (the table's).
const std::vector<workloads::RoutineEntry>& routines_outside();

}  // namespace golden
