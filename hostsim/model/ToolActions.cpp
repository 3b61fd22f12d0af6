// hostsim/model/ToolActions.cpp: action names.
#include "hostsim/model/ToolActions.h"

namespace {

// Builds a code and name table from the included list and returns the first row whose code matches
// the argument.
struct Action {
  int32_t code;
  const char* name;
};

constexpr Action kActions[] = {
#define BN_TOOL_ACTION(Name, Code) {Code, #Name},
#include "host/BnToolActions.def"
};

} // namespace

const char* ActionName(int32_t action) {
  for (const Action& a : kActions) {
    if (a.code == action) {
      return a.name;
    }
  }
  return nullptr;
}
