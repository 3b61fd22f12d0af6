// Tests of TXString: the buffer and its sizes, construction, access,
// assignment, appending, concatenation, substrings, editing and formatting,
// the argument checks through the host, text taken from the string's own
// buffer, and every allocation failing.
#include <climits>
#include <cstring>
#include <cwchar>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DebugHarness.h"
#include "FailingAllocation.h"
#include "PascalText.h"
#include "kernel/TXString.h"

namespace {

using platform::BoxAnswer;
using ::testing::HasSubstr;

// Box scripts: one box expected (answered Ignore or No), or none.
const std::initializer_list<BoxAnswer> kIgnoreOne = {BoxAnswer::kIgnore};
// Named lists let the table tests pick a script with a conditional expression, where a braced list
// cannot be an operand. Each list's array lives as long as the list itself, so both last for the
// whole run.
const std::initializer_list<BoxAnswer> kNoOne = {BoxAnswer::kNo};
const std::initializer_list<BoxAnswer> kNoBox = {};

// A base with a category, so that the string's own reports are made.
TDebugObject Tester() {
  // The name is what the tests look for later: Name() returns it, host requests carry it as their
  // owner, and the title of SetAt's report ends in it. A string built without this base answers
  // "Unnamed".
  return TDebugObject("StringTest", 0x1000, 0, false);
}

// Built from pointer and length, not from the pointer alone, so a NUL inside the text is kept and
// a wrong length shows up as a wrong text.
std::string Str(const TXString& s) {
  return std::string(s.GetCString(), s.GetLength());
}

// The bytes of the buffer: the length byte, the characters, the NUL.
const unsigned char* Bytes(const TXString& s) {
  // The length byte lies directly before the first character. Stepping back from the C string
  // reaches it without calling GetPascalString, which puts up a report when the text is longer
  // than 255 characters.
  return reinterpret_cast<const unsigned char*>(s.GetCString()) - 1;
}

// The buffer rules that hold after every operation.
void ExpectSound(const TXString& s) {
  // With p at the length byte, character i is p[i + 1] and the NUL is p[length + 1]. For "abc"
  // that is 3, 'a', 'b', 'c', 0 in p[0] to p[4].
  const unsigned char* p = Bytes(s);
  // Size 0 means the string never got a block. Reading two bytes must still work then, and they
  // must be a zero length byte and a NUL, so that the string reads as empty in both the Pascal and
  // the C form.
  if (s.GetBufferSize() == 0) {
    EXPECT_EQ(s.GetLength(), 0u) << "a string without a buffer is empty";
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 0);
    return;
  }
  // The 2 stands for the length byte and the NUL, which GetLength does not count.
  EXPECT_GE(s.GetBufferSize(), s.GetLength() + 2);
  // The length byte cannot hold more than 255, so it stops there while GetLength goes on: 254
  // gives 254, 300 gives 255.
  EXPECT_EQ(p[0], s.GetLength() < 255 ? s.GetLength() : 255u);
  EXPECT_EQ(p[s.GetLength() + 1], 0) << "the NUL after the text";
}

// The one box of a failed check whose condition is check, when check is not
// null (without one, the harness's empty script fails on any box).
void ExpectFailedCheck(const DebugHarness& harness, const char* check) {
  if (check == nullptr) {
    return;
  }
  // ASSERT guards the index in the next statement. It leaves only this helper, so the calling test
  // goes on with its next case.
  ASSERT_EQ(harness.Boxes().Shown().size(), 1u) << check;
  EXPECT_THAT(harness.Boxes().Shown()[0].text, HasSubstr("ASSERT(" + std::string(check) + ")"));
}

// A string of n characters '0' to '9' repeated.
std::string Digits(uint32_t n) {
  // The character at index i is the digit i % 10, so a piece that was moved, lost or doubled shows
  // at once in the compared text. Digits(12) is "012345678901".
  std::string text;
  for (uint32_t i = 0; i < n; ++i) {
    text += static_cast<char>('0' + i % 10);
  }
  return text;
}

// ---------------------------------------------------------------------------
// The buffer

TEST(TXStringBuffer, DefaultStringHas32BytesAndAnEmptyText) {
  // The 32 bytes belong to the default constructor. A string made from a null pointer is just as
  // empty but has 16, as the constructor table further down shows.
  const TXString s;
  EXPECT_EQ(s.GetBufferSize(), 32u);
  EXPECT_EQ(s.GetLength(), 0u);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(s.GetPascalString()[0], 0);
  EXPECT_EQ(s.GetPascalString()[1], 0);
  EXPECT_STREQ(s.GetCString(), "");
  EXPECT_STREQ(s.Name(), "Unnamed");
}

TEST(TXStringBuffer, ReserveGrowsExactlyIn16ByteSteps) {
  // The size is chars + 2 rounded up to a multiple of 16: 30 needs 32 and gets 32, 31 needs 33 and
  // gets 48, 1000 needs 1002 and gets 1008. The steps run on one string, so their order counts:
  // {0, 64} shows that a smaller request leaves the size reached before it.
  struct Step {
    uint32_t chars, size;
  } const steps[] = {{14, 32}, {30, 32}, {31, 48}, {46, 48}, {47, 64}, {0, 64}, {1000, 1008}};
  TXString s;
  for (const Step& step : steps) {
    EXPECT_TRUE(s.ReserveBuffer(step.chars));
    EXPECT_EQ(s.GetBufferSize(), step.size) << "ReserveBuffer(" << step.chars << ")";
    ExpectSound(s);
  }
}

// Within the room of its block (KrRoom) a buffer grows without asking the
// heap, so the failure hook is not reached; beyond the room it is. The
// buffer's size is the exact-fit one either way.
TEST(TXStringBuffer, GrowsIntoItsBlocksRoomWithoutTheHeap) {
  TXString s;
  ASSERT_TRUE(s.ReserveBuffer(142)); // 144 bytes, in a block that holds 192
  // Set up after the first reservation, so the next request that reaches the heap is the one that
  // fails. 190 characters need exactly 192 bytes and stay within the block, so Used() must still
  // be false after them.
  FailingAllocation failing(1);
  EXPECT_TRUE(s.ReserveBuffer(190));
  EXPECT_EQ(s.GetBufferSize(), 192u);
  EXPECT_FALSE(failing.Used());
  const std::string text(190, 'y');
  s += text.c_str(); // fills the buffer
  EXPECT_EQ(Str(s), text);
  ExpectSound(s);
  // 191 characters need 193 bytes, rounded up to 208. This request does reach the heap and fails,
  // and the refusal must leave the size at 192.
  EXPECT_FALSE(s.ReserveBuffer(191)) << "208 bytes are beyond the room";
  EXPECT_TRUE(failing.Used());
  EXPECT_EQ(s.GetBufferSize(), 192u);
}

TEST(TXStringBuffer, AppendingGrowsOnlyWhenTheTextNoLongerFits) {
  // Length -> buffer size, appending one character at a time.
  struct Step {
    // Both numbers are totals: the loop below appends only the characters missing since the last
    // step. The buffer grows when length + 2 passes its size, so character 31 takes it from 32 to
    // 48 and character 63 from 64 to 80.
    uint32_t length, size;
  } const steps[] = {{30, 32}, {31, 48}, {46, 48}, {47, 64}, {62, 64}, {63, 80}, {300, 304}};
  TXString s;
  uint32_t length = 0;
  for (const Step& step : steps) {
    while (length < step.length) {
      s += 'x';
      ++length;
    }
    EXPECT_EQ(s.GetBufferSize(), step.size) << "length " << step.length;
    ExpectSound(s);
  }
}

TEST(TXStringBuffer, ShrinkingGivesMemoryBack) {
  TXString s("abc");
  // "abc" starts with 16 bytes. 100 characters need 102, rounded up to 112.
  s.ReserveBuffer(100);
  EXPECT_EQ(s.GetBufferSize(), 112u);
  s.Clear(true);
  EXPECT_EQ(s.GetBufferSize(), 112u) << "Clear(true) keeps the buffer";
  // The new text fits the 112 bytes, so the assignment leaves them in place and ShrinkBuffer has
  // something to give back. It cuts to length + 2 without rounding to 16.
  s = "abcdefghij";
  s.ShrinkBuffer();
  EXPECT_EQ(s.GetBufferSize(), 12u) << "exactly the text, its length byte and NUL";
  EXPECT_EQ(Str(s), "abcdefghij");
  // Two bytes are the least a buffer has: a zero length byte and the NUL. Clear(true) above
  // empties the text too but leaves the size alone.
  s.Clear(false);
  EXPECT_EQ(s.GetBufferSize(), 2u);
  ExpectSound(s);
}

TEST(TXStringBuffer, ReallocNeverCutsTheText) {
  DebugHarness harness{BoxAnswer::kNo};
  TXString s("abcdefghij");
  // Ten characters need 12 bytes, so a request for 4 is raised instead of cutting the text. It
  // makes no report: the single box counted at the end belongs to the request for 1 byte, which is
  // below the two bytes an empty string needs.
  EXPECT_TRUE(s.ReallocBuffer(4));
  EXPECT_EQ(s.GetBufferSize(), 12u) << "raised to what the text needs";
  EXPECT_EQ(Str(s), "abcdefghij");
  TXString empty;
  EXPECT_TRUE(empty.ReallocBuffer(1)); // the stop report, then 2 bytes
  EXPECT_EQ(empty.GetBufferSize(), 2u);
  ASSERT_EQ(harness.Boxes().Shown().size(), 1u);
  EXPECT_THAT(harness.Boxes().Shown()[0].text,
              HasSubstr("TXString buffer must be large enough to hold Pascal length byte and C "
                        "terminator (newSize = 1)"));
  // The title names TXString and not the string's base, unlike SetAt's report, whose title carries
  // the base name.
  EXPECT_EQ(harness.Boxes().Shown()[0].title, "DSTOP w/IF from TXString");
}

TEST(TXStringBuffer, ThreeHundredCharactersShowTheirFirst255AsPascal) {
  DebugHarness harness{BoxAnswer::kNo};
  // Building a text of 300 characters is no error. The report comes only when the Pascal form is
  // asked for, which is why the box list is checked once before GetPascalString and once after it.
  TXString s(Tester(), Digits(300).c_str());
  EXPECT_EQ(s.GetLength(), 300u);
  EXPECT_EQ(Bytes(s)[0], 255);
  EXPECT_EQ(s.GetCString()[300], '\0');
  EXPECT_EQ(std::strlen(s.GetCString()), 300u) << "a full C string";
  EXPECT_TRUE(harness.Boxes().Shown().empty());

  // The call reports and still returns the string's own buffer, not a shortened copy. A reader who
  // trusts the length byte sees the first 255 of the 300 characters.
  const unsigned char* p = s.GetPascalString();
  EXPECT_EQ(p, Bytes(s));
  ASSERT_EQ(harness.Boxes().Shown().size(), 1u);
  EXPECT_THAT(harness.Boxes().Shown()[0].text,
              HasSubstr("You are trying to convert to a Pascal string > 255 characters (300 to "
                        "be exact)."));

  // 256 bytes are one length byte and the 255 characters it can count. CopyToPascal stops there
  // and leaves out the other 45.
  unsigned char copy[256] = {};
  s.CopyToPascal(copy);
  EXPECT_EQ(copy[0], 255);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(copy) + 1, 255), Digits(255));
}

TEST(TXStringBuffer, ResizeTruncatesReservesOrEmpties) {
  // The source has 10 characters in 16 bytes. Asking for 20 only makes room, 20 + 2 rounded up to
  // 32, and the length stays 10 because no fill character is given. Asking for 0 also gives memory
  // back, down to 2 bytes.
  struct Case {
    uint32_t len;
    const char* text;
    uint32_t size;
  } const cases[] = {
      {5, "01234", 16},       // truncated; the buffer stays
      {20, "0123456789", 32}, // room for 20, length kept
      {0, "", 2},             // Clear(false)
      {10, "0123456789", 16}, // the length itself: nothing to do
  };
  for (const Case& c : cases) {
    TXString s("0123456789");
    EXPECT_TRUE(s.Resize(c.len));
    EXPECT_EQ(Str(s), c.text) << "Resize(" << c.len << ")";
    EXPECT_EQ(s.GetBufferSize(), c.size) << "Resize(" << c.len << ")";
    ExpectSound(s);
  }
}

TEST(TXStringBuffer, ResizeWithAFillCharacter) {
  TXString s("abc");
  // With a fill character the length does change: from 3 to 8, so five 'x' are added. In the
  // shorter call below the character has no effect and the text is cut to 2.
  EXPECT_TRUE(s.Resize(8, 'x'));
  EXPECT_EQ(Str(s), "abcxxxxx");
  EXPECT_TRUE(s.Resize(2, 'y'));
  EXPECT_EQ(Str(s), "ab") << "shorter: nothing is filled";
  ExpectSound(s);
}

TEST(TXStringBuffer, ResizeWithNulFailsTheLengthCheck) {
  DebugHarness harness{BoxAnswer::kIgnore};
  TXString s("abc");
  // Eight is recorded as the length, but a C string ends at its first NUL, here the first filled
  // byte at index 3. The check compares 8 with 3 and fails. Once the box is answered Ignore, the
  // call still succeeds and the length stays 8.
  EXPECT_TRUE(s.Resize(8, '\0'));
  EXPECT_EQ(s.GetLength(), 8u);
  EXPECT_EQ(std::strlen(s.GetCString()), 3u);
  ASSERT_EQ(harness.Boxes().Shown().size(), 1u);
  const std::string& box = harness.Boxes().Shown()[0].text;
  EXPECT_THAT(box, HasSubstr("Kernel/String.X.cpp("));
  EXPECT_THAT(box,
              HasSubstr("TXString: DEBUGSTOP ASSERT(len == (size_t)lstrlen(&fData[1])) failed!"));
}

TEST(TXStringBuffer, SetLengthRefusesALengthPastTheBuffer) {
  DebugHarness harness{BoxAnswer::kIgnore};
  TXString s("abc"); // 16 bytes: room for 14 characters
  // GetPascalBuffer returns the address of the length byte, so the text starts one further on. The
  // 14 characters fill the room of the 16 bytes and overwrite the old NUL after "abc", so
  // SetLength has to set the end of the text.
  std::memset(s.GetPascalBuffer(14) + 1, 'z', 14);
  EXPECT_NE(s.SetLength(14), nullptr);
  EXPECT_EQ(Str(s), std::string(14, 'z'));
  // A length of 15 would need 17 bytes. After Ignore the call goes on but leaves the length of 14
  // as it was, so the NUL stays inside the buffer.
  s.SetLength(15);
  EXPECT_EQ(s.GetLength(), 14u) << "refused";
  ASSERT_EQ(harness.Boxes().Shown().size(), 1u);
  EXPECT_THAT(harness.Boxes().Shown()[0].text, HasSubstr("ASSERT(len <= Capacity())"));
  ExpectSound(s);
}

TEST(TXStringBuffer, SyncLengthFindsTheNulWithinTheBuffer) {
  TXString s;
  unsigned char* buffer = s.GetPascalBuffer(10);
  // Six bytes are the five letters and their NUL. Neither the length byte nor the length is
  // touched here, so SyncLength has to find 5 by looking for the NUL.
  std::memcpy(buffer + 1, "hello", 6);
  s.SyncLength();
  EXPECT_EQ(Str(s), "hello");
  EXPECT_EQ(s.GetPascalString()[0], 5);

  // No NUL at all: the text ends at the buffer's last byte.
  std::memset(s.GetPascalBuffer(30), 'q', s.GetBufferSize());
  // The fill covered the length byte and the place of the NUL too. The search must stop at the end
  // of the buffer: 32 bytes give a length of 30, and the last byte becomes the NUL again, as
  // ExpectSound checks.
  s.SyncLength();
  EXPECT_EQ(s.GetLength(), s.GetBufferSize() - 2);
  ExpectSound(s);
}

TEST(TXStringBuffer, SizesThatWouldWrapAreRefused) {
  TXString s("abc");
  // UINT32_MAX + 2 would wrap to 1 in 32 bits. UINT32_MAX - 15 survives the addition of 2 but
  // would wrap to 0 when rounded up to a multiple of 16, so both steps need their own limit.
  EXPECT_FALSE(s.ReserveBuffer(UINT32_MAX));
  EXPECT_FALSE(s.ReserveBuffer(UINT32_MAX - 15));
  EXPECT_FALSE(s.Resize(UINT32_MAX, 'x'));
  // Insert returns nothing that is checked here, so the refusal shows in the unchanged text and
  // size. Added in 32 bits, 3 + UINT32_MAX would come out as 2, which looks like a length that
  // fits.
  s.Insert(1, 'x', UINT32_MAX);
  EXPECT_EQ(Str(s), "abc");
  EXPECT_EQ(s.GetBufferSize(), 16u);
}

// ---------------------------------------------------------------------------
// Construction

TEST(TXStringConstruction, EachConstructorSizesItsBufferAndSetsItsBase) {
  const PascalText ps("pascal");
  TXString longer("twenty characters..");
  // The source now has a far larger buffer than its 19 characters need. The copies in the table
  // must have 32 bytes, 19 + 2 rounded up, which shows that a copy is sized by the text and not by
  // the source's buffer.
  longer.ReserveBuffer(500);
  struct Case {
    const char* what;
    // The string is built when the loop calls make, not when the table is filled. The lambdas hold
    // ps and longer by reference, so both must be declared before the table and outlive it.
    std::function<TXString()> make;
    const char* text;
    uint32_t size;
    const char* base;
  } const cases[] = {
      {"default", [] { return TXString(); }, "", 32, "Unnamed"},
      {"copy", [&] { return TXString(longer); }, "twenty characters..", 32, "Unnamed"},
      {"dbg, capacity", [] { return TXString(Tester(), 100u); }, "", 112, "StringTest"},
      {"dbg, C", [] { return TXString(Tester(), "abc"); }, "abc", 16, "StringTest"},
      {"dbg, Pascal", [&] { return TXString(Tester(), ps.get()); }, "pascal", 16, "StringTest"},
      {"dbg, string", [&] { return TXString(Tester(), longer); }, "twenty characters..", 32,
       "StringTest"},
      {"ch, count", [] { return TXString('-', 20); }, "--------------------", 32, "Unnamed"},
      {"C", [] { return TXString("abc"); }, "abc", 16, "Unnamed"},
      {"Pascal", [&] { return TXString(ps.get()); }, "pascal", 16, "Unnamed"},
      {"null C", [] { return TXString(static_cast<const char*>(nullptr)); }, "", 16, "Unnamed"},
      {"null Pascal", [] { return TXString(static_cast<const unsigned char*>(nullptr)); }, "", 16,
       "Unnamed"},
  };
  for (const Case& c : cases) {
    // The lambda returns the new object directly, so s is the very object the constructor made. A
    // copy in between would carry the base "Unnamed" and hide the one under test.
    const TXString s = c.make();
    EXPECT_EQ(Str(s), c.text) << c.what;
    EXPECT_EQ(s.GetBufferSize(), c.size) << c.what;
    EXPECT_STREQ(s.Name(), c.base) << c.what;
    ExpectSound(s);
  }
}

TEST(TXStringConstruction, CopiesNeverShareBuffersOrBases) {
  TXString original(Tester(), "abc");
  // The copy constructor takes the text but not the base: the source is called "StringTest", the
  // copy "Unnamed". The test of SetAt below then shows that the two have separate buffers.
  TXString copy(original);
  EXPECT_STREQ(copy.Name(), "Unnamed");
  EXPECT_NE(copy.GetCString(), original.GetCString());
  copy.SetAt(0, 'X');
  EXPECT_EQ(Str(original), "abc");
  // The base is set apart from the text. Once set, it must survive the assignment that follows,
  // which replaces only the text.
  copy.SetDebugObject(Tester());
  EXPECT_STREQ(copy.Name(), "StringTest");
  copy = original;
  EXPECT_STREQ(copy.Name(), "StringTest") << "assignment keeps the base";
}

TEST(TXStringConstruction, InitBufferStartsAgain) {
  TXString s(Tester(), "abcdef");
  // Text and base are both reset, as for a newly built string. The size comes from the argument:
  // 40 + 2 rounded up to 48.
  s.InitBuffer(40);
  EXPECT_EQ(Str(s), "");
  EXPECT_EQ(s.GetBufferSize(), 48u);
  EXPECT_STREQ(s.Name(), "Unnamed");
}

// ---------------------------------------------------------------------------
// Access

TEST(TXStringAccess, CharactersAtAndPastTheEnd) {
  // Two answers for two failing calls, GetCharPtr(3, false) and GetCharPtr(9, true). The reads
  // before them must put up no box.
  DebugHarness harness{BoxAnswer::kIgnore, BoxAnswer::kIgnore};
  TXString s(Tester(), "abc");
  EXPECT_EQ(s.GetAt(1), 'b');
  EXPECT_EQ(s.GetAt(3), '\0') << "the NUL";
  // Index 3 equals the length and is the place of the NUL. With true it is a valid position inside
  // the buffer, with false it counts as past the end.
  EXPECT_EQ(s.GetCharPtr(3, true), s.GetCString() + 3);
  EXPECT_TRUE(harness.Boxes().Shown().empty());

  // After the failed check the caller gets a pointer to a byte outside the string, so a write
  // through it cannot change the text. The byte is shared and is set back to NUL each time it is
  // handed out, so a caller must not keep anything in it.
  char* scratch = s.GetCharPtr(3, false);
  EXPECT_NE(scratch, s.GetCString() + 3);
  EXPECT_EQ(*scratch, '\0');
  *scratch = 'Z'; // a caller writing into the scratch byte
  EXPECT_EQ(s.GetCharPtr(9, true), scratch) << "one byte shared by all";
  EXPECT_EQ(*scratch, '\0') << "NUL again when handed out";
  ASSERT_EQ(harness.Boxes().Shown().size(), 2u);
  EXPECT_THAT(harness.Boxes().Shown()[0].text,
              HasSubstr("ASSERT((bAllowNull ? nIndex <= fLength : nIndex < fLength))"));
  EXPECT_EQ(Str(s), "abc");
}

TEST(TXStringAccess, SetAtReplacesAppendsOrStops) {
  DebugHarness harness{BoxAnswer::kNo};
  TXString s(Tester(), "abc");
  // The index decides: below the length it replaces, at the length it appends, beyond it the
  // string is left alone and a report is made. After the append the length is 4, so 5 is the first
  // index that is refused.
  s.SetAt(1, 'X');
  EXPECT_EQ(Str(s), "aXc");
  s.SetAt(3, 'd');
  EXPECT_EQ(Str(s), "aXcd");
  EXPECT_TRUE(harness.Boxes().Shown().empty());
  s.SetAt(5, 'e');
  EXPECT_EQ(Str(s), "aXcd");
  ASSERT_EQ(harness.Boxes().Shown().size(), 1u);
  EXPECT_THAT(harness.Boxes().Shown()[0].text,
              HasSubstr("TXString: Trying to set character beyond end of string."));
  EXPECT_EQ(harness.Boxes().Shown()[0].title, "DSTOP from StringTest");
}

TEST(TXStringAccess, CopiesCheckTheirDestinationWithTheHost) {
  const TXString s(Tester(), "abc");
  DebugHarness harness; // sees only the copies' checks
  char c[8];
  // The '#' fill marks the bytes that were not written. In the Pascal copy byte 4 must still be
  // '#', because that form gets no NUL.
  std::memset(c, '#', sizeof c);
  s.CopyToC(c);
  EXPECT_STREQ(c, "abc");
  unsigned char p[8];
  std::memset(p, '#', sizeof p);
  s.CopyToPascal(p);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(p), 5), std::string("\3abc#", 5))
      << "the length byte and the characters only";
  // A null destination is still passed to the host, so it adds a request like the others. Only the
  // copying is left out.
  s.CopyToC(nullptr); // nothing copied, nothing crashes
  s.CopyToPascal(nullptr);

  ASSERT_EQ(harness.Requests().size(), 4u);
  const struct {
    const char* expression;
    const void* pointer;
    // Both sizes are 4 for different reasons: the C copy writes three characters and the NUL, the
    // Pascal copy the length byte and three characters.
    int32_t size;
  } expected[] = {{"sz", c, 4}, {"ps", p, 4}, {"sz", nullptr, 4}, {"ps", nullptr, 4}};
  for (size_t i = 0; i < 4; ++i) {
    const DebugHarness::Request& r = harness.Requests()[i];
    EXPECT_EQ(r.code, kKludgeDebugCheckPointer);
    EXPECT_EQ(r.owner, "StringTest");
    EXPECT_EQ(r.file, "Kernel/String.X.cpp");
    EXPECT_EQ(r.expression, expected[i].expression);
    EXPECT_EQ(r.pointer, expected[i].pointer);
    EXPECT_EQ(r.size, expected[i].size);
  }
}

TEST(TXStringAccess, NumbersFromTheText) {
  // Reading stops at the first character that does not belong to the number, and an empty text
  // gives 0. ToLong is held within the int32_t range, so 99999999999 gives INT32_MAX whatever the
  // width of long. The doubles can be compared with == because each value here has an exact double
  // form.
  struct Case {
    const char* text;
    int32_t asLong;
    double asDouble;
  } const cases[] = {
      {"42abc", 42, 42.0},
      {"-7", -7, -7.0},
      {"", 0, 0.0},
      {"3.5x", 3, 3.5},
      {"2147483647", INT32_MAX, 2147483647.0},
      {"99999999999", INT32_MAX, 99999999999.0},
      {"-99999999999", INT32_MIN, -99999999999.0},
  };
  for (const Case& c : cases) {
    const TXString s(c.text);
    EXPECT_EQ(s.ToLong(), c.asLong) << c.text;
    EXPECT_EQ(s.ToDouble(), c.asDouble) << c.text;
  }
}

// ---------------------------------------------------------------------------
// Assignment, appending and concatenation

TEST(TXStringAssign, EveryFormReplacesTheText) {
  const PascalText ps("pas");
  const TXString other("other");
  // The casts on nullptr choose between the C and the Pascal overload, which a bare nullptr would
  // leave ambiguous. Assign(0) must take 0 as a number and give "0", although a literal 0 could
  // also be a null pointer.
  struct Case {
    const char* what;
    std::function<void(TXString&)> assign;
    const char* text;
  } const cases[] = {
      {"C", [](TXString& s) { s = "xy"; }, "xy"},
      {"Pascal", [&](TXString& s) { s = ps.get(); }, "pas"},
      {"string", [&](TXString& s) { s = other; }, "other"},
      {"number", [](TXString& s) { s = -2147483647 - 1; }, "-2147483648"},
      {"zero", [](TXString& s) { s.Assign(0); }, "0"},
      {"null", [](TXString& s) { s = static_cast<const char*>(nullptr); }, ""},
      {"null Pascal", [](TXString& s) { s = static_cast<const unsigned char*>(nullptr); }, ""},
  };
  for (const Case& c : cases) {
    // The old text is longer than each replacement, so anything left of it would show in the
    // compared text.
    TXString s(Tester(), "previous text");
    c.assign(s);
    EXPECT_EQ(Str(s), c.text) << c.what;
    EXPECT_STREQ(s.Name(), "StringTest") << c.what;
    ExpectSound(s);
  }
}

TEST(TXStringAppend, EveryFormAppends) {
  const PascalText ps("cd");
  // Null pointers and the NUL character append nothing and are no error. The NUL character is
  // taken as a C string of one character, which is empty.
  struct Case {
    const char* what;
    std::function<void(TXString&)> append;
    const char* text;
  } const cases[] = {
      {"C", [](TXString& s) { s += "cd"; }, "abcd"},
      {"Pascal", [&](TXString& s) { s += ps.get(); }, "abcd"},
      {"char", [](TXString& s) { s += 'c'; }, "abc"},
      {"number", [](TXString& s) { s += -2147483647 - 1; }, "ab-2147483648"},
      {"string", [](TXString& s) { s += TXString("xyz"); }, "abxyz"},
      {"null C", [](TXString& s) { s += static_cast<const char*>(nullptr); }, "ab"},
      {"null Pascal", [](TXString& s) { s += static_cast<const unsigned char*>(nullptr); }, "ab"},
      {"NUL char", [](TXString& s) { s += '\0'; }, "ab"},
      {"empty", [](TXString& s) { s += ""; }, "ab"},
  };
  for (const Case& c : cases) {
    TXString s("ab");
    c.append(s);
    EXPECT_EQ(Str(s), c.text) << c.what;
    ExpectSound(s);
  }
}

// A long, of whatever width the target gives it, as its whole decimal text.
TEST(TXStringAppend, ALongIsAssignedAndAppendedAsItsDecimalText) {
  // Where long has 64 bits, its limits do not fit in an int, so a conversion through int on the
  // way would give the wrong digits.
  const long values[] = {0, -7, LONG_MIN, LONG_MAX};
  for (const long v : values) {
    const std::string text = std::to_string(v);
    TXString s("ab");
    s.Append(v);
    EXPECT_EQ(Str(s), "ab" + text);
    s += v;
    EXPECT_EQ(Str(s), std::string("ab").append(text).append(text));
    s.Assign(v);
    EXPECT_EQ(Str(s), text);
    // A different text is put in between, because s already holds the number from Assign and an
    // operator= that did nothing would go unnoticed.
    s = "x";
    s = v;
    EXPECT_EQ(Str(s), text);
    ExpectSound(s);
  }
}

TEST(TXStringAppend, APascalStringWithANulIsAppendedAndReported) {
  DebugHarness harness{BoxAnswer::kIgnore};
  // The length is given explicitly, since std::string would otherwise stop at the NUL and hold
  // only "x".
  const PascalText ps(std::string("x\0y", 3));
  TXString s("ab");
  // Appending goes by the length byte, so all three bytes arrive and the length is 2 + 3 = 5. The
  // length check then counts only "abx" up to the NUL, and 3 against 5 makes the report.
  s.Append(ps.get());
  EXPECT_EQ(s.GetLength(), 5u);
  EXPECT_EQ(std::string(s.GetCString(), 5), std::string("abx\0y", 5));
  ASSERT_EQ(harness.Boxes().Shown().size(), 1u);
  EXPECT_THAT(harness.Boxes().Shown()[0].text, HasSubstr("ASSERT(len == (size_t)lstrlen"));
}

TEST(TXStringAppend, ArgumentsGoToTheHostInGuardMode) {
  DebugHarness harness; // the host complains: guard mode does not act on it
  const PascalText ps("p");
  // Built with a capacity and no text, so the constructor adds nothing to the list of requests
  // even though the harness already exists.
  TXString s(Tester(), 10u);
  harness.SetVerdict(3);
  s.Append("c");
  s.Append(ps.get());
  s.Assign("a");
  // A null pointer is passed to the host before it is treated as empty text, which makes it the
  // fourth request. The text stays "a" until the 'd' is appended.
  s.Append(static_cast<const char*>(nullptr));
  s.Append('d'); // as the C string "d"
  EXPECT_EQ(Str(s), "ad");
  const struct {
    int16_t code;
    const char* expression;
  } expected[] = {{kKludgeDebugCheckCString, "sz"},
                  {kKludgeDebugCheckPString, "ps"},
                  {kKludgeDebugCheckCString, "sz"},
                  {kKludgeDebugCheckCString, "sz"},
                  {kKludgeDebugCheckCString, "sz"}};
  ASSERT_EQ(harness.Requests().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const DebugHarness::Request& r = harness.Requests()[i];
    EXPECT_EQ(r.code, expected[i].code) << i;
    EXPECT_EQ(r.expression, expected[i].expression) << i;
    EXPECT_EQ(r.owner, "StringTest") << i;
    EXPECT_EQ(r.file, "Kernel/String.X.cpp") << i;
    // In guard mode the host is not asked for a verdict, so the 3 set above cannot stop an
    // operation. The editing calls, tested further down, do ask for one.
    EXPECT_FALSE(r.wantVerdict) << i;
    EXPECT_EQ(r.size, 0) << i;
    EXPECT_EQ(r.valueB, 0) << i;
  }
  EXPECT_EQ(harness.Requests()[3].pointer, nullptr);
}

TEST(TXStringConcatenation, LeftOperandThenRight) {
  const PascalText cd("cd");
  const PascalText ab("ab");
  // Only the left operand has a named base. The results must still be "Unnamed": a sum takes its
  // text from the operands and its base from neither.
  TXString left(Tester(), "ab");
  const TXString right("cd");
  struct Case {
    const char* what;
    TXString result;
    const char* text;
  } const cases[] = {
      {"string + string", left + right, "abcd"},     {"string + char", left + 'c', "abc"},
      {"string + C", left + "cd", "abcd"},           {"string + Pascal", left + cd.get(), "abcd"},
      {"char + string", 'a' + TXString("b"), "ab"},  {"C + string", "ab" + right, "abcd"},
      {"Pascal + string", ab.get() + right, "abcd"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Str(c.result), c.text) << c.what;
    EXPECT_STREQ(c.result.Name(), "Unnamed") << c.what;
  }
}

// ---------------------------------------------------------------------------
// Text from the string's own buffer

TEST(TXStringOwnText, ReadWhereItLiesWhileTheBufferMoves) {
  const std::string twenty = Digits(20);
  // Most of these cases are hard because the source moves during the edit. In "insert across the
  // point" the source starts at 3 and the insertion point is 5: characters 3 and 4 stay, while
  // those from 5 on are pushed 17 places right to make room. The inserted text must still be the
  // old text from 3 on.
  struct Case {
    const char* what;
    std::function<void(TXString&)> edit;
    std::string text;
  } const cases[] = {
      {"append itself", [](TXString& s) { s.Append(s); }, twenty + twenty},
      {"append its C string", [](TXString& s) { s += s.GetCString() + 15; }, twenty + "56789"},
      {"append its Pascal string", [](TXString& s) { s += s.GetPascalString(); }, twenty + twenty},
      {"append from past its NUL",
       [](TXString& s) {
         // The buffer keeps its bytes behind the new NUL, so index 11 still points into the old
         // text. A pointer beyond the NUL but inside the string's own buffer must count as empty,
         // and nothing is appended.
         s.Resize(10);
         s += s.GetCString() + 11;
       },
       twenty.substr(0, 10)},
      {"assign itself", [](TXString& s) { s.Assign(s); }, twenty},
      {"operator= itself",
       [](TXString& s) {
         const TXString& same = s;
         s = same;
       },
       twenty},
      {"assign its tail", [](TXString& s) { s = s.GetCString() + 2; }, twenty.substr(2)},
      {"insert itself", [](TXString& s) { s.Insert(1, s.GetCString()); },
       "0" + twenty + twenty.substr(1)},
      {"insert its tail at the front", [](TXString& s) { s.Insert(0, s.GetCString() + 10); },
       twenty.substr(10) + twenty},
      {"insert its head at the end", [](TXString& s) { s.Insert(20, s.GetCString()); },
       twenty + twenty},
      {"insert across the point", [](TXString& s) { s.Insert(5, s.GetCString() + 3); },
       twenty.substr(0, 5) + twenty.substr(3) + twenty.substr(5)},
      {"format its own text", [](TXString& s) { s.Format("<%s>", s.GetCString()); },
       "<" + twenty + ">"},
      {"itself as the format", [](TXString& s) { s.Format(s); }, twenty},
  };
  for (const Case& c : cases) {
    // Twenty characters take 32 bytes, with room for 30. A result of 40 therefore has to grow
    // while it reads from itself, and inserting the last ten at the front gives exactly 30 and has
    // to work within the same buffer.
    TXString s(twenty.c_str());
    c.edit(s);
    EXPECT_EQ(Str(s), c.text) << c.what;
    ExpectSound(s);
  }
}

// ---------------------------------------------------------------------------
// Substrings

TEST(TXStringSubstring, MidLeftAndRightWithTheirChecks) {
  // Only one check is reported per call: Mid(4, 1) also ends past the text, but the start is
  // tested first. A count that is too large is cut to what is there, while a bad start gives an
  // empty string. With UINT32_MAX, 1 + count would wrap to 0 and seem to fit, yet the check must
  // fail.
  struct Case {
    const char* source;
    std::function<TXString(const TXString&)> cut;
    const char* text;
    const char* failedCheck; // null: none
  } const cases[] = {
      {"abcd", [](const TXString& s) { return s.Mid(1, 2); }, "bc", nullptr},
      {"abcd", [](const TXString& s) { return s.Mid(1, 10); }, "bcd", "nFirst + nCount <= fLength"},
      {"abcd", [](const TXString& s) { return s.Mid(1, UINT32_MAX); }, "bcd",
       "nFirst + nCount <= fLength"},
      {"abcd", [](const TXString& s) { return s.Mid(4, 1); }, "", "nFirst < fLength"},
      {"abcd", [](const TXString& s) { return s.Mid(1, 0); }, "", nullptr},
      {"abcd", [](const TXString& s) { return s.Mid(2); }, "cd", nullptr},
      {"", [](const TXString& s) { return s.Left(1); }, "", "nFirst < fLength"},
      {"", [](const TXString& s) { return s.Mid(0); }, "", "nFirst < fLength"},
      {"abc", [](const TXString& s) { return s.Right(5); }, "", "nFirst < fLength"},
      {"abc", [](const TXString& s) { return s.Right(2); }, "bc", nullptr},
      {"abc", [](const TXString& s) { return s.Left(2); }, "ab", nullptr},
  };
  for (const Case& c : cases) {
    // The script must be ready before the cut is made. Cases without a failed check get an empty
    // script, so a box that nobody expected fails the test.
    DebugHarness harness(c.failedCheck != nullptr ? kIgnoreOne : kNoBox);
    const TXString s(Tester(), c.source);
    const TXString part = c.cut(s);
    EXPECT_EQ(Str(part), c.text) << c.source << " -> " << c.text;
    EXPECT_STREQ(part.Name(), "Unnamed");
    EXPECT_EQ(Str(s), c.source) << "the source is unchanged";
    ExpectSound(part);
    ExpectFailedCheck(harness, c.failedCheck);
  }
}

TEST(TXStringSubstring, ACopyWithAFittingBuffer) {
  // The source has 112 bytes for its 100 characters. The part is sized by its own 40 and does not
  // take over the source's size.
  const TXString s(Digits(100).c_str());
  const TXString part = s.Mid(10, 40);
  EXPECT_EQ(Str(part), Digits(100).substr(10, 40));
  EXPECT_EQ(part.GetBufferSize(), 48u) << "40 + 2 rounded up";
}

// ---------------------------------------------------------------------------
// Editing

TEST(TXStringEdit, DeleteAndInsert) {
  const PascalText xy("xy");
  // Insert ends a Pascal text at its NUL, so only "x" goes in and no check fails. Append treats
  // the same text differently: it takes all three bytes and reports the length.
  const PascalText withNul(std::string("x\0y", 3));
  // Delete cuts a count that is too large without a report, even UINT32_MAX, where pos + count
  // would wrap. A position past the end fails a check, and after Ignore Delete does nothing while
  // Insert adds at the end. A count of 0 fails a check in Insert but not in Delete.
  struct Case {
    const char* source;
    std::function<void(TXString&)> edit;
    const char* text;
    const char* failedCheck;
  } const cases[] = {
      {"abcd", [](TXString& s) { s.Delete(1, 99); }, "a", nullptr},
      {"abcd", [](TXString& s) { s.Delete(1, UINT32_MAX); }, "a", nullptr},
      {"abcd", [](TXString& s) { s.Delete(0, 2); }, "cd", nullptr},
      {"abcd", [](TXString& s) { s.Delete(1, 0); }, "abcd", nullptr},
      {"abcd", [](TXString& s) { s.Delete(4, 1); }, "abcd", "pos < fLength"},
      {"ab", [](TXString& s) { s.Insert(0, "xy"); }, "xyab", nullptr},
      {"ab", [](TXString& s) { s.Insert(2, "xy"); }, "abxy", nullptr},
      {"ab", [&](TXString& s) { s.Insert(1, xy.get()); }, "axyb", nullptr},
      {"ab", [&](TXString& s) { s.Insert(1, withNul.get()); }, "axb", nullptr},
      {"ab", [](TXString& s) { s.Insert(1, '-', 3); }, "a---b", nullptr},
      {"ab", [](TXString& s) { s.Insert(1, '-', 0); }, "ab", "cnt > 0"},
      {"ab", [](TXString& s) { s.Insert(1, static_cast<const char*>(nullptr)); }, "ab", nullptr},
      {"ab", [](TXString& s) { s.Insert(5, "xy"); }, "abxy", "pos <= fLength"},
      {"ab", [](TXString& s) { s.Insert(9, '-', 2); }, "ab--", "pos <= fLength"},
  };
  for (const Case& c : cases) {
    DebugHarness harness(c.failedCheck != nullptr ? kIgnoreOne : kNoBox);
    TXString s(Tester(), c.source);
    c.edit(s);
    EXPECT_EQ(Str(s), c.text) << c.source << " -> " << c.text;
    ExpectSound(s);
    ExpectFailedCheck(harness, c.failedCheck);
  }
}

TEST(TXStringEdit, InsertGrowsTheBufferAndMovesTheTail) {
  TXString s(Digits(14).c_str()); // 16 bytes, full
  // 14 + 3 characters need 19 bytes, rounded up to 32. The seven characters after the insertion
  // point and the NUL have to end up behind "abc" in the larger buffer.
  s.Insert(7, "abc");
  EXPECT_EQ(Str(s), "0123456abc7890123");
  EXPECT_EQ(s.GetBufferSize(), 32u);
}

TEST(TXStringEdit, TextArgumentsGoToTheHostInReportMode) {
  const PascalText ps("p");
  const PascalText fmt("%d");
  const TXString format("%d");
  // Declared before the harness, so that the check of the constructor's own text is not among the
  // recorded requests.
  TXString s(Tester(), "ab");
  DebugHarness harness;  // sees only the operations' checks
  harness.SetVerdict(5); // a complaint: the operations go on all the same
  s.Insert(1, "x");
  s.Insert(1, ps.get());
  s.Format("%s", "f");
  s.Format(fmt.get(), 4);
  s.Format(format, 5);
  EXPECT_EQ(Str(s), "5");
  // The names are in the order of the requests. The last call adds none, because its format is a
  // TXString, so all five come from the first four calls.
  const char* const expected[] = {"sz", "ps", "sz", "szFormat", "psFormat"};
  ASSERT_EQ(harness.Requests().size(), 5u) << "no check of a TXString format";
  for (size_t i = 0; i < 5; ++i) {
    const DebugHarness::Request& r = harness.Requests()[i];
    EXPECT_EQ(r.expression, expected[i]) << i;
    // In report mode the host is asked for a verdict and 1 is passed as the size, against no
    // verdict and 0 for Append and Assign. The complaint is still not acted on: the last Format
    // leaves "5".
    EXPECT_TRUE(r.wantVerdict) << i;
    EXPECT_EQ(r.size, 1) << i;
    EXPECT_EQ(r.valueB, 0) << i;
    EXPECT_EQ(r.owner, "StringTest") << i;
  }
  EXPECT_EQ(harness.Requests()[1].code, kKludgeDebugCheckPString);
  EXPECT_EQ(harness.Requests()[1].pointer, ps.get());
}

TEST(TXStringEdit, CaseAndOrderChanges) {
  // Only ASCII letters change case; digits and bytes from 0x80 up stay as they are. The reversals
  // cover an odd and an even length, one character and none.
  struct Case {
    const char* source;
    std::function<void(TXString&)> edit;
    const char* text;
  } const cases[] = {
      {"a1b", [](TXString& s) { s.MakeUpper(); }, "A1B"},
      {"A1b", [](TXString& s) { s.MakeLower(); }, "a1b"},
      {"x\xE9\xFF", [](TXString& s) { s.MakeUpper(); }, "X\xE9\xFF"}, // bytes from 0x80 up
      {"X\xC9\x80", [](TXString& s) { s.MakeLower(); }, "x\xC9\x80"},
      {"abc", [](TXString& s) { s.MakeReverse(); }, "cba"},
      {"ab", [](TXString& s) { s.MakeReverse(); }, "ba"},
      {"a", [](TXString& s) { s.MakeReverse(); }, "a"},
      {"", [](TXString& s) { s.MakeReverse(); }, ""},
  };
  for (const Case& c : cases) {
    TXString s(c.source);
    c.edit(s);
    EXPECT_EQ(Str(s), c.text) << c.source;
    ExpectSound(s);
  }
  // With more than 255 characters the length byte is 255 and not the length. It must stay in front
  // while the text turns round: the last digit, at index 299, is '9' and comes first.
  TXString longer(Digits(300).c_str());
  longer.MakeReverse();
  EXPECT_EQ(longer.GetPascalString()[0], 255) << "the length byte is not a character";
  EXPECT_EQ(longer.GetAt(0), '9');
}

// ---------------------------------------------------------------------------
// Formatting

TEST(TXStringFormat, ResultFitsItsBufferExactly) {
  TXString s;
  // Three characters give a buffer of 5 bytes, not the 16 that growing would round to: Format ends
  // by fitting the buffer to the text. A null format gives the smallest buffer, 2 bytes.
  s.Format("%d-%s", 7, "x");
  EXPECT_EQ(Str(s), "7-x");
  EXPECT_EQ(s.GetBufferSize(), 5u);
  const PascalText fmt("%s=%d");
  s.Format(fmt.get(), "n", 12);
  EXPECT_EQ(Str(s), "n=12");
  s.Format(TXString("[%c]"), 'q');
  EXPECT_EQ(Str(s), "[q]");
  s.Format(static_cast<const char*>(nullptr));
  EXPECT_EQ(Str(s), "");
  EXPECT_EQ(s.GetBufferSize(), 2u);
}

TEST(TXStringFormat, TheLimitIs10239Characters) {
  // The limit of 10240 includes the NUL, so 10239 characters just fit. The excess in the report
  // counts it too: 10240 + 1 - 10240 = 1 and 20000 + 1 - 10240 = 9761.
  struct Case {
    uint32_t length;
    const char* stop; // null: no report
  } const cases[] = {
      {10239, nullptr},
      {10240, "exceeded maximum buffer length of 10240 by 1 bytes."},
      {20000, "exceeded maximum buffer length of 10240 by 9761 bytes."},
  };
  for (const Case& c : cases) {
    DebugHarness harness(c.stop != nullptr ? kNoOne : kNoBox);
    const std::string text(c.length, 'f');
    TXString s;
    s.Format("%s", text.c_str());
    // The result is cut and kept, not thrown away, and the buffer is fitted to the cut text: 10241
    // bytes for both cases that are too long.
    EXPECT_EQ(Str(s), text.substr(0, 10239)) << c.length;
    EXPECT_EQ(s.GetBufferSize(), s.GetLength() + 2) << c.length;
    if (c.stop != nullptr) {
      ASSERT_EQ(harness.Boxes().Shown().size(), 1u);
      EXPECT_THAT(harness.Boxes().Shown()[0].text,
                  HasSubstr(std::string("TXString::Format() - ") + c.stop));
      EXPECT_EQ(harness.Boxes().Shown()[0].title, "DSTOP w/IF from TXString");
    }
  }
}

#if defined(__GLIBC__) // a character the C locale cannot write: glibc's output error
TEST(TXStringFormat, AnOutputErrorLeavesTheStringEmpty) {
  // The string starts with a text, so that an output error which left the old one standing would
  // be seen.
  TXString s("previous");
  s.Format("%lc", static_cast<wint_t>(0xD800)); // no character in the C locale
  EXPECT_EQ(Str(s), "");
  ExpectSound(s);
}
#endif

// ---------------------------------------------------------------------------
// Allocation failure

TEST(TXStringNoBuffer, AStringWithoutItsFirstBufferIsSafeAndEmpty) {
  // Created with new so that only the constructor runs while allocations fail. The string has to
  // outlive that block, because the rest of the test works on it without a buffer.
  TXString* s = nullptr;
  {
    FailingAllocation failing(1);
    s = new TXString;
    EXPECT_TRUE(failing.Used());
  }
  EXPECT_EQ(s->GetBufferSize(), 0u);
  ExpectSound(*s);
  EXPECT_STREQ(s->GetCString(), "");
  EXPECT_EQ(s->GetAt(0), '\0');
  // The reading calls above give an empty text, but a call that returns a place to write must
  // return null, since there is no room behind it.
  EXPECT_EQ(s->SetLength(0), nullptr) << "nothing writable is handed out";
  EXPECT_EQ(s->SyncLength(), nullptr);
  EXPECT_EQ(*s->GetCharPtr(0, true), '\0');
  s->MakeUpper();
  s->MakeReverse();
  s->Clear(true);
  EXPECT_EQ(s->Mid(0).GetLength(), 0u);
  const TXString copy(*s);
  EXPECT_EQ(copy.GetLength(), 0u);
  {
    FailingAllocation failing(1);
    *s += "abc"; // still no block: nothing changes
    // Shows that the append did ask for a block. Without this line an append that gave up early
    // would pass as well.
    EXPECT_TRUE(failing.Used());
  }
  EXPECT_EQ(s->GetLength(), 0u);
  {
    FailingAllocation failing(1);
    EXPECT_EQ(s->GetPascalBuffer(10), nullptr);
  }
  *s += "abc"; // now it gets one
  // A string without a buffer is not lost for good: the next append that gets memory works. It is
  // given the 16 bytes that three characters need, not the 32 of a default string.
  EXPECT_EQ(Str(*s), "abc");
  EXPECT_EQ(s->GetBufferSize(), 16u);
  delete s;
}

TEST(TXStringNoBuffer, AFailedReservationChangesNothing) {
  const PascalText ps("xyz");
  // Each edit needs more than the 16 bytes the string has, so it must ask the heap before it
  // changes anything. An edit that first moved the tail or wrote the length would leave a damaged
  // text when the request fails. Format is included: 16 characters need 18 bytes.
  struct Case {
    const char* what;
    std::function<void(TXString&)> edit;
  } const cases[] = {
      {"append C", [](TXString& s) { s += "xyz"; }},
      {"append Pascal", [&](TXString& s) { s += ps.get(); }},
      {"append char", [](TXString& s) { s += 'x'; }},
      {"append number", [](TXString& s) { s += 12345; }},
      {"append itself", [](TXString& s) { s += s; }},
      {"assign", [](TXString& s) { s = "a text longer than fourteen"; }},
      {"insert C", [](TXString& s) { s.Insert(3, "xyz"); }},
      {"insert Pascal", [&](TXString& s) { s.Insert(3, ps.get()); }},
      {"insert chars", [](TXString& s) { s.Insert(3, '-', 4); }},
      {"insert itself", [](TXString& s) { s.Insert(3, s.GetCString()); }},
      {"set at the end", [](TXString& s) { s.SetAt(14, 'x'); }},
      {"resize", [](TXString& s) { EXPECT_FALSE(s.Resize(40)); }},
      {"resize and fill", [](TXString& s) { EXPECT_FALSE(s.Resize(40, 'x')); }},
      {"reserve", [](TXString& s) { EXPECT_FALSE(s.ReserveBuffer(15)); }},
      {"Pascal buffer", [](TXString& s) { EXPECT_EQ(s.GetPascalBuffer(20), nullptr); }},
      {"format", [](TXString& s) { s.Format("%s%s", "abcdefgh", "ijklmnop"); }},
  };
  const std::string fourteen = Digits(14);
  for (const Case& c : cases) {
    TXString s(fourteen.c_str()); // 16 bytes: full
    // Created after the string, so that the first allocation counted is the one made by the edit
    // and not the one for its text.
    FailingAllocation failing(1);
    c.edit(s);
    EXPECT_TRUE(failing.Used()) << c.what;
    EXPECT_EQ(Str(s), fourteen) << c.what;
    EXPECT_EQ(s.GetBufferSize(), 16u) << c.what;
    ExpectSound(s);
  }
}

TEST(TXStringNoBuffer, AFailedShrinkKeepsTheOldBuffer) {
  // Here the text is changed first and giving memory back comes last. A failed shrink therefore
  // loses nothing: the new text is right, only the buffer keeps its 112 bytes, and Resize(0) still
  // returns true.
  struct Case {
    const char* what;
    std::function<void(TXString&)> edit;
    const char* text;
  } const cases[] = {
      {"clear", [](TXString& s) { s.Clear(false); }, ""},
      {"shrink", [](TXString& s) { s.ShrinkBuffer(); }, "abc"},
      {"resize to 0", [](TXString& s) { EXPECT_TRUE(s.Resize(0)); }, ""},
      {"format", [](TXString& s) { s.Format("%d", 12); }, "12"},
  };
  for (const Case& c : cases) {
    DebugHarness harness{BoxAnswer::kIgnore};
    TXString s("abc");
    s.ReserveBuffer(100);
    FailingAllocation failing(1);
    c.edit(s);
    EXPECT_TRUE(failing.Used()) << c.what;
    EXPECT_EQ(Str(s), c.text) << c.what;
    EXPECT_EQ(s.GetBufferSize(), 112u) << c.what;
    // All four edits report the same condition, the one around the final shrink to length + 2. A
    // failed growth in the test before this one is answered by the return value or the unchanged
    // text instead.
    ASSERT_EQ(harness.Boxes().Shown().size(), 1u) << c.what;
    EXPECT_THAT(harness.Boxes().Shown()[0].text, HasSubstr("ASSERT(ReallocBuffer(fLength + 2))"));
  }
}

TEST(TXStringNoBuffer, EveryAllocationFailingInTurn) {
  // Operations that allocate more than once: each allocation is made to fail
  // in turn, until one run needs no failure. Each result is sound, and is
  // the full result or a part of it (empty, its start or its end: the
  // operand whose reservation failed is left out).
  const std::string forty = Digits(40);
  struct Case {
    const char* what;
    std::function<TXString()> make;
    std::string full;
  } const cases[] = {
      {"mid", [&] { return TXString(forty.c_str()).Mid(5, 30); }, forty.substr(5, 30)},
      {"concatenation", [&] { return TXString(forty.c_str()) + forty.c_str(); }, forty + forty},
      {"char + string", [&] { return 'x' + TXString(forty.c_str()); }, "x" + forty},
      {"copy", [&] { return TXString(TXString(forty.c_str())); }, forty},
      {"fill", [] { return TXString('z', 40); }, std::string(40, 'z')},
  };
  for (const Case& c : cases) {
    bool used = true;
    // The number of allocations need not be known. If an operation makes three, runs 1 to 3 each
    // lose one of them and run 4 finds nothing to fail, so Used() is false, the full text is
    // required and the loop ends.
    for (uint32_t nth = 1; used; ++nth) {
      FailingAllocation failing(nth);
      // The string is built while the failure is set up, and Used() is read straight afterwards,
      // so it speaks only of the operation under test.
      const TXString s = c.make();
      used = failing.Used();
      ExpectSound(s);
      if (!used) {
        EXPECT_EQ(Str(s), c.full) << c.what << ": no failure";
      } else if (Str(s) != c.full) {
        // A concatenation that loses its left operand is left with the right one, which is the end
        // of the full text; one that loses the right operand keeps the start. An empty result
        // passes too, as every text starts with the empty one. A piece from the middle or a
        // mixture would fail.
        EXPECT_TRUE(c.full.starts_with(Str(s)) || c.full.ends_with(Str(s)))
            << c.what << ", allocation " << nth << ": " << Str(s);
      }
    }
  }
}

} // namespace
