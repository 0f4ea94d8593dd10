// Emulated low memory, the segment of the byte operations, the ports and the
// state that other threads hand to them (tick counter, scan codes, frames).
#include <atomic>
#include <cstring>
#include <mutex>

#include "core/internal.h"

namespace platform {

alignas(64) uint8_t g_low_memory[kLowMemorySize];

namespace {

// Segment base of peek_byte and poke_byte: address 1280 until segment_set.
uint32_t g_segment_base = 1280;

PortReader g_palette_port_reader = nullptr;

// Scan codes for port 96, filled by the window thread.
std::mutex g_scan_lock;
constexpr int kScanQueueSize = 64;
uint8_t g_scan_queue[kScanQueueSize];
int g_scan_head = 0;
int g_scan_count = 0;
uint8_t g_scan_last = 0;

std::atomic<bool> g_frame_shown{false};

constexpr uint32_t kTickAddress = 0x46C;

// Byte access that may meet the display thread's tick writes: relaxed atomics
// compile to plain moves.
inline uint8_t load_byte(uint32_t address) {
  return std::atomic_ref<uint8_t>(g_low_memory[address]).load(std::memory_order_relaxed);
}
inline void store_byte(uint32_t address, uint8_t value) {
  std::atomic_ref<uint8_t>(g_low_memory[address]).store(value, std::memory_order_relaxed);
}

// Whether an operation on a segment, an offset or a port goes on: the
// number must fit a word, signed or unsigned, or it is an overflow.
inline bool goes_on_with_word(int64_t v) {
  return operation_goes_on(v >= -65536 && v <= 65535 ? kArgumentsAccepted : kErrorOverflow);
}

// The LowMemory address of an offset in the current segment.
inline uint32_t segment_address(int64_t offset) {
  return g_segment_base + static_cast<uint32_t>(offset & 0xFFFF);
}

}  // namespace

uint8_t* low_memory() { return g_low_memory; }

void set_palette_port_reader(PortReader reader) { g_palette_port_reader = reader; }

void write_tick_count(uint32_t ticks) {
  for (uint32_t i = 0; i < 4; ++i) {
    store_byte(kTickAddress + i, static_cast<uint8_t>(ticks >> (8 * i)));
  }
}

void note_frame_shown() { g_frame_shown.store(true, std::memory_order_relaxed); }

void scan_code_push(uint8_t code) {
  std::lock_guard<std::mutex> guard(g_scan_lock);
  if (g_scan_count == kScanQueueSize) return;  // a full queue drops new codes
  g_scan_queue[(g_scan_head + g_scan_count) % kScanQueueSize] = code;
  ++g_scan_count;
}

void memory_reset() {
  std::memset(g_low_memory, 0, kLowMemorySize);
  g_segment_base = 1280;
  {
    std::lock_guard<std::mutex> guard(g_scan_lock);
    g_scan_head = g_scan_count = 0;
    g_scan_last = 0;
  }
  g_frame_shown.store(false);
}

}  // namespace platform

using namespace platform;

void segment_set(int64_t segment) {
  PLATFORM_COUNT(segment_set);
  if (!goes_on_with_word(segment)) return;
  g_segment_base = static_cast<uint32_t>(segment & 0xFFFF) * 16u;
}

int32_t peek_byte(int64_t offset) {
  PLATFORM_COUNT(peek_byte);
  PLATFORM_LOG_ARGUMENT(peek_byte, offset);
  if (!goes_on_with_word(offset)) return 0;
  return load_byte(segment_address(offset));
}

void poke_byte(int64_t offset, int64_t value) {
  PLATFORM_COUNT(poke_byte);
  PLATFORM_LOG_ARGUMENT(poke_byte, offset);
  if (!goes_on_with_word(offset)) return;
  store_byte(segment_address(offset), static_cast<uint8_t>(value));
}

int32_t port_in(int64_t port) {
  PLATFORM_COUNT(port_in);
  PLATFORM_LOG_ARGUMENT(port_in, port);
  if (!goes_on_with_word(port)) return 0;
  switch (port & 0xFFFF) {
    case 96: {
      std::lock_guard<std::mutex> guard(g_scan_lock);
      if (g_scan_count > 0) {
        g_scan_last = g_scan_queue[g_scan_head];
        g_scan_head = (g_scan_head + 1) % kScanQueueSize;
        --g_scan_count;
      }
      return g_scan_last;
    }
    case 969:
      return g_palette_port_reader != nullptr ? g_palette_port_reader() : 0;
    case 986:
      return g_frame_shown.exchange(false, std::memory_order_relaxed) ? 8 : 0;
    default:
      return 0;
  }
}
