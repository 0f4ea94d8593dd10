// How the core's own operations make and fill strings (number texts, clock
// texts, key texts). Only platform/core includes this file.
#pragma once

#include <cstdint>
#include <cstring>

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

// A slot's buffer, once it has one, holds at least this many bytes, so a
// text of up to 16 bytes in it can be read or written as one 16-byte block.
constexpr int32_t kSlotBufferMinimum = 32;
constexpr int32_t kWideCopyBytes = 16;
static_assert(kSlotBufferMinimum >= kWideCopyBytes);

// The stack of slots, in chunks that never move.
constexpr uint32_t kSlotsPerChunk = 4096;
constexpr uint32_t kMaxTempChunks = 1024;
extern TempSlot* g_temp_chunks[kMaxTempChunks];
extern uint32_t g_slot_capacity;
extern uint32_t g_temp_top;
[[gnu::noinline]] void add_temp_chunk();
[[gnu::noinline]] void grow_slot_buffer(TempSlot* slot, int32_t length);

inline TempSlot* temp_slot_push() {
  if (g_temp_top >= g_slot_capacity) [[unlikely]] add_temp_chunk();
  const uint32_t index = g_temp_top++;
  return &g_temp_chunks[index / kSlotsPerChunk][index % kSlotsPerChunk];
}

// A new temporary of `length` bytes in its slot's own buffer (bytes unset).
inline RuntimeString* temp_with_length(int32_t length) {
  TempSlot* slot = temp_slot_push();
  if (length > slot->buffer_capacity) [[unlikely]] grow_slot_buffer(slot, length);
  slot->text.data = slot->buffer;
  slot->text.len = length;
  slot->text.flags = kStringTemporary;
  slot->text.capacity = 0;
  return &slot->text;
}

// Copies `length` bytes, `Width` to twice `Width` of them, as two blocks of
// `Width` bytes that may overlap: the head and the tail.
template <size_t Width>
inline void copy_head_and_tail(char* target, const char* source, size_t length) {
  struct Block {
    char bytes[Width];
  } head, tail;
  std::memcpy(&head, source, Width);
  std::memcpy(&tail, source + length - Width, Width);
  std::memcpy(target, &head, Width);
  std::memcpy(target + length - Width, &tail, Width);
}

// Copies `length` bytes between buffers that do not overlap. Texts are short
// (clock texts, numbers, single characters): up to 32 bytes are copied in two
// moves each way instead of a library call.
inline void copy_text_bytes(char* target, const char* source, int32_t length) {
  const auto n = static_cast<size_t>(length);
  if (length > 16) {
    if (length > 32) {
      std::memcpy(target, source, n);
    } else {
      copy_head_and_tail<16>(target, source, n);
    }
  } else if (length >= 8) {
    copy_head_and_tail<8>(target, source, n);
  } else if (length >= 4) {
    copy_head_and_tail<4>(target, source, n);
  } else if (length > 0) {
    target[0] = source[0];
    target[n / 2] = source[n / 2];
    target[n - 1] = source[n - 1];
  }
}

// Copies one 16-byte block: `length` bytes of text and whatever follows them,
// for buffers known to hold 16 bytes. One load and one store, so a load of a
// block stored just before is forwarded whole.
inline void copy_wide_block(char* target, const char* source) {
  struct Block {
    char bytes[kWideCopyBytes];
  } block;
  std::memcpy(&block, source, sizeof block);
  std::memcpy(target, &block, sizeof block);
}

// The one-byte texts of the codes 0 to 255, code i at byte i: a temporary of
// one byte points into it instead of holding a copy.
struct ByteTexts {
  char bytes[256];
};
constexpr ByteTexts make_byte_texts() {
  ByteTexts texts{};
  for (int i = 0; i < 256; ++i) texts.bytes[i] = static_cast<char>(i);
  return texts;
}
inline constexpr ByteTexts kByteTexts = make_byte_texts();

// A new temporary holding a copy of the bytes.
RuntimeString* temp_from_bytes(const char* bytes, int32_t length);
// A read-only temporary that points at bytes which outlive it.
inline RuntimeString* temp_wrap(const char* bytes, int32_t length) {
  TempSlot* slot = temp_slot_push();
  slot->text.data = const_cast<char*>(bytes);
  slot->text.len = length;
  slot->text.flags = kStringTemporary | kStringReadOnly;
  slot->text.capacity = 0;
  return &slot->text;
}
// A read-only temporary of the one-byte text of `code`.
inline RuntimeString* temp_of_byte(uint8_t code) { return temp_wrap(&kByteTexts.bytes[code], 1); }
RuntimeString* temp_empty();

// Gives `target` these bytes (fixed-length strings keep their length).
void string_set_bytes(RuntimeString* target, const char* bytes, int32_t length);

// The number of temporaries alive (tests).
uint32_t temp_string_count();

}  // namespace platform
