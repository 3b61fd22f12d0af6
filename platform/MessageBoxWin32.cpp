// platform/MessageBoxWin32.cpp
//
// Windows boxes: MessageBoxA.
#include <windows.h>

#include "platform/PlatformSystem.h"

namespace platform {
namespace {

// kOk leaves the switch for the final return, so a value outside the enumeration also gets an OK
// box, in step with SafeAnswer's kOk.
UINT ButtonStyle(BoxButtons buttons) {
  switch (buttons) {
  case BoxButtons::kYesNoCancel:
    return MB_YESNOCANCEL;
  case BoxButtons::kAbortRetryIgnore:
    return MB_ABORTRETRYIGNORE;
  case BoxButtons::kOk:
    break;
  }
  return MB_OK;
}

// The answer of a MessageBoxA result; false for 0 (no box) and for results
// that none of these boxes gives.
bool AnswerForResult(int result, BoxAnswer& answer) {
  static constexpr struct {
    int result;
    BoxAnswer answer;
  } kAnswers[] = {
      {IDYES, BoxAnswer::kYes},     {IDNO, BoxAnswer::kNo},       {IDCANCEL, BoxAnswer::kCancel},
      {IDABORT, BoxAnswer::kAbort}, {IDRETRY, BoxAnswer::kRetry}, {IDIGNORE, BoxAnswer::kIgnore},
      {IDOK, BoxAnswer::kOk},
  };
  for (const auto& entry : kAnswers) {
    if (entry.result == result) {
      // Written only on a match, so the caller must test the result before using answer.
      answer = entry.answer;
      return true;
    }
  }
  return false;
}

} // namespace

BoxAnswer SystemBox(const Box& box) {
  UINT style = ButtonStyle(box.buttons);
  style |= box.icon == BoxIcon::kError ? MB_ICONERROR : MB_ICONINFORMATION;
  style |= box.systemModal ? MB_SYSTEMMODAL : 0;
  style |= box.foreground ? MB_SETFOREGROUND : 0;
  // A null title would make MessageBoxA show its default caption, "Error", so null strings go in
  // as empty ones.
  const int result = MessageBoxA(static_cast<HWND>(box.owner), box.text != nullptr ? box.text : "",
                                 box.title != nullptr ? box.title : "", style);
  BoxAnswer answer{};
  // A failed call returns 0, which no table entry matches; the caller then gets SafeAnswer, such
  // as kIgnore for kAbortRetryIgnore.
  return AnswerForResult(result, answer) ? answer : SafeAnswer(box.buttons);
}

} // namespace platform
