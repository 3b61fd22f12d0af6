// tests/support/ScopedCodePage.h
//
// Selects a code page for the lead and trail byte tests while it lives.
//
//   {
//     ScopedCodePage shiftJis(platform::CodePage::kShiftJis);
//     platform::IsLeadByte(0x81);  // true
//   }
//   platform::IsLeadByte(0x81);    // as before
#pragma once

#include "platform/Platform.h"

class ScopedCodePage {
public:
  explicit ScopedCodePage(platform::CodePage page) : fPrevious(platform::SelectCodePage(page)) {}
  ~ScopedCodePage() { platform::SelectCodePage(fPrevious); }
  ScopedCodePage(const ScopedCodePage&) = delete;
  ScopedCodePage& operator=(const ScopedCodePage&) = delete;

private:
  platform::CodePage fPrevious;
};
