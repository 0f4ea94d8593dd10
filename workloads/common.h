// The idioms every workload routine (and the driver) is written in: the
// procedure frame and its variables in the runtime's storage, counted loops,
// retry points, random draws, whole-number arguments, the fillers, print
// statements, outlines and progress texts.
//
// A routine reads like its statement list: one line of code per statement,
// each followed by statement_end(line), the statement protocol's reading.
// Variables are reached through volatile pointers into the runtime's storage,
// so every store reaches that storage and no statement can be merged with
// another, dropped or hoisted out of its loop. A helper here may shorten a
// statement; it never hides one, and every reading it makes is named by the
// line the caller gives it.
//
// Rules of the idioms:
// - Draw order. C++ leaves the order in which a call's arguments are
//   evaluated open. Every random draw (and every other call with a side
//   effect) is therefore made into a named local, in the order the statement
//   makes its draws, before the call that uses it. Where one statement draws
//   several arguments of one runtime call they are drawn from the last
//   argument to the first: the y of a point before its x, the aspect of an
//   ellipse before its radius:
//       const float y = random_times<100>();
//       const float x = random_times<100>();
//       pixel_set(x, y, whole(colour));                  statement_end(1319);
// - Retry points. A line that only marks a retry point is a label named
//   after that line followed by retry_point(line); a failed test is a
//   one-line conditional that goes back to it, with the test's own line in a
//   comment beside it, and makes no reading of its own:
//       line_423: retry_point(423);
//       ...
//       if (holds(x3 > 320.0f)) goto line_423;                          // 430
//   A test may go back to any earlier point of its loop body, also to an
//   earlier group's point. In a template shared by two routines whose lines
//   differ, a label is named for its role and the comments give both
//   routines' lines.
// - Whole-number arguments (colours, view corners, cursor positions, codes)
//   are made from singles by whole(), which rounds like the runtime's
//   conversion and raises the overflow error instead of wrapping. It may
//   stand among a call's arguments: besides its value its only effect is
//   that error, the same whichever argument meets it first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime.h"

namespace workloads {

// The program raises its errors by their names: a number written as a value
// does not compile here.
void raise_error(int32_t number) = delete;
inline void raise_error(ErrorNumber number) { ::raise_error(number); }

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
  explicit Single(volatile float* cell) : cell_(cell) {}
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

  // Creates the array's elements lower to upper, all 0. An empty range
  // (upper below lower) raises the subscript error and a range too large
  // for the storage the overflow error; either leaves the array without
  // elements, so that every later reference fails its check.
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
  // What a reference to an array without elements reaches after its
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
  // N single variables in the storage pool, in order:
  //   const auto [x1, y1, x2, y2] = frame.singles<4>();
  template <std::size_t N>
  std::array<Single, N> singles() {
    return make_singles(std::make_index_sequence<N>{});
  }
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
  template <std::size_t... I>
  std::array<Single, sizeof...(I)> make_singles(std::index_sequence<I...>) {
    // Braced initialisers run in order: the variables take pool storage in
    // the order they are named.
    return {(static_cast<void>(I), single())...};
  }

  TempMark mark_;
  uint32_t pool_position_;
  uint32_t low_stack_position_;
  MemLock* scope_ = nullptr;
  std::vector<RuntimeString*> texts_;
  std::vector<ArrayDescriptor*> arrays_;
};

// ---------------------------------------------------------------------------
// Conditions, retry points and counted loops

// A condition as the program tests it: true while an error is pending.
inline bool holds(bool condition) { return condition || error_pending(); }

// A line that only marks a retry point: the statement protocol's reading
// alone (see the retry rule above).
inline void retry_point(int32_t line) { statement_end(line); }

namespace detail {

// The running value after a pass: the counter plus the step, formed in
// extended precision and held as a double. Out of line: the loop's own chain
// stays in registers.
[[gnu::noinline]] double next_running(float counter, double step);

// A whole, non-zero step below 2^31 in size.
inline bool is_whole_step(double step) {
  return step < 0x1p31 && step > -0x1p31 && step != 0 &&
         step == static_cast<double>(static_cast<int64_t>(step));
}

// True when every running value of a loop whose body leaves its counter
// alone is a whole number of at most 2^24 in size: a whole first value and
// step, and a first value, limit and limit plus step within 2^24. Each such
// value is exact as a single, so the counter holds it exactly and the next
// running value is the running value plus the step, exact in a double.
inline bool stays_exact(double first, double limit, double step) {
  const auto whole_within = [](double v) {
    return v <= 0x1p24 && v >= -0x1p24 && v == static_cast<double>(static_cast<int64_t>(v));
  };
  return is_whole_step(step) && whole_within(first) && whole_within(limit) &&
         whole_within(limit + step);
}

}  // namespace detail

// A counted loop: first value, limit and step as doubles; before each test
// the running value is stored into the single counter; the loop ends when the
// running value passes the limit (exceeds it, or falls below it for a
// negative step); the next running value is the counter plus the step. The
// head (line `head_line`) performs the statement protocol's reading before
// every pass; the closing line performs none.
//
// While the loop stays exact (see detail::stays_exact) and the counter still
// holds what was stored, the counter plus the step is the running value plus
// the step, which keeps the conversions off the loop's chain; a counter
// changed by the body takes the general rule from then on.
template <typename Body>
inline void counted_loop(Single counter, double first, double limit, double step,
                         int32_t head_line, Body&& body) {
  const bool counts_down = step < 0;
  bool exact = detail::stays_exact(first, limit, step);
  double running = first;
  for (;;) {
    const float stored = static_cast<float>(running);
    counter = stored;
    if (counts_down ? running < limit : running > limit) break;
    statement_end(head_line);
    body();
    const float now = counter;
    if (exact && now == stored) [[likely]] {
      running += step;
    } else {
      exact = false;
      running = detail::next_running(now, step);
    }
  }
}

// ---------------------------------------------------------------------------
// Random draws

// A random value times a whole scale, rounded to single precision. The value
// is a multiple of 2^-24 below 1 (at most 24 significant bits) and the scale
// a whole number of at most 29 bits, so the product is exact in a double
// and its rounding to single is the rounding of the exact product, as when
// it is formed in extended precision.
template <int kScale>
inline float random_times() {
  static_assert(kScale > 0 && kScale <= (1 << 29), "a whole scale of at most 29 bits");
  return static_cast<float>(static_cast<double>(random_single()) * kScale);
}

// The same product, exact, passed on as a double (circle centres, radii and
// aspects of the drawing statements).
template <int kScale>
inline double random_times_exact() {
  static_assert(kScale > 0 && kScale <= (1 << 29), "a whole scale of at most 29 bits");
  return static_cast<double>(random_single()) * kScale;
}

// A random whole number 0 to kScale - 1: the integer part of the next
// random value times the scale, the product rounded to single first.
template <int kScale>
inline float random_whole() {
  return floor_single(random_times<kScale>());
}

// The constants the fillers add.
constexpr double kFillerPi = 3.1415926;
constexpr double kFillerE = 2.71828182845905;

// The throw-away draw: the integer part of the random value times 1000, plus
// 3.1415926, plus 2.71828182845905, summed in extended precision (the sum of
// a whole number below 1000 and the two constants is exact there) and
// stored as a single.
inline void random_filler(Single target) {
  const float drawn = random_whole<1000>();
  target = single(static_cast<Ext>(drawn) + kFillerPi + kFillerE);
}

// The filler added to a value: `base` plus the integer part of the random
// value times 1000, plus the two constants, in that order, in extended
// precision, stored as a single.
inline void random_filler_onto(Single target, float base) {
  const float drawn = random_whole<1000>();
  target = single(static_cast<Ext>(base) + drawn + kFillerPi + kFillerE);
}

// ---------------------------------------------------------------------------
// Whole-number arguments

// A whole-number argument made from a single: the nearest whole number, ties
// to even (one round_to_int64 call). A value outside the 32-bit range raises
// kErrorOverflow and gives 0, never a wrapped number.
template <typename Real>
inline int32_t whole_of(Real value) {
  const int64_t rounded = round_to_int64(value);
  if (rounded < std::numeric_limits<int32_t>::min() ||
      rounded > std::numeric_limits<int32_t>::max()) [[unlikely]] {
    raise_error(kErrorOverflow);
    return 0;
  }
  return static_cast<int32_t>(rounded);
}
inline int32_t whole(float value) { return whole_of(value); }
// The same for a value formed in extended precision and not stored.
inline int32_t whole(Ext value) { return whole_of(value); }

// ---------------------------------------------------------------------------
// Fillers and maths statements

// The sine, cosine, tangent and arctangent of a single that the maths
// statements take: the runtime's. The benchmarks time the same statements
// with other forms of the four functions, given as a type like this one.
struct RuntimeTrig {
  static float sin(float x) { return sin_single(x); }
  static float cos(float x) { return cos_single(x); }
  static float tan(float x) { return tan_single(x); }
  static float atan(float x) { return atan_single(x); }
};

// Four maths statements on `first_line` and the three lines after it: the
// tangent, arctangent, square and square root of the value, each stored
// into it. They end the maths filler's pass and the maths after each view of
// the framed views. Taken by reference and always inlined, so that each
// caller compiles as with the four statements written out in it.
template <typename Trig = RuntimeTrig>
[[gnu::always_inline]] inline void tangent_to_square_root(const Single& value, int32_t first_line) {
  value = Trig::tan(value);
  statement_end(first_line);
  value = Trig::atan(value);
  statement_end(first_line + 1);
  value = single(pow_checked(value.x(), 2));
  statement_end(first_line + 2);
  value = static_cast<float>(sqrt_checked(value));
  statement_end(first_line + 3);
}

// The maths filler: counted loop m = 1 to `passes` on `head_line`, then on
// the next six lines the sine of m, the cosine, tangent, arctangent, square
// and square root of the running value, the sine, cosine, tangent and
// arctangent taken from Trig. `tail` is the statement that ends every pass
// where a routine has one (it makes its own reading).
template <typename Trig = RuntimeTrig, typename Tail>
inline void math_filler(Single counter, Single value, double passes, int32_t head_line,
                        Tail&& tail) {
  counted_loop(counter, 1, passes, 1, head_line, [&] {
    value = Trig::sin(counter);
    statement_end(head_line + 1);
    value = Trig::cos(value);
    statement_end(head_line + 2);
    tangent_to_square_root<Trig>(value, head_line + 3);
    tail();
  });
}

template <typename Trig = RuntimeTrig>
inline void math_filler(Single counter, Single value, double passes, int32_t head_line) {
  math_filler<Trig>(counter, value, passes, head_line, [] {});
}

// The constant whose logarithm the log filler takes.
constexpr double kLogFillerArgument = 5.3589793170057245E-08;

// One log filler statement: the logarithm of the constant, stored as a single.
inline void log_filler_step(Single target) {
  target = static_cast<float>(log_checked(kLogFillerArgument));
}

// The log filler: counted loop j = 1 to `passes` on `head_line` whose body is
// one log filler statement on `log_line`.
inline void log_filler(Single counter, Single target, double passes, int32_t head_line,
                       int32_t log_line) {
  counted_loop(counter, 1, passes, 1, head_line, [&] {
    log_filler_step(target);
    statement_end(log_line);
  });
}

// The sine of a single plus its cosine, the sine taken first. Both are
// singles, so their sum is exact in extended precision and its rounding to
// single is the single-precision sum.
inline float sine_plus_cosine(float x) {
  const float sine = sin_single(x);
  return sine + cos_single(x);
}

// ---------------------------------------------------------------------------
// Screen statements

// A mode selection and a clear, two statements on one line.
inline void mode_and_clear(int32_t mode, int32_t line) {
  screen_mode_set(mode);
  statement_end(line);
  screen_clear();
  statement_end(line);
}

// A vertex of a figure: two single variables.
struct Vertex {
  Single x, y;
};

// A colour argument: a colour variable is converted by each statement that
// passes it; a literal colour (the erase in colour 0) is passed as it is.
inline int32_t colour_argument(Single colour) { return whole(colour); }
inline uint32_t colour_argument(uint32_t literal_colour) { return literal_colour; }

// The edges of a closed outline, one draw_line statement per edge on
// consecutive lines from `first_line`: vertex 1 to 2, 2 to 3, ..., the last
// back to 1, in a colour variable or a literal colour.
template <std::size_t N, typename Colour>
inline void closed_outline(const std::array<Vertex, N>& vertices, Colour colour,
                           int32_t first_line) {
  for (std::size_t i = 0; i < N; ++i) {
    const Vertex& from = vertices[i];
    const Vertex& to = vertices[(i + 1) % N];
    draw_line(from.x, from.y, to.x, to.y, colour_argument(colour), kLineSolid);
    statement_end(first_line + static_cast<int32_t>(i));
  }
}

// ---------------------------------------------------------------------------
// Print statements

// A literal wrapped as the runtime's read-only temporary text.
inline RuntimeString* literal(std::string_view text) {
  return string_from_text_len(text.data(), static_cast<int32_t>(text.size()));
}

// A number item: the number's text joined with a one-space literal.
inline RuntimeString* number_item(float value) {
  RuntimeString* digits = string_from_single(value);
  return string_concat(digits, string_from_text(" "));
}
inline RuntimeString* number_item(double value) {
  RuntimeString* digits = string_from_double(value);
  return string_concat(digits, string_from_text(" "));
}

// The items of a print statement, each handed to the statement's own
// `put`: a literal text, or a number (its text joined with one space). The
// statement ends with a line break (line(): the runtime's empty text with
// the line-break flag) or in a separator (open()); either ends with the
// statement's own `finish`.
template <typename Statement>
class PrintItems {
 public:
  Statement& text(std::string_view item) { return put(literal(item)); }
  Statement& number(float value) { return put(number_item(value)); }
  void line() {
    print_string(&runtime_empty_text, true);
    statement().finish();
  }
  void open() { statement().finish(); }

 protected:
  Statement& put(RuntimeString* item) {
    statement().put_item(item);
    return statement();
  }

 private:
  Statement& statement() { return static_cast<Statement&>(*this); }
};

// A print statement whose items are temporary texts: each is fitted
// (print_fit) and printed without a line break; the print-list comma is
// print_next_zone. Its end releases the statement's temporaries.
class Print : public PrintItems<Print> {
 public:
  explicit Print(TempMark mark) : mark_(mark) {}

  using PrintItems::number;
  Print& number(double value) { return put(number_item(value)); }
  // The print-list comma: on to the next print zone.
  Print& zone() {
    print_next_zone();
    return *this;
  }

 private:
  friend PrintItems;
  static void put_item(RuntimeString* item) {
    print_fit(item);
    print_string(item, false);
  }
  void finish() { release_temp_strings(mark_); }

  TempMark mark_;
};

// A print statement through a work string: the statement makes a string of
// its own (string_new, not temporary), assigns each item to it and prints it
// (fitted, without a line break) while no error is pending; a character item
// is the text of a code (string_char). Its end frees the work string and
// releases the temporaries.
class WorkPrint : public PrintItems<WorkPrint> {
 public:
  explicit WorkPrint(TempMark mark) : mark_(mark), work_(string_new(0, false)) {}
  WorkPrint(const WorkPrint&) = delete;
  WorkPrint& operator=(const WorkPrint&) = delete;

  WorkPrint& character(int32_t code) { return put(string_char(code)); }

 private:
  friend PrintItems;
  void put_item(RuntimeString* item) {
    string_assign(work_, item);
    if (error_pending()) return;
    print_fit(work_);
    print_string(work_, false);
  }
  void finish() {
    string_free(work_);
    release_temp_strings(mark_);
  }

  TempMark mark_;
  RuntimeString* work_;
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

// The progress line of the text-mode routines: the cursor to (row, column)
// on `line`, then "Progress: " and the count printed as a line (temporary
// items), a second statement of the same line.
inline void progress_line(int32_t row, int32_t column, float count, int32_t line,
                          TempMark mark) {
  cursor_locate(row, column);
  statement_end(line);
  Print(mark).text("Progress: ").number(count).line();
  statement_end(line);
}

// "%" and two spaces, printed after a framed routine's percentage in the
// progress field.
inline constexpr std::string_view kPercent = "%  ";

// Address-of and segment-of of a variable on the low-memory stack.
constexpr float kLowMemorySegment = 80.0f;

// ---------------------------------------------------------------------------
// Groups of draws and their tests

// One draw with the scale into each variable of a group, in order, one
// statement each on consecutive lines from `first_line`.
template <int kScale>
inline void random_whole_each(std::span<const Single> targets, int32_t first_line) {
  for (const Single& target : targets) {
    target = random_whole<kScale>();
    statement_end(first_line++);
  }
}

// The tests "value > limit" of a group, one per value in order, each a
// one-line conditional of its own that goes back to the same retry point:
// true when one of them holds. Written `if (holds(any_above(...))) goto`,
// like a single test.
inline bool any_above(std::span<const Single> values, float limit) {
  for (const Single& value : values) {
    if (value > limit) return true;
  }
  return false;
}

}  // namespace workloads
