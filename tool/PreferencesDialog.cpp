// tool/PreferencesDialog.cpp: the preferences dialog.
#include "tool/PreferencesDialog.h"

#include <cstring>

#include "host/BnGlue.h"
#include "tool/PascalText.h"
#include "tool/ToolRecord.h"

namespace {

// The callback matches these numbers against the item it is given, and kOkItem is also the result
// of Bn_RunDialog that lets the edits through.
constexpr int32_t kOkItem = 1;
constexpr int32_t kCancelItem = 2;
constexpr int32_t kMetricItem = 4;
constexpr int32_t kPerimeterItem = 5;
constexpr int32_t kAreaItem = 6;
// The flag the tool makes its dialog with.
constexpr int8_t kDialogFlag = 1;

// The check boxes and the record byte each one edits.
struct CheckBox {
  int32_t item;
  // Offset into ToolRecord: 0 is fUseMetric, 1 fCalcPerimeter, 2 fCalcArea. Reordering those
  // fields means changing kCheckBoxes too.
  size_t byte;
};
constexpr CheckBox kCheckBoxes[] = {{kMetricItem, 0}, {kPerimeterItem, 1}, {kAreaItem, 2}};

constexpr PascalText kTitle("Preferences");
constexpr PascalText kOk("OK");
constexpr PascalText kCancel("Cancel");
constexpr PascalText kMetric("Use metric units");
constexpr PascalText kPerimeter("Calculate Perimeter");
constexpr PascalText kArea("Calculate Area");
constexpr PascalText kOkHelp("Accept dialog settings.");
constexpr PascalText kCancelHelp("Cancels operation without changes.");
constexpr PascalText
    kMetricHelp("Mark this box to show print size in cm, clear the box to use inches.");
constexpr PascalText kPerimeterHelp("Mark this box to calculate the lenght of the drawn path.");
constexpr PascalText kAreaHelp("Mark this box to calculate the area of the drawn path.");

} // namespace

void BN_CDECL PreferencesDialogEvent(int32_t dialog, int32_t* item, int32_t* data, void* env) {
  if (item == nullptr || env == nullptr) {
    return;
  }
  auto* copy = static_cast<unsigned char*>(env);
  // Setup only shows the copy's present values in the boxes; it changes no byte of the copy.
  if (*item == kDialogSetupEvent) {
    for (const CheckBox& box : kCheckBoxes) {
      Bn_SetCheckBox(gCBP, dialog, box.item, static_cast<int8_t>(copy[box.byte]));
    }
    return;
  }
  // An item outside the table, such as OK (1), matches no box and leaves the copy as it is.
  for (const CheckBox& box : kCheckBoxes) {
    if (*item == box.item) {
      // Stores strictly 0 or 1: a *data of 5 becomes 1, and a null data counts as cleared.
      copy[box.byte] = data != nullptr && *data != 0 ? 1 : 0;
    }
  }
}

void RunPreferencesDialog(HostEntry cbp, MemHandle* userData) {
  // Tested before the host is asked for a dialog, so none is created without a record.
  if (RecordOf(userData) == nullptr) {
    return;
  }
  const int32_t dialog =
      Bn_CreateDialog(cbp, kTitle.Bytes(), kDialogFlag, kOk.Bytes(), kCancel.Bytes());
  Bn_AddCheckBox(cbp, dialog, kMetricItem, kMetric.Bytes());
  Bn_AddCheckBox(cbp, dialog, kPerimeterItem, kPerimeter.Bytes());
  Bn_AddCheckBox(cbp, dialog, kAreaItem, kArea.Bytes());
  Bn_SetFirstLayoutItem(cbp, dialog, kMetricItem);
  // Each box is placed under one already in the layout: metric, then perimeter, then area.
  Bn_PlaceItemBelow(cbp, dialog, kMetricItem, kPerimeterItem, 0, 0);
  Bn_PlaceItemBelow(cbp, dialog, kPerimeterItem, kAreaItem, 0, 0);
  Bn_SetItemHelpText(cbp, dialog, kOkItem, kOkHelp.Bytes());
  Bn_SetItemHelpText(cbp, dialog, kCancelItem, kCancelHelp.Bytes());
  Bn_SetItemHelpText(cbp, dialog, kMetricItem, kMetricHelp.Bytes());
  Bn_SetItemHelpText(cbp, dialog, kPerimeterItem, kPerimeterHelp.Bytes());
  Bn_SetItemHelpText(cbp, dialog, kAreaItem, kAreaHelp.Bytes());

  // Looked up only now because the calls above may have moved the block; no host call comes
  // between this and the memcpy.
  const ToolRecord* record = RecordOf(userData);
  if (record == nullptr) {
    return;
  }
  ToolRecord copy;
  std::memcpy(&copy, record, sizeof copy);
  if (!Bn_PrepareDialog(cbp, dialog)) {
    return;
  }
  if (Bn_RunDialog(cbp, dialog, &PreferencesDialogEvent, &copy) != kOkItem) {
    return;
  }
  // The block may have moved or gone while the dialog ran, so the record is looked up again; if it
  // is gone, the edits are dropped.
  if (ToolRecord* target = RecordOf(userData)) {
    std::memcpy(target, &copy, sizeof copy);
  }
}
