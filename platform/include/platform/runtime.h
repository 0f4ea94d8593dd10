// The screen-and-input runtime as the program sees it: every operation the
// driver and the workload routines call, under the names they use.
//
// All operations run on the program thread only. Each is an out-of-line call
// into the platform library, so the program's statements can never be merged,
// dropped or hoisted by the optimizer around them.
#pragma once

#include <signal.h>

#include <atomic>
#include <cstdint>

// ---------------------------------------------------------------------------
// Types

// The runtime's text value. The bytes are not zero-terminated.
struct RuntimeString {
  char* data;
  int32_t len;
  uint32_t flags;     // StringFlag bits
  int32_t capacity;   // bytes owned at data (0 for wrapped literals)
};

enum StringFlag : uint32_t {
  kStringTemporary = 1u << 0,
  kStringFixedLength = 1u << 1,
  kStringReadOnly = 1u << 2,
};

// The runtime's record of a storage scope.
struct MemLock {
  uint64_t id;
  uint32_t type;  // 3 routine scope, 4 array, 1 record that owns a block
  void* block;
};

enum MemLockType : uint32_t {
  kMemLockBlock = 1,
  kMemLockScope = 3,
  kMemLockArray = 4,
};

// Position of the temporary-string stack; release_temp_strings goes back to it.
using TempMark = uint32_t;

// ---------------------------------------------------------------------------
// Statement protocol and errors

// Set by the runtime whenever the program must stop at its next statement
// boundary: a pending error, a stop or pause request.
extern std::atomic<int32_t> event_pending;

// The number of the error pending in the current statement, 0 when none.
// Program thread only.
extern int32_t pending_error_number;

// Handles whatever made event_pending true: shows the error box, pauses or
// takes the stop road. `line` is the statement's source line.
void statement_check(int32_t line);

// The reading made after every statement: one relaxed load and a compare.
inline void statement_end(int32_t line) {
  if (event_pending.load(std::memory_order_relaxed)) [[unlikely]] {
    statement_check(line);
  }
}

// The runtime's error numbers, as its error boxes show them. The critical
// ones end the process at once; the others wait for the statement check.
enum ErrorNumber : int32_t {
  // An argument outside what its operation accepts.
  kErrorIllegalFunctionCall = 5,
  // A number too large for its operation: segments, offsets and ports,
  // the exponential's argument, circle coordinates, whole-number results.
  kErrorOverflow = 6,
  // Critical: the strings' or the storage pool's memory is used up.
  kErrorOutOfMemory = 7,
  // An index outside its array.
  kErrorSubscriptOutOfRange = 9,
  // Critical: the arithmetic fault.
  kErrorDivisionByZero = 11,
  // Critical: the low-memory variable area is used up.
  kErrorLowMemoryAreaFull = 257,
  // Critical: the runtime's own out-of-memory errors, first and last.
  kErrorCriticalOutOfMemoryFirst = 300,
  kErrorCriticalOutOfMemoryLast = 313,
};

// True while an error is pending; a condition tested then counts as true.
inline bool error_pending() { return pending_error_number != 0; }

// Records the statement's error when none is pending (<= 0 becomes
// kErrorIllegalFunctionCall); critical numbers end the process at once.
void raise_error(int32_t number);

// The index when it is below the count (unsigned compare), else
// kErrorSubscriptOutOfRange and 0.
uint32_t check_index(uint64_t index, uint64_t count);

// Installed as the arithmetic-fault signal's handler, with the signal's
// details (SA_SIGINFO): a fault raised by an instruction is the critical
// kErrorDivisionByZero; the signal sent by a process ends the program as
// that signal does, with no box.
void on_fpe_signal(int signal_number, siginfo_t* details, void* context);

// Sets the x87 precision control to 64-bit significands, once per process.
void fpu_extended_precision();

// Resumes state handed over by a chaining program: nothing to do here.
void chain_resume();

// ---------------------------------------------------------------------------
// Storage: scopes, the storage pool, blocks and the low-memory variable stack

MemLock* mem_lock_open();
void mem_lock_release(MemLock* lock);

// Variable storage from the pool, rounded up to 8 bytes and zeroed.
void* static_alloc(uint32_t bytes);
uint32_t pool_position();
void pool_restore(uint32_t position);

// Zeroed heap storage for an array's elements; critical error when exhausted.
void* block_alloc(uint32_t bytes);
void block_free(void* block);

// Low-memory variable stack in segment 80: offsets within the segment.
uint32_t lowmem_stack_position();
// Lowers the position by `bytes` and gives the new offset (kErrorLowMemoryAreaFull
// when the area is exhausted).
uint32_t lowmem_stack_push(uint32_t bytes);
void lowmem_stack_restore(uint32_t position);
// The byte address in LowMemory of an offset of segment 80.
uint8_t* lowmem_variable_at(uint32_t offset);

// ---------------------------------------------------------------------------
// Strings

// The runtime's empty text: read-only, never temporary, never freed. Print
// statements end a line by printing it with the line-break flag.
extern RuntimeString runtime_empty_text;

TempMark temp_string_mark();
// Releases the temporaries made since `mark` and gives back `value`.
int64_t release_temp_strings(TempMark mark, int64_t value = 0);

RuntimeString* string_new(int32_t length, bool temporary);
RuntimeString* string_from_text(const char* zero_ended);
RuntimeString* string_from_text_len(const char* text, int32_t length);
void string_assign(RuntimeString* target, RuntimeString* source);
RuntimeString* string_concat(RuntimeString* a, RuntimeString* b);
void string_free(RuntimeString* s);
int32_t string_equal(RuntimeString* a, RuntimeString* b);  // -1 or 0
RuntimeString* string_char(int32_t code);

// Numbers as text.
RuntimeString* string_from_single(float x);
RuntimeString* string_from_double(double x);
// Formats `value` by `picture` from `position`, assigning the text to
// `output`; gives the next position in the picture.
int32_t format_using_single(RuntimeString* picture, float value,
                            int32_t position, RuntimeString* output);

// Clock texts and seconds since local midnight.
RuntimeString* date_string();
RuntimeString* time_string();
float timer_seconds();

// ---------------------------------------------------------------------------
// Numbers

float random_single();
float floor_single(float x);
int64_t round_to_int64(float x);
int64_t round_to_int64(double x);
int64_t round_to_int64(long double x);
float sin_single(float x);
float cos_single(float x);
float tan_single(float x);
float atan_single(float x);
int32_t sign_single(float x);
double log_checked(double x);
double exp_checked(double x);
double sqrt_checked(double x);
long double pow_checked(long double base, long double exponent);

// ---------------------------------------------------------------------------
// Emulated memory and ports

void segment_set(int64_t segment);
int32_t peek_byte(int64_t offset);
void poke_byte(int64_t offset, int64_t value);
int32_t port_in(int64_t port);

// ---------------------------------------------------------------------------
// Keyboard, window and the end of the program

RuntimeString* key_poll();
void window_title_set(RuntimeString* title);
void fullscreen_set(int32_t method);
[[noreturn]] void program_end();

// Called by the line-input editor while it waits; never runs here.
void input_wait_hook();

// ---------------------------------------------------------------------------
// Screen state

void screen_mode_set(int32_t mode);
void screen_clear();

// color_set's `given` says which arguments were passed.
enum ColorGiven : uint32_t {
  kColorForeground = 1u << 0,
  kColorBackground = 1u << 1,
};
void color_set(int32_t foreground, int32_t background, uint32_t given);
void palette_set(int32_t attribute, int64_t colour);
void view_set(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// ---------------------------------------------------------------------------
// Drawing

enum LineKind : int32_t {
  kLineSolid = 0,
  kLineBox = 1,
  kLineFilledBox = 2,
};
void draw_line(float x1, float y1, float x2, float y2, uint32_t colour,
               int32_t kind);
void pixel_set(float x, float y, uint32_t colour);
int32_t point_read(float x, float y);
// `aspect_given` false: the mode's default aspect.
void draw_circle(double x, double y, double radius, uint32_t colour,
                 double aspect, bool aspect_given);
// `border_given` false: the border is the paint colour.
void flood_fill(float x, float y, uint32_t paint, uint32_t border,
                bool border_given);
void flood_fill_tiled(float x, float y, RuntimeString* tile);

// ---------------------------------------------------------------------------
// Text

void cursor_locate(int32_t row, int32_t column);
void print_fit(RuntimeString* item);
void print_string(RuntimeString* text, bool line_break);
void print_next_zone();
int32_t cursor_row();
int32_t screen_char_at(int32_t row, int32_t column);
