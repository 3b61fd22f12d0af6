// geometry/TTaggedText.cpp: a text value with a kind tag.
#include "geometry/TTaggedText.h"

#include "kernel/BnString.X.h"

void TTaggedText::SetText(const unsigned char* source) {
  PStrCopy(source, fText, sizeof fText);
  fKind = kTextKind;
}

bool TTaggedText::GetText(unsigned char* destination) const {
  if (fKind != kTextKind || destination == nullptr) {
    return false;
  }
  PStrCopy(fText, destination, sizeof fText);
  return true;
}
