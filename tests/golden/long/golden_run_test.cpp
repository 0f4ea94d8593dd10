// The golden run: every call of the sequence, and each routine outside it,
// must leave exactly the figures kept in golden_run.tsv, and those figures
// must agree with the totals each routine's statements make.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "golden/kept_rows.h"
#include "golden/record/golden.h"

namespace workloads {

// A routine parameter shown by its name.
void PrintTo(const RoutineEntry& routine, std::ostream* out) { *out << routine.name; }

}  // namespace workloads

namespace {


// The row kept for `routine` (call 0 outside the sequence, else its call).
const golden::Row* kept(const std::vector<golden::Row>& rows, int call, const std::string& routine) {
  for (const golden::Row& row : rows) {
    if (row.call == call && row.routine == routine) return &row;
  }
  return nullptr;
}

// Passes when the row made is the kept one; else names the call and each
// field that differs, with the kept and the made value.
::testing::AssertionResult same_figures(const char*, const char*, const golden::Row& kept,
                                        const golden::Row& made) {
  if (kept == made) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << golden::label(made.call, made.routine) << " left figures other than its kept ones:";
  for (const std::string& difference : golden::differences(kept, made)) failure << "\n  " << difference;
  return failure;
}

void expect_kept(const std::vector<golden::Row>& rows, const golden::Row& made) {
  const golden::Row* row = kept(rows, made.call, made.routine);
  ASSERT_NE(nullptr, row) << "no kept row for " << golden::label(made.call, made.routine);
  EXPECT_PRED_FORMAT2(same_figures, *row, made);
}

TEST(GoldenRun, EveryCallOfTheSequenceLeavesItsKeptFigures) {
  const std::vector<golden::Row> rows = golden::kept_rows();
  int calls = 0;
  golden::run_sequence([&](const golden::Row& made) {
    ++calls;
    expect_kept(rows, made);
    EXPECT_EQ(0u, made.boxes) << golden::label(made.call, made.routine);
  });
  EXPECT_EQ(46, calls);
}

class GoldenOutside : public ::testing::TestWithParam<workloads::RoutineEntry> {};

TEST_P(GoldenOutside, RoutineAloneLeavesItsKeptFigures) {
  const std::vector<golden::Row> rows = golden::kept_rows();
  int made_rows = 0;
  golden::run_outside(GetParam(), [&](const golden::Row& made) {
    ++made_rows;
    expect_kept(rows, made);
    EXPECT_EQ(0u, made.boxes);
  });
  EXPECT_EQ(1, made_rows);
}

INSTANTIATE_TEST_SUITE_P(Routines, GoldenOutside, ::testing::ValuesIn(golden::routines_outside()),
                         [](const ::testing::TestParamInfo<workloads::RoutineEntry>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
