// hostsim/model/RoutineNames.cpp: the routine table by name and selector.
#include "hostsim/model/RoutineNames.h"

#include "host/BnRoutine.h"

namespace {

// Turns each row of the included table into a selector and name pair, then answers lookups by
// scanning those pairs from the top, so the first match wins.
struct Row {
  uint32_t selector;
  const char* name;
};

constexpr Row kRows[] = {
#define BN_ROUTINE(Sel, Name, R, Def, Args) {Sel, #Name},
#include "host/BnRoutines.def"
};

// Stops the build when a selector reaches the limit: 1023 passes, 1024 does not.
static_assert([] {
  for (const Row& row : kRows) {
    if (row.selector >= kSelectorLimit) {
      return false;
    }
  }
  return true;
}());

} // namespace

const char* RoutineName(uint32_t selector) {
  for (const Row& row : kRows) {
    if (row.selector == selector) {
      return row.name;
    }
  }
  return nullptr;
}

std::optional<uint32_t> FindRoutine(std::string_view name) {
  for (const Row& row : kRows) {
    const std::string_view full = row.name;
    // substr throws on a name shorter than three characters, so each table name needs at least
    // that many.
    if (full == name || full.substr(3) == name) {
      return row.selector;
    }
  }
  return std::nullopt;
}

const std::vector<uint32_t>& AllSelectors() {
  static const std::vector<uint32_t> selectors = [] {
    std::vector<uint32_t> all;
    for (const Row& row : kRows) {
      all.push_back(row.selector);
    }
    return all;
  }();
  return selectors;
}
