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
//   maths_check --hard N [--threads N] [--range FROM TO] [--function sin|cos|tan|atan]
// (options.h reads them; maths_check --help prints the usage). The second
// form lists, per function and per path of it (each branch of the fast path,
// the exact path of huge arguments), the N magnitudes whose exact value lies
// nearest a point halfway between two singles, with the correctly rounded
// results: the hardest cases of the default tests.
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
#include <string_view>
#include <thread>
#include <vector>

#include "platform/runtime.h"
#include "tools/maths_check/options.h"

namespace {

struct Function {
  const char* name;
  float (*ours)(float);
  double (*libm_double)(double);
  int (*reference)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  bool odd;
};

constexpr Function kFunctions[] = {
    {"sin", sin_single, [](double v) { return std::sin(v); }, mpfr_sin, true},
    {"cos", cos_single, [](double v) { return std::cos(v); }, mpfr_cos, false},
    {"tan", tan_single, [](double v) { return std::tan(v); }, mpfr_tan, true},
    {"atan", atan_single, [](double v) { return std::atan(v); }, mpfr_atan, true},
};
// --function takes these names, in this order.
static_assert(std::ranges::equal(kFunctions, maths_check::kFunctionNames, {}, &Function::name));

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

// ---------------------------------------------------------------------------
// The hardest arguments to round

// Where an argument's result is formed: the branches of each function's fast
// path and its exact path (huge arguments), numbered per function. -1 for
// the arguments whose result is a constant or the argument itself (below
// 2^-12; the arctangent from 2^26 on), which lie about half a unit from a
// halfway point. "Near an axis": within pi/128 of a multiple of pi/2, where
// the circular functions' reduction takes a table sine or cosine of 0 and 1.
bool near_axis(float magnitude) {
  const double n = std::nearbyint(static_cast<double>(magnitude) * (64 / 3.14159265358979323846));
  return std::fmod(n, 32.0) == 0.0;
}

int sin_path(float a) {
  if (a < 0x1p-12f) return -1;
  if (a < 0x1p23f) return near_axis(a) ? 0 : 1;
  return 2;
}

int cos_path(float a) {
  if (a < 0x1p-12f) return -1;
  if (a < 1.0f) return 0;
  if (a < 0x1p23f) return near_axis(a) ? 1 : 2;
  return 3;
}

int tan_path(float a) {
  if (a < 0x1p-12f) return -1;
  if (a >= 0.5f && a < 1.0f) return 0;
  if (a < 0x1p23f) return near_axis(a) ? 1 : 2;
  return 3;
}

int atan_path(float a) { return a >= 0x1p-12f && a < 0x1p26f ? 0 : -1; }

struct Paths {
  int (*of)(float);
  std::vector<const char*> names;
};

const Paths kPaths[] = {
    {sin_path, {"fast path near an axis", "fast path off the axes", "exact path from 2^23"}},
    {cos_path,
     {"series below 1", "fast path near an axis", "fast path off the axes", "exact path from 2^23"}},
    {tan_path,
     {"node series in [1/2, 1)", "quotient near an axis", "quotient off the axes", "exact path from 2^23"}},
    {atan_path, {"node series below 2^26"}},
};

// Signed distance of the magnitude v from the nearest point halfway between
// two singles, in units of the single's last place: positive when v lies
// above it. v's exponent is e (v = m 2^e, m in [1/2, 1)); the singles' unit
// there is 2^(e - 24), or 2^-149 among the subnormals. Exact for a double v
// (the scaling is by a power of 2 and the fraction below 2^24).
double from_halfway(double v, int e) {
  const double scaled = std::ldexp(v, 24 - std::max(e, -125));
  return (scaled - std::floor(scaled)) - 0.5;
}

double from_halfway(double v) {
  int e;
  std::frexp(v, &e);
  return from_halfway(std::fabs(v), e);
}

// The same for the exact f(magnitude), worked out at 200 bits; `rounded`
// receives the single nearest it.
double exact_from_halfway(const Function& f, float magnitude, mpfr_t x, mpfr_t wide, float& rounded) {
  mpfr_set_flt(x, magnitude, MPFR_RNDN);
  f.reference(wide, x, MPFR_RNDN);
  rounded = mpfr_get_flt(wide, MPFR_RNDN);
  if (mpfr_zero_p(wide) || !mpfr_number_p(wide)) return 0.5;
  const long e = mpfr_get_exp(wide);
  mpfr_abs(wide, wide, MPFR_RNDN);
  mpfr_mul_2si(wide, wide, 24 - std::max(e, -125L), MPFR_RNDN);
  mpfr_frac(wide, wide, MPFR_RNDN);
  return mpfr_get_d(wide, MPFR_RNDN) - 0.5;
}

// The scan lets through every argument whose libm double value lies within
// kLetThrough units of a halfway point and judges those by MPFR. libm's
// double functions err by a unit or two of the double's last place (the
// double's unit is 2^-29 of the single's); allowing them kLibmError, 2^12 of
// the double's units, an argument left out lies more than kLetThrough -
// kLibmError from halfway. So when the N-th nearest of a path lies within
// that, no argument left out is nearer, and the list is the path's N
// hardest. The largest libm error met among the arguments let through is
// printed beside it. The runtime's results at every argument let through,
// of both signs, are compared with the correctly rounded ones on the way: a
// fault that moves a value by less than about 2^-38 of it can misround only
// arguments that close to halfway.
constexpr double kLetThrough = 0x1p-14;
constexpr double kLibmError = 0x1p-17;

struct Candidate {
  double distance;  // signed, from MPFR
  uint32_t bits;
  int path;
  float want;  // f(magnitude), correctly rounded
};

struct HardScan {
  std::vector<Candidate> candidates;
  std::vector<uint64_t> scanned;  // arguments per path
  double largest_libm_error = 0;  // in units of the single's last place
  std::vector<uint32_t> wrong;    // arguments (with sign) where the runtime misrounds
};

void scan_hard(const Function& f, const Paths& paths, uint32_t begin, uint32_t end, HardScan& scan) {
  mpfr_t x, wide;
  mpfr_init2(x, 24);
  mpfr_init2(wide, 200);
  for (uint64_t b = begin; b < end; ++b) {
    const float magnitude = std::bit_cast<float>(static_cast<uint32_t>(b));
    const int path = paths.of(magnitude);
    if (path < 0 || !std::isfinite(magnitude)) continue;
    ++scan.scanned[path];
    const double libm = from_halfway(f.libm_double(static_cast<double>(magnitude)));
    if (std::fabs(libm) > kLetThrough) continue;
    float want;
    const double exact = exact_from_halfway(f, magnitude, x, wide, want);
    scan.largest_libm_error = std::max(scan.largest_libm_error, std::fabs(libm - exact));
    scan.candidates.push_back(Candidate{exact, static_cast<uint32_t>(b), path, want});
    for (const float arg : {magnitude, -magnitude}) {
      if (!same(f.ours(arg), std::signbit(arg) && f.odd ? -want : want)) {
        scan.wrong.push_back(std::bit_cast<uint32_t>(arg));
      }
    }
  }
  mpfr_clears(x, wide, nullptr);
}

// Prints, per function and path, the `count` magnitudes among the bit
// patterns from `from` to `to` whose exact value lies nearest a point
// halfway between two singles, as lines of the default tests' table with
// the correctly rounded results, and the runtime's wrong results among the
// arguments let through; fails on a wrong result or when the scan cannot
// vouch for a list (a path with fewer arguments let through, or its
// count-th beyond kLetThrough - kLibmError).
bool list_hard_cases(const Function& f, uint64_t from, uint64_t to, int threads, uint32_t count) {
  const Paths& paths = kPaths[&f - kFunctions];
  const auto start = std::chrono::steady_clock::now();
  constexpr uint32_t kChunk = 1u << 20;
  std::atomic<uint64_t> next{from};
  std::vector<HardScan> scans(threads);
  for (HardScan& s : scans) s.scanned.resize(paths.names.size());
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      for (uint64_t begin; (begin = next.fetch_add(kChunk)) < to;) {
        scan_hard(f, paths, static_cast<uint32_t>(begin), static_cast<uint32_t>(std::min(begin + kChunk, to)),
                  scans[t]);
      }
    });
  }
  for (std::thread& t : pool) t.join();
  std::vector<std::vector<Candidate>> by_path(paths.names.size());
  std::vector<uint64_t> scanned(paths.names.size());
  double largest_libm_error = 0;
  std::vector<uint32_t> wrong;
  for (const HardScan& s : scans) {
    largest_libm_error = std::max(largest_libm_error, s.largest_libm_error);
    for (size_t p = 0; p < scanned.size(); ++p) scanned[p] += s.scanned[p];
    for (const Candidate& c : s.candidates) by_path[c.path].push_back(c);
    wrong.insert(wrong.end(), s.wrong.begin(), s.wrong.end());
  }
  size_t let_through = 0;
  for (const std::vector<Candidate>& c : by_path) let_through += c.size();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("    // %s: %zu arguments let through, %zu results of them wrong; the largest libm error met, %.2g "
              "of the double's unit; %.0f s\n",
              f.name, let_through, wrong.size(), largest_libm_error * 0x1p29, seconds);
  std::sort(wrong.begin(), wrong.end());
  for (size_t k = 0; k < wrong.size() && k < 16; ++k) {
    const float arg = std::bit_cast<float>(wrong[k]);
    std::printf("    //   %s(%a) [0x%08x] gives %a\n", f.name, arg, wrong[k], f.ours(arg));
  }
  bool right = wrong.empty();
  for (size_t p = 0; p < by_path.size(); ++p) {
    if (scanned[p] == 0) continue;  // no argument of the range takes this path
    std::vector<Candidate>& c = by_path[p];
    std::sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) {
      return std::fabs(a.distance) < std::fabs(b.distance) ||
             (std::fabs(a.distance) == std::fabs(b.distance) && a.bits < b.bits);
    });
    if (c.size() < count || std::fabs(c[count - 1].distance) > kLetThrough - kLibmError) {
      std::fprintf(stderr, "maths_check: %s, %s: %zu arguments let through, too few to vouch for the %u hardest\n",
                   f.name, paths.names[p], c.size(), count);
      right = false;
      continue;
    }
    std::printf("    // %s, %s\n", f.name, paths.names[p]);
    for (uint32_t k = 0; k < count; ++k) {
      std::printf("    {\"%s\", %a, %a},  // %.1e %s\n", f.name, std::bit_cast<float>(c[k].bits), c[k].want,
                  std::fabs(c[k].distance), c[k].distance > 0 ? "above" : "below");
    }
  }
  std::fflush(stdout);
  return right;
}

}  // namespace

int main(int argc, char** argv) {
  const int default_threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                                         maths_check::kMostThreads);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const maths_check::ParsedOptions parsed = maths_check::parse_options(args, default_threads);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "maths_check: %s\n%s", parsed.error.c_str(),
                 maths_check::usage(default_threads).c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(maths_check::usage(default_threads).c_str(), stdout);
    return std::ferror(stdout) ? 1 : 0;
  }
  const int threads = parsed.options.threads;
  const uint32_t step = parsed.options.step, hard = parsed.options.hard;
  const uint64_t from = parsed.options.from, to = parsed.options.to;
  const std::string& only = parsed.options.function;
  bool all_right = true;
  if (hard > 0) {
    for (const Function& f : kFunctions) {
      if (only.empty() || only == f.name) all_right = list_hard_cases(f, from, to, threads, hard) && all_right;
    }
    return all_right ? 0 : 1;
  }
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
