// The opening screen: the presenter line, the four groups of block lettering
// (QUORVANTIX, BENCH TEST, Written by, Zel-moruk) and the credits line, each
// group in its own colour on the 80 x 25 text screen.
#include "driver/cp437.h"
#include "driver/screens.h"

namespace driver {
namespace {

constexpr ScreenText kPresenter =
    cp437("                      QUORVANTIX RESEARCH proudly presents:");

// QUORVANTIX in outline letters; the I is drawn narrower so the word fits.
constexpr ScreenText kQuorvantix[4] = {
    cp437("  ▄▄▄▄▄▄▄ ▄     ▄ ▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄ ▄     ▄ ▄▄▄▄▄▄▄ ▄▄    ▄ ▄▄▄▄▄▄▄ ▄▄▄ ▄     ▄"),
    cp437("  █     █ █     █ █     █ █     █ █     █ █     █ █ ▀▄  █    █     █   ▀▄ ▄▀"),
    cp437("  █  ▀▄ █ █     █ █     █ █▀▀▀█▀▀ ▀▄   ▄▀ █▀▀▀▀▀█ █   ▀▄█    █     █   ▄▀ ▀▄"),
    cp437("  ▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀ ▀    ▀▀   ▀▀▀   ▀     ▀ ▀     ▀    ▀    ▀▀▀ ▀     ▀"),
};

// BENCH TEST in solid letters.
constexpr ScreenText kBenchTest[4] = {
    cp437("██████▄ ▄██████ ▄█████▄ ▄█████▄ ██   ██         ███████ ▄██████ ▄█████▄ ███████"),
    cp437("██▄▄▄█▀ ██▄▄▄▄  ██   ██ ██      ██▄▄▄██           ▐█▌   ██▄▄▄▄  ██▄▄▄▄    ▐█▌"),
    cp437("██▀▀▀██ ██▀▀▀▀  ██   ██ ██      ██▀▀▀██           ▐█▌   ██▀▀▀▀   ▀▀▀▀██   ▐█▌"),
    cp437("██████▀ ▀██████ ██   ██ ▀█████▀ ██   ██           ▐█▌   ▀██████ ▀█████▀   ▐█▌"),
};

// Written by, in single and double box-drawing lines.
constexpr ScreenText kWrittenBy[3] = {
    cp437("               ╥ ╥ ┬ ╥──┐ ─╥─ ╓─╥─┐ ╓─╥─┐ ╥──┐ ╓──┐    ╥─┐  ╥  ┬"),
    cp437("               ║ ║ │ ╟─┬┘  ║    ║     ║   ╟─   ║  │    ╟─┴┐ ╙──┤"),
    cp437("               ╙─╨─┘ ╨ ┴  ─╨─   ╨     ╨   ╨──┘ ╨  ┴    ╨──┘ ╙──┘"),
};

// Zel-moruk in the solid letters of BENCH TEST.
constexpr ScreenText kAuthorName[4] = {
    cp437("       ███████         ▀██                                             ██"),
    cp437("          ▄█▀  ▄█▀▀▀█▄  ██      ▄▄▄▄▄  ██▀█▀██ ▄█████▄ ██▀▀▀▀▀ ██   ██ ██ ▄█▀"),
    cp437("        ▄█▀    ██▄▄▄██  ██      ▀▀▀▀▀  ██ █ ██ ██   ██ ██      ██   ██ ███▀█▄"),
    cp437("       ███████ ▀█▄▄▄▄▄  ▀████          ██ █ ██ ▀█████▀ ██      ▀█████▀ ██   ▀█"),
};

// The credits name only who the banner itself names: no year, no claim.
constexpr ScreenText kCredits =
    cp437("                       Zel-moruk for QUORVANTIX RESEARCH");

// Every banner row takes exactly one screen row: none reaches column 80 and
// none ends in a blank.
consteval bool fits_one_row(const ScreenText& row) {
  return row.length <= 79 && (row.length == 0 || row.bytes[row.length - 1] != ' ');
}
template <std::size_t N>
consteval bool all_fit(const ScreenText (&rows)[N]) {
  for (const ScreenText& row : rows) {
    if (!fits_one_row(row)) return false;
  }
  return true;
}
static_assert(fits_one_row(kPresenter) && fits_one_row(kCredits));
static_assert(all_fit(kQuorvantix) && all_fit(kBenchTest) && all_fit(kWrittenBy) &&
              all_fit(kAuthorName));

// One banner row printed as a line through a work string of its own.
void print_row(DriverFrame& frame, const ScreenText& row, int32_t line) {
  workloads::WorkPrint(frame.temp_mark).text(row.view()).line();
  statement_end(line);
}

// An empty banner row: the runtime's empty text with a line break only.
void print_blank_row(DriverFrame& frame, int32_t line) {
  workloads::Print(frame.temp_mark).line();
  statement_end(line);
}

void set_foreground(int32_t colour, int32_t line) {
  color_set(colour, 0, kColorForeground);
  statement_end(line);
}

template <std::size_t N>
void print_group(DriverFrame& frame, const ScreenText (&rows)[N], int32_t first_line) {
  for (std::size_t i = 0; i < N; ++i) {
    print_row(frame, rows[i], first_line + static_cast<int32_t>(i));
  }
}

}  // namespace

void banner_screen(DriverFrame& frame) {
  screen_mode_set(0);
  statement_end(59);
  screen_clear();
  statement_end(59);
  set_foreground(11, 59);
  print_blank_row(frame, 59);
  print_row(frame, kPresenter, 60);
  set_foreground(15, 60);
  print_blank_row(frame, 61);
  print_group(frame, kQuorvantix, 62);
  print_blank_row(frame, 66);
  set_foreground(14, 66);
  print_group(frame, kBenchTest, 67);
  print_blank_row(frame, 71);
  set_foreground(13, 71);
  print_group(frame, kWrittenBy, 72);
  print_blank_row(frame, 75);
  set_foreground(12, 75);
  print_group(frame, kAuthorName, 76);
  set_foreground(11, 80);
  print_blank_row(frame, 81);
  print_row(frame, kCredits, 81);
}

}  // namespace driver
