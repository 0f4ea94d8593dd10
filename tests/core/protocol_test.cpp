// The statement protocol and errors, index checks, the storage pool and the
// low-memory variable stack.
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "core_test_host.h"
#include "platform/runtime_access.h"
#include "tests/fault_signal.h"

namespace core_test {
namespace {

using ProtocolTest = CoreTest;

// With event_pending at zero, statement_end takes no road and shows no box.
TEST_F(ProtocolTest, NothingPendingMeansNoCheck) {
  EXPECT_EQ(event_pending.load(), 0);
  statement_end(100);  // would throw through the host if it took any road
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(ProtocolTest, FirstErrorOfAStatementWinsAndYesContinues) {
  // Overflow comes first, so the later Subscript out of range is dropped. The caption carries its
  // number 6, and the text gives the line and the message.
  raise_error(kErrorOverflow);
  raise_error(kErrorSubscriptOutOfRange);
  EXPECT_EQ(pending_error_number, kErrorOverflow);
  EXPECT_NE(event_pending.load(), 0);
  EXPECT_TRUE(error_pending());
  statement_end(527);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].caption, "Unhandled Error #6");
  EXPECT_EQ(host_.boxes[0].text, "Line: 527 (in main module)\nOverflow\nContinue?");
  EXPECT_FALSE(host_.boxes[0].critical);
  // Answering yes clears both the error number and the event flag.
  EXPECT_EQ(pending_error_number, 0);
  EXPECT_EQ(event_pending.load(), 0);
  // The next statement is clean.
  statement_end(528);
  EXPECT_EQ(host_.boxes.size(), 1u);
}

TEST_F(ProtocolTest, NoTakesTheStopRoad) {
  // With the answer no, statement_check leaves by the stop road with code 0 after a single box.
  host_.answer_continue = false;
  raise_error(kErrorSubscriptOutOfRange);
  EXPECT_EQ(stop_code_of([] { statement_check(88); }), 0);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, "Line: 88 (in main module)\nSubscript out of range\nContinue?");
}

TEST_F(ProtocolTest, ErrorNumbersAtOrBelowZeroBecomeFive) {
  for (int32_t number : {0, -3}) {
    pending_error_number = 0;
    raise_error(number);
    EXPECT_EQ(pending_error_number, kErrorIllegalFunctionCall);
  }
  statement_end(1);
  EXPECT_EQ(host_.boxes.back().text, "Line: 1 (in main module)\nIllegal function call\nContinue?");
}

// Numbers 11, 7, 257, 300 and 313 each end at once with stop code 1 and a critical box. Only 11
// and 7 have their text pinned; the rest need only a non-empty one.
TEST_F(ProtocolTest, CriticalErrorsEndAtOnceWithFailure) {
  const struct {
    int32_t number;
    const char* message;
  } cases[] = {{11, "Division by zero"}, {7, "Out of memory"}, {257, nullptr},
               {300, nullptr}, {313, nullptr}};
  for (const auto& c : cases) {
    host_.boxes.clear();
    raise_error(kErrorOverflow);  // a pending error does not delay a critical one
    EXPECT_EQ(stop_code_of([&] { raise_error(c.number); }), 1) << c.number;
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_TRUE(host_.boxes[0].critical);
    EXPECT_EQ(host_.boxes[0].caption, "Critical Error #" + std::to_string(c.number));
    if (c.message != nullptr) {
      EXPECT_EQ(host_.boxes[0].text, c.message);
    }
    EXPECT_FALSE(host_.boxes[0].text.empty());
    pending_error_number = 0;
  }
}

// The fault signal's handler only marks the fault; the program thread shows
// the box at its next statement check, also when it waits in a pause.
TEST_F(ProtocolTest, ArithmeticFaultSignalIsShownByTheProgramThread) {
  // The previous action is kept so it can be put back after both rounds.
  const struct sigaction previous = fault_signal::install_handler();
  for (const bool during_pause : {false, true}) {
    SCOPED_TRACE(during_pause ? "during a pause" : "before a check");
    platform::core_reset();
    host_.boxes.clear();
    // In the pause round, the main thread is held inside statement_end, and the fault raised 30 ms
    // later on the other thread must end that wait.
    if (during_pause) platform::request_pause();
    std::thread other([during_pause] {
      if (during_pause) std::this_thread::sleep_for(std::chrono::milliseconds(30));
      EXPECT_TRUE(fault_signal::raise_division_fault());  // on this other thread
    });
    if (!during_pause) {
      other.join();
      EXPECT_TRUE(host_.boxes.empty()) << "a box shown from inside the handler";
    }
    EXPECT_EQ(stop_code_of([] { statement_end(42); }), 1);
    // Joined only now, because the main thread stayed in the pause until the fault arrived.
    if (during_pause) other.join();
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_TRUE(host_.boxes[0].critical);
    EXPECT_EQ(host_.boxes[0].caption, "Critical Error #11");
    EXPECT_EQ(host_.boxes[0].text, "Division by zero");
  }
  fault_signal::restore_handler(previous);
}

// A critical error met on another thread is shown by the program thread at
// its next statement check; the first one handed over stands.
TEST_F(ProtocolTest, CriticalErrorHandedOverIsShownAtTheNextCheck) {
  std::thread other([] {
    // Out of memory, handed over first, is the one shown; the later Division by zero is dropped.
    platform::hand_over_critical_error(kErrorOutOfMemory);
    platform::hand_over_critical_error(kErrorDivisionByZero);
  });
  other.join();
  EXPECT_TRUE(host_.boxes.empty());
  EXPECT_EQ(stop_code_of([] { statement_end(42); }), 1);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].caption, "Critical Error #7");
  EXPECT_EQ(host_.boxes[0].text, "Out of memory");
}

// The signal sent by a process, to the process or to one of its threads, is
// no arithmetic fault: it ends the process as that signal does, with no box
// and no stop road.
using ProtocolDeathTest = CoreTest;
TEST_F(ProtocolDeathTest, ArithmeticFaultSignalSentByAProcessEndsItAsThatSignal) {
  // The threadsafe style runs each check in a fresh process. A child that lives through the signal
  // exits with 0 or 2, which fails KilledBySignal.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* name;
    void (*send)();
  } senders[] = {
      {"kill", [] { kill(getpid(), SIGFPE); }},
      {"sigqueue", [] { sigqueue(getpid(), SIGFPE, sigval{}); }},
      {"tgkill", [] { syscall(SYS_tgkill, getpid(), gettid(), SIGFPE); }},
      {"raise", [] { raise(SIGFPE); }},
  };
  for (const auto& sender : senders) {
    SCOPED_TRACE(sender.name);
    EXPECT_EXIT(
        {
          fault_signal::install_handler();
          sender.send();
          statement_end(1);
          std::exit(host_.boxes.empty() ? 0 : 2);
        },
        ::testing::KilledBySignal(SIGFPE), "");
  }
}

TEST_F(ProtocolTest, StopRequestTakesTheStopRoadAtTheNextCheck) {
  platform::request_stop();
  EXPECT_TRUE(platform::stop_requested());
  EXPECT_EQ(stop_code_of([] { statement_end(5); }), 0);
}

TEST_F(ProtocolTest, PauseHoldsUntilAKeyIsTypedAndTakesOnlyThatKey) {
  // w is typed before the pause and stays in the buffer. The pause holds statement_end until p is
  // typed 50 ms later and takes p for itself, so key_poll finds only w.
  ASSERT_TRUE(platform::key_buffer_push('w', false));  // typed before the pause
  platform::request_pause();
  std::atomic<bool> typed{false};
  std::thread window([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    typed = true;
    platform::key_buffer_push('p', false);
  });
  statement_end(10);
  EXPECT_TRUE(typed.load());
  window.join();
  EXPECT_EQ(text_of(key_poll()), "w");
  EXPECT_EQ(text_of(key_poll()), "");
  EXPECT_EQ(event_pending.load(), 0);
  // The next key goes to the buffer again.
  platform::key_buffer_push('n', false);
  EXPECT_EQ(text_of(key_poll()), "n");
}

TEST_F(ProtocolTest, StopDuringAPauseTakesTheStopRoad) {
  platform::request_pause();
  std::thread window([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    platform::request_stop();
  });
  // A stop during a pause ends the wait by the stop road with code 0; afterwards, typed keys land
  // in the buffer again.
  EXPECT_EQ(stop_code_of([] { statement_end(11); }), 0);
  window.join();
  platform::key_buffer_push('k', false);
  EXPECT_TRUE(platform::key_buffer_has_key());
}

TEST_F(ProtocolTest, CheckIndex) {
  // check_index gives the index when it is below the bound. Otherwise it gives 0 with Subscript
  // out of range, including at the bound itself.
  EXPECT_EQ(check_index(0, 100), 0u);
  EXPECT_EQ(check_index(99, 100), 99u);
  EXPECT_EQ(pending_error_number, 0);
  EXPECT_EQ(check_index(100, 100), 0u);
  EXPECT_EQ(pending_error_number, kErrorSubscriptOutOfRange);
  pending_error_number = 0;
  // An index below the lower bound wraps to a huge unsigned value.
  EXPECT_EQ(check_index(static_cast<uint64_t>(int64_t{-1}), 100), 0u);
  EXPECT_EQ(pending_error_number, kErrorSubscriptOutOfRange);
}

TEST_F(ProtocolTest, StoragePoolGivesZeroedMultiplesOfEight) {
  const uint32_t base = pool_position();
  // Sizes round up to eight: 4 takes 8 bytes and 9 takes 16, so b follows a by 8 and the position
  // ends 24 above base.
  auto* a = static_cast<uint8_t*>(static_alloc(4));
  EXPECT_EQ(pool_position(), base + 8);
  a[0] = 0xFF;
  auto* b = static_cast<uint8_t*>(static_alloc(9));
  EXPECT_EQ(b, a + 8);
  EXPECT_EQ(pool_position(), base + 24);
  pool_restore(base);
  // Restoring the old position hands out the same address again.
  auto* again = static_cast<uint8_t*>(static_alloc(8));
  EXPECT_EQ(again, a);
  EXPECT_EQ(again[0], 0);  // created zero again
  pool_restore(0xFFFFFFFFu);  // no longer in the pool: back to its base
  EXPECT_EQ(pool_position(), 0u);
}

TEST_F(ProtocolTest, ExhaustedPoolIsCritical) {
  // 64 KiB allocations repeat until the pool runs out, which ends by the stop road with code 1.
  EXPECT_EQ(stop_code_of([] {
              for (;;) static_alloc(64 * 1024);
            }),
            1);
  EXPECT_EQ(host_.boxes.at(0).caption, "Critical Error #7");
}

TEST_F(ProtocolTest, SizesNearFourGigabytesAreOutOfMemoryNotEmpty) {
  // Rounding 0xFFFFFFF9 up to eight in 32 bits would wrap to 0. Each size must end as Out of
  // memory with the pool position unmoved.
  for (const uint32_t bytes : {0xFFFFFFF9u, 0xFFFFFFFFu, 0x80000000u}) {
    host_.boxes.clear();
    const uint32_t before = pool_position();
    EXPECT_EQ(stop_code_of([&] { static_alloc(bytes); }), 1) << bytes;
    EXPECT_EQ(host_.boxes.at(0).caption, "Critical Error #7");
    EXPECT_EQ(pool_position(), before);
  }
}

TEST_F(ProtocolTest, ScopesHaveDistinctIds) {
  // Two open locks get different ids, and a fresh lock holds no block.
  MemLock* a = mem_lock_open();
  MemLock* b = mem_lock_open();
  a->type = kMemLockScope;
  EXPECT_NE(a->id, b->id);
  EXPECT_EQ(b->block, nullptr);
  mem_lock_release(b);
  mem_lock_release(a);
}

TEST_F(ProtocolTest, LowMemoryStackStartsBelowItsReservedTop) {
  // The stack grows down from 65520. Pushing 4 gives offset 65516, which lies 66796 bytes into low
  // memory rather than at the offset itself.
  EXPECT_EQ(lowmem_stack_position(), 65520u);
  const uint32_t saved = lowmem_stack_position();
  std::memset(lowmem_variable_at(65516), 0xAB, 4);
  const uint32_t offset = lowmem_stack_push(4);
  EXPECT_EQ(offset, 65516u);
  EXPECT_EQ(lowmem_variable_at(offset), platform::low_memory() + 66796);
  EXPECT_EQ(*lowmem_variable_at(offset), 0);  // created zero
  lowmem_stack_restore(saved);
  EXPECT_EQ(lowmem_stack_position(), 65520u);
}

TEST_F(ProtocolTest, ExhaustedLowMemoryStackIsCritical257) {
  // Repeated 1 KiB pushes that use up the stack end as Critical Error #257, and so does a single
  // push of 0xFFFFFFFF bytes.
  EXPECT_EQ(stop_code_of([] {
              for (;;) lowmem_stack_push(1024);
            }),
            1);
  EXPECT_EQ(host_.boxes.at(0).caption, "Critical Error #257");
  EXPECT_EQ(stop_code_of([] { lowmem_stack_push(0xFFFFFFFFu); }), 1);
}

}  // namespace
}  // namespace core_test
