// The recorder of statement readings: the wrapped protocol check and the
// counts per source line.
#include "statement_readings.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/host.h"
#include "platform/runtime.h"

namespace readings {
namespace {

constexpr int32_t kLines = 4096;

bool g_recording = false;
std::size_t g_keep = 0;
uint64_t g_prefix = 0;
uint64_t g_total = 0;
std::array<uint64_t, kLines> g_counts{};
std::vector<int32_t> g_in_order;

}  // namespace

void start(std::size_t keep_in_order, uint64_t prefix) {
  g_counts.fill(0);
  g_prefix = prefix;
  g_total = 0;
  g_in_order.clear();
  g_in_order.reserve(keep_in_order);
  g_keep = keep_in_order;
  g_recording = true;
  event_pending.store(1, std::memory_order_relaxed);
}

void stop() { g_recording = false; }

uint64_t total() { return g_total; }

uint64_t at(int32_t line) { return line >= 0 && line < kLines ? g_counts[line] : 0; }

const std::vector<int32_t>& in_order() { return g_in_order; }

::testing::AssertionResult lines_read(int32_t first_line, int32_t last_line,
                                      std::initializer_list<LineReadings> expected) {
  std::string wrong;
  for (int32_t line = first_line; line <= last_line; ++line) {
    uint64_t want = 0;
    for (const LineReadings& entry : expected) {
      if (entry.line == line) want = entry.readings;
    }
    if (at(line) != want) {
      wrong += " line " + std::to_string(line) + ": " + std::to_string(at(line)) +
               " readings, not " + std::to_string(want) + ";";
    }
  }
  if (wrong.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "statement readings differ:" << wrong;
}

}  // namespace readings

// The protocol's check as the program under test calls it (the linker sends
// calls of statement_check here and the real one stays reachable).
extern "C" void __real__Z15statement_checki(int32_t line);

// While recording, the real check runs only when there is something for it
// to do (an error pending or a stop requested), so that the billion readings
// of a long routine stay cheap; a pause is not seen during a recording.
extern "C" void __wrap__Z15statement_checki(int32_t line) {
  using namespace readings;
  if (!g_recording) {
    __real__Z15statement_checki(line);
    return;
  }
  if (line >= 0 && line < kLines) ++g_counts[line];
  if (g_in_order.size() < g_keep) g_in_order.push_back(line);
  if (++g_total == g_prefix) {
    g_recording = false;
    throw PrefixEnd{};
  }
  if (pending_error_number != 0 || platform::stop_requested()) {
    __real__Z15statement_checki(line);
    event_pending.store(1, std::memory_order_relaxed);
  }
}
