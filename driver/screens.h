// The driver's screens: the banner, the key waits, the progress screen with
// its frame and views, the screen resets and the result screen. Each step is
// a fixed run of statements whose source lines the caller gives.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "driver/driver.h"

namespace driver {

// The opening screen: presenter line, four lettering groups and the credits
// line on the 80 x 25 text screen (lines 59 to 81).
void banner_screen(DriverFrame& frame);

// Polls the keyboard into last_key until a key comes: the loop start on
// `first_line`, the poll on the next line, the closing test on the one after
// (the closing test makes no statement reading).
void key_wait(DriverFrame& frame, int32_t first_line);

// Mode 1, cleared, palette black/green/red/brown, then the title block:
// the first three statements on `line`, the five title lines after it.
void progress_screen(DriverFrame& frame, int32_t line);

// The five title texts, one per line from `first_line`, each printed as a line.
void title_block(DriverFrame& frame, int32_t first_line);

// The frame around the framed routines' drawing area: box (0,40)-(315,199).
void progress_frame(int32_t line);

// The view inside the frame: (1,41)-(314,198).
void frame_view(int32_t line);

// The lower part of the frame's inside: (1,101)-(314,198).
void lower_view(int32_t line);

// Fills the view in force (or the page) with `colour`.
void view_clear(uint32_t colour, int32_t line);

// Selects and clears each mode of `modes` in turn.
void screen_reset(std::initializer_list<int32_t> modes, int32_t line);

// The result screen's colour step: palette entry 0 black, entries 1 to 3
// cyan, magenta, light grey.
void result_colours(int32_t line);

// The result screen's page fill and its cyan outline, on two lines.
void result_boxes(int32_t fill_line, int32_t outline_line);

// The elapsed seconds of the run; a run that crosses local midnight (the
// clock starts again from 0) gets a day added.
double elapsed_seconds(double start_seconds, double end_seconds);

// "Result: " and the elapsed seconds at row 15, column 10.
void result_line(DriverFrame& frame, int32_t line);

}  // namespace driver
