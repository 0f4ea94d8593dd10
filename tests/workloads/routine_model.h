// The model of a routine that its tests compare the routine with, and how a
// routine's test is written:
//
// 1. The model, built from the routine's statement list apart from the
//    routine: a RoutineModel, or a class on it, that plans the statement
//    readings in the order of the list (plan.add(line) for a statement,
//    plan.repeat(passes, ...) for a loop whose passes read the same lines)
//    and makes each random draw where its statement makes it (draw(scale),
//    times_exact(scale), skip(n) for fillers whose values nothing reads).
// 2. The entry state: WorkloadTest::enter(name) makes the state the routine
//    finds in the sequence; a case may then set the seed it needs (seed_where
//    finds one at which a limit of a test decides, walking the sequence as a
//    SeedWalk says; seeds_showing_every_limit finds the few whose first
//    passes put, between them, every limit of the tests on its edge, and
//    limit_runs makes them a table of runs beside the sequence's own first
//    passes).
// 3. The prefix: the default suite builds the model from that seed into the
//    routine's first passes, the long suite (tests/workloads/long) through
//    the whole routine; the routine runs for exactly the model's readings,
//    run_prefix(name, model.plan), or whole, run_routine(name). A part that
//    begins with a real mode change after a long stretch of work (the view
//    pixel routine's mode-2 half) has a model of its own from that change:
//    the routine runs unrecorded up to it, the seed is set there and the
//    prefix recorded from it, run_prefix_from_mode_change. A statement past
//    every prefix (a pass bound, a closing loop) is the long suite's, unless
//    the default suite must reach it (a limit that only a whole run meets)
//    and recording the run would cost too much: the routine then runs whole
//    unrecorded, run_unrecorded(name), and the long suite records the same
//    run. Unrecorded, a limit met early may leave no trace at the end (the
//    draws after it can fall into step again with the stated run's), so
//    such a test also shows, with the model, that the limit changed by one
//    changes what the run leaves.
// 4. The comparison: ran_as_modelled checks the readings (their number, the
//    count on every source line, and the first 4,000 in order, or all of
//    them for a plan made with ReadingPlan::kEveryReading), the draws,
//    the seed after them and that no error box was shown (drew_as_modelled
//    checks all but the readings, for a run not recorded); then the test
//    checks what the routine leaves against the model: the page against the
//    model's drawing replayed with the runtime, operation counts, palette
//    and cursor.
//
// Besides: the model of the random sequence, fresh pages to replay a model's
// drawing on, and the seed search (also for the seeds that put the values of
// a routine's tests on their limits).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "display/headless.h"
#include "platform/op_counts.h"
#include "platform/runtime.h"
#include "platform/runtime_access.h"
#include "statement_readings.h"

namespace workload_tests {

// The runtime's random sequence, computed apart from the runtime.
struct SequenceModel {
  uint32_t seed = platform::kSeedAtStart;

  static uint32_t next_seed(uint32_t s) {
    return static_cast<uint32_t>((static_cast<uint64_t>(s) * 16598013u + 12820163u) & 0xFFFFFFu);
  }
  float next() {
    seed = next_seed(seed);
    return static_cast<float>(seed) / 16777216.0f;
  }
  // A draw with a scale: the integer part of value x scale rounded to single.
  float draw(float scale) {
    return std::floor(static_cast<float>(static_cast<long double>(next()) * scale));
  }
  // The seed `n` draws further on (n below 2^24 steps back or forth: a full
  // cycle is 2^24 draws).
  static uint32_t advance(uint32_t s, uint64_t n) {
    // By squaring: the step s -> a s + c taken 2^k times is again such a
    // step.
    uint32_t a = 16598013u, c = 12820163u;
    for (n %= 16777216u; n != 0; n >>= 1) {
      if (n & 1) s = (a * s + c) & 0xFFFFFFu;
      c = (a * c + c) & 0xFFFFFFu;
      a = (a * a) & 0xFFFFFFu;
    }
    return s;
  }
};

// The statement readings a routine must make: counted by source line, and
// the first of them kept in order.
class ReadingPlan {
 public:
  // As many readings as a recording keeps in order unless told otherwise.
  static constexpr std::size_t kInOrder = 4000;
  // Every reading kept in order.
  static constexpr std::size_t kEveryReading = SIZE_MAX;

  explicit ReadingPlan(std::size_t keep_in_order = kInOrder) : keep_(keep_in_order) {}

  // One reading on `line`.
  void add(int32_t line) {
    if (counted(line)) ++counts_[static_cast<std::size_t>(line)];
    ++total_;
    if (order_.size() < keep_) order_.push_back(line);
    if (depth_ > 0) passes_.push_back({line, 1});
  }
  void add(std::initializer_list<int32_t> lines) {
    for (const int32_t line : lines) add(line);
  }
  // One reading on each line from `first_line` to `last_line`.
  void add_lines(int32_t first_line, int32_t last_line) {
    for (int32_t line = first_line; line <= last_line; ++line) add(line);
  }

  // The readings `body` plans on this plan, `times` times over: a loop whose
  // passes read the same lines. The body is run once; it plans readings
  // only (draws are the caller's).
  template <typename Body>
  void repeat(uint64_t times, Body&& body) {
    if (times == 0) return;
    const std::size_t passes_from = passes_.size();
    const std::size_t order_from = order_.size();
    const uint64_t total_from = total_;
    ++depth_;
    body(*this);
    --depth_;
    // The pass's readings, line by line, the other times over; an enclosing
    // repeat sees them all.
    for (std::size_t i = passes_from; i < passes_.size(); ++i) {
      auto& [line, readings] = passes_[i];
      if (counted(line)) counts_[static_cast<std::size_t>(line)] += readings * (times - 1);
      readings *= times;
    }
    total_ += (total_ - total_from) * (times - 1);
    const std::size_t order_to = order_.size();
    for (uint64_t t = 1; t < times && order_to > order_from && order_.size() < keep_; ++t) {
      for (std::size_t i = order_from; i < order_to && order_.size() < keep_; ++i) {
        const int32_t line = order_[i];
        order_.push_back(line);
      }
    }
    if (depth_ == 0) passes_.clear();
  }
  void repeat(uint64_t times, std::initializer_list<int32_t> lines) {
    repeat(times, [&](ReadingPlan& pass) { pass.add(lines); });
  }

  uint64_t total() const { return total_; }
  uint64_t at(int32_t line) const {
    return counted(line) ? counts_[static_cast<std::size_t>(line)] : 0;
  }
  const std::vector<int32_t>& order() const { return order_; }
  std::size_t keeps_in_order() const { return keep_; }

  // The recording made these readings: as many in all, exactly these on
  // every line that both count, and its first readings are these in order
  // (as many as the plan keeps).
  ::testing::AssertionResult recorded() const {
    std::ostringstream wrong;
    if (readings::total() != total_) {
      wrong << " " << readings::total() << " readings in all, not " << total_ << ";";
    }
    for (int32_t line = 0; line < readings::kLines; ++line) {
      if (readings::at(line) != at(line)) {
        wrong << " line " << line << ": " << readings::at(line) << " readings, not " << at(line)
              << ";";
      }
    }
    const std::vector<int32_t>& seen = readings::in_order();
    const std::size_t compared = static_cast<std::size_t>(
        std::min<uint64_t>(order_.size(), readings::total()));
    if (seen.size() < compared) {
      wrong << " the recording kept " << seen.size() << " readings in order, not " << compared
            << ";";
    } else {
      for (std::size_t i = 0; i < compared; ++i) {
        if (seen[i] != order_[i]) {
          wrong << " reading " << i + 1 << " on line " << seen[i] << ", not " << order_[i] << ";";
          break;
        }
      }
    }
    if (wrong.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "statement readings differ:" << wrong.str();
  }

 private:
  // Whether readings on `line` are counted one by one, as the recording
  // counts them.
  static bool counted(int32_t line) { return line >= 0 && line < readings::kLines; }

  std::size_t keep_;
  std::array<uint64_t, readings::kLines> counts_{};
  uint64_t total_ = 0;
  std::vector<int32_t> order_;
  // The readings of the repeat in hand, line by line, and how deep repeats
  // stand in one another.
  std::vector<std::pair<int32_t, uint64_t>> passes_;
  int depth_ = 0;
};

// What a routine's model keeps: the readings it plans and the draws it makes
// from the random sequence.
class RoutineModel {
 public:
  explicit RoutineModel(uint32_t seed, std::size_t keep_in_order = ReadingPlan::kInOrder)
      : plan(keep_in_order), sequence_{seed} {}

  // A whole number 0 to scale - 1 drawn (random_whole).
  float draw(float scale) {
    ++draws;
    ++floors;
    return sequence_.draw(scale);
  }
  // The value drawn times `scale`, exact, as a double (random_times and
  // random_times_exact).
  double times_exact(double scale) {
    ++draws;
    return static_cast<double>(sequence_.next()) * scale;
  }
  // `n` whole numbers drawn whose values nothing reads (the fillers).
  void skip(uint64_t n) {
    sequence_.seed = SequenceModel::advance(sequence_.seed, n);
    draws += n;
    floors += n;
  }
  uint32_t seed() const { return sequence_.seed; }

  ReadingPlan plan;
  uint64_t draws = 0;
  uint64_t floors = 0;  // the draws made whole

 private:
  SequenceModel sequence_;
};

// The routine just run made the model's draws, left the sequence where the
// model leaves it and showed no error box; its readings are not looked at
// (a run not recorded).
inline ::testing::AssertionResult drew_as_modelled(const RoutineModel& model,
                                                   const display::HeadlessHost& host) {
  const uint64_t draws = platform::op_count(platform::Op::random_single);
  const uint64_t floors = platform::op_count(platform::Op::floor_single);
  if (draws != model.draws || floors != model.floors) {
    return ::testing::AssertionFailure() << draws << " draws and " << floors << " floors, not "
                                         << model.draws << " and " << model.floors;
  }
  if (platform::random_seed_get() != model.seed()) {
    return ::testing::AssertionFailure() << "the seed is " << platform::random_seed_get()
                                         << ", not " << model.seed();
  }
  if (!host.boxes().empty()) return ::testing::AssertionFailure() << "an error box was shown";
  return ::testing::AssertionSuccess();
}

// The routine just run made the model's readings and draws, left the
// sequence where the model leaves it and showed no error box.
inline ::testing::AssertionResult ran_as_modelled(const RoutineModel& model,
                                                  const display::HeadlessHost& host) {
  ::testing::AssertionResult readings_ok = model.plan.recorded();
  if (!readings_ok) return readings_ok;
  return drew_as_modelled(model, host);
}

// A fresh page of the mode (a real mode change).
inline void fresh_page(int mode) {
  screen_mode_set(mode == 12 ? 9 : 12);
  screen_mode_set(mode);
}

// The seeds a search tries: from `from` on, each `stride` draws after the
// one before, at most `tries` of them; with an odd stride, 2^24 tries are
// the whole cycle of the sequence, every seed once. The default stride is
// the golden section of the cycle, so that the seeds tried lie far apart in
// the sequence and spread evenly over it: even a long run from one draws
// values that the runs tried before did not. (Neighbouring seed values
// would start runs that stay alike: the difference at every later draw is
// the same for every pair of neighbours.)
struct SeedWalk {
  uint32_t from = platform::kSeedAtStart;
  uint64_t stride = 10368889;
  uint64_t tries = 100000;
};
// Every seed of the cycle, in the sequence's order from its start.
inline constexpr SeedWalk kWholeCycle{.stride = 1, .tries = 16777216};

// The first seed of `walk` at which `holds` holds; none when no seed tried
// does.
template <typename Holds>
std::optional<uint32_t> seed_where(Holds holds, SeedWalk walk = {}) {
  uint32_t seed = walk.from;
  for (uint64_t n = 0; n < walk.tries; ++n) {
    if (holds(seed)) return seed;
    seed = SequenceModel::advance(seed, walk.stride);
  }
  return std::nullopt;
}

// The seed `n` draws before `seed`.
inline uint32_t seed_before(uint32_t seed, uint64_t n) {
  // The multiplier's inverse modulo 2^32 (so also modulo 2^24), by Newton's
  // iteration.
  uint32_t inverse = 16598013u;
  for (int i = 0; i < 5; ++i) inverse *= 2u - 16598013u * inverse;
  for (uint64_t i = 0; i < n; ++i) seed = ((seed - 12820163u) * inverse) & 0xFFFFFFu;
  return seed;
}

// The limit tests a run has shown, comparison by comparison: an attempt
// accepted with the value on its limit, and one rejected by that value alone
// one past its limit. A run that shows both for every comparison tells the
// right limit from one taken one too far or one too short. A comparison is
// a value and the most it may be; a lower limit is given by at_least.
class LimitCoverage {
 public:
  static constexpr std::size_t kMost = 32;

  explicit LimitCoverage(std::size_t comparisons) : size_(comparisons) {}

  // The values of one attempt against their limits, comparison `first` on,
  // with the outcome of the attempt's other tests; true when it passes.
  bool test(std::size_t first, std::initializer_list<std::pair<float, float>> values,
            bool others_pass = true) {
    std::size_t failing = 0, past = kMost, index = first;
    for (const auto& [value, limit] : values) {
      if (value > limit) {
        ++failing;
        if (value == limit + 1) past = index;
      }
      ++index;
    }
    if (failing == 0 && others_pass) {
      index = first;
      for (const auto& [value, limit] : values) on_[index++] |= value == limit;
      return true;
    }
    if (failing == 1 && others_pass && past < kMost) past_[past] = true;
    return false;
  }
  // A comparison the routine does not make.
  void not_made(std::size_t comparison) { on_[comparison] = past_[comparison] = true; }

  bool complete() const {
    for (std::size_t k = 0; k < size_; ++k) {
      if (!on_[k] || !past_[k]) return false;
    }
    return true;
  }
  // Whether comparison `k` was shown on its limit, and one past it.
  bool on(std::size_t k) const { return on_[k]; }
  bool past(std::size_t k) const { return past_[k]; }
  // The cases not shown, for a message.
  std::string unshown() const {
    std::ostringstream out;
    for (std::size_t k = 0; k < size_; ++k) {
      if (!on_[k]) out << " comparison " << k << " on its limit;";
      if (!past_[k]) out << " comparison " << k << " one past it;";
    }
    return out.str();
  }
  // Whether this attempt showed a case that `before` had not.
  bool adds_to(const LimitCoverage& before) const {
    for (std::size_t k = 0; k < size_; ++k) {
      if ((on_[k] && !before.on_[k]) || (past_[k] && !before.past_[k])) return true;
    }
    return false;
  }
  void add(const LimitCoverage& other) {
    for (std::size_t k = 0; k < size_; ++k) {
      on_[k] = on_[k] || other.on_[k];
      past_[k] = past_[k] || other.past_[k];
    }
  }

 private:
  std::size_t size_;
  std::array<bool, kMost> on_{}, past_{};
};

// A value and the least it may be, as LimitCoverage takes a comparison:
// value >= low is -value <= -low, so one past the limit is low - 1. A test
// that rejects 0 of a whole draw is the lower limit 1.
inline std::pair<float, float> at_least(float value, float low) { return {-value, -low}; }

// The first seeds of the default walk whose first pass shows, between them,
// every limit case: one seed for each case not shown by an earlier one.
// `pass` models a routine's first pass from a seed, noting its limit cases.
template <typename Pass>
std::vector<uint32_t> seeds_showing_every_limit(std::size_t comparisons, Pass pass) {
  std::vector<uint32_t> seeds;
  LimitCoverage shown(comparisons);
  SeedWalk walk;
  while (!shown.complete()) {
    LimitCoverage seen(comparisons);
    const std::optional<uint32_t> seed = seed_where(
        [&](uint32_t s) {
          seen = LimitCoverage(comparisons);
          RoutineModel model(s);
          pass(model, seen);
          return seen.adds_to(shown);
        },
        walk);
    if (!seed) {
      ADD_FAILURE() << "no seed of the walk shows the limit cases left";
      break;
    }
    seeds.push_back(*seed);
    shown.add(seen);
    walk.from = SequenceModel::advance(*seed, walk.stride);
  }
  return seeds;
}

// A prefix run of a routine: from a seed, through a number of passes.
struct SeedRun {
  uint32_t seed;
  uint64_t passes;
};

// The prefix runs that show a routine's limits: `from_start` passes from the
// sequence's start, then the first pass from each seed that
// seeds_showing_every_limit finds.
template <typename Pass>
std::vector<SeedRun> limit_runs(uint64_t from_start, std::size_t comparisons, Pass pass) {
  std::vector<SeedRun> runs = {{platform::kSeedAtStart, from_start}};
  for (const uint32_t seed : seeds_showing_every_limit(comparisons, pass)) {
    runs.push_back({seed, 1});
  }
  return runs;
}

}  // namespace workload_tests
