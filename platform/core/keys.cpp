// The key buffer that key_poll reads: at most 15 keys, put in by the window
// thread and taken out by the program thread, as a single-producer,
// single-consumer ring without a lock. A pause takes the key that ends it.
#include <sched.h>

#include <atomic>

#include "core/internal.h"
#include "core/keys_internal.h"
#include "core/strings_internal.h"

namespace platform {
namespace {

// 16 cells hold 15 keys: a full ring keeps one cell free.
constexpr uint32_t kRingCells = 16;
constexpr uint16_t kExtendedKey = 0x100;

uint16_t g_ring[kRingCells];
std::atomic<uint32_t> g_head{0};  // next key to take (program thread)
std::atomic<uint32_t> g_tail{0};  // next free cell (window thread)
// Set while a pause waits for its key.
std::atomic<bool> g_pause_key_awaited{false};

// The two bytes of each extended key's text, a zero byte then the scan code.
constexpr auto make_extended_table() {
  struct Table {
    char bytes[256][2];
  } table{};
  for (int i = 0; i < 256; ++i) {
    table.bytes[i][0] = 0;
    table.bytes[i][1] = static_cast<char>(i);
  }
  return table;
}
constexpr auto kExtendedTexts = make_extended_table();
constexpr auto make_plain_table() {
  struct Table {
    char bytes[256];
  } table{};
  for (int i = 0; i < 256; ++i) table.bytes[i] = static_cast<char>(i);
  return table;
}
constexpr auto kPlainTexts = make_plain_table();

}  // namespace

void pause_key_expect() { g_pause_key_awaited.store(true); }
bool pause_key_awaited() { return g_pause_key_awaited.load(); }
void pause_key_cancel() { g_pause_key_awaited.store(false); }

bool key_buffer_push(uint8_t code, bool extended) {
  if (g_pause_key_awaited.load(std::memory_order_relaxed) && g_pause_key_awaited.exchange(false)) {
    return true;  // the key that ends the pause
  }
  const uint32_t tail = g_tail.load(std::memory_order_relaxed);
  const uint32_t next = (tail + 1) % kRingCells;
  if (next == g_head.load(std::memory_order_acquire)) return false;
  g_ring[tail] = static_cast<uint16_t>(code | (extended ? kExtendedKey : 0));
  g_tail.store(next, std::memory_order_release);
  return true;
}

bool key_buffer_has_key() {
  return g_head.load(std::memory_order_relaxed) != g_tail.load(std::memory_order_acquire);
}

void key_buffer_clear() {
  g_head.store(g_tail.load(std::memory_order_acquire), std::memory_order_release);
}

void keys_reset() {
  g_pause_key_awaited.store(false);
  g_head.store(0);
  g_tail.store(0);
}

}  // namespace platform

using namespace platform;

RuntimeString* key_poll() {
  PLATFORM_COUNT(key_poll);
  if (error_pending()) return temp_empty();
  sched_yield();
  const uint32_t head = g_head.load(std::memory_order_relaxed);
  if (head == g_tail.load(std::memory_order_acquire)) return temp_empty();
  const uint16_t key = g_ring[head];
  g_head.store((head + 1) % kRingCells, std::memory_order_release);
  const uint8_t code = static_cast<uint8_t>(key);
  if (key & kExtendedKey) return temp_wrap(kExtendedTexts.bytes[code], 2);
  return temp_wrap(&kPlainTexts.bytes[code], 1);
}
