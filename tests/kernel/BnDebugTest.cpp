// Tests of messages, stops, assertions and the check forms.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DebugHarness.h"
#include "kernel/BnDebug.h"

namespace {

using platform::BoxAnswer;
using platform::BoxButtons;
using Pieces = std::vector<std::string>;

// A developer owner (category 20) and the all-categories module owner.
TDebugObject Dev() {
  return TDebugObject("Dev", 0x100000, 0, false);
}
TDebugObject Module() {
  return TDebugObject("KrCoordTypes", 0xFFFFFFFF, 0xFFFFFF, true);
}
// Same name and category as Dev, so a different outcome can be put down to the options.
TDebugObject WithOptions(uint32_t options) {
  return TDebugObject("Dev", 0x100000, options, false);
}

TEST(DebugMessage, WritesOnlyItsText) {
  DebugHarness harness;
  EXPECT_FALSE(DebugMessage("x=%d", 5));
  // The text is written as it stands, in one piece and with no newline added; DebugStop does add
  // one.
  EXPECT_EQ(harness.Output().Pieces(), Pieces{"x=5"});
  EXPECT_TRUE(harness.Boxes().Shown().empty());
  EXPECT_TRUE(harness.Requests().empty()) << "messages are not echoed to the host";
}

TEST(DebugMessage, EveryFormWritesTheTextAndNeverAsks) {
  DebugHarness harness;
  // The number and the owner may come in either order. Neither shows in the output:
  // DebugMessage(Dev(), 3, "c%d", 3) writes just "c3".
  DebugMessage(3, "a%d", 1);
  DebugMessage(Dev(), "b%d", 2);
  DebugMessage(Dev(), 3, "c%d", 3);
  DebugMessage(3, Dev(), "d%d", 4);
  DebugMessageIf(true, "e");
  DebugMessageIf(false, "never");
  DebugMessageIf(true, 3, "f");
  DebugMessageIf(true, Dev(), "g");
  EXPECT_FALSE(DebugMessageIf(true, Dev(), 3, "h"));
  EXPECT_FALSE(DebugMessageIf(false, 3, Dev(), "never"));
  EXPECT_EQ(harness.Output().Pieces(), (Pieces{"a1", "b2", "c3", "d4", "e", "f", "g", "h"}));
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

TEST(DebugMessage, AnOwnerWithoutCategoriesIsSilent) {
  DebugHarness harness;
  // A default-built owner has no categories. That silences stops and assertions as well as
  // messages, and both then return false, so no break is asked for.
  const TDebugObject none;
  DebugMessage(none, "hidden");
  EXPECT_FALSE(DebugStop(none, "hidden"));
  EXPECT_FALSE(AssertFailed(none, "f", 1, "x"));
  EXPECT_TRUE(harness.Output().Pieces().empty());
  EXPECT_TRUE(harness.Requests().empty());
}

TEST(DebugStop, EveryoneOwnerWritesNoNameAndAsks) {
  // The answers given to the harness are used up in order, one for each box shown, so a test lists
  // as many as the boxes it expects.
  DebugHarness harness{BoxAnswer::kNo};
  EXPECT_FALSE(DebugStop(Module(), "bad"));
  // Pieces holds one entry for each write, so this fixes how the line is put together as well as
  // its text. A named owner adds the three pieces "(", "Dev" and ")".
  EXPECT_EQ(harness.Output().Pieces(), (Pieces{"DEBUGSTOP DSTOP", ": ", "bad\n"}));
  ASSERT_EQ(harness.Boxes().Shown().size(), 1u);
  const auto& box = harness.Boxes().Shown()[0];
  EXPECT_EQ(box.title, "DSTOP");
  // The first newline ends the message and the second leaves a blank line before the question.
  EXPECT_EQ(box.text, "bad\n\nBreak to debugger?");
  EXPECT_EQ(box.buttons, BoxButtons::kYesNoCancel);
  EXPECT_EQ(box.icon, platform::BoxIcon::kError);
  EXPECT_TRUE(box.systemModal);
  EXPECT_TRUE(box.foreground);
  ASSERT_EQ(harness.Requests().size(), 1u);
  EXPECT_EQ(harness.Requests()[0].code, kKludgeDebugMessage);
  EXPECT_EQ(harness.Requests()[0].owner, "KrCoordTypes");
  EXPECT_EQ(harness.Requests()[0].text, "bad") << "the host gets the text before the newline";
  EXPECT_FALSE(harness.Requests()[0].hadOutput);
}

TEST(DebugStop, DeveloperOwnerIsNamedInTheOutputAndTitle) {
  DebugHarness harness{BoxAnswer::kYes};
  EXPECT_TRUE(DebugStop(Dev(), "bad"));
  EXPECT_EQ(harness.Output().Pieces(), (Pieces{"DEBUGSTOP DSTOP", "(", "Dev", ")", ": ", "bad\n"}));
  EXPECT_EQ(harness.Boxes().Shown().at(0).title, "DSTOP from Dev");
}

TEST(DebugStop, AnswersAndLabels) {
  struct Case {
    BoxAnswer answer;
    bool wantsBreak;
  } const cases[] = {{BoxAnswer::kYes, true}, {BoxAnswer::kNo, false}, {BoxAnswer::kCancel, false}};
  for (const Case& c : cases) {
    DebugHarness harness{c.answer};
    EXPECT_EQ(DebugStopIf(true, Dev(), "t\n"), c.wantsBreak) << platform::AnswerName(c.answer);
    // The conditional form adds "w/IF" to the title, which tells it from a plain DebugStop.
    EXPECT_EQ(harness.Boxes().Shown().at(0).title, "DSTOP w/IF from Dev");
    EXPECT_EQ(harness.Boxes().Shown().at(0).text, "t\n\nBreak to debugger?")
        << "a text ending in a newline gets no second one";
  }
  DebugHarness harness{BoxAnswer::kNo, BoxAnswer::kNo};
  // The forms that take a number but no owner have no "from" part in the title, and the number is
  // not shown there either.
  DebugStop(7, "e");
  DebugStopIf(true, 7, "f");
  EXPECT_EQ(harness.Boxes().Shown().at(0).title, "DSTOP");
  EXPECT_EQ(harness.Boxes().Shown().at(1).title, "DSTOP w/IF");
}

TEST(DebugStop, FalseConditionDoesNothing) {
  DebugHarness harness;
  EXPECT_FALSE(DebugStopIf(false, "x"));
  // A false condition ends the call before any output, host notice or box, even with an owner that
  // would otherwise report.
  EXPECT_FALSE(DebugStopIf(false, Dev(), 1, "x"));
  EXPECT_TRUE(harness.Output().Pieces().empty());
  EXPECT_TRUE(harness.Requests().empty());
}

TEST(DebugStop, OwnerOptionsSkipTheBox) {
  {
    DebugHarness harness;
    // With kDebugOptionNoStop the text is still written, but the box is skipped and the result is
    // as if No had been chosen.
    EXPECT_FALSE(DebugStop(WithOptions(kDebugOptionNoStop), "quiet"));
    EXPECT_EQ(harness.Output().Pieces().back(), "quiet\n");
    EXPECT_TRUE(harness.Boxes().Shown().empty());
  }
  {
    DebugHarness harness;
    // With kDebugOptionNoAsk the box is skipped too, but the result is as if Yes had been chosen.
    EXPECT_TRUE(DebugStop(WithOptions(kDebugOptionNoAsk), "go"));
    EXPECT_TRUE(harness.Boxes().Shown().empty());
  }
}

TEST(DebugStop, TheBoxShowingSettingIsOnOnlyWhileTheBoxIsOpen) {
  // The setting can be seen as true just while a box is open, so it is read from inside the
  // answerer, which runs at that moment.
  struct Watcher final : platform::BoxAnswerer {
    bool during = false;
    BoxAnswer Answer(const platform::Box&) override {
      during = IsDebugBoxShowing();
      return BoxAnswer::kNo;
    }
  } watcher;
  // The watcher is a local object, so the previous answerer must be put back before the test ends.
  platform::BoxAnswerer* const previous = platform::SetBoxAnswerer(&watcher);
  DebugStop(Dev(), "x");
  platform::SetBoxAnswerer(previous);
  EXPECT_TRUE(watcher.during);
  EXPECT_FALSE(IsDebugBoxShowing());
}

// A message of 1500 characters: the buffer check reports first (an
// assertion of the facility's own owner), then the stop shows the message
// cut to 1023 characters, with its newline and question in full.
TEST(DebugStop, AnOverlongMessageIsReportedThenCut) {
  // The two boxes are of different kinds: the assertion comes first and takes Ignore, and the stop
  // that follows takes No.
  DebugHarness harness{BoxAnswer::kIgnore, BoxAnswer::kNo};
  const std::string text(1500, 'm');
  DebugStop(Dev(), "%s", text.c_str());
  ASSERT_EQ(harness.Boxes().Shown().size(), 2u);
  const auto& check = harness.Boxes().Shown()[0];
  EXPECT_EQ(check.title, "Assertion Failed!");
  EXPECT_NE(check.text.find("Kernel/BnDebug.cpp("), std::string::npos) << check.text;
  // The assertion quotes its condition as text, so rewording that condition in the facility, even
  // without a change of meaning, breaks this expectation.
  EXPECT_NE(check.text.find("BnDebug: DEBUGSTOP ASSERT(vsprintf(szMsg, szFmt, ap) < kBuf_size) "
                            "failed!"),
            std::string::npos)
      << check.text;
  EXPECT_EQ(harness.Boxes().Shown()[1].text, std::string(1023, 'm') + "\n\nBreak to debugger?");
  EXPECT_EQ(harness.Output().Pieces().back(), std::string(1023, 'm') + "\n");
}

// This is the longest text that passes whole. A report of the buffer check would write pieces of
// its own, so finding the text as the single piece shows that there was none.
TEST(DebugStop, AMessageOf1023CharactersIsNotReported) {
  DebugHarness harness;
  const std::string text(1023, 'k');
  DebugMessage(Dev(), "%s", text.c_str());
  EXPECT_EQ(harness.Output().Pieces(), Pieces{text});
}

TEST(AssertFailed, ReportsToTheHostTheOutputAndTheBox) {
  // Retry asks for a break and Ignore goes on. Abort ends the process, so it has a death test of
  // its own.
  struct Case {
    BoxAnswer answer;
    bool wantsBreak;
  } const cases[] = {{BoxAnswer::kRetry, true}, {BoxAnswer::kIgnore, false}};
  for (const Case& c : cases) {
    DebugHarness harness{c.answer};
    EXPECT_EQ(AssertFailed(Dev(), "f", 12, "x > 0"), c.wantsBreak);
    const std::string boxText = "f(12):\n  Dev: DEBUGSTOP ASSERT(x > 0) failed!";
    ASSERT_EQ(harness.Requests().size(), 1u);
    EXPECT_EQ(harness.Requests()[0].code, kKludgeDebugMessage);
    // The host gets a different layout from the box: no owner name in the text, carriage returns
    // in place of newlines, and the file and line at the end instead of in front.
    EXPECT_EQ(harness.Requests()[0].text, "DEBUGSTOP ASSERT(x > 0) failed!\r  file f && line 12\r");
    // The output gets the box text and then the box title, four pieces in all.
    // WithoutAHostTheReportGoesOn counts the same four.
    EXPECT_EQ(harness.Output().Pieces(), (Pieces{boxText, ", ", "Assertion Failed!", "\n"}));
    const auto& box = harness.Boxes().Shown().at(0);
    EXPECT_EQ(box.text, boxText);
    EXPECT_EQ(box.title, "Assertion Failed!");
    EXPECT_EQ(box.buttons, BoxButtons::kAbortRetryIgnore);
    EXPECT_TRUE(box.systemModal);
  }
}

TEST(AssertFailed, IgnoresNoStopButNotNoAsk) {
  {
    DebugHarness harness{BoxAnswer::kIgnore};
    // An assertion treats the options differently from a stop: kDebugOptionNoStop does not keep
    // its box away, while kDebugOptionNoAsk does and gives true.
    EXPECT_FALSE(AssertFailed(WithOptions(kDebugOptionNoStop), "f", 1, "c"));
    EXPECT_EQ(harness.Boxes().Shown().size(), 1u);
  }
  DebugHarness harness;
  EXPECT_TRUE(AssertFailed(WithOptions(kDebugOptionNoAsk), "f", 1, "c"));
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

TEST(AssertFailed, WithoutAHostTheReportGoesOn) {
  DebugHarness harness{BoxAnswer::kIgnore};
  gCBP = nullptr;
  EXPECT_FALSE(AssertFailed(Dev(), "f", 1, "c"));
  EXPECT_TRUE(harness.Requests().empty());
  EXPECT_EQ(harness.Output().Pieces().size(), 4u);
}

// Overlong assertion texts: each overflow is reported by its MAYDAY stop,
// in order, before the assertion's own box.
TEST(AssertFailed, OverlongTextsRaiseTheirMaydayStops) {
  // Both texts end with the question because they are shown by the conditional stop, as the "w/IF"
  // title checked below confirms.
  const std::string tooBig =
      "MAYDAY!!!  Your assertion message is too big. IT IS CORRUPTING DATA !!!\n\nBreak to "
      "debugger?";
  const std::string segment = "MAYDAY!!!  Your assertion message is too big. IT IS CORRUPTING "
                              "THE DATA SEGMENT.\n\nBreak to debugger?";
  struct Case {
    size_t conditionLength;
    std::vector<std::string> maydays;
  } const cases[] = {
      {400, {}},                // the box text stays within 511 characters
      {480, {segment}},         // the box text passes 511
      {990, {tooBig, segment}}, // the host notice passes 1023
      {1100, {tooBig, tooBig, segment}},
  };
  for (const Case& c : cases) {
    // Indexed by the number of MAYDAY stops: entry i answers No i times and then Ignore for the
    // assertion's own box.
    std::initializer_list<BoxAnswer> noes[] = {
        {BoxAnswer::kIgnore},
        {BoxAnswer::kNo, BoxAnswer::kIgnore},
        {BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kIgnore},
        {BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kIgnore}};
    DebugHarness harness{noes[c.maydays.size()]};
    const std::string condition(c.conditionLength, 'c');
    AssertFailed(Dev(), "f", 1, condition.c_str());
    const auto& shown = harness.Boxes().Shown();
    // This must be an ASSERT, since the loop below indexes shown by the expected count.
    ASSERT_EQ(shown.size(), c.maydays.size() + 1) << c.conditionLength;
    for (size_t i = 0; i < c.maydays.size(); ++i) {
      EXPECT_EQ(shown[i].text, c.maydays[i]) << c.conditionLength;
      EXPECT_EQ(shown[i].title, "DSTOP w/IF from Dev");
    }
    EXPECT_EQ(shown.back().title, "Assertion Failed!");
  }
}

TEST(AssertFailedDeathTest, AbortEndsTheProcessWithAFailureStatus) {
  // The statement runs in a child process, so ending that process leaves the test run alive. The
  // box script is built inside it because the answer is needed there. The empty pattern accepts
  // whatever is written to the error stream.
  EXPECT_EXIT(
      {
        ScriptedBoxes boxes{BoxAnswer::kAbort};
        AssertFailed(Dev(), "f", 1, "c");
      },
      ::testing::ExitedWithCode(static_cast<int>(kAssertionAbortExitCode)), "");
}

TEST(DebugSettings, StartValuesAndPreviousValues) {
  // The settings are global, so these start values hold as long as the other tests restore what
  // they change. Each setter returns the previous value, which is how the lines below check a
  // change and undo it.
  EXPECT_TRUE(GetDebugBreak());
  EXPECT_TRUE(SetDebugBreak(false));
  EXPECT_FALSE(SetDebugBreak(true));
  EXPECT_FALSE(IsDebugBoxShowing());
  EXPECT_EQ(GetDebugInteger1(), 1);
  EXPECT_EQ(SetDebugInteger1(5), 1);
  EXPECT_EQ(SetDebugInteger1(1), 5);
  EXPECT_TRUE(GetDebugBoolean1());
  EXPECT_TRUE(GetDebugBoolean2());
  EXPECT_FALSE(GetDebugBoolean3());
  EXPECT_FALSE(SetDebugBoolean3(true));
  EXPECT_TRUE(SetDebugBoolean3(false));
  // The address of any object will do as a window, since the test just checks that the box carries
  // the same pointer.
  int window = 0;
  SetDebugWindow(&window);
  {
    DebugHarness harness{BoxAnswer::kNo};
    DebugStop(Dev(), "x");
    EXPECT_EQ(harness.Boxes().Shown().at(0).owner, &window);
  }
  // The pointer would outlive the local variable if it stayed set.
  SetDebugWindow(nullptr);
}

// The check forms report the condition as written, with this file and line.
TEST(CheckForms, ReportConditionFileAndLine) {
  // One answer for each of the three checks that fail; the check that holds shows no box and uses
  // none.
  DebugHarness harness{BoxAnswer::kIgnore, BoxAnswer::kRetry, BoxAnswer::kIgnore};
  const int count = -1;
  // The sum is right only while BN_CHECK stands on the very next line, so nothing may be put
  // between the two.
  const int line = __LINE__ + 1;
  BN_CHECK(Dev(), count >= 0);
  const std::string expected = "tests/kernel/BnDebugTest.cpp(" + std::to_string(line) +
                               "):\n  Dev: DEBUGSTOP ASSERT(count >= 0) failed!";
  EXPECT_EQ(harness.Boxes().Shown().at(0).text, expected);

  EXPECT_FALSE(BN_VERIFY(Dev(), count > 0)) << "false after a failure, even with Retry";
  EXPECT_TRUE(BN_VERIFY(Dev(), count < 0));
  EXPECT_FALSE(BN_VERIFY_TEXT(Dev(), count == 0, "written otherwise"));
  EXPECT_NE(harness.Boxes().Shown().at(2).text.find("ASSERT(written otherwise)"),
            std::string::npos);
  EXPECT_EQ(harness.Boxes().Shown().size(), 3u);
}

TEST(CheckForms, TheOwnerIsBuiltOnlyWhenAReportIsMade) {
  DebugHarness harness;
  int built = 0;
  // The forms take the owner as an expression. Counting the calls shows whether that expression is
  // evaluated when the condition holds.
  const auto owner = [&built] {
    ++built;
    return Dev();
  };
  // The condition reads the counter itself: if the owner were built first, built would be 1 and
  // the check would fail.
  BN_CHECK(owner(), built == 0);
  EXPECT_TRUE(BN_VERIFY(owner(), true));
  EXPECT_EQ(built, 0);
}

TEST(CheckForms, StopFormAndBudgets) {
  // In order: BN_STOP takes No, the two reports within the budget take Ignore, and the one
  // budgeted stop takes No.
  DebugHarness harness{BoxAnswer::kNo, BoxAnswer::kIgnore, BoxAnswer::kIgnore, BoxAnswer::kNo};
  BN_STOP(Dev(), "v=%d", 3);
  BN_STOP_IF(false, Dev(), "never");

  TReportBudget budget(2);
  // Four failures against a budget of 2: the first two show a box and the last two are silent, but
  // the value is false for all four.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(BN_VERIFY_BUDGET(budget, Dev(), i < 0)) << "the value stays after the budget";
  }
  // The budget stops at 0 and does not go on to -2.
  EXPECT_EQ(budget.Remaining(), 0);
  EXPECT_TRUE(BN_VERIFY_BUDGET(budget, Dev(), true));

  TReportBudget stops(1);
  BN_STOP_BUDGET(stops, Dev(), "once");
  BN_STOP_BUDGET(stops, Dev(), "twice");
  const auto& shown = harness.Boxes().Shown();
  // One plain stop, two budgeted checks and one budgeted stop. BN_STOP_IF with a false condition
  // and the stop "twice" add nothing.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].text, "v=3\n\nBreak to debugger?");
  EXPECT_EQ(shown[3].text, "once\n\nBreak to debugger?");
}

} // namespace
