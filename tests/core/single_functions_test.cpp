// The single-precision sine, cosine, tangent and arctangent: the single
// nearest the exact value, for hard cases whose correctly rounded results
// were worked out in multiple precision (among them each path's hardest
// arguments to round over all 2^32), the fast path against the exact path
// over a spread of arguments, and both paths against MPFR's correctly
// rounded values on the edges of every path, the arguments the routines
// pass and a spread of about a million arguments per function over every
// exponent. Every argument is checked by the exhaustive tier
// (tools/maths_check, label "exhaustive").
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/single_functions.h"
#include "platform/runtime.h"

namespace {

namespace sf = platform::single_functions;

struct Functions {
  const char* name;
  float (*ours)(float);
  float (*exact)(float);
  int (*reference)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  bool odd;
};

const Functions kFunctions[] = {
    {"sin", sin_single, sf::sin_exact, mpfr_sin, true},
    {"cos", cos_single, sf::cos_exact, mpfr_cos, false},
    {"tan", tan_single, sf::tan_exact, mpfr_tan, true},
    {"atan", atan_single, sf::atan_exact, mpfr_atan, true},
};
const Functions& kSin = kFunctions[0];
const Functions& kCos = kFunctions[1];
const Functions& kTan = kFunctions[2];
const Functions& kAtan = kFunctions[3];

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

// An argument whose exact value lies near a point halfway between two
// singles, and its correctly rounded result.
struct NearHalfway {
  const char* name;
  float x, want;
};

// The arguments in [1/2, 1) and in [1, 2) whose exact values lie nearest a
// point halfway between two singles (a few ten-millionths of a unit at
// most): the fast path cannot decide them. Below 1 they meet the cosine's
// series and the tangent's node series too.
const NearHalfway kNearHalfway[] = {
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

// Each function's hardest arguments to round, per path (each branch of the
// fast path, whose values near halfway go to the exact path, and the exact
// path of huge arguments): the eight magnitudes a path whose exact value lies
// nearest a point halfway between two singles, over all 2^32 arguments,
// with the correctly rounded results; beside each, how far the exact value
// lies from halfway in units of the result's last place, and on which side.
// Below about 9e-10 of a unit (half a unit of the double) the exact path's
// double-double value has a high part exactly halfway, and its low part
// decides the side. Made by
//     build/maths_check --hard 8 --threads 4
// (scripts/build.sh -DBENCH_BUILD_MATHS_CHECK=ON), which lets through the
// arguments whose libm value lies near halfway and judges them by MPFR.
const NearHalfway kHardestToRound[] = {
    // sin, fast path near an axis
    {"sin", 0x1.4b4f2cp+22, 0x1.ffe21p-1},  // 6.9e-09 above
    {"sin", 0x1.250bfep-11, 0x1.250bfep-11},  // 1.6e-08 above
    {"sin", 0x1.0a403p-10, 0x1.0a402ep-10},  // 2.5e-08 above
    {"sin", 0x1.d12edp-12, 0x1.d12edp-12},  // 3.9e-08 above
    {"sin", 0x1.404b8cp-6, 0x1.404654p-6},  // 4.7e-08 above
    {"sin", 0x1.61246ep-10, 0x1.612468p-10},  // 5.3e-08 above
    {"sin", 0x1.a6a58ep-11, 0x1.a6a58ap-11},  // 5.9e-08 below
    {"sin", 0x1.d12ed2p-12, 0x1.d12edp-12},  // 6.0e-08 below
    // sin, fast path off the axes
    {"sin", 0x1.33333p+13, -0x1.63f4bap-2},  // 6.6e-10 below
    {"sin", 0x1.e35bc6p+7, 0x1.c5b4acp-3},  // 2.1e-09 above
    {"sin", 0x1.e7061ep-2, 0x1.d4de8ap-2},  // 4.5e-09 below
    {"sin", 0x1.515766p+12, 0x1.a35bc4p-3},  // 4.5e-09 above
    {"sin", 0x1.9eab2ep-4, 0x1.9df5f2p-4},  // 5.5e-09 above
    {"sin", 0x1.cf9736p+19, 0x1.93bf0ap-2},  // 5.9e-09 below
    {"sin", 0x1.a88a5p+6, -0x1.41934ep-1},  // 8.3e-09 above
    {"sin", 0x1.30f266p+22, -0x1.e1e632p-1},  // 1.0e-08 above
    // sin, exact path from 2^23
    {"sin", 0x1.487e0cp+103, 0x1.287508p-2},  // 4.7e-10 above
    {"sin", 0x1.95f654p+44, -0x1.fcf42ep-1},  // 1.3e-09 above
    {"sin", 0x1.524856p+80, -0x1.ff5702p-1},  // 1.4e-09 above
    {"sin", 0x1.411b04p+63, 0x1.58ed1p-1},  // 2.3e-09 above
    {"sin", 0x1.b559b6p+117, 0x1.b50776p-2},  // 2.9e-09 below
    {"sin", 0x1.8d9d8p+73, -0x1.d32b7ap-1},  // 3.0e-09 above
    {"sin", 0x1.a3eda6p+116, -0x1.f511dcp-1},  // 3.1e-09 below
    {"sin", 0x1.bf908ep+68, -0x1.0129bep-1},  // 3.6e-09 below
    // cos, series below 1
    {"cos", 0x1.20ffccp-7, 0x1.fffae8p-1},  // 1.7e-09 above
    {"cos", 0x1p-12, 0x1p+0},  // 2.5e-09 above
    {"cos", 0x1.a8872ap-11, 0x1.fffff6p-1},  // 3.7e-09 above
    {"cos", 0x1.1e377ap-11, 0x1.fffffap-1},  // 1.1e-08 below
    {"cos", 0x1.bf4e1cp-3, 0x1.f3d62p-1},  // 1.4e-08 below
    {"cos", 0x1.869c24p-9, 0x1.ffff6ap-1},  // 2.6e-08 below
    {"cos", 0x1.589f8p-4, 0x1.fe305ap-1},  // 2.8e-08 above
    {"cos", 0x1.b141d4p-5, 0x1.ff48bcp-1},  // 3.7e-08 above
    // cos, fast path near an axis
    {"cos", 0x1.534a2ap+8, 0x1.ffffa8p-1},  // 7.2e-08 above
    {"cos", 0x1.a0da5p+11, 0x1.62e99ep-6},  // 1.7e-07 below
    {"cos", 0x1.ab3d0ep+7, 0x1.fffaa2p-1},  // 1.8e-07 above
    {"cos", 0x1.0e2f2p+6, 0x1.d23614p-10},  // 3.9e-07 above
    {"cos", 0x1.019d1p+10, 0x1.fff702p-1},  // 4.2e-07 below
    {"cos", 0x1.91791ap+0, 0x1.4d3672p-9},  // 4.8e-07 above
    {"cos", 0x1.4bce0ap+21, -0x1.0981acp-6},  // 5.9e-07 above
    {"cos", 0x1.39f88ap+5, 0x1.81d3c8p-6},  // 6.7e-07 below
    // cos, fast path off the axes
    {"cos", 0x1.8f219cp+5, 0x1.dc9802p-1},  // 3.6e-09 below
    {"cos", 0x1.03b948p+21, 0x1.61663p-1},  // 5.7e-09 above
    {"cos", 0x1.6f1b7p+5, -0x1.50f40ep-2},  // 6.3e-09 below
    {"cos", 0x1.0d5fdcp+20, 0x1.121a2cp-1},  // 7.4e-09 above
    {"cos", 0x1.41c47p+16, 0x1.fc33bap-1},  // 8.0e-09 below
    {"cos", 0x1.f0b444p+14, -0x1.846572p-1},  // 1.1e-08 above
    {"cos", 0x1.21497ep+1, -0x1.459d46p-1},  // 1.7e-08 above
    {"cos", 0x1.b6781cp+0, -0x1.21c966p-3},  // 1.7e-08 below
    // cos, exact path from 2^23
    {"cos", 0x1.2b9622p+67, 0x1.f0285ep-1},  // 2.4e-10 above
    {"cos", 0x1.887814p+51, 0x1.84bec4p-1},  // 2.5e-10 below
    {"cos", 0x1.3170fp+63, 0x1.fe2976p-1},  // 3.1e-10 below
    {"cos", 0x1.96344ep+117, 0x1.f8a9b4p-1},  // 6.0e-10 below
    {"cos", 0x1.4555p+51, 0x1.115d7ep-1},  // 1.3e-09 above
    {"cos", 0x1.119ae6p+115, 0x1.f3176ap-1},  // 1.4e-09 below
    {"cos", 0x1.e072ecp+67, 0x1.b598acp-2},  // 1.5e-09 above
    {"cos", 0x1.ca46bap+44, -0x1.078234p-2},  // 2.1e-09 below
    // tan, node series in [1/2, 1)
    {"tan", 0x1.788f2p-1, 0x1.cf437p-1},  // 8.0e-08 above
    {"tan", 0x1.cd7676p-1, 0x1.4375a2p+0},  // 1.1e-07 above
    {"tan", 0x1.dbda02p-1, 0x1.56d526p+0},  // 2.2e-07 above
    {"tan", 0x1.08db4cp-1, 0x1.23514ep-1},  // 3.4e-07 below
    {"tan", 0x1.433f74p-1, 0x1.765c7ep-1},  // 3.6e-07 below
    {"tan", 0x1.1c572ap-1, 0x1.3db166p-1},  // 4.0e-07 above
    {"tan", 0x1.e994d2p-1, 0x1.6aba76p+0},  // 5.9e-07 below
    {"tan", 0x1.9e9824p-1, 0x1.0cc8cap+0},  // 5.9e-07 below
    // tan, quotient near an axis
    {"tan", 0x1.713744p-12, 0x1.713744p-12},  // 1.0e-08 below
    {"tan", 0x1.bcee6ep-11, 0x1.bcee74p-11},  // 4.4e-08 below
    {"tan", 0x1.e3cf44p-11, 0x1.e3cf4ep-11},  // 8.7e-08 above
    {"tan", 0x1.184a08p-10, 0x1.184a1p-10},  // 8.8e-08 above
    {"tan", 0x1.943f34p-10, 0x1.943f4ap-10},  // 8.8e-08 above
    {"tan", 0x1.81c4e8p-9, 0x1.81c532p-9},  // 9.8e-08 above
    {"tan", 0x1.30c7ecp-10, 0x1.30c7f4p-10},  // 9.8e-08 below
    {"tan", 0x1.21c49p+21, 0x1.01ab06p-6},  // 1.1e-07 above
    // tan, quotient off the axes
    {"tan", 0x1.02e9bap+2, 0x1.453662p+0},  // 3.2e-09 below
    {"tan", 0x1.78b08cp+11, 0x1.c9f41cp-1},  // 4.0e-09 above
    {"tan", 0x1.3240bcp-3, 0x1.348e66p-3},  // 5.5e-09 above
    {"tan", 0x1.ccfeb2p+2, 0x1.50191p+0},  // 5.5e-09 below
    {"tan", 0x1.3c110ap+11, -0x1.ee29acp-2},  // 8.5e-09 below
    {"tan", 0x1.ca40ccp+17, -0x1.032114p+1},  // 1.2e-08 above
    {"tan", 0x1.60aba4p+8, 0x1.0e0becp+0},  // 1.4e-08 below
    {"tan", 0x1.e573f4p+17, -0x1.5e65bap+3},  // 1.4e-08 above
    // tan, exact path from 2^23
    {"tan", 0x1.fa6748p+64, 0x1.a0d918p+0},  // 5.3e-10 above
    {"tan", 0x1.b0e75cp+59, 0x1.4d7fdap-2},  // 2.1e-09 below
    {"tan", 0x1.5ce84cp+124, 0x1.958db6p-1},  // 3.9e-09 below
    {"tan", 0x1.296846p+111, 0x1.d06d3p+0},  // 3.9e-09 below
    {"tan", 0x1.b0a5fp+47, -0x1.81c3b4p+0},  // 4.4e-09 above
    {"tan", 0x1.9b44d6p+112, 0x1.105668p+0},  // 5.1e-09 above
    {"tan", 0x1.d617b8p+110, 0x1.33d6eap+1},  // 7.5e-09 below
    {"tan", 0x1.8858cap+116, 0x1.45c66cp+0},  // 8.2e-09 below
    // atan, node series below 2^26
    {"atan", 0x1.1ad646p-4, 0x1.1a6386p-4},  // 2.5e-10 above
    {"atan", 0x1.ac6ff4p-10, 0x1.ac6fdcp-10},  // 3.5e-09 above
    {"atan", 0x1.f83792p-9, 0x1.f836fp-9},  // 3.8e-09 above
    {"atan", 0x1.e00a3p+25, 0x1.921fb6p+0},  // 4.0e-09 above
    {"atan", 0x1.6afe3ap+1, 0x1.3b5652p+0},  // 4.1e-09 below
    {"atan", 0x1.e00a2ep+25, 0x1.921fb4p+0},  // 4.4e-09 below
    {"atan", 0x1.4f7476p-11, 0x1.4f7474p-11},  // 5.2e-09 above
    {"atan", 0x1.588696p-10, 0x1.588688p-10},  // 7.1e-09 below
};

// The runtime's function named by each case, and its exact path, at x and
// at -x.
void expect_correctly_rounded(std::span<const NearHalfway> cases) {
  for (const NearHalfway& h : cases) {
    for (const Functions& fn : kFunctions) {
      if (std::string_view(fn.name) != h.name) continue;
      const float negated_want = fn.odd ? -h.want : h.want;
      EXPECT_EQ(bits(fn.ours(h.x)), bits(h.want)) << fn.name << "(" << std::hexfloat << h.x << ")";
      EXPECT_EQ(bits(fn.ours(-h.x)), bits(negated_want)) << fn.name << "(" << std::hexfloat << -h.x << ")";
      EXPECT_EQ(bits(fn.exact(h.x)), bits(h.want)) << fn.name << " exact (" << std::hexfloat << h.x << ")";
      EXPECT_EQ(bits(fn.exact(-h.x)), bits(negated_want)) << fn.name << " exact (" << std::hexfloat << -h.x << ")";
    }
  }
}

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
  expect_correctly_rounded(kNearHalfway);
  // Zero keeps its sign where the function is odd.
  EXPECT_EQ(bits(sin_single(-0.0f)), bits(-0.0f));
  EXPECT_EQ(bits(tan_single(-0.0f)), bits(-0.0f));
  EXPECT_EQ(bits(atan_single(-0.0f)), bits(-0.0f));
  EXPECT_EQ(cos_single(-0.0f), 1.0f);
}

TEST(SingleFunctionsTest, CorrectlyRoundedAtTheHardestArgumentsOfEveryPath) {
  expect_correctly_rounded(kHardestToRound);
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

// ---------------------------------------------------------------------------
// Against MPFR

// Compares the runtime's functions, and their exact path, with MPFR's
// correctly rounded values (in the singles' exponent range, subnormals
// included), at x and -x; counts the disagreements and keeps the first few.
class AgainstMpfr {
 public:
  AgainstMpfr() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(-148);  // 2^-149 = 0.1b x 2^-148
    mpfr_set_emax(128);
    mpfr_inits2(24, x_, y_, nullptr);
  }
  ~AgainstMpfr() {
    mpfr_clears(x_, y_, nullptr);
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  AgainstMpfr(const AgainstMpfr&) = delete;
  AgainstMpfr& operator=(const AgainstMpfr&) = delete;

  // Checks f at a finite x and at -x, the exact path too when asked; gives
  // the runtime's f(x), the argument a routine would pass on.
  float check(const Functions& f, float x, bool exact_path = true) {
    const float magnitude = std::fabs(x);
    mpfr_set_flt(x_, magnitude, MPFR_RNDN);
    const int inexact = mpfr_check_range(y_, f.reference(y_, x_, MPFR_RNDN), MPFR_RNDN);
    mpfr_subnormalize(y_, inexact, MPFR_RNDN);
    const float want = mpfr_get_flt(y_, MPFR_RNDN);
    const float negated_want = f.odd ? -want : want;
    const float ours = f.ours(x);
    compare(f, "", x, ours, std::signbit(x) ? negated_want : want);
    compare(f, "", -x, f.ours(-x), std::signbit(x) ? want : negated_want);
    if (exact_path) compare(f, " exact path", magnitude, f.exact(magnitude), want);
    return ours;
  }

  // Checks every function at x and -x.
  void check_all(float x, bool exact_path = true) {
    for (const Functions& f : kFunctions) check(f, x, exact_path);
  }

  // Success when every value checked was the correctly rounded one.
  ::testing::AssertionResult all_right() const {
    if (wrong_ == 0) return ::testing::AssertionSuccess() << checked_ << " values right";
    return ::testing::AssertionFailure() << wrong_ << " of " << checked_ << " values wrong:" << first_wrong_;
  }

 private:
  void compare(const Functions& f, const char* path, float x, float got, float want) {
    ++checked_;
    if (bits(got) == bits(want)) return;
    if (++wrong_ > 8) return;
    std::ostringstream line;
    line << std::hexfloat << "\n  " << f.name << path << "(" << x << ") gives " << got
         << ", correctly rounded " << want;
    first_wrong_ += line.str();
  }

  mpfr_exp_t emin_, emax_;
  mpfr_t x_, y_;
  uint64_t checked_ = 0, wrong_ = 0;
  std::string first_wrong_;
};

// The bit patterns from `from` to `to` (not including it), clipped to the
// finite magnitudes.
template <typename Check>
void for_patterns(int64_t from, int64_t to, Check&& check) {
  for (int64_t b = std::max<int64_t>(from, 0); b < std::min<int64_t>(to, 0x7F800000); ++b) {
    check(std::bit_cast<float>(static_cast<uint32_t>(b)));
  }
}

// The edges of every path and of every interval of the node tables, with
// 256 singles (16 for the node intervals) on either side: 0 and the
// subnormals, the least normal, 2^-12 (where the fast paths start), 1/2
// and 1 (the cosine's series and the tangent's node series), 2^23 (where
// the circular functions' fast path ends), 2^26 (where the arctangent's
// does), the largest singles; and every 2^18th pattern from 2^-12 to 2^26,
// which holds every edge of the tangent's 32 and the arctangent's sixteen
// intervals a binade.
TEST(SingleFunctionsAgainstMpfr, AtTheEdgesOfEveryPath) {
  AgainstMpfr mpfr;
  const auto check = [&](float x) { mpfr.check_all(x); };
  for (const uint32_t edge : {0x00000000u, 0x00800000u, 0x39800000u, 0x3F000000u, 0x3F800000u,
                              0x4B000000u, 0x4C800000u, 0x7F800000u}) {
    for_patterns(int64_t{edge} - 256, int64_t{edge} + 256, check);
  }
  for (int64_t edge = 0x39800000; edge <= 0x4C800000; edge += 1 << 18) {
    for_patterns(edge - 16, edge + 16, check);
  }
  EXPECT_TRUE(mpfr.all_right());
}

// The singles nearest the multiples of pi/128 (the middles n pi/64 of the
// reduction's intervals and their edges (n + 1/2) pi/64) and one on either
// side, for n to 8,192 and then in steps of a five-hundredth up to 2^23:
// among them the singles nearest the multiples of pi/2, the zeros of the
// sine, cosine and tangent and the tangent's poles.
TEST(SingleFunctionsAgainstMpfr, AtTheMiddlesAndEdgesOfTheReduction) {
  AgainstMpfr mpfr;
  const double kPiOver128 = 0x1.921fb54442d18p-6;
  for (double n = 1; n * kPiOver128 < 0x1p23; n = n < 8192 ? n + 1 : std::floor(n * 1.002)) {
    const int64_t nearest = std::bit_cast<uint32_t>(static_cast<float>(n * kPiOver128));
    for_patterns(nearest - 1, nearest + 2, [&](float x) {
      for (const Functions* f : {&kSin, &kCos, &kTan}) mpfr.check(*f, x);
    });
  }
  EXPECT_TRUE(mpfr.all_right());
}

// The arguments the routines pass, the runtime's functions only (the exact
// path is checked on the others). The counters: the sine and cosine of
// every whole number to 20,000, the sine of every one to 300,000. The maths
// filler: m = 1 to 5,000, the sine of m, then the cosine, tangent and
// arctangent of the running value. The random-draw chain: the sine of a
// draw scaled by 1,000 (every 997th draw), then the cosine and arctangent
// of the running value, and the tangent of 10. The text-mode chain: the
// square of a whole draw below 1,000 plus the two filler constants and
// 3.14, then its sine, cosine, arctangent and tangent. The views' chain: the
// sine of 0 plus the filler constants, the cosine of that plus the
// constants, then its tangent and arctangent.
TEST(SingleFunctionsAgainstMpfr, AtTheArgumentsTheRoutinesPass) {
  AgainstMpfr mpfr;
  for (int n = 1; n <= 300000; ++n) {
    mpfr.check(kSin, static_cast<float>(n), false);
    if (n <= 20000) mpfr.check(kCos, static_cast<float>(n), false);
  }
  for (int m = 1; m <= 5000; ++m) {
    float value = mpfr.check(kSin, static_cast<float>(m), false);
    value = mpfr.check(kCos, value, false);
    value = mpfr.check(kTan, value, false);
    mpfr.check(kAtan, value, false);
  }
  for (uint32_t draw = 0; draw < (1u << 24); draw += 997) {
    float value = static_cast<float>(static_cast<long double>(draw * 0x1p-24f) * 1000.0f);
    value = mpfr.check(kSin, value, false);
    value = mpfr.check(kCos, value, false);
    mpfr.check(kAtan, value, false);
  }
  mpfr.check(kTan, 10.0f, false);
  constexpr long double kFillerPi = 3.1415926, kFillerE = 2.71828182845905;
  for (int drawn = 0; drawn < 1000; ++drawn) {
    const float sum = static_cast<float>(static_cast<long double>(drawn) + kFillerPi + kFillerE + 3.14);
    float value = static_cast<float>(static_cast<long double>(sum) * sum);
    value = mpfr.check(kSin, value, false);
    value = mpfr.check(kCos, value, false);
    value = mpfr.check(kAtan, value, false);
    mpfr.check(kTan, value, false);
  }
  float value = static_cast<float>(mpfr.check(kSin, 0.0f, false) + kFillerPi + kFillerE);
  value = static_cast<float>(mpfr.check(kCos, value, false) + kFillerPi + kFillerE);
  mpfr.check(kAtan, mpfr.check(kTan, value, false), false);
  EXPECT_TRUE(mpfr.all_right());
}

// Every 4,093rd magnitude (so every run of 4,093 patterns, a 2,048th of a
// binade, holds one): about half a million a function over every exponent,
// in four shards a function so that the test runner spreads them; the exact
// path at every fourth of them.
constexpr uint32_t kSpreadStride = 4093;
constexpr uint32_t kSpreadShards = 4;

class SingleFunctionsSpread : public ::testing::TestWithParam<std::tuple<int, uint32_t>> {};

TEST_P(SingleFunctionsSpread, AgainstMpfrOverEveryExponent) {
  const auto [function, shard] = GetParam();
  AgainstMpfr mpfr;
  uint32_t k = 0;
  for (uint64_t b = uint64_t{shard} * kSpreadStride; b < 0x7F800000u; b += kSpreadShards * kSpreadStride) {
    mpfr.check(kFunctions[function], std::bit_cast<float>(static_cast<uint32_t>(b)), ++k % 4 == 0);
  }
  EXPECT_TRUE(mpfr.all_right());
}

INSTANTIATE_TEST_SUITE_P(
    Shards, SingleFunctionsSpread,
    ::testing::Combine(::testing::Range(0, 4), ::testing::Range(0u, kSpreadShards)),
    [](const ::testing::TestParamInfo<std::tuple<int, uint32_t>>& info) {
      return std::string(kFunctions[std::get<0>(info.param)].name) + "_" +
             std::to_string(std::get<1>(info.param));
    });

}  // namespace
