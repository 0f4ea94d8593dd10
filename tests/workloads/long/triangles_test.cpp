// The triangle routines (calls 21, 29, 30, 38 and 39) run in full from the
// state they find: their totals, the readings and draws of every pass
// against the model of their statement lists, the seed after them, and the
// page they leave (its CRC as the trace tool prints it for the routine).
#include "platform/runtime_access.h"
#include "tools/trace/crc32.h"
#include "triangle_models.h"
#include "workload_support.h"
#include "workloads/common.h"

namespace workload_tests {
namespace {

using platform::Op;
using namespace triangle_models;

class TrianglesRunTest : public WorkloadTest {
 protected:
  // Runs the routine in full and checks its readings, draws and seed against
  // the model run in full; gives the model.
  template <typename Model>
  Model run_in_full(std::string_view name) {
    enter(name);
    Model model(platform::random_seed_get());
    model.start();
    for (int pass = 0; pass < Model::kPasses; ++pass) triangle_models::pass(model);
    run_routine(name);
    EXPECT_TRUE(ran_as_modelled(model, host_));
    const platform::ScreenInfo info = platform::screen_info();
    EXPECT_EQ(Model::kMode, info.mode);
    EXPECT_FALSE(info.view_set);
    EXPECT_EQ(1, info.cursor_row);
    EXPECT_EQ(1, info.cursor_column);
    return model;
  }
};

TEST_F(TrianglesRunTest, OutlinesMode1LeavesAPageOfColour0) {
  const auto model = run_in_full<OutlinesMode1>("workload_triangle_outlines_mode1");
  EXPECT_EQ(2000u * 5001 * 3, count(Op::draw_line));
  EXPECT_EQ(2000u * 5000 * 3, count(Op::round_to_int64));
  for (Op op : {Op::sin_single, Op::cos_single, Op::log_checked}) {
    EXPECT_EQ(2000u * 20000, count(op)) << platform::op_name(op);
  }
  EXPECT_EQ(1u, count(Op::screen_clear));
  const Page page = page_now();
  EXPECT_EQ(std::vector<uint8_t>(page.pixels.size(), 0), page.pixels);
  EXPECT_EQ(0x7dc291abu, page_crc());
}

TEST_F(TrianglesRunTest, OutlinesMode7LeavesItsLastTriangle) {
  const auto model = run_in_full<OutlinesMode7>("workload_triangle_outlines_mode7");
  EXPECT_EQ(1000u * 1001 * 3, count(Op::draw_line));
  EXPECT_EQ(1000u * 1000 * 3, count(Op::round_to_int64));
  EXPECT_EQ(1000u * 20000, count(Op::log_checked));
  const Page seen = page_now();
  EXPECT_EQ(0x6740de33u, page_crc());
  EXPECT_EQ("", first_difference(seen, outline_page(7, model.figure,
                                                    static_cast<uint32_t>(model.colour))));
}

TEST_F(TrianglesRunTest, OutlinesMode12LeavesItsLastTriangle) {
  const auto model = run_in_full<OutlinesMode12>("workload_triangle_outlines_mode12");
  EXPECT_EQ(500u * 1001 * 3, count(Op::draw_line));
  EXPECT_EQ(500u * 1000 * 3, count(Op::round_to_int64));
  for (Op op : {Op::log_checked, Op::pow_checked, Op::sqrt_checked}) {
    EXPECT_EQ(500u * 1000 * 300, count(op)) << platform::op_name(op);
  }
  const Page seen = page_now();
  EXPECT_EQ(0xfcead3c0u, page_crc());
  EXPECT_EQ("", first_difference(seen, outline_page(12, model.figure,
                                                    static_cast<uint32_t>(model.colour))));
}

// The filled routines' totals, and the page of their last pass: its outline
// and the fill from one pixel right of and below its first vertex.
template <typename Model>
void expect_filled_run(const Model& model, uint32_t crc) {
  EXPECT_EQ(1000u * 1000 * 3, platform::op_count(Op::draw_line));
  EXPECT_EQ(1000u * 1000, platform::op_count(Op::flood_fill));
  EXPECT_EQ(1000u * 1000 * 5, platform::op_count(Op::round_to_int64));
  EXPECT_EQ(1000u * 20000, platform::op_count(Op::log_checked));
  EXPECT_EQ(1001u, platform::op_count(Op::screen_clear));
  const Page seen = page_now();
  EXPECT_EQ(crc, trace::crc32(seen.pixels));
  EXPECT_EQ("", first_difference(seen, filled_page(Model::kMode, model.figure, model.outline,
                                                   model.fill)));
}

TEST_F(TrianglesRunTest, FilledMode7LeavesItsLastPass) {
  const auto model = run_in_full<FilledMode7>("workload_filled_triangles_mode7");
  // The last pass draws its outline in colour 0: each of its fills starts on
  // the border colour and the page stays colour 0.
  EXPECT_EQ(0, static_cast<int>(model.outline) & 15);
  expect_filled_run(model, 0x7dc291ab);
}

TEST_F(TrianglesRunTest, FilledMode12LeavesItsLastPass) {
  const auto model = run_in_full<FilledMode12>("workload_filled_triangles_mode12");
  expect_filled_run(model, 0x95f75221);
}

}  // namespace
}  // namespace workload_tests
