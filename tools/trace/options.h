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
#include "workloads/registry.h"

namespace trace {

inline constexpr uint32_t kSeedLimit = 1u << 24;

// The usage, with the runtime's start seed as the default of --seed.
inline std::string usage() {
  return "usage: trace [--last N | --routine NAME [--seed S] | --help]\n"
         "  (no option)      run calls 1 to 46 of the workload sequence\n"
         "  --last N         run calls 1 to N (1 <= N <= 46)\n"
         "  --routine NAME   run one workload routine on the screen it finds in the\n"
         "                   sequence (or, outside it, the one it expects)\n"
         "  --seed S         random seed for --routine (0 <= S < 16777216, default " +
         std::to_string(platform::kSeedAtStart) +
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

namespace options_detail {

// A whole decimal number in [low, high], or nothing.
inline std::optional<long long> parse_whole(std::string_view text, long long low,
                                            long long high) {
  if (text.empty() || text.size() > 12) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace options_detail

// Reads the arguments after the program name.
inline ParsedOptions parse_options(std::span<const std::string_view> args) {
  using options_detail::parse_whole;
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
      if (args.size() != 1) return bad("--help takes no other argument");
      options.help = true;
    } else if (arg == "--last") {
      if (last_given || !has_value) return bad("--last needs one number");
      const std::string_view text = args[++i];
      const auto n = parse_whole(text, 1, driver::kSequenceLength);
      if (!n) return bad("--last must be a whole number from 1 to 46, not '" + std::string(text) + "'");
      options.last_call = static_cast<int>(*n);
      last_given = true;
    } else if (arg == "--routine") {
      if (options.routine || !has_value) return bad("--routine needs one routine name");
      options.routine = std::string(args[++i]);
      if (workloads::find_routine(*options.routine) == nullptr) {
        return bad("unknown routine '" + *options.routine + "'");
      }
    } else if (arg == "--seed") {
      if (seed_given || !has_value) return bad("--seed needs one number");
      const std::string_view text = args[++i];
      const auto s = parse_whole(text, 0, kSeedLimit - 1);
      if (!s) {
        return bad("--seed must be a whole number from 0 to 16777215, not '" + std::string(text) + "'");
      }
      options.seed = static_cast<uint32_t>(*s);
      seed_given = true;
    } else {
      return bad("unknown argument '" + std::string(arg) + "'");
    }
  }
  if (options.routine && last_given) return bad("--last and --routine exclude each other");
  if (seed_given && !options.routine) return bad("--seed applies to --routine only");
  return parsed;
}

}  // namespace trace
