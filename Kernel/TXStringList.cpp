// Kernel/TXStringList.cpp: the list of strings and its pool of slot strings.
#include <algorithm>
#include <new>

#include "kernel/BnString.X.h"
#include "kernel/KrMemory.h"

namespace {

// The bytes of one slot of the array: a pointer to its string (object
// pointers are all of one size).
constexpr size_t kSlotBytes = sizeof(void*);

// A default string in a block of the library's heap; null when there is no
// block.
TXString* NewSlotString() {
  void* block = KrAllocate(sizeof(TXString));
  return block != nullptr ? new (block) TXString : nullptr;
}

void DeleteSlotString(TXString* s) {
  s->~TXString();
  KrFree(s);
}

} // namespace

TXStringList::TXStringList(uint32_t nInitialSlots, uint32_t nBlockSize)
    : fBlockSize(std::max<uint32_t>(nBlockSize, 1)) {
  EnsureSlots(nInitialSlots);
}

TXStringList::TXStringList(const TXStringList& other)
    : TXStringList(other.GetCount(), other.fBlockSize) {
  AppendList(other);
}

TXStringList& TXStringList::operator=(const TXStringList& other) {
  if (&other != this && EnsureSlots(other.GetCount())) {
    RemoveAt(0, fNumStringsStored);
    AppendList(other);
  }
  return *this;
}

TXStringList::~TXStringList() {
  for (uint32_t i = 0; i < fNumSlots; ++i) {
    DeleteSlotString(fStrings[i]);
  }
  KrFree(fStrings);
  fStrings = nullptr;
  fNumSlots = 0;
  fNumStringsStored = 0;
}

bool TXStringList::EnsureSlots(uint32_t n) {
  if (fNumSlots >= n) {
    return true;
  }
  const uint64_t newSlots = (uint64_t{n} + fBlockSize - 1) / fBlockSize * fBlockSize;
  if (newSlots > UINT32_MAX || newSlots > SIZE_MAX / kSlotBytes) {
    return false;
  }
  auto** strings =
      static_cast<TXString**>(KrReallocate(fStrings, static_cast<size_t>(newSlots) * kSlotBytes));
  if (strings == nullptr) {
    return false;
  }
  fStrings = strings;
  while (fNumSlots < newSlots) {
    TXString* s = NewSlotString();
    if (s == nullptr) {
      return false; // the slots made so far stay
    }
    fStrings[fNumSlots++] = s;
  }
  return true;
}

TXString& TXStringList::Spare() {
  static TXString spare;
  spare.Clear(true);
  return spare;
}

bool TXStringList::SetCount(uint32_t n) {
  if (n < fNumStringsStored) {
    RemoveAt(n, fNumStringsStored - n);
  } else if (n > fNumStringsStored) {
    if (!EnsureSlots(n)) {
      return false;
    }
    fNumStringsStored = n; // the slots past the count hold empty strings
  }
  return true;
}

TXString* TXStringList::Store(uint32_t nIndex) {
  if (nIndex == UINT32_MAX || !EnsureSlots(nIndex + 1)) {
    return nullptr;
  }
  fNumStringsStored = std::max(fNumStringsStored, nIndex + 1);
  return fStrings[nIndex];
}

void TXStringList::SetAt(uint32_t nIndex, const TXString& value) {
  if (TXString* slot = Store(nIndex)) {
    slot->Assign(value);
  }
}

void TXStringList::SetAt(uint32_t nIndex, const char* value) {
  if (TXString* slot = Store(nIndex)) {
    slot->Assign(value);
  }
}

void TXStringList::SetAt(uint32_t nIndex, const unsigned char* value) {
  if (TXString* slot = Store(nIndex)) {
    slot->Assign(value);
  }
}

bool TXStringList::Append(const TXString& value) {
  TXString* slot = Store(fNumStringsStored);
  if (slot != nullptr) {
    slot->Assign(value);
  }
  return slot != nullptr;
}

bool TXStringList::Append(const char* value) {
  TXString* slot = Store(fNumStringsStored);
  if (slot != nullptr) {
    slot->Assign(value);
  }
  return slot != nullptr;
}

bool TXStringList::Append(const unsigned char* value) {
  TXString* slot = Store(fNumStringsStored);
  if (slot != nullptr) {
    slot->Assign(value);
  }
  return slot != nullptr;
}

bool TXStringList::AppendList(const TXStringList& other) {
  const uint32_t count = other.fNumStringsStored; // before a list appends itself
  if (count > UINT32_MAX - fNumStringsStored || !EnsureSlots(fNumStringsStored + count)) {
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    Append(*other.fStrings[i]);
  }
  return true;
}

void TXStringList::RemoveAt(uint32_t nIndex, uint32_t nCount) {
  if (nIndex >= fNumStringsStored) {
    return;
  }
  nCount = std::min(nCount, fNumStringsStored - nIndex);
  TXString** const first = fStrings + nIndex;
  TXString** const end = fStrings + fNumStringsStored;
  for (uint32_t k = 0; k < nCount; ++k) {
    first[k]->Clear(false);
  }
  // The strings after the run move down; the removed objects follow them in
  // the order that removing them one at a time leaves: the first one last.
  std::rotate(first, first + nCount, end);
  std::reverse(end - nCount, end);
  fNumStringsStored -= nCount;
}

int32_t TXStringList::Find(const char* sz, bool& bFound) const {
  for (uint32_t i = 0; i < fNumStringsStored; ++i) {
    if (fStrings[i]->CompareNoCase(sz) == 0) {
      bFound = true;
      return static_cast<int32_t>(i);
    }
  }
  bFound = false;
  return 0;
}
