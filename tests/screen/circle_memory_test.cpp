// Circle outlines of any size: the runtime keeps a bounded amount of memory
// for their step tables, and a large circle still lands where it should.
#include <malloc.h>

#include "screen_fixture.h"

namespace screen_test {
namespace {

using CircleMemoryTest = ScreenTest;

TEST_F(CircleMemoryTest, CirclesOfEveryRadiusKeepLittleMemory) {
  screen_mode_set(12);
  const size_t before = mallinfo2().uordblks;
  if (before == 0) GTEST_SKIP() << "the allocator reports no usage here";
  for (int radius = 0; radius <= 2607; radius += 3) draw_circle(320, 240, radius, 1, 0, false);
  const size_t after = mallinfo2().uordblks;
  EXPECT_LT(after, before + (4u << 20)) << "kept " << (after - before) << " bytes";
}

TEST_F(CircleMemoryTest, LargeCircleTopPointIsDrawn) {
  screen_mode_set(12);
  draw_circle(320, 2010, 2000, 1, 0, false);
  EXPECT_EQ(platform::page_pixel(320, 10), 1);
  EXPECT_EQ(platform::page_pixel(320, 9), 0);
  EXPECT_EQ(platform::page_pixel(320, 11), 0);
}

}  // namespace
}  // namespace screen_test
