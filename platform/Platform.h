// platform/Platform.h
//
// What the support library needs of the operating system, behind one small
// interface: debugger output, message boxes, ending the process, a debugger
// break, the performance counter, the last system error and its text, C string
// length and copy with the Windows null handling, the size of a heap block, and
// the lead and trail bytes of the multibyte code page.
//
// The Windows build calls the real Win32 routines. The POSIX build has its own:
// debugger output goes to standard error, a box asks at the terminal (or, with
// no terminal, takes the answer that changes nothing), the counter is the
// monotonic clock in nanoseconds, the last error is errno, and the code page
// has single bytes only.
//
// Tests replace the debugger output, the boxes and the performance counter
// with their own (a sink, an answerer, a counter source), and can switch the code page to a
// built-in Shift-JIS table.
//
//   platform::WriteDebugOutput("x=5");                     // to the debugger
//   platform::BoxAnswer a = platform::ShowBox({.text = "bad", .title = "DSTOP",
//       .buttons = platform::BoxButtons::kYesNoCancel, .icon = platform::BoxIcon::kError});
//   platform::StringLength(nullptr);                       // 0
//   platform::SelectCodePage(platform::CodePage::kShiftJis);
//   platform::IsLeadByte(0x81);                            // true
//
// Everything here runs on one thread: the sink, the answerer and the code page
// selection are plain process-wide settings without locks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// ---------------------------------------------------------------------------
// Debugger output

// Receives every piece of debugger output while it is installed.
//
//   struct Lines : platform::DebugOutputSink {
//     void Write(const char* text) override { fLines.push_back(text); }
//   };
class DebugOutputSink {
public:
  virtual void Write(const char* text) = 0;

protected:
  ~DebugOutputSink() = default;
};

// Writes one piece of text, as it is, to the installed sink, or to the
// system's debugger output (OutputDebugStringA; POSIX: standard error) when
// none is installed. A null text writes nothing.
void WriteDebugOutput(const char* text);

// Installs a sink (null: the system's debugger output again) and returns the
// one installed before, so that the caller can put it back.
DebugOutputSink* SetDebugOutputSink(DebugOutputSink* sink);

// ---------------------------------------------------------------------------
// Message boxes

// A box's owner window, opaque here (HWND on Windows); null for none.
using WindowHandle = void*;

// The buttons of a box and the answers they give.
enum class BoxButtons : uint8_t { kYesNoCancel, kAbortRetryIgnore, kOk };
enum class BoxAnswer : uint8_t { kYes, kNo, kCancel, kAbort, kRetry, kIgnore, kOk };
enum class BoxIcon : uint8_t { kError, kInformation };

// One box to show. A null text or title shows as empty.
//
//   platform::Box assertion{.text = "f(12): ...", .title = "Assertion Failed!",
//       .buttons = platform::BoxButtons::kAbortRetryIgnore,
//       .icon = platform::BoxIcon::kError, .systemModal = true};
struct Box {
  const char* text = nullptr;
  const char* title = nullptr;
  WindowHandle owner = nullptr;
  BoxButtons buttons = BoxButtons::kOk;
  BoxIcon icon = BoxIcon::kInformation;
  bool systemModal = false; // stays above every window until answered
  bool foreground = false;  // brought to the foreground when shown
};

// Answers the boxes while it is installed, instead of the system.
class BoxAnswerer {
public:
  virtual BoxAnswer Answer(const Box& box) = 0;

protected:
  ~BoxAnswerer() = default;
};

// Shows a box and waits for its answer; with an answerer installed, asks the
// answerer instead. The answer is always one of the box's buttons: a box that
// the system cannot show gives SafeAnswer(buttons).
//
// POSIX, without an answerer: when standard input is a terminal, the box is
// printed to standard error and asks there (the first letter of a button, in
// either case; anything else asks again; the end of input gives the safe
// answer). Otherwise the box is written to the debugger output and takes the
// safe answer, so that an unattended run never waits.
BoxAnswer ShowBox(const Box& box);

// Installs an answerer (null: the system's boxes again) and returns the one
// installed before.
BoxAnswerer* SetBoxAnswerer(BoxAnswerer* answerer);

// The answer that changes nothing: No for Yes/No/Cancel, Ignore for
// Abort/Retry/Ignore, OK for OK.
BoxAnswer SafeAnswer(BoxButtons buttons);

// The button's own name: "Yes", "No", "Cancel", "Abort", "Retry", "Ignore",
// "OK".
const char* AnswerName(BoxAnswer answer);

// ---------------------------------------------------------------------------
// The process

// Ends the process at once with the exit code (ExitProcess). Nothing is
// flushed, saved or closed first.
[[noreturn]] void EndProcess(uint32_t exitCode);

// Raises a debugger break when a debugger is attached and returns true; does
// nothing and returns false otherwise, so that a break never ends a process
// that runs without a debugger. Windows: IsDebuggerPresent and DebugBreak.
// POSIX: a non-zero TracerPid in /proc/self/status, then SIGTRAP.
bool BreakIntoDebugger();

// ---------------------------------------------------------------------------
// Performance counter

// The counter's current count, and its ticks per second. Each returns false,
// leaving its argument as it was, when the system has no such counter
// (QueryPerformanceCounter, QueryPerformanceFrequency). POSIX: the monotonic
// clock in nanoseconds, 1'000'000'000 ticks per second.
//
//   int64_t start = 0, now = 0, freq = 0;
//   ReadPerformanceCounter(start);  ...  ReadPerformanceCounter(now);
//   if (ReadPerformanceFrequency(freq)) seconds = double(now - start) / double(freq);
bool ReadPerformanceCounter(int64_t& count);
bool ReadPerformanceFrequency(int64_t& frequency);

// Answers the two counter reads while it is installed, instead of the system:
// tests make time pass, or the counter fail, at will.
class PerformanceCounterSource {
public:
  virtual bool ReadCount(int64_t& count) = 0;
  virtual bool ReadFrequency(int64_t& frequency) = 0;

protected:
  ~PerformanceCounterSource() = default;
};

// Installs a counter source (null: the system's counter again) and returns
// the one installed before.
PerformanceCounterSource* SetPerformanceCounterSource(PerformanceCounterSource* source);

// ---------------------------------------------------------------------------
// System errors

// The calling thread's last system error code (GetLastError; POSIX: errno).
uint32_t LastSystemError();

// The system's text for an error code, as the system gives it (on Windows
// usually ending in CR LF), in memory that the caller owns; null when the
// system has no text. Pass it to ReleaseSystemErrorText exactly once.
//
//   char* text = NewSystemErrorText(2);  // "No such file or directory"
//   ReleaseSystemErrorText(text);
char* NewSystemErrorText(uint32_t code);

// Releases a text from NewSystemErrorText (Windows: LocalFree). Null does
// nothing; any other pointer must come from NewSystemErrorText.
void ReleaseSystemErrorText(char* text);

// ---------------------------------------------------------------------------
// C strings, with lstrlenA and lstrcpyA semantics

// The length of a C string; 0 for null.
int32_t StringLength(const char* text);

// Copies source with its terminator to destination and returns destination;
// with a null argument, copies nothing and returns null.
char* StringCopy(char* destination, const char* source);

// ---------------------------------------------------------------------------
// Heap blocks

// The bytes a block of the C library's malloc or realloc can hold: at least
// what was asked for, and what the allocator's own rounding adds
// (malloc_usable_size; Windows: _msize).
size_t HeapBlockSize(void* block);

// ---------------------------------------------------------------------------
// Multibyte code page

// The code page that IsLeadByte and IsTrailByte answer for: the process's own
// (Windows: the C runtime's multibyte code page; POSIX: single bytes only), or
// a built-in Shift-JIS table (code page 932) for tests.
enum class CodePage : uint8_t { kProcess, kShiftJis };

// Selects the code page and returns the one selected before.
CodePage SelectCodePage(CodePage page);

// Whether the byte can begin a double-byte character, and whether it can end
// one. Shift-JIS: lead bytes 0x81-0x9F and 0xE0-0xFC, trail bytes 0x40-0x7E
// and 0x80-0xFC.
//
//   IsLeadByte(0x9F);   // true in Shift-JIS; false in a single-byte page
//   IsTrailByte(0x7F);  // false
bool IsLeadByte(uint8_t byte);
bool IsTrailByte(uint8_t byte);

// Whether any byte can begin a double-byte character; when none can, every
// byte is a single-byte character. Cheap enough to ask before every search.
//
//   HasLeadBytes();   // true in Shift-JIS; false in a single-byte page
bool HasLeadBytes();

} // namespace platform
