// The live host: the runtime in a desktop window.
#pragma once

namespace display {

// The process entry of the runtime: prepares the runtime and the 80 x 25
// text screen, starts the program, timer-event and display threads, then
// opens the window and runs the window loop on the calling thread. Ends the
// process; gives an exit code only when no display can be opened. Only the
// program's name is read from the command line.
int runtime_main(int argc, char** argv, void (*program)());

}  // namespace display
