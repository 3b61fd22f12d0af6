// host/BnToolProtocol.h
//
// What a tool and its host agree on beyond the routine table: the events the
// host sends to the tool's main, the answer of a cursor event that asks for
// no cursor this time, the event a dialog's callback gets before the dialog
// shows, and the data bar field kind whose value the tool supplies. The
// plug-in and the host both read them from here.
//
//   main(kToolCursor, 0, 0, &slot, cbp);   // a cursor id, or kNoCursorChange
#pragma once

#include <cstdint>

enum : int32_t {
  kToolInitialize = 1,
  kToolDispose = 2,
  kToolActivate = 3,
  kToolDeactivate = 4,
  kToolCursor = 5,
  kToolModeBarEvent = 7,
  kToolPreferences = 8,
  kToolPointPlaced = 100,
  kToolAction102 = 102,
  kToolDrawFeedback = 103,
  kToolPathFinished = 104,
  kToolPointStyleQuery = 105,
};

// The result of action 5 that asks for no cursor this time (the host keeps
// the cursor it shows), and of action 102.
inline constexpr int32_t kNoCursorChange = 8;

// The item number of the event Bn_RunDialog sends to the dialog's callback
// before the dialog is shown.
inline constexpr int32_t kDialogSetupEvent = -2605;

// The kind of a data bar field whose value the tool supplies; the host fills
// fields of every other kind.
inline constexpr int32_t kToolFieldKind = 65;
