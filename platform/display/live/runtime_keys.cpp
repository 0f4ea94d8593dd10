// Pause, Break and Ctrl+Scroll Lock. The window toolkit drops these keys, so
// a second connection to the same display selects key presses on the
// program's window (key events may go to several clients) and reads them.
#include "display/live/runtime_keys.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/host.h"

namespace display::live {
namespace {

Display* g_watch = nullptr;

}  // namespace

bool watch_runtime_keys() {
  Display* shown = glXGetCurrentDisplay();
  const GLXDrawable window = glXGetCurrentDrawable();
  if (shown == nullptr || window == 0) return false;
  g_watch = XOpenDisplay(DisplayString(shown));
  if (g_watch == nullptr) return false;
  XSelectInput(g_watch, static_cast<Window>(window), KeyPressMask);
  XFlush(g_watch);
  return true;
}

void poll_runtime_keys(bool ignore) {
  if (g_watch == nullptr) return;
  while (XPending(g_watch) > 0) {
    XEvent event;
    XNextEvent(g_watch, &event);
    if (event.type != KeyPress || ignore) continue;
    const KeySym key = XLookupKeysym(&event.xkey, 0);
    const bool ctrl = (event.xkey.state & ControlMask) != 0;
    if (key == XK_Break || (key == XK_Pause && ctrl) || (key == XK_Scroll_Lock && ctrl)) {
      platform::request_stop();
    } else if (key == XK_Pause) {
      platform::request_pause();
    }
  }
}

}  // namespace display::live
