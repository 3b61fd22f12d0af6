// Kernel/BnDebugHooks.cpp: the host's debug hooks and memory checks, sent
// through Bn_Kludge while an event runs.
#include <cstdio>

#include "host/BnGlue.h"
#include "host/BnKludgeRecords.h"
#include "kernel/BnDebug.h"

namespace {

// Sends one request to the host; the checks below build their records only
// when there is one (gCBP set), and without one the verdict is 0.
int32_t Ask(int16_t code, const void* input) {
  // Stays 0, the verdict for no problem, if the host writes no answer.
  int32_t verdict = 0;
  // The checks pass records declared const, so the host may only read through this pointer; its
  // answer comes back through verdict.
  Bn_Kludge(gCBP, code, const_cast<void*>(input), &verdict);
  return verdict;
}

int32_t SendCheck(int16_t code, const TDebugObject& owner, const char* file, int32_t line,
                  const char* expression, const void* pointer, int32_t size) {
  if (gCBP == nullptr) {
    return 0;
  }
  // The record lives on this stack frame and holds borrowed pointers, so it is valid only until
  // Ask returns.
  const TDebugCheckRecord record{.reserved = 0,
                                 .ownerName = owner.Name(),
                                 .fileName = file,
                                 .line = line,
                                 .expression = expression,
                                 .pointer = pointer,
                                 .size = size};
  return Ask(code, &record);
}

// The result has two opposite senses. With wantVerdict it is the host's verdict, where nonzero
// means a problem; without it, it is 1 for a non-null pointer and 0 for null. For a null pointer
// and a host verdict of 5, the first form gives 5 and the second 0.
int32_t SendStringCheck(int16_t code, bool wantVerdict, const TDebugObject& owner, const char* file,
                        int32_t line, const char* expression, const void* pointer, int32_t a,
                        int32_t b) {
  if (gCBP == nullptr) {
    return wantVerdict ? 0 : static_cast<int32_t>(pointer != nullptr);
  }
  const TDebugStringCheckRecord record{.wantVerdict = wantVerdict ? uint8_t{1} : uint8_t{0},
                                       .reserved = 0,
                                       .ownerName = owner.Name(),
                                       .fileName = file,
                                       .line = line,
                                       .expression = expression,
                                       .string = pointer,
                                       .valueA = a,
                                       .valueB = b};
  // Sent in both modes; without wantVerdict the answer is dropped below.
  const int32_t verdict = Ask(code, &record);
  return wantVerdict ? verdict : static_cast<int32_t>(pointer != nullptr);
}

} // namespace

void HostDebugMessage(const char* ownerName, const char* text) {
  if (gCBP == nullptr) {
    return;
  }
  TDebugMessageRecord record{.ownerName = ownerName, .text = text};
  Bn_Kludge(gCBP, kKludgeDebugMessage, &record, nullptr);
}

// Returns the number of characters kept, without the NUL, and the same number whether or not there
// is a host.
int DebugPrint(const char* format, ...) {
  char text[kBuf_size];
  va_list args;
  va_start(args, format);
  const int needed = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // After a formatting error the buffer's contents can't be relied on, so it is made an empty
  // string before it is sent.
  if (needed < 0) {
    text[0] = '\0';
  }
  if (gCBP != nullptr) {
    Bn_Kludge(gCBP, kKludgeDebugPrint, text, nullptr);
  }
  // vsnprintf returns the length the whole text needed, not what fitted: a text of kBuf_size + 5
  // characters yields kBuf_size - 1.
  return needed < 0 ? 0 : (needed < kBuf_size ? needed : kBuf_size - 1);
}

void DebugAnnounceOwner(const TDebugObject& owner) {
  if (gCBP != nullptr) {
    // The name itself is the input here, not a record.
    Bn_Kludge(gCBP, kKludgeDebugOwner, const_cast<char*>(owner.Name()), nullptr);
  }
}

// The host's verdict decides only whether to break. The result depends on the pointer alone, so a
// non-null pointer the host objects to still returns true.
bool CheckPointer(const TDebugObject& owner, const char* file, int32_t line, const char* expression,
                  const void* pointer, int32_t size) {
  if (SendCheck(kKludgeDebugCheckPointer, owner, file, line, expression, pointer, size) != 0) {
    BreakIfAllowed();
  }
  return pointer != nullptr;
}

bool CheckHandle(const TDebugObject& owner, const char* file, int32_t line, const char* expression,
                 const void* handle, int32_t value) {
  if (SendCheck(kKludgeDebugCheckHandle, owner, file, line, expression, handle, value) != 0) {
    BreakIfAllowed();
  }
  return handle != nullptr;
}

// Hands back the raw verdict without breaking, which is left to the caller.
int32_t HandleVerdict(const TDebugObject& owner, const char* file, int32_t line,
                      const char* expression, const void* handle) {
  return SendCheck(kKludgeDebugCheckHandle, owner, file, line, expression, handle, 1);
}

// Never breaks by itself; callers must read the result according to wantVerdict.
int32_t CheckCString(bool wantVerdict, const TDebugObject& owner, const char* file, int32_t line,
                     const char* expression, const char* pointer, int32_t a, int32_t b) {
  return SendStringCheck(kKludgeDebugCheckCString, wantVerdict, owner, file, line, expression,
                         pointer, a, b);
}

int32_t CheckPString(bool wantVerdict, const TDebugObject& owner, const char* file, int32_t line,
                     const char* expression, const unsigned char* pointer, int32_t a, int32_t b) {
  return SendStringCheck(kKludgeDebugCheckPString, wantVerdict, owner, file, line, expression,
                         pointer, a, b);
}

// True only when enabled, the host objects and GetDebugBreak holds afterwards. Unlike
// CheckPointer, it does not test object for null itself, so without a host even null gives false.
bool CheckThis(const void* object, const TDebugObject& owner, bool enabled) {
  if (!enabled) {
    return false;
  }
  if (SendCheck(kKludgeDebugCheckPointer, owner, __FILE__, __LINE__, "this", object, 1) == 0) {
    return false;
  }
  BreakIfAllowed();
  return GetDebugBreak();
}
