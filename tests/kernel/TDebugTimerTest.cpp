// Tests of the debug timer, on a performance counter the test moves.
#include <string>

#include <gtest/gtest.h>

#include "DebugHarness.h"
#include "ScriptedCounter.h"
#include "kernel/BnDebug.h"

namespace {

// Checks what a TDebugTimer reports and where the report goes, with a ScriptedCounter standing in
// for the hardware counter. The counter is set up before the timer is constructed, moved with
// Advance and then read through Report, while the harness collects output and boxes. Elapsed time
// is ticks divided by the counter's frequency: 1500 ticks at 1000 per second give 1.500.
TDebugObject Dev() {
  return TDebugObject("Dev", 0x400000, 0, false);
}

TEST(TDebugTimer, ReportsSecondsAsAMessageAndInABox) {
  ScriptedCounter counter(1000);
  DebugHarness harness{platform::BoxAnswer::kOk};
  const TDebugTimer timer;
  counter.Advance(1500);
  timer.Report(Dev(), "draw", true);
  const std::string text = "Timer 'draw' took 1.500 seconds.\n";
  EXPECT_EQ(harness.Output().Pieces(), std::vector<std::string>{text});
  const auto& box = harness.Boxes().Shown().at(0);
  EXPECT_EQ(box.text, text);
  EXPECT_EQ(box.title, "Timer Results");
  EXPECT_EQ(box.buttons, platform::BoxButtons::kOk);
  EXPECT_EQ(box.icon, platform::BoxIcon::kInformation);
  EXPECT_FALSE(box.systemModal);
}

TEST(TDebugTimer, ANameIsPassedThroughAndCutToFit) {
  ScriptedCounter counter(4);
  DebugHarness harness;
  const TDebugTimer timer;
  counter.Advance(1);
  timer.Report(Dev(), "100% %s done", false);
  // Report does not restart the timer: at 4 ticks per second the second report covers both ticks,
  // 0.500 seconds.
  counter.Advance(1);
  timer.Report(Dev(), std::string(400, 'n').c_str(), false);
  const auto& pieces = harness.Output().Pieces();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], "Timer '100% %s done' took 0.250 seconds.\n");
  const std::string tail = "' took 0.500 seconds.\n";
  // With the terminating NUL this fills 260 bytes. The opening takes 7 characters and the tail 22,
  // which leaves 230 for the name; the name is cut, never the time.
  EXPECT_EQ(pieces[1].size(), 259u) << "the 260-byte text, full";
  EXPECT_EQ(pieces[1].substr(pieces[1].size() - tail.size()), tail) << "increasing times";
}

TEST(TDebugTimer, WithoutACounterSaysSoAndShowsNoBox) {
  ScriptedCounter counter(1000);
  DebugHarness harness;
  const TDebugTimer timer;
  // The frequency fails only after the timer has started, so the report itself has to cope with
  // it.
  counter.FailFrequency();
  timer.Report(Dev(), "draw", true);
  EXPECT_EQ(harness.Output().Pieces(),
            std::vector<std::string>{"Performance counters not supported by hardware.\n"});
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

TEST(TDebugTimer, AnOwnerWithoutCategoriesStillGetsTheBox) {
  ScriptedCounter counter(1);
  DebugHarness harness{platform::BoxAnswer::kOk};
  const TDebugTimer timer;
  counter.Advance(2);
  timer.Report(TDebugObject(), "t", true);
  EXPECT_TRUE(harness.Output().Pieces().empty());
  EXPECT_EQ(harness.Boxes().Shown().at(0).text, "Timer 't' took 2.000 seconds.\n");
}

} // namespace
