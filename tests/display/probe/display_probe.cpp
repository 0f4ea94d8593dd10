// A small program on the live host for the end-to-end checks: each scenario
// does a little screen and key work and reports what it sees on stdout, one
// line per event, so that the checks can follow it from outside.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "display/live.h"
#include "platform/runtime.h"

namespace {

const char* g_scenario = "";

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string hex_bytes(const char* data, int32_t length) {
  std::string text;
  char byte[4];
  for (int32_t i = 0; i < length; ++i) {
    std::snprintf(byte, sizeof byte, " %02X", static_cast<unsigned char>(data[i]));
    text += byte;
  }
  return text;
}

// The whole text screen in blue, so the window shows something known.
void blue_screen() {
  color_set(15, 1, kColorForeground | kColorBackground);
  screen_clear();
  statement_end(1);
}

// Reports two keys from key_poll and the four scan codes they sent, then
// ends through the final prompt.
void keys() {
  blue_screen();
  say("ready");
  for (int got = 0; got < 2;) {
    const TempMark mark = temp_string_mark();
    const RuntimeString* key = key_poll();
    if (key->len > 0) {
      say("key" + hex_bytes(key->data, key->len));
      ++got;
    }
    release_temp_strings(mark);
    statement_end(2);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string codes = "scan";
  char byte[4];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(byte, sizeof byte, " %02X", static_cast<unsigned>(port_in(96)));
    codes += byte;
  }
  say(codes);
  statement_end(3);
  say("end");
  program_end();
}

// Steps on for a minute, one statement per step, unless stopped: long
// enough that the checks act during the run even on a busy machine.
void run() {
  blue_screen();
  say("ready");
  for (int step = 1; step <= 6000; ++step) {
    say("step " + std::to_string(step));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    statement_end(10);
  }
  say("finished");
  program_end();
}

// Raises a continuable error on each of three statements.
void boxes() {
  blue_screen();
  say("ready");
  for (int line = 101; line <= 104; ++line) {
    raise_error(kErrorIllegalFunctionCall);
    statement_end(line);
    say("continued " + std::to_string(line));
  }
  say("finished");
  program_end();
}

// Raises a critical error.
void critical() {
  blue_screen();
  say("ready");
  raise_error(kErrorCriticalOutOfMemoryFirst);
  say("after critical");
  program_end();
}

// Asks for full screen and a window title.
void fullscreen() {
  static char title[] = "display probe full screen";
  window_title_set(string_from_text_len(title, static_cast<int32_t>(std::strlen(title))));
  statement_end(20);
  fullscreen_set(0);
  statement_end(21);
  run();
}

void program() {
  std::signal(SIGFPE, on_fpe_signal);  // as the benchmark's start-up does
  const std::string scenario = g_scenario;
  if (scenario == "keys") keys();
  if (scenario == "run") run();
  if (scenario == "boxes") boxes();
  if (scenario == "critical") critical();
  if (scenario == "fullscreen") fullscreen();
  say("unknown scenario");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s keys|run|boxes|critical|fullscreen\n", argv[0]);
    return 2;
  }
  g_scenario = argv[1];
  return display::runtime_main(argc, argv, program);
}
