// hostsim/model/ToolActions.cpp: action names.
#include "hostsim/model/ToolActions.h"

namespace {

struct Action {
  int32_t code;
  const char* name;
};

constexpr Action kActions[] = {
    {kToolInitialize, "kToolInitialize"},
    {kToolDispose, "kToolDispose"},
    {kToolActivate, "kToolActivate"},
    {kToolDeactivate, "kToolDeactivate"},
    {kToolCursor, "kToolCursor"},
    {kToolModeBarEvent, "kToolModeBarEvent"},
    {kToolPreferences, "kToolPreferences"},
    {kToolPointPlaced, "kToolPointPlaced"},
    {kToolAction102, "kToolAction102"},
    {kToolDrawFeedback, "kToolDrawFeedback"},
    {kToolPathFinished, "kToolPathFinished"},
    {kToolPointStyleQuery, "kToolPointStyleQuery"},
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
