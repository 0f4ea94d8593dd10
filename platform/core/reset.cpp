// A fresh core: what the process has at start-up, before the screen exists.
#include "core/internal.h"

namespace platform {

void core_reset() {
  reset_events();
  memory_reset();
  storage_reset();
  keys_reset();
  numbers_reset();
  strings_reset();
  clock_reset();
}

}  // namespace platform
