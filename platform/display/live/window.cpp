// The window: the emulated screen drawn as a texture stretched over the
// window (nearest pixels, no smoothing), the message boxes over it, typed
// keys into the key buffer and scan-code queue, and the window's close.
#include "display/live/window.h"

// GLEW before any other GL header.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "display/live/keymap.h"
#include "display/live/live_link.h"
#include "display/live/message_box.h"
#include "display/live/runtime_keys.h"
#include "platform/host.h"
#include "platform/runtime.h"

namespace display::live {
namespace {

// How often the window takes over the program's requests and the newest frame.
constexpr int kRedrawMilliseconds = 16;
// Texture sizes: powers of two that hold the largest page (640 x 480).
constexpr int kTextureWidth = 1024;
constexpr int kTextureHeight = 512;

struct Window {
  int width = kPlaneWidth;
  int height = kPlaneHeight;
  GLuint screen_texture = 0;
  GLuint box_texture = 0;
  platform::Frame frame;       // the frame on the screen texture
  platform::Frame incoming;    // the newest frame taken from the display thread
  bool frame_fresh = false;    // not yet drawn
  bool box_open = false;
  uint64_t box_serial = 0;
  BoxRequest box_request;
  BoxPicture box;
  bool fullscreen = false;
  ::Window id = 0;             // the window system's id of the window
  bool lost = false;           // the window system reported it gone
};

Window g_window;

const char* g_program_name = "bench";

// The display check's connection, kept open until the toolkit has made its
// own: an X server whose last client leaves resets, and refuses connections
// meanwhile.
Display* g_checked_display = nullptr;

[[noreturn]] void window_system_failed(const char* format, va_list arguments) {
  std::fprintf(stderr, "%s: window system error: ", g_program_name);
  std::vfprintf(stderr, format, arguments);
  std::fputc('\n', stderr);
  std::fflush(nullptr);
  std::_Exit(1);
}

// The display went away under the running program: end the process at once
// instead of running the library's exit handlers beside the other threads.
int display_connection_lost(Display*) {
  std::fprintf(stderr, "%s: lost the connection to the display\n", g_program_name);
  std::fflush(nullptr);
  std::_Exit(1);
}

XErrorHandler g_toolkit_errors = nullptr;

// Errors about our window come only once another client has destroyed it:
// the window is lost, and the stop road follows. Other errors go to the
// handler that was in force before.
int window_system_error(Display* display, XErrorEvent* error) {
  if (g_window.id != 0 && error->resourceid == g_window.id) {
    g_window.lost = true;
    return 0;
  }
  return g_toolkit_errors != nullptr ? g_toolkit_errors(display, error) : 0;
}

GLuint make_texture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kTextureWidth, kTextureHeight, 0, GL_BGRA,
               GL_UNSIGNED_BYTE, nullptr);
  return texture;
}

// Uploads 0xRRGGBB pixels (bytes B, G, R, unused in memory) to the texture.
void upload(GLuint texture, int width, int height, const uint32_t* pixels) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
}

// Draws the texture's top-left width x height pixels onto the plane
// rectangle (x, y, w, h); the plane is 640 x 400, y downwards.
void draw_textured(GLuint texture, int width, int height, double x, double y, double w,
                   double h) {
  const double s = static_cast<double>(width) / kTextureWidth;
  const double t = static_cast<double>(height) / kTextureHeight;
  glBindTexture(GL_TEXTURE_2D, texture);
  glBegin(GL_QUADS);
  glTexCoord2d(0, 0); glVertex2d(x, y);
  glTexCoord2d(s, 0); glVertex2d(x + w, y);
  glTexCoord2d(s, t); glVertex2d(x + w, y + h);
  glTexCoord2d(0, t); glVertex2d(x, y + h);
  glEnd();
}

void on_display() {
  if (link().window_gone.load()) return;
  glViewport(0, 0, g_window.width, g_window.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kPlaneWidth, kPlaneHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  const platform::Frame& frame = g_window.frame;
  if (frame.width > 0 && frame.height > 0) {
    draw_textured(g_window.screen_texture, frame.width, frame.height, 0, 0, kPlaneWidth,
                  kPlaneHeight);
  }
  if (g_window.box_open) {
    const BoxPicture& box = g_window.box;
    draw_textured(g_window.box_texture, box.width, box.height, box.x, box.y, box.width,
                  box.height);
  }
  glDisable(GL_TEXTURE_2D);
  glutSwapBuffers();
  if (g_window.frame_fresh) {
    g_window.frame_fresh = false;
    platform::note_frame_shown();
  }
}

void on_reshape(int width, int height) {
  g_window.width = width > 0 ? width : 1;
  g_window.height = height > 0 ? height : 1;
  glutPostRedisplay();
}

bool fits_texture(const platform::Frame& frame) {
  return frame.width > 0 && frame.height > 0 && frame.width <= kTextureWidth &&
         frame.height <= kTextureHeight &&
         frame.pixels.size() >= static_cast<size_t>(frame.width) * frame.height;
}

bool same_picture(const platform::Frame& a, const platform::Frame& b) {
  if (a.width != b.width || a.height != b.height) return false;
  const size_t count = static_cast<size_t>(a.width) * a.height;
  return std::equal(a.pixels.begin(), a.pixels.begin() + count, b.pixels.begin());
}

void on_close();

// Takes over the program's requests, the newest frame and the box state,
// and asks for a redraw only when the picture changed: a frame equal to the
// one on the screen counts as shown without being drawn again. A window
// destroyed by another client ends the program like a close: false then.
bool take_requests() {
  bool redraw = false;
  std::string title;
  if (link().take_title(title)) glutSetWindowTitle(title.c_str());
  if (link().take_fullscreen() && !g_window.fullscreen) {
    g_window.fullscreen = true;
    glutFullScreen();
    redraw = true;
  }

  uint64_t serial = g_window.box_serial;
  const bool box_open = link().open_box(g_window.box_request, serial);
  if (box_open && (!g_window.box_open || serial != g_window.box_serial)) {
    g_window.box = draw_box(g_window.box_request);
    upload(g_window.box_texture, g_window.box.width, g_window.box.height,
           g_window.box.pixels.data());
  }
  redraw |= box_open != g_window.box_open || serial != g_window.box_serial;
  g_window.box_open = box_open;
  g_window.box_serial = serial;

  if (poll_runtime_keys(box_open) || g_window.lost) {
    on_close();
    return false;
  }

  if (link().take_frame(g_window.incoming) && fits_texture(g_window.incoming)) {
    if (same_picture(g_window.incoming, g_window.frame) && !g_window.frame_fresh) {
      platform::note_frame_shown();
    } else {
      std::swap(g_window.frame, g_window.incoming);
      upload(g_window.screen_texture, g_window.frame.width, g_window.frame.height,
             g_window.frame.pixels.data());
      g_window.frame_fresh = true;
      redraw = true;
    }
  }
  if (redraw) glutPostRedisplay();
  return true;
}

// Takes the requests about 60 times a second while the window is there. No
// exception leaves for the toolkit: a request whose memory cannot be had
// (a title, a box) ends the process.
void on_redraw_timer(int) {
  // The toolkit may still run a due timer after the window closed.
  if (link().window_gone.load()) {
    glutLeaveMainLoop();
    return;
  }
  bool open = false;
  try {
    open = take_requests();
  } catch (const std::bad_alloc&) {
    window_out_of_memory();
  }
  if (open) glutTimerFunc(kRedrawMilliseconds, on_redraw_timer, 0);
}

Modifiers held_modifiers() {
  const int held = glutGetModifiers();
  return Modifiers{(held & GLUT_ACTIVE_SHIFT) != 0, (held & GLUT_ACTIVE_CTRL) != 0,
                   (held & GLUT_ACTIVE_ALT) != 0};
}

// The window was asked to close, or Alt+F4: the stop road at the next
// statement check, and no box waits for an answer any more.
void stop_from_window() {
  platform::request_stop();
  link().answer_box(BoxAnswer::kNo);
}

void push_scan_codes(const PcKey& key, bool release) {
  uint8_t codes[2];
  const int count = scan_codes(key, release, codes);
  for (int i = 0; i < count; ++i) platform::scan_code_push(codes[i]);
}

void type_key(const PcKey& key) {
  if (!key.valid) return;
  if (key.to_buffer) platform::key_buffer_push(key.buffer_code, key.extended);
  push_scan_codes(key, false);
}

void on_key(unsigned char character, int, int) {
  if (g_window.box_open) {
    const BoxAnswer answer = answer_for_key(g_window.box_request.kind, character);
    if (answer != BoxAnswer::kNone) link().answer_box(answer);
    return;
  }
  type_key(pc_key_for_character(character, held_modifiers()));
}

void on_key_up(unsigned char character, int, int) {
  if (g_window.box_open) return;
  push_scan_codes(pc_key_for_character(character, Modifiers{}), true);
}

void on_special(int special, int, int) {
  const Modifiers held = held_modifiers();
  if (special == GLUT_KEY_F4 && held.alt) {
    stop_from_window();
    return;
  }
  if (g_window.box_open) return;
  type_key(pc_key_for_special(special, held));
}

void on_special_up(int special, int, int) {
  if (g_window.box_open) return;
  push_scan_codes(pc_key_for_special(special, Modifiers{}), true);
}

void on_mouse(int button, int state, int x, int y) {
  if (!g_window.box_open || button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) return;
  const int plane_x = x * kPlaneWidth / g_window.width;
  const int plane_y = y * kPlaneHeight / g_window.height;
  const BoxAnswer answer = button_at(g_window.box, plane_x, plane_y);
  if (answer != BoxAnswer::kNone) link().answer_box(answer);
}

// The window was closed, or destroyed by another client: the stop road at
// the program's next statement check, and every box is refused.
void on_close() {
  link().refuse_boxes();
  platform::request_stop();
  glutLeaveMainLoop();
}

std::string base_name(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

}  // namespace

void window_out_of_memory() {
  platform::report_critical_on_stderr(kErrorOutOfMemory);
  std::fflush(nullptr);
  std::_Exit(1);
}

bool display_usable(const char* program_name, std::string& problem) {
  const std::string how =
      std::string("run it in a graphical session, or under a virtual display, e.g. "
                  "xvfb-run -s \"-screen 0 1024x768x24\" ") + program_name;
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    problem = "no display to open a window on (DISPLAY is not set); " + how;
    return false;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    problem = std::string("cannot open the display \"") + name + "\"; " + how;
    return false;
  }
  int error_base = 0;
  int event_base = 0;
  bool usable = glXQueryExtension(display, &error_base, &event_base);
  if (!usable) {
    problem = std::string("the display \"") + name + "\" has no OpenGL (GLX) support; " + how;
  } else {
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (visual == nullptr) {
      usable = false;
      problem = std::string("the display \"") + name +
                "\" offers no double-buffered OpenGL window; " + how;
    } else {
      XFree(visual);
    }
  }
  if (usable) {
    g_checked_display = display;
  } else {
    XCloseDisplay(display);
  }
  return usable;
}

void window_thread(const char* program_name) {
  g_program_name = program_name;
  glutInitErrorFunc(window_system_failed);
  // The program takes no arguments: the toolkit sees the program's name only.
  std::string name = program_name;
  int toolkit_argc = 1;
  char* toolkit_argv[] = {name.data(), nullptr};
  glutInit(&toolkit_argc, toolkit_argv);
  XSetIOErrorHandler(display_connection_lost);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
  glutInitWindowSize(kPlaneWidth, kPlaneHeight);
  glutInitWindowPosition(0, 0);
  std::string title = link().title();
  if (title.empty()) title = base_name(g_program_name);
  glutCreateWindow(title.c_str());
  if (g_checked_display != nullptr) {
    XCloseDisplay(g_checked_display);
    g_checked_display = nullptr;
  }
  g_window.id = static_cast<::Window>(glXGetCurrentDrawable());
  g_toolkit_errors = XSetErrorHandler(window_system_error);

  const GLenum loaded = glewInit();
  if (loaded != GLEW_OK) {
    std::fprintf(stderr, "%s: cannot load the OpenGL entry points: %s\n", g_program_name,
                 reinterpret_cast<const char*>(glewGetErrorString(loaded)));
    std::fflush(nullptr);
    std::_Exit(1);
  }
  g_window.screen_texture = make_texture();
  g_window.box_texture = make_texture();
  watch_runtime_keys();

  glutDisplayFunc(on_display);
  glutReshapeFunc(on_reshape);
  glutKeyboardFunc(on_key);
  glutKeyboardUpFunc(on_key_up);
  glutSpecialFunc(on_special);
  glutSpecialUpFunc(on_special_up);
  glutMouseFunc(on_mouse);
  glutCloseFunc(on_close);
  glutTimerFunc(kRedrawMilliseconds, on_redraw_timer, 0);
  glutMainLoop();
}

}  // namespace display::live
