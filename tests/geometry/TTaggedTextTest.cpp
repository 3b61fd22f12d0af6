// tests/geometry/TTaggedTextTest.cpp
//
// The tagged text record: its layout, and what it gives back of what it was
// given.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/TTaggedText.h"

namespace {

// A length-prefixed text of n characters 'a', 'b', ...
std::vector<unsigned char> Text(size_t n) {
  std::vector<unsigned char> text(n + 1);
  text[0] = static_cast<unsigned char>(n);
  for (size_t i = 1; i <= n; ++i) {
    text[i] = static_cast<unsigned char>('a' + i % 26);
  }
  return text;
}

TEST(TTaggedText, GivesNoTextBeforeOneIsSet) {
  const TTaggedText tagged;
  std::array<unsigned char, 256> out;
  out.fill(0xAA);
  EXPECT_FALSE(tagged.GetText(out.data()));
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](unsigned char c) { return c == 0xAA; }));
  EXPECT_EQ(tagged.GetKind(), 0);
}

TEST(TTaggedText, GivesBackEveryTextItWasGiven) {
  for (const size_t n : {0u, 1u, 17u, 254u, 255u}) {
    SCOPED_TRACE(n);
    TTaggedText tagged;
    const std::vector<unsigned char> text = Text(n);
    tagged.SetText(text.data());
    EXPECT_EQ(tagged.GetKind(), TTaggedText::kTextKind);
    std::array<unsigned char, 257> out;
    out.fill(0xAA);
    ASSERT_TRUE(tagged.GetText(out.data()));
    EXPECT_EQ(std::vector<unsigned char>(out.begin(), out.begin() + 1 + n), text);
    EXPECT_EQ(out[1 + n], 0xAA); // nothing written past the text
  }
}

TEST(TTaggedText, ANewTextReplacesTheOld) {
  TTaggedText tagged;
  tagged.SetText(Text(200).data());
  tagged.SetText(Text(3).data());
  unsigned char out[256];
  ASSERT_TRUE(tagged.GetText(out));
  EXPECT_EQ(out[0], 3);
  tagged.SetText(nullptr); // the empty text
  ASSERT_TRUE(tagged.GetText(out));
  EXPECT_EQ(out[0], 0);
}

TEST(TTaggedText, ANullDestinationGetsNothing) {
  TTaggedText tagged;
  tagged.SetText(Text(5).data());
  EXPECT_FALSE(tagged.GetText(nullptr));
}

// The text's length byte at offset 0, the kind at 256.
TEST(TTaggedText, KeepsItsLayout) {
  TTaggedText tagged;
  tagged.SetText(Text(9).data());
  unsigned char bytes[sizeof(TTaggedText)];
  std::memcpy(bytes, &tagged, sizeof bytes);
  EXPECT_EQ(bytes[0], 9);
  EXPECT_EQ(bytes[1], 'b');
  int32_t kind = 0;
  std::memcpy(&kind, bytes + 256, sizeof kind);
  EXPECT_EQ(kind, 8);
}

} // namespace
