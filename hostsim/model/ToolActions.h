// hostsim/model/ToolActions.h
//
// The action codes the host sends to the tool's main, by name.
//
//   ActionName(103);                         // "kToolDrawFeedback"
//   ActionName(6);                           // nullptr: the tool knows no action 6
#pragma once

#include <cstdint>

#include "host/BnToolProtocol.h"

// The action's name, or null for a code the tool does not know.
const char* ActionName(int32_t action);
