// Per-operation call counters of the runtime, and the argument logs of the
// memory and port reads. Only the counted build of the platform libraries
// (platform_*_counted, used by tests and tools/trace) counts and logs; in the
// product every counter stays 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#define PLATFORM_OPERATIONS(X)                                             \
  X(statement_check) X(raise_error) X(check_index) X(mem_lock_open)        \
  X(mem_lock_release) X(static_alloc) X(block_alloc) X(block_free)         \
  X(release_temp_strings) X(string_new) X(string_from_text)                \
  X(string_from_text_len) X(string_assign) X(string_concat) X(string_free) \
  X(string_equal) X(string_char) X(string_from_single)                     \
  X(string_from_double) X(format_using_single) X(date_string)              \
  X(time_string) X(timer_seconds) X(random_single) X(floor_single)         \
  X(round_to_int64) X(sin_single) X(cos_single) X(tan_single)              \
  X(atan_single) X(sign_single) X(log_checked) X(exp_checked)              \
  X(sqrt_checked) X(pow_checked) X(segment_set) X(peek_byte) X(poke_byte)  \
  X(port_in) X(key_poll) X(window_title_set) X(fullscreen_set)             \
  X(program_end) X(chain_resume) X(screen_mode_set) X(screen_clear)        \
  X(color_set) X(palette_set) X(view_set) X(draw_line) X(pixel_set)        \
  X(point_read) X(draw_circle) X(flood_fill) X(flood_fill_tiled)           \
  X(cursor_locate) X(print_fit) X(print_string) X(print_next_zone)         \
  X(cursor_row) X(screen_char_at)

namespace platform {

enum class Op : int {
#define PLATFORM_OP_ENUM(name) name,
  PLATFORM_OPERATIONS(PLATFORM_OP_ENUM)
#undef PLATFORM_OP_ENUM
  kCount
};

// True in the counted build.
bool op_counting_enabled();
uint64_t op_count(Op op);
const char* op_name(Op op);
// Sets every counter to 0 and empties the argument logs.
void op_counts_reset();

// The first argument of the first kArgumentLogLength calls since the last
// reset, in the order of the calls, of the byte and port operations (the
// offset or the port: peek_byte, poke_byte, port_in) and of the maths
// operations (sin_single, cos_single, tan_single, atan_single, sign_single,
// log_checked, exp_checked, sqrt_checked, and the base of pow_checked, each
// as the bits of a double; real_argument_log converts them back). Empty for
// every other operation and in the product.
inline constexpr std::size_t kArgumentLogLength = 1u << 20;
const std::vector<int64_t>& argument_log(Op op);
std::vector<double> real_argument_log(Op op);

}  // namespace platform
