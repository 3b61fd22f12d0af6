// tool/ToolEntry.cpp: the tool's event dispatch.
#include "tool/ToolEntry.h"

#include <cstring>

#include "host/BnGlue.h"
#include "kernel/KrCoordTypes.h"
#include "tool/DataBar.h"
#include "tool/Measure.h"
#include "tool/PlanView.h"
#include "tool/PreferencesDialog.h"
#include "tool/ToolRecord.h"

// Routes each host event to a handler that works on the record behind userData. Activation sets
// the measuring mode and builds the mode bar; cursor events then follow the view and switch
// between 2D and 3D, while feedback events draw the path and its measurements in the current mode.
// Handlers share state through the record and through this flag, which a finished path sets and
// the next cursor event consumes. Initialisation has to come first, since the other handlers run
// only once a record exists.
bool gResetBarPending = false;

namespace {

constexpr int16_t kPromptList = 11002;
constexpr int16_t kPlacingPrompt = 3;
constexpr int16_t kIdlePrompt = 4;
constexpr int16_t kPathModeIcons[] = {11002, 11003};
constexpr int16_t kPreferencesIcon = 11001;
constexpr int16_t kPathModeGroup = 1;
constexpr int16_t kPreferencesGroup = 2;
// From this version on the tool measures in 3D, and from kSwitchingVersion
// on it switches by itself as the view changes.
constexpr uint8_t k3DVersion = 12;
constexpr uint8_t kSwitchingVersion = 10;

void ShowPrompt(HostEntry cbp, int16_t index) {
  unsigned char text[256] = {};
  Bn_GetIndexedString(cbp, kPromptList, index, text, 1);
  Bn_ShowToolMessage(cbp, text);
}

void Initialize(HostEntry cbp, MemHandle* userData) {
  // Initialisation runs ahead of the record check in Dispatch, so the slot itself has to be tested
  // here.
  if (userData == nullptr) {
    return;
  }
  *userData = Bn_NewHandle(cbp, sizeof(ToolRecord));
  ToolRecord* record = RecordOf(userData);
  if (record == nullptr) {
    return;
  }
  *record = ToolRecord{.fUseMetric = 1,
                       .fCalcPerimeter = 1,
                       .fCalcArea = 0,
                       .fPlanar = 1,
                       .fPlanarOverride = 0,
                       .fHostVersion = 0,
                       .fPathMode = 2,
                       .fCompletedPaths = 0};
  // The host writes its major version into the second argument; the others
  // are scratch. The version goes through a local byte, so that no pointer
  // into the block is held while the host runs.
  int32_t scratch32 = 0;
  uint8_t version = 0;
  uint8_t scratch8a = 0;
  uint8_t scratch8b = 0;
  Bn_GetHostVersion(cbp, &scratch32, &version, &scratch8a, &scratch8b, nullptr, nullptr);
  if (ToolRecord* stored = RecordOf(userData)) {
    stored->fHostVersion = version;
  }
}

// The record's handle is released and the slot cleared, so that a later
// event, or a second release, finds no record instead of freed memory.
void Dispose(HostEntry cbp, MemHandle* userData) {
  // The handle is copied out first because the slot is already empty when the host is asked to
  // release the block.
  const MemHandle handle = *userData;
  *userData = nullptr;
  Bn_DisposeHandle(cbp, handle);
}

// Every access to the record after a host call reaches it afresh and checks
// that it is still there: a host may re-enter the plug-in during a call and
// release it.

void Activate(HostEntry cbp, MemHandle* userData) {
  ToolRecord* record = RecordOf(userData);
  if (record->fHostVersion < k3DVersion) {
    record->fPlanar = 1;
  } else {
    const bool plan = IsPlanView(cbp);
    record = RecordOf(userData);
    if (record == nullptr) {
      return;
    }
    // The conditional applies to the whole "plan or override" test, so either one gives 2D.
    record->fPlanar = plan || record->fPlanarOverride ? 1 : 0;
    PublishPlanarFlag(cbp, userData);
  }
  record = RecordOf(userData);
  if (record == nullptr) {
    return;
  }
  // The radio group goes in before the button, matching group numbers 1 and 2 that Dispatch
  // compares message1 with; keep both in step.
  Bn_AddModeRadioGroup(cbp, record->fPathMode, 2, kPathModeIcons[0], kPathModeIcons[1], 0, 0, 0, 0);
  Bn_AddModeButton(cbp, kPreferencesIcon);
  ShowPrompt(cbp, kIdlePrompt);
  DefineIdleFields(cbp, userData);
  if ((record = RecordOf(userData)) != nullptr) {
    record->fPlanarOverride = 0;
  }
  // The idle layout has just been defined, so a reset still pending from an earlier path would
  // only repeat it.
  gResetBarPending = false;
}

// Records a new working mode, tells the host and shows the idle layout.
void SwitchMode(HostEntry cbp, MemHandle* userData, uint8_t planar, uint8_t override) {
  ToolRecord* record = RecordOf(userData);
  if (record == nullptr) {
    return;
  }
  // Both fields are stored before publishing, because PublishPlanarFlag derives the host setting
  // from them.
  record->fPlanar = planar;
  record->fPlanarOverride = override;
  PublishPlanarFlag(cbp, userData);
  DefineIdleFields(cbp, userData);
}

int32_t Cursor(HostEntry cbp, MemHandle* userData) {
  if (gResetBarPending) {
    DefineIdleFields(cbp, userData);
    gResetBarPending = false;
  }
  const ToolRecord* record = RecordOf(userData);
  if (record == nullptr) {
    return 0;
  }
  const bool switching = record->fHostVersion >= kSwitchingVersion;
  // An active override suspends view following; otherwise a forced 2D mode in a 3D view (plan 0,
  // fPlanar 1) would be undone by the next cursor event.
  if (switching && !record->fPlanarOverride) {
    const uint8_t plan = IsPlanView(cbp) ? 1 : 0;
    if ((record = RecordOf(userData)) == nullptr) {
      return 0;
    }
    // Turning from a plan view to a 3D view gives plan 0 against fPlanar 1: the mode switches and
    // the cursor stays as it is until the next event, which finds the two equal.
    if (plan != record->fPlanar) {
      SwitchMode(cbp, userData, plan, 0);
      return kNoCursorChange;
    }
  }
  // The override is taken up or dropped only before the first point, so the input flag cannot
  // change the mode in the middle of a path.
  if (switching && Bn_ToolPointCount(cbp) == 0 && !IsPlanView(cbp)) {
    BnBool first = 0;
    BnBool second = 0;
    BnBool third = 0;
    Bn_GetInputState(cbp, &first, &second, &third);
    if ((record = RecordOf(userData)) == nullptr) {
      return 0;
    }
    const uint8_t override = record->fPlanarOverride;
    // Acts only on a change: flag set with override 0 stores 1 and 1, and later events with the
    // flag still set match neither branch, so the layout is not rebuilt each time.
    if (second && !override) {
      SwitchMode(cbp, userData, 1, 1);
    } else if (!second && override == 1) {
      const uint8_t plan = IsPlanView(cbp) ? 1 : 0;
      SwitchMode(cbp, userData, plan, 0);
    }
  }
  // Unlike the view switch above, an override change falls through to here, so its new fPlanar
  // selects the cursor within the same event.
  if ((record = RecordOf(userData)) == nullptr) {
    return 0;
  }
  if (record->fPlanar) {
    WorldPoint point(0, 0);
    Bn_GetCurrentPoint2D(cbp, &point);
    return kCursor2D;
  }
  WorldPoint3 point(0, 0, 0);
  Bn_GetCurrentPoint3D(cbp, &point);
  return kCursor3D;
}

void DrawFeedback(HostEntry cbp, MemHandle* userData) {
  if (!RecordOf(userData)->fPlanar) {
    Bn_DrawPathFeedback3D(cbp);
    Measure3D(cbp, userData);
    return;
  }
  Bn_DrawPathFeedback2D(cbp);
  const ToolRecord* record = RecordOf(userData);
  if (record == nullptr) {
    return;
  }
  // With two points placed, the current point is the third corner; this line closes the outline
  // whose area is measured.
  if (record->fPathMode == 2 && record->fCalcArea && Bn_ToolPointCount(cbp) >= 2) {
    WorldPoint first(0, 0);
    WorldPoint current(0, 0);
    Bn_GetToolPoint2D(cbp, 0, &first);
    Bn_GetCurrentPoint2D(cbp, &current);
    Bn_DrawLine2D(cbp, &first, &current);
  }
  Measure2D(cbp, userData);
}

int32_t Dispatch(int32_t action, int32_t message1, int32_t message2, MemHandle* userData,
                 HostEntry cbp) {
  if (action == kToolInitialize) {
    Initialize(cbp, userData);
    return 0;
  }
  if (action == kToolAction102) {
    return kNoCursorChange;
  }
  // Cases below may use the record without a test, but only up to their first host call.
  if (RecordOf(userData) == nullptr) {
    return 0;
  }
  switch (action) {
  case kToolDispose:
    Dispose(cbp, userData);
    return 0;
  case kToolActivate:
    Activate(cbp, userData);
    return 0;
  case kToolDeactivate:
    RecordOf(userData)->fPlanarOverride = 0;
    gResetBarPending = false;
    return 0;
  case kToolCursor:
    return Cursor(cbp, userData);
  case kToolModeBarEvent:
    if (message1 == kPathModeGroup) {
      // Only the low 16 bits carry the mode: 0x00010002 stores 2.
      RecordOf(userData)->fPathMode = static_cast<int16_t>(message2 & 0xFFFF);
    } else if (message1 == kPreferencesGroup) {
      RunPreferencesDialog(cbp, userData);
    }
    return 0;
  case kToolPreferences:
    RunPreferencesDialog(cbp, userData);
    return 0;
  case kToolPointPlaced:
    if (Bn_ToolPointCount(cbp) >= 1) {
      DefineMeasureFields(cbp, userData);
    }
    ShowPrompt(cbp, kPlacingPrompt);
    return 0;
  case kToolDrawFeedback:
    DrawFeedback(cbp, userData);
    return 0;
  case kToolPathFinished:
    ShowPrompt(cbp, kIdlePrompt);
    if (ToolRecord* record = RecordOf(userData)) {
      record->fCompletedPaths = record->fCompletedPaths + 1;
    }
    // The measuring fields stay up until the next cursor event; activation or deactivation cancels
    // the pending reset.
    gResetBarPending = true;
    return 0;
  case kToolPointStyleQuery:
    return RecordOf(userData)->fPathMode == 1 ? Bn_SingleSegmentStyle(cbp)
                                              : Bn_MultiSegmentStyle(cbp);
  default:
    return 0;
  }
}

} // namespace

void PublishPlanarFlag(HostEntry cbp, MemHandle* userData) {
  const ToolRecord* record = RecordOf(userData);
  if (record == nullptr) {
    return;
  }
  // The setting is the inverse of fPlanar: 2D publishes 0, 3D publishes 1.
  uint8_t flag = record->fPlanar == 0 ? 1 : 0;
  if (record->fPlanarOverride) {
    flag = 0;
  }
  Bn_SetHostSetting(cbp, kPlanarSetting, &flag);
}

int32_t ToolMain(int32_t action, int32_t message1, int32_t message2, MemHandle* userData,
                 HostEntry cbp) {
  // Must be constructed before gCBP is assigned, so that it holds the previous value, also when
  // events nest.
  const BnSavedCBP saved;
  gCBP = cbp;
  return Dispatch(action, message1, message2, userData, cbp);
}
