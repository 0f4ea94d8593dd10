// Storage scopes, the variable pool, array blocks and the low-memory
// variable stack in segment 80.
#include <cstdlib>
#include <cstring>

#include "core/internal.h"

namespace platform {
namespace {

constexpr uint32_t kPoolBytes = 1u << 20;
alignas(16) uint8_t g_pool[kPoolBytes];
uint32_t g_pool_top = 0;

uint64_t g_next_lock_id = 1;

// Segment 80's variable area: offsets 0..65535 of segment 80 (address 1280..).
constexpr uint32_t kLowVarSegmentAddress = 80u * 16u;
constexpr uint32_t kLowVarTop = 65536;
// The lowest offset the stack may reach: below it lies nothing of ours.
constexpr uint32_t kLowVarFloor = 32768;
// The runtime takes the area's top 16 bytes at start-up.
constexpr uint32_t kLowVarReserved = 16;
uint32_t g_low_sp = kLowVarTop - kLowVarReserved;

}  // namespace

void storage_reset() {
  std::memset(g_pool, 0, g_pool_top);
  g_pool_top = 0;
  g_next_lock_id = 1;
  g_low_sp = kLowVarTop - kLowVarReserved;
}

}  // namespace platform

using namespace platform;

MemLock* mem_lock_open() {
  PLATFORM_COUNT(mem_lock_open);
  auto* lock = static_cast<MemLock*>(std::malloc(sizeof(MemLock)));
  if (lock == nullptr) critical_error(kErrorOutOfMemory);
  lock->id = g_next_lock_id++;
  lock->type = 0;
  lock->block = nullptr;
  return lock;
}

void mem_lock_release(MemLock* lock) {
  PLATFORM_COUNT(mem_lock_release);
  std::free(lock);
}

void* static_alloc(uint32_t bytes) {
  PLATFORM_COUNT(static_alloc);
  // Rounded in 64 bits: a size near 4 GiB must not wrap round to nothing.
  const uint64_t rounded = (uint64_t{bytes} + 7u) & ~uint64_t{7};
  if (rounded > kPoolBytes - g_pool_top) critical_error(kErrorOutOfMemory);
  uint8_t* p = g_pool + g_pool_top;
  g_pool_top += static_cast<uint32_t>(rounded);
  std::memset(p, 0, static_cast<size_t>(rounded));
  return p;
}

uint32_t pool_position() { return g_pool_top; }

void pool_restore(uint32_t position) {
  g_pool_top = position <= kPoolBytes ? position : 0;
}

void* block_alloc(uint32_t bytes) {
  PLATFORM_COUNT(block_alloc);
  void* p = std::calloc(1, bytes == 0 ? 1 : bytes);
  if (p == nullptr) critical_error(kErrorOutOfMemory);
  return p;
}

void block_free(void* block) {
  PLATFORM_COUNT(block_free);
  std::free(block);
}

uint32_t lowmem_stack_position() { return g_low_sp; }

uint32_t lowmem_stack_push(uint32_t bytes) {
  if (bytes > g_low_sp || g_low_sp - bytes < kLowVarFloor) critical_error(kErrorLowMemoryAreaFull);
  g_low_sp -= bytes;
  std::memset(g_low_memory + kLowVarSegmentAddress + g_low_sp, 0, bytes);
  return g_low_sp;
}

void lowmem_stack_restore(uint32_t position) {
  if (position <= kLowVarTop) g_low_sp = position;
}

uint8_t* lowmem_variable_at(uint32_t offset) {
  return g_low_memory + kLowVarSegmentAddress + (offset & 0xFFFFu);
}
