// The plain flood fill of graphics pages: it paints the region 4-connected to
// the start point through pixels that are not of the border colour. Every
// call walks its whole region.
// The plain fill's walk (fill_span.h) is built twice here, for groups of 16
// and of 32 pixels, and the widest one the processor runs is used; on other
// processors (or when the build forces portable forms) it is built once, for
// groups of 16 pixels formed byte by byte.

// What fill_span.h includes comes first, here outside any namespace, so
// that its includes add nothing where it is included below.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "screen/fill.h"
#include "screen/pixel_bits.h"
#include "screen/screen_internal.h"

#if defined(PLATFORM_X86)
#include <immintrin.h>
#endif

namespace platform::screen {

namespace {

// 32 bytes of all ones then 32 of zeros: a load at kLeadingOnes + 32 - n
// has its first n bytes set.
alignas(64) constexpr uint8_t kLeadingOnes[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

#if defined(PLATFORM_X86)
// 16 pixels at a time: the baseline of every x86 processor this builds for.
namespace by16 {
struct Lanes {
  using T = __m128i;
  static constexpr int32_t kBytes = 16;
  static T load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const T*>(p)); }
  static void store(uint8_t* p, T v) { _mm_storeu_si128(reinterpret_cast<T*>(p), v); }
  static T splat(uint8_t v) { return _mm_set1_epi8(static_cast<char>(v)); }
  // One bit per lane whose byte equals the other's.
  static uint32_t equal_bits(T a, T b) { return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))); }
  // Lanes [from, to) as a byte mask.
  static T lanes(int32_t from, int32_t to) {
    return _mm_andnot_si128(load(kLeadingOnes + 32 - from), load(kLeadingOnes + 32 - to));
  }
  // a in the lanes of mask, b elsewhere.
  static T select(T mask, T a, T b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
};
#include "screen/fill_span.h"
}  // namespace by16

// 32 pixels at a time, on processors that have the wider compares; chosen
// once at run time.
#pragma GCC push_options
#pragma GCC target("avx2")
namespace by32 {
struct Lanes {
  using T = __m256i;
  static constexpr int32_t kBytes = 32;
  static T load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const T*>(p)); }
  static void store(uint8_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<T*>(p), v); }
  static T splat(uint8_t v) { return _mm256_set1_epi8(static_cast<char>(v)); }
  static uint32_t equal_bits(T a, T b) { return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, b))); }
  static T lanes(int32_t from, int32_t to) {
    return _mm256_andnot_si256(load(kLeadingOnes + 32 - from), load(kLeadingOnes + 32 - to));
  }
  static T select(T mask, T a, T b) { return _mm256_blendv_epi8(b, a, mask); }
};
#include "screen/fill_span.h"
}  // namespace by32
#pragma GCC pop_options

using RegionFill = void (*)(int32_t x, int32_t y, uint8_t paint, uint8_t border);

RegionFill widest_region_fill() {
  __builtin_cpu_init();  // may run before the library's own constructors
  return __builtin_cpu_supports("avx2") ? by32::fill_region<by32::Lanes> : by16::fill_region<by16::Lanes>;
}
#else
// 16 pixels at a time in plain code, for any processor.
namespace by16 {
struct Lanes {
  struct T {
    uint8_t b[16];
  };
  static constexpr int32_t kBytes = 16;
  static T load(const uint8_t* p) {
    T v;
    std::memcpy(v.b, p, 16);
    return v;
  }
  static void store(uint8_t* p, T v) { std::memcpy(p, v.b, 16); }
  static T splat(uint8_t v) {
    T t;
    std::memset(t.b, v, 16);
    return t;
  }
  static uint32_t equal_bits(T a, T b) {
    uint32_t bits = 0;
    for (int i = 0; i < 16; ++i) bits |= static_cast<uint32_t>(a.b[i] == b.b[i]) << i;
    return bits;
  }
  static T lanes(int32_t from, int32_t to) {
    T t;
    for (int i = 0; i < 16; ++i) t.b[i] = i >= from && i < to ? 0xFF : 0;
    return t;
  }
  static T select(T mask, T a, T b) {
    T t;
    for (int i = 0; i < 16; ++i) t.b[i] = static_cast<uint8_t>((mask.b[i] & a.b[i]) | (~mask.b[i] & b.b[i]));
    return t;
  }
};
#include "screen/fill_span.h"
}  // namespace by16

using RegionFill = void (*)(int32_t x, int32_t y, uint8_t paint, uint8_t border);

RegionFill widest_region_fill() { return by16::fill_region<by16::Lanes>; }
#endif

// The region fill in use: the widest this processor runs, chosen once.
RegionFill g_region_fill = widest_region_fill();

}  // namespace

void use_fill_groups(FillGroups groups) {
  g_region_fill = groups == FillGroups::k16 ? by16::fill_region<by16::Lanes> : widest_region_fill();
}

}  // namespace platform::screen

using namespace platform;
using namespace platform::screen;

void flood_fill(float x, float y, uint32_t paint, uint32_t border, bool border_given) {
  PLATFORM_COUNT(flood_fill);
  if (!graphics_page_ready()) return;
  move_graphics_cursor(x, y);
  const Point start = to_page(x, y);
  if (!g_screen.clip.contains(start)) return;
  const uint8_t paint_colour = page_colour(paint);
  const uint8_t border_colour = page_colour(border_given ? border : paint);
  if (pixel_row(start.y)[start.x] == border_colour) return;
  g_region_fill(start.x, start.y, paint_colour, border_colour);
}
