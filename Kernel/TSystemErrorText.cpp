// Kernel/TSystemErrorText.cpp: the text of the last system error.
#include <cstring>

#include "kernel/BnDebug.h"

TSystemErrorText::TSystemErrorText()
    : fText(platform::NewSystemErrorText(platform::LastSystemError())) {
  if (fText == nullptr) {
    return;
  }
  // The system ends its texts with a line end: drop every trailing CR and LF.
  size_t length = std::strlen(fText);
  while (length > 0 && (fText[length - 1] == '\n' || fText[length - 1] == '\r')) {
    fText[--length] = '\0';
  }
}

TSystemErrorText::~TSystemErrorText() {
  platform::ReleaseSystemErrorText(fText);
}
