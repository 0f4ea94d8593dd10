// The key buffer that key_poll reads: at most 15 keys, put in by the window
// thread and taken out by the program thread, as a single-producer,
// single-consumer ring without a lock. A pause takes the key that ends it.
//
// A poll yields the processor once. A program that waits for a key polls
// without end, so once the buffer has stayed empty for far more polls than
// the key drain makes, a poll waits for the next key (or a short time-out,
// so that stop and pause requests are still seen) instead of spinning.
#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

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

// Empty polls in a row before a poll waits: 20 times the key drain's polls.
constexpr uint32_t kIdlePolls = 20000;
constexpr auto kIdleWait = std::chrono::milliseconds(5);
uint32_t g_empty_polls = 0;  // program thread
uint64_t g_idle_waits = 0;   // program thread
std::mutex g_idle_lock;
std::condition_variable g_key_typed;
std::atomic<bool> g_poll_waiting{false};

// Waits until a key is in the buffer or kIdleWait has passed. The waiting
// flag and the ring's tail are both sequentially consistent, so a key put in
// meanwhile either is seen here or finds the flag set and wakes the wait.
// The window thread wakes it without taking the lock, so it never waits for
// the program thread; a wake-up that comes just before the wait begins is
// lost, and the time-out bounds that delay.
void wait_for_key() {
  ++g_idle_waits;
  std::unique_lock<std::mutex> lock(g_idle_lock);
  g_poll_waiting.store(true);
  g_key_typed.wait_for(lock, kIdleWait, [] { return g_head.load() != g_tail.load(); });
  g_poll_waiting.store(false);
}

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
  g_tail.store(next);
  if (g_poll_waiting.load()) g_key_typed.notify_one();
  return true;
}

bool key_buffer_has_key() {
  return g_head.load(std::memory_order_relaxed) != g_tail.load(std::memory_order_acquire);
}

void key_buffer_clear() {
  g_head.store(g_tail.load(std::memory_order_acquire), std::memory_order_release);
}

uint64_t key_poll_idle_waits() { return g_idle_waits; }

void keys_reset() {
  g_pause_key_awaited.store(false);
  g_empty_polls = 0;
  g_idle_waits = 0;
  g_head.store(0);
  g_tail.store(0);
}

}  // namespace platform

using namespace platform;

RuntimeString* key_poll() {
  PLATFORM_COUNT(key_poll);
  if (error_pending()) return temp_empty();
  if (g_empty_polls < kIdlePolls) {
    sched_yield();
  } else {
    wait_for_key();
  }
  const uint32_t head = g_head.load(std::memory_order_relaxed);
  if (head == g_tail.load(std::memory_order_acquire)) {
    if (g_empty_polls < kIdlePolls) ++g_empty_polls;
    return temp_empty();
  }
  g_empty_polls = 0;
  const uint16_t key = g_ring[head];
  g_head.store((head + 1) % kRingCells, std::memory_order_release);
  const uint8_t code = static_cast<uint8_t>(key);
  if (key & kExtendedKey) return temp_wrap(kExtendedTexts.bytes[code], 2);
  return temp_of_byte(code);
}
