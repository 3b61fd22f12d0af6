// Kernel/TXStringList.cpp: the list of strings and its pool of slot strings.
#include <algorithm>
#include <cstring>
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
  if (&other == this || !MakeRoomFor(0, other)) {
    return *this;
  }
  const uint32_t count = other.fNumStringsStored;
  for (uint32_t i = 0; i < count; ++i) {
    fStrings[i]->Assign(*other.fStrings[i]);
  }
  RemoveAt(count, fNumStringsStored - std::min(count, fNumStringsStored));
  fNumStringsStored = count;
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

namespace {

// The characters an assignment of each kind of value stores.
uint32_t StoredLength(const TXString& value) {
  return static_cast<uint32_t>(std::strlen(value.GetCString()));
}
uint32_t StoredLength(const char* value) {
  return value != nullptr ? static_cast<uint32_t>(std::strlen(value)) : 0;
}
uint32_t StoredLength(const unsigned char* value) {
  return value != nullptr ? value[0] : 0;
}

} // namespace

template <class Value> bool TXStringList::Store(uint32_t nIndex, const Value& value) {
  // The slot and the room for the text first: with both, the assignment
  // cannot fail, and without them nothing has changed.
  if (nIndex == UINT32_MAX || !EnsureSlots(nIndex + 1) ||
      !fStrings[nIndex]->ReserveBuffer(StoredLength(value))) {
    return false;
  }
  fStrings[nIndex]->Assign(value);
  fNumStringsStored = std::max(fNumStringsStored, nIndex + 1);
  return true;
}

void TXStringList::SetAt(uint32_t nIndex, const TXString& value) {
  Store(nIndex, value);
}

void TXStringList::SetAt(uint32_t nIndex, const char* value) {
  Store(nIndex, value);
}

void TXStringList::SetAt(uint32_t nIndex, const unsigned char* value) {
  Store(nIndex, value);
}

bool TXStringList::Append(const TXString& value) {
  return Store(fNumStringsStored, value);
}

bool TXStringList::Append(const char* value) {
  return Store(fNumStringsStored, value);
}

bool TXStringList::Append(const unsigned char* value) {
  return Store(fNumStringsStored, value);
}

// Makes the slots from first on and the room in them for the other's
// strings; false, with every string as it was, when a block is not obtained.
bool TXStringList::MakeRoomFor(uint32_t first, const TXStringList& other) {
  const uint32_t count = other.fNumStringsStored;
  if (count > UINT32_MAX - first || !EnsureSlots(first + count)) {
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (!fStrings[first + i]->ReserveBuffer(StoredLength(*other.fStrings[i]))) {
      return false;
    }
  }
  return true;
}

bool TXStringList::AppendList(const TXStringList& other) {
  const uint32_t first = fNumStringsStored;
  const uint32_t count = other.fNumStringsStored; // before a list appends itself
  if (!MakeRoomFor(first, other)) {
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    fStrings[first + i]->Assign(*other.fStrings[i]);
  }
  fNumStringsStored = first + count;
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
