// platform/SystemErrorWin32.cpp
//
// Windows system errors: GetLastError, and the system's message text, which
// FormatMessageA allocates and LocalFree releases.
#include <windows.h>

#include "platform/Platform.h"

namespace platform {
namespace {

// Neutral language, default sublanguage: the user's language, then the
// system's, then English.
constexpr DWORD kNeutralLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);

} // namespace

uint32_t LastSystemError() {
  return GetLastError();
}

char* NewSystemErrorText(uint32_t code) {
  // Insert sequences (%1, ...) stay as they are: with no arguments to fill
  // them in, FormatMessageA would read arguments that were never passed.
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, kNeutralLanguage, reinterpret_cast<char*>(&text), 0, nullptr);
  if (length == 0) {
    // Nothing was allocated.
    return nullptr;
  }
  return text;
}

void ReleaseSystemErrorText(char* text) {
  if (text != nullptr) {
    LocalFree(text);
  }
}

} // namespace platform
