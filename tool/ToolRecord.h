// tool/ToolRecord.h
//
// The tool's state between events: a 12-byte record in a host memory block,
// whose handle the host keeps for the tool in the userData slot. The record
// is reached afresh at every use (slot, then handle, then block), and no
// pointer to it is kept across a host call: the host may move the block.
//
//   if (ToolRecord* record = RecordOf(userData)) {
//     record->fPathMode = 1;        // then no host call until the next RecordOf
//   }
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/BnHostTypes.h"

struct ToolRecord {
  uint8_t fUseMetric;      // print size in cm (1) or inches (0); dialog item 4
  uint8_t fCalcPerimeter;  // show the path length; dialog item 5
  uint8_t fCalcArea;       // show the area (2D); dialog item 6
  uint8_t fPlanar;         // measuring in 2D (1) or 3D (0)
  uint8_t fPlanarOverride; // 2D forced by the host's input flag in a 3D view
  uint8_t fHostVersion;    // the host's major version
  int16_t fPathMode;       // 1 single segment, 2 multi-segment path
  int32_t fCompletedPaths; // paths finished; nothing reads it
};
static_assert(sizeof(ToolRecord) == 12);
static_assert(offsetof(ToolRecord, fHostVersion) == 5);
static_assert(offsetof(ToolRecord, fPathMode) == 6);
static_assert(offsetof(ToolRecord, fCompletedPaths) == 8);

// The record, or null when there is none: no slot, no handle in it (no block
// was given at initialisation, or the record was released), or no block
// behind the handle.
inline ToolRecord* RecordOf(MemHandle* userData) {
  if (userData == nullptr || *userData == nullptr || **userData == nullptr) {
    return nullptr;
  }
  return static_cast<ToolRecord*>(**userData);
}
