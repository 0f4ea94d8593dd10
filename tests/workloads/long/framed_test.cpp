// The framed figure routines (calls 3 to 9) in full from their entry states,
// with the sequence where the benchmark gives it to them: their totals, the
// draws and seed against their models, the page against the one the model
// paints, the texts they leave and the page's CRC-32 (the one the trace tool
// shows after the call).
#include "framed_models.h"

namespace workload_tests {
namespace {

using platform::Op;

// The state every framed figure routine leaves besides its drawing.
void expect_framed_state() {
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(1, info.mode);
  EXPECT_EQ(6, info.cursor_row);
  EXPECT_EQ(1, info.cursor_column);
  EXPECT_TRUE(info.view_set);
  EXPECT_EQ(1, info.view_x1);
  EXPECT_EQ(41, info.view_y1);
  EXPECT_EQ(314, info.view_x2);
  EXPECT_EQ(198, info.view_y2);
  EXPECT_TRUE(frame_intact());
}

TEST_F(FramedTest, RandomPixelsDrawsSixteenMillionPixels) {
  expect_follows("workload_random_pixels_framed", models::random_pixels, 12440640, End{},
                 [&](const Script& model) {
                   EXPECT_EQ(16000000u, count(Op::pixel_set));
                   EXPECT_EQ(20u, model.plan.at(290));
                   expect_framed_state();
                   // The fourth colour draws black over the colour-1 fill.
                   EXPECT_GT(count_colour(1, 41, 314, 198, 0), 0);
                   EXPECT_EQ(0xAA26958Du, page_crc());
                   EXPECT_TRUE(GraphicsText().shows(5, 1, "Progress: 100 %" + std::string(22, ' ')));
                 });
}

TEST_F(FramedTest, RandomLinesAndBoxesDrawTwelveThousandFiveHundredFigures) {
  struct Case {
    const char* routine;
    bool boxes;
    uint32_t seed;
    uint64_t filler_passes;
    int32_t filler_line;
    uint32_t crc;
  };
  const Case cases[] = {
      {"workload_random_lines_framed", false, 7767224, 6250000, 379, 0x7C772BE4},
      {"workload_random_boxes_framed", true, 7771958, 12500000, 409, 0x1BDE6BD1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    const Script s = expect_follows(
        c.routine, [&](Script& m) { models::random_figures(m, c.boxes); }, c.seed, End{},
        [&](const Script& model) {
          EXPECT_EQ(12500u, count(Op::draw_line));
          EXPECT_EQ(c.filler_passes, model.plan.at(c.filler_line));
          EXPECT_EQ(c.filler_passes, count(Op::sqrt_checked));
          expect_framed_state();
          EXPECT_EQ(c.crc, page_crc());
          EXPECT_TRUE(GraphicsText().shows(5, 1, "Progress: 100 %  "));
        });
    // Every limit of the run's tests met at least once on its edge.
    for (const char* note : {"x1 = 320 accepted", "x1 = 321 rejected", "y1 = 200 accepted",
                             "y1 = 201 rejected", "x2 = 320 accepted", "x2 = 321 rejected",
                             "y2 = 200 accepted", "y2 = 201 rejected"}) {
      EXPECT_TRUE(s.noted(note)) << note;
    }
  }
}

TEST_F(FramedTest, CircleAndEllipseFillsDrawTheirShapesAndMakeEveryFill) {
  struct Case {
    const char* routine;
    bool ellipses;
    uint32_t seed;
    uint64_t shapes;
    uint32_t crc;
  };
  const Case cases[] = {
      {"workload_circle_fill_framed", false, 1720084, 1000000, 0x91E98892},
      {"workload_ellipse_fill_framed", true, 12040058, 500000, 0xD84F56D8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    expect_follows(c.routine, [&](Script& m) { models::shape_fills(m, c.ellipses); }, c.seed,
                   End{}, [&](const Script&) {
                     EXPECT_EQ(c.shapes, count(Op::draw_circle));
                     EXPECT_EQ(200 * c.shapes, count(Op::flood_fill));
                     EXPECT_EQ(200 * c.shapes, count(Op::sin_single));
                     EXPECT_EQ(100u, count(Op::cursor_locate));
                     expect_framed_state();
                     EXPECT_EQ(c.crc, page_crc());
                     EXPECT_TRUE(GraphicsText().shows(5, 1, "Progress: 100 %  "));
                   });
  }
}

TEST_F(FramedTest, TriangleAndHexagonOutlinesDrawEveryPassAndLeaveTheViewBlack) {
  struct Case {
    const char* routine;
    Model model;
    uint32_t seed;
    uint64_t figures;
    uint64_t lines;  // outlines, erases and clears
    uint32_t crc;
  };
  const Case cases[] = {
      {"workload_triangle_outlines_framed", models::triangle_outlines, 2814585, 500,
       1500000 + 500, 0xA5CC73D6},
      {"workload_hexagons_framed", models::hexagons, 5694063, 200, 1200000 + 1200 + 200, 0x8428E9C3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    expect_follows(c.routine, c.model, c.seed, End{}, [&](const Script& s) {
      EXPECT_EQ(c.lines, count(Op::draw_line));
      EXPECT_EQ(5000 * c.figures, count(Op::sqrt_checked));
      EXPECT_EQ(c.figures, count(Op::cursor_locate));
      expect_framed_state();
      EXPECT_EQ(314 * 158, count_colour(1, 41, 314, 198, 0));
      EXPECT_EQ(c.crc, page_crc());
      // The last figure's first x, a space and two more spaces.
      EXPECT_TRUE(GraphicsText().shows(
          5, 1, "Progress: " + std::to_string(static_cast<int>(s.kept())) + "   "));
    });
  }
}

}  // namespace
}  // namespace workload_tests
