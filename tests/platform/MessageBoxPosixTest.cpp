// tests/platform/MessageBoxPosixTest.cpp
//
// The POSIX boxes without an answerer: unattended (standard input is no
// terminal) and the dialogue at a terminal.
#include "platform/MessageBoxPosix.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/Platform.h"
#include "tests/support/CapturedDebugOutput.h"

namespace {

using platform::BoxAnswer;
using platform::BoxButtons;

// Standard input comes from /dev/null while the fixture lives.
class UnattendedBox : public testing::Test {
protected:
  void SetUp() override {
    // Keeps the original standard input open under another descriptor, because dup2 below replaces
    // what descriptor 0 refers to; TearDown restores it from this copy.
    fSavedStdin = dup(STDIN_FILENO);
    ASSERT_GE(fSavedStdin, 0);
    const int null = open("/dev/null", O_RDONLY);
    ASSERT_GE(null, 0);
    ASSERT_EQ(dup2(null, STDIN_FILENO), STDIN_FILENO);
    // Descriptor 0 now holds /dev/null open by itself, so the first descriptor can go.
    close(null);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp; -1 then means that dup failed
    // and there is nothing to put back.
    if (fSavedStdin >= 0) {
      dup2(fSavedStdin, STDIN_FILENO);
      close(fSavedStdin);
    }
  }

private:
  int fSavedStdin = -1;
};

TEST_F(UnattendedBox, TakesTheSafeAnswerAndWritesItselfToTheDebuggerOutput) {
  struct Case {
    BoxButtons buttons;
    BoxAnswer answer;
    const char* written;
  };
  const Case cases[] = {
      {BoxButtons::kYesNoCancel, BoxAnswer::kNo,
       "--- DSTOP ---\nbad\n\nBreak to debugger?\nYes, No, Cancel? No (no terminal)\n"},
      {BoxButtons::kAbortRetryIgnore, BoxAnswer::kIgnore,
       "--- DSTOP ---\nbad\n\nBreak to debugger?\nAbort, Retry, Ignore? Ignore (no terminal)\n"},
      {BoxButtons::kOk, BoxAnswer::kOk,
       "--- DSTOP ---\nbad\n\nBreak to debugger?\nOK? OK (no terminal)\n"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that Text() holds the output of this one box.
    CapturedDebugOutput output;
    EXPECT_EQ(platform::ShowBox(
                  {.text = "bad\n\nBreak to debugger?", .title = "DSTOP", .buttons = c.buttons}),
              c.answer);
    EXPECT_EQ(output.Text(), c.written);
  }
}

// The dialogue on a scripted input; the output is kept to count the prompts.
struct Dialogue {
  BoxAnswer answer;
  std::string output;
};

// Runs one dialogue with the typed text as its whole input: the end of the temporary file stands
// for the end of input.
Dialogue Ask(BoxButtons buttons, const char* typed) {
  std::FILE* in = std::tmpfile();
  std::fputs(typed, in);
  // Writing left the position at the end of the file; without this the dialogue would read none of
  // the typed text.
  std::rewind(in);
  char* written = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&written, &size);
  const BoxAnswer answer =
      platform::AskAtTerminal({.text = "text", .title = "Title", .buttons = buttons}, in, out);
  // Closing the stream flushes it and settles the buffer pointer, so written is read only after
  // this. The buffer then belongs to this function, which copies it into the Dialogue before
  // freeing it.
  std::fclose(out);
  std::fclose(in);
  Dialogue dialogue{answer, written};
  std::free(written);
  return dialogue;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search goes on one character after each match, so overlapping matches count too: "aa" is
  // found twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(TerminalBox, AnswersWithTheFirstLetterOfAButtonAndAsksAgainOtherwise) {
  struct Case {
    BoxButtons buttons;
    const char* typed;
    BoxAnswer answer;
    size_t prompts;
  };
  // In the case with four prompts, "x", the empty line and "A" name no button of Yes, No, Cancel,
  // and "YES" ends the dialogue. A last line without a newline, as in "y", still counts as an
  // answer.
  const Case cases[] = {
      {BoxButtons::kYesNoCancel, "y\n", BoxAnswer::kYes, 1},
      {BoxButtons::kYesNoCancel, "No\n", BoxAnswer::kNo, 1},
      {BoxButtons::kYesNoCancel, "  cancel\n", BoxAnswer::kCancel, 1},
      {BoxButtons::kYesNoCancel, "x\n\nA\nYES\n", BoxAnswer::kYes, 4},
      {BoxButtons::kYesNoCancel, "y", BoxAnswer::kYes, 1},
      {BoxButtons::kAbortRetryIgnore, "a\n", BoxAnswer::kAbort, 1},
      {BoxButtons::kAbortRetryIgnore, "R\n", BoxAnswer::kRetry, 1},
      {BoxButtons::kAbortRetryIgnore, "y\nignore\n", BoxAnswer::kIgnore, 2},
      {BoxButtons::kOk, "n\no\n", BoxAnswer::kOk, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const Dialogue dialogue = Ask(c.buttons, c.typed);
    EXPECT_EQ(dialogue.answer, c.answer);
    // The title and text contain no "? ", so the matches are the prompts alone.
    EXPECT_EQ(Count(dialogue.output, "? "), c.prompts);
    // With position 0, rfind can match only at the very start, which makes this a prefix check.
    EXPECT_EQ(dialogue.output.rfind("--- Title ---\ntext\n", 0), 0u) << dialogue.output;
  }
}

TEST(TerminalBox, EndOfInputTakesTheSafeAnswer) {
  struct Case {
    BoxButtons buttons;
    const char* typed;
    BoxAnswer answer;
    const char* output;
  };
  // "maybe" is refused and brings a second prompt, which meets the end of input. "x" has no
  // newline, so the input has already ended when it is refused, and no second prompt appears.
  const Case cases[] = {
      {BoxButtons::kYesNoCancel, "", BoxAnswer::kNo, "--- Title ---\ntext\nYes, No, Cancel? No\n"},
      {BoxButtons::kYesNoCancel, "maybe\n", BoxAnswer::kNo,
       "--- Title ---\ntext\nYes, No, Cancel? Yes, No, Cancel? No\n"},
      {BoxButtons::kAbortRetryIgnore, "x", BoxAnswer::kIgnore,
       "--- Title ---\ntext\nAbort, Retry, Ignore? Ignore\n"},
      {BoxButtons::kOk, "", BoxAnswer::kOk, "--- Title ---\ntext\nOK? OK\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const Dialogue dialogue = Ask(c.buttons, c.typed);
    EXPECT_EQ(dialogue.answer, c.answer);
    EXPECT_EQ(dialogue.output, c.output);
  }
}

} // namespace
