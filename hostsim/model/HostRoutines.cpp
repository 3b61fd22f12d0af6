// hostsim/model/HostRoutines.cpp: the routines hostsim serves on handles,
// the host's version and settings, the mode bar, prompts and strings, the
// data bar, the path, feedback, units, dialogs and string comparison, and
// what all routines share.
#include "hostsim/model/HostRoutines.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "hostsim/model/CharacterSets.h"
#include "hostsim/model/ServedRoutines.h"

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

// Goes through Note, so the text gains the name of the routine that is running, and callers pass
// only the detail.
void Problem(Host& host, const std::string& text) {
  host.Note(Kind::kProblem, text);
}

std::string HandleName(const Host& host, MemHandle handle) {
  return TraceText(host, handle);
}

// Notes what a HandleUse says about handle, unless it is kOk.
void NoteHandleUse(Host& host, MemHandle handle, HandleUse use) {
  switch (use) {
  case HandleUse::kOk:
    return;
  case HandleUse::kUnknown:
    // Null ends up here as well, because the table never indexes a null handle. The suffix tells
    // that case from a stray address.
    Problem(host, std::string("a handle this host never handed out") +
                      (handle == nullptr ? " (null)" : ""));
    return;
  case HandleUse::kDisposed:
    Problem(host, HandleName(host, handle) + " was already disposed");
    return;
  case HandleUse::kNotLocked:
    Problem(host, HandleName(host, handle) + " unlocked without a lock");
    return;
  }
}

// Point index of the path, or null after a problem when there is none.
const WorldPoint3* PlacedPoint(Host& host, int32_t index) {
  // Index counts from 0: with 3 points placed, 0 to 2 are accepted and 3 gives "point 3 of 3
  // placed". The negative test comes before the cast, which would turn -1 into a huge number. The
  // pointer leads into the vector, so it is good only until the path changes.
  const auto& placed = host.Model().placed;
  if (index < 0 || static_cast<size_t>(index) >= placed.size()) {
    Problem(host,
            "point " + std::to_string(index) + " of " + std::to_string(placed.size()) + " placed");
    return nullptr;
  }
  return &placed[static_cast<size_t>(index)];
}

// A missing field is only remarked on in the trace. It is no problem note, so it does not count
// against the plug-in.
void NoteMissingField(Host& host, bool found, int16_t index) {
  if (!found) {
    host.AppendToCall("the bar has no field " + std::to_string(index));
  }
}

// The printed size of a length, by either of its selectors.
void PageInches(Host& host, const double* length, double* inches) {
  // The second check runs only if the first passes, so a call with two null pointers notes one
  // breach, for the length.
  if (RequirePointer(host, length, "length") && RequirePointer(host, inches, "result")) {
    *inches = host.Model().PageInches(*length);
  }
}

// Looks the dialog up and notes a problem when the id is unknown, so callers need only test for
// null. A dialog that has finished running is unknown too, because Bn_RunDialog closes it.
Dialog* DialogOf(Host& host, int32_t id) {
  Dialog* dialog = host.FindDialog(id);
  if (dialog == nullptr) {
    Problem(host, "no dialog " + std::to_string(id));
  }
  return dialog;
}

// Finds items of any kind. A caller that needs a check box has to test the kind itself.
DialogItem* ItemOf(Host& host, Dialog& dialog, int32_t item) {
  DialogItem* found = dialog.Find(item);
  if (found == nullptr) {
    Problem(host, "dialog " + std::to_string(dialog.Id()) + " has no item " + std::to_string(item));
  }
  return found;
}

// Sends one dialog event to the plug-in's callback.
void SendDialogEvent(DialogEventProc proc, int32_t id, int32_t item, int32_t data, void* env) {
  // The callback gets the addresses of this function's own copies of item and data. They last
  // until proc returns, and a change made through them does not reach the caller.
  proc(id, &item, &data, env);
}

// Strings: mode 1 compares the bytes exactly, mode 2 ignores the case of
// ASCII letters.

int CompareBytes(const char* a, const char* b, int16_t mode) {
  // Both strings must end in a zero byte, since nothing else bounds the loop. Reading bytes as
  // unsigned puts those from 0x80 up after ASCII.
  for (;; ++a, ++b) {
    int ca = static_cast<unsigned char>(*a);
    int cb = static_cast<unsigned char>(*b);
    // Case is folded only when both bytes are ASCII, so bytes from 0x80 up compare by value and
    // tolower never sees them. In mode 2 "Ab" equals "aB"; in mode 1 it sorts first, as 0x41 <
    // 0x61.
    if (mode == 2 && ca < 0x80 && cb < 0x80) {
      ca = std::tolower(ca);
      cb = std::tolower(cb);
    }
    // Stops at the first difference or at a shared end. The shorter of "ab" and "abc" meets its
    // zero against 'c' and comes out as less.
    if (ca != cb || ca == 0) {
      return ca < cb ? -1 : ca > cb ? 1 : 0;
    }
  }
}

// A null string is a breach, but an unknown mode is only a problem. Either way the caller must not
// go on to CompareBytes.
bool StringArguments(Host& host, const char* a, const char* b, int16_t mode) {
  if (!RequirePointer(host, a, "first string") || !RequirePointer(host, b, "second string")) {
    return false;
  }
  if (mode != 1 && mode != 2) {
    Problem(host, "mode " + std::to_string(mode) + " (the host knows modes 1 and 2)");
    return false;
  }
  return true;
}

} // namespace

// Memory handles.

MemHandle served::Bn_NewHandle(Host& host, int32_t size) {
  // New already gives null for a negative size; the test below only adds the note. A null caused
  // by refusal or lack of memory is returned without one, as it is no misuse by the plug-in.
  const MemHandle handle = host.Handles().New(size, host.Line());
  if (size < 0) {
    Problem(host, "negative size " + std::to_string(size));
  }
  return handle;
}

void served::Bn_DisposeHandle(Host& host, MemHandle handle) {
  NoteHandleUse(host, handle, host.Handles().Dispose(handle));
}

void served::Bn_LockHandle(Host& host, MemHandle handle, BnBool lock) {
  // Any non-zero value counts as a lock.
  NoteHandleUse(host, handle, host.Handles().Lock(handle, lock != 0));
}

// The result is set to 0 before the table is asked. Size writes only for a live handle, so an
// unknown or disposed one reads as size 0 along with the problem note.
void served::Bn_HandleSize(Host& host, MemHandle handle, int32_t* size) {
  if (!RequirePointer(host, size, "size")) {
    return;
  }
  *size = 0;
  NoteHandleUse(host, handle, host.Handles().Size(handle, size));
}

// Version and settings.

void served::Bn_GetHostVersion(Host& host, void*, uint8_t* major, void*, void*, void*, void*) {
  // Only the major version has a meaning; the other outputs are left as they are.
  if (major != nullptr) {
    *major = host.Model().version;
  }
}

int8_t served::Bn_SetHostSetting(Host& host, int16_t setting, const void* value) {
  if (!RequirePointer(host, value, "value")) {
    return 0;
  }
  // Only the first byte is read, whatever type the setting has, so the caller need not provide
  // more than one readable byte.
  const int byte = *static_cast<const uint8_t*>(value);
  host.Model().settings[setting] = byte;
  // The same byte goes to both maps: settings holds the latest value, and eventSettings shows what
  // this event wrote. Writing a setting twice keeps the second value in each.
  host.Model().eventSettings[setting] = byte;
  host.AppendToCall("setting " + std::to_string(setting) + " = " + std::to_string(byte));
  return 1;
}

// Mode bar, prompts and strings.

void served::Bn_AddModeRadioGroup(Host& host, int16_t selected, int16_t count, int16_t i1,
                                  int16_t i2, int16_t i3, int16_t i4, int16_t i5, int16_t i6) {
  if (count < 1 || count > 6) {
    Problem(host, std::to_string(count) + " buttons (1 to 6 can be shown)");
  }
  const int16_t icons[] = {i1, i2, i3, i4, i5, i6};
  // The count is clamped so that the copy stays inside the six icons. A count of 9 is noted and
  // shows 6 buttons; -1 is noted and adds a group with no icons.
  const int shown = std::clamp<int>(count, 0, 6);
  host.Model().modeBar.push_back({true, selected, std::vector<int16_t>(icons, icons + shown)});
}

void served::Bn_AddModeButton(Host& host, int16_t icon) {
  host.Model().modeBar.push_back({false, 0, {icon}});
}

void served::Bn_GetIndexedString(Host& host, int16_t list, int16_t index, unsigned char* buffer,
                                 int8_t) {
  if (!RequirePointer(host, buffer, "buffer")) {
    return;
  }
  std::string text;
  // A list or index that is not known leaves text empty, so the plug-in still receives a valid
  // string of length 0 after the problem is noted.
  const auto found = kStringLists.find(list);
  if (found != kStringLists.end() && found->second.count(index) != 0) {
    text = found->second.at(index);
  } else {
    Problem(host,
            "string list " + std::to_string(list) + " has no string " + std::to_string(index));
  }
  // Pascal layout: the length byte comes first and no zero byte is added. Prompt 3 has 47
  // characters, so the buffer gets 47 and then the text, 48 bytes in all. The length has to fit
  // one byte, so a listed string may have at most 255 characters.
  buffer[0] = static_cast<unsigned char>(text.size());
  std::copy(text.begin(), text.end(), buffer + 1);
  host.AppendToCall(QuotedPascal(buffer));
}

void served::Bn_ShowToolMessage(Host& host, const unsigned char* text) {
  if (RequirePointer(host, text, "text")) {
    // The bytes are copied, so the plug-in may reuse its buffer after the call. They stay in the
    // plug-in's encoding.
    host.Model().prompt = PascalBytes(text);
  }
}

// Data display bar.

void served::Bn_ClearDataBar(Host& host) {
  host.Model().bar.Clear();
}

void served::Bn_DefineDataField(Host& host, int16_t index, int32_t kind,
                                const unsigned char* label) {
  if (!RequirePointer(host, label, "label")) {
    return;
  }
  // Index 0 and below are refused before the bar is touched, so a bad call leaves its fields as
  // they were.
  if (index < 1) {
    Problem(host, "field index " + std::to_string(index) + " (fields count from 1)");
    return;
  }
  host.Model().bar.Define(index, kind, PascalBytes(label));
}

void served::Bn_ShowDataBar(Host& host, int8_t) {
  host.Model().bar.Show();
}

void served::Bn_SetFieldLength(Host& host, int16_t index, const double* length) {
  if (RequirePointer(host, length, "length")) {
    // The setter runs first as an argument, and its result says whether the field existed.
    NoteMissingField(host, host.Model().bar.SetLength(index, *length), index);
  }
}

void served::Bn_SetFieldNumber(Host& host, int16_t index, double value, int16_t format) {
  NoteMissingField(host, host.Model().bar.SetNumber(index, value, format), index);
}

// The path.

int32_t served::Bn_ToolPointCount(Host& host) {
  return static_cast<int32_t>(host.Model().placed.size());
}

int8_t served::Bn_GetToolPoint2D(Host& host, int32_t index, WorldPoint* point) {
  if (!RequirePointer(host, point, "point")) {
    return 0;
  }
  // The output is written only after the index is accepted. On a bad index the caller's point
  // keeps its old value and the result is 0. The 3D variant works the same way, but keeps z.
  const WorldPoint3* p = PlacedPoint(host, index);
  if (p == nullptr) {
    return 0;
  }
  *point = WorldPoint(p->x, p->y);
  return 1;
}

int8_t served::Bn_GetToolPoint3D(Host& host, int32_t index, WorldPoint3* point) {
  if (!RequirePointer(host, point, "point")) {
    return 0;
  }
  const WorldPoint3* p = PlacedPoint(host, index);
  if (p == nullptr) {
    return 0;
  }
  *point = *p;
  return 1;
}

// Needs no placed point, as the cursor has a position from the start. The 2D form drops z.
int8_t served::Bn_GetCurrentPoint2D(Host& host, WorldPoint* point) {
  if (!RequirePointer(host, point, "point")) {
    return 0;
  }
  *point = WorldPoint(host.Model().cursor.x, host.Model().cursor.y);
  return 1;
}

int8_t served::Bn_GetCurrentPoint3D(Host& host, WorldPoint3* point) {
  if (!RequirePointer(host, point, "point")) {
    return 0;
  }
  *point = host.Model().cursor;
  return 1;
}

int32_t served::Bn_SingleSegmentStyle(Host&) {
  return kSingleSegmentStyle;
}

int32_t served::Bn_MultiSegmentStyle(Host&) {
  return kMultiSegmentStyle;
}

// Each output is optional: a null one is skipped without a breach, so a caller may ask for a
// single flag.
void served::Bn_GetInputState(Host& host, BnBool* first, BnBool* second, BnBool* third) {
  BnBool* const flags[] = {first, second, third};
  for (int i = 0; i < 3; ++i) {
    if (flags[i] != nullptr) {
      *flags[i] = host.Model().inputFlags[i];
    }
  }
}

// Feedback.

void served::Bn_DrawPathFeedback2D(Host& host) {
  // One field serves both kinds, so if a tool asks for 2D and then 3D feedback, the 3D request is
  // what remains.
  host.Model().pathFeedback = 2;
}

void served::Bn_DrawPathFeedback3D(Host& host) {
  host.Model().pathFeedback = 3;
}

void served::Bn_DrawLine2D(Host& host, const WorldPoint* from, const WorldPoint* to) {
  if (RequirePointer(host, from, "start") && RequirePointer(host, to, "end")) {
    // Stores the points by value, in drawing order. The same line drawn twice is kept twice.
    host.Model().feedback.push_back({*from, *to});
  }
}

// Units.

void served::Bn_LengthToPageInches(Host& host, const double* length, double* inches) {
  PageInches(host, length, inches);
}

void served::Bn_LengthToPageInchesAlt(Host& host, const double* length, double* inches) {
  PageInches(host, length, inches);
}

double served::Bn_AreaUnitLength(Host& host) {
  return host.Model().AreaUnitLength();
}

// Dialogs.

int32_t served::Bn_CreateDialog(Host& host, const unsigned char* title, int8_t,
                                const unsigned char* ok, const unsigned char* cancel) {
  // All three labels are checked before anything is made, so a breach leaves no half-built dialog.
  // The 0 returned can never be the id of a real one.
  if (!RequirePointer(host, title, "title") || !RequirePointer(host, ok, "default-button label") ||
      !RequirePointer(host, cancel, "cancel-button label")) {
    return 0;
  }
  return host.CreateDialog(PascalBytes(title), PascalBytes(ok), PascalBytes(cancel)).Id();
}

void served::Bn_AddCheckBox(Host& host, int32_t id, int32_t item, const unsigned char* label) {
  if (!RequirePointer(host, label, "label")) {
    return;
  }
  if (Dialog* dialog = DialogOf(host, id)) {
    // A refused item leaves a problem note, and the plug-in is not told otherwise, since the
    // routine returns nothing.
    if (!dialog->AddCheckBox(item, PascalBytes(label))) {
      Problem(host,
              "dialog " + std::to_string(id) + " already has an item " + std::to_string(item));
    }
  }
}

int8_t served::Bn_SetFirstLayoutItem(Host& host, int32_t id, int32_t item) {
  Dialog* dialog = DialogOf(host, id);
  // The order matters: ItemOf dereferences the dialog, and SetFirst runs only for an item that
  // exists. An unknown dialog or item is noted, while a refusal by SetFirst gives 0 without a
  // note.
  const bool placed =
      dialog != nullptr && ItemOf(host, *dialog, item) != nullptr && dialog->SetFirst(item);
  return placed ? 1 : 0;
}

int8_t served::Bn_PlaceItemBelow(Host& host, int32_t id, int32_t anchor, int32_t item, int16_t dx,
                                 int16_t dy) {
  Dialog* dialog = DialogOf(host, id);
  if (dialog == nullptr || ItemOf(host, *dialog, anchor) == nullptr ||
      ItemOf(host, *dialog, item) == nullptr) {
    return 0;
  }
  // Layout has to be built from the top down: an anchor must itself be placed before anything goes
  // below it. With items 3 and 4, placing 4 below 3 fails until 3 has been made first or placed.
  if (!dialog->PlaceBelow(anchor, item, dx, dy)) {
    Problem(host, "item " + std::to_string(anchor) + " is not placed yet");
    return 0;
  }
  return 1;
}

void served::Bn_SetItemHelpText(Host& host, int32_t id, int32_t item, const unsigned char* text) {
  if (!RequirePointer(host, text, "text")) {
    return;
  }
  if (Dialog* dialog = DialogOf(host, id)) {
    if (DialogItem* found = ItemOf(host, *dialog, item)) {
      found->help = PascalBytes(text);
    }
  }
}

int8_t served::Bn_PrepareDialog(Host& host, int32_t id) {
  return DialogOf(host, id) != nullptr ? 1 : 0;
}

void served::Bn_SetCheckBox(Host& host, int32_t id, int32_t item, int8_t state) {
  if (Dialog* dialog = DialogOf(host, id)) {
    if (DialogItem* found = ItemOf(host, *dialog, item)) {
      // Changes the state without calling the plug-in back. Only a user's answer in Bn_RunDialog
      // sends an item event.
      found->checked = state != 0;
    }
  }
}

// Runs a dialog from setup to close by playing answers into the callback. With the answers "check
// 3 on" and "ok", proc is called for setup, then with item 3 and data 1, then with item 1 and data
// 0, and the result is 1. The calls are synchronous, so proc may use other dialog routines while
// it runs.
int32_t served::Bn_RunDialog(Host& host, int32_t id, DialogEventProc proc, void* env) {
  if (!RequirePointer(host, reinterpret_cast<const void*>(proc), "callback") ||
      DialogOf(host, id) == nullptr) {
    return 0;
  }
  SendDialogEvent(proc, id, kDialogSetupEvent, 0, env);
  // Looked up again because the callback can run this dialog itself, and that inner run closes it.
  // A pointer taken before the event could then dangle.
  Dialog* dialog = host.FindDialog(id);
  if (dialog == nullptr) {
    Problem(host, "dialog " + std::to_string(id) + " went away during its setup event");
    return 0;
  }
  // The dialog is copied here, after setup has set its boxes and before an answer changes one, so
  // shown keeps the starting state. The result begins as cancel, which covers each way out of the
  // loop without an ok.
  DialogRun run{*dialog, {}, kDialogCancelItem};
  bool closed = false;
  while (!closed) {
    const std::optional<DialogAnswer> next = host.NextAnswer(*dialog);
    if (!next) {
      break;
    }
    const DialogAnswer& answer = *next;
    if (answer.kind == DialogAnswer::Kind::kCheck) {
      // The item must exist and be a check box. Otherwise the answer is recorded as played with
      // its reason, the plug-in gets no event, and the next answer is taken.
      DialogItem* item = dialog->Find(answer.item);
      if (item == nullptr || item->kind != DialogItemKind::kCheckBox) {
        run.played.push_back("check " + std::to_string(answer.item) + " " +
                             (answer.on ? "on" : "off") + ": the dialog has no such check box");
        // The session's answer, not the plug-in's use of the routine.
        host.NoteWithoutRoutine(Kind::kProblem,
                                "dialog \"" + MacRomanToUtf8(dialog->Title()) +
                                    "\" has no check box " + std::to_string(answer.item) +
                                    " for the answer of line " + std::to_string(answer.line));
        continue;
      }
      // The box changes before the event is sent, so a callback that looks at the dialog sees the
      // new state.
      item->checked = answer.on;
      run.played.push_back("check " + std::to_string(answer.item) + (answer.on ? " on" : " off"));
      SendDialogEvent(proc, id, answer.item, answer.on ? 1 : 0, env);
      // The same renewal as after setup. If the dialog is gone, the loop ends with the cancel
      // result.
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
  // Reached when the answers run out or the dialog vanished, so the record tells this cancel from
  // one the user gave.
  if (!closed) {
    run.played.push_back("cancel (no answer)");
  }
  // The closing event carries item 1 or 2 and is sent while the dialog is still open, so the
  // plug-in can use it one last time. A dialog that vanished gets none.
  if (dialog != nullptr) {
    SendDialogEvent(proc, id, run.result, 0, env);
  }
  host.CloseDialog(id);
  // Saved before the record is moved into the host's list, so the return value does not depend on
  // a moved-from object.
  const int32_t result = run.result;
  host.RecordDialogRun(std::move(run));
  return result;
}

// Strings.

BnBool served::Bn_EqualStrings(Host& host, const char* a, const char* b, int16_t mode) {
  // Rejected arguments give 0, that is "not equal", even when both pointers are null.
  return StringArguments(host, a, b, mode) && CompareBytes(a, b, mode) == 0;
}

int16_t served::Bn_CompareStrings(Host& host, const char* a, const char* b, int16_t mode) {
  // Here 0 also means equal, so after rejected arguments only the note tells the two apart.
  if (!StringArguments(host, a, b, mode)) {
    return 0;
  }
  const int order = CompareBytes(a, b, mode);
  return order < 0 ? int16_t{-1} : order > 0 ? int16_t{1} : int16_t{0};
}

// Reads the length from the first byte, so a zero byte inside the text is kept. The bytes 2, 'o',
// 'k' give "ok"; null gives an empty string.
std::string PascalBytes(const unsigned char* text) {
  return text == nullptr ? std::string()
                         : std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Notes the breach and returns. It does not stop the routine, so the caller must leave before
// using the pointer.
bool RequirePointer(Host& host, const void* pointer, const char* what) {
  if (pointer == nullptr) {
    host.Note(HostNote::Kind::kBreach, std::string("null ") + what);
    return false;
  }
  return true;
}

// Stops at the first null, so one call notes at most one breach, and the order of the list decides
// which pointer is named. An empty list passes.
bool RequirePointers(Host& host, std::initializer_list<NamedPointer> pointers) {
  return std::all_of(pointers.begin(), pointers.end(), [&](const NamedPointer& p) {
    return RequirePointer(host, p.pointer, p.what);
  });
}
