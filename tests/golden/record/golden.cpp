// Recording the golden run's rows.
#include "golden/record/golden.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <utility>

#include "display/headless.h"
#include "driver/driver.h"
#include "platform/runtime_access.h"
#include "platform/op_counts.h"
#include "platform/runtime.h"
#include "tools/trace/crc32.h"
#include "tools/trace/entry_states.h"
#include "workloads/registry.h"

namespace golden {
namespace {

// Hashes the RGB of attributes 0 to 15 as three bytes each, high byte first, so 48 bytes in all:
// an rgb of 0x123456 adds 0x12, 0x34, 0x56.
uint32_t palette_crc() {
  std::vector<uint8_t> bytes;
  for (int32_t attribute = 0; attribute < 16; ++attribute) {
    const uint32_t rgb = platform::palette_rgb(attribute);
    bytes.push_back(static_cast<uint8_t>(rgb >> 16));
    bytes.push_back(static_cast<uint8_t>(rgb >> 8));
    bytes.push_back(static_cast<uint8_t>(rgb));
  }
  return trace::crc32(bytes);
}

// The row of the call just made; the counters were reset before it.
Row row_now(int call, const std::string& routine, const display::HeadlessHost& host) {
  // Read after the call, so seed, page and screen state are what the call left; draws is the
  // random_single count since the reset in record.
  Row row;
  row.call = call;
  row.routine = routine;
  row.seed = platform::random_seed_get();
  row.draws = platform::op_count(platform::Op::random_single);
  row.page_crc = trace::crc32(platform::visible_page_bytes());
  row.palette_crc = palette_crc();
  const platform::ScreenInfo info = platform::screen_info();
  row.mode = info.mode;
  // A view from 1,41 to 314,198 is written "1,41-314,198"; with no view set, "none".
  row.view = info.view_set ? std::to_string(info.view_x1) + "," + std::to_string(info.view_y1) +
                                 "-" + std::to_string(info.view_x2) + "," +
                                 std::to_string(info.view_y2)
                           : "none";
  row.foreground = info.foreground;
  row.background = info.background;
  // Row 3, column 5 with the cursor held gives "3,5+held".
  row.cursor = std::to_string(info.cursor_row) + "," + std::to_string(info.cursor_column) +
               (info.cursor_held ? "+held" : "");
  row.boxes = host.box_count();
  // Only counts above zero enter the map, so an operation the call never made appears neither in
  // the line nor in the comparison of rows.
  for (int op = 0; op < static_cast<int>(platform::Op::kCount); ++op) {
    const uint64_t n = platform::op_count(static_cast<platform::Op>(op));
    if (n != 0) row.operations[platform::op_name(static_cast<platform::Op>(op))] = n;
  }
  return row;
}

// Makes one call by make() on the headless host and hands its row to `take`:
// the boxes and the counters start afresh just before the call.
template <typename Make>
void record(int call, std::string_view routine, display::HeadlessHost& host, Make make,
            const std::function<void(const Row&)>& take) {
  // Both resets come before make() so the row counts this call alone; the row is built and handed
  // on only after the call returns.
  host.clear_boxes();
  platform::op_counts_reset();
  make();
  take(row_now(call, std::string(routine), host));
}

}  // namespace

// Built once, on the first call; a routine is outside when no call of the sequence names it, and
// the list's order is kept.
const std::vector<workloads::RoutineEntry>& routines_outside() {
  static const std::vector<workloads::RoutineEntry> outside = [] {
    std::vector<workloads::RoutineEntry> routines;
    for (const workloads::RoutineEntry& entry : workloads::kRoutines) {
      const auto calls_it = [&](const driver::SequenceCall& call) { return call.routine == entry.routine; };
      if (std::ranges::none_of(driver::workload_sequence(), calls_it)) routines.push_back(entry);
    }
    return routines;
  }();
  return outside;
}

std::string header() {
  return "call\troutine\tseed\tdraws\tpage_crc\tpalette_crc\tmode\tview\tforeground\t"
         "background\tcursor\tboxes\toperations";
}

// The CRCs are eight lowercase hex digits each; operations come last as space-separated name=count
// in the map's name order, so a row without operations ends with a tab.
std::string format(const Row& row) {
  std::ostringstream out;
  char crcs[32];
  std::snprintf(crcs, sizeof crcs, "%08x\t%08x", row.page_crc, row.palette_crc);
  out << row.call << '\t' << row.routine << '\t' << row.seed << '\t' << row.draws << '\t' << crcs
      << '\t' << row.mode << '\t' << row.view << '\t' << row.foreground << '\t'
      << row.background << '\t' << row.cursor << '\t' << row.boxes << '\t';
  bool first = true;
  for (const auto& [name, n] : row.operations) {
    out << (first ? "" : " ") << name << '=' << n;
    first = false;
  }
  return out.str();
}

std::string label(int call, std::string_view routine) {
  return call == 0 ? std::string(routine) + " (alone, outside the sequence)"
                   : "call " + std::to_string(call) + " " + std::string(routine);
}

// Compares the formatted columns, so each field is named and shown exactly as the table writes it.
std::vector<std::string> differences(const Row& kept, const Row& made) {
  const auto columns = [](const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
  };
  // A line ending in a tab splits into 12 fields, not 13; the loop below reads only indices 0 to
  // 11.
  const std::vector<std::string> names = columns(header());
  const std::vector<std::string> kept_fields = columns(format(kept));
  const std::vector<std::string> made_fields = columns(format(made));
  std::vector<std::string> found;
  // Every column but the last, the operations, which follow one by one.
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    if (kept_fields[i] != made_fields[i]) {
      found.push_back(names[i] + ": kept " + kept_fields[i] + ", made " + made_fields[i]);
    }
  }
  // Kept counts go in first with "none" as made; made counts then fill the second value, adding
  // "none" as kept for names only made holds, so pixel_set gives kept none, made 7.
  std::map<std::string, std::pair<std::string, std::string>> operations;  // kept, made
  for (const auto& [name, n] : kept.operations) operations[name] = {std::to_string(n), "none"};
  for (const auto& [name, n] : made.operations) {
    operations.try_emplace(name, "none", "none").first->second.second = std::to_string(n);
  }
  for (const auto& [name, values] : operations) {
    if (values.first != values.second) {
      found.push_back("operations " + name + ": kept " + values.first + ", made " + values.second);
    }
  }
  return found;
}

// Fields are read by whitespace, so the tabs of format and any spaces both separate them; the
// first twelve must all read or the line is refused.
bool parse(const std::string& line, Row& row) {
  std::istringstream in(line);
  std::string crc_page, crc_palette, operations;
  if (!(in >> row.call >> row.routine >> row.seed >> row.draws >> crc_page >> crc_palette >>
        row.mode >> row.view >> row.foreground >> row.background >> row.cursor >> row.boxes)) {
    return false;
  }
  row.page_crc = static_cast<uint32_t>(std::stoul(crc_page, nullptr, 16));
  row.palette_crc = static_cast<uint32_t>(std::stoul(crc_palette, nullptr, 16));
  row.operations.clear();
  std::string item;
  // Each remaining item is name=count, as "port_in=19900"; an item without '=' refuses the whole
  // line.
  while (in >> item) {
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos) return false;
    row.operations[item.substr(0, eq)] = std::stoull(item.substr(eq + 1));
  }
  return true;
}

// The first last_call calls of the sequence, in its order, on one headless host, so each call
// starts from the state the one before it left.
void run_sequence(const std::function<void(const Row&)>& take, int last_call) {
  display::HeadlessHost host;
  display::start_headless(host);
  const int code = display::run_headless([&] {
    driver::DriverFrame frame = driver::open_driver_frame();
    const auto calls = driver::workload_sequence().first(static_cast<std::size_t>(last_call));
    driver::make_calls(frame, calls, [&](const driver::SequenceCall& call, auto make) {
      record(call.number, workloads::routine_name(call.routine), host, make, take);
    });
  });
  // A code of zero or more means the run stopped early; it is reported on standard error only, and
  // rows already handed to take stand.
  if (code >= 0) std::fprintf(stderr, "golden: the sequence took the stop road (%d)\n", code);
}

void run_outside(const workloads::RoutineEntry& routine,
                 const std::function<void(const Row&)>& take) {
  display::HeadlessHost host;
  display::start_headless(host);
  const int code = display::run_headless([&] {
    // A routine outside the sequence is recorded as call 0, from its entry state and the start
    // seed.
    entry_states::run_alone(routine.name, platform::kSeedAtStart, [&](auto make) {
      record(0, routine.name, host, make, take);
    });
  });
  if (code >= 0) {
    std::fprintf(stderr, "golden: %s took the stop road (%d)\n",
                 std::string(routine.name).c_str(), code);
  }
}

}  // namespace golden
