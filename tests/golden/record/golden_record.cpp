// golden_record: runs the golden run and writes its table to standard
// output, one row per call (the rows of tests/golden/golden_run.tsv), or,
// with --routine NAME, the header and that one routine's row.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "driver/driver.h"
#include "golden/record/golden.h"
#include "tools/command_line.h"
#include "tools/trace/options.h"

namespace {

constexpr int kBadArguments = 2;

std::string usage() {
  return "usage: golden_record [--routine NAME | --help]\n"
         "  (no option)      the whole table: the " +
         std::to_string(driver::kSequenceLength) +
         " calls of the sequence, then\n"
         "                   each routine outside it, alone\n"
         "  --routine NAME   the header and the row of that routine only (a routine\n"
         "                   of the sequence takes the sequence's run up to its call)\n"
         "  --help           print this text\n";
}

struct Options {
  bool help = false;
  std::optional<std::string> routine;
};

// The options; a bad argument ends the tool with its message, the usage and
// exit code 2. --routine is read as trace reads it.
Options options_or_exit(std::span<const std::string_view> args) {
  Options options;
  std::string error;
  for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
    if (args[i] == "--help") {
      options.help = true;
      if (args.size() != 1) error = command_line::kHelpAlone;
    } else if (args[i] == "--routine") {
      error = trace::read_routine(args, i, options.routine);
    } else {
      error = command_line::unknown_argument(args[i]);
    }
  }
  if (!error.empty()) {
    std::fprintf(stderr, "golden_record: %s\n%s", error.c_str(), usage().c_str());
    std::exit(kBadArguments);
  }
  return options;
}

// The number of the sequence's call of that routine; 0 for a routine
// outside the sequence.
int call_of(std::string_view name) {
  for (const driver::SequenceCall& call : driver::workload_sequence()) {
    if (workloads::routine_name(call.routine) == name) return call.number;
  }
  return 0;
}

void print_row(const golden::Row& row) {
  std::printf("%s\n", golden::format(row).c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const Options options = options_or_exit(args);
  if (options.help) {
    std::fputs(usage().c_str(), stdout);
    return std::ferror(stdout) ? 1 : 0;
  }
  std::printf("%s\n", golden::header().c_str());
  // One routine: of the sequence, the calls up to its own; outside it, alone.
  const std::string name = options.routine.value_or("");
  const bool all = !options.routine;
  const auto take = [&](const golden::Row& row) {
    if (all || row.routine == name) print_row(row);
  };
  const int last_call = all ? driver::kSequenceLength : call_of(name);
  if (last_call > 0) golden::run_sequence(take, last_call);
  for (const workloads::RoutineEntry& routine : golden::routines_outside()) {
    if (all || routine.name == name) golden::run_outside(routine, take);
  }
  return std::ferror(stdout) ? 1 : 0;
}
