// maths_check's command line: which functions, which magnitudes, how many
// threads, and whether to check results or list the hardest arguments; or
// the usage. A bad argument gives a message for the user instead of
// options. It needs nothing of MPFR, so that the default tests read it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/command_line.h"

namespace maths_check {

// The functions checked, by the names --function takes.
inline constexpr std::array<std::string_view, 4> kFunctionNames = {"sin", "cos", "tan", "atan"};

// The magnitudes are the bit patterns of the singles without their sign.
inline constexpr uint64_t kPatternEnd = uint64_t{1} << 31;
inline constexpr int kMostThreads = 1024;

// The usage, with the default number of threads.
inline std::string usage(int default_threads) {
  return "usage: maths_check [--function NAME] [--threads N] [--step S] [--range FROM TO]\n"
         "       maths_check --hard N [--function NAME] [--threads N] [--range FROM TO]\n"
         "       maths_check --help\n"
         "Compares the runtime's results with MPFR's correctly rounded values at both\n"
         "signs of every magnitude of the range; with --hard, lists the hardest to round.\n"
         "  --function NAME  sin, cos, tan or atan (default: all four, one after another)\n"
         "  --threads N      threads to use (1 <= N <= " + std::to_string(kMostThreads) +
         ", default " + std::to_string(default_threads) +
         ": one per core)\n"
         "  --step S         every S-th bit pattern of the range only (1 <= S <= 2147483648)\n"
         "  --range FROM TO  the magnitudes whose bit patterns lie from FROM up to TO, TO\n"
         "                   not included (0 <= FROM < TO <= 0x80000000; default 0 and\n"
         "                   0x80000000: every magnitude, from +0 to the NaNs)\n"
         "  --hard N         list, per function and path, the N magnitudes whose exact\n"
         "                   value lies nearest a point halfway between two singles\n"
         "                   (1 <= N <= 2147483648; every pattern of the range, no --step)\n"
         "  --help           print this text\n"
         "Numbers are written in decimal, or in hex after 0x.\n";
}

struct Options {
  bool help = false;
  int threads = 1;
  uint32_t step = 1;
  uint32_t hard = 0;  // 0: check results
  uint64_t from = 0, to = kPatternEnd;
  std::string function;  // empty: every function
};

// The options, or the message that explains why the arguments are bad.
struct ParsedOptions {
  Options options;
  std::string error;  // empty when the arguments are good
};

// Reads the arguments after the program name; `default_threads` is the
// number of threads when --threads is not given.
inline ParsedOptions parse_options(std::span<const std::string_view> args, int default_threads) {
  using command_line::bad_number;
  using command_line::needs;
  ParsedOptions parsed;
  Options& options = parsed.options;
  options.threads = default_threads;
  auto bad = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  // A number in [low, high], in decimal or hex.
  auto number = [](std::string_view text, uint64_t low, uint64_t high) {
    return command_line::parse_whole(text, low, high, command_line::Digits::decimal_or_hex);
  };
  std::vector<std::string_view> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (std::ranges::find(given, arg) != given.end()) return bad(command_line::given_twice(arg));
    given.push_back(arg);
    const std::size_t values = args.size() - i - 1;
    if (arg == "--help") {
      if (args.size() != 1) return bad(std::string(command_line::kHelpAlone));
      options.help = true;
    } else if (arg == "--function") {
      if (values < 1) return bad(needs(arg, "a function name"));
      const std::string_view name = args[++i];
      if (std::ranges::find(kFunctionNames, name) == kFunctionNames.end()) {
        return bad("--function must be sin, cos, tan or atan, not '" + std::string(name) + "'");
      }
      options.function = std::string(name);
    } else if (arg == "--threads") {
      if (values < 1) return bad(needs(arg, "a number"));
      const std::string_view text = args[++i];
      const auto n = number(text, 1, kMostThreads);
      if (!n) return bad(bad_number(arg, "from 1 to " + std::to_string(kMostThreads), text));
      options.threads = static_cast<int>(*n);
    } else if (arg == "--step" || arg == "--hard") {
      if (values < 1) return bad(needs(arg, "a number"));
      const std::string_view text = args[++i];
      const auto n = number(text, 1, kPatternEnd);
      if (!n) return bad(bad_number(arg, "from 1 to 2147483648", text));
      (arg == "--step" ? options.step : options.hard) = static_cast<uint32_t>(*n);
    } else if (arg == "--range") {
      if (values < 2) return bad(needs(arg, "two numbers, FROM and TO"));
      const std::string_view from_text = args[++i];
      const std::string_view to_text = args[++i];
      const auto from = number(from_text, 0, kPatternEnd - 1);
      if (!from) return bad(bad_number("--range's FROM", "from 0 to 0x7fffffff", from_text));
      const auto to = number(to_text, 1, kPatternEnd);
      if (!to) return bad(bad_number("--range's TO", "from 1 to 0x80000000", to_text));
      if (*from >= *to) {
        return bad("--range's FROM must lie below TO, not '" + std::string(from_text) + "' and '" +
                   std::string(to_text) + "'");
      }
      options.from = *from;
      options.to = *to;
    } else {
      return bad(command_line::unknown_argument(arg));
    }
  }
  if (options.hard > 0 && std::ranges::find(given, "--step") != given.end()) {
    return bad("--step does not apply to --hard, which scans every argument of the range");
  }
  return parsed;
}

}  // namespace maths_check
