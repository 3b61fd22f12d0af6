// tests/hostsim/validate/SoundMain.h
//
// A plug-in main without faults, for the validator's tests: its record lives
// from action 1 to action 2 (through the slot, cleared on release), and a
// draw event fetches each placed point once. Every validation case passes
// it.
//
//   CaseRun run(&SoundMain, seed, strictness, observer);
#pragma once

#include "host/BnGlue.h"
#include "host/BnToolProtocol.h"
#include "kernel/KrCoordTypes.h"

inline int32_t BN_CDECL SoundMain(int32_t action, int32_t, int32_t, MemHandle* slot,
                                  HostEntry cbp) {
  if (action == kToolInitialize && *slot == nullptr) {
    *slot = Bn_NewHandle(cbp, 12);
  } else if (action == kToolDispose && *slot != nullptr) {
    Bn_DisposeHandle(cbp, *slot);
    *slot = nullptr;
  } else if (action == kToolDrawFeedback) {
    const int32_t n = Bn_ToolPointCount(cbp);
    for (int32_t i = 0; i < n; ++i) {
      WorldPoint p(0, 0);
      Bn_GetToolPoint2D(cbp, i, &p);
    }
  }
  return 0;
}
