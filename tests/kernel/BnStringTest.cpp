// Tests of the free Pascal and C string helpers: each at its truncation
// limits, with null and overlapping arguments, the size check, and the host
// comparisons.
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CapturedDebugOutput.h"
#include "FakeHost.h"
#include "PascalText.h"
#include "ScriptedBoxes.h"
#include "kernel/BnString.X.h"

namespace {

using platform::BoxAnswer;
using ::testing::HasSubstr;

// Box scripts: the size check's one report (answered Ignore), or none.
const std::initializer_list<BoxAnswer> kIgnoreOne = {BoxAnswer::kIgnore};
// Both scripts are named objects of one type, so the case runners can choose between them with a
// conditional expression.
const std::initializer_list<BoxAnswer> kNoBox = {};

std::string Repeat(char c, size_t n) {
  return std::string(n, c);
}

// A C buffer of 16 bytes, filled with '#' after its text.
struct CText {
  // The filling comes first, so that bytes after the text are not zero by chance and a missing
  // terminator shows. The text may have at most 15 characters, as strcpy does not check for room.
  explicit CText(const char* text) {
    std::memset(bytes, '#', sizeof bytes);
    std::strcpy(bytes, text);
  }
  char bytes[16];
};

// One case of a Pascal-result helper: what it does to a Pascal buffer that
// held "before", what the buffer holds then, and whether the size check
// reports.
struct PascalCase {
  // Printed when a case fails, to tell which row of the table it was.
  const char* what;
  std::string before;
  std::function<void(unsigned char* dst)> run;
  std::string after;
  // False by default, so a row names it just when its size is over the limit and the source gives
  // something to copy.
  bool reports = false;
};

// The output, the box script and the buffer are built anew for each case, so no row depends on the
// one before it.
void RunPascalCases(const std::vector<PascalCase>& cases) {
  for (const PascalCase& c : cases) {
    CapturedDebugOutput output;
    ScriptedBoxes boxes(c.reports ? kIgnoreOne : kNoBox);
    PascalText dst(c.before);
    c.run(dst.get());
    EXPECT_EQ(Text(dst.get()), c.after) << c.what;
    if (c.reports) {
      // A failure here leaves the function, so the remaining rows are not run; without it the
      // index on the next line could be out of range.
      ASSERT_EQ(boxes.Shown().size(), 1u) << c.what;
      EXPECT_THAT(boxes.Shown()[0].text, HasSubstr("Kernel/BnString.cpp("));
      EXPECT_THAT(boxes.Shown()[0].text, HasSubstr("Strings: DEBUGSTOP ASSERT(n <= 256) failed!"));
    }
  }
}

// For a Pascal destination n counts the length byte too: with n 4, "hello" becomes "hel". With n 1
// just the length byte fits, so the string becomes empty, and with n 0 nothing is written. Above
// 256 the size check reports, and the copy goes on with at most 255 characters. An empty or null
// source gives an empty string without that report, even with n 300.
TEST(PascalCopies, TruncateToTheDestination) {
  const PascalText hello("hello");
  const PascalText empty("");
  const std::string long300 = Repeat('L', 300);
  // The length byte can hold at most 255, so this is the longest Pascal string there is.
  const PascalText p255(Repeat('p', 255));
  // The count must be given, because a string built from the literal alone would stop at the
  // embedded NUL.
  const std::string abcdef("ab\0def", 6);
  RunPascalCases({
      {"PStrCopy n 4", "xx", [&](unsigned char* d) { PStrCopy(hello.get(), d, 4); }, "hel"},
      {"PStrCopy n 256", "", [&](unsigned char* d) { PStrCopy(p255.get(), d, 256); },
       Repeat('p', 255)},
      {"PStrCopy n 300", "", [&](unsigned char* d) { PStrCopy(hello.get(), d, 300); }, "hello",
       true},
      {"PStrCopy n 1", "xx", [&](unsigned char* d) { PStrCopy(hello.get(), d, 1); }, ""},
      {"PStrCopy n 0", "xx", [&](unsigned char* d) { PStrCopy(hello.get(), d, 0); }, "xx"},
      {"PStrCopy empty", "xx", [&](unsigned char* d) { PStrCopy(empty.get(), d, 300); }, ""},
      {"PStrCopy null", "xx", [](unsigned char* d) { PStrCopy(nullptr, d, 300); }, ""},
      {"PStrCopy onto itself", "abc", [](unsigned char* d) { PStrCopy(d, d, 3); }, "ab"},
      {"CToPStr n 10", "", [](unsigned char* d) { CToPStr("abc", d, 10); }, "abc"},
      {"CToPStr n 3", "", [](unsigned char* d) { CToPStr("abc", d, 3); }, "ab"},
      {"CToPStr n 300", "", [&](unsigned char* d) { CToPStr(long300.c_str(), d, 300); },
       Repeat('L', 255), true},
      {"CToPStr null", "xx", [](unsigned char* d) { CToPStr(nullptr, d, 10); }, ""},
      {"CToPStr n 0", "xx", [](unsigned char* d) { CToPStr("abc", d, 0); }, "xx"},
      {"BufToPStr n 4", "", [&](unsigned char* d) { BufToPStr("abcdef", 6, d, 4); }, "abc"},
      {"BufToPStr length 3", "", [&](unsigned char* d) { BufToPStr("abcdef", 3, d, 10); }, "abc"},
      {"BufToPStr a NUL", "", [&](unsigned char* d) { BufToPStr(abcdef.data(), 6, d, 10); },
       abcdef},
      {"BufToPStr n 300", "", [&](unsigned char* d) { BufToPStr(long300.data(), 300, d, 300); },
       Repeat('L', 255), true},
      {"BufToPStr null", "xx", [](unsigned char* d) { BufToPStr(nullptr, 3, d, 300); }, ""},
      {"BufToPStr n 0", "xx", [](unsigned char* d) { BufToPStr("abc", 3, d, 0); }, "xx"},
  });
  PStrCopy(hello.get(), nullptr, 10); // nothing to write to
  CToPStr("abc", nullptr, 10);
  BufToPStr("abc", 3, nullptr, 10);
}

TEST(PascalCopies, CToPStrCopiesTheNulWhenItFits) {
  PascalText dst("");
  CToPStr("abc", dst.get(), 10);
  // Five bytes: the length 3, the three characters and the NUL copied from the source. The NUL is
  // not part of the Pascal length.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(dst.get()), 5), std::string("\3abc\0", 5));
  // With n 4 the length byte and three characters fill the destination, so byte 4 is not touched
  // and keeps the 0 from the first call.
  CToPStr("abc", dst.get(), 4); // no room for it
  EXPECT_EQ(dst.bytes[4], 0) << "left as it was";
  // A new buffer tells "not written" from "written as 0": byte 4 still holds the filler 0xEE.
  PascalText fresh("");
  CToPStr("abc", fresh.get(), 4);
  EXPECT_EQ(fresh.bytes[4], 0xEE);
}

// One case of a C-result helper, as PascalCase.
struct CCase {
  const char* what;
  // A plain C string here, because it goes into the 16-byte CText and not into a Pascal buffer.
  const char* before;
  std::function<void(char* dst)> run;
  std::string after;
  bool reports = false;
};

// The number of boxes is checked in both directions, so a row without reports also fails if the
// size check speaks up.
void RunCCases(const std::vector<CCase>& cases) {
  for (const CCase& c : cases) {
    CapturedDebugOutput output;
    ScriptedBoxes boxes(c.reports ? kIgnoreOne : kNoBox);
    CText dst(c.before);
    c.run(dst.bytes);
    EXPECT_EQ(std::string(dst.bytes), c.after) << c.what;
    EXPECT_EQ(boxes.Shown().size(), c.reports ? 1u : 0u) << c.what;
  }
}

// For a C destination n counts the terminating NUL, so n 4 leaves room for three characters:
// "hel". In the overlapping row the source starts two bytes into the destination, and "cdef" must
// arrive whole. The n 300 row names more than the 16 bytes there are, but "hello" needs just 6,
// and the helper does not fill up to n.
TEST(CCopies, TruncateToTheDestination) {
  const PascalText hello("hello");
  const PascalText withNul(std::string("a\0b", 3));
  const PascalText p255(Repeat('p', 255));
  RunCCases({
      {"PToCStr n 4", "", [&](char* d) { PToCStr(hello.get(), d, 4); }, "hel"},
      {"PToCStr n 16", "", [&](char* d) { PToCStr(hello.get(), d, 16); }, "hello"},
      {"PToCStr a NUL", "", [&](char* d) { PToCStr(withNul.get(), d, 16); }, "a"},
      {"PToCStr null", "xx", [](char* d) { PToCStr(nullptr, d, 16); }, ""},
      {"PToCStr n 0", "xx", [&](char* d) { PToCStr(hello.get(), d, 0); }, "xx"},
      {"PToCStr n 300", "", [&](char* d) { PToCStr(hello.get(), d, 300); }, "hello", true},
      {"CStrCopy n 4", "", [](char* d) { CStrCopy("hello", d, 4); }, "hel"},
      {"CStrCopy null", "xx", [](char* d) { CStrCopy(nullptr, d, 4); }, ""},
      {"CStrCopy n 0", "xx", [](char* d) { CStrCopy("hello", d, 0); }, "xx"},
      {"CStrCopy overlapping", "abcdef", [](char* d) { CStrCopy(d + 2, d, 16); }, "cdef"},
      {"BufToCStr n 2", "", [](char* d) { BufToCStr("abc", 3, d, 2); }, "a"},
      {"BufToCStr length 2", "", [](char* d) { BufToCStr("abc", 2, d, 16); }, "ab"},
      {"BufToCStr null", "xx", [](char* d) { BufToCStr(nullptr, 3, d, 16); }, ""},
  });

  // 256 is the largest size that the check accepts: 255 characters and the NUL.
  char c[256];
  PToCStr(p255.get(), c, 256);
  EXPECT_EQ(std::string(c), Repeat('p', 255));

  // As strncpy: NULs after an embedded NUL, up to the count.
  std::memset(c, '#', 8);
  PToCStr(withNul.get(), c, 16);
  EXPECT_EQ(std::string(c, 5), std::string("a\0\0\0#", 5));

  // In place: a Pascal buffer becomes its C string.
  PascalText inPlace("hello");
  PToCStr(inPlace.get(), reinterpret_cast<char*>(inPlace.get()), 256);
  EXPECT_STREQ(reinterpret_cast<char*>(inPlace.get()), "hello");
}

// Here n is again the whole destination with its length byte. With n 5 there is room for four
// characters, "abc" takes three, and one of "de" is added. With n 300 the limit is 255 characters,
// so 254 leave room for "d"; these rows expect no report, unlike the copies. Appending a string to
// itself must use the length from before the append, giving "abcabc".
TEST(PascalAppend, AsMuchAsFits) {
  const PascalText de("de");
  const std::string long300 = Repeat('L', 300);
  RunPascalCases({
      {"PStrCat n 5", "abc", [&](unsigned char* d) { PStrCat(d, de.get(), 5); }, "abcd"},
      {"PStrCat n 6", "abc", [&](unsigned char* d) { PStrCat(d, de.get(), 6); }, "abcde"},
      {"PStrCat n 4: no room", "abc", [&](unsigned char* d) { PStrCat(d, de.get(), 4); }, "abc"},
      {"PStrCat null", "abc", [](unsigned char* d) { PStrCat(d, nullptr, 10); }, "abc"},
      {"PStrCat itself", "abc", [](unsigned char* d) { PStrCat(d, d, 10); }, "abcabc"},
      {"PStrCat n 300", Repeat('a', 254), [&](unsigned char* d) { PStrCat(d, de.get(), 300); },
       Repeat('a', 254) + "d"},
      {"PStrCatC n 5", "abc", [](unsigned char* d) { PStrCatC(d, "de", 5); }, "abcd"},
      {"PStrCatC n 10", "abc", [](unsigned char* d) { PStrCatC(d, "de", 10); }, "abcde"},
      {"PStrCatC n 4: no room", "abc", [](unsigned char* d) { PStrCatC(d, "de", 4); }, "abc"},
      {"PStrCatC n 300", "", [&](unsigned char* d) { PStrCatC(d, long300.c_str(), 300); },
       Repeat('L', 255)},
      {"PStrCatBuf n 5", "abc", [](unsigned char* d) { PStrCatBuf(d, "def", 3, 5); }, "abcd"},
      {"PStrCatBuf length 1", "abc", [](unsigned char* d) { PStrCatBuf(d, "def", 1, 9); }, "abcd"},
      {"PStrCatBuf n 300", "", [&](unsigned char* d) { PStrCatBuf(d, long300.data(), 300, 300); },
       Repeat('L', 255)},
  });
  PascalText dst("abc");
  // The result is the destination, also when nothing fitted, and so it is null for a null
  // destination.
  EXPECT_EQ(PStrCat(dst.get(), de.get(), 4), dst.get());
  EXPECT_EQ(PStrCatC(dst.get(), "x", 9), dst.get());
  EXPECT_EQ(PStrCatBuf(nullptr, "x", 1, 9), nullptr);
}

// With n 5 the buffer holds four characters and the NUL, so "abc" gains just "d". With n 3 the
// text is already longer than n allows, and it is left as it is, not cut.
TEST(CAppend, AsMuchAsFitsAndNeverScansPastTheBuffer) {
  const PascalText de("de");
  RunCCases({
      {"CStrCatC n 5", "abc", [](char* d) { CStrCatC(d, "de", 5); }, "abcd"},
      {"CStrCatC n 16", "abc", [](char* d) { CStrCatC(d, "de", 16); }, "abcde"},
      {"CStrCatC n 3: no room", "abc", [](char* d) { CStrCatC(d, "de", 3); }, "abc"},
      {"CStrCatC null", "abc", [](char* d) { CStrCatC(d, nullptr, 16); }, "abc"},
      {"CStrCatP n 5", "abc", [&](char* d) { CStrCatP(d, de.get(), 5); }, "abcd"},
      {"CStrCatBuf n 16", "abc", [](char* d) { CStrCatBuf(d, "def", 2, 16); }, "abcde"},
      {"CStrCatBuf n 0", "abc", [](char* d) { CStrCatBuf(d, "def", 2, 0); }, "abc"},
  });
  CText dst("abc");
  // CStrCatP differs from CStrCatC in its result: it points at the appended part, here after the
  // three characters of "abc", while CStrCatC returns the start of the buffer.
  EXPECT_EQ(CStrCatP(dst.bytes, de.get(), 16), dst.bytes + 3) << "where the appended text begins";
  EXPECT_EQ(CStrCatC(dst.bytes, "f", 16), dst.bytes);
  EXPECT_STREQ(dst.bytes, "abcdef");

  // The search for the end of the text must stop after n bytes. Finding no NUL there, the call
  // changes nothing and does not add a terminator either.
  char full[4] = {'w', 'x', 'y', 'z'}; // no NUL within its 4 bytes
  EXPECT_EQ(CStrCatC(full, "q", sizeof full), full);
  EXPECT_EQ(std::string(full, 4), "wxyz");
}

// Null equals an empty string and another null, but no string with text. Pascal strings are
// compared over their full length, so "a", NUL, "b" differs from the C string "a" although both
// start alike. The row "P ab, ab" uses two separate buffers, so the bytes and not the addresses
// must match.
TEST(Equality, ByteForByteWithNullAsEmpty) {
  const PascalText ab("ab");
  const PascalText abc("abc");
  const PascalText empty("");
  const PascalText withNul(std::string("a\0b", 3));
  struct Case {
    const char* what;
    bool equal;
    bool expected;
  } const cases[] = {
      {"P null, empty", PStrEqual(nullptr, empty.get()), true},
      {"P null, null", PStrEqual(nullptr, nullptr), true},
      {"P ab, abc", PStrEqual(ab.get(), abc.get()), false},
      {"P ab, ab", PStrEqual(ab.get(), PascalText("ab").get()), true},
      {"P ab, null", PStrEqual(ab.get(), nullptr), false},
      {"PC ab, ab", PStrEqualC(ab.get(), "ab"), true},
      {"PC ab, abc", PStrEqualC(ab.get(), "abc"), false},
      {"PC abc, ab", PStrEqualC(abc.get(), "ab"), false},
      {"PC a NUL b, a", PStrEqualC(withNul.get(), "a"), false},
      {"PC empty, null", PStrEqualC(empty.get(), nullptr), true},
      {"PC null, ab", PStrEqualC(nullptr, "ab"), false},
      {"C ab, ab", CStrEqual("ab", "ab"), true},
      {"C ab, abc", CStrEqual("ab", "abc"), false},
      {"C null, empty", CStrEqual(nullptr, ""), true},
      {"C a, null", CStrEqual("a", nullptr), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.equal, c.expected) << c.what;
  }
}

// Positions count from 1. Inserting at 2 puts the text before the second character, any position
// past the end appends, and position 0 does nothing. Inserting "abc" into itself at 2 gives "a" +
// "abc" + "bc", so the source must be read as it was before the move.
TEST(PascalEdit, InsertAndDelete) {
  const PascalText xy("XY");
  const PascalText five("12345");
  const PascalText ten("0123456789");
  // 250 characters leave room for five more. Of a ten-character insertion the first five are kept,
  // and the old text stays whole even when the insertion is at the front.
  const std::string a250 = Repeat('a', 250);
  RunPascalCases({
      {"insert at 2", "abc", [&](unsigned char* d) { PStrInsert(xy.get(), d, 2); }, "aXYbc"},
      {"insert at 1", "abc", [&](unsigned char* d) { PStrInsert(xy.get(), d, 1); }, "XYabc"},
      {"insert at the end", "abc", [&](unsigned char* d) { PStrInsert(xy.get(), d, 4); }, "abcXY"},
      {"insert past the end", "abc", [&](unsigned char* d) { PStrInsert(xy.get(), d, 100); },
       "abcXY"},
      {"insert at 0", "abc", [&](unsigned char* d) { PStrInsert(xy.get(), d, 0); }, "abc"},
      {"insert null", "abc", [](unsigned char* d) { PStrInsert(nullptr, d, 1); }, "abc"},
      {"insert itself", "abc", [](unsigned char* d) { PStrInsert(d, d, 2); }, "aabcbc"},
      {"5 at the end of 250", a250, [&](unsigned char* d) { PStrInsert(five.get(), d, 251); },
       a250 + "12345"},
      {"10 at the end of 250", a250, [&](unsigned char* d) { PStrInsert(ten.get(), d, 251); },
       a250 + "01234"},
      {"10 at 255 of 250", a250, [&](unsigned char* d) { PStrInsert(ten.get(), d, 255); },
       a250 + "01234"},
      {"10 at the front of 250", a250, [&](unsigned char* d) { PStrInsert(ten.get(), d, 1); },
       "01234" + a250},
      {"delete 2, 5", "abc", [](unsigned char* d) { PStrDelete(d, 2, 5); }, "a"},
      {"delete 2, 1", "abc", [](unsigned char* d) { PStrDelete(d, 2, 1); }, "ac"},
      {"delete 1, 1", "abc", [](unsigned char* d) { PStrDelete(d, 1, 1); }, "bc"},
      {"delete 4", "abc", [](unsigned char* d) { PStrDelete(d, 4, 1); }, "abc"},
      {"delete 0", "abc", [](unsigned char* d) { PStrDelete(d, 0, 1); }, "abc"},
      {"delete count 0", "abc", [](unsigned char* d) { PStrDelete(d, 1, 0); }, "abc"},
      {"delete 255, 255", Repeat('z', 255), [](unsigned char* d) { PStrDelete(d, 255, 255); },
       Repeat('z', 254)},
  });
  // Null destinations have no buffer to check, so reaching the end without a crash is the test.
  PStrDelete(nullptr, 1, 1);
  PStrInsert(xy.get(), nullptr, 1);
}

// Unlike PStrDelete, positions start at 0, so position 3 of "abc" is its NUL and nothing is
// deleted. A count past the end deletes what is left. With UINT32_MAX, position plus count would
// wrap round to 0 in 32 bits, so the count has to be limited without relying on that sum.
TEST(CEdit, DeleteFromAZeroBasedPosition) {
  RunCCases({
      {"1, 99", "abc", [](char* d) { CStrDelete(d, 1, 99); }, "a"},
      {"1, max", "abc", [](char* d) { CStrDelete(d, 1, UINT32_MAX); }, "a"},
      {"0, 1", "abc", [](char* d) { CStrDelete(d, 0, 1); }, "bc"},
      {"1, 1", "abc", [](char* d) { CStrDelete(d, 1, 1); }, "ac"},
      {"3: at the end", "abc", [](char* d) { CStrDelete(d, 3, 1); }, "abc"},
      {"4: past the end", "abc", [](char* d) { CStrDelete(d, 4, 1); }, "abc"},
      {"count 0", "abc", [](char* d) { CStrDelete(d, 0, 0); }, "abc"},
  });
  CStrDelete(nullptr, 0, 1);
}

TEST(Formatting, PascalResultsHoldAtMost255Characters) {
  const std::string long300 = Repeat('L', 300);
  PascalText p("");
  EXPECT_EQ(PStrPrintf(p.get(), "%d", 42), 2);
  EXPECT_EQ(Text(p.get()), "42");
  // The result is the length that was stored, 255, not the 300 characters of the full text.
  EXPECT_EQ(PStrPrintf(p.get(), "%s", long300.c_str()), 255);
  EXPECT_EQ(Text(p.get()), Repeat('L', 255));

  // PStrPrintfP takes its format as a Pascal string, which need not end in a NUL, and otherwise
  // gives the same results as PStrPrintf.
  const PascalText format("<%d>");
  EXPECT_EQ(PStrPrintfP(p.get(), format.get(), 7), 3);
  EXPECT_EQ(Text(p.get()), "<7>");
  const PascalText longFormat("%s%s");
  // The full text would be 301 characters, and the limit applies to the finished text just as with
  // a C format.
  EXPECT_EQ(PStrPrintfP(p.get(), longFormat.get(), long300.c_str(), "x"), 255);
  EXPECT_EQ(Text(p.get()), Repeat('L', 255));
}

TEST(Formatting, CResultsHoldWhatTheDestinationHolds) {
  char c[4];
  // The 4 bytes hold "123" and the NUL. The result is 3, where snprintf would return the
  // untruncated length, 5.
  EXPECT_EQ(CStrPrintf(c, sizeof c, "%d", 12345), 3);
  EXPECT_STREQ(c, "123");
  EXPECT_EQ(CStrPrintf(c, sizeof c, "%d", 12), 2);
  EXPECT_STREQ(c, "12");
  // With no room or no destination nothing is written and the result is 0.
  EXPECT_EQ(CStrPrintf(c, 0, "%d", 12), 0);
  EXPECT_EQ(CStrPrintf(nullptr, 8, "%d", 12), 0);

  const PascalText format("%s!");
  char d[8];
  EXPECT_EQ(CStrPrintfP(d, sizeof d, format.get(), "ab"), 3);
  EXPECT_STREQ(d, "ab!");
  // The full text has 11 characters with its "!", but 8 bytes hold 7 and the NUL, so the mark is
  // lost.
  EXPECT_EQ(CStrPrintfP(d, sizeof d, format.get(), "abcdefghij"), 7);
  EXPECT_STREQ(d, "abcdefg");
}

TEST(Formatting, CToPStrInPlace) {
  // Large enough for the 300-character text and its NUL before the conversion; the result needs
  // 256 bytes, the length byte and 255 characters.
  char c[512];
  std::strcpy(c, "hello");
  CToPStrInPlace(c);
  EXPECT_EQ(Text(reinterpret_cast<unsigned char*>(c)), "hello");
  std::strcpy(c, Repeat('L', 300).c_str());
  CToPStrInPlace(c);
  EXPECT_EQ(Text(reinterpret_cast<unsigned char*>(c)), Repeat('L', 255));
  CToPStrInPlace(nullptr);
}

TEST(SmallTests, LengthsEmptinessAndByteRanges) {
  const PascalText ab("ab");
  const PascalText empty("");
  EXPECT_EQ(PStrLength(ab.get()), 2);
  EXPECT_EQ(PStrLength(nullptr), 0);
  EXPECT_FALSE(PStrIsEmpty(ab.get()));
  EXPECT_TRUE(PStrIsEmpty(empty.get()));
  EXPECT_TRUE(PStrIsEmpty(nullptr));
  EXPECT_TRUE(CStrIsEmpty(""));
  EXPECT_TRUE(CStrIsEmpty(nullptr));
  EXPECT_FALSE(CStrIsEmpty("a"));
  // Where char is signed, '\xE9' is negative and would fail a plain comparison with 0x80. As an
  // unsigned byte it is 233, which lies between 128 and 255.
  EXPECT_TRUE(InByteRange('\xE9', 0x80, 0xFF)) << "taken as an unsigned byte";
  EXPECT_FALSE(InByteRange('a', 0x80, 0xFF));
  // Both ends belong to the range, so a range of one value accepts that value.
  EXPECT_TRUE(InByteRange('\x80', 0x80, 0x80));
  EXPECT_FALSE(InByteRange('\x7F', 0x80, 0xFF));
}

TEST(TempCString, APascalStringOnTheStack) {
  const PascalText abc("abc");
  const PascalText p255(Repeat('p', 255));
  EXPECT_STREQ(TempCString(abc.get()), "abc");
  // Null is treated as an empty string, so the result can be passed on as a C string without a
  // test.
  EXPECT_STREQ(TempCString(nullptr), "");
  EXPECT_EQ(std::string(TempCString(p255.get())), Repeat('p', 255));
}

// ---------------------------------------------------------------------------
// Host comparisons

// A host that compares strings: records each call and answers as told.
class HostComparison : public ::testing::Test {
protected:
  // The texts are kept as std::string copies, so they can be compared after the host call has
  // returned and its C strings may be gone.
  struct Call {
    uint32_t selector;
    std::string a, b;
    int16_t mode;
  };

  // The routines are static and reach the test through gCurrent, so it is set before the host is
  // connected. Selector 969 is the equality routine and 970 the ordering one.
  HostComparison() {
    gCurrent = this;
    fHost.Serve<969>(&Equal);
    fHost.Serve<970>(&Compare);
    gCBP = fHost.Entry();
  }
  ~HostComparison() override {
    // The host is disconnected first, so nothing can call the routines once gCurrent is null.
    gCBP = nullptr;
    gCurrent = nullptr;
  }

  static BnBool BN_CDECL Equal(const char* a, const char* b, int16_t mode) {
    gCurrent->fCalls.push_back({969, a, b, mode});
    return 1;
  }
  static int16_t BN_CDECL Compare(const char* a, const char* b, int16_t mode) {
    gCurrent->fCalls.push_back({970, a, b, mode});
    // An unusual value, not -1, so that a helper which reduced the result to its sign would be
    // noticed.
    return -7;
  }

  static inline HostComparison* gCurrent = nullptr;
  FakeHost fHost;
  std::vector<Call> fCalls;
};

// Each of the three helpers is called with two Pascal strings, a Pascal and a C string, and two C
// strings. The host must see plain C strings in the same order each time.
TEST_F(HostComparison, EveryFormGoesToTheHostAsCStrings) {
  const PascalText ab("ab");
  const PascalText cd("cd");
  EXPECT_TRUE(HostStringsEqual(ab.get(), cd.get()));
  EXPECT_TRUE(HostStringsEqual(ab.get(), "ef"));
  EXPECT_TRUE(HostStringsEqual("gh", "ij"));
  EXPECT_EQ(HostCompareStrings(ab.get(), cd.get()), -7) << "passed on unchanged";
  EXPECT_EQ(HostCompareStrings(ab.get(), "ef"), -7);
  EXPECT_EQ(HostCompareStrings("gh", "ij"), -7);
  // The Alt form uses the same selector, 970, as HostCompareStrings and differs in the mode it
  // sends: 2 instead of 1.
  EXPECT_EQ(HostCompareStringsAlt(ab.get(), cd.get()), -7);
  EXPECT_EQ(HostCompareStringsAlt(ab.get(), "ef"), -7);
  EXPECT_EQ(HostCompareStringsAlt("gh", "ij"), -7);
  const struct {
    uint32_t selector;
    const char* a;
    const char* b;
    int16_t mode;
  } expected[] = {
      {969, "ab", "cd", 2}, {969, "ab", "ef", 2}, {969, "gh", "ij", 2},
      {970, "ab", "cd", 1}, {970, "ab", "ef", 1}, {970, "gh", "ij", 1},
      {970, "ab", "cd", 2}, {970, "ab", "ef", 2}, {970, "gh", "ij", 2},
  };
  // Must be an ASSERT, since the loop reads nine entries of fCalls.
  ASSERT_EQ(fCalls.size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(fCalls[i].selector, expected[i].selector) << i;
    EXPECT_EQ(fCalls[i].a, expected[i].a) << i;
    EXPECT_EQ(fCalls[i].b, expected[i].b) << i;
    EXPECT_EQ(fCalls[i].mode, expected[i].mode) << i;
  }
}

TEST_F(HostComparison, WithoutAHostFalseAndZero) {
  gCBP = nullptr;
  // Equal texts still give false, which shows that there is no local comparison to fall back on.
  EXPECT_FALSE(HostStringsEqual("a", "a"));
  EXPECT_EQ(HostCompareStrings("a", "b"), 0);
  EXPECT_EQ(HostCompareStringsAlt("a", "b"), 0);
  gCBP = fHost.Entry();
  // The second way of having no routine: the host is connected again, but it answers both
  // selectors with null. The helpers must test the routine as well as the entry.
  fHost.ServeRaw(969, nullptr);
  fHost.ServeRaw(970, nullptr);
  EXPECT_FALSE(HostStringsEqual("a", "a"));
  EXPECT_EQ(HostCompareStrings("a", "b"), 0);
  EXPECT_TRUE(fCalls.empty());
}

} // namespace
