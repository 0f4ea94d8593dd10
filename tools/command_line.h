// What the tools' command lines share: the reading of whole numbers and the
// wording of their refusals, so that the same mistake gets the same message
// from every tool.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace command_line {

// How a number may be written: in decimal only, or also in hex after 0x.
enum class Digits { decimal, decimal_or_hex };

// A whole number in [low, high] that is the whole text, or nothing (an
// empty text, a sign, any other character, or a number out of the range
// however long it is).
inline std::optional<uint64_t> parse_whole(std::string_view text, uint64_t low, uint64_t high,
                                           Digits digits = Digits::decimal) {
  uint64_t base = 10;
  if (digits == Digits::decimal_or_hex && (text.starts_with("0x") || text.starts_with("0X"))) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    uint64_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint64_t>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<uint64_t>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<uint64_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    if (digit > high || value > (high - digit) / base) return std::nullopt;  // above high
    value = value * base + digit;
  }
  if (value < low) return std::nullopt;
  return value;
}

// The refusals, worded alike in every tool.

inline constexpr std::string_view kHelpAlone = "--help takes no other argument";

// An option without the value it takes: "--last needs a number".
inline std::string needs(std::string_view option, std::string_view what) {
  return std::string(option) + " needs " + std::string(what);
}

inline std::string given_twice(std::string_view option) {
  return std::string(option) + " given twice";
}

// A value that is not a number of the option's range: "--last must be a
// whole number from 1 to 46, not '1x'".
inline std::string bad_number(std::string_view option, std::string_view range,
                              std::string_view text) {
  return std::string(option) + " must be a whole number " + std::string(range) + ", not '" +
         std::string(text) + "'";
}

inline std::string unknown_argument(std::string_view argument) {
  return "unknown argument '" + std::string(argument) + "'";
}

}  // namespace command_line
