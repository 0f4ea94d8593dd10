// Runtime strings: variables with their own heap bytes, and temporaries.
//
// Temporaries are made tens of millions of times, so they live on a stack of
// slots that is never freed: each slot keeps its byte buffer when it is
// released and reuses it when it is handed out again. A mark is a stack
// position; releasing to it makes every slot above it free again at once.
// Literals are wrapped as read-only temporaries without copying.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/internal.h"
#include "core/strings_internal.h"

RuntimeString runtime_empty_text = {const_cast<char*>(platform::kByteTexts.bytes), 0,
                                    kStringReadOnly, 0};

namespace platform {

TempSlot* g_temp_chunks[kMaxTempChunks];
uint32_t g_slot_capacity = 0;
uint32_t g_temp_top = 0;

void add_temp_chunk() {
  if (g_slot_capacity >= kMaxTempChunks * kSlotsPerChunk) critical_error(kErrorOutOfMemory);
  g_temp_chunks[g_slot_capacity / kSlotsPerChunk] = new TempSlot[kSlotsPerChunk]();
  g_slot_capacity += kSlotsPerChunk;
}

namespace {

// Gives heap bytes of `capacity` bytes room for `length` bytes, contents
// kept: the room starts at `minimum` and doubles. Memory used up is a
// critical error.
void grow_bytes(char*& bytes, int32_t& capacity, int32_t minimum, int32_t length) {
  int32_t room = capacity < minimum ? minimum : capacity;
  while (room < length) {
    room = room > (INT32_MAX / 2) ? INT32_MAX : room * 2;
  }
  char* grown = static_cast<char*>(std::realloc(bytes, static_cast<size_t>(room)));
  if (grown == nullptr) critical_error(kErrorOutOfMemory);
  bytes = grown;
  capacity = room;
}

// A variable's heap bytes start with room for this many.
constexpr int32_t kVariableBytesMinimum = 16;

// Gives a variable's heap bytes room for `length` bytes (contents kept).
[[gnu::noinline]] void grow_variable(RuntimeString* s, int32_t length) {
  grow_bytes(s->data, s->capacity, kVariableBytesMinimum, length);
}

inline TempSlot* as_slot(RuntimeString* s) { return reinterpret_cast<TempSlot*>(s); }

inline bool is_temporary(const RuntimeString* s) {
  return (s->flags & kStringTemporary) != 0;
}

}  // namespace

void grow_slot_buffer(TempSlot* slot, int32_t length) {
  grow_bytes(slot->buffer, slot->buffer_capacity, kSlotBufferMinimum, length);
}

RuntimeString* temp_from_bytes(const char* bytes, int32_t length) {
  RuntimeString* s = temp_with_length(length);
  copy_text_bytes(s->data, bytes, length);
  return s;
}

RuntimeString* temp_empty() { return temp_wrap(kByteTexts.bytes, 0); }

void string_set_bytes(RuntimeString* target, const char* bytes, int32_t length) {
  if (target->flags & kStringFixedLength) {
    // A fixed-length string keeps its length: cut or padded with spaces.
    const int32_t keep = length < target->len ? length : target->len;
    if (keep > 0) std::memmove(target->data, bytes, static_cast<size_t>(keep));
    if (target->len > keep) {
      std::memset(target->data + keep, ' ', static_cast<size_t>(target->len - keep));
    }
    return;
  }
  if (is_temporary(target)) {
    TempSlot* slot = as_slot(target);
    if (length > slot->buffer_capacity) grow_slot_buffer(slot, length);
    // The source may be this slot's own bytes.
    char* buffer = slot->buffer;
    if (bytes + length <= buffer || bytes >= buffer + slot->buffer_capacity) {
      copy_text_bytes(buffer, bytes, length);
    } else if (length > 0 && buffer != bytes) {
      std::memmove(buffer, bytes, static_cast<size_t>(length));
    }
    target->data = slot->buffer;
    target->flags &= ~static_cast<uint32_t>(kStringReadOnly);
  } else {
    if (length > target->capacity) {
      // The source may lie in the old bytes: copy before they move.
      char* old = target->data;
      const bool overlaps = bytes >= old && bytes < old + target->capacity;
      if (overlaps) {
        std::vector<char> copy(bytes, bytes + length);
        grow_variable(target, length);
        std::memcpy(target->data, copy.data(), static_cast<size_t>(length));
        target->len = length;
        return;
      }
      grow_variable(target, length);
    }
    if (length > 0) std::memmove(target->data, bytes, static_cast<size_t>(length));
  }
  target->len = length;
}

uint32_t temp_string_count() { return g_temp_top; }

void strings_reset() { g_temp_top = 0; }

}  // namespace platform

using namespace platform;

TempMark temp_string_mark() { return g_temp_top; }

int64_t release_temp_strings(TempMark mark, int64_t value) {
  PLATFORM_COUNT(release_temp_strings);
  if (mark < g_temp_top) g_temp_top = mark;
  return value;
}

RuntimeString* string_new(int32_t length, bool temporary) {
  PLATFORM_COUNT(string_new);
  if (length < 0) {
    raise_error(kErrorIllegalFunctionCall);
    length = 0;
  }
  if (temporary) {
    RuntimeString* s = temp_with_length(length);
    if (length > 0) std::memset(s->data, 0, static_cast<size_t>(length));
    return s;
  }
  auto* s = static_cast<RuntimeString*>(std::malloc(sizeof(RuntimeString)));
  if (s == nullptr) critical_error(kErrorOutOfMemory);
  s->data = nullptr;
  s->len = 0;
  s->flags = 0;
  s->capacity = 0;
  if (length > 0) {
    grow_variable(s, length);
    std::memset(s->data, 0, static_cast<size_t>(length));
    s->len = length;
  }
  return s;
}

RuntimeString* string_from_text(const char* zero_ended) {
  PLATFORM_COUNT(string_from_text);
  if (zero_ended == nullptr) return temp_empty();
  const size_t length = std::strlen(zero_ended);
  if (length > static_cast<size_t>(INT32_MAX)) {
    raise_error(kErrorIllegalFunctionCall);
    return temp_empty();
  }
  return temp_wrap(zero_ended, static_cast<int32_t>(length));
}

RuntimeString* string_from_text_len(const char* text, int32_t length) {
  PLATFORM_COUNT(string_from_text_len);
  if (length < 0 || (text == nullptr && length > 0)) {
    raise_error(kErrorIllegalFunctionCall);
    return temp_empty();
  }
  return temp_wrap(text != nullptr ? text : kByteTexts.bytes, length);
}

namespace {

// Every assignment but a short temporary into a variable with room.
[[gnu::noinline]] void assign_general(RuntimeString* target, RuntimeString* source) {
  if (target == nullptr || target == source) return;
  if (target->flags & kStringReadOnly) {
    raise_error(kErrorIllegalFunctionCall);
    return;
  }
  if (source == nullptr) {
    string_set_bytes(target, nullptr, 0);
    return;
  }
  const int32_t length = source->len;
  if (target->flags == 0 && length <= target->capacity && length > 0 &&
      source->flags == kStringTemporary) {
    // A variable that has room takes a temporary's bytes, which lie in the
    // temporary's own slot.
    copy_text_bytes(target->data, source->data, length);
    target->len = length;
  } else {
    string_set_bytes(target, source->data, length);
  }
  if (is_temporary(source)) {
    // Consumed: its bytes now belong to the target alone.
    source->data = nullptr;
    source->len = 0;
  }
}

}  // namespace

void string_assign(RuntimeString* target, RuntimeString* source) {
  PLATFORM_COUNT(string_assign);
  // The statement "variable = clock text" and its like: a short temporary
  // into a variable with room moves as one block, without a stack frame.
  if (target != nullptr && source != nullptr && target != source && target->flags == 0 &&
      source->flags == kStringTemporary) [[likely]] {
    const int32_t length = source->len;
    if (length > 0 && length <= kWideCopyBytes && target->capacity >= kWideCopyBytes) {
      copy_wide_block(target->data, source->data);
      target->len = length;
      source->data = nullptr;
      source->len = 0;
      return;
    }
  }
  assign_general(target, source);
}

RuntimeString* string_concat(RuntimeString* a, RuntimeString* b) {
  PLATFORM_COUNT(string_concat);
  const int32_t a_len = a != nullptr ? a->len : 0;
  const int32_t b_len = b != nullptr ? b->len : 0;
  if (b_len == 0) return a != nullptr ? a : temp_empty();
  if (a_len == 0) return b;
  if (a_len > INT32_MAX - b_len) {
    raise_error(kErrorIllegalFunctionCall);
    return temp_empty();
  }
  RuntimeString* s = temp_with_length(a_len + b_len);
  copy_text_bytes(s->data, a->data, a_len);
  copy_text_bytes(s->data + a_len, b->data, b_len);
  return s;
}

void string_free(RuntimeString* s) {
  PLATFORM_COUNT(string_free);
  if (s == nullptr) return;
  if (is_temporary(s)) {
    // The slot itself goes back at the next release to a mark below it.
    s->data = nullptr;
    s->len = 0;
    return;
  }
  std::free(s->data);
  std::free(s);
}

int32_t string_equal(RuntimeString* a, RuntimeString* b) {
  PLATFORM_COUNT(string_equal);
  const int32_t a_len = a != nullptr ? a->len : 0;
  const int32_t b_len = b != nullptr ? b->len : 0;
  if (a_len != b_len) return 0;
  if (a_len == 0) return -1;
  return std::memcmp(a->data, b->data, static_cast<size_t>(a_len)) == 0 ? -1 : 0;
}

RuntimeString* string_char(int32_t code) {
  PLATFORM_COUNT(string_char);
  if (code < 0 || code > 255) {
    raise_error(kErrorIllegalFunctionCall);
    return temp_empty();
  }
  return temp_of_byte(static_cast<uint8_t>(code));
}
