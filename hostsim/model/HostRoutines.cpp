// hostsim/model/HostRoutines.cpp: the host routines hostsim offers.
#include "hostsim/model/HostRoutines.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "hostsim/model/CharacterSets.h"
#include "hostsim/model/RoutineThunk.h"

namespace {

using Kind = HostNote::Kind;

// The host's string lists: list 11002 holds the tool's prompts 3 and 4.
const std::map<int16_t, std::map<int16_t, const char*>> kStringLists = {
    {11002,
     {
         {3, "Click the next point of the path, or finish it."},
         {4, "Click the first point of the path to measure."},
     }},
};

void Problem(Host& host, const std::string& text) {
  host.Note(Kind::kProblem, text);
}

std::string HandleName(const Host& host, MemHandle handle) {
  return TraceText(host, handle);
}

// What a HandleUse says about handle, for a problem note; empty for kOk.
std::string HandleFault(const Host& host, const char* routine, MemHandle handle, HandleUse use) {
  switch (use) {
  case HandleUse::kOk:
    return {};
  case HandleUse::kUnknown:
    return std::string(routine) + ": a handle this host never handed out" +
           (handle == nullptr ? std::string(" (null)") : std::string());
  case HandleUse::kDisposed:
    return std::string(routine) + ": " + HandleName(host, handle) + " was already disposed";
  case HandleUse::kNotLocked:
    return std::string(routine) + ": " + HandleName(host, handle) + " unlocked without a lock";
  }
  return {};
}

// Memory handles.

MemHandle NewHandle(Host& host, int32_t size) {
  const MemHandle handle = host.Handles().New(size, host.Line());
  if (size < 0) {
    Problem(host, "Bn_NewHandle: negative size " + std::to_string(size));
  } else if (handle == nullptr && !host.Handles().Refusing()) {
    Problem(host, "Bn_NewHandle: no memory for a block of " + std::to_string(size) +
                      " bytes: no handle given");
  }
  return handle;
}

void DisposeHandle(Host& host, MemHandle handle) {
  const std::string fault =
      HandleFault(host, "Bn_DisposeHandle", handle, host.Handles().Dispose(handle));
  if (!fault.empty()) {
    Problem(host, fault);
  }
}

void LockHandle(Host& host, MemHandle handle, BnBool lock) {
  const std::string fault =
      HandleFault(host, "Bn_LockHandle", handle, host.Handles().Lock(handle, lock != 0));
  if (!fault.empty()) {
    Problem(host, fault);
  }
}

void HandleSize(Host& host, MemHandle handle, int32_t* size) {
  if (!RequirePointer(host, "Bn_HandleSize", size, "size")) {
    return;
  }
  *size = 0;
  const std::string fault =
      HandleFault(host, "Bn_HandleSize", handle, host.Handles().Size(handle, size));
  if (!fault.empty()) {
    Problem(host, fault);
  }
}

// Version and settings.

void GetHostVersion(Host& host, void*, uint8_t* major, void*, void*, void*, void*) {
  // Only the major version has a meaning; the other outputs are left as they are.
  if (major != nullptr) {
    *major = host.Model().version;
  }
}

int8_t SetHostSetting(Host& host, int16_t setting, const void* value) {
  if (!RequirePointer(host, "Bn_SetHostSetting", value, "value")) {
    return 0;
  }
  const int byte = *static_cast<const uint8_t*>(value);
  host.Model().settings[setting] = byte;
  host.Model().eventSettings[setting] = byte;
  host.AppendToCall("setting " + std::to_string(setting) + " = " + std::to_string(byte));
  return 1;
}

// Mode bar, prompts and strings.

void AddModeRadioGroup(Host& host, int16_t selected, int16_t count, int16_t i1, int16_t i2,
                       int16_t i3, int16_t i4, int16_t i5, int16_t i6) {
  if (count < 1 || count > 6) {
    Problem(host,
            "Bn_AddModeRadioGroup: " + std::to_string(count) + " buttons (1 to 6 can be shown)");
  }
  const int16_t icons[] = {i1, i2, i3, i4, i5, i6};
  const int shown = std::clamp<int>(count, 0, 6);
  host.Model().modeBar.push_back({true, selected, std::vector<int16_t>(icons, icons + shown)});
}

void AddModeButton(Host& host, int16_t icon) {
  host.Model().modeBar.push_back({false, 0, {icon}});
}

void GetIndexedString(Host& host, int16_t list, int16_t index, unsigned char* buffer, int8_t) {
  if (!RequirePointer(host, "Bn_GetIndexedString", buffer, "buffer")) {
    return;
  }
  std::string text;
  const auto found = kStringLists.find(list);
  if (found != kStringLists.end() && found->second.count(index) != 0) {
    text = found->second.at(index);
  } else {
    Problem(host, "Bn_GetIndexedString: string list " + std::to_string(list) + " has no string " +
                      std::to_string(index));
  }
  buffer[0] = static_cast<unsigned char>(text.size());
  std::copy(text.begin(), text.end(), buffer + 1);
  host.AppendToCall(QuotedPascal(buffer));
}

void ShowToolMessage(Host& host, const unsigned char* text) {
  if (RequirePointer(host, "Bn_ShowToolMessage", text, "text")) {
    host.Model().prompt = PascalBytes(text);
  }
}

// Data display bar.

void ClearDataBar(Host& host) {
  host.Model().bar.Clear();
}

void DefineDataField(Host& host, int16_t index, int32_t kind, const unsigned char* label) {
  if (!RequirePointer(host, "Bn_DefineDataField", label, "label")) {
    return;
  }
  if (index < 1) {
    Problem(host,
            "Bn_DefineDataField: field index " + std::to_string(index) + " (fields count from 1)");
    return;
  }
  host.Model().bar.Define(index, kind, PascalBytes(label));
}

void ShowDataBar(Host& host, int8_t) {
  host.Model().bar.Show();
}

void NoteMissingField(Host& host, bool found, int16_t index) {
  if (!found) {
    host.AppendToCall("the bar has no field " + std::to_string(index));
  }
}

void SetFieldLength(Host& host, int16_t index, const double* length) {
  if (RequirePointer(host, "Bn_SetFieldLength", length, "length")) {
    NoteMissingField(host, host.Model().bar.SetLength(index, *length), index);
  }
}

void SetFieldNumber(Host& host, int16_t index, double value, int16_t format) {
  NoteMissingField(host, host.Model().bar.SetNumber(index, value, format), index);
}

// The path.

int32_t ToolPointCount(Host& host) {
  return static_cast<int32_t>(host.Model().placed.size());
}

const WorldPoint3* PlacedPoint(Host& host, const char* routine, int32_t index) {
  const auto& placed = host.Model().placed;
  if (index < 0 || static_cast<size_t>(index) >= placed.size()) {
    Problem(host, std::string(routine) + ": point " + std::to_string(index) + " of " +
                      std::to_string(placed.size()) + " placed");
    return nullptr;
  }
  return &placed[static_cast<size_t>(index)];
}

int8_t GetToolPoint2D(Host& host, int32_t index, WorldPoint* point) {
  if (!RequirePointer(host, "Bn_GetToolPoint2D", point, "point")) {
    return 0;
  }
  const WorldPoint3* p = PlacedPoint(host, "Bn_GetToolPoint2D", index);
  if (p == nullptr) {
    return 0;
  }
  *point = WorldPoint(p->x, p->y);
  return 1;
}

int8_t GetToolPoint3D(Host& host, int32_t index, WorldPoint3* point) {
  if (!RequirePointer(host, "Bn_GetToolPoint3D", point, "point")) {
    return 0;
  }
  const WorldPoint3* p = PlacedPoint(host, "Bn_GetToolPoint3D", index);
  if (p == nullptr) {
    return 0;
  }
  *point = *p;
  return 1;
}

int8_t GetCurrentPoint2D(Host& host, WorldPoint* point) {
  if (!RequirePointer(host, "Bn_GetCurrentPoint2D", point, "point")) {
    return 0;
  }
  *point = WorldPoint(host.Model().cursor.x, host.Model().cursor.y);
  return 1;
}

int8_t GetCurrentPoint3D(Host& host, WorldPoint3* point) {
  if (!RequirePointer(host, "Bn_GetCurrentPoint3D", point, "point")) {
    return 0;
  }
  *point = host.Model().cursor;
  return 1;
}

int32_t SingleSegmentStyle(Host&) {
  return kSingleSegmentStyle;
}

int32_t MultiSegmentStyle(Host&) {
  return kMultiSegmentStyle;
}

void GetInputState(Host& host, BnBool* first, BnBool* second, BnBool* third) {
  BnBool* const flags[] = {first, second, third};
  for (int i = 0; i < 3; ++i) {
    if (flags[i] != nullptr) {
      *flags[i] = host.Model().inputFlags[i];
    }
  }
}

// Feedback.

void DrawPathFeedback2D(Host& host) {
  host.Model().pathFeedback = 2;
}

void DrawPathFeedback3D(Host& host) {
  host.Model().pathFeedback = 3;
}

void DrawLine2D(Host& host, const WorldPoint* from, const WorldPoint* to) {
  if (RequirePointer(host, "Bn_DrawLine2D", from, "start") &&
      RequirePointer(host, "Bn_DrawLine2D", to, "end")) {
    host.Model().feedback.push_back({*from, *to});
  }
}

// Units.

template <uint32_t Selector>
void LengthToPageInches(Host& host, const double* length, double* inches) {
  const char* name = BnRoutine<Selector>::kName;
  if (RequirePointer(host, name, length, "length") &&
      RequirePointer(host, name, inches, "result")) {
    *inches = host.Model().PageInches(*length);
  }
}

double AreaUnitLength(Host& host) {
  return host.Model().AreaUnitLength();
}

// Dialogs.

Dialog* DialogOf(Host& host, const char* routine, int32_t id) {
  Dialog* dialog = host.FindDialog(id);
  if (dialog == nullptr) {
    Problem(host, std::string(routine) + ": no dialog " + std::to_string(id));
  }
  return dialog;
}

DialogItem* ItemOf(Host& host, const char* routine, Dialog& dialog, int32_t item) {
  DialogItem* found = dialog.Find(item);
  if (found == nullptr) {
    Problem(host, std::string(routine) + ": dialog " + std::to_string(dialog.Id()) +
                      " has no item " + std::to_string(item));
  }
  return found;
}

int32_t CreateDialog(Host& host, const unsigned char* title, int8_t, const unsigned char* ok,
                     const unsigned char* cancel) {
  if (!RequirePointer(host, "Bn_CreateDialog", title, "title") ||
      !RequirePointer(host, "Bn_CreateDialog", ok, "default-button label") ||
      !RequirePointer(host, "Bn_CreateDialog", cancel, "cancel-button label")) {
    return 0;
  }
  return host.CreateDialog(PascalBytes(title), PascalBytes(ok), PascalBytes(cancel)).Id();
}

void AddCheckBox(Host& host, int32_t id, int32_t item, const unsigned char* label) {
  if (!RequirePointer(host, "Bn_AddCheckBox", label, "label")) {
    return;
  }
  if (Dialog* dialog = DialogOf(host, "Bn_AddCheckBox", id)) {
    if (!dialog->AddCheckBox(item, PascalBytes(label))) {
      Problem(host, "Bn_AddCheckBox: dialog " + std::to_string(id) + " already has an item " +
                        std::to_string(item));
    }
  }
}

int8_t SetFirstLayoutItem(Host& host, int32_t id, int32_t item) {
  Dialog* dialog = DialogOf(host, "Bn_SetFirstLayoutItem", id);
  const bool placed = dialog != nullptr &&
                      ItemOf(host, "Bn_SetFirstLayoutItem", *dialog, item) != nullptr &&
                      dialog->SetFirst(item);
  return placed ? 1 : 0;
}

int8_t PlaceItemBelow(Host& host, int32_t id, int32_t anchor, int32_t item, int16_t dx,
                      int16_t dy) {
  Dialog* dialog = DialogOf(host, "Bn_PlaceItemBelow", id);
  if (dialog == nullptr || ItemOf(host, "Bn_PlaceItemBelow", *dialog, anchor) == nullptr ||
      ItemOf(host, "Bn_PlaceItemBelow", *dialog, item) == nullptr) {
    return 0;
  }
  if (!dialog->PlaceBelow(anchor, item, dx, dy)) {
    Problem(host, "Bn_PlaceItemBelow: item " + std::to_string(anchor) + " is not placed yet");
    return 0;
  }
  return 1;
}

void SetItemHelpText(Host& host, int32_t id, int32_t item, const unsigned char* text) {
  if (!RequirePointer(host, "Bn_SetItemHelpText", text, "text")) {
    return;
  }
  if (Dialog* dialog = DialogOf(host, "Bn_SetItemHelpText", id)) {
    if (DialogItem* found = ItemOf(host, "Bn_SetItemHelpText", *dialog, item)) {
      found->help = PascalBytes(text);
    }
  }
}

int8_t PrepareDialog(Host& host, int32_t id) {
  return DialogOf(host, "Bn_PrepareDialog", id) != nullptr ? 1 : 0;
}

void SetCheckBox(Host& host, int32_t id, int32_t item, int8_t state) {
  if (Dialog* dialog = DialogOf(host, "Bn_SetCheckBox", id)) {
    if (DialogItem* found = ItemOf(host, "Bn_SetCheckBox", *dialog, item)) {
      found->checked = state != 0;
    }
  }
}

// Sends one dialog event to the plug-in's callback.
void SendDialogEvent(DialogEventProc proc, int32_t id, int32_t item, int32_t data, void* env) {
  proc(id, &item, &data, env);
}

int32_t RunDialog(Host& host, int32_t id, DialogEventProc proc, void* env) {
  if (!RequirePointer(host, "Bn_RunDialog", reinterpret_cast<const void*>(proc), "callback") ||
      DialogOf(host, "Bn_RunDialog", id) == nullptr) {
    return 0;
  }
  SendDialogEvent(proc, id, kDialogSetupEvent, 0, env);
  Dialog* dialog = host.FindDialog(id);
  if (dialog == nullptr) {
    Problem(host,
            "Bn_RunDialog: dialog " + std::to_string(id) + " went away during its setup event");
    return 0;
  }
  DialogRun run{*dialog, {}, kDialogCancelItem};
  bool closed = false;
  while (!closed) {
    const std::optional<DialogAnswer> next = host.NextAnswer(*dialog);
    if (!next) {
      break;
    }
    const DialogAnswer& answer = *next;
    if (answer.kind == DialogAnswer::Kind::kCheck) {
      DialogItem* item = dialog->Find(answer.item);
      if (item == nullptr || item->kind != DialogItemKind::kCheckBox) {
        run.played.push_back("check " + std::to_string(answer.item) + " " +
                             (answer.on ? "on" : "off") + ": the dialog has no such check box");
        host.Note(Kind::kProblem, "dialog \"" + MacRomanToUtf8(dialog->Title()) +
                                      "\" has no check box " + std::to_string(answer.item) +
                                      " for the answer of line " + std::to_string(answer.line));
        continue;
      }
      item->checked = answer.on;
      run.played.push_back("check " + std::to_string(answer.item) + (answer.on ? " on" : " off"));
      SendDialogEvent(proc, id, answer.item, answer.on ? 1 : 0, env);
      dialog = host.FindDialog(id);
      if (dialog == nullptr) {
        break;
      }
    } else {
      run.result = answer.kind == DialogAnswer::Kind::kOk ? kDialogOkItem : kDialogCancelItem;
      run.played.push_back(answer.kind == DialogAnswer::Kind::kOk ? "ok" : "cancel");
      closed = true;
    }
  }
  if (!closed) {
    run.played.push_back("cancel (no answer)");
  }
  if (dialog != nullptr) {
    SendDialogEvent(proc, id, run.result, 0, env);
  }
  host.CloseDialog(id);
  const int32_t result = run.result;
  host.RecordDialogRun(std::move(run));
  return result;
}

// Strings: mode 1 compares the bytes exactly, mode 2 ignores the case of
// ASCII letters.

int CompareBytes(const char* a, const char* b, int16_t mode) {
  for (;; ++a, ++b) {
    int ca = static_cast<unsigned char>(*a);
    int cb = static_cast<unsigned char>(*b);
    if (mode == 2 && ca < 0x80 && cb < 0x80) {
      ca = std::tolower(ca);
      cb = std::tolower(cb);
    }
    if (ca != cb || ca == 0) {
      return ca < cb ? -1 : ca > cb ? 1 : 0;
    }
  }
}

bool StringArguments(Host& host, const char* routine, const char* a, const char* b, int16_t mode) {
  if (!RequirePointer(host, routine, a, "first string") ||
      !RequirePointer(host, routine, b, "second string")) {
    return false;
  }
  if (mode != 1 && mode != 2) {
    Problem(host, std::string(routine) + ": mode " + std::to_string(mode) +
                      " (the host knows modes 1 and 2)");
    return false;
  }
  return true;
}

BnBool EqualStrings(Host& host, const char* a, const char* b, int16_t mode) {
  return StringArguments(host, "Bn_EqualStrings", a, b, mode) && CompareBytes(a, b, mode) == 0;
}

int16_t CompareStrings(Host& host, const char* a, const char* b, int16_t mode) {
  if (!StringArguments(host, "Bn_CompareStrings", a, b, mode)) {
    return 0;
  }
  const int order = CompareBytes(a, b, mode);
  return order < 0 ? int16_t{-1} : order > 0 ? int16_t{1} : int16_t{0};
}

} // namespace

std::string PascalBytes(const unsigned char* text) {
  return text == nullptr ? std::string()
                         : std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

bool RequirePointer(Host& host, const char* routine, const void* pointer, const char* what) {
  if (pointer == nullptr) {
    host.Note(HostNote::Kind::kBreach, std::string(routine) + ": null " + what);
    return false;
  }
  return true;
}

bool RequirePointers(Host& host, const char* routine,
                     std::initializer_list<NamedPointer> pointers) {
  return std::all_of(pointers.begin(), pointers.end(), [&](const NamedPointer& p) {
    return RequirePointer(host, routine, p.pointer, p.what);
  });
}

void ServeHostRoutines(Host& host) {
  ServeRoutine<375, NewHandle>(host);
  ServeRoutine<376, DisposeHandle>(host);
  ServeRoutine<382, LockHandle>(host);
  ServeRoutine<383, HandleSize>(host);
  ServeRoutine<280, GetHostVersion>(host);
  ServeRoutine<291, SetHostSetting>(host);
  ServeRoutine<37, AddModeRadioGroup>(host);
  ServeRoutine<35, AddModeButton>(host);
  ServeRoutine<387, GetIndexedString>(host);
  ServeRoutine<61, ShowToolMessage>(host);
  ServeRoutine<209, ClearDataBar>(host);
  ServeRoutine<210, DefineDataField>(host);
  ServeRoutine<216, ShowDataBar>(host);
  ServeRoutine<214, SetFieldLength>(host);
  ServeRoutine<211, SetFieldNumber>(host);
  ServeRoutine<621, ToolPointCount>(host);
  ServeRoutine<622, GetToolPoint2D>(host);
  ServeRoutine<626, GetToolPoint3D>(host);
  ServeRoutine<623, GetCurrentPoint2D>(host);
  ServeRoutine<631, GetCurrentPoint3D>(host);
  ServeRoutine<645, SingleSegmentStyle>(host);
  ServeRoutine<649, MultiSegmentStyle>(host);
  ServeRoutine<197, GetInputState>(host);
  ServeRoutine<650, DrawPathFeedback2D>(host);
  ServeRoutine<651, DrawPathFeedback3D>(host);
  ServeRoutine<42, DrawLine2D>(host);
  ServeRoutine<102, LengthToPageInches<102>>(host);
  ServeRoutine<82, LengthToPageInches<82>>(host);
  ServeRoutine<698, AreaUnitLength>(host);
  ServeRoutine<579, CreateDialog>(host);
  ServeRoutine<580, AddCheckBox>(host);
  ServeRoutine<590, SetFirstLayoutItem>(host);
  ServeRoutine<593, PlaceItemBelow>(host);
  ServeRoutine<588, SetItemHelpText>(host);
  ServeRoutine<589, PrepareDialog>(host);
  ServeRoutine<620, RunDialog>(host);
  ServeRoutine<600, SetCheckBox>(host);
  ServeRoutine<326, ServeKludge>(host);
  ServeRoutine<969, EqualStrings>(host);
  ServeRoutine<970, CompareStrings>(host);
  ServeDrawingRoutines(host);
}
