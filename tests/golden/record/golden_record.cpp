// golden_record: runs the golden run and writes its table to standard
// output, one row per call (the rows of tests/golden/golden_run.tsv).
#include <cstdio>

#include "golden/record/golden.h"

int main() {
  std::printf("%s\n", golden::header().c_str());
  const auto take = [](const golden::Row& row) {
    std::printf("%s\n", golden::format(row).c_str());
    std::fflush(stdout);
  };
  golden::run_sequence(take);
  for (const workloads::RoutineEntry& routine : golden::routines_outside()) {
    golden::run_outside(routine, take);
  }
  return std::ferror(stdout) ? 1 : 0;
}
