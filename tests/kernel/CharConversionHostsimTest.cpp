// TXString's character-set conversion through hostsim's host, with its real
// Windows-1252 and Mac Roman tables: every byte from 0x80 up, both ways.
#include <string>

#include <gtest/gtest.h>

#include "ScriptedBoxes.h"
#include "host/BnGlue.h"
#include "hostsim/model/CharacterSets.h"
#include "hostsim/model/Host.h"
#include "kernel/TXString.h"

namespace {

// The bytes 0x80 to 0xFF, in order: four chunks of 32.
std::string HighBytes() {
  std::string text;
  // The counter is an int because an 8-bit one would wrap from 0xFF to 0 and never end the loop.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    text += static_cast<char>(byte);
  }
  return text;
}

// Unsigned, since where char is signed 0xDB would read as -37 and never equal a table entry.
uint8_t ByteAt(const TXString& s, uint32_t i) {
  return static_cast<uint8_t>(s.GetAt(i));
}

// gCBP points into fHost's entry only while a test lives: it is set once the members exist and
// cleared before they are destroyed.
class CharConversionThroughHostsim : public ::testing::Test {
protected:
  CharConversionThroughHostsim() { gCBP = fHost.Entry(); }
  ~CharConversionThroughHostsim() override { gCBP = nullptr; }

  // No report of the conversion, and nothing the host objects to.
  void ExpectNoComplaints() {
    EXPECT_TRUE(fBoxes.Shown().empty());
    for (const HostNote& note : fHost.TakeNotes()) {
      // Plain messages are let through; a note of any other kind fails the test and shows its
      // text.
      EXPECT_EQ(note.kind, HostNote::Kind::kMessage) << note.text;
    }
  }

  ScriptedBoxes fBoxes;
  Host fHost;
};

TEST_F(CharConversionThroughHostsim, EveryHighByteAnsiToMac) {
  TXString s(HighBytes().c_str());
  EXPECT_EQ(s.AnsiToMac(), 128);
  ASSERT_EQ(s.GetLength(), 128u);
  for (uint32_t i = 0; i < 128; ++i) {
    // Position i held byte 0x80 + i, so i = 0x69 checks the entry for 0xE9.
    EXPECT_EQ(ByteAt(s, i), kAnsiToMacTable[0x80 + i]) << "ANSI byte " << 0x80 + i;
  }
  // Fixed values, because the loop compares with the host's own table and would not notice a wrong
  // entry there.
  EXPECT_EQ(ByteAt(s, 0x80 - 0x80), 0xDB) << "the euro sign";
  EXPECT_EQ(ByteAt(s, 0xE9 - 0x80), 0x8E) << "e acute";
  ExpectNoComplaints();
}

TEST_F(CharConversionThroughHostsim, EveryHighByteMacToAnsi) {
  TXString s(HighBytes().c_str());
  EXPECT_EQ(s.MacToAnsi(), 128);
  ASSERT_EQ(s.GetLength(), 128u);
  for (uint32_t i = 0; i < 128; ++i) {
    EXPECT_EQ(ByteAt(s, i), kMacToAnsiTable[0x80 + i]) << "Mac byte " << 0x80 + i;
  }
  EXPECT_EQ(ByteAt(s, 0x8E - 0x80), 0xE9) << "e acute";
  EXPECT_EQ(ByteAt(s, 0xC6 - 0x80), '?') << "no increment sign in Windows-1252";
  ExpectNoComplaints();
}

TEST_F(CharConversionThroughHostsim, EveryByteBothSetsShareComesBack) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char text[2] = {static_cast<char>(byte), '\0'};
    TXString s(text);
    EXPECT_EQ(s.AnsiToMac(), 1);
    // Must be read before MacToAnsi overwrites the byte. A character the Mac set lacks has become
    // kMissingCharacter and can't come back, so only its count is checked.
    const bool shared = ByteAt(s, 0) != kMissingCharacter;
    EXPECT_EQ(s.MacToAnsi(), 1);
    if (shared) {
      EXPECT_EQ(ByteAt(s, 0), byte) << "ANSI byte " << byte << " there and back";
    }
  }
  ExpectNoComplaints();
}

TEST_F(CharConversionThroughHostsim, MixedTextOverSeveralChunks) {
  std::string text;
  // Nine bytes a turn, so the loop stops at 72: two chunks of 32 and a partial one of 8.
  while (text.size() < 70) {
    text += "Caf\xE9 \x80 5 ";
  }
  TXString s(text.c_str());
  EXPECT_EQ(s.AnsiToMac(), static_cast<int16_t>(text.size()));
  // Shows the first conversion changed something; otherwise two conversions that did nothing would
  // pass the round trip.
  EXPECT_NE(std::string(s.GetCString()), text);
  EXPECT_EQ(s.MacToAnsi(), static_cast<int16_t>(text.size()));
  EXPECT_EQ(std::string(s.GetCString()), text);
  ExpectNoComplaints();
}

} // namespace
