// The framed figure routines (calls 3 to 9) on prefixes of their runs,
// against models written from their descriptions: statement order, draws,
// operation counts and the page, for the first figures from the sequence's
// start and for runs chosen to meet every edge of the rejection tests.
#include "framed_models.h"

namespace workload_tests {
namespace {

using platform::Op;

TEST_F(FramedTest, RandomPixelsDrawsItsFirstPixelsAndPrintsFivePercent) {
  const Script s = expect_follows(
      "workload_random_pixels_framed", models::random_pixels, kFirstSeed,
      End{.readings = 200000}, [](const Script&) {
        // A space and 5 at columns 10 and 11, a space, "%" and 22 spaces.
        EXPECT_TRUE(GraphicsText().shows(5, 1, "Progress: 5 %" + std::string(22, ' ')));
      });
  EXPECT_GT(s.ops(Op::pixel_set), 3000u);
}

TEST_F(FramedTest, RandomLinesAndBoxesDrawTheirFirstFiguresAndFillers) {
  struct Case {
    const char* routine;
    bool boxes;
  };
  for (const Case c : {Case{"workload_random_lines_framed", false},
                       Case{"workload_random_boxes_framed", true}}) {
    SCOPED_TRACE(c.routine);
    const Script s = expect_follows(
        c.routine, [&](Script& m) { models::random_figures(m, c.boxes); }, kFirstSeed,
        End{.readings = 30000}, [](const Script&) {
          EXPECT_TRUE(GraphicsText().shows(5, 1, "Progress: 20 %  "));
        });
    EXPECT_GE(s.ops(Op::draw_line), 4u);
  }
}

// The first shapes and all their fills: the ellipse's aspect is drawn before
// its radius, the circle's radius right after its colour.
TEST_F(FramedTest, CircleAndEllipseFillsDrawTheirFirstShapesAndFillThem) {
  struct Case {
    const char* routine;
    bool ellipses;
  };
  for (const Case c : {Case{"workload_circle_fill_framed", false},
                       Case{"workload_ellipse_fill_framed", true}}) {
    SCOPED_TRACE(c.routine);
    const Script s = expect_follows(
        c.routine, [&](Script& m) { models::shape_fills(m, c.ellipses); }, kFirstSeed,
        End{.readings = 40000}, [](const Script&) {
          EXPECT_TRUE(GraphicsText().shows(5, 1, "Progress: 1 %  "));
        });
    EXPECT_GE(s.ops(Op::draw_circle), 20u);
    EXPECT_GE(s.ops(Op::flood_fill), 200u * 19);
  }
}

TEST_F(FramedTest, TriangleAndHexagonOutlinesDrawTheirFirstFiguresAndClearTheView) {
  struct Case {
    const char* routine;
    Model model;
    uint64_t readings;
    int32_t clear_line;
  };
  const Case cases[] = {
      {"workload_triangle_outlines_framed", models::triangle_outlines, 140000, 454},
      {"workload_hexagons_framed", models::hexagons, 100000, 514},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    const Script s = expect_follows(c.routine, c.model, kFirstSeed, End{.readings = c.readings});
    // Past the first figure's clear.
    EXPECT_GE(s.plan.at(c.clear_line), 1u);
    EXPECT_GT(s.ops(Op::draw_line), 1u);
  }
}

// The clear after each figure blackens the whole view: from seeds whose
// first figure has a vertex on an edge of the view, the edge is lit before
// the clear and the view all colour 0 after it, each edge in turn.
TEST_F(FramedTest, TriangleAndHexagonClearsReachEveryEdgeOfTheView) {
  struct Edge {
    const char* note;
    int x1, y1, x2, y2;  // on the page
  };
  const Edge edges[] = {{"a vertex on the view's left edge", 1, 41, 1, 198},
                        {"a vertex on the view's top edge", 1, 41, 314, 41},
                        {"a vertex on the view's right edge", 314, 41, 314, 198},
                        {"a vertex on the view's bottom edge", 1, 198, 314, 198}};
  struct Case {
    const char* routine;
    Model model;
    int32_t progress_line, filler_line, clear_line;
  };
  const Case cases[] = {
      {"workload_triangle_outlines_framed", models::triangle_outlines, 440, 446, 454},
      {"workload_hexagons_framed", models::hexagons, 497, 506, 514},
  };
  for (const Case& c : cases) {
    for (const Edge& e : edges) {
      SCOPED_TRACE(std::string(c.routine) + ": " + e.note);
      const std::optional<uint32_t> seed = seed_where(meets(c.model, End{.line = c.progress_line}, e.note));
      ASSERT_TRUE(seed) << "no run meets it";
      const int edge_pixels = (e.x2 - e.x1 + 1) * (e.y2 - e.y1 + 1);
      expect_follows(c.routine, c.model, *seed, End{.line = c.filler_line}, [&](const Script&) {
        EXPECT_LT(count_colour(e.x1, e.y1, e.x2, e.y2, 0), edge_pixels) << "the edge is not lit";
      });
      expect_follows(c.routine, c.model, *seed, End{.line = c.clear_line}, [](const Script&) {
        EXPECT_EQ(314 * 158, count_colour(1, 41, 314, 198, 0));
      });
    }
  }
}

// Each edge of each rejection test met by a run of its own: the limit
// itself accepted, one past it rejected and drawn again from the right
// retry point, up to the figure's drawing statement.
TEST_F(FramedTest, FiguresAcceptTheirLimitsAndRejectOnePast) {
  const auto coordinates = [](std::initializer_list<const char*> names, int x_limit, int y_limit) {
    std::vector<std::string> notes;
    for (const char* name : names) {
      const int limit = name[0] == 'x' ? x_limit : y_limit;
      notes.push_back(std::string(name) + " = " + std::to_string(limit) + " accepted");
      notes.push_back(std::string(name) + " = " + std::to_string(limit + 1) + " rejected");
    }
    return notes;
  };
  const auto with = [](std::vector<std::string> notes, std::initializer_list<const char*> more) {
    notes.insert(notes.end(), more.begin(), more.end());
    return notes;
  };
  const EdgeCases cases[] = {
      {"workload_random_pixels_framed", models::random_pixels, 302, coordinates({"x", "y"}, 318, 198)},
      {"workload_random_lines_framed", [](Script& m) { models::random_figures(m, false); }, 378,
       with(coordinates({"x1", "y1", "x2", "y2"}, 320, 200),
            {"colour = 4 accepted", "colour = 5 rejected"})},
      {"workload_circle_fill_framed", [](Script& m) { models::shape_fills(m, false); }, 320,
       with(coordinates({"x", "y"}, 320, 200), {"colour = 4 accepted", "colour = 5 rejected"})},
      {"workload_triangle_outlines_framed", models::triangle_outlines, 442,
       with(coordinates({"x1", "y1", "x2", "y2", "x3", "y3"}, 320, 200),
            {"colour = 1 accepted", "colour = 0 rejected", "colour = 4 accepted",
             "colour = 5 rejected"})},
      {"workload_hexagons_framed", models::hexagons, 499,
       with(coordinates({"x1", "y1", "x2", "y2", "x3", "y3", "x4", "y4", "x5", "y5", "x6", "y6"},
                        320, 200),
            {"colour = 1 accepted", "colour = 0 rejected", "colour = 4 accepted",
             "colour = 5 rejected"})},
  };
  for (const EdgeCases& c : cases) expect_edges(c);
}

}  // namespace
}  // namespace workload_tests
