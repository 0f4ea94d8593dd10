// The runtime's clock: the date and time texts, timer_seconds in steps of
// 1/18.2 s since local midnight, and the tick count the display thread
// writes into low memory.
//
// timer_seconds counts from a base taken at reset: the process clock's
// milliseconds since then plus the local time of day at that instant, so a
// change of the wall clock during a run does not move it. The clock texts
// read the wall clock on every call but derive their text again only when
// the second changes.
#include <atomic>
#include <cstring>
#include <ctime>

#include "core/internal.h"
#include "core/strings_internal.h"

namespace platform {
namespace {

constexpr int64_t kMillisecondsPerDay = 86'400'000;

// Process clock (milliseconds) and local time of day (milliseconds since
// midnight) at the same instant, taken at reset.
std::atomic<int64_t> g_base_process_ms{0};
std::atomic<int64_t> g_base_day_ms{0};
// Tests: a fixed time of day, or -1 for the running clock.
std::atomic<int64_t> g_fixed_day_ms{-1};

// The texts of the last second seen.
time_t g_text_second = -1;
// Padded to one block each: a clock text moves into its temporary as one
// 16-byte store.
alignas(16) char g_date_text[kWideCopyBytes];
alignas(16) char g_time_text[kWideCopyBytes];
constexpr int32_t kDateTextLength = 10;  // "mm-dd-yyyy"
constexpr int32_t kTimeTextLength = 8;   // "hh:mm:ss"

int64_t process_milliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// The local time of day of a wall-clock instant, in milliseconds.
int64_t local_day_milliseconds(const timespec& wall) {
  tm local;
  const time_t seconds = wall.tv_sec;
  localtime_r(&seconds, &local);
  return (static_cast<int64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 +
         wall.tv_nsec / 1'000'000;
}

int64_t day_milliseconds_now() {
  const int64_t fixed = g_fixed_day_ms.load(std::memory_order_relaxed);
  if (fixed >= 0) return fixed;
  const int64_t elapsed = process_milliseconds() - g_base_process_ms.load(std::memory_order_relaxed);
  return (g_base_day_ms.load(std::memory_order_relaxed) + elapsed) % kMillisecondsPerDay;
}

void put2(char* p, int v) {
  p[0] = static_cast<char>('0' + v / 10 % 10);
  p[1] = static_cast<char>('0' + v % 10);
}

// Derives both texts for the local time of `second`.
[[gnu::noinline]] void derive_texts(time_t second) {
  tm local;
  localtime_r(&second, &local);
  put2(g_date_text, local.tm_mon + 1);
  g_date_text[2] = '-';
  put2(g_date_text + 3, local.tm_mday);
  g_date_text[5] = '-';
  int year = local.tm_year + 1900;
  if (year < 0) year = 0;
  put2(g_date_text + 6, year / 100);
  put2(g_date_text + 8, year);
  put2(g_time_text, local.tm_hour);
  g_time_text[2] = ':';
  put2(g_time_text + 3, local.tm_min);
  g_time_text[5] = ':';
  put2(g_time_text + 6, local.tm_sec);
  g_text_second = second;
}

// The wall clock's whole seconds are the cheapest clock read there is.
inline void refresh_texts() {
  const time_t now = std::time(nullptr);
  if (now != g_text_second) [[unlikely]] derive_texts(now);
}

// A temporary holding one of the clock texts, `length` bytes long, as of
// this second.
inline RuntimeString* temp_clock_text(const char* text, int32_t length) {
  refresh_texts();
  RuntimeString* s = temp_with_length(length);
  copy_wide_block(s->data, text);
  return s;
}

// Whole ticks of 18.2 per second in a time of day: ms / 1000 x 18.2 is
// ms x 182 / 10000, to the nearest tick, ties to even.
uint32_t ticks_at(int64_t milliseconds_since_midnight) {
  const int64_t scaled = milliseconds_since_midnight * 182;
  int64_t ticks = scaled / 10000;
  const int64_t rest = scaled % 10000;
  if (rest > 5000 || (rest == 5000 && (ticks & 1) != 0)) ++ticks;
  return static_cast<uint32_t>(ticks);
}

}  // namespace

void clock_reset() {
  timespec wall;
  clock_gettime(CLOCK_REALTIME, &wall);
  const int64_t process = process_milliseconds();
  g_base_day_ms.store(local_day_milliseconds(wall));
  g_base_process_ms.store(process);
  g_text_second = -1;
}

float timer_seconds_at(int64_t milliseconds_since_midnight) {
  return static_cast<float>(static_cast<double>(ticks_at(milliseconds_since_midnight)) / 18.2);
}

void clock_fix_for_test(int64_t milliseconds_since_midnight) {
  g_fixed_day_ms.store(milliseconds_since_midnight < 0 ? -1
                                                       : milliseconds_since_midnight % kMillisecondsPerDay);
}

uint32_t tick_count_now() { return ticks_at(day_milliseconds_now()); }

}  // namespace platform

using namespace platform;

RuntimeString* date_string() {
  PLATFORM_COUNT(date_string);
  if (error_pending()) return temp_empty();
  return temp_clock_text(g_date_text, kDateTextLength);
}

RuntimeString* time_string() {
  PLATFORM_COUNT(time_string);
  if (error_pending()) return temp_empty();
  return temp_clock_text(g_time_text, kTimeTextLength);
}

float timer_seconds() {
  PLATFORM_COUNT(timer_seconds);
  if (error_pending()) return 0.0f;
  return timer_seconds_at(day_milliseconds_now());
}
