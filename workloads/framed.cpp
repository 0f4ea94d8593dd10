// The framed figures: random pixels, lines, boxes, circles, ellipses,
// triangles and hexagons drawn into the frame view of the progress screen,
// with the routine's progress printed in the progress field on row 5.
#include <array>

#include "workloads/common.h"
#include "workloads/workloads.h"

namespace workloads {
namespace {

// "%" and the 22 spaces that follow the pixel routine's percentage.
constexpr std::string_view kPercentWide = "%                      ";

}  // namespace

// 16,000,000 pixels at random positions of the frame view, 200,000 per
// colour 1 to 4 in each of 20 steps, the percentage printed before each step.
void workload_random_pixels_framed() {
  ProcedureFrame frame;
  const auto [step, percent, colour, pixel, x, y] = frame.singles<6>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  counted_loop(step, 1, 20, 1, 289, [&] {
    percent = single(step.x() * 5.0f);                                   statement_end(290);
    cursor_locate(5, 10);                                                statement_end(291);
    WorkPrint(mark).number(percent).open();                              statement_end(291);
    WorkPrint(mark).text(kPercentWide).line();                           statement_end(292);
    counted_loop(colour, 1, 4, 1, 293, [&] {
      counted_loop(pixel, 1, 200000, 1, 294, [&] {
      line_295: retry_point(295);
        x = random_whole<1000>();                                        statement_end(296);
        y = random_whole<1000>();                                        statement_end(297);
        if (holds(x > 318.0f)) goto line_295;                            // 298
        if (holds(y > 198.0f)) goto line_295;                            // 300
        pixel_set(x, y, whole(colour));                                  statement_end(302);
      });
    });
  });
}

namespace {

// The random lines and random boxes routines are twins: the boxes routine's
// statements stand 30 lines below the lines routine's, it fills a box where
// the lines routine draws a segment, and its filler makes twice the passes.
struct FigureTwin {
  int32_t line_offset;
  LineKind kind;          // the drawing statement of line 378
  double filler_passes;   // the filler of line 379

  // The twin's source line of the lines routine's line `n`.
  constexpr int32_t line(int32_t n) const { return n + line_offset; }
};

constexpr FigureTwin kRandomLines{.line_offset = 0, .kind = kLineSolid, .filler_passes = 500};
constexpr FigureTwin kRandomBoxes{.line_offset = 30, .kind = kLineFilledBox, .filler_passes = 1000};

// 12,500 figures between two random points in random colours 0 to 4, each
// followed by the maths filler; the percentage printed in each of 5 steps.
void random_figures(const FigureTwin& t) {
  ProcedureFrame frame;
  const auto [step, pass, figure, x1, y1, x2, y2, colour, filler_counter, filler_value] =
      frame.singles<10>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  counted_loop(step, 1, 5, 1, t.line(362), [&] {
    cursor_locate(5, 10);                                                statement_end(t.line(363));
    WorkPrint(mark).number(single(step.x() * 20.0f)).text(kPercent).line();
                                                                         statement_end(t.line(363));
    counted_loop(pass, 4, 0, -1, t.line(364), [&] {
      counted_loop(figure, 1, 500, 1, t.line(365), [&] {
      line_366: retry_point(t.line(366));
        x1 = random_whole<1000>();                                       statement_end(t.line(367));
        y1 = random_whole<1000>();                                       statement_end(t.line(368));
        x2 = random_whole<1000>();                                       statement_end(t.line(369));
        y2 = random_whole<1000>();                                       statement_end(t.line(370));
        if (holds(x1 > 320.0f)) goto line_366;                           // 371
        if (holds(y1 > 200.0f)) goto line_366;                           // 372
        if (holds(x2 > 320.0f)) goto line_366;                           // 373
        if (holds(y2 > 200.0f)) goto line_366;                           // 374
      line_375: retry_point(t.line(375));
        colour = random_whole<10>();                                     statement_end(t.line(376));
        if (holds(colour > 4.0f)) goto line_375;                         // 377
        draw_line(x1, y1, x2, y2, whole(colour), t.kind);                statement_end(t.line(378));
        math_filler(filler_counter, filler_value, t.filler_passes, t.line(379));
      });
    });
  });
}

}  // namespace

// 12,500 random line segments, each followed by 500 filler passes.
void workload_random_lines_framed() { random_figures(kRandomLines); }

// 12,500 random filled boxes, each followed by 1,000 filler passes.
void workload_random_boxes_framed() { random_figures(kRandomBoxes); }

namespace {

// The circle and ellipse fill routines are twins: the ellipse routine's
// statements stand 27 lines below the circle routine's, its pass loop counts
// down, it draws half as many shapes per pass, and its drawing statement
// draws an aspect as well as a radius.
struct ShapeTwin {
  int32_t line_offset;
  double pass_first, pass_limit, pass_step;  // the pass loop of line 310
  double shapes_per_pass;                    // the shape loop of line 311
  // The drawing statement of line 320: the shape at the centre in the colour,
  // with its own draws.
  void (*draw)(Single x, Single y, Single colour);

  constexpr int32_t line(int32_t n) const { return n + line_offset; }
};

// Line 320: the colour converted, then the radius drawn; the mode's aspect.
void draw_random_circle(Single x, Single y, Single colour) {
  const int32_t converted = whole(colour);
  const double radius = random_times_exact<100>();
  draw_circle(x, y, radius, converted, 0, false);
}

// Line 347: the aspect drawn, the colour converted, then the radius drawn.
void draw_random_ellipse(Single x, Single y, Single colour) {
  const double aspect = random_times_exact<10>();
  const int32_t converted = whole(colour);
  const double radius = random_times_exact<100>();
  draw_circle(x, y, radius, converted, aspect, true);
}

constexpr ShapeTwin kCircleFill{.line_offset = 0,
                                .pass_first = 0,
                                .pass_limit = 4,
                                .pass_step = 1,
                                .shapes_per_pass = 2000,
                                .draw = draw_random_circle};
constexpr ShapeTwin kEllipseFill{.line_offset = 27,
                                 .pass_first = 4,
                                 .pass_limit = 0,
                                 .pass_step = -1,
                                 .shapes_per_pass = 1000,
                                 .draw = draw_random_ellipse};

// Random shapes at random centres in random colours 0 to 4, each followed by
// 200 filler passes that each end with a fill from the centre; the
// percentage printed 100 times.
void shape_fills(const ShapeTwin& t) {
  ProcedureFrame frame;
  const auto [percent, pass, shape, x, y, colour, filler_counter, filler_value] =
      frame.singles<8>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  counted_loop(percent, 1, 100, 1, t.line(308), [&] {
    cursor_locate(5, 10);                                                statement_end(t.line(309));
    WorkPrint(mark).number(percent).text(kPercent).line();               statement_end(t.line(309));
    counted_loop(pass, t.pass_first, t.pass_limit, t.pass_step, t.line(310), [&] {
      counted_loop(shape, 1, t.shapes_per_pass, 1, t.line(311), [&] {
      line_312: retry_point(t.line(312));
        x = random_whole<1000>();                                        statement_end(t.line(313));
        y = random_whole<1000>();                                        statement_end(t.line(314));
        if (holds(x > 320.0f)) goto line_312;                            // 315
        if (holds(y > 200.0f)) goto line_312;                            // 316
      line_317: retry_point(t.line(317));
        colour = random_whole<10>();                                     statement_end(t.line(318));
        if (holds(colour > 4.0f)) goto line_317;                         // 319
        t.draw(x, y, colour);                                            statement_end(t.line(320));
        math_filler(filler_counter, filler_value, 200, t.line(321), [&] {
          flood_fill(x, y, whole(colour), 0, false);                     statement_end(t.line(328));
        });
      });
    });
  });
}

}  // namespace

// 1,000,000 circles, each followed by 200 filler passes and fills.
void workload_circle_fill_framed() { shape_fills(kCircleFill); }

// 500,000 ellipses, each followed by 200 filler passes and fills.
void workload_ellipse_fill_framed() { shape_fills(kEllipseFill); }

namespace {

// The triangle and hexagon routines share one template; they differ in the
// lines of their statements, the number of figures and vertices, the retry
// groups that draw the vertices, and the hexagon routine's erase of the
// previous figure. The colour group's retry point is named for its role,
// and its comments give the triangle routine's line, then the hexagon
// routine's.
template <std::size_t N>
struct PolygonTwin {
  double figures;                 // the figure loop
  int32_t figure_line;            // its head
  int32_t erase_line;             // the erase's first edge, 0 for none
  // The retry groups of the vertices, with their own lines.
  void (*draw_vertices)(const std::array<Vertex, N>& v);
  int32_t colour_line;            // the colour group's retry point
  int32_t progress_line;          // the cursor and the print
  int32_t outline_line;           // the outline loop's head; its edges follow
  int32_t filler_line;            // the filler's head
  int32_t clear_line;             // the clear of the view
};

// Lines 423 to 435: one group of six draws, tested from the third vertex.
void triangle_vertices(const std::array<Vertex, 3>& v) {
line_423: retry_point(423);
  v[0].x = random_whole<1000>();                                         statement_end(424);
  v[0].y = random_whole<1000>();                                         statement_end(425);
  v[1].x = random_whole<1000>();                                         statement_end(426);
  v[1].y = random_whole<1000>();                                         statement_end(427);
  v[2].x = random_whole<1000>();                                         statement_end(428);
  v[2].y = random_whole<1000>();                                         statement_end(429);
  if (holds(v[2].x > 320.0f)) goto line_423;                             // 430
  if (holds(v[2].y > 200.0f)) goto line_423;                             // 431
  if (holds(v[0].x > 320.0f)) goto line_423;                             // 432
  if (holds(v[0].y > 200.0f)) goto line_423;                             // 433
  if (holds(v[1].x > 320.0f)) goto line_423;                             // 434
  if (holds(v[1].y > 200.0f)) goto line_423;                             // 435
}

// Lines 466 to 492: three groups of four draws, each with its own retry point.
void hexagon_vertices(const std::array<Vertex, 6>& v) {
line_466: retry_point(466);
  v[0].x = random_whole<1000>();                                         statement_end(467);
  v[0].y = random_whole<1000>();                                         statement_end(468);
  v[1].x = random_whole<1000>();                                         statement_end(469);
  v[1].y = random_whole<1000>();                                         statement_end(470);
  if (holds(v[0].x > 320.0f)) goto line_466;                             // 471
  if (holds(v[0].y > 200.0f)) goto line_466;                             // 472
  if (holds(v[1].x > 320.0f)) goto line_466;                             // 473
  if (holds(v[1].y > 200.0f)) goto line_466;                             // 474
line_475: retry_point(475);
  v[2].x = random_whole<1000>();                                         statement_end(476);
  v[2].y = random_whole<1000>();                                         statement_end(477);
  v[3].x = random_whole<1000>();                                         statement_end(478);
  v[3].y = random_whole<1000>();                                         statement_end(479);
  if (holds(v[2].x > 320.0f)) goto line_475;                             // 480
  if (holds(v[2].y > 200.0f)) goto line_475;                             // 481
  if (holds(v[3].x > 320.0f)) goto line_475;                             // 482
  if (holds(v[3].y > 200.0f)) goto line_475;                             // 483
line_484: retry_point(484);
  v[4].x = random_whole<1000>();                                         statement_end(485);
  v[4].y = random_whole<1000>();                                         statement_end(486);
  v[5].x = random_whole<1000>();                                         statement_end(487);
  v[5].y = random_whole<1000>();                                         statement_end(488);
  if (holds(v[4].x > 320.0f)) goto line_484;                             // 489
  if (holds(v[4].y > 200.0f)) goto line_484;                             // 490
  if (holds(v[5].x > 320.0f)) goto line_484;                             // 491
  if (holds(v[5].y > 200.0f)) goto line_484;                             // 492
}

constexpr PolygonTwin<3> kTriangles{.figures = 500,
                                     .figure_line = 422,
                                     .erase_line = 0,
                                     .draw_vertices = triangle_vertices,
                                     .colour_line = 436,
                                     .progress_line = 440,
                                     .outline_line = 441,
                                     .filler_line = 446,
                                     .clear_line = 454};
constexpr PolygonTwin<6> kHexagons{.figures = 200,
                                   .figure_line = 459,
                                   .erase_line = 460,
                                   .draw_vertices = hexagon_vertices,
                                   .colour_line = 493,
                                   .progress_line = 497,
                                   .outline_line = 498,
                                   .filler_line = 506,
                                   .clear_line = 514};

// The vertices of a figure: N pairs of singles from the frame, x before y.
template <std::size_t... I>
std::array<Vertex, sizeof...(I)> frame_vertices(ProcedureFrame& frame, std::index_sequence<I...>) {
  return {(static_cast<void>(I), Vertex{frame.single(), frame.single()})...};
}

// Random closed outlines in colours 1 to 4, each drawn 1,000 times, then the
// maths filler and a clear of the view; the first vertex's x printed for
// each figure.
template <std::size_t N>
void polygon_outlines(const PolygonTwin<N>& t) {
  ProcedureFrame frame;
  const Single figure = frame.single();
  const std::array<Vertex, N> v = frame_vertices(frame, std::make_index_sequence<N>{});
  const auto [colour, outline, filler_counter, filler_value] = frame.singles<4>();
  if (!frame.open()) return;
  const TempMark mark = frame.mark();

  counted_loop(figure, 1, t.figures, 1, t.figure_line, [&] {
    if (t.erase_line != 0) closed_outline(v, 0u, t.erase_line);
    t.draw_vertices(v);
  colour_retry: retry_point(t.colour_line);                              // 436, 493
    colour = random_whole<10>();                                         statement_end(t.colour_line + 1);
    if (holds(colour > 4.0f)) goto colour_retry;                         // 438, 495
    if (holds(colour == 0.0f)) goto colour_retry;                        // 439, 496
    cursor_locate(5, 10);                                                statement_end(t.progress_line);
    WorkPrint(mark).number(v[0].x).text("  ").line();                    statement_end(t.progress_line);
    counted_loop(outline, 1, 1000, 1, t.outline_line, [&] {
      closed_outline(v, colour, t.outline_line + 1);
    });
    math_filler(filler_counter, filler_value, 5000, t.filler_line);
    draw_line(0, 0, 315, 199, 0, kLineFilledBox);                        statement_end(t.clear_line);
  });
}

}  // namespace

// 500 random triangles, each outline drawn 1,000 times (1,500,000 lines).
void workload_triangle_outlines_framed() { polygon_outlines(kTriangles); }

// 200 random hexagons, each drawn over the erased previous one and its
// outline drawn 1,000 times (1,200,000 lines).
void workload_hexagons_framed() { polygon_outlines(kHexagons); }

}  // namespace workloads
