// The trace tool's command line: the whole sequence, its first N calls, or
// one routine with an optional seed; or the usage. A bad argument gives a
// message for the user instead of options.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "driver/driver.h"
#include "platform/runtime_access.h"
#include "tools/command_line.h"
#include "workloads/registry.h"

namespace trace {

inline constexpr uint32_t kSeedLimit = 1u << 24;

// The usage, with the sequence's length and the runtime's start seed, the
// default of --seed.
inline std::string usage() {
  const std::string calls = std::to_string(driver::kSequenceLength);
  return "usage: trace [--last N | --routine NAME [--seed S] | --help]\n"
         "  (no option)      run calls 1 to " + calls + " of the workload sequence\n"
         "  --last N         run calls 1 to N (1 <= N <= " + calls + ")\n"
         "  --routine NAME   run one workload routine on the screen it finds in the\n"
         "                   sequence (or, outside it, the one it expects)\n"
         "  --seed S         random seed for --routine (0 <= S < " + std::to_string(kSeedLimit) +
         ", default " + std::to_string(platform::kSeedAtStart) +
         ")\n"
         "  --help           print this text\n"
         "Prints one tab-separated line per call: call number (0 for --routine),\n"
         "routine, seconds, random seed after the call, random draws in the call,\n"
         "CRC-32 of the visible page and the number of error boxes shown.\n";
}

struct Options {
  bool help = false;
  int last_call = driver::kSequenceLength;
  std::optional<std::string> routine;
  uint32_t seed = platform::kSeedAtStart;
};

// The options, or the message that explains why the arguments are bad.
struct ParsedOptions {
  Options options;
  std::string error;  // empty when the arguments are good
};

// The refusal of a name that no routine has, with where the names are.
inline std::string unknown_routine(std::string_view name) {
  return "unknown routine '" + std::string(name) +
         "' (the routine names are listed in workloads/routines.h)";
}

// Reads the routine name after the option args[i] (--routine), moving i
// onto it; the refusal of a missing, repeated or unknown name, or empty.
// golden_record reads its --routine so too.
inline std::string read_routine(std::span<const std::string_view> args, std::size_t& i,
                                std::optional<std::string>& routine) {
  const std::string_view option = args[i];
  if (routine) return command_line::given_twice(option);
  if (i + 1 == args.size()) return command_line::needs(option, "a routine name");
  routine = std::string(args[++i]);
  if (workloads::find_routine(*routine) == nullptr) return unknown_routine(*routine);
  return {};
}

// Reads the arguments after the program name.
inline ParsedOptions parse_options(std::span<const std::string_view> args) {
  using command_line::bad_number;
  using command_line::given_twice;
  using command_line::needs;
  using command_line::parse_whole;
  ParsedOptions parsed;
  Options& options = parsed.options;
  auto bad = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  bool last_given = false;
  bool seed_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--help") {
      if (args.size() != 1) return bad(std::string(command_line::kHelpAlone));
      options.help = true;
    } else if (arg == "--last") {
      if (last_given) return bad(given_twice(arg));
      if (!has_value) return bad(needs(arg, "a number"));
      const std::string_view text = args[++i];
      const auto n = parse_whole(text, 1, driver::kSequenceLength);
      if (!n) return bad(bad_number(arg, "from 1 to " + std::to_string(driver::kSequenceLength), text));
      options.last_call = static_cast<int>(*n);
      last_given = true;
    } else if (arg == "--routine") {
      if (std::string error = read_routine(args, i, options.routine); !error.empty()) {
        return bad(std::move(error));
      }
    } else if (arg == "--seed") {
      if (seed_given) return bad(given_twice(arg));
      if (!has_value) return bad(needs(arg, "a number"));
      const std::string_view text = args[++i];
      const auto s = parse_whole(text, 0, kSeedLimit - 1);
      if (!s) return bad(bad_number(arg, "from 0 to " + std::to_string(kSeedLimit - 1), text));
      options.seed = static_cast<uint32_t>(*s);
      seed_given = true;
    } else {
      return bad(command_line::unknown_argument(arg));
    }
  }
  if (options.routine && last_given) return bad("--last and --routine exclude each other");
  if (seed_given && !options.routine) return bad("--seed applies to --routine only");
  return parsed;
}

}  // namespace trace
