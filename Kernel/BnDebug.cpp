// Kernel/BnDebug.cpp: messages, stops, assertions and the facility's
// settings.
#include "kernel/BnDebug.h"

#include <cstdio>
#include <cstring>

namespace {

// Settings.
bool gBreakSwitch = true;
// Null until SetDebugWindow is called; both the stop box and the assertion box take it as their
// owner window.
platform::WindowHandle gBoxOwner = nullptr;
// True while AskToBreak waits for an answer.
bool gBoxShowing = false;
int32_t gInteger1 = 1;
bool gBoolean1 = true;
bool gBoolean2 = true;
bool gBoolean3 = false;
int32_t gInteger2 = 0;
int32_t gInteger3 = -1;
int32_t gInteger4 = 0;

// The leading newline sets the question on a line of its own. The array's size, NUL included, also
// goes into the size of DebugReport's buffer, so a longer question enlarges that buffer by itself.
constexpr const char kQuestion[] = "\nBreak to debugger?";
constexpr const char kAssertionTitle[] = "Assertion Failed!";
constexpr const char kMaydayTooBig[] =
    "MAYDAY!!!  Your assertion message is too big. IT IS CORRUPTING DATA !!!";
// Used when the box text passes kAssertionBoxLimit; kMaydayTooBig serves the two kBuf_size buffers
// of AssertFailed.
constexpr const char kMaydaySegment[] =
    "MAYDAY!!!  Your assertion message is too big. IT IS CORRUPTING THE DATA SEGMENT.";

constexpr size_t kTitleSize = 260;
// Larger than kAssertionBoxLimit on purpose of the arithmetic: a text of 512 to 1023 characters is
// reported as too long but still shown whole.
constexpr size_t kAssertionTextSize = 1024;
// An assertion's box text longer than this is reported.
constexpr int kAssertionBoxLimit = 511;

// Returning the old value lets a caller set something for a while and then put it back, as
// AskToBreak does with gBoxShowing.
template <class T> T Exchange(T& setting, T value) {
  const T previous = setting;
  setting = value;
  return previous;
}

// The owner of the report buffer's own check: category 7.
TDebugObject ReportBufferOwner() {
  // 0x80 is 1 << 7, the bit of category 7.
  return TDebugObject("BnDebug", 0x80, 0, false);
}

// Appends text to the C string in buffer (size bytes in all), cut to fit.
void AppendCut(char* buffer, size_t size, const char* text) {
  // The search stops at size - 1, so at least one byte is left for the NUL even in a full buffer;
  // size must not be 0. With size 260 and 255 characters present, appending " from " has 5 bytes
  // to work with and keeps 4 characters.
  const size_t used = strnlen(buffer, size - 1);
  std::snprintf(buffer + used, size - used, "%s", text);
}

// Formats into buffer (cut to fit) and returns the length the whole text
// needs, 0 for a format the C library rejects.
int FormatCut(char* buffer, size_t size, const char* format, va_list args) {
  const int needed = std::vsnprintf(buffer, size, format, args);
  if (needed < 0) {
    // The buffer's contents can't be relied on after a failed vsnprintf, so callers get an empty
    // string instead.
    buffer[0] = '\0';
    return 0;
  }
  // This can exceed what was stored. A result equal to size already means a cut, because the NUL
  // takes one byte; callers therefore test with < or >= against the size.
  return needed;
}

int FormatCut(char* buffer, size_t size, const char* format, ...) BN_PRINTF_FORMAT(3, 4);
int FormatCut(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The argument is a va_list, so this picks the overload above; a match on the ellipsis ranks
  // lower and the function does not call itself.
  const int needed = FormatCut(buffer, size, format, args);
  va_end(args);
  return needed;
}

// Shows a stop's question box and tells whether the user wants the debugger.
// Cancel counts as No.
bool AskToBreak(const char* text, const char* title) {
  // The former value is kept, not assumed false, so that a box opened while another is up does not
  // clear the flag for the outer one.
  const bool wasShowing = Exchange(gBoxShowing, true);
  const platform::BoxAnswer answer =
      platform::ShowBox({.text = text,
                         .title = title,
                         .owner = gBoxOwner,
                         .buttons = platform::BoxButtons::kYesNoCancel,
                         .icon = platform::BoxIcon::kError,
                         .systemModal = true,
                         .foreground = true});
  gBoxShowing = wasShowing;
  return answer == platform::BoxAnswer::kYes;
}

// Every report passes the report filter, which lets every owner through.
bool PassesReportFilter(const TDebugObject& /*owner*/) {
  return true;
}

} // namespace

bool GetDebugBreak() {
  return gBreakSwitch;
}
// Returns the previous setting. The switch acts in BreakIfAllowed alone: with it off, stops and
// assertions still write their text, show their boxes and return their verdicts.
bool SetDebugBreak(bool on) {
  return Exchange(gBreakSwitch, on);
}
void SetDebugWindow(platform::WindowHandle window) {
  gBoxOwner = window;
}
platform::WindowHandle GetDebugWindow() {
  return gBoxOwner;
}
bool IsDebugBoxShowing() {
  return gBoxShowing;
}

int32_t GetDebugInteger1() {
  return gInteger1;
}
int32_t SetDebugInteger1(int32_t value) {
  return Exchange(gInteger1, value);
}
bool GetDebugBoolean1() {
  return gBoolean1;
}
bool SetDebugBoolean1(bool value) {
  return Exchange(gBoolean1, value);
}
bool GetDebugBoolean2() {
  return gBoolean2;
}
bool SetDebugBoolean2(bool value) {
  return Exchange(gBoolean2, value);
}
bool GetDebugBoolean3() {
  return gBoolean3;
}
bool SetDebugBoolean3(bool value) {
  return Exchange(gBoolean3, value);
}
void SetDebugInteger2(int32_t value) {
  gInteger2 = value;
}
void SetDebugInteger3(int32_t value) {
  gInteger3 = value;
}
void SetDebugInteger4(int32_t value) {
  gInteger4 = value;
}

// Returns whether the caller should break; it does not break itself. The result is true when a
// stop's owner can stop and either may not ask or the user answers Yes.
bool DebugReport(const char* label, const TDebugObject& owner, const char* format, va_list args,
                 bool echo, bool stop) {
  // Tested before formatting, so a dropped report never reads its arguments.
  if (owner.IsNone() || !PassesReportFilter(owner)) {
    return false;
  }

  // The message, cut to kBuf_size - 1 characters. A stop's text keeps room
  // for the newline and the question appended to it, so that neither is ever
  // written past the buffer, however long the message.
  char message[kBuf_size + sizeof kQuestion + 1];
  // The limit is kBuf_size although the array is longer. The longest message then takes kBuf_size
  // - 1 characters, a newline 1, the question 19 and the NUL 1: kBuf_size + 20 bytes of the
  // kBuf_size + 21 available.
  const int needed = FormatCut(message, kBuf_size, format, args);
  BN_VERIFY_TEXT(ReportBufferOwner(), needed < kBuf_size, "vsprintf(szMsg, szFmt, ap) < kBuf_size");

  // Done before the newline and the question are appended, so the host receives the bare message.
  if (echo) {
    HostDebugMessage(owner.Name(), message);
  }
  if (stop) {
    const size_t length = std::strlen(message);
    // The length test comes first because an empty message has no last character to look at.
    if (length == 0 || message[length - 1] != '\n') {
      AppendCut(message, sizeof message, "\n");
    }
    // The prefix is written piece by piece and stays out of message, so the box does not repeat
    // it. A stop of the owner "Strings" reads "DEBUGSTOP DSTOP(Strings): text"; for the everyone
    // owner the parentheses are left out.
    platform::WriteDebugOutput("DEBUGSTOP DSTOP");
    if (!owner.IsEveryone()) {
      platform::WriteDebugOutput("(");
      platform::WriteDebugOutput(owner.Name());
      platform::WriteDebugOutput(")");
    }
    platform::WriteDebugOutput(": ");
  }
  platform::WriteDebugOutput(message);

  // An ordinary message ends here, so every DebugMessage and DebugMessageIf that returns a value
  // returns false.
  if (!stop || !owner.CanStop()) {
    return false;
  }
  // An owner that may not ask gets its break without a question.
  if (!owner.MayAsk()) {
    return true;
  }
  char title[kTitleSize];
  // The label goes through "%s" so that a percent sign in it is not taken as a format. With the
  // owner added below, a title reads "DSTOP from Strings".
  std::snprintf(title, sizeof title, "%s",
                label != nullptr && label[0] != '\0' ? label : "Unknown");
  if (!owner.IsEveryone()) {
    AppendCut(title, sizeof title, " from ");
    AppendCut(title, sizeof title, owner.Name());
  }
  // Appended after the debug output was written, so the question appears in the box alone.
  AppendCut(message, sizeof message, kQuestion);
  return AskToBreak(message, title);
}

// The body of every message and stop operation: DebugReport over the
// operation's own arguments. A message neither echoes to the host nor stops;
// a stop does both.
#define BN_REPORT(label, owner, stop, format)                                                      \
  va_list args;                                                                                    \
  va_start(args, format);                                                                          \
  const bool result = DebugReport(label, owner, format, args, stop, stop);                         \
  va_end(args)

// The body is a macro because va_start must run in the variadic function itself and name its last
// fixed parameter, here format.
bool DebugMessage(const char* format, ...) {
  BN_REPORT("DMSG", EveryoneOwner(), false, format);
  return result;
}
// The level is accepted but has no effect on the report, here and in the other overloads that take
// one.
bool DebugMessage(int32_t /*level*/, const char* format, ...) {
  BN_REPORT("DMSG", EveryoneOwner(), false, format);
  return result;
}
bool DebugMessage(const TDebugObject& owner, const char* format, ...) {
  BN_REPORT("DMSG", owner, false, format);
  return result;
}
bool DebugMessage(const TDebugObject& owner, int32_t /*level*/, const char* format, ...) {
  BN_REPORT("DMSG", owner, false, format);
  return result;
}
bool DebugMessage(int32_t /*level*/, const TDebugObject& owner, const char* format, ...) {
  BN_REPORT("DMSG", owner, false, format);
  return result;
}

// The condition guards the formatting only; the caller has already evaluated the arguments.
void DebugMessageIf(bool cond, const char* format, ...) {
  if (cond) {
    BN_REPORT("DMSG w/IF", EveryoneOwner(), false, format);
    static_cast<void>(result);
  }
}
void DebugMessageIf(bool cond, int32_t /*level*/, const char* format, ...) {
  if (cond) {
    BN_REPORT("DMSG w/IF", EveryoneOwner(), false, format);
    static_cast<void>(result);
  }
}
void DebugMessageIf(bool cond, const TDebugObject& owner, const char* format, ...) {
  if (cond) {
    BN_REPORT("DMSG w/IF", owner, false, format);
    static_cast<void>(result);
  }
}
bool DebugMessageIf(bool cond, const TDebugObject& owner, int32_t /*level*/, const char* format,
                    ...) {
  if (!cond) {
    return false;
  }
  BN_REPORT("DMSG w/IF", owner, false, format);
  return result;
}
bool DebugMessageIf(bool cond, int32_t /*level*/, const TDebugObject& owner, const char* format,
                    ...) {
  if (!cond) {
    return false;
  }
  BN_REPORT("DMSG w/IF", owner, false, format);
  return result;
}

// The result tells the caller whether to break, as decided by DebugReport; nothing breaks here.
bool DebugStop(int32_t /*level*/, const char* format, ...) {
  BN_REPORT("DSTOP", EveryoneOwner(), true, format);
  return result;
}
bool DebugStop(const TDebugObject& owner, const char* format, ...) {
  BN_REPORT("DSTOP", owner, true, format);
  return result;
}
bool DebugStop(const TDebugObject& owner, int32_t /*level*/, const char* format, ...) {
  BN_REPORT("DSTOP", owner, true, format);
  return result;
}
bool DebugStop(int32_t /*level*/, const TDebugObject& owner, const char* format, ...) {
  BN_REPORT("DSTOP", owner, true, format);
  return result;
}

// A false condition returns before va_start, so there is no va_end to match and nothing is
// written.
bool DebugStopIf(bool cond, const char* format, ...) {
  if (!cond) {
    return false;
  }
  BN_REPORT("DSTOP w/IF", EveryoneOwner(), true, format);
  return result;
}
bool DebugStopIf(bool cond, int32_t /*level*/, const char* format, ...) {
  if (!cond) {
    return false;
  }
  BN_REPORT("DSTOP w/IF", EveryoneOwner(), true, format);
  return result;
}
bool DebugStopIf(bool cond, const TDebugObject& owner, const char* format, ...) {
  if (!cond) {
    return false;
  }
  BN_REPORT("DSTOP w/IF", owner, true, format);
  return result;
}
bool DebugStopIf(bool cond, const TDebugObject& owner, int32_t /*level*/, const char* format, ...) {
  if (!cond) {
    return false;
  }
  BN_REPORT("DSTOP w/IF", owner, true, format);
  return result;
}
bool DebugStopIf(bool cond, int32_t /*level*/, const TDebugObject& owner, const char* format, ...) {
  if (!cond) {
    return false;
  }
  BN_REPORT("DSTOP w/IF", owner, true, format);
  return result;
}

#undef BN_REPORT

// Returns true when the caller should break. The text goes to the host first, then to the debug
// output and last to the box, where Abort ends the process.
bool AssertFailed(const TDebugObject& owner, const char* file, int32_t line,
                  const char* condition) {
  // Passing null for %s is undefined, so missing texts become empty ones.
  if (file == nullptr) {
    file = "";
  }
  if (condition == nullptr) {
    condition = "";
  }

  char assertion[kBuf_size];
  // A text that does not fit is reported, and the assertion goes on with the cut one.
  if (FormatCut(assertion, sizeof assertion, "DEBUGSTOP ASSERT(%s) failed!", condition) >=
      kBuf_size) {
    BN_STOP_IF(true, owner, "%s", kMaydayTooBig);
  }
  if (owner.IsNone()) {
    return false;
  }

  char notice[kBuf_size];
  if (FormatCut(notice, sizeof notice, "%s\r  file %s && line %d\r", assertion, file,
                static_cast<int>(line)) >= kBuf_size) {
    BN_STOP_IF(true, owner, "%s", kMaydayTooBig);
  }
  // The host's text uses \r as its line end, while the box text below uses \n.
  HostDebugMessage(owner.Name(), notice);

  // Static, so it takes no stack space; each assertion overwrites the text of the one before.
  static char boxText[kAssertionTextSize];
  // Produces, for example, "a.cpp(12):\n  Strings: DEBUGSTOP ASSERT(n <= 256) failed!". The
  // comparison is with the length needed, not the length kept.
  if (FormatCut(boxText, sizeof boxText, "%s(%d):\n  %s: %s", file, static_cast<int>(line),
                owner.Name(), assertion) > kAssertionBoxLimit) {
    BN_STOP_IF(true, owner, "%s", kMaydaySegment);
  }

  // Written before the box opens, so the text is already out if the user chooses Abort.
  platform::WriteDebugOutput(boxText);
  platform::WriteDebugOutput(", ");
  platform::WriteDebugOutput(kAssertionTitle);
  platform::WriteDebugOutput("\n");

  if (!owner.MayAsk()) {
    return true;
  }
  const platform::BoxAnswer answer =
      platform::ShowBox({.text = boxText,
                         .title = kAssertionTitle,
                         .owner = gBoxOwner,
                         .buttons = platform::BoxButtons::kAbortRetryIgnore,
                         .icon = platform::BoxIcon::kError,
                         .systemModal = true});
  switch (answer) {
  case platform::BoxAnswer::kIgnore:
    return false;
  case platform::BoxAnswer::kRetry:
    return true;
  default:
    // Reached for Abort and for any answer other than Ignore or Retry. No return follows, so this
    // relies on EndProcess not coming back.
    platform::EndProcess(kAssertionAbortExitCode);
  }
}

// The single place in this code where the break switch is tested before entering the debugger; the
// host checks use it too.
void BreakIfAllowed() {
  if (gBreakSwitch) {
    platform::BreakIntoDebugger();
  }
}

void BnCheckFailed(const TDebugObject& owner, const char* file, int32_t line, const char* text) {
  if (AssertFailed(owner, file, line, text)) {
    BreakIfAllowed();
  }
}
