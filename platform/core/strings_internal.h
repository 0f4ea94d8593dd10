// How the core's own operations make and fill strings (number texts, clock
// texts, key texts). Only platform/core includes this file.
#pragma once

#include <cstdint>

#include "platform/runtime.h"

namespace platform {

// A temporary's slot: the string the program sees, then the bytes the slot
// keeps across releases. `text` comes first so a temporary's RuntimeString*
// is its slot's address.
struct TempSlot {
  RuntimeString text;
  char* buffer;
  int32_t buffer_capacity;
};

TempSlot* temp_slot_push();
// A new temporary of `length` bytes in its slot's own buffer (bytes unset).
RuntimeString* temp_with_length(int32_t length);
// A new temporary holding a copy of the bytes.
RuntimeString* temp_from_bytes(const char* bytes, int32_t length);
// A read-only temporary that points at bytes which outlive it.
RuntimeString* temp_wrap(const char* bytes, int32_t length);
RuntimeString* temp_empty();

// Gives `target` these bytes (fixed-length strings keep their length).
void string_set_bytes(RuntimeString* target, const char* bytes, int32_t length);

// The number of temporaries alive (tests).
uint32_t temp_string_count();

}  // namespace platform
