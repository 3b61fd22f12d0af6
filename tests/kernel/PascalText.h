// tests/kernel/PascalText.h
//
// Pascal strings for tests: a 256-byte buffer holding a length byte and the
// characters of a text (at most 255; embedded NULs kept), and the text of a
// Pascal string back.
//
//   PascalText p("ab");                      // {2, 'a', 'b', ...}
//   Text(p.bytes);                           // "ab"
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <string_view>

struct PascalText {
  explicit PascalText(std::string_view text) {
    bytes.fill(0xEE); // visible filler after the characters
    const size_t length = text.size() < 255 ? text.size() : 255;
    bytes[0] = static_cast<unsigned char>(length);
    std::memcpy(bytes.data() + 1, text.data(), length);
  }
  const unsigned char* get() const { return bytes.data(); }
  unsigned char* get() { return bytes.data(); }

  std::array<unsigned char, 256> bytes{};
};

// The characters of the Pascal string p.
inline std::string Text(const unsigned char* p) {
  return std::string(reinterpret_cast<const char*>(p) + 1, p[0]);
}
