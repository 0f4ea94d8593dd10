// Records the statement protocol's readings of the program under test.
// While a recording runs, the pending flag is kept raised so that every
// reading reaches the statement check, where the recording's watcher counts
// it by its source line before the check goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace readings {

// The source lines whose readings are counted one by one: 0 to kLines - 1.
// A reading on another line counts in the total only.
inline constexpr int32_t kLines = 4096;

// Thrown at the reading that ends a prefix (see start): it unwinds the
// program under test like the stop road does.
struct PrefixEnd {};

// Starts a recording: the counts per line start at zero and the first
// `keep_in_order` readings are kept in order. With `prefix` above 0 the
// program under test is stopped at its prefix-th reading, after recording
// it, by throwing PrefixEnd.
void start(std::size_t keep_in_order = 0, uint64_t prefix = 0);
// Ends the recording; what was recorded stays readable.
void stop();

// Every reading recorded.
uint64_t total();

// The readings made on `line`.
uint64_t at(int32_t line);
// The first readings, in order.
const std::vector<int32_t>& in_order();

}  // namespace readings
