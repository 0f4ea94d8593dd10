// The live host's window: the display check made before anything starts,
// and the window loop that runs on the process's first thread.
#pragma once

#include <string>

namespace display::live {

// Whether a display with double-buffered OpenGL windows can be opened; when
// not, `problem` says what is missing and how to run the program instead.
// The connection to a usable display stays open until the window is made.
bool display_usable(const char* program_name, std::string& problem);

// Opens the 640 x 400 window and runs its loop: looks for a new frame about
// 60 times a second and draws it when the picture changed, delivers keys,
// draws the message boxes. Returns
// when the window has been closed. The toolkit sees no argument.
void window_thread(const char* program_name);

// The window thread has run out of memory, so the window can show no box:
// the critical out-of-memory error goes to standard error and the process
// ends with exit code 1.
[[noreturn]] void window_out_of_memory();

}  // namespace display::live
