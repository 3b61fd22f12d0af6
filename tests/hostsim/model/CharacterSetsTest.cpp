// Tests of the character sets and of the conversion request 5678 that
// serves them (hostsim/model/CharacterSets.h, hostsim/model/ServiceRequests.cpp). The
// expected mapping is derived from the two published charts below, not from
// hostsim's tables.
#include "hostsim/model/CharacterSets.h"

#include <array>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "host/BnGlue.h"
#include "host/BnKludgeRecords.h"
#include "hostsim/model/Host.h"

namespace {

// Mac Roman 0x80 to 0xFF.
constexpr char32_t kMacRomanChart[] = U"ÄÅÇÉÑÖÜáàâäãåçéè"
                                      U"êëíìîïñóòôöõúùûü"
                                      U"†°¢£§•¶ß®©™´¨≠ÆØ"
                                      U"∞±≤≥¥µ∂∑∏π∫ªºΩæø"
                                      U"¿¡¬√ƒ≈∆«»…\u00A0ÀÃÕŒœ"
                                      U"–—“”‘’÷◊ÿŸ⁄€‹›ﬁﬂ"
                                      U"‡·‚„‰ÂÊÁËÈÍÎÏÌÓÔ"
                                      U"\uF8FFÒÚÛÙıˆ˜¯˘˙˚¸˝˛ˇ";

// Windows-1252 0x80 to 0xFF; U+FFFD for the five undefined bytes.
constexpr char32_t kWindows1252Chart[] = U"€\uFFFD‚ƒ„…†‡ˆ‰Š‹Œ\uFFFDŽ\uFFFD"
                                         U"\uFFFD‘’“”•–—˜™š›œ\uFFFDžŸ"
                                         U"\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯"
                                         U"°±²³´µ¶·¸¹º»¼½¾¿"
                                         U"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ"
                                         U"ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"
                                         U"àáâãäåæçèéêëìíîï"
                                         U"ðñòóôõö÷øùúûüýþÿ";

// The character of a byte in a chart (bytes below 0x80 are ASCII in both).
char32_t CharacterOf(const char32_t (&chart)[129], int byte) {
  return byte < 0x80 ? static_cast<char32_t>(byte) : chart[byte - 0x80];
}

// The byte of a character in a chart, or -1.
int ByteOf(const char32_t (&chart)[129], char32_t c) {
  for (int byte = 0; byte < 256; ++byte) {
    if (CharacterOf(chart, byte) == c) {
      return byte;
    }
  }
  return -1;
}

// What a byte must convert to: the other set's byte of its character, or '?'.
int Expected(const char32_t (&from)[129], const char32_t (&to)[129], int byte) {
  const char32_t c = CharacterOf(from, byte);
  const int other = c == U'\uFFFD' ? -1 : ByteOf(to, c);
  return other < 0 ? '?' : other;
}

// All 256 bytes through the host, in chunks of 32 as the library sends them.
std::array<unsigned char, 256> ConvertAll(int32_t kind) {
  Host host;
  std::array<unsigned char, 256> source{};
  std::array<unsigned char, 256> converted{};
  for (int i = 0; i < 256; ++i) {
    source[i] = static_cast<unsigned char>(i);
  }
  for (int offset = 0; offset < 256; offset += 32) {
    CharConvRecord record{};
    record.kind = kind;
    (kind == 0 ? record.ansiToMacSource : record.macToAnsiSource) = source.data() + offset;
    (kind == 0 ? record.ansiToMacDestination : record.macToAnsiDestination) =
        converted.data() + offset;
    record.sourceCount = 32;
    int16_t copySize = -1;
    EXPECT_EQ(Bn_Kludge(host.Entry(), kKludgeAlturaBufFunctionAccess, &record, &copySize), 1);
    EXPECT_EQ(copySize, 32);
  }
  EXPECT_TRUE(host.TakeNotes().empty());
  return converted;
}

TEST(CharacterSets, EveryAnsiByteConvertsToItsMacCharacterOrToAQuestionMark) {
  const auto mac = ConvertAll(0);
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(mac[byte], Expected(kWindows1252Chart, kMacRomanChart, byte)) << "ANSI byte " << byte;
  }
}

TEST(CharacterSets, EveryMacByteConvertsToItsAnsiCharacterOrToAQuestionMark) {
  const auto ansi = ConvertAll(1);
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(ansi[byte], Expected(kMacRomanChart, kWindows1252Chart, byte)) << "Mac byte " << byte;
  }
}

TEST(CharacterSets, BytesWhoseCharacterBothSetsHaveRoundTrip) {
  int both = 0;
  for (int byte = 0; byte < 256; ++byte) {
    if (Expected(kWindows1252Chart, kMacRomanChart, byte) != '?' || byte == '?') {
      EXPECT_EQ(MacToAnsi(AnsiToMac(static_cast<uint8_t>(byte))), byte) << "ANSI byte " << byte;
      ++both;
    }
    if (Expected(kMacRomanChart, kWindows1252Chart, byte) != '?' || byte == '?') {
      EXPECT_EQ(AnsiToMac(MacToAnsi(static_cast<uint8_t>(byte))), byte) << "Mac byte " << byte;
    }
  }
  // 25 bytes of each set have no counterpart: 20 characters and the 5
  // undefined bytes of Windows-1252, and 25 characters of Mac Roman.
  EXPECT_EQ(both, 256 - 25);
}

TEST(CharacterSets, KnownCharacters) {
  EXPECT_EQ(AnsiToMac(0x80), 0xDB); // the euro sign
  EXPECT_EQ(MacToAnsi(0xDB), 0x80);
  EXPECT_EQ(AnsiToMac(0xE9), 0x8E); // e acute
  EXPECT_EQ(MacToAnsi(0xD2), 0x93); // left double quotation mark
  EXPECT_EQ(MacToAnsi(0xC6), '?');  // the increment sign
  EXPECT_EQ(AnsiToMac(0x81), '?');  // undefined in Windows-1252
  EXPECT_EQ(AnsiToMac(0x8A), '?');  // S caron
  EXPECT_EQ(MacRomanToUtf8("\xC6X:"), "\xE2\x88\x86X:");
  EXPECT_EQ(MacRomanToUtf8("\xDB"), "\xE2\x82\xAC");
  EXPECT_EQ(MacRomanToUtf8("\xF0"), "\xEF\xA3\xBF"); // U+F8FF, four bytes would be wrong
  EXPECT_EQ(AnsiToUtf8("\x81"), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf8Encode(U'\U0001F600'), "\xF0\x9F\x98\x80");
}

// A chunk of a conversion the host must refuse, and what it notices.
struct BadChunk {
  const char* what;
  int32_t kind;
  int16_t count;
  bool nullSource;
  HostNote::Kind notice;
};

TEST(CharacterSets, ChunksOutsideTheRecordsRangesAreRefused) {
  const BadChunk cases[] = {
      {"no bytes", 0, 0, false, HostNote::Kind::kProblem},
      {"33 bytes", 1, 33, false, HostNote::Kind::kProblem},
      {"kind 2", 2, 4, false, HostNote::Kind::kProblem},
      {"null source", 0, 4, true, HostNote::Kind::kBreach},
  };
  for (const BadChunk& c : cases) {
    Host host;
    unsigned char source[40] = {'a', 'b', 'c', 'd'};
    unsigned char destination[40] = {};
    CharConvRecord record{};
    record.kind = c.kind;
    record.ansiToMacSource = record.macToAnsiSource = c.nullSource ? nullptr : source;
    record.ansiToMacDestination = record.macToAnsiDestination = destination;
    record.sourceCount = c.count;
    int16_t copySize = 77;
    EXPECT_EQ(Bn_Kludge(host.Entry(), kKludgeAlturaBufFunctionAccess, &record, &copySize), 0)
        << c.what;
    EXPECT_EQ(copySize, 77) << c.what;
    EXPECT_EQ(destination[0], 0) << c.what;
    const auto notes = host.TakeNotes();
    ASSERT_EQ(notes.size(), 1u) << c.what;
    EXPECT_EQ(notes[0].kind, c.notice) << c.what;
  }
}

TEST(CharacterSets, AChunkWritesExactlyItsCountAndReadsOnlyItsKindsFields) {
  Host host;
  const unsigned char source[] = "\x80\xE9xyz";
  unsigned char destination[8];
  std::memset(destination, 0x55, sizeof destination);
  CharConvRecord record{};
  record.kind = 0;
  record.ansiToMacSource = source;
  record.ansiToMacDestination = destination;
  record.macToAnsiSource = nullptr; // the other kind's fields are not read
  record.macToAnsiDestination = nullptr;
  record.sourceCount = 3;
  int16_t copySize = 0;
  ASSERT_EQ(Bn_Kludge(host.Entry(), kKludgeAlturaBufFunctionAccess, &record, &copySize), 1);
  EXPECT_EQ(copySize, 3);
  EXPECT_EQ(destination[0], 0xDB);
  EXPECT_EQ(destination[1], 0x8E);
  EXPECT_EQ(destination[2], 'x');
  EXPECT_EQ(destination[3], 0x55);
}

} // namespace
