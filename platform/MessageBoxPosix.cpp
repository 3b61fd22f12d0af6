// platform/MessageBoxPosix.cpp
//
// POSIX boxes: asked at the terminal when standard input is one; otherwise
// written to the debugger output and answered with the safe answer, so that an
// unattended run never waits.
#include "platform/MessageBoxPosix.h"

#include <cctype>
#include <span>
#include <string>

#include <unistd.h>

#include "platform/PlatformSystem.h"

namespace platform {
namespace {

// The answers of each kind of box, in button order.
std::span<const BoxAnswer> ButtonAnswers(BoxButtons buttons) {
  static constexpr BoxAnswer kYesNoCancel[] = {BoxAnswer::kYes, BoxAnswer::kNo, BoxAnswer::kCancel};
  static constexpr BoxAnswer kAbortRetryIgnore[] = {BoxAnswer::kAbort, BoxAnswer::kRetry,
                                                    BoxAnswer::kIgnore};
  static constexpr BoxAnswer kOk[] = {BoxAnswer::kOk};
  switch (buttons) {
  case BoxButtons::kYesNoCancel:
    return kYesNoCancel;
  case BoxButtons::kAbortRetryIgnore:
    return kAbortRetryIgnore;
  case BoxButtons::kOk:
    break;
  }
  return kOk;
}

const char* OrEmpty(const char* text) {
  return text != nullptr ? text : "";
}

// "--- title ---\ntext\n"
std::string Heading(const Box& box) {
  return std::string("--- ") + OrEmpty(box.title) + " ---\n" + OrEmpty(box.text) + "\n";
}

// "Yes, No, Cancel? "
std::string Prompt(BoxButtons buttons) {
  std::string prompt;
  for (const BoxAnswer answer : ButtonAnswers(buttons)) {
    prompt += prompt.empty() ? "" : ", ";
    prompt += AnswerName(answer);
  }
  return prompt + "? ";
}

// The button whose name begins with the letter, in either case; false if none.
bool AnswerForLetter(BoxButtons buttons, int letter, BoxAnswer& answer) {
  for (const BoxAnswer candidate : ButtonAnswers(buttons)) {
    if (std::toupper(static_cast<unsigned char>(AnswerName(candidate)[0])) ==
        std::toupper(letter)) {
      answer = candidate;
      return true;
    }
  }
  return false;
}

} // namespace

BoxAnswer AskAtTerminal(const Box& box, std::FILE* in, std::FILE* out) {
  std::fputs(Heading(box).c_str(), out);
  const std::string prompt = Prompt(box.buttons);
  for (;;) {
    std::fputs(prompt.c_str(), out);
    std::fflush(out);
    int first = EOF; // the line's first character after blanks
    int c = 0;
    while ((c = std::getc(in)) != EOF && c != '\n') {
      if (first == EOF && c != ' ' && c != '\t') {
        first = c;
      }
    }
    BoxAnswer answer{};
    if (first != EOF && AnswerForLetter(box.buttons, first, answer)) {
      return answer;
    }
    if (c == EOF) {
      answer = SafeAnswer(box.buttons);
      std::fprintf(out, "%s\n", AnswerName(answer));
      return answer;
    }
  }
}

BoxAnswer SystemBox(const Box& box) {
  if (isatty(STDIN_FILENO)) {
    return AskAtTerminal(box, stdin, stderr);
  }
  const BoxAnswer answer = SafeAnswer(box.buttons);
  const std::string report =
      Heading(box) + Prompt(box.buttons) + AnswerName(answer) + " (no terminal)\n";
  WriteDebugOutput(report.c_str());
  return answer;
}

} // namespace platform
