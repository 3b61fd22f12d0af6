// tool/ToolEntry.h
//
// The tool's event entry: what the exported `main` of the plug-in runs for
// every event the host sends. It is an ordinary function so that test
// programs can call it beside their own main.
//
//   MemHandle slot = nullptr;
//   ToolMain(kToolInitialize, 0, 0, &slot, cbp);    // 0; the record exists
//   ToolMain(kToolCursor, 0, 0, &slot, cbp);        // 17000 in a plan view
//   ToolMain(kToolDispose, 0, 0, &slot, cbp);       // 0; the slot is cleared
#pragma once

#include <cstdint>

#include "host/BnHostTypes.h"
#include "host/BnToolProtocol.h"

// The cursors the tool asks for: its own resources.
inline constexpr int32_t kCursor2D = 17000;
inline constexpr int32_t kCursor3D = 17001;

// The host setting that holds whether the tool measures in 3D.
inline constexpr int16_t kPlanarSetting = 409;

// Runs one tool event and returns its result. gCBP is cbp while the event
// runs and gets its previous value back on return, whatever the action.
//
// Events other than initialisation need the record: without one (no block
// was given, or the record was released) they do nothing and return 0;
// action 102 still answers 8.
int32_t ToolMain(int32_t action, int32_t message1, int32_t message2, MemHandle* userData,
                 HostEntry cbp);

// Writes the tool's 3D flag to host setting 409: 1 when measuring in 3D.
void PublishPlanarFlag(HostEntry cbp, MemHandle* userData);

// Set when a path is finished: the next cursor event brings back the idle
// layout.
extern bool gResetBarPending;
