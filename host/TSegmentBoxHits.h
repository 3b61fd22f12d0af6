// host/TSegmentBoxHits.h
//
// The record Bn_SegmentBoxHits fills: up to two points where a segment meets
// the outline of a rectangle, each with a flag that says whether it holds a
// hit. The host writes it by address, so its layout is fixed: 36 bytes with
// 2-byte alignment, the same on every target (it holds no pointer).
//
//   TSegmentBoxHits hits;
//   Bn_SegmentBoxHits(cbp, &a, &b, &box, &hits);   // a = (-5, 5), b = (5, 5), box 0..10
//   hits.firstValid;                                // 1: the segment enters at (0, 5)
//   hits.first.x;                                   // 0
//   hits.secondValid;                               // 0: it ends inside the box
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "host/BnHostTypes.h"
#include "kernel/KrCoordTypes.h"

#pragma pack(push, 2)
// Two hit points, each followed by its valid flag and an alignment byte.
// The second point lies at offset 18, so it must be copied, never reached
// through a WorldPoint pointer or reference.
struct TSegmentBoxHits {
  WorldPoint first;
  BnBool firstValid;
  uint8_t firstPadding;
  WorldPoint second;
  BnBool secondValid;
  uint8_t secondPadding;
};
#pragma pack(pop)

static_assert(sizeof(TSegmentBoxHits) == 36 && alignof(TSegmentBoxHits) == 2);
static_assert(offsetof(TSegmentBoxHits, first) == 0 &&
              offsetof(TSegmentBoxHits, firstValid) == 16 &&
              offsetof(TSegmentBoxHits, second) == 18 &&
              offsetof(TSegmentBoxHits, secondValid) == 34);
static_assert(std::is_standard_layout_v<TSegmentBoxHits> &&
              std::is_trivially_copyable_v<TSegmentBoxHits>);
