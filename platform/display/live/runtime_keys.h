// The runtime's own keys that the window toolkit does not report: Pause,
// Break and Ctrl+Scroll Lock, read from the window system's key events on
// a connection of their own, which also sees the window destroyed by
// another client.
#pragma once

namespace display::live {

// Starts watching the current GL window's key presses and destruction;
// false when the window system connection cannot be made (the keys then do
// nothing).
bool watch_runtime_keys();

// Acts on the runtime keys pressed since the last call: Pause requests a
// pause, Break and Ctrl+Scroll Lock the stop road. Keys pressed while
// `ignore` is set (a message box is open) are dropped. True when the window
// has been destroyed meanwhile.
bool poll_runtime_keys(bool ignore);

}  // namespace display::live
