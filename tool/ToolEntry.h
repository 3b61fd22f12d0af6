// tool/ToolEntry.h
//
// The tool's event entry: what the exported `main` of the plug-in runs for
// every event the host sends. It is an ordinary function so that test
// programs can call it beside their own main.
//
//   MemHandle slot = nullptr;
//   int32_t r = ToolMain(1, 0, 0, &slot, cbp);   // 0; gCBP is as before
#pragma once

#include <cstdint>

#include "host/BnHostTypes.h"

// Runs one tool event. gCBP is cbp while the event runs and gets its previous
// value back on return, whatever the action.
int32_t ToolMain(int32_t action, int32_t message1, int32_t message2, MemHandle* userData,
                 HostEntry cbp);
