// Per-operation call counters (live only in the counted build).
#include "platform/op_counts.h"

#include "core/internal.h"

namespace platform {

#ifdef PLATFORM_COUNT_OPS
uint64_t g_op_counts[static_cast<int>(Op::kCount)];
bool op_counting_enabled() { return true; }
uint64_t op_count(Op op) { return g_op_counts[static_cast<int>(op)]; }
void op_counts_reset() {
  for (auto& c : g_op_counts) c = 0;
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
  return (i >= 0 && i < static_cast<int>(Op::kCount)) ? names[i] : "?";
}

}  // namespace platform
