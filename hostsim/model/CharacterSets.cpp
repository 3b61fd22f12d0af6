// hostsim/model/CharacterSets.cpp: reading the host's character sets as UTF-8.
#include "hostsim/model/CharacterSets.h"

namespace {

// Each byte stands for one character and becomes the UTF-8 of its table entry. The reserved size
// is exact for ASCII only; other characters take more bytes and the text grows.
std::string ToUtf8(std::string_view bytes, const char32_t (&table)[256]) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    // Where char is signed, byte 0x8E would be index -114 without the cast.
    text += Utf8Encode(table[static_cast<uint8_t>(c)]);
  }
  return text;
}

} // namespace

std::string MacRomanToUtf8(std::string_view bytes) {
  return ToUtf8(bytes, kMacRomanUnicode);
}

std::string AnsiToUtf8(std::string_view bytes) {
  return ToUtf8(bytes, kAnsiUnicode);
}

// The ranges give one to four bytes. U+2206 takes the third: 0xE0 | 2, 0x80 | 8, 0x80 | 6, so E2
// 88 86.
std::string Utf8Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}
