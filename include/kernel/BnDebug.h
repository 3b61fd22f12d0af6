// include/kernel/BnDebug.h
//
// The library's debug facility: report owners (TDebugObject), messages,
// stops and assertions, the host's debug hooks and memory checks, a timer and
// the text of the last system error.
//
// Every report names its owner: who reports and to which categories the
// report belongs. An owner without categories silences its reports. A message
// only writes to the debugger output; a stop also asks, in a Yes/No/Cancel
// box, whether to break into the debugger; a failed check (an assertion) shows
// an Abort/Retry/Ignore box. Stops and assertions are passed to the host's
// debug hook too. Reports never change program data: the caller goes on, and
// breaks into the debugger only when the user asked for it and the global
// break switch is on.
//
// Checks take one of four forms, each one line at the call site. The owner is
// an expression, evaluated only when a report is made:
//
//   BN_CHECK(CoordOwner(), count >= 0);            // statement form
//   if (!BN_VERIFY(CoordOwner(), p != nullptr)) {   // expression form
//     return;                                        //   false after a failure
//   }
//   BN_STOP(CoordOwner(), "bad value %d", v);       // stop form
//   BN_VERIFY_BUDGET(gSetBudget, CoordOwner(), x <= kMax); // budget form
//
// A failed check reports its condition exactly as written, its file
// (repo-relative, as Kernel/KrCoordTypes.cpp) and line. The _TEXT variants
// report a given condition text instead, for checks whose reported text
// differs from the test the code makes.
//
// Everything runs on the host's thread: the settings, the category registry
// and the budgets are plain process-wide values without locks.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio> // on mingw, the printf flavour of the formatting functions

#include "host/BnHostTypes.h"
#include "platform/Platform.h"

#if defined(__MINGW32__)
#define BN_PRINTF_FORMAT(f, a) __attribute__((format(__MINGW_PRINTF_FORMAT, f, a)))
#else
#define BN_PRINTF_FORMAT(f, a) __attribute__((format(printf, f, a)))
#endif

// ---------------------------------------------------------------------------
// Owners and categories

// The owner option bits, in the top byte of the high mask.
inline constexpr uint32_t kDebugOptionNoStop = 0x40000000;   // stops never stop: no box, no break
inline constexpr uint32_t kDebugOptionNoAsk = 0x20000000;    // no box; acts as if Yes or Retry
inline constexpr uint32_t kDebugCategoriesHigh = 0x00FFFFFF; // categories 32 to 55

// The owner of a report: a name of at most 49 characters and a set of 56
// categories, one bit per developer, with option bits beside them.
//
//   TDebugObject dev("Dev", 0x4000, 0, false);   // category 14; names it "Dev"
//   dev.IsNone();                                // false
//   TDebugObject().IsNone();                     // true: "Unnamed", no categories
//   (dev | TDebugObject("Ann", 0, 0x100, true)).Masked(~0u, ~0u);
//                                                // 0x0000010000004000
class TDebugObject {
public:
  // "Unnamed", no categories, flag set; registers nothing.
  TDebugObject();
  // Registers the categories under the name (RegisterCategory), then Init.
  TDebugObject(const char* name, uint32_t maskLow, uint32_t maskHigh, bool flag);
  // Copies name, masks and flag; registers nothing.
  TDebugObject(const TDebugObject& other);
  TDebugObject& operator=(const TDebugObject& other) = default;
  ~TDebugObject() = default;

  // Stores at most 49 characters of name (a null name as empty), the masks
  // and the flag, unchanged. Registers nothing.
  void Init(const char* name, uint32_t maskLow, uint32_t maskHigh, bool flag);

  const char* Name() const { return fName; }
  // No categories (the option bits do not count).
  bool IsNone() const { return fMaskLow == 0 && (fMaskHigh & kDebugCategoriesHigh) == 0; }
  // All 56 categories.
  bool IsEveryone() const {
    return fMaskLow == 0xFFFFFFFF && (fMaskHigh & kDebugCategoriesHigh) == kDebugCategoriesHigh;
  }
  bool CanStop() const { return !IsNone() && (fMaskHigh & kDebugOptionNoStop) == 0; }
  bool MayAsk() const { return !IsNone() && (fMaskHigh & kDebugOptionNoAsk) == 0; }
  bool IsFlagSet() const { return fFlag; }
  // (fMaskLow & low) in the low half, (fMaskHigh & high) in the high half.
  uint64_t Masked(uint32_t low, uint32_t high) const {
    return (static_cast<uint64_t>(fMaskHigh & high) << 32) | (fMaskLow & low);
  }

  // Moves the lowest category of this owner into out: out gets the single
  // bit, its registered name (empty when none) and this owner's flag, and the
  // bit is cleared here. False when no category is left.
  //
  //   TDebugObject both("x", 0x8, 0x100, false), one;
  //   both.PopCategory(one);   // one: bit 3; both keeps bit 40
  bool PopCategory(TDebugObject& out);

  // a's name; the masks and the flags OR-ed.
  friend TDebugObject operator|(const TDebugObject& a, const TDebugObject& b);

private:
  friend struct TDebugObjectLayout;

  char fName[50];
  uint32_t fMaskLow;
  uint32_t fMaskHigh; // bits 0-23: categories 32-55; bits 24-31: options
  bool fFlag;
};

// Names a category: the first of the 56 registry entries that shares a bit
// with the masks keeps its name (nothing is stored); otherwise the first free
// entry takes the name (49 characters at most) and the masks. The all-
// categories set is never registered; a full registry stores nothing.
void RegisterCategory(const char* name, uint32_t maskLow, uint32_t maskHigh);

// The name of the first entry registered with exactly these masks, copied to
// out (room for 50 characters); false when there is none.
bool LookupCategoryName(uint32_t maskLow, uint32_t maskHigh, char* out);

// The owner of the reports that name no owner: "Everyone", all categories.
TDebugObject EveryoneOwner();

// A global owner with all categories, built at start-up.
extern TDebugObject gDefaultFilter;

// ---------------------------------------------------------------------------
// Settings

// The break switch (initially on): while off, no report breaks into the
// debugger. SetDebugBreak returns the previous value.
bool GetDebugBreak();
bool SetDebugBreak(bool on);

// The owner window of every box of the facility (initially none).
void SetDebugWindow(platform::WindowHandle window);
platform::WindowHandle GetDebugWindow();

// True while a stop's box is open.
bool IsDebugBoxShowing();

// Seven settings the library keeps for its callers and reads nowhere itself;
// their purposes are the callers' own. The setters with a result return the
// previous value.
int32_t GetDebugInteger1(); // initially 1
int32_t SetDebugInteger1(int32_t value);
bool GetDebugBoolean1(); // initially true
bool SetDebugBoolean1(bool value);
bool GetDebugBoolean2(); // initially true
bool SetDebugBoolean2(bool value);
bool GetDebugBoolean3(); // initially false
bool SetDebugBoolean3(bool value);
void SetDebugInteger2(int32_t value); // initially 0
void SetDebugInteger3(int32_t value); // initially -1
void SetDebugInteger4(int32_t value); // initially 0

// ---------------------------------------------------------------------------
// Messages, stops and assertions

// The size of a formatted message with its terminator: at most 1023
// characters are kept.
inline constexpr int32_t kBuf_size = 1024;

// Formats and reports a message (stop false) or a stop (stop true) of the
// owner under the label; echo passes the text to the host's debug hook. True
// when the user asked to break into the debugger.
bool DebugReport(const char* label, const TDebugObject& owner, const char* format, va_list args,
                 bool echo, bool stop);

// Messages (label "DMSG"): write the text to the debugger output. The level
// is accepted and ignored. Never true.
//
//   DebugMessage("x=%d", 5);                  // writes "x=5"
bool DebugMessage(const char* format, ...) BN_PRINTF_FORMAT(1, 2);
bool DebugMessage(int32_t level, const char* format, ...) BN_PRINTF_FORMAT(2, 3);
bool DebugMessage(const TDebugObject& owner, const char* format, ...) BN_PRINTF_FORMAT(2, 3);
bool DebugMessage(const TDebugObject& owner, int32_t level, const char* format, ...)
    BN_PRINTF_FORMAT(3, 4);
bool DebugMessage(int32_t level, const TDebugObject& owner, const char* format, ...)
    BN_PRINTF_FORMAT(3, 4);

// Messages made only when cond holds (label "DMSG w/IF").
void DebugMessageIf(bool cond, const char* format, ...) BN_PRINTF_FORMAT(2, 3);
void DebugMessageIf(bool cond, int32_t level, const char* format, ...) BN_PRINTF_FORMAT(3, 4);
void DebugMessageIf(bool cond, const TDebugObject& owner, const char* format, ...)
    BN_PRINTF_FORMAT(3, 4);
bool DebugMessageIf(bool cond, const TDebugObject& owner, int32_t level, const char* format, ...)
    BN_PRINTF_FORMAT(4, 5);
bool DebugMessageIf(bool cond, int32_t level, const TDebugObject& owner, const char* format, ...)
    BN_PRINTF_FORMAT(4, 5);

// Stops (label "DSTOP"): write "DEBUGSTOP DSTOP(owner): text" to the
// debugger output, pass the text to the host, and ask whether to break. True
// when the answer was Yes (or the owner never asks).
//
//   if (DebugStop(owner, "bad")) BreakIfAllowed();   // or BN_STOP(owner, "bad")
bool DebugStop(int32_t level, const char* format, ...) BN_PRINTF_FORMAT(2, 3);
bool DebugStop(const TDebugObject& owner, const char* format, ...) BN_PRINTF_FORMAT(2, 3);
bool DebugStop(const TDebugObject& owner, int32_t level, const char* format, ...)
    BN_PRINTF_FORMAT(3, 4);
bool DebugStop(int32_t level, const TDebugObject& owner, const char* format, ...)
    BN_PRINTF_FORMAT(3, 4);

// Stops made only when cond holds (label "DSTOP w/IF"); false otherwise.
bool DebugStopIf(bool cond, const char* format, ...) BN_PRINTF_FORMAT(2, 3);
bool DebugStopIf(bool cond, int32_t level, const char* format, ...) BN_PRINTF_FORMAT(3, 4);
bool DebugStopIf(bool cond, const TDebugObject& owner, const char* format, ...)
    BN_PRINTF_FORMAT(3, 4);
bool DebugStopIf(bool cond, const TDebugObject& owner, int32_t level, const char* format, ...)
    BN_PRINTF_FORMAT(4, 5);
bool DebugStopIf(bool cond, int32_t level, const TDebugObject& owner, const char* format, ...)
    BN_PRINTF_FORMAT(4, 5);

// The exit status of the process when the user answers Abort to an
// assertion: the process ends at once, and its status says it failed.
inline constexpr uint32_t kAssertionAbortExitCode = 3;

// Reports a failed condition: the host gets "DEBUGSTOP ASSERT(condition)
// failed!\r  file F && line L\r", the debugger output "F(L):\n  owner:
// DEBUGSTOP ASSERT(condition) failed!" and an Abort/Retry/Ignore box asks.
// Retry: true; Ignore: false; Abort ends the process with
// kAssertionAbortExitCode.
//
//   AssertFailed(owner, "Kernel/X.cpp", 12, "x > 0");
bool AssertFailed(const TDebugObject& owner, const char* file, int32_t line, const char* condition);

// Breaks into the debugger when the break switch is on and a debugger is
// attached; does nothing otherwise.
void BreakIfAllowed();

// The statement and expression forms' failure path: AssertFailed, then
// BreakIfAllowed when the user asked for it.
void BnCheckFailed(const TDebugObject& owner, const char* file, int32_t line, const char* text);

// A per-check report counter shared by every instance of the check for the
// whole process: reports are made while it is above 0, and each one lowers
// it by 1.
//
//   TReportBudget gSetBudget(3);   // three reports, then silence
class TReportBudget {
public:
  explicit constexpr TReportBudget(int32_t initial) : fRemaining(initial) {}
  bool Allows() const { return fRemaining > 0; }
  void Spend() {
    if (fRemaining > 0) {
      --fRemaining;
    }
  }
  int32_t Remaining() const { return fRemaining; }

private:
  int32_t fRemaining;
};

// Statement form: reports when cond is false; goes on either way.
//
//   BN_CHECK(owner, index < count);
#define BN_CHECK(owner, cond) BN_CHECK_TEXT_IN(__FILE__, owner, cond, #cond)
#define BN_CHECK_TEXT(owner, cond, text) BN_CHECK_TEXT_IN(__FILE__, owner, cond, text)

// Expression form: as the statement form, with the value true when cond held
// and false after a failure, whatever the user answered.
//
//   if (BN_VERIFY(owner, p != nullptr)) { use(p); }
#define BN_VERIFY(owner, cond) BN_VERIFY_TEXT(owner, cond, #cond)
#define BN_VERIFY_TEXT(owner, cond, text)                                                          \
  ((cond) ? true : (BnCheckFailed(owner, __FILE__, __LINE__, text), false))

// Stop form: a DebugStop (or DebugStopIf) with the given arguments, then a
// break when the user asked for one.
//
//   BN_STOP(owner, "value %d out of range", v);
//   BN_STOP_IF(v < 0, owner, "negative: %d", v);
#define BN_STOP(...) (DebugStop(__VA_ARGS__) ? BreakIfAllowed() : static_cast<void>(0))
#define BN_STOP_IF(...) (DebugStopIf(__VA_ARGS__) ? BreakIfAllowed() : static_cast<void>(0))

// Budget forms: the expression form and the stop form, gated by a
// TReportBudget. A failure while the budget lasts spends one report; once it
// is spent the check is silent (the expression form still has cond's value).
//
//   BN_VERIFY_BUDGET(gSetBudget, owner, left <= kMaxLegalWorldCoord);
//   BN_STOP_BUDGET(gEmptyBudget, owner, "Trying to operate on an empty rect.");
#define BN_VERIFY_BUDGET(budget, owner, cond)                                                      \
  BN_VERIFY_BUDGET_TEXT_IN(__FILE__, budget, owner, cond, #cond)
#define BN_VERIFY_BUDGET_TEXT(budget, owner, cond, text)                                           \
  BN_VERIFY_BUDGET_TEXT_IN(__FILE__, budget, owner, cond, text)
#define BN_STOP_BUDGET(budget, ...)                                                                \
  ((budget).Allows() ? ((budget).Spend(), BN_STOP(__VA_ARGS__)) : static_cast<void>(0))

// The forms for checks inline in an installed header, which name the header
// by its place in the repository, as a literal: __FILE__ there would be the
// path by which each program found the header, and the library's and the
// program's copies of one inline function would differ.
//
//   BN_CHECK_IN("include/kernel/KrFloat.h", owner, n <= 1.0);
#define BN_CHECK_IN(file, owner, cond) BN_CHECK_TEXT_IN(file, owner, cond, #cond)
#define BN_CHECK_TEXT_IN(file, owner, cond, text)                                                  \
  ((cond) ? static_cast<void>(0) : BnCheckFailed(owner, file, __LINE__, text))
#define BN_VERIFY_BUDGET_IN(file, budget, owner, cond)                                             \
  BN_VERIFY_BUDGET_TEXT_IN(file, budget, owner, cond, #cond)
#define BN_VERIFY_BUDGET_TEXT_IN(file, budget, owner, cond, text)                                  \
  ((cond) ? true                                                                                   \
          : ((budget).Allows()                                                                     \
                 ? ((budget).Spend(), BnCheckFailed(owner, file, __LINE__, text), false)           \
                 : false))

// ---------------------------------------------------------------------------
// Host debug hooks and memory checks
//
// Each sends one request through Bn_Kludge (host/BnKludgeRecords.h) while gCBP
// is set; without a host every verdict is 0, so every check passes and only
// the null tests decide.

// Passes a stop's or an assertion's text, with its owner's name, to the host
// (request 2001).
void HostDebugMessage(const char* ownerName, const char* text);

// Formats a text (cut to 1023 characters), sends it to the host (2002) and
// returns its length.
//
//   DebugPrint("%d handles", 3);   // 9
int DebugPrint(const char* format, ...) BN_PRINTF_FORMAT(1, 2);

// Sends the owner's name to the host (2005).
void DebugAnnounceOwner(const TDebugObject& owner);

// Asks the host to judge a pointer to size bytes (2003); a non-zero verdict
// breaks (BreakIfAllowed). True when the pointer is not null.
//
//   CheckPointer(owner, __FILE__, __LINE__, "dst", dst, 256);
bool CheckPointer(const TDebugObject& owner, const char* file, int32_t line, const char* expression,
                  const void* pointer, int32_t size);

// The same for a memory handle (2004), with a further value for the host.
// True when the handle is not null.
bool CheckHandle(const TDebugObject& owner, const char* file, int32_t line, const char* expression,
                 const void* handle, int32_t value);

// Sends a handle check with value 1 (2004) and returns the host's verdict
// itself; never breaks.
int32_t HandleVerdict(const TDebugObject& owner, const char* file, int32_t line,
                      const char* expression, const void* handle);

// Asks the host to judge a C string (2007) or a Pascal string (2008), with
// two further values a and b. Returns the verdict when wantVerdict, otherwise
// whether the pointer is not null; the host is asked either way. Never breaks.
int32_t CheckCString(bool wantVerdict, const TDebugObject& owner, const char* file, int32_t line,
                     const char* expression, const char* pointer, int32_t a, int32_t b);
int32_t CheckPString(bool wantVerdict, const TDebugObject& owner, const char* file, int32_t line,
                     const char* expression, const unsigned char* pointer, int32_t a, int32_t b);

// Asks the host to judge an object's own address ("this", 1 byte) when
// enabled. A non-zero verdict breaks (BreakIfAllowed) and gives the break
// switch's value; otherwise false.
bool CheckThis(const void* object, const TDebugObject& owner, bool enabled);

// ---------------------------------------------------------------------------
// Timer and system error text

// A stopwatch over the performance counter, started when it is built.
//
//   TDebugTimer timer;
//   Draw();
//   timer.Report(owner, "draw", false);   // "Timer 'draw' took 1.500 seconds.\n"
class TDebugTimer {
public:
  TDebugTimer();

  // Reports the time since construction as a message of the owner, and in an
  // OK box titled "Timer Results" when showBox. A name too long for the
  // 260-byte text is cut. Without a performance counter the message is
  // "Performance counters not supported by hardware.\n" and no box is shown.
  void Report(const TDebugObject& owner, const char* name, bool showBox) const;

private:
  int64_t fStartCount = 0;
};

// The system's text for the calling thread's last error, without the line
// ends the system puts after it; empty when the system has none. Owns the
// text and releases it on destruction, so it cannot be copied.
//
//   TSystemErrorText error;
//   DebugMessage("%s", error.Text());   // "Access is denied."
class TSystemErrorText {
public:
  TSystemErrorText();
  ~TSystemErrorText();
  TSystemErrorText(const TSystemErrorText&) = delete;
  TSystemErrorText& operator=(const TSystemErrorText&) = delete;

  const char* Text() const { return fText != nullptr ? fText : ""; }

private:
  char* fText;
};
