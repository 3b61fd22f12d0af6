// Tests of report owners and the category registry. The registry lives for
// the whole process, so each test names categories no other test uses, and
// the test that fills it runs in a child process.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "kernel/BnDebug.h"

namespace {

std::string NameOf(uint32_t low, uint32_t high) {
  // Room for the 49 characters a name keeps and the terminating NUL.
  char name[50];
  return LookupCategoryName(low, high, name) ? std::string(name) : std::string("<none>");
}

TEST(TDebugObject, KeepsTheFirst49CharactersOfAName) {
  const std::string sixty(60, 'n');
  // Bit 23 of the high word is category 55, the last one below the option byte.
  const TDebugObject owner(sixty.c_str(), 0, 0x800000, false);
  EXPECT_EQ(std::string(owner.Name()), std::string(49, 'n'));
  EXPECT_EQ(NameOf(0, 0x800000), std::string(49, 'n')) << "the registry keeps 49 characters too";
}

TEST(TDebugObject, TheFirstOwnerOfACategoryNamesIt) {
  TDebugObject a("A", 0x4000, 0, false);
  TDebugObject b("B", 0x4000, 0, false);
  TDebugObject c("C", 0x6000, 0, false); // shares bit 14: nothing stored
  EXPECT_EQ(NameOf(0x4000, 0), "A");
  // Bit 13 was free when C asked for bits 13 and 14, yet it stays unnamed: an overlap refuses the
  // whole request, not just the taken bit.
  EXPECT_EQ(NameOf(0x2000, 0), "<none>");
  EXPECT_EQ(NameOf(0x6000, 0), "<none>");
  EXPECT_EQ(std::string(c.Name()), "C") << "the owner keeps its own name";
}

TEST(TDebugObject, OnlyTheRegisteringConstructorRegisters) {
  TDebugObject plain;
  plain.Init("Quiet", 0x10000000, 0, false);
  const TDebugObject copy(plain);
  EXPECT_EQ(NameOf(0x10000000, 0), "<none>");
  EXPECT_EQ(std::string(copy.Name()), "Quiet");
}

TEST(TDebugObject, OptionBitsAreNotCategories) {
  // Registration ignores the option byte, and never takes the everyone set.
  const TDebugObject options("Opt", 0, 0x40000000, false);
  EXPECT_TRUE(options.IsNone());
  EXPECT_FALSE(options.CanStop());
  EXPECT_FALSE(options.MayAsk());

  const TDebugObject everyone = EveryoneOwner();
  EXPECT_TRUE(everyone.IsEveryone());
  EXPECT_EQ(std::string(everyone.Name()), "Everyone");
  EXPECT_EQ(NameOf(0xFFFFFFFF, 0xFFFFFF), "<none>");
  EXPECT_TRUE(TDebugObject("x", 0xFFFFFFFF, 0xFFFFFF | kDebugOptionNoAsk, true).IsEveryone());
}

TEST(TDebugObject, OptionsDecideStoppingAndAsking) {
  struct Case {
    uint32_t low, high;
    bool none, canStop, mayAsk;
  } const cases[] = {
      {0, 0, true, false, false},
      {0x1, 0, false, true, true},
      {0x1, kDebugOptionNoStop, false, false, true},
      {0x1, kDebugOptionNoAsk, false, true, false},
      {0, 0x1 | kDebugOptionNoStop | kDebugOptionNoAsk, false, false, false},
  };
  for (const Case& c : cases) {
    TDebugObject owner;
    // Init is used because the cases share bit 0; the registering constructor would put the name
    // "o" on it for the rest of the process.
    owner.Init("o", c.low, c.high, false);
    EXPECT_EQ(owner.IsNone(), c.none) << c.low << "/" << c.high;
    EXPECT_EQ(owner.CanStop(), c.canStop) << c.low << "/" << c.high;
    EXPECT_EQ(owner.MayAsk(), c.mayAsk) << c.low << "/" << c.high;
  }
}

TEST(TDebugObject, DefaultOwnerIsUnnamedWithoutCategories) {
  const TDebugObject owner;
  EXPECT_EQ(std::string(owner.Name()), "Unnamed");
  EXPECT_TRUE(owner.IsNone());
  EXPECT_TRUE(owner.IsFlagSet());
  EXPECT_EQ(std::string(gDefaultFilter.Name()), "Default Filter");
  EXPECT_TRUE(gDefaultFilter.IsEveryone());
}

TEST(TDebugObject, UnionKeepsTheFirstNameAndCombinesTheRest) {
  TDebugObject a, b;
  a.Init("First", 0x1, kDebugOptionNoStop, false);
  b.Init("Second", 0x2, 0x4, true);
  const TDebugObject both = a | b;
  EXPECT_EQ(std::string(both.Name()), "First");
  // Masked returns the high word in the upper 32 bits and the low word beneath it. Here the low
  // words 0x1 and 0x2 combine to 0x3, and the high word joins a's option with b's 0x4.
  EXPECT_EQ(both.Masked(0xFFFFFFFF, 0xFFFFFFFF), (uint64_t{kDebugOptionNoStop | 0x4} << 32) | 0x3);
  EXPECT_TRUE(both.IsFlagSet());
  // The mask drops bit 0 and the option, leaving one bit from each word.
  EXPECT_EQ(both.Masked(0x2, 0x4), (uint64_t{0x4} << 32) | 0x2);
}

TEST(TDebugObject, PopCategorySplitsLowestBitFirst) {
  TDebugObject named("Forty", 0, 0x100, false); // names category 40
  TDebugObject source;
  source.Init("Both", 0x8, 0x100 | kDebugOptionNoAsk, true);
  TDebugObject out;
  ASSERT_TRUE(source.PopCategory(out));
  // The popped owner carries the category alone; the source's no-ask option is not copied into it.
  EXPECT_EQ(out.Masked(0xFFFFFFFF, 0xFFFFFFFF), 0x8u);
  EXPECT_EQ(std::string(out.Name()), "") << "category 3 has no registered name";
  EXPECT_TRUE(out.IsFlagSet());
  ASSERT_TRUE(source.PopCategory(out));
  EXPECT_EQ(out.Masked(0xFFFFFFFF, 0xFFFFFFFF), uint64_t{0x100} << 32);
  EXPECT_EQ(std::string(out.Name()), "Forty");
  // Only the option is left in source, and options do not count as categories, so there is nothing
  // more to pop.
  EXPECT_FALSE(source.PopCategory(out));
  EXPECT_TRUE(source.IsNone());
  EXPECT_EQ(source.Masked(0, 0xFFFFFFFF), uint64_t{kDebugOptionNoAsk} << 32) << "the options stay";
}

// Each of the 56 entries takes one category; then every category is named,
// and a later owner keeps the names that are there. Runs in a fresh process,
// with a registry no other test has written to.
TEST(TDebugObjectDeathTest, FiftySixCategoriesFillTheRegistry) {
  // In this style the child runs the test program anew and executes just this test, so it does not
  // inherit names registered earlier in the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A failed expectation inside the child would not reach the parent, so the results are gathered
  // in ok and returned as the exit code. "late" asks for bits 0 and 1, both taken, and must change
  // neither.
  EXPECT_EXIT(
      {
        bool ok = true;
        for (int bit = 0; bit < 56; ++bit) {
          const std::string name = "bit" + std::to_string(bit);
          // Categories 0 to 31 sit in the low word and 32 to 55 in the high one; bit 40, for
          // example, becomes high 0x100. The test on bit also avoids a shift by 32 or more.
          const uint32_t low = bit < 32 ? 1u << bit : 0;
          const uint32_t high = bit < 32 ? 0 : 1u << (bit - 32);
          RegisterCategory(name.c_str(), low, high);
          ok = ok && NameOf(low, high) == name;
        }
        RegisterCategory("late", 0x3, 0);
        ok = ok && NameOf(0x3, 0) == "<none>" && NameOf(0x1, 0) == "bit0";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
