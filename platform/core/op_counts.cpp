// Per-operation call counters (live only in the counted build).
#include "platform/op_counts.h"

#include "core/internal.h"

#include <bit>

namespace platform {

namespace {

// One argument log per operation, held in a function-local array built on first use; op must lie
// below Op::kCount.
std::vector<int64_t>& log_of(Op op) {
  static std::vector<int64_t> logs[static_cast<int>(Op::kCount)];
  return logs[static_cast<int>(op)];
}

}  // namespace

const std::vector<int64_t>& argument_log(Op op) { return log_of(op); }

// Reads each logged 64-bit word back as the double with those same bits, in the order logged.
std::vector<double> real_argument_log(Op op) {
  std::vector<double> values;
  values.reserve(log_of(op).size());
  for (const int64_t bits : log_of(op)) values.push_back(std::bit_cast<double>(bits));
  return values;
}

#ifdef PLATFORM_COUNT_OPS
uint64_t g_op_counts[static_cast<int>(Op::kCount)];
bool op_counting_enabled() { return true; }
uint64_t op_count(Op op) { return g_op_counts[static_cast<int>(op)]; }
// Clears every counter and every operation's argument log.
void op_counts_reset() {
  for (auto& c : g_op_counts) c = 0;
  for (int i = 0; i < static_cast<int>(Op::kCount); ++i) log_of(static_cast<Op>(i)).clear();
}
void log_argument(Op op, int64_t argument) {
  std::vector<int64_t>& log = log_of(op);
  // Only the first kArgumentLogLength arguments are kept; later ones are dropped until the next
  // reset.
  if (log.size() < kArgumentLogLength) log.push_back(argument);
}
#else
bool op_counting_enabled() { return false; }
uint64_t op_count(Op) { return 0; }
void op_counts_reset() {}
#endif

const char* op_name(Op op) {
  static const char* const names[] = {
#define PLATFORM_OP_NAME(name) #name,
      PLATFORM_OPERATIONS(PLATFORM_OP_NAME)
#undef PLATFORM_OP_NAME
  };
  const int i = static_cast<int>(op);
  // Names follow PLATFORM_OPERATIONS order, so index i gives the i-th listed operation; an
  // out-of-range value gives "?".
  return (i >= 0 && i < static_cast<int>(Op::kCount)) ? names[i] : "?";
}

}  // namespace platform
