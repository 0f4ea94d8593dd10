// Writes the visible page as a PNG picture: RGB rows in stored (uncompressed)
// deflate blocks, with the CRC and Adler checksums the format asks for.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "display/headless.h"
#include "platform/host.h"

namespace display {

namespace {

// Builds the 256-entry table once, on first call, for the byte-at-a-time CRC-32 that PNG chunks
// use; each entry is its index put through eight shift-and-xor steps.
const std::array<uint32_t, 256>& crc_table() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// The value is inverted before and after the loop, so a result from an earlier call can be passed
// back as `crc` to continue over more bytes; the default 0 starts fresh.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = crc_table()[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Appends most significant byte first, as PNG stores lengths and checksums: 0x00000102 gives 00 00
// 01 02.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts only the body, while the CRC covers the four type bytes and the body, so
// `start` is taken after the length is written.
void put_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  put32(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  put32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks holding `raw`.
std::vector<uint8_t> stored_zlib(const std::vector<uint8_t>& raw) {
  // A two-byte zlib header, then stored blocks of at most 65535 bytes, each led by a last-block
  // flag byte, its length in low-byte-first order and that length's complement.
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  // A do-while, so an empty `raw` still gives one final block of length zero; 70000 bytes give a
  // block of 65535, then a last one of 4465.
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  // The Adler-32 of the uncompressed bytes ends the stream, most significant byte first, with the
  // second sum in the high half.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);
  return z;
}

}  // namespace

bool write_frame_png(const std::string& path) {
  platform::Frame frame;
  platform::render_frame(frame);
  if (frame.width <= 0 || frame.height <= 0) return false;
  std::vector<uint8_t> raw;
  // Each row is one filter byte, then three bytes per pixel, so a 640-pixel row takes 1921 bytes.
  raw.reserve(static_cast<size_t>(frame.height) * (1 + 3 * frame.width));
  for (int y = 0; y < frame.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < frame.width; ++x) {
      const uint32_t rgb = frame.pixels[static_cast<size_t>(y) * frame.width + x];
      // Pixels are read as 0xRRGGBB; the top byte is ignored.
      raw.push_back(static_cast<uint8_t>(rgb >> 16));
      raw.push_back(static_cast<uint8_t>(rgb >> 8));
      raw.push_back(static_cast<uint8_t>(rgb));
    }
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(frame.width));
  put32(header, static_cast<uint32_t>(frame.height));
  // Bit depth 8 and colour type 2, then compression, filter and interlace methods 0.
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", stored_zlib(raw));
  put_chunk(png, "IEND", {});
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // The file is closed even after a short write; the result is false if either the write or the
  // close failed.
  return std::fclose(f) == 0 && written;
}

}  // namespace display
