// Tests of the length-prefixed label helpers kept with the data bar.
#include <algorithm>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tool/DataBar.h"

namespace {

// The byte the label buffers are filled with beyond their text.
constexpr unsigned char kUnwritten = 0xEE;

// A 256-byte label buffer holding text.
struct Label {
  // The filler goes in first, so each byte after the text stays recognizable. The length has to
  // fit in byte 0, so a text may have at most 255 characters, which then fill the buffer exactly.
  explicit Label(const std::string& text) {
    std::fill(std::begin(bytes), std::end(bytes), kUnwritten);
    bytes[0] = static_cast<unsigned char>(text.size());
    std::copy(text.begin(), text.end(), bytes + 1);
  }
  // Trusts byte 0 for the length and looks for no terminator.
  std::string Text() const {
    return std::string(reinterpret_cast<const char*>(bytes + 1), bytes[0]);
  }
  unsigned char bytes[256];
};

// The last case reaches the limit: 200 + 55 = 255, the largest length that byte 0 can hold.
TEST(LabelAppend, AppendsTheCharactersAndAddsTheLengths) {
  struct Case {
    std::string dst, src, result;
  } const cases[] = {
      {"\xC6", "X:", "\xC6X:"},
      {"", "Perimeter:", "Perimeter:"},
      {"cm:", "", "cm:"},
      {"", "", ""},
      {std::string(200, 'a'), std::string(55, 'b'), std::string(200, 'a') + std::string(55, 'b')},
  };
  for (const Case& k : cases) {
    Label dst(k.dst);
    const Label src(k.src);
    LabelAppend(dst.bytes, src.bytes);
    EXPECT_EQ(dst.Text(), k.result) << k.dst << " + " << k.src;
    // The first byte after the text is at size + 1, for example byte 4 for "cm:". With 255
    // characters that would be index 256, outside the buffer, so the check is left out.
    if (k.result.size() < 255) {
      EXPECT_EQ(dst.bytes[k.result.size() + 1], kUnwritten) << "written past the label";
    }
  }
}

// Covers longer over shorter, shorter over longer, empty, and full over full. Only the new text is
// compared; what remains of a longer old label behind it is not looked at.
TEST(LabelCopy, ReplacesTheLabelWhateverItHeld) {
  struct Case {
    std::string dst, src;
  } const cases[] = {
      {"inches:", "cm:"},
      {"", "3DPerimeter:"},
      {"Area:", ""},
      {std::string(255, 'z'), std::string(255, 'y')},
  };
  for (const Case& k : cases) {
    Label dst(k.dst);
    const Label src(k.src);
    LabelCopy(dst.bytes, src.bytes);
    EXPECT_EQ(dst.Text(), k.src) << k.dst << " <- " << k.src;
  }
}

} // namespace
