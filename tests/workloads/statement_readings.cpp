// The recorder of statement readings: the statement watcher the recording
// installs and the counts per source line.
#include "statement_readings.h"

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/host.h"
#include "platform/runtime.h"
#include "platform/runtime_access.h"

namespace readings {
namespace {

std::size_t g_keep = 0;
uint64_t g_prefix = 0;
uint64_t g_total = 0;
std::array<uint64_t, kLines> g_counts{};
std::vector<int32_t> g_in_order;

bool record(int32_t line);

// Puts the watcher back when the check it stood aside for ends, also by the
// stop road.
struct WatcherBack {
  ~WatcherBack() { platform::set_statement_watcher(record); }
};

// Every reading is recorded by its line. The check itself runs only when
// there is something for it to do (an error pending or a stop requested),
// so that the billion readings of a long routine stay cheap; a pause is not
// seen during a recording.
bool record(int32_t line) {
  if (line >= 0 && line < kLines) ++g_counts[line];
  if (g_in_order.size() < g_keep) g_in_order.push_back(line);
  if (++g_total == g_prefix) {
    platform::set_statement_watcher(nullptr);
    throw PrefixEnd{};
  }
  if (pending_error_number != 0 || platform::stop_requested()) {
    {
      platform::set_statement_watcher(nullptr);
      const WatcherBack back;
      statement_check(line);
    }
    event_pending.store(1, std::memory_order_relaxed);
  }
  return false;
}

}  // namespace

void start(std::size_t keep_in_order, uint64_t prefix) {
  g_counts.fill(0);
  g_prefix = prefix;
  g_total = 0;
  g_in_order.clear();
  g_in_order.reserve(keep_in_order);
  g_keep = keep_in_order;
  platform::set_statement_watcher(record);
  event_pending.store(1, std::memory_order_relaxed);
}

void stop() { platform::set_statement_watcher(nullptr); }

uint64_t total() { return g_total; }

uint64_t at(int32_t line) { return line >= 0 && line < kLines ? g_counts[line] : 0; }

const std::vector<int32_t>& in_order() { return g_in_order; }

}  // namespace readings
