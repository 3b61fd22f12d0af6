// Tests of the validator's random numbers: the same on every target, and
// ranges that hold every value they promise and nothing else.
#include "hostsim/validate/SeededRandom.h"

#include <cstdint>
#include <set>

#include <gtest/gtest.h>

namespace {

// These tests fix the generator's exact output for seed 0, then check what is built on it:
// Between, Below, Unit and Chance. Every seed is a constant, so the statistical checks give the
// same result on each run.
TEST(SeededRandom, GivesThePublishedSplitMix64Numbers) {
  SeededRandom random(0);
  EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4ULL);
  EXPECT_EQ(random.Next(), 0x06C45D188009454FULL);
}

TEST(SeededRandom, OneSeedGivesOneSequence) {
  SeededRandom a(42);
  SeededRandom b(42);
  SeededRandom c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint64_t next = a.Next();
    EXPECT_EQ(next, b.Next());
    differs = differs || next != c.Next();
  }
  EXPECT_TRUE(differs);
}

TEST(SeededRandom, RangesHoldEveryValueAndNoOther) {
  struct Range {
    int64_t low;
    int64_t high;
  };
  // The widest range has 1002 values, so 20000 draws give each about 20 chances to appear; one
  // left out points to a fault in the range, not to bad luck.
  for (const Range range : {Range{-1, 1000}, Range{0, 0}, Range{-3, 3}, Range{7, 8}}) {
    SeededRandom random(static_cast<uint64_t>(range.high));
    std::set<int64_t> seen;
    for (int i = 0; i < 20000; ++i) {
      const int64_t value = random.Between(range.low, range.high);
      ASSERT_GE(value, range.low);
      ASSERT_LE(value, range.high);
      seen.insert(value);
    }
    EXPECT_EQ(static_cast<int64_t>(seen.size()), range.high - range.low + 1);
  }
}

TEST(SeededRandom, TheWholeRangeAndTheEdgesWork) {
  SeededRandom random(5);
  // A bound of 0 leaves no value to draw, yet gives 0 and does not divide by it.
  EXPECT_EQ(random.Below(0), 0u);
  EXPECT_EQ(random.Below(1), 0u);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 64; ++i) {
    // This range has 2^64 values, a count that wraps to 0 in 64 bits.
    const int64_t value = random.Between(INT64_MIN, INT64_MAX);
    negative = negative || value < 0;
    positive = positive || value > 0;
  }
  EXPECT_TRUE(negative && positive);
  for (int i = 0; i < 1000; ++i) {
    const double unit = random.Unit();
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
  }
}

TEST(SeededRandom, ChancesComeAboutAsOftenAsAsked) {
  SeededRandom random(9);
  int hits = 0;
  for (int i = 0; i < 40000; ++i) {
    hits += random.Chance(1, 4) ? 1 : 0;
  }
  // 10000 expected; the standard deviation is about 87.
  EXPECT_NEAR(hits, 10000, 500);
}

} // namespace
