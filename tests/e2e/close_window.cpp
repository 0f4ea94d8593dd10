// Asks a window to close the way a window manager does: a WM_DELETE_WINDOW
// client message. Usage: e2e_close_window WINDOW_ID
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

// Exit code 2 means a wrong argument count or a bad id. 1 means the display could not be opened or
// XSendEvent reported failure. 0 means the event was sent.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
    return 2;
  }
  char* end = nullptr;
  // Base 0 accepts decimal, 0x-prefixed hex or 0-prefixed octal. The whole argument must parse,
  // and zero is refused.
  const unsigned long window = std::strtoul(argv[1], &end, 0);
  if (end == argv[1] || *end != '\0' || window == 0) {
    std::fprintf(stderr, "%s: not a window id: %s\n", argv[0], argv[1]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  XEvent event{};
  // A WM_PROTOCOLS client message in 32-bit format, whose first data word is the WM_DELETE_WINDOW
  // atom.
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  // XSync sends the request to the server and waits before the display connection closes.
  XSync(display, False);
  XCloseDisplay(display);
  return sent != 0 ? 0 : 1;
}
