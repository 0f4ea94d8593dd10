// The triangle routines (calls 21, 29, 30, 38 and 39) on a prefix of their
// run: through their first passes into the first drawing of the next, the
// readings, draws and operations against a model of the statement lists,
// the maths fillers' arguments, and the page: the last triangle alone (the
// ones before erased or cleared), outlined and filled as stated; and the
// fill on the routines' own figures against a breadth-first walk.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime_access.h"
#include "triangle_models.h"
#include "workload_support.h"
#include "workloads/common.h"

namespace workload_tests {
namespace {

using platform::Op;
using namespace triangle_models;

class TrianglesTest : public WorkloadTest {
 protected:
  // Runs the routine from its entry state through its passes before pass
  // `pass` and into the first drawing (and fill) of that pass; gives the
  // model of that run.
  template <typename Model>
  Model run_into_pass(std::string_view name, int pass) {
    enter(name);
    Model model(platform::random_seed_get());
    model.start();
    for (int before = 1; before < pass; ++before) triangle_models::pass(model);
    model.head();
    model.group();
    model.reps(1);
    run_prefix(name, model.plan.total());
    return model;
  }

  // The page shows the model's triangle alone in its colour.
  template <typename Model>
  void expect_outline_alone(const Model& model) {
    const Page seen = page_now();
    const Page wanted = outline_page(Model::kMode, model.figure, static_cast<uint32_t>(model.colour));
    EXPECT_EQ("", first_difference(seen, wanted));
  }

  // The page shows the model's triangle outlined and filled from one pixel
  // right of and below its first vertex.
  template <typename Model>
  void expect_filled_alone(const Model& model) {
    const Page seen = page_now();
    EXPECT_EQ("", first_difference(seen, filled_page(Model::kMode, model.figure, model.outline,
                                                     model.fill)));
  }

  // The first pass, into its first drawing (and fill), from each of the
  // seeds that between them put every value the routine tests on its limit
  // in a test that passes, and, alone in its test, one past it: the routine
  // makes the model's attempts there and draws the model's triangle.
  template <typename Model>
  void expect_limits_as_modelled(std::string_view name) {
    const std::vector<uint32_t> seeds =
        seeds_showing_every_limit(Model::kComparisons, [](RoutineModel& from, LimitCoverage& seen) {
          Model pass(from.seed());
          pass.limits = &seen;
          pass.head();
          pass.group();
        });
    for (const uint32_t seed : seeds) {
      SCOPED_TRACE(testing::Message() << name << " from seed " << seed);
      fresh_runtime();
      enter(name);
      platform::random_seed_set(seed);
      Model model(seed);
      model.start();
      model.head();
      model.group();
      model.reps(1);
      run_prefix(name, model.plan.total());
      EXPECT_TRUE(ran_as_modelled(model, host_));
      if constexpr (Model::kFilled) {
        expect_filled_alone(model);
      } else {
        expect_outline_alone(model);
      }
    }
  }

  // Every argument the operation was given, one value for all.
  static ::testing::AssertionResult all_arguments(Op op, double value, std::size_t n) {
    const std::vector<double> seen = platform::real_argument_log(op);
    if (seen.size() != n) {
      return ::testing::AssertionFailure() << seen.size() << " arguments of "
                                           << platform::op_name(op) << ", not " << n;
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (seen[i] != value) {
        return ::testing::AssertionFailure() << platform::op_name(op) << " call " << i + 1
                                             << " took " << seen[i] << ", not " << value;
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(TrianglesTest, EveryLimitOfTheTestsWhereTheSequenceMeetsIt) {
  expect_limits_as_modelled<OutlinesMode1>("workload_triangle_outlines_mode1");
  expect_limits_as_modelled<OutlinesMode7>("workload_triangle_outlines_mode7");
  expect_limits_as_modelled<OutlinesMode12>("workload_triangle_outlines_mode12");
  expect_limits_as_modelled<FilledMode7>("workload_filled_triangles_mode7");
  expect_limits_as_modelled<FilledMode12>("workload_filled_triangles_mode12");
}

TEST_F(TrianglesTest, OutlinesMode1ErasesEachTriangleBeforeTheNext) {
  const auto model = run_into_pass<OutlinesMode1>("workload_triangle_outlines_mode1", 2);
  ASSERT_NE(0, static_cast<int>(model.colour) & 3) << "the second triangle must show";

  EXPECT_TRUE(ran_as_modelled(model, host_));
  // 5,000 drawings and the erase of the first triangle, one of the second.
  EXPECT_EQ(3u * 5002, count(Op::draw_line));
  EXPECT_EQ(3u * 5001, count(Op::round_to_int64));  // the erase passes a literal
  // The maths filler takes the counter 1 to 20,000, never the scratch value.
  for (Op op : {Op::sin_single, Op::cos_single, Op::log_checked}) {
    const std::vector<double> seen = platform::real_argument_log(op);
    ASSERT_EQ(20000u, seen.size()) << platform::op_name(op);
    for (std::size_t k = 0; k < seen.size(); ++k) {
      ASSERT_EQ(static_cast<double>(k + 1), seen[k]) << platform::op_name(op);
    }
  }
  expect_outline_alone(model);
  const platform::ScreenInfo info = platform::screen_info();
  EXPECT_EQ(1, info.mode);
  EXPECT_FALSE(info.view_set);
}

TEST_F(TrianglesTest, OutlinesMode7ErasesAtThePassStartAfterTheLogFiller) {
  const auto model = run_into_pass<OutlinesMode7>("workload_triangle_outlines_mode7", 2);
  ASSERT_NE(0, static_cast<int>(model.colour) & 15) << "the second triangle must show";

  EXPECT_TRUE(ran_as_modelled(model, host_));
  // Two erases (the first of three points at (0, 0)), 1,001 drawings.
  EXPECT_EQ(3u * 1003, count(Op::draw_line));
  EXPECT_EQ(3u * 1001, count(Op::round_to_int64));
  EXPECT_TRUE(all_arguments(Op::log_checked, workloads::kLogFillerArgument, 40000));
  expect_outline_alone(model);
}

TEST_F(TrianglesTest, OutlinesMode12TakesTheRootOfTheSquareOfTheLogarithm) {
  // The first two triangles are drawn in colours 16 and 0: the third shows.
  const auto model = run_into_pass<OutlinesMode12>("workload_triangle_outlines_mode12", 3);
  ASSERT_NE(0, static_cast<int>(model.colour) & 15) << "the third triangle must show";

  EXPECT_TRUE(ran_as_modelled(model, host_));
  // Three erases, 2,001 drawings.
  EXPECT_EQ(3u * 2004, count(Op::draw_line));
  EXPECT_EQ(3u * 2001, count(Op::round_to_int64));
  // 300 after each drawing: the logarithm of the constant, then the square
  // of that logarithm as a single and the root of the square.
  const float e = static_cast<float>(std::log(workloads::kLogFillerArgument));
  const long double square = static_cast<long double>(e) * e;
  EXPECT_TRUE(all_arguments(Op::log_checked, workloads::kLogFillerArgument, 600300));
  EXPECT_TRUE(all_arguments(Op::pow_checked, e, 600300));
  EXPECT_TRUE(all_arguments(Op::sqrt_checked, static_cast<double>(square), 600300));
  expect_outline_alone(model);
}

TEST_F(TrianglesTest, FilledMode7ClearsEachPassAndFillsFromBelowTheFirstVertex) {
  const auto model = run_into_pass<FilledMode7>("workload_filled_triangles_mode7", 2);
  ASSERT_NE(0, static_cast<int>(model.outline) & 15) << "the second fill must paint";

  EXPECT_TRUE(ran_as_modelled(model, host_));
  EXPECT_EQ(3u * 1001, count(Op::draw_line));
  EXPECT_EQ(1001u, count(Op::flood_fill));
  EXPECT_EQ(3u, count(Op::screen_clear));  // the start's clear and one a pass
  // Each edge and each fill converts its colours.
  EXPECT_EQ(5u * 1001, count(Op::round_to_int64));
  EXPECT_TRUE(all_arguments(Op::log_checked, workloads::kLogFillerArgument, 40000));
  expect_filled_alone(model);
}

TEST_F(TrianglesTest, FilledMode12DrawsAFillerAfterEveryFill) {
  // The second pass fills in colour 16, which paints 0: the third shows.
  const auto model = run_into_pass<FilledMode12>("workload_filled_triangles_mode12", 3);
  ASSERT_NE(0, static_cast<int>(model.outline) & 15) << "the third fill must paint";

  EXPECT_TRUE(ran_as_modelled(model, host_));
  EXPECT_EQ(3u * 2001, count(Op::draw_line));
  EXPECT_EQ(2001u, count(Op::flood_fill));
  EXPECT_EQ(4u, count(Op::screen_clear));
  EXPECT_EQ(5u * 2001, count(Op::round_to_int64));
  EXPECT_TRUE(all_arguments(Op::log_checked, workloads::kLogFillerArgument, 60000));
  expect_filled_alone(model);
}

// The fill on the routines' own figures: each case is the pass that a seed
// of the sequence gives the routine (the passes of its run from its entry
// seed where it has one, else a place in the sequence that gives such a
// figure). The routine's first pass runs from there to its end, 1,000
// outlines and fills, and the page must be the outline with the region a
// breadth-first walk covers from the start pixel, nothing more.
enum class Shape { kAny, kThin, kCollinear, kVertexOnEdge, kEdgeAlongSide, kVertexBeyond };
enum class Start { kInside, kOutside, kOnOutline, kOffPage };
enum class Colours { kShown, kOutlineZero, kFillIsOutline };

struct FigureCase {
  const char* what;
  uint32_t group_seed;  // the seed before the pass's colour group
  Shape shape;
  Start start;
  Colours colours;
};

// The shape holds for the figure on a page of `width` x `height`.
::testing::AssertionResult has_shape(const Figure& f, Shape shape, int width, int height) {
  const double area2 = static_cast<double>(f.x2 - f.x1) * (f.y3 - f.y1) -
                       static_cast<double>(f.x3 - f.x1) * (f.y2 - f.y1);
  const double longest = std::max({std::hypot(f.x2 - f.x1, f.y2 - f.y1),
                                    std::hypot(f.x3 - f.x2, f.y3 - f.y2),
                                    std::hypot(f.x1 - f.x3, f.y1 - f.y3)});
  const float xs[] = {f.x1, f.x2, f.x3}, ys[] = {f.y1, f.y2, f.y3};
  bool on_edge = false, beyond = false, along_side = false;
  for (int i = 0; i < 3; ++i) {
    on_edge |= xs[i] == 0 || ys[i] == 0 || xs[i] == width - 1 || ys[i] == height - 1;
    beyond |= xs[i] == width || ys[i] == height;
    for (int j = i + 1; j < 3; ++j) {
      along_side |= (xs[i] == xs[j] && (xs[i] == 0 || xs[i] == width - 1)) ||
                    (ys[i] == ys[j] && (ys[i] == 0 || ys[i] == height - 1));
    }
  }
  const bool repeated = (f.x1 == f.x2 && f.y1 == f.y2) || (f.x2 == f.x3 && f.y2 == f.y3) ||
                        (f.x3 == f.x1 && f.y3 == f.y1);
  bool holds = true;
  switch (shape) {
    case Shape::kAny: break;
    case Shape::kThin: holds = area2 != 0 && std::fabs(area2) / longest < 2; break;
    case Shape::kCollinear: holds = area2 == 0 && !repeated; break;
    case Shape::kVertexOnEdge: holds = on_edge; break;
    case Shape::kEdgeAlongSide: holds = along_side; break;
    case Shape::kVertexBeyond: holds = beyond; break;
  }
  if (holds) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the figure " << f.x1 << "," << f.y1 << " " << f.x2
                                       << "," << f.y2 << " " << f.x3 << "," << f.y3
                                       << " has not the shape of the case";
}

class FigureFillTest : public TrianglesTest {
 protected:
  template <typename Model>
  void check(std::string_view name, const FigureCase& c) {
    SCOPED_TRACE(c.what);
    enter(name);
    // The routine's pass makes its fillers' draws before the colour group.
    const uint32_t seed =
        SequenceModel::advance(c.group_seed, 16777216u - Model::kDrawsBeforeGroups % 16777216u);
    platform::random_seed_set(seed);
    Model model(seed);
    model.start();
    triangle_models::pass(model);
    model.plan.add(Model::kPassLine);  // the second pass's head, before its clear
    run_prefix(name, model.plan.total());
    EXPECT_EQ(model.draws, count(Op::random_single));
    EXPECT_EQ(1000u, count(Op::flood_fill));

    const Figure& f = model.figure;
    const int outline = static_cast<int>(model.outline) & 15;
    const int fill = static_cast<int>(model.fill) & 15;
    switch (c.colours) {
      case Colours::kShown: ASSERT_TRUE(outline != 0 && fill != 0 && fill != outline); break;
      case Colours::kOutlineZero: ASSERT_EQ(0, outline); break;
      case Colours::kFillIsOutline: ASSERT_TRUE(outline != 0 && fill == outline); break;
    }
    const Page seen = page_now();
    ASSERT_TRUE(has_shape(f, c.shape, seen.width, seen.height));

    Page wanted = outline_page(Model::kMode, f, static_cast<uint32_t>(outline));
    const int sx = static_cast<int>(f.x1) + 1, sy = static_cast<int>(f.y1) + 1;
    const bool off_page = !wanted.contains(sx, sy);
    const bool on_outline = !off_page && wanted.at(sx, sy) == outline;
    const long painted = reference_fill(wanted, sx, sy, fill, outline);
    EXPECT_EQ("", first_difference(seen, wanted));

    // Where the walk went: the region touches the page's edge when the start
    // lies outside the triangle.
    bool reaches_edge = false;
    for (int x = 0; x < seen.width; ++x) {
      reaches_edge |= wanted.at(x, 0) == fill || wanted.at(x, seen.height - 1) == fill;
    }
    for (int y = 0; y < seen.height; ++y) {
      reaches_edge |= wanted.at(0, y) == fill || wanted.at(seen.width - 1, y) == fill;
    }
    switch (c.start) {
      case Start::kOffPage: EXPECT_TRUE(off_page); break;
      case Start::kOnOutline: EXPECT_TRUE(on_outline); break;
      case Start::kOutside: EXPECT_TRUE(painted > 0 && reaches_edge); break;
      case Start::kInside: {
        EXPECT_TRUE(painted > 0 && !reaches_edge);
        // Inside, nothing of the fill's colour lies beyond the triangle's
        // box on the routine's page: the fill did not leak.
        const int left = static_cast<int>(std::min({f.x1, f.x2, f.x3}));
        const int right = static_cast<int>(std::max({f.x1, f.x2, f.x3}));
        const int top = static_cast<int>(std::min({f.y1, f.y2, f.y3}));
        const int bottom = static_cast<int>(std::max({f.y1, f.y2, f.y3}));
        long inside_box = 0, all = 0;
        for (int y = 0; y < seen.height; ++y) {
          for (int x = 0; x < seen.width; ++x) {
            const bool painted_here = seen.pixels[static_cast<std::size_t>(y) * seen.width + x] == fill;
            all += painted_here;
            inside_box += painted_here && x > left && x < right && y > top && y < bottom;
          }
        }
        EXPECT_EQ(painted, all);
        EXPECT_EQ(all, inside_box);
        break;
      }
    }
  }
};

TEST_F(FigureFillTest, FilledMode7FillsExactlyTheRegionOfTheWalk) {
  const FigureCase cases[] = {
      {"pass 2: the start inside", 122012, Shape::kAny, Start::kInside, Colours::kShown},
      {"pass 3: the start outside", 2107954, Shape::kAny, Start::kOutside, Colours::kShown},
      {"pass 409: inside a sliver", 2979512, Shape::kThin, Start::kInside, Colours::kShown},
      {"pass 75: thin, the start outside", 3349835, Shape::kThin, Start::kOutside,
       Colours::kShown},
      {"pass 2042: three points on a line, the start on it", 1690447, Shape::kCollinear,
       Start::kOnOutline, Colours::kShown},
      {"pass 386: a vertex on the top edge", 1999282, Shape::kVertexOnEdge, Start::kInside,
       Colours::kShown},
      {"pass 31: a vertex below the page", 2056093, Shape::kVertexBeyond, Start::kInside,
       Colours::kShown},
      {"pass 210: a vertex below the page, the start outside", 2150471, Shape::kVertexBeyond,
       Start::kOutside, Colours::kShown},
      {"pass 22: the start on the outline", 2352231, Shape::kAny, Start::kOnOutline,
       Colours::kShown},
      {"pass 26: the start below the page", 737929, Shape::kAny, Start::kOffPage,
       Colours::kShown},
      {"pass 4: outline colour 16", 1024460, Shape::kAny, Start::kOnOutline,
       Colours::kOutlineZero},
      {"pass 1: the fill in the outline's colour", platform::kSeedAtStart, Shape::kAny, Start::kOutside,
       Colours::kFillIsOutline},
  };
  for (const FigureCase& c : cases) check<FilledMode7>("workload_filled_triangles_mode7", c);
}

TEST_F(FigureFillTest, FilledMode12FillsExactlyTheRegionOfTheWalk) {
  const FigureCase cases[] = {
      {"pass 10: the start inside", 11952831, Shape::kAny, Start::kInside, Colours::kShown},
      {"pass 1: the start outside", 15324960, Shape::kAny, Start::kOutside, Colours::kShown},
      {"pass 105: thin, the start outside", 7078420, Shape::kThin, Start::kOutside,
       Colours::kShown},
      {"thin, the start on the outline", 1460835, Shape::kThin, Start::kOnOutline,
       Colours::kShown},
      {"three points on a line: all the page but the line", 2334237, Shape::kCollinear,
       Start::kOutside, Colours::kShown},
      {"pass 766: a vertex on the top edge", 7206262, Shape::kVertexOnEdge, Start::kInside,
       Colours::kShown},
      {"an edge along the bottom edge", 980373, Shape::kEdgeAlongSide, Start::kInside,
       Colours::kShown},
      {"a vertex right of the page", 206495, Shape::kVertexBeyond, Start::kInside,
       Colours::kShown},
      {"a vertex right of the page: between the outline and the page's edge", 2645335,
       Shape::kVertexBeyond, Start::kOutside, Colours::kShown},
      {"pass 14: the start on the outline", 4843789, Shape::kAny, Start::kOnOutline,
       Colours::kShown},
      {"pass 52: the start right of the page", 11857601, Shape::kVertexBeyond, Start::kOffPage,
       Colours::kShown},
      {"pass 5: outline colour 16", 8640181, Shape::kAny, Start::kOnOutline,
       Colours::kOutlineZero},
      {"pass 25: the fill in the outline's colour", 8906010, Shape::kAny, Start::kOutside,
       Colours::kFillIsOutline},
  };
  for (const FigureCase& c : cases) check<FilledMode12>("workload_filled_triangles_mode12", c);
}

}  // namespace
}  // namespace workload_tests
