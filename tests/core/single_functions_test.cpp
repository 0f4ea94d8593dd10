// The single-precision sine, cosine, tangent and arctangent: the single
// nearest the exact value, for hard cases whose correctly rounded results
// were worked out in multiple precision, and the fast path against the
// exact path over a spread of arguments. Every argument is checked against
// a multiple-precision reference by tools/maths_check.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/single_functions.h"
#include "platform/runtime.h"

namespace {

namespace sf = platform::single_functions;

struct Functions {
  const char* name;
  float (*ours)(float);
  float (*exact)(float);
  bool odd;
};

const Functions kFunctions[] = {
    {"sin", sin_single, sf::sin_exact, true},
    {"cos", cos_single, sf::cos_exact, false},
    {"tan", tan_single, sf::tan_exact, true},
    {"atan", atan_single, sf::atan_exact, true},
};

uint32_t bits(float x) { return std::bit_cast<uint32_t>(x); }

// Correctly rounded sin, cos, tan and atan of each argument: the closest
// singles to multiples of pi/2 below 2^23, the edges of the fast paths
// (2^-12, 2^23, 2^26 for the arctangent; 1/2 and 1 for the cosine's series
// and the tangent's node series), huge and tiny arguments.
const struct {
  float x;
  float want[4];
} kArguments[] = {
    {0x1.f9cbe2p+7, {0x1p+0, -0x1.1fa3bcp-28, -0x1.c7ae6ep+27, 0x1.911c92p+0}},
    {0x1.2d97c8p+2, {-0x1p+0, 0x1.99bc5cp-27, -0x1.3fe4dap+26, 0x1.5c97d4p+0}},
    {0x1.9a48dep+15, {0x1p+0, -0x1.16ae2ap-26, -0x1.d654bep+25, 0x1.921e76p+0}},
    {0x1.4ac55cp+21, {0x1p+0, -0x1.4823bcp-26, -0x1.8f7094p+25, 0x1.921fbp+0}},
    {0x1.fffffep-13, {0x1.fffffep-13, 0x1p+0, 0x1.fffffep-13, 0x1.fffffep-13}},
    {0x1p-12, {0x1p-12, 0x1p+0, 0x1p-12, 0x1p-12}},
    {0x1.fffffep+22, {0x1.9f919ap-1, -0x1.2b1386p-1, -0x1.63b6c4p+0, 0x1.921fb4p+0}},
    {0x1p+23, {0x1.ba9f46p-2, -0x1.cdb2cap-1, -0x1.ead86ep-2, 0x1.921fb4p+0}},
    {0x1.fffffep+25, {-0x1.ec53d4p-1, 0x1.191fbap-2, -0x1.c05412p+1, 0x1.921fb6p+0}},
    {0x1p+26, {0x1.aedbaep-2, -0x1.d078dap-1, -0x1.daf24ap-2, 0x1.921fb6p+0}},
    {0x1.fffffep+127, {-0x1.0b3366p-1, 0x1.b4bf2cp-1, -0x1.393d94p-1, 0x1.921fb6p+0}},
    {0x1p+127, {0x1.3f2c62p-1, 0x1.90571ep-1, 0x1.9831d6p-1, 0x1.921fb6p+0}},
    {0x1.921fb6p+0, {0x1p+0, -0x1.777a5cp-25, -0x1.5d1494p+24, 0x1.00fe98p+0}},
    {0x1.921fb6p+1, {-0x1.777a5cp-24, -0x1p+0, 0x1.777a5cp-24, 0x1.433b8ap+0}},
    {0x1p-149, {0x1p-149, 0x1p+0, 0x1p-149, 0x1p-149}},
    {-0x1.8p+5, {0x1.8958acp-1, -0x1.47c1p-1, -0x1.333b8ap+0, -0x1.8cca92p+0}},
    {0x1.0624dep-10, {0x1.0624dcp-10, 0x1.fffffp-1, 0x1.0624e4p-10, 0x1.0624d8p-10}},
    {0x1p-1, {0x1.eaee88p-2, 0x1.c1528p-1, 0x1.17b4f6p-1, 0x1.dac67p-2}},
    {0x1.fffffep-1, {0x1.aed548p-1, 0x1.14a282p-1, 0x1.8eb242p+0, 0x1.921fb4p-1}},
    {0x1p+0, {0x1.aed548p-1, 0x1.14a28p-1, 0x1.8eb246p+0, 0x1.921fb6p-1}},
    {0x1.4p+3, {-0x1.1689fp-1, -0x1.ad9ac8p-1, 0x1.4bf5f4p-1, 0x1.789bd2p+0}},
    {-0x1.e848p+19, {0x1.6664b2p-2, 0x1.df9dfap-1, 0x1.7e9768p-2, -0x1.921fa4p+0}},
    {0x1.2a05f2p+33, {-0x1.f334c8p-2, 0x1.bf098ap-1, -0x1.1dep-1, 0x1.921fb6p+0}},
    {-0x1.2eec2ep+101, {0x1.ecd5b8p-1, -0x1.158b9p-2, -0x1.c693c6p+1, -0x1.921fb6p+0}},
};

// The arguments in [1/2, 1) and in [1, 2) whose exact values lie nearest a
// point halfway between two singles (a few ten-millionths of a unit at
// most): the fast path cannot decide them. Below 1 they meet the cosine's
// series and the tangent's node series too.
const struct {
  const char* name;
  float x, want;
} kNearHalfway[] = {
    {"sin", 0x1.91b9d4p-1, 0x1.69c1d6p-1},   {"sin", 0x1.4fd68p-1, 0x1.3844b4p-1},
    {"sin", 0x1.5b27d8p-1, 0x1.412912p-1},   {"sin", 0x1.d36a82p-1, 0x1.952474p-1},
    {"sin", 0x1.2cd50ap-1, 0x1.1bd1b2p-1},   {"sin", 0x1.c5d2cep-1, 0x1.8cb088p-1},
    {"cos", 0x1.440c3ap-1, 0x1.9cd4f4p-1},   {"cos", 0x1.01a84cp-1, 0x1.c0867ap-1},
    {"cos", 0x1.894b14p-1, 0x1.703a8cp-1},   {"cos", 0x1.8c8b3ap-1, 0x1.6df676p-1},
    {"cos", 0x1.0667bep-1, 0x1.be3762p-1},   {"cos", 0x1.a7a942p-1, 0x1.5a7e64p-1},
    {"tan", 0x1.788f2p-1, 0x1.cf437p-1},     {"tan", 0x1.cd7676p-1, 0x1.4375a2p+0},
    {"tan", 0x1.dbda02p-1, 0x1.56d526p+0},   {"tan", 0x1.08db4cp-1, 0x1.23514ep-1},
    {"tan", 0x1.433f74p-1, 0x1.765c7ep-1},   {"tan", 0x1.1c572ap-1, 0x1.3db166p-1},
    {"atan", 0x1.e8fea6p-1, 0x1.865be4p-1},  {"atan", 0x1.cb3f92p-1, 0x1.7657cp-1},
    {"atan", 0x1.cab662p-1, 0x1.760baep-1},  {"atan", 0x1.e87108p-1, 0x1.8611cap-1},
    {"atan", 0x1.98799ap-1, 0x1.58c7dap-1},  {"atan", 0x1.7b1d7ep-1, 0x1.4654fap-1},
    {"sin", 0x1.41f49cp+0, 0x1.e71962p-1},   {"sin", 0x1.0d67a4p+0, 0x1.bcb8aap-1},
    {"sin", 0x1.d38c8ap+0, 0x1.ef5ecep-1},   {"sin", 0x1.6a6664p+0, 0x1.f9d92ep-1},
    {"sin", 0x1.27993p+0, 0x1.d44f1ep-1},    {"sin", 0x1.cbaf9ap+0, 0x1.f31c8cp-1},
    {"cos", 0x1.b6781cp+0, -0x1.21c966p-3},  {"cos", 0x1.544ce4p+0, 0x1.e9cb66p-3},
    {"cos", 0x1.0c4d4ap+0, 0x1.ff3d7p-2},    {"cos", 0x1.2561d8p+0, 0x1.a600fcp-2},
    {"cos", 0x1.4432b2p+0, 0x1.32e976p-2},   {"cos", 0x1.ba168cp+0, -0x1.3e6aaep-3},
    {"tan", 0x1.0b037cp+0, 0x1.b728eap+0},   {"tan", 0x1.58efep+0, 0x1.19b7ccp+2},
    {"tan", 0x1.1394c2p+0, 0x1.db02f8p+0},   {"tan", 0x1.0ad604p+0, 0x1.b675dcp+0},
    {"tan", 0x1.361b32p+0, 0x1.54a2bcp+1},   {"tan", 0x1.e8be5p+0, -0x1.6bcp+1},
    {"atan", 0x1.120b18p+0, 0x1.a38bd8p-1},  {"atan", 0x1.d8a4ccp+0, 0x1.130bcap+0},
    {"atan", 0x1.51f5bp+0, 0x1.d854aap-1},   {"atan", 0x1.6727bap+0, 0x1.e73086p-1},
    {"atan", 0x1.7619d4p+0, 0x1.f0fcfcp-1},  {"atan", 0x1.14802ep+0, 0x1.a5d35ap-1},
};

TEST(SingleFunctionsTest, CorrectlyRoundedAtHardArgumentsOfBothSigns) {
  for (const auto& a : kArguments) {
    for (int f = 0; f < 4; ++f) {
      const Functions& fn = kFunctions[f];
      const float negated_want = fn.odd ? -a.want[f] : a.want[f];
      EXPECT_EQ(bits(fn.ours(a.x)), bits(a.want[f])) << fn.name << "(" << a.x << ")";
      EXPECT_EQ(bits(fn.ours(-a.x)), bits(negated_want)) << fn.name << "(" << -a.x << ")";
      EXPECT_EQ(bits(fn.exact(a.x)), bits(a.want[f])) << fn.name << " exact (" << a.x << ")";
    }
  }
  for (const auto& h : kNearHalfway) {
    for (const Functions& fn : kFunctions) {
      if (std::string_view(fn.name) != h.name) continue;
      EXPECT_EQ(bits(fn.ours(h.x)), bits(h.want)) << fn.name << "(" << h.x << ")";
      EXPECT_EQ(bits(fn.ours(-h.x)), bits(fn.odd ? -h.want : h.want)) << fn.name << "(" << -h.x << ")";
    }
  }
  // Zero keeps its sign where the function is odd.
  EXPECT_EQ(bits(sin_single(-0.0f)), bits(-0.0f));
  EXPECT_EQ(bits(tan_single(-0.0f)), bits(-0.0f));
  EXPECT_EQ(bits(atan_single(-0.0f)), bits(-0.0f));
  EXPECT_EQ(cos_single(-0.0f), 1.0f);
}

// Infinities and NaNs (quiet and signalling, both signs, several payloads)
// give what the double functions rounded to a single give, bit for bit.
TEST(SingleFunctionsTest, InfinitiesAndNaNsAsTheDoubleFunctions) {
  const uint32_t specials[] = {0x7F800000u, 0xFF800000u, 0x7FC00000u, 0xFFC00000u,
                               0x7F800001u, 0xFF800001u, 0x7FA5A5A5u, 0xFFFFFFFFu};
  double (*const doubles[4])(double) = {[](double v) { return std::sin(v); },
                                        [](double v) { return std::cos(v); },
                                        [](double v) { return std::tan(v); },
                                        [](double v) { return std::atan(v); }};
  for (const uint32_t s : specials) {
    const float x = std::bit_cast<float>(s);
    for (int f = 0; f < 4; ++f) {
      const float want = static_cast<float>(doubles[f](static_cast<double>(x)));
      EXPECT_EQ(bits(kFunctions[f].ours(x)), bits(want)) << kFunctions[f].name << std::hex << " 0x" << s;
    }
  }
}

// The fast path against the exact path: every 32749th bit pattern of the
// magnitudes (spread over every binade), each with both signs.
TEST(SingleFunctionsTest, FastPathAgreesWithTheExactPath) {
  for (uint32_t b = 0; b < 0x7F800000u; b += 32749) {
    const float x = std::bit_cast<float>(b);
    for (const Functions& fn : kFunctions) {
      ASSERT_EQ(bits(fn.ours(x)), bits(fn.exact(x))) << fn.name << "(" << std::hexfloat << x << ")";
      ASSERT_EQ(bits(fn.ours(-x)), bits(fn.exact(-x))) << fn.name << "(" << std::hexfloat << -x << ")";
    }
  }
}

}  // namespace
