// Kernel/TDebugObject.cpp: report owners and the category registry.
#include <cstddef>
#include <cstring>

#include "kernel/BnDebug.h"

namespace {

// Report owners carry a name, a flag and a category set split over two 32-bit masks. Building an
// owner from a name and masks also offers that name to a shared table, where the first owner to
// claim a category bit keeps it. Splitting a combined owner into single categories later reads the
// names back from that table.
constexpr size_t kNameSize = 50; // 49 characters and the terminator
constexpr int kCategoryCount = 56;
constexpr uint32_t kAllLow = 0xFFFFFFFF;

struct CategoryEntry {
  char name[kNameSize];
  uint32_t maskLow;
  uint32_t maskHigh;

  bool IsFree() const { return maskLow == 0 && maskHigh == 0; }
};

// One entry per category bit, free until a category is named. Never shrunk.
CategoryEntry gCategories[kCategoryCount] = {};

void CopyName(char* destination, const char* name) {
  if (name == nullptr) {
    name = "";
  }
  // At most 49 characters are copied, so a longer name is cut and the terminator still fits.
  const size_t length = strnlen(name, kNameSize - 1);
  std::memcpy(destination, name, length);
  destination[length] = '\0';
}

} // namespace

// The layout other code (and the string class built on it) relies on.
struct TDebugObjectLayout {
  static_assert(offsetof(TDebugObject, fName) == 0);
  static_assert(sizeof(TDebugObject::fName) == kNameSize);
  static_assert(offsetof(TDebugObject, fMaskLow) == 52);
  static_assert(offsetof(TDebugObject, fMaskHigh) == 56);
  static_assert(offsetof(TDebugObject, fFlag) == 60);
  static_assert(sizeof(TDebugObject) == 64);
};

TDebugObject gDefaultFilter("Default Filter", kAllLow, kDebugCategoriesHigh, true);

TDebugObject::TDebugObject() {
  Init("Unnamed", 0, 0, true);
}

TDebugObject::TDebugObject(const char* name, uint32_t maskLow, uint32_t maskHigh, bool flag) {
  RegisterCategory(name, maskLow, maskHigh);
  Init(name, maskLow, maskHigh, flag);
}

TDebugObject::TDebugObject(const TDebugObject& other) {
  Init(other.fName, other.fMaskLow, other.fMaskHigh, other.fFlag);
}

void TDebugObject::Init(const char* name, uint32_t maskLow, uint32_t maskHigh, bool flag) {
  CopyName(fName, name);
  fMaskLow = maskLow;
  fMaskHigh = maskHigh;
  fFlag = flag;
}

// Takes the lowest set bit first: a low mask of 5 yields 1, then 4, then false with out untouched.
bool TDebugObject::PopCategory(TDebugObject& out) {
  for (int bit = 0; bit < kCategoryCount; ++bit) {
    // Bit 35 gives low 0 and high 8; the split avoids shifting a 32-bit value by 32 or more, which
    // is undefined.
    const uint32_t low = bit < 32 ? uint32_t{1} << bit : 0;
    const uint32_t high = bit < 32 ? 0 : uint32_t{1} << (bit - 32);
    if ((fMaskLow & low) == 0 && (fMaskHigh & high) == 0) {
      continue;
    }
    char name[kNameSize];
    // Lookup needs an exact mask match, so a bit registered only as part of a wider mask gets an
    // empty name.
    if (!LookupCategoryName(low, high, name)) {
      name[0] = '\0';
    }
    out.Init(name, low, high, fFlag);
    fMaskLow &= ~low;
    fMaskHigh &= ~high;
    return true;
  }
  return false;
}

TDebugObject operator|(const TDebugObject& a, const TDebugObject& b) {
  // The copy keeps a's name, whatever b is called, and registers nothing.
  TDebugObject result(a);
  result.fMaskLow |= b.fMaskLow;
  result.fMaskHigh |= b.fMaskHigh;
  result.fFlag = a.fFlag || b.fFlag;
  return result;
}

void RegisterCategory(const char* name, uint32_t maskLow, uint32_t maskHigh) {
  maskHigh &= kDebugCategoriesHigh;
  // The all-categories set is never registered; no categories name nothing.
  if ((maskLow == kAllLow && maskHigh == kDebugCategoriesHigh) || (maskLow == 0 && maskHigh == 0)) {
    return;
  }
  for (CategoryEntry& entry : gCategories) {
    // Entries fill from the front, so every used entry is checked for overlap before the first
    // free one is taken.
    if ((entry.maskLow & maskLow) != 0 || (entry.maskHigh & maskHigh) != 0) {
      return; // already named, by this owner or another
    }
    if (entry.IsFree()) {
      CopyName(entry.name, name);
      entry.maskLow = maskLow;
      entry.maskHigh = maskHigh;
      return;
    }
  }
}

bool LookupCategoryName(uint32_t maskLow, uint32_t maskHigh, char* out) {
  for (const CategoryEntry& entry : gCategories) {
    if (!entry.IsFree() && entry.maskLow == maskLow && entry.maskHigh == maskHigh) {
      CopyName(out, entry.name);
      return true;
    }
  }
  return false;
}

TDebugObject EveryoneOwner() {
  // The full set makes the constructor's registration return early, so "Everyone" never claims a
  // category.
  return TDebugObject("Everyone", kAllLow, kDebugCategoriesHigh, true);
}
