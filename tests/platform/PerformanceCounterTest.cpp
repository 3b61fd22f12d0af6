// tests/platform/PerformanceCounterTest.cpp
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "ScriptedCounter.h"
#include "platform/Platform.h"

namespace {

TEST(PerformanceCounter, NeverGoesBack) {
  int64_t previous = 0;
  ASSERT_TRUE(platform::ReadPerformanceCounter(previous));
  for (int i = 0; i < 10000; ++i) {
    int64_t now = 0;
    ASSERT_TRUE(platform::ReadPerformanceCounter(now));
    // Equal readings are allowed, since two reads can fall within the same tick.
    ASSERT_GE(now, previous);
    previous = now;
  }
}

// Counts over frequency give seconds: 50 ms of sleep read as at least
// 45 ms and (however slow the machine) well below a minute.
TEST(PerformanceCounter, FrequencyTurnsCountsIntoSeconds) {
  int64_t frequency = 0;
  ASSERT_TRUE(platform::ReadPerformanceFrequency(frequency));
  ASSERT_GT(frequency, 0);
  int64_t start = 0, end = 0;
  ASSERT_TRUE(platform::ReadPerformanceCounter(start));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(platform::ReadPerformanceCounter(end));
  // Both sides become double before the division; in integers, 50 ms would come out as 0 seconds.
  const double seconds = static_cast<double>(end - start) / static_cast<double>(frequency);
  EXPECT_GE(seconds, 0.045);
  EXPECT_LT(seconds, 60.0);
}

} // namespace

namespace {

// The inner block bounds the life of the scripted source, whose destructor puts the previous one
// back. Everything after the block therefore reads the system's counter again.
TEST(PerformanceCounter, AnInstalledSourceAnswersUntilItIsRemoved) {
  {
    ScriptedCounter counter(1000);
    counter.Advance(1500);
    int64_t count = 0, frequency = 0;
    ASSERT_TRUE(platform::ReadPerformanceCounter(count));
    ASSERT_TRUE(platform::ReadPerformanceFrequency(frequency));
    EXPECT_EQ(count, 1500);
    EXPECT_EQ(frequency, 1000);
    // Only the count fails from here on; the frequency has a switch of its own. The variable still
    // holds 1500 from the read above, so a failed read that wrote to it would show.
    counter.FailCount();
    EXPECT_FALSE(platform::ReadPerformanceCounter(count));
    EXPECT_EQ(count, 1500) << "a failed read leaves its argument alone";
  }
  int64_t frequency = 0;
  ASSERT_TRUE(platform::ReadPerformanceFrequency(frequency));
  // The two sources are told apart by frequency alone, so this relies on the system's not being
  // 1000.
  EXPECT_NE(frequency, 1000) << "the system's counter is back";
}

} // namespace
