// Pause, Break and Ctrl+Scroll Lock, and the window's destruction by another
// client. The window toolkit drops these keys and ignores that destruction,
// so a second connection to the same display selects key presses and
// structure changes on the program's window (events may go to several
// clients) and reads them.
#include "display/live/runtime_keys.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/host.h"

namespace display::live {
namespace {

Display* g_watch = nullptr;
Window g_watched = 0;

}  // namespace

bool watch_runtime_keys() {
  Display* shown = glXGetCurrentDisplay();
  const GLXDrawable window = glXGetCurrentDrawable();
  if (shown == nullptr || window == 0) return false;
  g_watch = XOpenDisplay(DisplayString(shown));
  if (g_watch == nullptr) return false;
  g_watched = static_cast<Window>(window);
  XSelectInput(g_watch, g_watched, KeyPressMask | StructureNotifyMask);
  XFlush(g_watch);
  return true;
}

bool poll_runtime_keys(bool ignore) {
  if (g_watch == nullptr) return false;
  bool destroyed = false;
  while (XPending(g_watch) > 0) {
    XEvent event;
    XNextEvent(g_watch, &event);
    if (event.type == DestroyNotify && event.xdestroywindow.window == g_watched) {
      destroyed = true;
    }
    if (event.type != KeyPress || ignore) continue;
    const KeySym key = XLookupKeysym(&event.xkey, 0);
    const bool ctrl = (event.xkey.state & ControlMask) != 0;
    if (key == XK_Break || (key == XK_Pause && ctrl) || (key == XK_Scroll_Lock && ctrl)) {
      platform::request_stop();
    } else if (key == XK_Pause) {
      platform::request_pause();
    }
  }
  return destroyed;
}

}  // namespace display::live
