// Emulated memory, segments and ports; the key buffer and key_poll; the
// clock texts and timer_seconds.
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <regex>
#include <set>

#include "core_test_host.h"
#include "platform/runtime_access.h"

namespace core_test {
namespace {

using MemoryTest = CoreTest;
using KeysTest = CoreTest;
using ClockTest = CoreTest;

// After core_reset the byte functions address 1280 plus the offset, so offset 3 is byte 1283.
TEST_F(MemoryTest, ByteOperationsStartAtAddress1280) {
  poke_byte(3, 0x1234);  // the low byte is stored
  EXPECT_EQ(platform::low_memory()[1283], 0x34);
  // Stored as its low byte, so -1 reads back as 255.
  poke_byte(4, -1);
  EXPECT_EQ(peek_byte(4), 255);
}

TEST_F(MemoryTest, SegmentsTakeTheLow16BitsTimes16) {
  // -18432 has low 16 bits B800h, and 16 × B800h is B8000h.
  segment_set(-18432);  // B800h
  poke_byte(1680, 7);
  EXPECT_EQ(platform::low_memory()[0xB8000 + 1680], 7);
  // The low 16 bits of -65536 are 0, so this selects segment 0, and offset -1 becomes 65535.
  segment_set(-65536);
  poke_byte(-1, 9);  // offset 65535 of segment 0
  EXPECT_EQ(platform::low_memory()[65535], 9);
  // 65535 × 16 + 65535 = 10FFEFh, the highest byte any segment and offset can reach.
  segment_set(65535);  // the highest byte reachable lies inside LowMemory
  poke_byte(65535, 5);
  EXPECT_EQ(platform::low_memory()[65535u * 16 + 65535], 5);
  EXPECT_EQ(peek_byte(65535), 5);
  EXPECT_EQ(pending_error_number, 0);
}

TEST_F(MemoryTest, ArgumentsOutsideTheWordRangeAreOverflow) {
  // Each value lies outside -65536..65535, the range the calls above accept.
  const int64_t bad[] = {-65537, 65536, INT64_MIN, INT64_MAX};
  for (int64_t value : bad) {
    pending_error_number = 0;
    segment_set(value);
    EXPECT_EQ(pending_error_number, kErrorOverflow) << "segment " << value;
    pending_error_number = 0;
    EXPECT_EQ(peek_byte(value), 0);
    EXPECT_EQ(pending_error_number, kErrorOverflow) << "peek " << value;
    pending_error_number = 0;
    poke_byte(value, 1);
    EXPECT_EQ(pending_error_number, kErrorOverflow) << "poke " << value;
    pending_error_number = 0;
    EXPECT_EQ(port_in(value), 0);
    EXPECT_EQ(pending_error_number, kErrorOverflow) << "port " << value;
  }
  // The failed segment_set left the base alone.
  pending_error_number = 0;
  // The base is still the 1280 that core_reset set, since every segment_set above failed.
  poke_byte(0, 77);
  EXPECT_EQ(platform::low_memory()[1280], 77);
}

TEST_F(MemoryTest, NothingHappensWhileAnErrorIsPending) {
  platform::low_memory()[1280] = 3;
  raise_error(kErrorIllegalFunctionCall);
  // Ignored while the error is pending, so the base stays at 1280 and the poke at offset 0 stores
  // nothing there.
  segment_set(0);
  poke_byte(0, 99);
  EXPECT_EQ(peek_byte(0), 0);
  EXPECT_EQ(platform::low_memory()[1280], 3);
  // Byte 0 is checked as well, to show that segment_set(0) took no effect.
  EXPECT_EQ(platform::low_memory()[0], 0);
}

TEST_F(MemoryTest, Ports) {
  EXPECT_EQ(port_in(96), 0);  // nothing typed yet
  platform::scan_code_push(0x1E);
  platform::scan_code_push(0x9E);
  EXPECT_EQ(port_in(96), 0x1E);
  EXPECT_EQ(port_in(96), 0x9E);
  // Port 96 hands out scan codes first in, first out.
  EXPECT_EQ(port_in(96), 0x9E);  // empty queue: the last code again
  EXPECT_EQ(port_in(96 - 65536), 0x9E);  // ports are taken modulo 65536
  EXPECT_EQ(port_in(986), 0);
  platform::note_frame_shown();
  // Port 986 gives 8 once after each frame shown, then 0 again.
  EXPECT_EQ(port_in(986), 8);
  EXPECT_EQ(port_in(986), 0);
  for (int64_t port : {0, 1, 95, 97, 999, 65535}) EXPECT_EQ(port_in(port), 0) << port;
  // Port 969 is answered by whichever reader is installed. The reader is removed again at the end
  // of the test.
  platform::set_palette_port_reader([] { return 42; });
  EXPECT_EQ(port_in(969), 42);
  platform::set_palette_port_reader(nullptr);
}

TEST_F(MemoryTest, TickCounterLiesAt0x46C) {
  // The count is laid out low byte first across 0x46C..0x46E of segment 0.
  platform::write_tick_count(0x123456);
  segment_set(0);
  EXPECT_EQ(peek_byte(0x46C), 0x56);
  EXPECT_EQ(peek_byte(0x46D), 0x34);
  EXPECT_EQ(peek_byte(0x46E), 0x12);
}

TEST_F(KeysTest, BufferHoldsFifteenKeysInOrder) {
  // Fifteen keys fit; the sixteenth push is refused and returns false.
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(platform::key_buffer_push('a' + i, false)) << i;
  EXPECT_FALSE(platform::key_buffer_push('z', false));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(text_of(key_poll()), std::string(1, 'a' + i));
  EXPECT_EQ(text_of(key_poll()), "");
  EXPECT_FALSE(platform::key_buffer_has_key());
  // The ring wraps around.
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(platform::key_buffer_push('0' + round % 10, false));
    ASSERT_EQ(text_of(key_poll()), std::string(1, '0' + round % 10));
  }
}

TEST_F(KeysTest, ExtendedKeyIsAZeroByteAndTheScanCode) {
  // An extended key reads as two bytes, a zero and its code. A plain key of code 0 reads as the
  // single zero byte.
  platform::key_buffer_push(0x48, true);
  platform::key_buffer_push(0, false);
  EXPECT_EQ(text_of(key_poll()), std::string("\0\x48", 2));
  EXPECT_EQ(text_of(key_poll()), std::string("\0", 1));
}

TEST_F(KeysTest, ClearAndPendingErrors) {
  platform::key_buffer_push('a', false);
  platform::key_buffer_push('b', false);
  raise_error(kErrorIllegalFunctionCall);
  // A poll under a pending error gives an empty string and does not take the key.
  EXPECT_EQ(text_of(key_poll()), "");  // the key stays for later
  EXPECT_TRUE(platform::key_buffer_has_key());
  pending_error_number = 0;
  platform::key_buffer_clear();
  EXPECT_FALSE(platform::key_buffer_has_key());
  EXPECT_EQ(text_of(key_poll()), "");
}

// A program left waiting for a key stops spinning once the buffer has stayed
// empty for far more polls than the key drain makes; a key typed then is
// still taken at once, and the polls after it only yield again.
TEST_F(KeysTest, LongWaitsForAKeyStopSpinningButSeeTheKeyAtOnce) {
  using namespace std::chrono;
  // Releasing back to this mark after each poll keeps millions of polls from piling up temporary
  // strings.
  const TempMark mark = temp_string_mark();
  auto empty_polls = [mark](int count) {
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(key_poll()->len, 0);
      release_temp_strings(mark);
    }
  };
  // The second round shows that a key taken after the waits have begun restores the 1,000 polls
  // that do not wait.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The key drain: 1,000 polls after a key, none of them waiting.
    platform::key_buffer_push('a', false);
    EXPECT_EQ(text_of(key_poll()), "a");
    const uint64_t waits = platform::key_poll_idle_waits();
    empty_polls(1000);
    EXPECT_EQ(platform::key_poll_idle_waits(), waits);
    // Far more empty polls: then every poll waits.
    int polls = 1000;
    // Counts polls up to the first wait, capped at ten million, and then expects at least 10,000.
    for (; platform::key_poll_idle_waits() == waits && polls < 10'000'000; ++polls) {
      empty_polls(1);
    }
    EXPECT_GE(polls, 10'000);
    timespec cpu_start{}, cpu_end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu_start);
    const auto wall_start = steady_clock::now();
    while (steady_clock::now() - wall_start < milliseconds(150)) empty_polls(1);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu_end);
    const double cpu = (cpu_end.tv_sec - cpu_start.tv_sec) + (cpu_end.tv_nsec - cpu_start.tv_nsec) * 1e-9;
    // Over 150 ms of wall time the thread may use at most half that in CPU time.
    EXPECT_LT(cpu, 0.075) << "the waiting polls spin";

    std::atomic<int64_t> typed_at{0};
    std::thread typist([&typed_at] {
      std::this_thread::sleep_for(milliseconds(20));
      // Recorded just before the push, so the measured delay includes the push itself.
      typed_at = steady_clock::now().time_since_epoch().count();
      platform::key_buffer_push('k', false);
    });
    std::string key;
    while (key.empty()) {
      key = text_of(key_poll());
      release_temp_strings(mark);
    }
    const auto seen = steady_clock::now().time_since_epoch().count();
    typist.join();
    EXPECT_EQ(key, "k");
    // The waiting loop must see the key within 20 ms of its being typed.
    EXPECT_LT(nanoseconds(seen - typed_at.load()), milliseconds(20)) << "the key came late";
  }
}

TEST_F(ClockTest, TimerStepsAreWholeTicksOf18Point2PerSecond) {
  EXPECT_EQ(platform::timer_seconds_at(0), 0.0f);
  // 1000 ms is 18.2 ticks, which rounds to 18, giving 18/18.2 seconds. 5000 ms is exactly 91
  // ticks, which is 5 seconds.
  EXPECT_EQ(platform::timer_seconds_at(1000), static_cast<float>(18.0 / 18.2));
  EXPECT_EQ(platform::timer_seconds_at(5000), 5.0f);
  // Exact halves of a tick go to the even tick: 45.5 -> 46, 136.5 -> 136.
  EXPECT_EQ(platform::timer_seconds_at(2500), static_cast<float>(46 / 18.2));
  EXPECT_EQ(platform::timer_seconds_at(7500), static_cast<float>(136 / 18.2));
  // Over a minute, each change is one step and every value is a whole tick.
  std::set<float> values;
  float previous = platform::timer_seconds_at(3'600'000);
  for (int64_t ms = 3'600'000; ms < 3'660'000; ++ms) {
    const float now = platform::timer_seconds_at(ms);
    const double ticks = static_cast<double>(now) * 18.2;
    EXPECT_EQ(now, static_cast<float>(std::nearbyint(ticks) / 18.2)) << ms;
    if (now != previous) {
      EXPECT_NEAR(now - previous, 1 / 18.2, 1e-3) << ms;
      values.insert(now);
    }
    previous = now;
  }
  // Sixty seconds at 18.2 ticks a second gives 1092 distinct values.
  EXPECT_EQ(values.size(), 1092u);  // 60 s x 18.2
  // 86,399,999 ms is about 1,572,479.98 ticks, which rounds to 1,572,480, or 86400 seconds.
  EXPECT_EQ(platform::timer_seconds_at(86'399'999), 86400.0f);
}

TEST_F(ClockTest, FixedClockForTests) {
  platform::clock_fix_for_test(37'234'504);
  EXPECT_EQ(timer_seconds(), platform::timer_seconds_at(37'234'504));
  // 37,234,504 ms × 18.2 / 1000 = 677,667.97, which rounds to 677,668 ticks.
  EXPECT_EQ(platform::tick_count_now(), 677668u);
  raise_error(kErrorIllegalFunctionCall);
  // A pending error makes timer_seconds give 0.
  EXPECT_EQ(timer_seconds(), 0.0f);
}

TEST_F(ClockTest, RunningTimerFollowsTheLocalTimeOfDay) {
  const std::time_t now = std::time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  const double expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  const float timer = timer_seconds();
  // Allow for a second change between the two readings and midnight.
  const double difference = std::fabs(timer - expected);
  // A difference above 86398 accepts readings taken on either side of midnight.
  EXPECT_TRUE(difference < 1.2 || difference > 86398) << timer << " vs " << expected;
}

TEST_F(ClockTest, DateAndTimeTexts) {
  const std::regex date_form("(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])-[0-9]{4}");
  const std::regex time_form("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]");
  // Retries up to three times when the clock's second changes between the readings; the format
  // checks still run on every attempt.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::time_t before = std::time(nullptr);
    const std::string date = text_of(date_string());
    const std::string time = text_of(time_string());
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(std::regex_match(date, date_form)) << date;
    EXPECT_TRUE(std::regex_match(time, time_form)) << time;
    if (before != after) continue;  // the second changed between the readings
    std::tm local;
    localtime_r(&before, &local);
    char expected_date[16], expected_time[16];
    std::strftime(expected_date, sizeof expected_date, "%m-%d-%Y", &local);
    std::strftime(expected_time, sizeof expected_time, "%H:%M:%S", &local);
    EXPECT_EQ(date, expected_date);
    EXPECT_EQ(time, expected_time);
    break;
  }
  // With an error pending, both texts come back empty.
  raise_error(kErrorIllegalFunctionCall);
  EXPECT_EQ(text_of(date_string()), "");
  EXPECT_EQ(text_of(time_string()), "");
}

}  // namespace
}  // namespace core_test
