// Checks the runtime's sine, cosine, tangent and arctangent of a single
// against MPFR's correctly rounded values, for every one of the 2^32 single
// arguments (or, with --step S, every S-th bit pattern; with --range, the
// magnitudes whose bit patterns lie from FROM up to TO, not including it).
//
// Each function is odd or even, and rounding to nearest is symmetric, so
// MPFR is asked once per magnitude; the runtime's results for +x and -x
// are both compared with it. NaN arguments must give NaN. Reports, per
// function, the arguments where the result differs, and how many of the
// libm forms (libm's double function rounded to a single) differ too.
//
//   maths_check [--threads N] [--step S] [--range FROM TO] [--function sin|cos|tan|atan]
//   maths_check --hard BITS_FROM BITS_TO
// The second form lists, per function, the arguments among the bit
// patterns BITS_FROM to BITS_TO whose exact value lies nearest a point
// halfway between two singles, with the correctly rounded results: the hard
// cases of the default tests.
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime.h"

namespace {

struct Function {
  const char* name;
  float (*ours)(float);
  double (*libm_double)(double);
  int (*reference)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  bool odd;
};

const Function kFunctions[] = {
    {"sin", sin_single, [](double v) { return std::sin(v); }, mpfr_sin, true},
    {"cos", cos_single, [](double v) { return std::cos(v); }, mpfr_cos, false},
    {"tan", tan_single, [](double v) { return std::tan(v); }, mpfr_tan, true},
    {"atan", atan_single, [](double v) { return std::atan(v); }, mpfr_atan, true},
};

struct Tally {
  uint64_t checked = 0, wrong = 0, libm_wrong = 0;
  std::vector<uint32_t> first_wrong, first_libm_wrong;
};

// The libm form: libm's double function, rounded to a single.
float libm_rounded(const Function& f, float x) {
  return static_cast<float>(f.libm_double(static_cast<double>(x)));
}

bool same(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// The magnitudes from `begin` (a bit pattern without sign) on, every
// `stride`-th one.
void check_range(const Function& f, uint32_t begin, uint32_t end, uint32_t step, Tally& tally) {
  mpfr_t x, y;
  mpfr_init2(x, 24);
  mpfr_init2(y, 24);
  for (uint64_t b = begin; b < end; b += step) {
    const float magnitude = std::bit_cast<float>(static_cast<uint32_t>(b));
    float expected;
    if (std::isnan(magnitude)) {
      expected = magnitude;
    } else {
      mpfr_set_flt(x, magnitude, MPFR_RNDN);
      const int inexact = f.reference(y, x, MPFR_RNDN);
      mpfr_subnormalize(y, inexact, MPFR_RNDN);
      expected = mpfr_get_flt(y, MPFR_RNDN);
    }
    for (int sign = 0; sign < 2; ++sign) {
      const float arg = sign ? -magnitude : magnitude;
      const float want = sign && f.odd ? -expected : expected;
      ++tally.checked;
      if (!same(f.ours(arg), want)) {
        ++tally.wrong;
        if (tally.first_wrong.size() < 16) tally.first_wrong.push_back(std::bit_cast<uint32_t>(arg));
      }
      if (!same(libm_rounded(f, arg), want)) {
        ++tally.libm_wrong;
        if (tally.first_libm_wrong.size() < 16) tally.first_libm_wrong.push_back(std::bit_cast<uint32_t>(arg));
      }
    }
  }
  mpfr_clear(x);
  mpfr_clear(y);
}

// Distance of the exact f(x) from the nearest point halfway between two
// singles, relative to the single's unit, worked out at 200 bits.
double halfway_distance(const Function& f, float magnitude, mpfr_t x, mpfr_t wide) {
  mpfr_set_flt(x, magnitude, MPFR_RNDN);
  f.reference(wide, x, MPFR_RNDN);
  if (mpfr_zero_p(wide) || !mpfr_number_p(wide)) return 1.0;
  // Scale to a significand in [2^23, 2^24) and look at the fraction's
  // distance from 1/2.
  const long exponent = mpfr_get_exp(wide);  // wide = m 2^exponent, m in [1/2, 1)
  mpfr_mul_2si(wide, wide, 24 - exponent, MPFR_RNDN);
  mpfr_abs(wide, wide, MPFR_RNDN);
  mpfr_frac(wide, wide, MPFR_RNDN);
  return std::fabs(mpfr_get_d(wide, MPFR_RNDN) - 0.5);
}

int list_hard_cases(uint32_t from, uint32_t to) {
  mpfr_t x, wide, y;
  mpfr_init2(x, 24);
  mpfr_init2(wide, 200);
  mpfr_init2(y, 24);
  for (const Function& f : kFunctions) {
    std::vector<std::pair<double, uint32_t>> nearest;
    for (uint64_t b = from; b <= to; ++b) {
      const float magnitude = std::bit_cast<float>(static_cast<uint32_t>(b));
      const double d = halfway_distance(f, magnitude, x, wide);
      if (nearest.size() < 6 || d < nearest.back().first) {
        nearest.emplace_back(d, static_cast<uint32_t>(b));
        std::sort(nearest.begin(), nearest.end());
        if (nearest.size() > 6) nearest.pop_back();
      }
    }
    for (const auto& [d, b] : nearest) {
      mpfr_set_flt(x, std::bit_cast<float>(b), MPFR_RNDN);
      mpfr_subnormalize(y, f.reference(y, x, MPFR_RNDN), MPFR_RNDN);
      std::printf("    {\"%s\", %a, %a},  // %.1e of a unit from halfway\n", f.name,
                  std::bit_cast<float>(b), mpfr_get_flt(y, MPFR_RNDN), d);
    }
  }
  mpfr_clears(x, wide, y, nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--hard") {
    return list_hard_cases(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 0)),
                           static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 0)));
  }
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  uint32_t step = 1;
  uint64_t from = 0, to = uint64_t{1} << 31;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--threads" && i + 1 < argc) {
      threads = std::atoi(argv[++i]);
    } else if (arg == "--step" && i + 1 < argc) {
      step = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 0));
    } else if (arg == "--range" && i + 2 < argc) {
      from = std::strtoull(argv[++i], nullptr, 0);
      to = std::strtoull(argv[++i], nullptr, 0);
    } else if (arg == "--function" && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: maths_check [--threads N] [--step S] [--range FROM TO] [--function NAME]\n");
      return 2;
    }
  }
  if (threads < 1 || step < 1 || from >= to || to > uint64_t{1} << 31) {
    std::fprintf(stderr,
                 "maths_check: threads and step must be at least 1, and FROM below TO, at most 0x80000000\n");
    return 2;
  }
  if (!only.empty() && std::none_of(std::begin(kFunctions), std::end(kFunctions),
                                    [&](const Function& f) { return only == f.name; })) {
    std::fprintf(stderr, "maths_check: no function %s (sin, cos, tan, atan)\n", only.c_str());
    return 2;
  }
  bool all_right = true;
  for (const Function& f : kFunctions) {
    if (!only.empty() && only != f.name) continue;
    const auto start = std::chrono::steady_clock::now();
    // Work is handed out in chunks of magnitudes so that threads finish
    // together (large arguments cost MPFR more).
    constexpr uint32_t kChunk = 1u << 20;
    std::atomic<uint64_t> next{from};
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
      pool.emplace_back([&, t] {
        for (;;) {
          const uint64_t begin = next.fetch_add(kChunk);
          if (begin >= to) break;
          const uint64_t end = std::min(begin + kChunk, to);
          // First pattern of the chunk on the step's grid.
          const uint64_t first = (begin + step - 1) / step * step;
          if (first < end) {
            check_range(f, static_cast<uint32_t>(first), static_cast<uint32_t>(end), step, tallies[t]);
          }
        }
      });
    }
    for (std::thread& t : pool) t.join();
    Tally total;
    for (const Tally& t : tallies) {
      total.checked += t.checked;
      total.wrong += t.wrong;
      total.libm_wrong += t.libm_wrong;
      for (uint32_t w : t.first_wrong) {
        if (total.first_wrong.size() < 16) total.first_wrong.push_back(w);
      }
      for (uint32_t w : t.first_libm_wrong) {
        if (total.first_libm_wrong.size() < 16) total.first_libm_wrong.push_back(w);
      }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-5s %llu arguments, %llu wrong (libm form: %llu wrong), %.0f s\n", f.name,
                static_cast<unsigned long long>(total.checked), static_cast<unsigned long long>(total.wrong),
                static_cast<unsigned long long>(total.libm_wrong), seconds);
    for (uint32_t w : total.first_wrong) {
      std::printf("  %s(%a) [0x%08x] gives %a\n", f.name, std::bit_cast<float>(w), w,
                  f.ours(std::bit_cast<float>(w)));
    }
    for (uint32_t w : total.first_libm_wrong) {
      std::printf("  libm form: %s(%a) [0x%08x] gives %a, %s gives %a\n", f.name, std::bit_cast<float>(w), w,
                  libm_rounded(f, std::bit_cast<float>(w)), f.name, f.ours(std::bit_cast<float>(w)));
    }
    std::fflush(stdout);
    all_right = all_right && total.wrong == 0;
  }
  return all_right ? 0 : 1;
}
