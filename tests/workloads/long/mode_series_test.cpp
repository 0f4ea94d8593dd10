// The read-back, box, circle-fill, flood-fill and log-line routines of each
// mode run back to back as the sequence runs them (calls 15 to 20, 24 to 28
// and 33 to 37, with no driver step between them): each finds the state
// its predecessor leaves, the one its entry state makes for the tests that
// run it alone.
#include <array>
#include <string>
#include <vector>

#include "mode_series_models.h"
#include "platform/runtime_access.h"
#include "workload_support.h"

namespace workload_tests {
namespace {

struct ScreenState {
  platform::ScreenInfo info;
  std::array<uint32_t, 16> palette;
};

ScreenState screen_state() {
  ScreenState s{platform::screen_info(), {}};
  for (int attribute = 0; attribute < 16; ++attribute) {
    s.palette[static_cast<std::size_t>(attribute)] = platform::palette_rgb(attribute);
  }
  return s;
}

::testing::AssertionResult same_state(const ScreenState& a, const ScreenState& b) {
  const platform::ScreenInfo& x = a.info;
  const platform::ScreenInfo& y = b.info;
  if (x.mode != y.mode || x.width != y.width || x.height != y.height ||
      x.text_columns != y.text_columns || x.text_rows != y.text_rows ||
      x.cursor_row != y.cursor_row || x.cursor_column != y.cursor_column ||
      x.cursor_held != y.cursor_held || x.foreground != y.foreground ||
      x.background != y.background || x.view_set != y.view_set) {
    return ::testing::AssertionFailure() << "screen state differs (mode " << x.mode << " and "
                                         << y.mode << ")";
  }
  if (a.palette != b.palette) return ::testing::AssertionFailure() << "palette differs";
  return ::testing::AssertionSuccess();
}

// A routine of a series: what of the state it finds matters, and whether it
// leaves the series' state.
struct SeriesCall {
  std::string routine;
  // Its first statement is a real mode change: of the state it finds only
  // the mode matters, which is another.
  bool changes_mode = false;
  // The text routine before the mode-1 series leaves a text screen.
  bool leaves_series_state = true;
};

struct Series {
  int mode;
  std::vector<SeriesCall> calls;  // the first makes its own entry state
};

class ModeSeries : public WorkloadTest, public ::testing::WithParamInterface<Series> {};

TEST_P(ModeSeries, EachRoutineFindsWhatItsEntryStateMakes) {
  const Series& series = GetParam();
  // The entry states, each on a fresh runtime.
  std::vector<ScreenState> entries;
  for (const SeriesCall& call : series.calls) {
    fresh_runtime();
    enter(call.routine);
    entries.push_back(screen_state());
  }

  fresh_runtime();
  enter(series.calls.front().routine);
  for (std::size_t k = 0; k < series.calls.size(); ++k) {
    const SeriesCall& call = series.calls[k];
    SCOPED_TRACE(call.routine);
    const ScreenState found = screen_state();
    if (call.changes_mode) {
      EXPECT_NE(series.mode, found.info.mode);
    } else {
      EXPECT_TRUE(same_state(entries[k], found));
    }
    run_routine(call.routine);
    EXPECT_EQ(0u, host_.box_count());
    if (call.leaves_series_state) expect_series_state(series.mode);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes1To12, ModeSeries,
    ::testing::Values(
        Series{1,
               {{.routine = "workload_text_colors", .leaves_series_state = false},
                {.routine = "workload_pixel_readback_mode1", .changes_mode = true},
                {.routine = "workload_random_boxes_mode1"},
                {.routine = "workload_circle_fill_mode1"},
                {.routine = "workload_flood_fill_mode1"},
                {.routine = "workload_log_lines_mode1"}}},
        Series{7,
               {{.routine = "workload_pixel_readback_mode7", .changes_mode = true},
                {.routine = "workload_random_boxes_mode7"},
                {.routine = "workload_circle_fill_mode7"},
                {.routine = "workload_flood_fill_mode7"},
                {.routine = "workload_log_lines_mode7"}}},
        Series{12,
               {{.routine = "workload_pixel_readback_mode12", .changes_mode = true},
                {.routine = "workload_random_boxes_mode12"},
                {.routine = "workload_circle_fill_mode12"},
                {.routine = "workload_flood_fill_mode12"},
                {.routine = "workload_log_lines_mode12"}}}),
    [](const ::testing::TestParamInfo<Series>& info) {
      return "mode" + std::to_string(info.param.mode);
    });

}  // namespace
}  // namespace workload_tests
