// The counted build: each core operation counts each of its calls once, and
// the key buffer holds up while the window thread fills it.
#include <thread>

#include "core_test_host.h"

namespace core_test {
namespace {

using platform::Op;
using OpCountsTest = CoreTest;

// Counting must be built in. Each case resets all counts, runs one lambda, and expects its named
// operation counted exactly once, even where the lambda also calls other counted operations.
TEST_F(OpCountsTest, EachCoreOperationCountsItsCalls) {
  ASSERT_TRUE(platform::op_counting_enabled());
  const struct {
    Op op;
    void (*call)();
  } cases[] = {
      {Op::raise_error, [] { raise_error(kErrorIllegalFunctionCall); pending_error_number = 0; }},
      {Op::check_index, [] { check_index(1, 2); }},
      {Op::mem_lock_open, [] { mem_lock_release(mem_lock_open()); }},
      {Op::mem_lock_release, [] { mem_lock_release(mem_lock_open()); }},
      {Op::static_alloc, [] { static_alloc(8); }},
      {Op::block_alloc, [] { block_free(block_alloc(8)); }},
      {Op::block_free, [] { block_free(block_alloc(8)); }},
      {Op::release_temp_strings, [] { release_temp_strings(temp_string_mark()); }},
      {Op::string_new, [] { string_new(1, true); }},
      {Op::string_from_text, [] { string_from_text("a"); }},
      {Op::string_from_text_len, [] { string_from_text_len("a", 1); }},
      {Op::string_assign, [] { string_assign(string_new(0, true), string_from_text("a")); }},
      {Op::string_concat, [] { string_concat(string_from_text("a"), string_from_text("b")); }},
      {Op::string_free, [] { string_free(string_new(0, false)); }},
      {Op::string_equal, [] { string_equal(string_from_text("a"), string_from_text("a")); }},
      {Op::string_char, [] { string_char(65); }},
      {Op::string_from_single, [] { string_from_single(1.5f); }},
      {Op::string_from_double, [] { string_from_double(1.5); }},
      {Op::format_using_single, [] {
         format_using_single(string_from_text("#"), 1.0f, 0, string_new(0, true));
       }},
      {Op::date_string, [] { date_string(); }},
      {Op::time_string, [] { time_string(); }},
      {Op::timer_seconds, [] { timer_seconds(); }},
      {Op::random_single, [] { random_single(); }},
      {Op::floor_single, [] { floor_single(1.5f); }},
      {Op::round_to_int64, [] { round_to_int64(1.5f); }},
      {Op::round_to_int64, [] { round_to_int64(1.5); }},
      {Op::round_to_int64, [] { round_to_int64(1.5L); }},
      {Op::sin_single, [] { sin_single(1.0f); }},
      {Op::cos_single, [] { cos_single(1.0f); }},
      {Op::tan_single, [] { tan_single(1.0f); }},
      {Op::atan_single, [] { atan_single(1.0f); }},
      {Op::sign_single, [] { sign_single(1.0f); }},
      {Op::log_checked, [] { log_checked(1.0); }},
      {Op::exp_checked, [] { exp_checked(1.0); }},
      {Op::sqrt_checked, [] { sqrt_checked(1.0); }},
      {Op::pow_checked, [] { pow_checked(2.0L, 3.0L); }},
      {Op::segment_set, [] { segment_set(0); }},
      {Op::peek_byte, [] { peek_byte(0); }},
      {Op::poke_byte, [] { poke_byte(0, 0); }},
      {Op::port_in, [] { port_in(0); }},
      {Op::key_poll, [] { key_poll(); }},
      {Op::chain_resume, [] { chain_resume(); }},
      {Op::statement_check, [] { statement_check(1); }},
  };
  // The three round_to_int64 cases show each overload counting under the same operation. The
  // raise_error case clears its error so it does not reach the next case.
  for (const auto& c : cases) {
    platform::op_counts_reset();
    c.call();
    EXPECT_EQ(platform::op_count(c.op), 1u) << platform::op_name(c.op);
  }
}

TEST_F(OpCountsTest, KeysCrossFromTheWindowThreadInOrder) {
  constexpr int kKeys = 20000;
  // 20000 keys are pushed, with a yield and retry while key_buffer_push reports no room. Codes
  // cycle through 0 to 250, and every third key is pushed with the flag set.
  std::thread window([] {
    for (int i = 0; i < kKeys; ++i) {
      while (!platform::key_buffer_push(static_cast<uint8_t>(i % 251), i % 3 == 0)) {
        std::this_thread::yield();
      }
    }
  });
  int received = 0;
  while (received < kKeys) {
    const TempMark mark = temp_string_mark();
    // An empty text means no key has arrived yet. The mark is released on every poll, empty or
    // not, so waiting does not pile up temp strings.
    const std::string key = text_of(key_poll());
    release_temp_strings(mark);
    if (key.empty()) continue;
    const uint8_t code = static_cast<uint8_t>(received % 251);
    // A flagged key arrives as two characters, a NUL then its code; any other key arrives as its
    // code alone. Keys must come in push order.
    const std::string expected = received % 3 == 0 ? std::string{'\0', static_cast<char>(code)}
                                                    : std::string(1, static_cast<char>(code));
    ASSERT_EQ(key, expected) << "key " << received;
    ++received;
  }
  // Joined before the last check, so no push can still be under way when the buffer is found
  // empty.
  window.join();
  EXPECT_FALSE(platform::key_buffer_has_key());
}

}  // namespace
}  // namespace core_test
