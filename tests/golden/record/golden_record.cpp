// golden_record: runs the golden run and writes its table to standard
// output, one row per call (the rows of tests/golden/golden_run.tsv), or,
// with --routine NAME, the header and that one routine's row.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "golden/record/golden.h"

namespace {

constexpr const char* kUsage =
    "usage: golden_record [--routine NAME | --help]\n"
    "  (no option)      the whole table: the 46 calls of the sequence, then\n"
    "                   each routine outside it, alone\n"
    "  --routine NAME   the header and the row of that routine only (a routine\n"
    "                   of the sequence takes the whole sequence's run)\n";

void print_row(const golden::Row& row) {
  std::printf("%s\n", golden::format(row).c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view option = argc > 1 ? argv[1] : "";
  if (option == "--help" && argc == 2) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const bool one_routine = option == "--routine" && argc == 3;
  if (argc > 1 && !one_routine) {
    std::fprintf(stderr, "golden_record: unknown arguments\n%s", kUsage);
    return 2;
  }
  const std::string_view name = one_routine ? argv[2] : "";
  if (one_routine && workloads::find_routine(name) == nullptr) {
    std::fprintf(stderr, "golden_record: unknown routine '%s'\n", argv[2]);
    return 2;
  }
  std::printf("%s\n", golden::header().c_str());
  const auto take = [&](const golden::Row& row) {
    if (!one_routine || row.routine == name) print_row(row);
  };
  const auto named = [&](const workloads::RoutineEntry& routine) {
    return !one_routine || routine.name == name;
  };
  const bool outside_only = one_routine && std::ranges::any_of(golden::routines_outside(), named);
  if (!outside_only) golden::run_sequence(take);
  for (const workloads::RoutineEntry& routine : golden::routines_outside()) {
    if (named(routine)) golden::run_outside(routine, take);
  }
  return std::ferror(stdout) ? 1 : 0;
}
