// Triangle routines: random triangles drawn thousands of times over on a
// graphics page of their own mode, as outlines or as outlines flood-filled
// from one pixel right of and below their first vertex, with maths and
// logarithm fillers around the drawing.
//
// The routines side by side (outlines in modes 1, 7 and 12; filled in 7 and
// 12):
//
// |                      | out 1    | out 7      | out 12     | fill 7      | fill 12     |
// |----------------------|----------|------------|------------|-------------|-------------|
// | passes               | 2,000    | 1,000      | 500        | 1,000       | 1,000       |
// | clear in every pass  | no       | no         | no         | yes         | yes         |
// | erase in colour 0    | pass end | pass start | pass start | -           | -           |
// | before the groups    | -        | log filler | -          | log filler  | log, filler |
// | colour: scale, range | 10, 1-4  | 100, 0-16  | 1000, 0-16 | 2 x 100, 0-16 | 2 x 100, 0-16 |
// | vertex limits x, y   | 320, 200 | 320, 200   | 640, 480   | 320, 200    | 640, 480    |
// | filler in the groups | -        | before the third test | first | between them | - |
// | a rejection redraws  | all      | all        | all        | the vertices | the vertices |
// | repetitions a pass   | 5,000    | 1,000      | 1,000      | 1,000       | 1,000       |
// | each repetition      | edges    | edges      | edges, maths | edges, fill | edges, fill, filler |
// | after them           | maths, erase | -      | -          | -           | -           |
//
// The log filler and the fill-12 pass's head run 20,000 times, the maths of
// outlines 12 300 times a repetition (logarithm, root of the square) and of
// outlines 1 20,000 times a pass (sine, cosine, logarithm of the counter).
#include "workloads/common.h"
#include "workloads/workloads.h"

namespace workloads {

// 2,000 triangles in colours 1 to 4, each drawn 5,000 times, then 20,000
// passes of sine, cosine and logarithm of the counter, then erased.
void workload_triangle_outlines_mode1() {
  ProcedureFrame frame;
  const auto [x1, y1, x2, y2, x3, y3] = frame.singles<6>();
  const Single pass = frame.single();
  const Single colour = frame.single();
  const Single rep = frame.single();
  const Single k = frame.single();
  const Single scratch = frame.single();
  if (!frame.open()) return;
  const std::array<Vertex, 3> triangle{{{x1, y1}, {x2, y2}, {x3, y3}}};

  mode_and_clear(1, 759);
  counted_loop(pass, 1, 2000, 1, 760, [&] {
  line_761: retry_point(761);
    colour = random_whole<10>();                                         statement_end(762);
    if (holds(colour > 4.0f)) goto line_761;                             // 763
    if (holds(colour == 0.0f)) goto line_761;                            // 764
    x1 = random_whole<1000>();                                           statement_end(765);
    y1 = random_whole<1000>();                                           statement_end(766);
    if (holds(x1 > 320.0f || y1 > 200.0f)) goto line_761;                // 767
    x2 = random_whole<1000>();                                           statement_end(768);
    y2 = random_whole<1000>();                                           statement_end(769);
    if (holds(x2 > 320.0f || y2 > 200.0f)) goto line_761;                // 770
    x3 = random_whole<1000>();                                           statement_end(771);
    y3 = random_whole<1000>();                                           statement_end(772);
    if (holds(x3 > 320.0f || y3 > 200.0f)) goto line_761;                // 773
    counted_loop(rep, 1, 5000, 1, 774, [&] {
      closed_outline(triangle, colour, 775);                             // 775-777
    });
    counted_loop(k, 1, 20000, 1, 779, [&] {
      scratch = sin_single(k);                                           statement_end(780);
      scratch = cos_single(k);                                           statement_end(781);
      scratch = static_cast<float>(log_checked(k));                      statement_end(782);
    });
    closed_outline(triangle, 0u, 784);                                   // 784-786
  });
}

// 1,000 triangles in colours 0 to 16, each drawn 1,000 times after the
// erase of the one before it and a logarithm filler.
void workload_triangle_outlines_mode7() {
  ProcedureFrame frame;
  const auto [x1, y1, x2, y2, x3, y3] = frame.singles<6>();
  const Single pass = frame.single();
  const Single j = frame.single();
  const Single log_scratch = frame.single();
  const Single colour = frame.single();
  const Single filler = frame.single();
  if (!frame.open()) return;
  const std::array<Vertex, 3> triangle{{{x1, y1}, {x2, y2}, {x3, y3}}};

  mode_and_clear(7, 1027);
  counted_loop(pass, 1, 1000, 1, 1028, [&] {
    closed_outline(triangle, 0u, 1029);                                  // 1029-1031
    log_filler(j, log_scratch, 20000, 1032, 1033);
  line_1035: retry_point(1035);
    colour = random_whole<100>();                                        statement_end(1036);
    if (holds(colour > 16.0f)) goto line_1035;                           // 1037
    x1 = random_whole<1000>();                                           statement_end(1038);
    y1 = random_whole<1000>();                                           statement_end(1039);
    if (holds(x1 > 320.0f || y1 > 200.0f)) goto line_1035;               // 1040
    x2 = random_whole<1000>();                                           statement_end(1041);
    y2 = random_whole<1000>();                                           statement_end(1042);
    if (holds(x2 > 320.0f || y2 > 200.0f)) goto line_1035;               // 1043
    x3 = random_whole<1000>();                                           statement_end(1044);
    y3 = random_whole<1000>();                                           statement_end(1045);
    random_filler(filler);                                               statement_end(1046);
    if (holds(x3 > 320.0f || y3 > 200.0f)) goto line_1035;               // 1047
    counted_loop(j, 1, 1000, 1, 1048, [&] {
      closed_outline(triangle, colour, 1049);                            // 1049-1051
    });
  });
}

// 1,000 triangles filled 1,000 times each on a page cleared in every pass,
// after a logarithm filler.
void workload_filled_triangles_mode7() {
  ProcedureFrame frame;
  const auto [x1, y1, x2, y2, x3, y3] = frame.singles<6>();
  const Single pass = frame.single();
  const Single j = frame.single();
  const Single log_scratch = frame.single();
  const Single outline = frame.single();
  const Single fill = frame.single();
  const Single filler = frame.single();
  if (!frame.open()) return;
  const std::array<Vertex, 3> triangle{{{x1, y1}, {x2, y2}, {x3, y3}}};

  mode_and_clear(7, 1057);
  counted_loop(pass, 1, 1000, 1, 1058, [&] {
    screen_clear();                                                      statement_end(1059);
    log_filler(j, log_scratch, 20000, 1060, 1061);
  line_1063: retry_point(1063);
    outline = random_whole<100>();                                       statement_end(1064);
    if (holds(outline > 16.0f)) goto line_1063;                          // 1065
    fill = random_whole<100>();                                          statement_end(1066);
    if (holds(fill > 16.0f)) goto line_1063;                             // 1067
    random_filler(filler);                                               statement_end(1068);
  line_1069: retry_point(1069);
    x1 = random_whole<1000>();                                           statement_end(1070);
    y1 = random_whole<1000>();                                           statement_end(1071);
    if (holds(x1 > 320.0f || y1 > 200.0f)) goto line_1069;               // 1072
    x2 = random_whole<1000>();                                           statement_end(1073);
    y2 = random_whole<1000>();                                           statement_end(1074);
    if (holds(x2 > 320.0f || y2 > 200.0f)) goto line_1069;               // 1075
    x3 = random_whole<1000>();                                           statement_end(1076);
    y3 = random_whole<1000>();                                           statement_end(1077);
    if (holds(x3 > 320.0f || y3 > 200.0f)) goto line_1069;               // 1078
    counted_loop(j, 1, 1000, 1, 1079, [&] {
      closed_outline(triangle, outline, 1080);                           // 1080-1082
      flood_fill(single(x1.x() + 1.0f), single(y1.x() + 1.0f), whole(fill), whole(outline), true);
                                                                         statement_end(1083);
    });
  });
}

// 500 triangles in colours 0 to 16, each drawn 1,000 times after the erase
// of the one before it, with 300 logarithms and roots of squares after every
// drawing.
void workload_triangle_outlines_mode12() {
  ProcedureFrame frame;
  const auto [x1, y1, x2, y2, x3, y3] = frame.singles<6>();
  const Single pass = frame.single();
  const Single filler = frame.single();
  const Single colour = frame.single();
  const Single rep = frame.single();
  const Single k = frame.single();
  const Single e = frame.single();
  if (!frame.open()) return;
  const std::array<Vertex, 3> triangle{{{x1, y1}, {x2, y2}, {x3, y3}}};

  mode_and_clear(12, 1379);
  counted_loop(pass, 1, 500, 1, 1380, [&] {
    closed_outline(triangle, 0u, 1381);                                  // 1381-1383
  line_1384: retry_point(1384);
    random_filler(filler);                                               statement_end(1385);
    colour = random_whole<1000>();                                       statement_end(1386);
    if (holds(colour > 16.0f)) goto line_1384;                           // 1387
    x1 = random_whole<1000>();                                           statement_end(1388);
    y1 = random_whole<1000>();                                           statement_end(1389);
    if (holds(x1 > 640.0f || y1 > 480.0f)) goto line_1384;               // 1390
    x2 = random_whole<1000>();                                           statement_end(1391);
    y2 = random_whole<1000>();                                           statement_end(1392);
    if (holds(x2 > 640.0f || y2 > 480.0f)) goto line_1384;               // 1393
    x3 = random_whole<1000>();                                           statement_end(1394);
    y3 = random_whole<1000>();                                           statement_end(1395);
    if (holds(x3 > 640.0f || y3 > 480.0f)) goto line_1384;               // 1396
    counted_loop(rep, 1, 1000, 1, 1397, [&] {
      closed_outline(triangle, colour, 1398);                            // 1398-1400
      counted_loop(k, 1, 300, 1, 1401, [&] {
        log_filler_step(e);                                              statement_end(1402);
        e = static_cast<float>(sqrt_checked(static_cast<double>(pow_checked(e.x(), 2))));
                                                                         statement_end(1403);
      });
    });
  });
}

// 1,000 triangles filled 1,000 times each on a page cleared in every pass,
// after 20,000 passes of a logarithm and a random filler, with a random
// filler after every fill.
void workload_filled_triangles_mode12() {
  ProcedureFrame frame;
  const auto [x1, y1, x2, y2, x3, y3] = frame.singles<6>();
  const Single pass = frame.single();
  const Single j = frame.single();
  const Single log_scratch = frame.single();
  const Single filler = frame.single();
  const Single outline = frame.single();
  const Single fill = frame.single();
  if (!frame.open()) return;
  const std::array<Vertex, 3> triangle{{{x1, y1}, {x2, y2}, {x3, y3}}};

  mode_and_clear(12, 1410);
  counted_loop(pass, 1, 1000, 1, 1411, [&] {
    screen_clear();                                                      statement_end(1412);
    counted_loop(j, 1, 20000, 1, 1413, [&] {
      log_filler_step(log_scratch);                                      statement_end(1414);
      random_filler(filler);                                             statement_end(1415);
    });
  line_1417: retry_point(1417);
    outline = random_whole<100>();                                       statement_end(1418);
    if (holds(outline > 16.0f)) goto line_1417;                          // 1419
    fill = random_whole<100>();                                          statement_end(1420);
    if (holds(fill > 16.0f)) goto line_1417;                             // 1421
  line_1422: retry_point(1422);
    x1 = random_whole<1000>();                                           statement_end(1423);
    y1 = random_whole<1000>();                                           statement_end(1424);
    if (holds(x1 > 640.0f || y1 > 480.0f)) goto line_1422;               // 1425
    x2 = random_whole<1000>();                                           statement_end(1426);
    y2 = random_whole<1000>();                                           statement_end(1427);
    if (holds(x2 > 640.0f || y2 > 480.0f)) goto line_1422;               // 1428
    x3 = random_whole<1000>();                                           statement_end(1429);
    y3 = random_whole<1000>();                                           statement_end(1430);
    if (holds(x3 > 640.0f || y3 > 480.0f)) goto line_1422;               // 1431
    counted_loop(j, 1, 1000, 1, 1432, [&] {
      closed_outline(triangle, outline, 1433);                           // 1433-1435
      flood_fill(single(x1.x() + 1.0f), single(y1.x() + 1.0f), whole(fill), whole(outline), true);
                                                                         statement_end(1436);
      random_filler(filler);                                             statement_end(1437);
    });
  });
}

}  // namespace workloads
