// host/BnToolProtocol.h
//
// What a tool and its host agree on beyond the routine table: the events the
// host sends to the tool's main (host/BnToolActions.def), the answer of a
// cursor event that asks for no cursor this time, the event a dialog's
// callback gets before the dialog shows, and the kinds of the data bar's
// fields (host/BnFieldKinds.def). The plug-in and the host both read them
// from here.
//
//   main(kToolCursor, 0, 0, &slot, cbp);   // a cursor id, or kNoCursorChange
#pragma once

#include <cstdint>

// kToolInitialize, kToolCursor, ...: the action codes.
enum : int32_t {
#define BN_TOOL_ACTION(Name, Code) Name = (Code),
#include "host/BnToolActions.def"
};

// kFieldCursorX, kFieldToolValue, ...: the data bar's field kinds.
enum : int32_t {
#define BN_FIELD_KIND(Name, Kind, Shows, Meaning) Name = (Kind),
#include "host/BnFieldKinds.def"
};

// The result of action 5 that asks for no cursor this time (the host keeps
// the cursor it shows), and of action 102.
inline constexpr int32_t kNoCursorChange = 8;

// The item number of the event Bn_RunDialog sends to the dialog's callback
// before the dialog is shown.
inline constexpr int32_t kDialogSetupEvent = -2605;
