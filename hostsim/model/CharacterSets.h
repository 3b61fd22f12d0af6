// hostsim/model/CharacterSets.h
//
// The host's two character sets, Windows-1252 ("ANSI") and Mac Roman (the
// current table, in which 0xDB is the euro sign), with a full 256-entry table
// each way between them and each set's Unicode reading. A byte whose
// character the other set does not have, and the five bytes Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D), convert to '?' (0x3F):
// the text then shows that something was lost instead of showing another
// character. Bytes 0x00 to 0x7F are the same in both sets.
//
//   AnsiToMac(0x80);                         // 0xDB: the euro sign
//   MacToAnsi(0x8E);                         // 0xE9: e acute
//   MacToAnsi(0xC6);                         // '?': Windows-1252 has no increment sign
//   MacRomanToUtf8("\xC6X:");                // "∆X:"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The tables themselves (generated into hostsim/model/CharacterSetTables.cpp).
extern const uint8_t kAnsiToMacTable[256];
extern const uint8_t kMacToAnsiTable[256];
extern const char32_t kMacRomanUnicode[256];
extern const char32_t kAnsiUnicode[256];

// The byte that substitutes for a character the target set lacks.
inline constexpr uint8_t kMissingCharacter = 0x3F;

// One byte converted from Windows-1252 to Mac Roman, and back.
inline uint8_t AnsiToMac(uint8_t byte) {
  return kAnsiToMacTable[byte];
}
inline uint8_t MacToAnsi(uint8_t byte) {
  return kMacToAnsiTable[byte];
}

// Text in Mac Roman or in Windows-1252, as UTF-8 (undefined Windows-1252
// bytes as U+FFFD).
std::string MacRomanToUtf8(std::string_view bytes);
std::string AnsiToUtf8(std::string_view bytes);

// The UTF-8 encoding of one code point.
std::string Utf8Encode(char32_t codePoint);
