// Rows of one bit per pixel, 64 pixels to a word with pixel x at bit x % 64
// of word x / 64: what the fills keep of the pixels they have painted or
// reached.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform::screen {

// True when pixel x's bit is set.
inline bool is_set(const uint64_t* bits, int32_t x) { return (bits[x >> 6] >> (x & 63)) & 1; }

// Sets the bits of pixels l..r.
inline void set_bits(uint64_t* bits, int32_t l, int32_t r) {
  const int32_t last = r >> 6;
  uint64_t mask = ~uint64_t{0} << (l & 63);
  for (int32_t w = l >> 6; w < last; ++w) {
    bits[w] |= mask;
    mask = ~uint64_t{0};
  }
  bits[last] |= mask & (~uint64_t{0} >> (63 - (r & 63)));
}

// First x in [x, end] whose bit is set (kSet) or clear (!kSet), or end + 1.
template <bool kSet>
inline int32_t first_bit(const uint64_t* bits, int32_t x, int32_t end) {
  const auto word = [&](int32_t w) { return kSet ? bits[w] : ~bits[w]; };
  int32_t w = x >> 6;
  uint64_t found = word(w) & (~uint64_t{0} << (x & 63));
  while (found == 0) {
    if (++w > (end >> 6)) return end + 1;
    found = word(w);
  }
  return std::min(w * 64 + __builtin_ctzll(found), end + 1);
}

}  // namespace platform::screen
