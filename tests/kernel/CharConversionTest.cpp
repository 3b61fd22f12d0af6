// Tests of TXString's character-set conversion through the host: the 32-byte
// chunks, the sizes the host reports, hosts that fail, lie or are missing,
// and the block not obtained.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CapturedDebugOutput.h"
#include "FailingAllocation.h"
#include "FakeHost.h"
#include "ScriptedBoxes.h"
#include "host/BnKludgeRecords.h"
#include "kernel/TXString.h"

namespace {

using platform::BoxAnswer;
using ::testing::HasSubstr;

// The failed check quotes its source expression, so this text must match the conversion code
// character for character.
constexpr const char kHookCheck[] =
    "ASSERT(Bn_Kludge(gCBP, kKludgeAlturaBufFunctionAccess, &data, &copySize))";

// Uses the stored length rather than the terminator, so a wrong length shows up in the comparison.
std::string Str(const TXString& s) {
  return std::string(s.GetCString(), s.GetLength());
}

// The period of 26 doesn't divide 32, so neighbouring chunks differ: the second starts at index 32
// with 'g' (32 % 26 = 6), the third at 64 with 'm'. Tests tell chunks apart by this.
std::string Letters(size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) {
    text += static_cast<char>('a' + i % 26);
  }
  return text;
}

// One conversion request as the host received it.
struct Chunk {
  CharConvRecord record;
  // Copied while the request runs, because the record only points into the string's characters,
  // which the conversion replaces afterwards.
  std::string source;
};

// What the host does with a chunk: writes at the destination, sets the size
// it reports and tells whether the request succeeded.
using Reply =
    std::function<bool(const Chunk& chunk, unsigned char* destination, int16_t& copySize)>;

// The well-behaved host, and the default reply: output equals input and the reported size is true.
bool Copy(const Chunk& chunk, unsigned char* destination, int16_t& copySize) {
  std::copy(chunk.source.begin(), chunk.source.end(), destination);
  copySize = static_cast<int16_t>(chunk.source.size());
  return true;
}

// Every byte twice.
bool Double(const Chunk& chunk, unsigned char* destination, int16_t& copySize) {
  for (size_t i = 0; i < chunk.source.size(); ++i) {
    destination[2 * i] = destination[2 * i + 1] = static_cast<unsigned char>(chunk.source[i]);
  }
  copySize = static_cast<int16_t>(2 * chunk.source.size());
  return true;
}

// Copies, but reports the given size.
Reply CopyReporting(int16_t size) {
  // The size is captured by value because the lambda outlives this call.
  return [size](const Chunk& chunk, unsigned char* destination, int16_t& copySize) {
    // Copy sets the true size first, so the false one must be assigned after it.
    Copy(chunk, destination, copySize);
    copySize = size;
    return true;
  };
}

// A host that answers the conversion request (5678) with a reply and records
// every chunk; the debug requests get no answer. The conversion's reports
// are answered from a box script and their output captured.
class CharConversion : public ::testing::Test {
protected:
  // The host calls a plain function without an object, so gCurrent has to be set before gCBP makes
  // that function reachable.
  CharConversion() {
    gCurrent = this;
    fHost.Serve<326>(&Kludge);
    gCBP = fHost.Entry();
  }
  ~CharConversion() override {
    gCBP = nullptr;
    gCurrent = nullptr;
  }

  // The destination where chunk i was written.
  unsigned char* DestinationOf(size_t i, int32_t kind) const {
    // With at(), a chunk that was never sent throws and fails the test instead of reading past the
    // vector.
    const CharConvRecord& r = fChunks.at(i).record;
    return kind == 0 ? r.ansiToMacDestination : r.macToAnsiDestination;
  }

  // Picks the source and destination pair by record.kind, 0 for ANSI to Mac and anything else for
  // Mac to ANSI, then leaves the outcome to fReply. Other request codes return 0, which the caller
  // sees as not handled.
  static int8_t BN_CDECL Kludge(int16_t code, void* input, void* output) {
    if (code != kKludgeAlturaBufFunctionAccess) {
      return 0;
    }
    const auto& record = *static_cast<const CharConvRecord*>(input);
    const unsigned char* source =
        record.kind == 0 ? record.ansiToMacSource : record.macToAnsiSource;
    unsigned char* destination =
        record.kind == 0 ? record.ansiToMacDestination : record.macToAnsiDestination;
    Chunk chunk{record, std::string(reinterpret_cast<const char*>(source),
                                    static_cast<size_t>(record.sourceCount))};
    // Recorded before the reply runs, so that refused chunks count in fChunks too.
    gCurrent->fChunks.push_back(chunk);
    // The reply gets the caller's own size variable by reference. A reply that doesn't assign it
    // leaves the value of the previous chunk there.
    return gCurrent->fReply(chunk, destination, *static_cast<int16_t*>(output)) ? 1 : 0;
  }

  static inline CharConversion* gCurrent = nullptr;
  FakeHost fHost;
  CapturedDebugOutput fOutput;
  Reply fReply = Copy;
  std::vector<Chunk> fChunks;
};

TEST_F(CharConversion, AnEmptyStringAsksNothing) {
  TXString s;
  // Serves as a detector here: armed after the string exists, it would be used up by the first
  // allocation of either conversion.
  FailingAllocation failing(1);
  EXPECT_EQ(s.AnsiToMac(), 0);
  EXPECT_EQ(s.MacToAnsi(), 0);
  EXPECT_TRUE(fChunks.empty());
  EXPECT_FALSE(failing.Used()) << "no block allocated";
}

TEST_F(CharConversion, ChunksOf32BytesInBothDirections) {
  struct Case {
    // The lengths cover a short last chunk, exact multiples of 32, one byte over, exactly one
    // chunk and a single byte.
    size_t length;
    std::vector<int16_t> counts;
  } const cases[] = {
      {70, {32, 32, 6}}, {64, {32, 32}}, {33, {32, 1}}, {32, {32}}, {1, {1}},
  };
  for (const int32_t kind : {0, 1}) {
    for (const Case& c : cases) {
      fChunks.clear();
      const std::string text = Letters(c.length);
      TXString s(text.c_str());
      // Taken before the conversion, since storing the result may replace the buffer. It is only
      // compared with the recorded source pointers, never read.
      const auto* characters = reinterpret_cast<const unsigned char*>(s.GetCString());
      const int16_t result = kind == 0 ? s.AnsiToMac() : s.MacToAnsi();
      EXPECT_EQ(result, static_cast<int16_t>(c.length)) << "kind " << kind << ", " << c.length;
      EXPECT_EQ(Str(s), text) << "a copying host changes nothing";
      ASSERT_EQ(fChunks.size(), c.counts.size()) << "kind " << kind << ", " << c.length;
      for (size_t i = 0; i < fChunks.size(); ++i) {
        const CharConvRecord& r = fChunks[i].record;
        EXPECT_EQ(r.kind, kind);
        EXPECT_EQ(r.sourceCount, c.counts[i]) << "chunk " << i;
        EXPECT_EQ(r.reserved, 0);
        // Sources advance by a fixed 32 bytes, pointing straight into the string without an
        // intermediate copy.
        EXPECT_EQ(kind == 0 ? r.ansiToMacSource : r.macToAnsiSource, characters + 32 * i);
        EXPECT_EQ(kind == 0 ? r.macToAnsiSource : r.ansiToMacSource, nullptr)
            << "the other direction's fields are not set";
        EXPECT_EQ(kind == 0 ? r.macToAnsiDestination : r.ansiToMacDestination, nullptr);
        // Destinations advance by the size the host reported, not by 32; with a copying host the
        // two agree except after the last chunk.
        if (i > 0) {
          EXPECT_EQ(DestinationOf(i, kind), DestinationOf(i - 1, kind) + c.counts[i - 1])
              << "each chunk follows what the host wrote";
        }
      }
    }
  }
}

TEST_F(CharConversion, TheStringBecomesWhatTheHostWrote) {
  fReply = Double;
  TXString s("abcdefghijklmnopqrst"); // 20 characters in 32 bytes
  EXPECT_EQ(s.MacToAnsi(), 40);
  EXPECT_EQ(Str(s), "aabbccddeeffgghhiijjkkllmmnnooppqqrrsstt");
  // The 40 characters and their terminator don't fit the old 32 bytes, so the string had to take a
  // larger buffer.
  EXPECT_EQ(s.GetBufferSize(), 48u);
}

TEST_F(CharConversion, WithoutARoutineEveryChunkFailsAndTheStringEmpties) {
  fHost.ServeRaw(326, nullptr); // no Bn_Kludge at all
  // Two ways to have no routine: a host whose entry lacks it, and no host entry at all. Both must
  // behave alike.
  for (const HostEntry entry : {fHost.Entry(), HostEntry{nullptr}}) {
    gCBP = entry;
    // One answer for each of the three chunks of 70 characters; a failed chunk doesn't stop the
    // loop.
    ScriptedBoxes boxes{BoxAnswer::kIgnore, BoxAnswer::kIgnore, BoxAnswer::kIgnore};
    TXString s(Letters(70).c_str());
    // No chunk ever reported a size, so the total stays 0, and the string is emptied rather than
    // kept.
    EXPECT_EQ(s.AnsiToMac(), 0);
    EXPECT_EQ(Str(s), "");
    ASSERT_EQ(boxes.Shown().size(), 3u) << "one failed check a chunk";
    EXPECT_THAT(boxes.Shown()[0].text, HasSubstr(kHookCheck));
    EXPECT_THAT(boxes.Shown()[0].text, HasSubstr("Kernel/String.X.cpp("));
  }
}

TEST_F(CharConversion, AFailedChunkAddsTheSizeOfThePreviousOne) {
  fReply = [](const Chunk& chunk, unsigned char* destination, int16_t& copySize) {
    // The && skips Copy for the chunk starting with 'g', so nothing is written and copySize keeps
    // the 32 of the first chunk.
    return chunk.source[0] != 'g' && Copy(chunk, destination, copySize); // the second chunk
  };
  ScriptedBoxes boxes{BoxAnswer::kIgnore};
  const std::string text = Letters(70);
  TXString s(text.c_str());
  EXPECT_EQ(s.AnsiToMac(), 70) << "32, 32 again, then 6";
  ASSERT_EQ(fChunks.size(), 3u);
  // The third chunk lands at 32 + 32 = 64, leaving bytes 32 to 63 of the block unwritten. The text
  // therefore stops after the first 32 characters although 70 is returned.
  EXPECT_EQ(DestinationOf(2, 0), DestinationOf(0, 0) + 64);
  EXPECT_EQ(Str(s), text.substr(0, 32)) << "the unwritten run ends the text";
  EXPECT_THAT(boxes.Shown().at(0).text, HasSubstr(kHookCheck));
}

TEST_F(CharConversion, AHostReportingMoreThanTheBlockIsReported) {
  struct Case {
    int32_t kind;
    const char* stop;
  } const cases[] = {
      {0, "TXString::AnsiToMac overwrote buffer by 197 bytes!"}, // 200 - 3 x 1
      {1, "QvMacToANSIString overwrote buffer by 196 bytes!"},   // 200 - 4 x 1
  };
  fReply = CopyReporting(200);
  for (const Case& c : cases) {
    ScriptedBoxes boxes{BoxAnswer::kNo};
    TXString s("x");
    // The return value is the sum the host claimed, even when it exceeds the block, while the
    // string takes only the text really found there.
    EXPECT_EQ(c.kind == 0 ? s.AnsiToMac() : s.MacToAnsi(), 200);
    EXPECT_EQ(Str(s), "x") << "the block's text";
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_THAT(boxes.Shown()[0].text, HasSubstr(c.stop));
    EXPECT_EQ(boxes.Shown()[0].title, "DSTOP w/IF from CharSetBuffer");
  }
}

TEST_F(CharConversion, TheDestinationNeverPassesTheBlock) {
  // The first chunk claims the whole block: no chunk is sent beyond it.
  fReply = CopyReporting(32767);
  ScriptedBoxes boxes{BoxAnswer::kNo};
  const std::string text = Letters(70);
  TXString s(text.c_str());
  EXPECT_EQ(s.AnsiToMac(), 32767);
  // The block for 70 characters has 3 x 70 = 210 bytes. After a claim of 32767 the next
  // destination would lie outside it, so the loop ends with two chunks unsent.
  EXPECT_EQ(fChunks.size(), 1u);
  EXPECT_EQ(Str(s), text.substr(0, 32));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_THAT(boxes.Shown()[0].text, HasSubstr("overwrote buffer by 32557 bytes!")); // - 210
}

TEST_F(CharConversion, ANegativeSizeCountsAsNothing) {
  fReply = CopyReporting(-100);
  const std::string text = Letters(70);
  TXString s(text.c_str());
  // Nothing is counted, yet the string still takes the text in the block, so a result of 0 doesn't
  // imply an empty string.
  EXPECT_EQ(s.MacToAnsi(), 0);
  ASSERT_EQ(fChunks.size(), 3u);
  EXPECT_EQ(DestinationOf(1, 1), DestinationOf(0, 1)) << "never moved backwards";
  EXPECT_EQ(DestinationOf(2, 1), DestinationOf(0, 1));
  // All three chunks go to the start of the block. The last writes 6 bytes over the 32 of the
  // second, whose bytes 6 to 31 (text positions 38 to 63) remain visible.
  EXPECT_EQ(Str(s), text.substr(64, 6) + text.substr(38, 26)) << "each chunk over the last";
}

TEST_F(CharConversion, TheResultIsCappedAt32767) {
  // 40000 / 32 gives exactly 1250 chunks. The total doesn't fit the int16_t result, so only the
  // returned count is capped; all the characters are converted and stored.
  const std::string text = Letters(40000);
  TXString s(text.c_str());
  EXPECT_EQ(s.AnsiToMac(), 32767);
  EXPECT_EQ(fChunks.size(), 1250u);
  EXPECT_EQ(Str(s), text);
}

TEST_F(CharConversion, ABlockNotObtainedChangesNothing) {
  // Doubling is needed for the second case: 40 characters outgrow the 32-byte buffer, which forces
  // a second allocation when the result is stored.
  fReply = Double;
  struct Case {
    const char* what;
    // Which allocation fails, counted from the start of the conversion, and how many chunks the
    // host has seen by then: none without the block, one when only storing the result fails.
    uint32_t nth;
    size_t chunks;
  } const cases[] = {
      {"the conversion block", 1, 0},
      {"the string's new buffer", 2, 1},
  };
  for (const Case& c : cases) {
    fChunks.clear();
    TXString s("abcdefghijklmnopqrst");
    // Armed after the string is built, so that the constructor's own allocation isn't counted.
    FailingAllocation failing(c.nth);
    EXPECT_EQ(s.AnsiToMac(), 0) << c.what;
    EXPECT_TRUE(failing.Used()) << c.what;
    EXPECT_EQ(Str(s), "abcdefghijklmnopqrst") << c.what;
    EXPECT_EQ(fChunks.size(), c.chunks) << c.what;
  }
}

} // namespace
