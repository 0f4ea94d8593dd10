// The exact path of the single-precision sine, cosine, tangent and
// arctangent: slow, for any argument. The runtime's functions take it for
// the arguments their fast path cannot decide; tests compare the fast path
// with it.
#pragma once

namespace platform::single_functions {

float sin_exact(float x);
float cos_exact(float x);
float tan_exact(float x);
float atan_exact(float x);

}  // namespace platform::single_functions
