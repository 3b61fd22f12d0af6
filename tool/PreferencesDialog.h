// tool/PreferencesDialog.h
//
// The tool's preferences dialog: "Use metric units" (item 4), "Calculate
// Perimeter" (5) and "Calculate Area" (6), edited on a copy of the record
// that replaces the record only when the dialog closes with OK.
//
//   RunPreferencesDialog(cbp, userData);
#pragma once

#include <cstdint>

#include "host/BnHostTypes.h"
#include "host/BnToolProtocol.h"

// Builds, runs and applies the dialog. Without a record, nothing happens.
void RunPreferencesDialog(HostEntry cbp, MemHandle* userData);

// The dialog's event callback; env is the edit copy of the record. It has no
// callback entry of its own and calls the host through gCBP.
void BN_CDECL PreferencesDialogEvent(int32_t dialog, int32_t* item, int32_t* data, void* env);
