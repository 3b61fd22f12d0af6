// tests/kernel/ReportText.h
//
// What the debug facility shows for the library's checks, for tests that
// expect them: the box text of a failed check (whatever its line), and the
// box text of a stop.
//
//   EXPECT_THAT(box.text, IsFailedCheck("Kernel/KrFloat.cpp", "KrChecks", "x > 0"));
//   EXPECT_EQ(box.text, StopBoxText("bad"));   // "bad\n\nBreak to debugger?"
#pragma once

#include <string>

#include <gmock/gmock.h>

// "FILE(LINE):\n  OWNER: DEBUGSTOP ASSERT(CONDITION) failed!" for any line.
inline auto IsFailedCheck(const std::string& file, const std::string& owner,
                          const std::string& condition) {
  return testing::AllOf(
      testing::StartsWith(file + "("),
      testing::EndsWith("):\n  " + owner + ": DEBUGSTOP ASSERT(" + condition + ") failed!"));
}

// A stop's message with its newline and question.
inline std::string StopBoxText(std::string message) {
  if (message.empty() || message.back() != '\n') {
    message += '\n';
  }
  return message + "\nBreak to debugger?";
}
