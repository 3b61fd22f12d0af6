// tests/platform/MessageBoxTest.cpp
//
// Boxes through an installed answerer, with the scripted answerer that the
// other suites use.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "tests/support/ScriptedBoxes.h"

namespace {

using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;

TEST(MessageBox, AnswererGetsEveryBoxAndAnswersInOrder) {
  // Serves only as a distinct address, to check that the owner reaches the answerer unchanged.
  int window = 0;
  ScriptedBoxes boxes{BoxAnswer::kCancel, BoxAnswer::kOk};
  EXPECT_EQ(platform::ShowBox({.text = "bad\n\nBreak to debugger?",
                               .title = "DSTOP",
                               .owner = &window,
                               .buttons = BoxButtons::kYesNoCancel,
                               .icon = BoxIcon::kError,
                               .systemModal = true,
                               .foreground = true}),
            BoxAnswer::kCancel);
  EXPECT_EQ(platform::ShowBox({.text = "Timer 'draw' took 1.500 seconds.\n",
                               .title = "Timer Results",
                               .buttons = BoxButtons::kOk,
                               .icon = BoxIcon::kInformation}),
            BoxAnswer::kOk);

  // Fatal on failure, because the lines below index both records.
  ASSERT_EQ(boxes.Shown().size(), 2u);
  const ScriptedBoxes::ShownBox& stop = boxes.Shown()[0];
  EXPECT_EQ(stop.text, "bad\n\nBreak to debugger?");
  EXPECT_EQ(stop.title, "DSTOP");
  EXPECT_EQ(stop.owner, &window);
  EXPECT_EQ(stop.buttons, BoxButtons::kYesNoCancel);
  EXPECT_EQ(stop.icon, BoxIcon::kError);
  EXPECT_TRUE(stop.systemModal);
  EXPECT_TRUE(stop.foreground);
  EXPECT_EQ(stop.answer, BoxAnswer::kCancel);
  const ScriptedBoxes::ShownBox& timer = boxes.Shown()[1];
  EXPECT_EQ(timer.title, "Timer Results");
  // The second box named no owner and neither flag, so these checks pin the defaults of Box: null,
  // false and false.
  EXPECT_EQ(timer.owner, nullptr);
  EXPECT_EQ(timer.buttons, BoxButtons::kOk);
  EXPECT_EQ(timer.icon, BoxIcon::kInformation);
  EXPECT_FALSE(timer.systemModal);
  EXPECT_FALSE(timer.foreground);
}

TEST(MessageBox, NullTextAndTitleAreRecordedAsEmpty) {
  ScriptedBoxes boxes{BoxAnswer::kOk};
  // No field is given, so the text and title have their default values.
  platform::ShowBox({});
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "");
  EXPECT_EQ(boxes.Shown()[0].title, "");
}

TEST(MessageBox, BoxBeyondTheScriptFailsAndGetsTheSafeAnswer) {
  struct Case {
    BoxButtons buttons;
    BoxAnswer safe;
  };
  for (const Case& c : {Case{BoxButtons::kYesNoCancel, BoxAnswer::kNo},
                        Case{BoxButtons::kAbortRetryIgnore, BoxAnswer::kIgnore},
                        Case{BoxButtons::kOk, BoxAnswer::kOk}}) {
    // An empty script makes the very first box one too many.
    ScriptedBoxes boxes;
    // Starts with an answer that no case expects, so the check below fails if the assignment never
    // happens.
    BoxAnswer answer = BoxAnswer::kYes;
    // Catches the failure that Answer adds, so that it does not fail this test, and requires its
    // message to contain the box's title.
    EXPECT_NONFATAL_FAILURE(
        answer = platform::ShowBox({.text = "t", .title = "surprise", .buttons = c.buttons}),
        "unexpected box \"surprise\"");
    EXPECT_EQ(answer, c.safe);
    // A box beyond the script is still recorded.
    EXPECT_EQ(boxes.Shown().size(), 1u);
  }
}

TEST(MessageBox, UnusedScriptedAnswersFail) {
  // The unused answers are reported by the destructor of ScriptedBoxes, so the object must live
  // and die inside the statement that the macro watches. Two answers less one box shown leaves the
  // 1 in the expected message.
  const auto oneBoxOfTwo = [] {
    ScriptedBoxes boxes{BoxAnswer::kYes, BoxAnswer::kNo};
    platform::ShowBox({.buttons = BoxButtons::kYesNoCancel});
  };
  EXPECT_NONFATAL_FAILURE(oneBoxOfTwo(), "1 scripted box answer(s) unused");
}

TEST(MessageBox, InnerAnswererPutsBackTheOuterOne) {
  ScriptedBoxes outer{BoxAnswer::kRetry};
  {
    // Remembers outer as the answerer to put back, which happens at the closing brace of this
    // block; the next box therefore takes kRetry from outer's script.
    ScriptedBoxes inner{BoxAnswer::kAbort};
    EXPECT_EQ(platform::ShowBox({.buttons = BoxButtons::kAbortRetryIgnore}), BoxAnswer::kAbort);
  }
  EXPECT_EQ(platform::ShowBox({.buttons = BoxButtons::kAbortRetryIgnore}), BoxAnswer::kRetry);
  // The box answered by inner must not show up in outer's record.
  EXPECT_EQ(outer.Shown().size(), 1u);
}

} // namespace
