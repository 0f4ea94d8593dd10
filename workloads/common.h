// The idioms every workload routine is written in: the procedure frame and
// its variables in the runtime's storage, counted loops, draws with a scale,
// the fillers, print statements and progress texts.
//
// A routine reads like its statement list: one line of code per statement,
// each followed by statement_end(line), the statement protocol's reading.
// Variables are reached through volatile pointers into the runtime's storage,
// so every store reaches that storage and no statement can be merged with
// another, dropped or hoisted out of its loop.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime.h"

namespace workloads {

// Extended precision: sums and products are formed in it and stored as
// singles.
using Ext = long double;

// The extended result stored as a single.
inline float single(Ext value) { return static_cast<float>(value); }

// A single-precision variable in the runtime's storage (the pool, or
// LowMemory for the one low-memory variable). Copies share the storage;
// assignment stores a value into it.
class Single {
 public:
  explicit Single(void* storage) : cell_(static_cast<volatile float*>(storage)) {}
  Single(const Single&) = default;

  operator float() const { return *cell_; }
  // The value widened to extended precision.
  Ext x() const { return *cell_; }

  const Single& operator=(float value) const {
    *cell_ = value;
    return *this;
  }
  const Single& operator=(const Single& other) const {
    *cell_ = static_cast<float>(other);
    return *this;
  }

 private:
  volatile float* cell_;
};

// The runtime's record of a dynamic array.
struct ArrayDescriptor {
  void* storage;
  uint32_t flags;       // ArrayFlag bits
  int32_t lower_bound;  // kNotDimensioned until the array is created
  uint32_t count;       // elements
  uint32_t multiplier;  // element multiplier
  MemLock* lock;        // type kMemLockArray
};

enum ArrayFlag : uint32_t {
  kArrayAllocated = 1u << 0,
  kArrayStatic = 1u << 1,
  kArrayLowMemory = 1u << 2,
};

constexpr int32_t kNotDimensioned = 2147483647;

// A one-dimensional array of singles described by an ArrayDescriptor in the
// storage pool. Every element reference converts the index and checks it.
class SingleArray {
 public:
  explicit SingleArray(ArrayDescriptor* descriptor) : d_(descriptor) {}

  // Creates the array's elements lower to upper, all 0.
  void dimension(int32_t lower, int32_t upper) const;

  // The element at `index`: rounded to a whole number, the lower bound
  // subtracted, checked against the element count.
  Single operator()(float index) const {
    // Unsigned, so that an index far outside the bounds wraps into a failed
    // check instead of overflowing.
    const uint64_t offset = static_cast<uint64_t>(round_to_int64(index)) -
                            static_cast<uint64_t>(static_cast<int64_t>(d_->lower_bound));
    const uint32_t slot = check_index(offset, d_->count);
    if (d_->storage == nullptr) [[unlikely]] return Single(&unallocated_cell_);
    return Single(static_cast<float*>(d_->storage) + slot);
  }

  // Frees the elements and retires the array's lock (the frame's return).
  void release() const;

 private:
  ArrayDescriptor* d_;
  // What a reference to an array that was never created reaches after its
  // subscript error: a harmless cell instead of a null element.
  static inline float unallocated_cell_ = 0;
};

// The procedure frame of a routine. Records the temporary-string mark, the
// pool position and the low-memory stack position; hands out the routine's
// variables, created zero; opens the routine's storage scope. On return it
// closes the scope, releases the routine's strings and arrays and restores
// the pool and the low-memory stack.
class ProcedureFrame {
 public:
  ProcedureFrame();
  ~ProcedureFrame();
  ProcedureFrame(const ProcedureFrame&) = delete;
  ProcedureFrame& operator=(const ProcedureFrame&) = delete;

  // A single variable in the storage pool.
  Single single();
  // A variable-length text variable, empty.
  RuntimeString* text();
  // An array of singles, not yet dimensioned.
  SingleArray singles_array();
  // A single variable on the low-memory stack in segment 80; its offset in
  // that segment is the variable's address-of.
  Single low_memory_single(uint32_t& offset);

  // Opens the storage scope; true when the body may run (no error pending).
  bool open();

  TempMark mark() const { return mark_; }

 private:
  TempMark mark_;
  uint32_t pool_position_;
  uint32_t low_stack_position_;
  MemLock* scope_ = nullptr;
  std::vector<RuntimeString*> texts_;
  std::vector<ArrayDescriptor*> arrays_;
};

// A condition as the program tests it: true while an error is pending.
inline bool holds(bool condition) { return condition || error_pending(); }

// A line that only marks a retry point: the statement protocol's reading
// alone. A failed rejection test is a one-line conditional that goes back to
// it and makes no reading of its own.
inline void retry_point(int32_t line) { statement_end(line); }

// A counted loop: first value, limit and step as doubles; before each test
// the running value is stored into the single counter; the loop ends when the
// running value passes the limit (exceeds it, or falls below it for a
// negative step); the next running value is the counter plus the step,
// formed in extended precision and held as a double. The head (line
// `head_line`) performs the statement protocol's reading before every pass;
// the closing line performs none.
template <typename Body>
inline void counted_loop(Single counter, double first, double limit, double step,
                         int32_t head_line, Body&& body) {
  double running = first;
  for (;;) {
    counter = static_cast<float>(running);
    if (step < 0 ? running < limit : running > limit) break;
    statement_end(head_line);
    body();
    running = static_cast<double>(counter.x() + step);
  }
}

// A random whole number 0 to scale - 1: the integer part of the next random
// value times the scale, the product rounded to single first.
inline float draw(float scale) {
  return floor_single(single(static_cast<Ext>(random_single()) * scale));
}

// The throw-away draw: the integer part of the random value times 1000, plus
// 3.1415926, plus 2.71828182845905, stored as a single.
inline void random_filler(Single target) {
  target = single(static_cast<Ext>(draw(1000.0f)) + 3.1415926 + 2.71828182845905);
}

// The maths filler: counted loop m = 1 to `passes` on `head_line`, then on
// the next six lines the sine of m, the cosine, tangent, arctangent, square
// and square root of the running value.
void math_filler(Single counter, Single value, double passes, int32_t head_line);

// The constant whose logarithm the log filler takes.
constexpr double kLogFillerArgument = 5.3589793170057245E-08;

// One log filler statement: the logarithm of the constant, stored as a single.
inline void log_filler_step(Single target) {
  target = static_cast<float>(log_checked(kLogFillerArgument));
}

// The log filler: counted loop j = 1 to `passes` on `head_line` whose body is
// one log filler statement on `log_line`.
void log_filler(Single counter, Single target, double passes, int32_t head_line,
                int32_t log_line);

// A literal wrapped as the runtime's read-only temporary text.
inline RuntimeString* literal(std::string_view text) {
  return string_from_text_len(text.data(), static_cast<int32_t>(text.size()));
}

// One print statement. Each item is fitted (print_fit) and printed without a
// line break; a number item is its text joined with one space. The statement
// ends with a line break (line()) or in a separator (open()); either releases
// the statement's temporaries.
class Print {
 public:
  explicit Print(TempMark mark) : mark_(mark) {}

  Print& text(std::string_view item) {
    put(literal(item));
    return *this;
  }
  Print& number(float value) {
    RuntimeString* digits = string_from_single(value);
    put(string_concat(digits, literal(" ")));
    return *this;
  }
  void line() {
    print_string(literal(""), true);
    release_temp_strings(mark_);
  }
  void open() { release_temp_strings(mark_); }

 private:
  static void put(RuntimeString* item) {
    print_fit(item);
    print_string(item, false);
  }
  TempMark mark_;
};

// A formatted print by `picture` without a line break and without fitting.
// It takes place even while an error is pending: the error is set aside for
// the print and restored after it.
void print_using(std::string_view picture, float value, TempMark mark);

// A text variable := the clock's date text or time text.
inline void assign_date(RuntimeString* target, TempMark mark) {
  string_assign(target, date_string());
  release_temp_strings(mark);
}
inline void assign_time(RuntimeString* target, TempMark mark) {
  string_assign(target, time_string());
  release_temp_strings(mark);
}

// The progress line: the cursor to (row, column) on `line`, then "Progress: "
// and the count printed as a line, a second statement of the same line.
inline void progress_line(int32_t row, int32_t column, float count, int32_t line,
                          TempMark mark) {
  cursor_locate(row, column);
  statement_end(line);
  Print(mark).text("Progress: ").number(count).line();
  statement_end(line);
}

// Address-of and segment-of of a variable on the low-memory stack.
constexpr float kLowMemorySegment = 80.0f;

}  // namespace workloads
