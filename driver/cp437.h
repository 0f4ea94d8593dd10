// Screen texts as the runtime prints them: single bytes of code page 437.
// The source spells the block and box-drawing characters as UTF-8; the
// conversion runs at compile time, and a character outside the table below
// stops the build.
#pragma once

#include <cstdint>
#include <string_view>

namespace driver {

// One printable row: at most 80 code-page-437 bytes.
struct ScreenText {
  char bytes[80] = {};
  int32_t length = 0;

  constexpr std::string_view view() const {
    return std::string_view(bytes, static_cast<std::size_t>(length));
  }
};

namespace cp437_detail {

struct Glyph {
  char32_t unicode;
  unsigned char code;
};

// The drawing characters the screens use, with their code-page-437 codes.
inline constexpr Glyph kGlyphs[] = {
    {U'█', 0xDB}, {U'▄', 0xDC}, {U'▀', 0xDF}, {U'▐', 0xDE}, {U'▌', 0xDD},
    {U'─', 0xC4}, {U'│', 0xB3}, {U'┐', 0xBF}, {U'┘', 0xD9}, {U'┬', 0xC2},
    {U'┴', 0xC1}, {U'┤', 0xB4}, {U'║', 0xBA}, {U'╥', 0xD2}, {U'╨', 0xD0},
    {U'╓', 0xD6}, {U'╙', 0xD3}, {U'╟', 0xC7},
};

consteval unsigned char code_of(char32_t unicode) {
  if (unicode < 0x80) return static_cast<unsigned char>(unicode);
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.unicode == unicode) return glyph.code;
  }
  throw "character without a code-page-437 code in this table";
}

}  // namespace cp437_detail

// Converts a UTF-8 literal into its code-page-437 bytes.
consteval ScreenText cp437(std::string_view utf8) {
  ScreenText text;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t unicode = 0;
    std::size_t extra = 0;
    if (lead < 0x80) {
      unicode = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      unicode = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      unicode = lead & 0x0F;
      extra = 2;
    } else {
      throw "unsupported UTF-8 sequence";
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      if (i + k >= utf8.size()) throw "truncated UTF-8 sequence";
      unicode = (unicode << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    if (text.length == 80) throw "screen text longer than 80 characters";
    text.bytes[text.length++] = static_cast<char>(cp437_detail::code_of(unicode));
    i += extra + 1;
  }
  return text;
}

}  // namespace driver
