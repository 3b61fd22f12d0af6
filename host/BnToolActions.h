// host/BnToolActions.h
//
// The events the host sends to a tool's main, and the answer of a cursor
// event that asks for no cursor this time. The plug-in and the host both
// read them from here.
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
