// The pixel read-back and random-box routines of modes 1, 7 and 12 (calls
// 16, 17, 24, 25, 33 and 34) in full from the state they find.
#include "mode_series_models.h"
#include "platform/runtime_access.h"
#include "routine_case_name.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

using platform::Op;

// Five pixels set and read in each of 5,000 passes give the 25,000 sets and reads expected below;
// the plan holds the range 856 to 856 before the passes are drawn.
TEST_F(ModeSeriesTest, PixelReadbackMode1SetsAndReadsItsFivePixelsInEveryPass) {
  enter("workload_pixel_readback_mode1");
  const uint32_t seed = platform::random_seed_get();
  RoutineModel model(seed);
  PageModel page(320, 200);
  model.plan.add({856, 856});
  int last_read = 0;
  for (int pass = 0; pass < 5000; ++pass) {
    const FivePixelPass p = next_five_pixel_pass(model);
    five_pixel_pass_readings(model.plan, p);
    // Only the fifth reading of the last pass is kept, since that is what the routine's "pv" holds
    // once it ends.
    last_read = five_pixel_pass_on_page(page, p)[4];
  }
  // Built before the run so that its variables can be looked up by name once the routine has
  // finished.
  const FrameVariables variables(workloads::kPixelReadbackMode1Frame);

  run_routine("workload_pixel_readback_mode1");

  EXPECT_TRUE(ran_as_modelled(model, host_));
  EXPECT_EQ(25000u, count(Op::pixel_set));
  EXPECT_EQ(25000u, count(Op::point_read));
  EXPECT_EQ(1u, count(Op::screen_mode_set));
  EXPECT_EQ(1u, count(Op::screen_clear));
  EXPECT_EQ(last_read, variables["pv"]);
  // A result of -1 means that no byte of the drawn page differs from the model's page.
  EXPECT_EQ(-1, first_page_difference(page));
  EXPECT_EQ(0xffcd2a5fu, page_crc());
  expect_series_state(1);
}

struct OnePixelRun {
  const char* routine;
  const workloads::FrameLayout* frame;
  OnePixelMode mode;
  int first_line;
  uint32_t crc;  // of the page left from the entry state's seed
};

class PixelReadbackRun : public ModeSeriesTest, public ::testing::WithParamInterface<OnePixelRun> {};

// Each of the 2,000,000 passes makes one set and one read, and the page is modelled as it goes.
TEST_P(PixelReadbackRun, SetsAndReadsBackTwoMillionPixels) {
  const OnePixelRun& c = GetParam();
  enter(c.routine);
  const uint32_t seed = platform::random_seed_get();
  RoutineModel model(seed);
  // The model page takes the mode's x and y limits as its width and height.
  PageModel page(static_cast<int>(c.mode.x_limit), static_cast<int>(c.mode.y_limit));
  model.plan.add({c.first_line, c.first_line});
  int last_read = 0;
  for (int pass = 0; pass < 2000000; ++pass) {
    const OnePixelPass p = next_one_pixel_pass(model, c.mode);
    one_pixel_pass_readings(model.plan, c.mode.mode, p);
    // Only the low four bits of the colour reach the page: a colour of 17, for example, sets the
    // pixel to 1.
    page.set(p.x, p.y, static_cast<int>(p.c) & 15);
    // Reads back the pixel just set, so the last reading is the last pass's colour after masking.
    last_read = page.read(p.x, p.y);
  }
  const FrameVariables variables(*c.frame);

  run_routine(c.routine);

  EXPECT_TRUE(ran_as_modelled(model, host_));
  EXPECT_EQ(2000000u, count(Op::pixel_set));
  EXPECT_EQ(2000000u, count(Op::point_read));
  EXPECT_EQ(last_read, variables["pv"]);
  EXPECT_EQ(-1, first_page_difference(page));
  EXPECT_EQ(c.crc, page_crc());
  expect_series_state(c.mode.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Modes7And12, PixelReadbackRun,
    ::testing::Values(OnePixelRun{"workload_pixel_readback_mode7", &workloads::kPixelReadbackMode7Frame,
                                  kOnePixelMode7, 1137, 0xe85bb5e6u},
                      OnePixelRun{"workload_pixel_readback_mode12",
                                  &workloads::kPixelReadbackMode12Frame, kOnePixelMode12, 1728,
                                  0xc4419301u}),
    RoutineCaseName());

struct BoxesRun {
  const char* routine;
  BoxesMode mode;
  uint64_t boxes;
  uint32_t crc;
};

class RandomBoxesRun : public ModeSeriesTest, public ::testing::WithParamInterface<BoxesRun> {};

TEST_P(RandomBoxesRun, FillsEveryBoxOfTheSequence) {
  const BoxesRun& c = GetParam();
  const BoxesMode& m = c.mode;
  enter(c.routine);
  const uint32_t seed = platform::random_seed_get();
  RoutineModel model(seed);
  PageModel page(m.width, m.height);
  // Draws every box of the sequence into both the model's plan and the page, in the order the
  // routine draws them.
  model_boxes(model, m, c.boxes, page);

  run_routine(c.routine);

  EXPECT_TRUE(ran_as_modelled(model, host_));
  // Each box is filled by a single line draw, so the count equals the number of boxes.
  EXPECT_EQ(c.boxes, count(Op::draw_line));
  EXPECT_EQ(-1, first_page_difference(page));
  EXPECT_EQ(c.crc, page_crc());
  expect_series_state(m.mode);
}

// Mode 1 draws 50,000 boxes, and modes 7 and 12 draw 10,000 each.
INSTANTIATE_TEST_SUITE_P(
    Modes1To12, RandomBoxesRun,
    ::testing::Values(BoxesRun{"workload_random_boxes_mode1", kBoxesMode1, 50000, 0x6c59a51du},
                      BoxesRun{"workload_random_boxes_mode7", kBoxesMode7, 10000, 0x97a69e7du},
                      BoxesRun{"workload_random_boxes_mode12", kBoxesMode12, 10000, 0xfe9e18a1u}),
    RoutineCaseName());

}  // namespace
}  // namespace workload_tests
