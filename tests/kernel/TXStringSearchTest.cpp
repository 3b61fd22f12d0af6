// Tests of TXString's comparisons, searches and the edits built on them: the
// byte types of a double-byte code page, character, set and substring
// searches, leading spans, replacing, trimming, line ends and the trailing
// backslash, the argument checks through the host, and allocations failing.
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DebugHarness.h"
#include "FailingAllocation.h"
#include "PascalText.h"
#include "ScopedCodePage.h"
#include "kernel/TXString.h"

namespace {

using platform::BoxAnswer;
using ::testing::HasSubstr;

// Answers for a harness whose test expects one box, and for one that expects none. They are named
// lists because braces cannot stand as an operand of ?:, where the tables below pick one of the
// two. The array behind a namespace-scope initializer_list lives as long as the list itself.
const std::initializer_list<BoxAnswer> kIgnoreOne = {BoxAnswer::kIgnore};
const std::initializer_list<BoxAnswer> kNoBox = {};

// A base with a category, so that the string's own checks report.
TDebugObject Tester() {
  // This name comes back as the owner in reports: ExpectFailedCheck looks for "SearchTest: " in
  // the box, and the host's requests must carry it too.
  return TDebugObject("SearchTest", 0x1000, 0, false);
}

// Copies GetLength() bytes instead of stopping at the first NUL, so a stored length that disagrees
// with the characters makes a comparison fail.
std::string Str(const TXString& s) {
  return std::string(s.GetCString(), s.GetLength());
}

// Reduces a comparison result to -1, 0 or 1, so that the tables fix only its direction: 7 gives 1
// - 0 = 1, and -7 gives 0 - 1 = -1.
int Sign(int32_t value) {
  return (value > 0) - (value < 0);
}

// The one box of a failed check, when check is not null.
void ExpectFailedCheck(const DebugHarness& harness, const char* check) {
  // A null check means that no box at all may have been shown.
  if (check == nullptr) {
    EXPECT_TRUE(harness.Boxes().Shown().empty());
    return;
  }
  // An ASSERT, because the next lines index the first box. It leaves only this helper, so the
  // calling test goes on with its next case.
  ASSERT_EQ(harness.Boxes().Shown().size(), 1u) << check;
  // The expected text stops at the parenthesis, which leaves the line number of the check open.
  EXPECT_THAT(harness.Boxes().Shown()[0].text, HasSubstr("Kernel/String.X.cpp("));
  EXPECT_THAT(harness.Boxes().Shown()[0].text,
              HasSubstr("SearchTest: DEBUGSTOP ASSERT(" + std::string(check) + ")"));
}

// ---------------------------------------------------------------------------
// Comparison

TEST(TXStringCompare, OrderOfCAndPascalArgumentsWithAndWithoutCase) {
  // Each case keeps its call in a lambda, so that one table can mix the C and Pascal overloads.
  // With unsigned bytes 0xE9 is 233 and sorts after 'a' (97); as a signed char it would be -23 and
  // sort before it. The '[' case settles which way case is folded: 0x5B is below 'a' (0x61) but
  // above 'A' (0x41), so only folding to lower case gives -1.
  struct Case {
    const char* text;
    std::function<int32_t(const TXString&)> compare;
    int sign;
  } const cases[] = {
      {"abc", [](const TXString& s) { return s.Compare("abc"); }, 0},
      {"abc", [](const TXString& s) { return s.Compare("abd"); }, -1},
      {"abc", [](const TXString& s) { return s.Compare("ab"); }, 1},
      {"abc", [](const TXString& s) { return s.Compare("ABC"); }, 1},
      {"\xE9", [](const TXString& s) { return s.Compare("a"); }, 1}, // bytes unsigned
      {"", [](const TXString& s) { return s.Compare(static_cast<const char*>(nullptr)); }, 0},
      {"abc", [](const TXString& s) { return s.Compare(PascalText("ab").get()); }, 1},
      {"abc", [](const TXString& s) { return s.Compare(PascalText("abd").get()); }, -1},
      {"ab", [](const TXString& s) { return s.Compare(PascalText("abc").get()); }, -1},
      {"abc", [](const TXString& s) { return s.Compare(PascalText("abc").get()); }, 0},
      {"ab", [](const TXString& s) { return s.Compare(PascalText("").get()); }, 1},
      {"", [](const TXString& s) { return s.Compare(PascalText("").get()); }, 0},
      {"ABC", [](const TXString& s) { return s.CompareNoCase("abc"); }, 0},
      {"ABC", [](const TXString& s) { return s.CompareNoCase("abd"); }, -1},
      {"[", [](const TXString& s) { return s.CompareNoCase("a"); }, -1}, // 'A' < '[' < 'a'
      {"\xE9", [](const TXString& s) { return s.CompareNoCase("z"); }, 1},
      {"ABC", [](const TXString& s) { return s.CompareNoCase(PascalText("abc").get()); }, 0},
      {"ABCD", [](const TXString& s) { return s.CompareNoCase(PascalText("abc").get()); }, 1},
      {"AB", [](const TXString& s) { return s.CompareNoCase(PascalText("abc").get()); }, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(c.compare(TXString(c.text))), c.sign) << c.text;
  }
  // Taken without Sign: here the value itself has to be 1, not merely positive.
  EXPECT_EQ(TXString("abc").Compare(PascalText("ab").get()), 1);
}

// The operator follows CompareNoCase rather than Compare, so "ABC" and "abc" are not unequal. A
// null C string counts as the empty text.
TEST(TXStringCompare, InequalityWithACStringIgnoresCase) {
  EXPECT_FALSE(TXString("ABC") != "abc");
  EXPECT_TRUE(TXString("abc") != "abd");
  EXPECT_TRUE(TXString("abc") != "ab");
  EXPECT_FALSE(TXString("") != static_cast<const char*>(nullptr));
}

// ---------------------------------------------------------------------------
// Byte types

// The byte types as the definition computes them: each from ByteTypeAt over
// the bytes since the last byte that was not a trail byte.
std::vector<int32_t> TypesByDefinition(const std::string& text) {
  // start is the last byte that was not a trail byte and k is the current byte's distance from it,
  // so k == i - start throughout. For "a\x81\x40z" in Shift-JIS: 'a' is single, so start = 0 and k
  // = 1; 0x81 leads, so start = 1 and k = 1; 0x40 trails, so k = 2; 'z' is then asked for at
  // offset 2 from the lead byte and is single.
  std::vector<int32_t> types;
  size_t start = 0;
  int32_t k = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    types.push_back(ByteTypeAt(text.data() + start, k));
    if (types.back() == kByteTrail) {
      ++k;
    } else {
      // The next byte is judged from this one, which may be its lead byte. Starting after it would
      // lose that pairing.
      start = i;
      k = 1;
    }
  }
  return types;
}

// Runs the one-pass classification over the whole text. The entries start at -1, so that one which
// ClassifyBytes leaves unwritten keeps that mark and shows up in the comparison.
std::vector<int32_t> Classified(const std::string& text) {
  std::vector<int32_t> types(text.size(), -1);
  ClassifyBytes(text.data(), types.data(), static_cast<int32_t>(text.size()));
  return types;
}

// Fixes the pairing rules by hand-written results, so that the exhaustive test below, which only
// compares two computations with each other, has a base. In "\x81\x81\x81" the second byte is used
// up as a trail byte, which leaves the third to lead again.
TEST(TXStringByteTypes, ShiftJisLeadAndTrailBytes) {
  // The object needs a name: a temporary would be destroyed at the end of this statement, before
  // anything is classified.
  const ScopedCodePage shiftJis(platform::CodePage::kShiftJis);
  const int32_t S = kByteSingle, L = kByteLead, T = kByteTrail;
  struct Case {
    std::string text;
    std::vector<int32_t> types;
  } const cases[] = {
      {"a\x81\x40z", {S, L, T, S}},
      {"\x81\x81\x81", {L, T, L}}, // 0x81 leads and trails
      {"\x81\x20\x41", {L, S, S}}, // 0x20 cannot trail: an illegal byte, single
      {"\xE0\x7F", {L, S}},        // nor can 0x7F
      {"\x9F\xFC\xFC", {L, T, L}}, // the ends of the ranges
      {"\xFD\x40", {S, S}},        // 0xFD does not lead
      {"\x81", {L}},               // a lead byte at the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Classified(c.text), c.types) << c.text;
  }
}

TEST(TXStringByteTypes, OnePassAgreesWithTheDefinitionEverywhere) {
  const ScopedCodePage shiftJis(platform::CodePage::kShiftJis);
  // Every 5-byte text over bytes of each kind: single only, lead (and
  // trail), trail only, neither.
  const char alphabet[] = {'A', '\x81', '\xE0', '\x40', '\x80', '\x7F', '\xFD', ' '};
  // The array is made from single characters without a closing NUL, so its size is the number of
  // letters: 8, which makes 8^5 = 32768 texts.
  const size_t n = sizeof alphabet;
  std::string text(5, ' ');
  for (size_t code = 0; code < n * n * n * n * n; ++code) {
    // Reads code as a five-digit number in base n, lowest digit first, so each code gives a
    // different text. Code 9 is 1 + 1 * 8, digits 1 1 0 0 0, and gives "\x81\x81" followed by
    // three 'A's.
    size_t rest = code;
    for (char& ch : text) {
      ch = alphabet[rest % n];
      rest /= n;
    }
    // Stops at the first mismatch. The printed code is enough to rebuild the text with the digit
    // steps above, where the raw bytes might not be printable.
    ASSERT_EQ(Classified(text), TypesByDefinition(text)) << code;
  }
}

// A null text, a null output, and a zero or negative count must each leave the output untouched,
// which the -1 entries show. A single byte asked for in a null text is classed as single.
TEST(TXStringByteTypes, NothingForNullOrNoCount) {
  int32_t types[2] = {-1, -1};
  ClassifyBytes(nullptr, types, 2);
  ClassifyBytes("ab", nullptr, 2);
  ClassifyBytes("ab", types, 0);
  ClassifyBytes("ab", types, -3);
  EXPECT_EQ(types[0], -1);
  EXPECT_EQ(types[1], -1);
  EXPECT_EQ(ByteTypeAt(nullptr, 3), kByteSingle);
}

// ---------------------------------------------------------------------------
// Character searches

TEST(TXStringFindChar, ForwardFromAPositionAndBackward) {
  // A start at or past the end is an ordinary miss here, unlike in the substring search, which
  // fails a check for it. UINT32_MAX would wrap to a small position if anything were added to it
  // before the bounds test. The search for '\0' in an empty string shows that the terminator is
  // not part of the searched text.
  struct Case {
    const char* text;
    std::function<int32_t(const TXString&)> find;
    int32_t result;
  } const cases[] = {
      {"abc", [](const TXString& s) { return s.Find('c', 0); }, 2},
      {"abc", [](const TXString& s) { return s.Find('c', 3); }, -1},
      {"abc", [](const TXString& s) { return s.Find('a', 1); }, -1},
      {"abca", [](const TXString& s) { return s.Find('a', 1); }, 3},
      {"abc", [](const TXString& s) { return s.Find('c', UINT32_MAX); }, -1},
      {"", [](const TXString& s) { return s.Find('\0', 0); }, -1},
      {"abca", [](const TXString& s) { return s.ReverseFind('a'); }, 3},
      {"a", [](const TXString& s) { return s.ReverseFind('a'); }, 0},
      {"abc", [](const TXString& s) { return s.ReverseFind('x'); }, -1},
      {"", [](const TXString& s) { return s.ReverseFind('a'); }, -1},
  };
  for (const Case& c : cases) {
    DebugHarness harness; // no report, even past the end
    // The string gets the Tester base, so a failed check would have an owner to report under; a
    // string without it would make the absence of a report say less.
    EXPECT_EQ(c.find(TXString(Tester(), c.text)), c.result) << c.text << " -> " << c.result;
  }
}

TEST(TXStringFindChar, ABytePartOfADoubleByteCharacterIsNotFound) {
  const ScopedCodePage shiftJis(platform::CodePage::kShiftJis);
  // "\x81" "a" is one double-byte character: 'a' (0x61) can trail.
  struct Case {
    // The literals are split because a hex escape takes every hex digit that follows: "\x81" and
    // "ab" written as one literal would be a single escape, too large for a char.
    const char* text;
    // The case that starts at 1 begins on the trail byte of "\x81" "aa" and must still give 2. The
    // byte types therefore have to be worked out from the start of the text and not from the start
    // position, where that 'a' would look single.
    std::function<int32_t(const TXString&)> find;
    int32_t result;
  } const cases[] = {
      {"\x81"
       "ab",
       [](const TXString& s) { return s.Find('a', 0); }, -1},
      {"\x81"
       "aa",
       [](const TXString& s) { return s.Find('a', 0); }, 2},
      {"\x81"
       "aa",
       [](const TXString& s) { return s.Find('a', 1); }, 2},
      {"a\x81"
       "a",
       [](const TXString& s) { return s.ReverseFind('a'); }, 0},
      {"a\x81"
       "a",
       [](const TXString& s) { return s.Find('\x81', 0); }, -1},
      {"\x81 ", [](const TXString& s) { return s.Find(' ', 0); }, 1}, // illegal: single
      {"\x81\x81\x81", [](const TXString& s) { return s.ReverseFind('\x81'); }, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.find(TXString(c.text)), c.result) << c.text;
  }
}

// Find and ReverseFind give the first and last position of ch, from nFirst,
// whose byte type is single, in either code page, over every 5-byte text of
// an alphabet of each kind of Shift-JIS byte and every character of it.
TEST(TXStringFindChar, AgreesWithTheByteTypesOfTheDefinition) {
  // Seven letters make 7^5 = 16807 texts for each code page, and each text is searched for every
  // letter from every start position.
  const char alphabet[] = {'A', '\x81', '\xE0', '\x40', '\x80', '\x7F', ' '};
  const size_t n = sizeof alphabet;
  for (const platform::CodePage page :
       {platform::CodePage::kProcess, platform::CodePage::kShiftJis}) {
    const ScopedCodePage selected(page);
    std::string text(5, ' ');
    for (size_t code = 0; code < n * n * n * n * n; ++code) {
      size_t rest = code;
      for (char& ch : text) {
        ch = alphabet[rest % n];
        rest /= n;
      }
      // The alphabet holds no NUL, so the string made from the C text keeps all five bytes and its
      // positions match those in types.
      const TXString s(text.c_str());
      const std::vector<int32_t> types = TypesByDefinition(text);
      for (const char ch : alphabet) {
        int32_t last = -1;
        for (size_t i = 0; i < text.size(); ++i) {
          // A later match overwrites an earlier one, so last ends as the highest matching
          // position, or stays -1.
          last = text[i] == ch && types[i] == kByteSingle ? static_cast<int32_t>(i) : last;
        }
        ASSERT_EQ(s.ReverseFind(ch), last) << code << " " << int{ch};
        // The start runs up to and including the text's size, so the search from just past the
        // last character is covered; found then stays -1.
        for (uint32_t first = 0; first <= text.size(); ++first) {
          int32_t found = -1;
          // Walks down, so the match written last is the lowest one at or after first. The test
          // comes before the decrement, which keeps the unsigned index from wrapping inside the
          // body when first is 0: with first = 3 the body sees 4 and then 3.
          for (size_t i = text.size(); i-- > first;) {
            found = text[i] == ch && types[i] == kByteSingle ? static_cast<int32_t>(i) : found;
          }
          // int{ch} prints the character as a number, since several of these bytes have no
          // readable form.
          ASSERT_EQ(s.Find(ch, first), found) << code << " " << int{ch} << " from " << first;
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Set searches

enum class SetForm { kC, kPascal, kString };

// Runs the search named by op with the set passed as a C string, a Pascal string or a TXString.
// Any name other than the first three selects ReverseFindNotOneOf, so a misspelt op runs that
// search instead of failing.
int32_t SearchSet(const TXString& s, const char* op, const char* set, SetForm form) {
  // Both other forms of the set are built whatever form is asked for, so set must not be null: a
  // string_view cannot be made from a null pointer. The null set has its own test, which calls the
  // searches directly.
  const PascalText ps(set);
  const TXString ts(set);
  const std::string name(op);
  // Takes all four searches as callables and calls just the one that op names. The parameters are
  // auto because each lambda has its own type.
  auto run = [&](auto oneOf, auto notOneOf, auto reverseOneOf, auto reverseNotOneOf) {
    if (name == "FindOneOf") {
      return oneOf();
    }
    if (name == "FindNotOneOf") {
      return notOneOf();
    }
    return name == "ReverseFindOneOf" ? reverseOneOf() : reverseNotOneOf();
  };
  switch (form) {
  case SetForm::kC:
    return run([&] { return s.FindOneOf(set); }, [&] { return s.FindNotOneOf(set); },
               [&] { return s.ReverseFindOneOf(set); }, [&] { return s.ReverseFindNotOneOf(set); });
  case SetForm::kPascal:
    return run([&] { return s.FindOneOf(ps.get()); }, [&] { return s.FindNotOneOf(ps.get()); },
               [&] { return s.ReverseFindOneOf(ps.get()); },
               [&] { return s.ReverseFindNotOneOf(ps.get()); });
  // The TXString form leaves the switch and is handled by the return after it, so the function
  // ends in a return on every path.
  case SetForm::kString:
    break;
  }
  return run([&] { return s.FindOneOf(ts); }, [&] { return s.FindNotOneOf(ts); },
             [&] { return s.ReverseFindOneOf(ts); }, [&] { return s.ReverseFindNotOneOf(ts); });
}

struct SetCase {
  const char* text;
  const char* op;
  const char* set;
  int32_t result;
};

// Each case runs once per form of the set and must give the same result, which ties the three
// overloads to one behaviour.
void ExpectSetSearches(std::initializer_list<SetCase> cases) {
  for (const SetCase& c : cases) {
    for (SetForm form : {SetForm::kC, SetForm::kPascal, SetForm::kString}) {
      EXPECT_EQ(SearchSet(TXString(c.text), c.op, c.set, form), c.result)
          << c.op << "(" << c.set << ") on " << c.text << ", form " << static_cast<int>(form);
    }
  }
}

// The empty set marks the limits: no character is in it, so the searches for members give -1,
// while the searches for non-members stop at once, at 0 going forward and at 2 going backward over
// "abc".
TEST(TXStringFindSet, MembersAndNonMembersFromEitherEnd) {
  ExpectSetSearches({
      {"abc", "FindOneOf", "xc", 2},
      {"abc", "FindOneOf", "xyz", -1},
      {"abc", "FindOneOf", "", -1},
      {"", "FindOneOf", "abc", -1},
      {"abc", "FindNotOneOf", "ab", 2},
      {"abc", "FindNotOneOf", "cba", -1},
      {"abc", "FindNotOneOf", "", 0},
      {"abca", "ReverseFindOneOf", "a", 3},
      {"abc", "ReverseFindOneOf", "a", 0},
      {"abc", "ReverseFindOneOf", "x", -1},
      {"bca", "ReverseFindNotOneOf", "a", 1},
      {"aaa", "ReverseFindNotOneOf", "a", -1},
      {"abc", "ReverseFindNotOneOf", "", 2},
  });
}

// Byte types count for the set and not for the text. In the text "\x81" "a" the trail byte 'a' at
// 1 matches the set "a", though Find for that character would pass over it. In the set "\x81" "aa"
// the types are lead, trail, single, so only the last 'a' is a member. A lone lead byte in the set
// is no member either, so the text "\x81" counts as outside it.
TEST(TXStringFindSet, OnlyASingleByteMemberOfTheSetMatches) {
  const ScopedCodePage shiftJis(platform::CodePage::kShiftJis);
  ExpectSetSearches({
      {"\x81"
       "a",
       "FindOneOf", "a", 1}, // every byte of the text is tried
      {"a", "FindOneOf",
       "\x81"
       "a",
       -1}, // the set holds 'a' only as a trail byte
      {"\x81"
       "a",
       "FindOneOf",
       "\x81"
       "a",
       -1}, // nor 0x81 as a single byte
      {"a", "FindNotOneOf",
       "\x81"
       "a",
       0},
      {"xa", "ReverseFindOneOf",
       "\x81"
       "aa",
       1}, // the second 'a' is single
      {"\x81", "ReverseFindNotOneOf", "\x81", 0},
  });
}

// The casts choose between the C and Pascal overloads, which a bare nullptr would leave ambiguous.
// A null set acts like an empty one: no member is found, and the first character is already a
// non-member.
TEST(TXStringFindSet, ANullSetHoldsNothing) {
  const TXString s("ab");
  EXPECT_EQ(s.FindOneOf(static_cast<const char*>(nullptr)), -1);
  EXPECT_EQ(s.FindNotOneOf(static_cast<const unsigned char*>(nullptr)), 0);
}

// ---------------------------------------------------------------------------
// Substring search

TEST(TXStringFindSubstring, PlainAndCaseIgnoringFromAPosition) {
  // The Pascal strings are declared before the table because its lambdas capture them by
  // reference, and they have to outlive every call.
  const PascalText a("a");
  const PascalText bc("BC");
  // The explicit count keeps the NUL and the 'x' in the std::string; built from the literal alone
  // it would stop at 'b'. The Pascal string is {3, 'b', 0, 'x'}, yet it is found in "abx" at 1, so
  // the search uses only the part before the NUL.
  const PascalText withNul(std::string("b\0x", 3));
  // An empty or null substring is found right at the start position. That position must lie inside
  // the text, though: one equal to the length fails the check and gives -1. An empty string
  // therefore fails it even for position 0 and an empty substring.
  struct Case {
    const char* text;
    std::function<int32_t(const TXString&)> find;
    int32_t result;
    const char* failedCheck;
  } const cases[] = {
      {"abc", [](const TXString& s) { return s.Find(0, "bc", false); }, 1, nullptr},
      {"c", [](const TXString& s) { return s.Find(0, "c", false); }, 0, nullptr},
      {"abc", [](const TXString& s) { return s.Find(2, "c", false); }, 2, nullptr},
      {"abcabc", [](const TXString& s) { return s.Find(2, "abc", false); }, 3, nullptr},
      {"abc", [](const TXString& s) { return s.Find(0, "B", true); }, 1, nullptr},
      {"abc", [](const TXString& s) { return s.Find(0, "B", false); }, -1, nullptr},
      {"aBc", [](const TXString& s) { return s.Find("BC", true); }, 1, nullptr},
      {"abc", [](const TXString& s) { return s.Find(0, "", false); }, 0, nullptr},
      {"abc", [](const TXString& s) { return s.Find(1, "", true); }, 1, nullptr},
      {"abc", [](const TXString& s) { return s.Find(2, static_cast<const char*>(nullptr), false); },
       2, nullptr},
      {"abc", [](const TXString& s) { return s.Find(0, "abcd", false); }, -1, nullptr},
      {"aba", [&](const TXString& s) { return s.Find(1, a.get(), false); }, 2, nullptr},
      {"xabc", [&](const TXString& s) { return s.Find(0, bc.get(), true); }, 2, nullptr},
      {"abx", [&](const TXString& s) { return s.Find(0, withNul.get(), false); }, 1, nullptr},
      {"abc", [](const TXString& s) { return s.Find(1, TXString("c"), false); }, 2, nullptr},
      {"abc", [](const TXString& s) { return s.Find(3, "c", false); }, -1, "nFirst < fLength"},
      {"", [](const TXString& s) { return s.Find(0, "", false); }, -1, "nFirst < fLength"},
      {"abc", [&](const TXString& s) { return s.Find(9, a.get(), true); }, -1, "nFirst < fLength"},
  };
  for (const Case& c : cases) {
    DebugHarness harness(c.failedCheck != nullptr ? kIgnoreOne : kNoBox);
    const TXString s(Tester(), c.text);
    EXPECT_EQ(c.find(s), c.result) << c.text << " -> " << c.result;
    // Searching must leave the string as it was, also after a failed check.
    EXPECT_EQ(Str(s), c.text);
    ExpectFailedCheck(harness, c.failedCheck);
  }
}

// ---------------------------------------------------------------------------
// The text arguments go to the host in report mode

TEST(TXStringSearchChecks, EachTextArgumentIsJudgedByTheHostUnderItsName) {
  const PascalText ps("b");
  const TXString s(Tester(), "abc");
  // The expression column is the name of the parameter as the report shows it, so renaming a
  // parameter changes these expectations. The pointer is given only for Pascal arguments, whose
  // address the test holds; for the C literals inside the lambdas it stays null and is not
  // compared.
  struct Case {
    std::function<void()> call;
    int16_t code;
    const char* expression;
    const void* pointer;
  } const cases[] = {
      {[&] { s.Compare("b"); }, kKludgeDebugCheckCString, "sz", nullptr},
      {[&] { s.CompareNoCase(ps.get()); }, kKludgeDebugCheckPString, "ps", ps.get()},
      {[&] { s.FindOneOf("b"); }, kKludgeDebugCheckCString, "szCharSet", nullptr},
      {[&] { s.ReverseFindNotOneOf(ps.get()); }, kKludgeDebugCheckPString, "psCharSet", ps.get()},
      {[&] { s.Find(0, "b", false); }, kKludgeDebugCheckCString, "szSub", nullptr},
      {[&] { s.Find(0, ps.get(), false); }, kKludgeDebugCheckPString, "psSub", ps.get()},
      {[&] { s.LeadingSpan(true, "a"); }, kKludgeDebugCheckCString, "szCharSet", nullptr},
  };
  for (const Case& c : cases) {
    // A new harness for each call, so that the requests read below come from that call alone.
    DebugHarness harness;
    harness.SetVerdict(4); // a complaint: the operation goes on all the same
    c.call();
    std::vector<DebugHarness::Request> judged;
    for (const DebugHarness::Request& r : harness.Requests()) {
      // Only requests that ask for a verdict are judgements of an argument; others are passed
      // over. The first of them is the one compared, and later ones are left open.
      if (r.wantVerdict) {
        judged.push_back(r);
      }
    }
    ASSERT_FALSE(judged.empty()) << c.expression;
    const DebugHarness::Request& r = judged[0];
    EXPECT_EQ(r.code, c.code) << c.expression;
    EXPECT_EQ(r.expression, c.expression);
    EXPECT_EQ(r.owner, "SearchTest") << c.expression;
    EXPECT_EQ(r.file, "Kernel/String.X.cpp") << c.expression;
    EXPECT_EQ(r.size, 1) << c.expression;
    EXPECT_EQ(r.valueB, 0) << c.expression;
    if (c.pointer != nullptr) {
      EXPECT_EQ(r.pointer, c.pointer) << c.expression;
    }
  }
  // With the complaint still set as the verdict, the search has to run to its normal result: 'c'
  // is at 2 in "abc".
  DebugHarness harness;
  harness.SetVerdict(4);
  EXPECT_EQ(s.Find(0, "c", false), 2) << "the verdict does not change the result";
}

// ---------------------------------------------------------------------------
// Leading spans

TEST(TXStringLeadingSpan, TheCharactersBeforeTheFirstThatEndsTheSpan) {
  const PascalText digits("0123456789");
  // With bInSet true the span runs while characters are in the set; with false it runs while they
  // are not. "12ab" with the digits gives "12", and "ab cd" up to a blank gives "ab".
  struct Case {
    const char* text;
    bool bInSet;
    const char* set;
    const char* span;
  } const cases[] = {
      {"12ab", true, "0123456789", "12"},
      {"ab", true, "0123456789", ""},
      {"123", true, "0123456789", ""}, // nothing ends it: empty, as when the first does
      {"", true, "0123456789", ""},
      {"ab cd", false, " ", "ab"},
      {" ab", false, " ", ""},
      {"abcd", false, " ", ""},
  };
  for (const Case& c : cases) {
    const TXString s(Tester(), c.text);
    const TXString span = s.LeadingSpan(c.bInSet, c.set);
    EXPECT_EQ(Str(span), c.span) << c.text;
    // The span is a string of its own and does not take over the name "SearchTest" from the string
    // it was cut from.
    EXPECT_STREQ(span.Name(), "Unnamed");
    const PascalText ps(c.set);
    EXPECT_EQ(Str(s.LeadingSpan(c.bInSet, ps.get())), c.span) << c.text << " (Pascal set)";
  }
}

// ---------------------------------------------------------------------------
// Replacing

// Replacing as defined: find from pos, delete, insert, go on after the
// replacement.
std::string ReplacedByDefinition(std::string text, const std::string& old, const std::string& by) {
  // The position moves past the inserted text, so a replacement is not searched again: "a" to "aa"
  // in "aaa" goes through positions 0, 2 and 4 and ends with six letters at pos 6. old must not be
  // empty, since an empty text is found at every position and the rest of the text would never get
  // shorter; the table of the test below has no such entry.
  for (size_t pos = 0; pos < text.size();) {
    const size_t i = text.find(old, pos);
    if (i == std::string::npos) {
      break;
    }
    text.replace(i, old.size(), by);
    pos = i + by.size();
  }
  return text;
}

// The 8 * 7 * 5 = 280 combinations include overlapping matches ("aa" in "aaa"), replacements that
// contain the sought text, and results that shrink, grow or keep their length.
TEST(TXStringReplace, AgreesWithReplacingOneOccurrenceAtATime) {
  const char* const texts[] = {"", "a", "aaa", "abab", "aXa", "baaab", "xyz", "abaababa"};
  const char* const olds[] = {"a", "aa", "ab", "ba", "aXa", "abaababa", "z"};
  const char* const news[] = {"", "a", "aa", "b", "xyzw"};
  for (const char* text : texts) {
    for (const char* old : olds) {
      for (const char* by : news) {
        TXString s(text);
        s.Replace(old, by, false);
        EXPECT_EQ(Str(s), ReplacedByDefinition(text, old, by))
            << text << ": " << old << " -> " << by;
        // Besides its characters the buffer holds the length byte in front and the NUL behind,
        // hence the 2.
        EXPECT_GE(s.GetBufferSize(), s.GetLength() + 2);
        EXPECT_EQ(s.GetCString()[s.GetLength()], '\0');
      }
    }
  }
}

TEST(TXStringReplace, EdgeCases) {
  // Two cases pass pointers into the string's own buffer, which the edit changes while it still
  // needs the arguments: "abc", taken from offset 3 of "abcabc", must be replaced at both places,
  // and "b" is replaced by the text as it was before the edit, "ab", giving "aab". A '\0' as the
  // replacement character acts like an empty replacement and deletes the match.
  struct Case {
    const char* text;
    std::function<void(TXString&)> edit;
    const char* result;
  } const cases[] = {
      {"aXa", [](TXString& s) { s.Replace("a", "aa", false); }, "aaXaa"},
      {"aAa", [](TXString& s) { s.Replace("A", "b", true); }, "bbb"},
      {"aAa", [](TXString& s) { s.Replace("A", "b", false); }, "aba"},
      {"xAbyaB", [](TXString& s) { s.Replace("ab", "-", true); }, "x-y-"},
      {"abc", [](TXString& s) { s.Replace("", "x", false); }, "abc"}, // ends, replaces nothing
      {"abc", [](TXString& s) { s.Replace("", "x", true); }, "abc"},
      {"abc", [](TXString& s) { s.Replace(nullptr, "x", false); }, "abc"},
      {"abcb", [](TXString& s) { s.Replace("b", static_cast<const char*>(nullptr), false); }, "ac"},
      {"a.b.c", [](TXString& s) { s.Replace(".", '/', false); }, "a/b/c"},
      {"a.b", [](TXString& s) { s.Replace(".", '\0', false); }, "ab"},
      {"abcabc", [](TXString& s) { s.Replace(s.GetCString() + 3, "x", false); }, "xx"},
      {"ab", [](TXString& s) { s.Replace("b", s.GetCString(), false); }, "aab"},
      {"", [](TXString& s) { s.Replace("a", "b", false); }, ""},
  };
  for (const Case& c : cases) {
    DebugHarness harness; // no report
    TXString s(Tester(), c.text);
    c.edit(s);
    EXPECT_EQ(Str(s), c.result) << c.text << " -> " << c.result;
    EXPECT_STREQ(s.Name(), "SearchTest");
  }
}

TEST(TXStringReplace, TheBufferGrowsAsTheEditsInPlaceWouldGrowIt) {
  // A buffer that still fits keeps its size, and one that does not grows to the needed bytes
  // rounded up to a multiple of 16. The need is the length plus 2, so "axyc" needs 6.
  struct Case {
    const char* text;
    uint32_t before; // the buffer's exact size before, 0 for the constructor's
    const char* old;
    const char* by;
    uint32_t size;
  } const cases[] = {
      {"abc", 0, "b", "0123456789", 16},           // 12 characters fit
      {"abc", 0, "b", "0123456789abcdefghij", 32}, // 22 do not: 24 rounded up
      {"abcabcabcab", 0, "abc", "", 16},           // shrinking keeps the buffer
      {"abc", 0, "x", "0123456789abcdefghij", 16}, // nothing found, nothing changes
      {"abc", 5, "b", "x", 5},                     // a shrunk buffer that still fits
      {"abc", 5, "b", "", 5},
      {"abcb", 8, "b", "xy", 8},  // "axycxy", its length byte and NUL: 8 bytes
      {"abcb", 7, "b", "xy", 16}, // the first edit fits in 7, the second not
      {"abc", 40, "b", "xy", 40}, // a size off the 16-byte steps is kept
      {"abc", 5, "b", "xy", 16},  // 6 bytes do not fit in 5
  };
  for (const Case& c : cases) {
    TXString s(c.text);
    if (c.before != 0) {
      // The expected sizes rest on this exact starting size, so the test stops if it cannot be
      // set. For "abc" 5 is the least that holds the text: 3 characters and 2 more bytes.
      ASSERT_TRUE(s.ReallocBuffer(c.before));
    }
    s.Replace(c.old, c.by, false);
    EXPECT_EQ(s.GetBufferSize(), c.size) << c.text << ": " << c.old << " -> " << c.by;
  }
}

TEST(TXStringReplace, LineEndsAfterFormatKeepABufferThatFits) {
  // The conversions are given as member pointers, which works because each takes no arguments and
  // returns nothing.
  struct Case {
    const char* text;
    void (TXString::*convert)();
    const char* result;
    uint32_t size;
  } const cases[] = {
      {"a\r\nb", &TXString::CRLFToLF, "a\nb", 6},         // formatted: 4 + 2 bytes
      {"a\rb", &TXString::CRToCRLF, "a\r\nb", 16},        // 6 bytes do not fit in 5
      {"a\r\nb\rc", &TXString::CRToCRLF, "a\r\nb\rc", 8}, // nothing to do
  };
  for (const Case& c : cases) {
    TXString s;
    // Formatting leaves a buffer of exactly the length plus 2, where the constructor would round
    // up to 16. Only from such a tight buffer can the test tell a kept size from a new one:
    // "a\r\nb" starts at 6 and stays there although "a\nb" needs 5.
    s.Format("%s", c.text);
    (s.*c.convert)();
    EXPECT_EQ(Str(s), c.result);
    EXPECT_EQ(s.GetBufferSize(), c.size) << Str(s);
  }
}

// ---------------------------------------------------------------------------
// Trimming, line ends and the trailing backslash

TEST(TXStringTrim, BlanksAndTabsAtEitherEnd) {
  struct Case {
    const char* text;
    const char* left;
    const char* right;
  } const cases[] = {
      {" \t ab ", "ab ", " \t ab"},
      {"   ", "", ""}, // blanks only: empty either way
      {"\t", "", ""},
      {"a  ", "a  ", "a"},
      {" ab \t", "ab \t", " ab"},
      {"a b", "a b", "a b"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    DebugHarness harness; // no report, also for an empty string
    // Each trim gets a string of its own, so that TrimRight is not tried on text that TrimLeft has
    // already shortened.
    TXString left(Tester(), c.text);
    left.TrimLeft();
    EXPECT_EQ(Str(left), c.left) << "TrimLeft of '" << c.text << "'";
    TXString right(Tester(), c.text);
    right.TrimRight();
    EXPECT_EQ(Str(right), c.right) << "TrimRight of '" << c.text << "'";
  }
}

TEST(TXStringLineEnds, CRToCRLFCRLFToLFAndTheTrailingBackslash) {
  // One CR LF anywhere makes CRToCRLF leave the whole text alone, even a lone CR further on, as
  // "a\r\nb\rc" shows. CRLFToLF keeps a CR that no LF follows. On an empty string CRToCRLF and
  // EnsureTrailingBackslash each fail the position check once, yet the backslash is still added.
  struct Case {
    const char* text;
    std::function<void(TXString&)> edit;
    const char* result;
    const char* failedCheck;
  } const cases[] = {
      {"a\rb", [](TXString& s) { s.CRToCRLF(); }, "a\r\nb", nullptr},
      {"\r\r", [](TXString& s) { s.CRToCRLF(); }, "\r\n\r\n", nullptr},
      {"a\r\nb\rc", [](TXString& s) { s.CRToCRLF(); }, "a\r\nb\rc", nullptr},
      {"", [](TXString& s) { s.CRToCRLF(); }, "", "nFirst < fLength"},
      {"a\r\nb", [](TXString& s) { s.CRLFToLF(); }, "a\nb", nullptr},
      {"\r\n\r\n\r", [](TXString& s) { s.CRLFToLF(); }, "\n\n\r", nullptr},
      {"dir", [](TXString& s) { s.EnsureTrailingBackslash(); }, "dir\\", nullptr},
      {"dir\\", [](TXString& s) { s.EnsureTrailingBackslash(); }, "dir\\", nullptr},
      {"", [](TXString& s) { s.EnsureTrailingBackslash(); }, "\\", "nFirst < fLength"},
  };
  for (const Case& c : cases) {
    DebugHarness harness(c.failedCheck != nullptr ? kIgnoreOne : kNoBox);
    TXString s(Tester(), c.text);
    c.edit(s);
    EXPECT_EQ(Str(s), c.result) << c.text;
    ExpectFailedCheck(harness, c.failedCheck);
  }
}

// ---------------------------------------------------------------------------
// Allocations failing

// Character and set searches classify bytes as they go, in either code
// page: they allocate nothing, so they cannot fail.
TEST(TXStringSearchNoBlock, CharacterAndSetSearchesNeedNoBlock) {
  for (const platform::CodePage page :
       {platform::CodePage::kProcess, platform::CodePage::kShiftJis}) {
    const ScopedCodePage selected(page);
    // The string and the set are made before any failure is armed, so that their own blocks are
    // not the ones that fail.
    const TXString s("abcb");
    const TXString set("b");
    const struct {
      const char* what;
      std::function<int32_t()> search;
      int32_t result;
    } cases[] = {
        {"Find", [&] { return s.Find('b', 0); }, 1},
        {"ReverseFind", [&] { return s.ReverseFind('b'); }, 3},
        {"FindOneOf", [&] { return s.FindOneOf(set); }, 1},
        {"FindNotOneOf", [&] { return s.FindNotOneOf(set); }, 0},
        {"ReverseFindOneOf", [&] { return s.ReverseFindOneOf(set); }, 3},
        {"ReverseFindNotOneOf", [&] { return s.ReverseFindNotOneOf(set); }, 2},
    };
    for (const auto& c : cases) {
      // Armed for the very first allocation. If it is still unused after the search, the search
      // asked for no block, which is a stronger result than merely coming out right.
      FailingAllocation failing(1);
      EXPECT_EQ(c.search(), c.result) << c.what;
      EXPECT_FALSE(failing.Used()) << c.what;
    }
  }
}

TEST(TXStringSearchNoBlock, EveryAllocationFailingInTurnGivesTheResultOrNothing) {
  // Each allocation of the operation fails in turn until one run needs no
  // failure: the result is the full one, or (searches) nothing found, or
  // (edits) the string unchanged. Never a report.
  const std::string text = "  Abc\rdef abc  ";
  // full is the outcome when nothing fails and none the one allowed when a failure stops the
  // operation. Nearly every edit has the whole text as its none, while a span falls back to empty.
  // The replacement lengthens the text from 15 to 45 characters, so it needs a larger buffer.
  struct Case {
    const char* what;
    std::function<std::string(TXString&)> run;
    std::string full;
    std::string none;
  } const cases[] = {
      {"find char", [](TXString& s) { return std::to_string(s.ReverseFind('c')); }, "12", "-1"},
      {"find one of", [](TXString& s) { return std::to_string(s.FindOneOf("cb")); }, "3", "-1"},
      {"find ignoring case",
       [](TXString& s) { return std::to_string(s.Find(4, PascalText("ABC").get(), true)); }, "10",
       "-1"},
      {"replace",
       [](TXString& s) {
         s.Replace("abc", "XYZXYZXYZXYZXYZXYZ", true);
         return Str(s);
       },
       "  XYZXYZXYZXYZXYZXYZ\rdef XYZXYZXYZXYZXYZXYZ  ", text},
      {"trim left",
       [](TXString& s) {
         s.TrimLeft();
         return Str(s);
       },
       "Abc\rdef abc  ", text},
      {"trim right",
       [](TXString& s) {
         s.TrimRight();
         return Str(s);
       },
       "  Abc\rdef abc", text},
      {"CR to CR LF",
       [](TXString& s) {
         s.CRToCRLF();
         return Str(s);
       },
       "  Abc\r\ndef abc  ", text},
      {"leading span", [](TXString& s) { return Str(s.LeadingSpan(false, PascalText("A").get())); },
       "  ", ""}, // no set, or no copy: an empty span
  };
  for (const Case& c : cases) {
    bool used = true;
    // Raises the number of the failing allocation until a run ends without reaching it. An
    // operation with two allocations runs three times: the first two each lose one block, and the
    // third completes and ends the loop.
    for (uint32_t nth = 1; used; ++nth) {
      DebugHarness harness;
      // Made before the failure is armed, so that the count starts with the operation's own
      // allocations.
      TXString s(Tester(), text.c_str());
      FailingAllocation failing(nth);
      const std::string result = c.run(s);
      used = failing.Used();
      if (!used) {
        EXPECT_EQ(result, c.full) << c.what;
      } else if (result != c.full) {
        // A failure may also go unnoticed in the result, when the operation can do without that
        // block; then the full result is fine. Any third outcome, such as only one of two matches
        // replaced, is an error.
        EXPECT_EQ(result, c.none) << c.what << ", allocation " << nth;
      }
      // Checked after failures too: whatever happened, the buffer must still have room for the
      // length byte, the characters and the NUL.
      EXPECT_GE(s.GetBufferSize(), s.GetLength() + 2) << c.what;
    }
  }
}

} // namespace
