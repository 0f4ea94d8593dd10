// The solid line of the graphics pages (line.cpp), which draw_line calls.
#pragma once

#include <cstdint>

#include "screen/screen_internal.h"

namespace platform::screen {

// Draws every pixel of the line from a to b (page points) that lies in the
// clip rectangle.
void solid_line(Point a, Point b, uint8_t colour);

}  // namespace platform::screen
